/*
 * Implements the dialogue service with Qt's standard modal dialogues, each parented to the window
 * given at construction or by setParent. Message boxes translate the service's button and icon
 * sets into QMessageBox settings and translate the pressed button back into an Answer. The text
 * input and file dialogues pass their results straight through.
 */
#include "widgetdialogues.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

DialogueService::Answer WidgetDialogues::message(const QString &text, const QString &title, Buttons buttons, Icon icon)
{
    // A plain message is a detailed message with empty details, and empty details keep the box's
    // details section hidden.
    return detailedMessage(text, QString(), title, buttons, icon);
}

DialogueService::Answer WidgetDialogues::detailedMessage(const QString &text, const QString &details,
                                                         const QString &title, Buttons buttons, Icon icon)
{
    QMessageBox box(m_parent);
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.setWindowTitle(title.isEmpty() ? m_defaultTitle : title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    }
    // Any result other than Yes, No or Ok counts as Cancel. That includes the Cancel button
    // itself.
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default: return Answer::Cancel;
    }
}

std::optional<QString> WidgetDialogues::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // A cancelled input returns no value at all, so a caller can tell it apart from an accepted
    // empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

QString WidgetDialogues::openFileName(const QString &title, const QString &folder, const QString &filter)
{
    // This returns the chosen path, or an empty string when the user cancels. exportMidi tests
    // that empty string before going on.
    return QFileDialog::getOpenFileName(m_parent, title, folder, filter);
}

QString WidgetDialogues::saveFileName(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getSaveFileName(m_parent, title, folder, filter);
}
