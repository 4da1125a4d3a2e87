#include "windowscaler.h"

#include "mdiform1.h"
#include "screenscale.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <algorithm>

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

// A window that grew keeps its place where it can, moved back onto the screen's free area where it
// would reach past it, and no larger than that area; its frame (title bar and borders) counts.
void keepOnScreen(QWidget *w)
{
    const QScreen *screen = w->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect outer = w->frameGeometry();
    const QRect inner = w->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QSize size = w->size().boundedTo(free.size().shrunkBy(frame));
    if (size != w->size()) {
        w->setMinimumSize(w->minimumSize().boundedTo(size));
        w->resize(size);
    }
    const QSize outerSize = size.grownBy(frame);
    QPoint at = outer.topLeft();
    at.setX(std::clamp(at.x(), free.left(), free.right() + 1 - outerSize.width()));
    at.setY(std::clamp(at.y(), free.top(), free.bottom() + 1 - outerSize.height()));
    if (at != outer.topLeft())
        w->move(at); // a window's place is its frame's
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

void WindowScaler::leaveAlone(QWidget *window)
{
    window->setProperty(kScaled, true);
}

bool WindowScaler::eventFilter(QObject *watched, QEvent *event)
{
    // Before the window's own show handling: a message box works out its size from the new fonts.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (wantsScaling(w, &m_mainWindow)) {
            w->setProperty(kScaled, true);
            ScreenScale(m_mainWindow).ResizeControlsOn(*w);
            keepOnScreen(w);
            // Once more when the window system has framed and placed it: a title bar is often
            // known only then, and the window's own show handling may have moved it.
            QTimer::singleShot(0, w, [w] { keepOnScreen(w); });
        }
    }
    return QObject::eventFilter(watched, event);
}
