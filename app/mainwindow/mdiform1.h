#pragma once

#include <QMainWindow>

struct AppContext;

// The main window: menus, the task tabs, the guitar and the panels around it.
class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDIForm1(AppContext &context, QWidget *parent = nullptr);

    static QString programTitle();

private:
    AppContext &m_context;
};
