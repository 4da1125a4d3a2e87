/*
 * Builds the status dialogue from string-table texts and centres it on the primary screen's free
 * area. reject() serves both the cancel button and Escape: it records one cancel request, disables
 * the button and emits cancelled(), and it leaves the dialogue open for its owner to close.
 */
#include "printmessage.h"

#include "stringtable.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

PrintMessage::PrintMessage(const StringTable &strings, QWidget *parent)
    : QDialog(parent), m_label(new QLabel(this)), m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("PrintMessage"));
    setWindowTitle(strings.text(1007));
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setText(strings.text(467) + QStringLiteral("....."));
    m_cancel->setObjectName(QStringLiteral("Command1"));
    m_cancel->setText(strings.text(201));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &PrintMessage::reject);
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void PrintMessage::reject()
{
    // A second press or Escape after the first changes nothing and emits no second signal.
    if (m_cancelRequested)
        return;
    m_cancelRequested = true;
    m_cancel->setEnabled(false);
    emit cancelled();
}
