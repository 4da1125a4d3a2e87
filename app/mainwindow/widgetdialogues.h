#pragma once

#include "dialogueservice.h"

class QWidget;

// The dialogue service that shows real windows, parented to the main window.
class WidgetDialogues : public DialogueService
{
public:
    explicit WidgetDialogues(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }
    // The title of message boxes that are given none.
    void setDefaultTitle(const QString &title) { m_defaultTitle = title; }

    Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
    Answer detailedMessage(const QString &text, const QString &details, const QString &title, Buttons buttons,
                           Icon icon) override;
    std::optional<QString> input(const QString &prompt, const QString &title, const QString &defaultText) override;
    QString openFileName(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &folder, const QString &filter) override;

private:
    QWidget *m_parent;
    QString m_defaultTitle;
};
