#include "windowscaler.h"

#include "mdiform1.h"
#include "screenscale.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

namespace {

const char *const kScaled = "tbnScreenScaled";

bool wantsScaling(const QWidget *w, const QWidget *mainWindow)
{
    if (w == mainWindow || !w->isWindow() || w->property(kScaled).toBool() || qobject_cast<const QMenu *>(w))
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop: return false;
    default: return true;
    }
}

} // namespace

WindowScaler::WindowScaler(MDIForm1 &mainWindow) : QObject(&mainWindow), m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

WindowScaler::~WindowScaler()
{
    qApp->removeEventFilter(this);
}

bool WindowScaler::eventFilter(QObject *watched, QEvent *event)
{
    // Before the window's own show handling: a message box works out its size from the new fonts.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (wantsScaling(w, &m_mainWindow)) {
            w->setProperty(kScaled, true);
            ScreenScale(m_mainWindow).ResizeControlsOn(*w);
        }
    }
    return QObject::eventFilter(watched, event);
}
