/*
 * Maps object names to handlers and keeps a set of names still waiting for one. Every enable
 * request passes through isAvailable, so a pending name stays disabled. A menu item calls
 * trigger(name), which looks the handler up only when it is triggered, so provide() may come after
 * addItem() without any reconnecting. Items and controls are found by name among the window's
 * descendants.
 */
#include "commandregistry.h"

#include "tbxplaybutton.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

CommandRegistry::CommandRegistry(QWidget &window) : m_window(window) {}

QAction *CommandRegistry::addItem(QMenu *menu, const QString &name, std::function<void()> handler)
{
    QAction *a = menu->addAction(QString());
    a->setObjectName(name);
    // An empty std::function marks the command as pending instead of storing a handler that does
    // nothing.
    const bool pending = !handler;
    if (pending)
        m_pending.insert(name, true);
    else
        m_handlers.insert(name, std::move(handler));
    connect(a, &QAction::triggered, this, [this, name] { trigger(name); });
    if (pending)
        a->setEnabled(false);
    return a;
}

void CommandRegistry::addPending(const QString &name)
{
    m_pending.insert(name, true);
}

void CommandRegistry::provide(const QString &name, std::function<void()> handler)
{
    m_pending.remove(name);
    m_handlers.insert(name, std::move(handler));
    // An action is searched for first, then any widget. Only the first object found with that name
    // is enabled.
    if (auto *a = m_window.findChild<QAction *>(name))
        a->setEnabled(true);
    else if (auto *w = m_window.findChild<QWidget *>(name))
        w->setEnabled(true);
}

bool CommandRegistry::isAvailable(const QString &name) const
{
    return !m_pending.contains(name);
}

void CommandRegistry::enableIfAvailable(const QString &name, bool on)
{
    // A pending command stays off even when on is true.
    const bool enabled = on && isAvailable(name);
    if (auto *a = m_window.findChild<QAction *>(name))
        a->setEnabled(enabled);
    else if (auto *p = m_window.findChild<TbnPlayer::tbxPlayButton *>(name))
        p->setEnabled(enabled);
    else if (auto *w = m_window.findChild<QWidget *>(name))
        w->setEnabled(enabled);
}

void CommandRegistry::trigger(const QString &name) const
{
    const auto it = m_handlers.constFind(name);
    // A name that was stored with an empty handler is ignored as well as an unknown one.
    if (it != m_handlers.constEnd() && *it)
        (*it)();
}
