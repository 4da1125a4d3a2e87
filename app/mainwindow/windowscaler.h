#pragma once

#include <QObject>

class MDIForm1;
class QWidget;

// Secondary windows and message boxes take the main window's screen factors when they are first
// shown: their controls' sizes, places and fonts are rescaled once (ScreenScale::ResizeControlsOn),
// so that at a large screen they are not left in the desktop's small type beside the scaled main
// window. Menus, tool tips, pop-ups and the splash picture are left as they are.
class WindowScaler : public QObject
{
    Q_OBJECT
public:
    // Watches every window of the application from now on.
    explicit WindowScaler(MDIForm1 &mainWindow);
    ~WindowScaler() override;

    // A window the program lays over the main window itself, already in the main window's
    // sizes and places, is left as it is.
    static void leaveAlone(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MDIForm1 &m_mainWindow;
};
