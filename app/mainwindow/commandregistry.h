#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// The main window's commands, by the name of their menu item or control (the objectName): the
// work each carries out. A command without work stays disabled until a part of the program
// provides it, and stays disabled whatever a tool asks while it has none. A part adds a command
// with provide(); a new menu item with addItem().
class CommandRegistry : public QObject
{
    Q_OBJECT
public:
    // window: where the named menu items and controls are looked up.
    explicit CommandRegistry(QWidget &window);

    // A menu item named `name` at the end of `menu`, carrying out `handler` (none: disabled
    // until one is provided).
    QAction *addItem(QMenu *menu, const QString &name, std::function<void()> handler = {});
    // A control whose work a part provides (disabled until then).
    void addPending(const QString &name);
    // The work of a named command; its menu item or control is enabled.
    void provide(const QString &name, std::function<void()> handler);
    bool isAvailable(const QString &name) const;
    // Enables a menu item or control when `on` and its command is available.
    void enableIfAvailable(const QString &name, bool on);
    // Carries out a named command (nothing when it has no work).
    void trigger(const QString &name) const;

private:
    QWidget &m_window;
    QHash<QString, std::function<void()>> m_handlers;
    QHash<QString, bool> m_pending;
};
