/*
 * Fits the main window and its secondary windows to the screen. The factors compare the screen,
 * measured in twips, with a design of 12000 x 9000 twips, times the ratio FormWidth /
 * FullFormWidth. ResizeControlsOn multiplies geometries and fonts by these factors. captureLayout
 * writes each control's place in twips to the settings, and ResizeMDIForm reads those places back
 * times the ratio and turns them into pixels, so the capture has to run first.
 * FormResizeClass::Activate stores the window's size and state, then builds a fresh ScreenScale to
 * re-lay the window out. WindowPosClass handles stacking and window shapes.
 */
#include "screenscale.h"

#include "appcontext.h"
#include "mdiform1.h"
#include "shapes.h"
#include "stringpanel.h"

#include <QFrame>
#include <QLayout>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

// A missing key yields the default "0", and text that is not a number also converts to 0; callers
// read 0 as "never captured".
double num(const SettingsStore &s, const QString &section, const QString &key)
{
    return s.get(section, key, QStringLiteral("0")).toDouble();
}

void store(SettingsStore &s, const QString &section, const QString &key, double value)
{
    // Up to ten significant digits, so a twips value such as 1234.5 comes back unchanged.
    s.save(section, key, QString::number(value, 'g', 10));
}

// Controls placed through their own sections ("Root", "Note") or not captured at all.
bool ownSection(const QString &name)
{
    // These are prefix tests, so every indexed member such as "GroupPush3D1(7)" or "Line1(2)"
    // matches.
    return name.startsWith(QLatin1String("GroupPush3D1")) || name.startsWith(QLatin1String("SSRibbon1")) ||
           name.startsWith(QLatin1String("Standards")) || name.startsWith(QLatin1String("Line1"));
}

// Whether w belongs to the window itself, not to another window it holds (scaled on its own).
bool ownControl(const QWidget *w, const QWidget *window)
{
    // Walks from w up to window; w itself or any ancestor being a window means w sits in a nested
    // window. The walk also ends on a null parent, and that case counts as owned.
    for (const QWidget *p = w; p && p != window; p = p->parentWidget())
        if (p->isWindow())
            return false;
    return true;
}

// Widgets whose children are placed by hand or by a layout, as opposed to composite controls
// (lists, combo boxes, tab strips), which place their inner parts themselves.
bool placesChildren(const QWidget *w)
{
    if (w->isWindow())
        return true;
    // The class name must match exactly, so a subclass such as QLabel (a QFrame) is not treated as
    // a container.
    const char *type = w->metaObject()->className();
    for (const char *container : {"QWidget", "QFrame", "QGroupBox", "QStackedWidget"})
        if (qstrcmp(type, container) == 0)
            return true;
    return false;
}

// f is a copy and is changed freely. A point size is preferred. A pixel size is rounded and kept
// at least 1: 9 px x 1.3 = 11.7, plus 0.5, truncates to 12. A font with neither size is set back
// unchanged.
void scaleFont(QWidget *w, QFont f, double factor)
{
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * factor);
    else if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(f.pixelSize() * factor + 0.5)));
    w->setFont(f);
}

} // namespace

// Example: a 1920 x 1080 screen at 15 twips per pixel is 28800 x 16200 twips; with ratio 1 this
// gives X = 2.4 and Y = 1.8. At 10 twips per pixel (144 dpi), PixelX is 15 / 10 = 1.5.
ScreenScale::ScreenScale(double screenWidth, double screenHeight, double formWidth, double fullFormWidth,
                         double twipsPerPixelX, double twipsPerPixelY)
{
    m_ratio = fullFormWidth > 0 ? formWidth / fullFormWidth : 1.0;
    // A zero or negative FormWidth gives a ratio of 0 or less, and that falls back to 1 so the
    // factors never collapse.
    if (m_ratio <= 0)
        m_ratio = 1.0;
    m_x = screenWidth * m_ratio / 12000.0;
    m_y = screenHeight * m_ratio / 9000.0;
    m_pixelX = twipsPerPixelX > 0 ? 15.0 / twipsPerPixelX : 1.0;
    m_pixelY = twipsPerPixelY > 0 ? 15.0 / twipsPerPixelY : 1.0;
}

ScreenScale::ScreenScale(const MDIForm1 &window)
{
    const QScreen *screen = window.screen();
    // Without a screen, the design size in pixels stands in for the screen size.
    const QSize size = screen ? screen->size() : QSize(MDIForm1::DesignWidth, MDIForm1::DesignHeight);
    // Pixels times twips per pixel gives the screen in twips, e.g. 1920 x 15 = 28800.
    const double tx = twipsPerPixelX(&window), ty = twipsPerPixelY(&window);
    *this = ScreenScale(size.width() * tx, size.height() * ty, window.context().FormWidth,
                        window.context().FullFormWidth, tx, ty);
}

double ScreenScale::twipsPerPixelX(const QWidget *widget)
{
    const int dpi = widget ? widget->logicalDpiX() : 96;
    // 1440 twips make an inch: 96 dpi gives 15 and 120 dpi gives 12. A null widget is taken as 96
    // dpi.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

double ScreenScale::twipsPerPixelY(const QWidget *widget)
{
    const int dpi = widget ? widget->logicalDpiY() : 96;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void ScreenScale::ResizeControlsOn(MDIForm1 &window) const
{
    // Exact factors of 1 would change nothing, so all the work is skipped.
    if (m_x == 1.0 && m_y == 1.0)
        return;
    for (QWidget *w : window.controls()) {
        const QRect g = w->geometry();
        // Adding 0.5 before truncating rounds to the nearest pixel: x 101 x 1.25 = 126.25 becomes
        // 126.
        w->setGeometry(int(g.x() * m_x + 0.5), int(g.y() * m_y + 0.5), int(g.width() * m_x + 0.5),
                       int(g.height() * m_y + 0.5));
        QFont f = w->font();
        // Only point-sized fonts are scaled here; pixel-sized fonts are left as they are.
        if (f.pointSizeF() > 0) {
            f.setPointSizeF(f.pointSizeF() * fontScale());
            w->setFont(f);
        }
    }
    // The six string lines are scaled as well; their end points are real numbers, so they are not
    // rounded.
    for (int i = 1; i <= 6; ++i) {
        LineControl *l = window.stringPanel()->line(i);
        const QLineF a = l->line();
        l->setLine(QLineF(a.x1() * m_x, a.y1() * m_y, a.x2() * m_x, a.y2() * m_y));
    }
    // Called only once every control and line is in its new place.
    window.PositionGuitar();
}

void ScreenScale::ResizeControlsOn(QWidget &window) const
{
    if (m_x == 1.0 && m_y == 1.0)
        return;
    auto scaled = [this](QSize s) { return QSize(int(s.width() * m_x + 0.5), int(s.height() * m_y + 0.5)); };
    // Minimum equal to maximum means the widget has a fixed size; setGeometry cannot grow it, so
    // the fixed size itself is scaled.
    auto fixed = [](const QWidget *w) { return w->minimumSize() == w->maximumSize() && !w->minimumSize().isEmpty(); };
    // Sizes and places first: a window that sizes itself by its font then has the last word.
    QList<QWidget *> inside = window.findChildren<QWidget *>();
    // Nested windows are dropped so that their controls are not scaled here as well as in their
    // own window's call.
    inside.removeIf([&window](const QWidget *w) { return !ownControl(w, &window); });
    for (QWidget *w : inside) {
        QWidget *parent = w->parentWidget();
        // Children of composite controls are skipped, because their parent places them.
        if (!parent || !placesChildren(parent))
            continue;
        if (fixed(w))
            w->setFixedSize(scaled(w->minimumSize()));
        else if (!parent->layout()) {
            const QRect g = w->geometry();
            w->setGeometry(int(g.x() * m_x + 0.5), int(g.y() * m_y + 0.5), int(g.width() * m_x + 0.5),
                           int(g.height() * m_y + 0.5));
        }
    }
    // A window sized by its layout and never resized explicitly is left to that layout once the
    // fonts grow.
    if (fixed(&window))
        window.setFixedSize(scaled(window.minimumSize()));
    else if (window.testAttribute(Qt::WA_Resized) || !window.layout())
        window.resize(scaled(window.size()));
    // Every control's font is set on its own: under a style sheet (the main window's, which its
    // windows inherit) controls do not take over their window's font. The sizes are read first,
    // so that none is scaled twice.
    std::vector<std::pair<QWidget *, QFont>> fonts;
    for (QWidget *w : inside)
        fonts.emplace_back(w, w->font());
    for (auto &[w, font] : fonts)
        scaleFont(w, font, fontScale());
    // The window's font is scaled last, after every control's font has been read.
    scaleFont(&window, window.font(), fontScale());
}

// Each place is stored as pixels times twips per pixel, so ResizeMDIForm can divide by the twips
// per pixel of whatever screen the window is on later.
void ScreenScale::captureLayout(MDIForm1 &window, SettingsStore &s)
{
    // The layout is kept as for a right-handed guitar, then placed for the guitar shown again.
    window.unflipStringPanel();
    const double tx = twipsPerPixelX(&window), ty = twipsPerPixelY(&window);
    for (QWidget *w : window.controls()) {
        const QString name = w->objectName();
        // Without a name a control cannot be keyed. Note and Root controls are stored below under
        // their own sections; the other ownSection prefixes are not stored.
        if (name.isEmpty() || ownSection(name))
            continue;
        store(s, QStringLiteral("WindowFont"), name, w->font().pointSizeF());
        store(s, QStringLiteral("WindowWidth"), name, w->width() * tx);
        store(s, QStringLiteral("WindowHeight"), name, w->height() * ty);
        store(s, QStringLiteral("WindowLeft"), name, w->x() * tx);
        store(s, QStringLiteral("WindowTop"), name, w->y() * ty);
        const auto *frame = qobject_cast<const QFrame *>(w);
        // A QFrame's frame width is stored, and 0 for any other control.
        store(s, QStringLiteral("WindowTd"), name, frame ? frame->frameWidth() : 0);
    }
    // The task tab strip's height is kept under its own key.
    store(s, QStringLiteral("WindowTab"), QStringLiteral("SSTab"), window.taskTabs()->height() * ty);
    for (int i = 1; i <= 6; ++i) {
        const QLineF l = window.stringPanel()->line(i)->line();
        const QString n = QString::number(i);
        store(s, QStringLiteral("Line"), n + QStringLiteral("X1"), l.x1() * tx);
        store(s, QStringLiteral("Line"), n + QStringLiteral("X2"), l.x2() * tx);
        store(s, QStringLiteral("Line"), n + QStringLiteral("Y1"), l.y1() * ty);
        store(s, QStringLiteral("Line"), n + QStringLiteral("Y2"), l.y2() * ty);
    }
    // Stores under keys such as "4Width" and "4Left" in the given section.
    auto place = [&](const QString &section, int index, const QWidget *w) {
        const QString n = QString::number(index);
        store(s, section, n + QStringLiteral("Width"), w->width() * tx);
        store(s, section, n + QStringLiteral("Height"), w->height() * ty);
        store(s, section, n + QStringLiteral("Left"), w->x() * tx);
        store(s, section, n + QStringLiteral("Top"), w->y() * ty);
    };
    // Note holds string buttons 0 to 5; Root holds GroupPush3D1(0) to (11).
    for (int i = 0; i < 6; ++i)
        place(QStringLiteral("Note"), i, window.stringPanel()->button(i));
    for (int i = 0; i < 12; ++i)
        place(QStringLiteral("Root"), i, window.control(QStringLiteral("GroupPush3D1(%1)").arg(i)));
    window.PositionGuitar();
}

// Each captured value in twips becomes pixels as twips x ratio / twips per pixel: a width of 3000
// at ratio 0.8 and 15 twips per pixel gives 160 px.
void ScreenScale::ResizeMDIForm(MDIForm1 &window) const
{
    const SettingsStore &s = window.context().settings;
    const double tx = twipsPerPixelX(&window), ty = twipsPerPixelY(&window);
    const double r = m_ratio;
    auto apply = [&](QWidget *w, double width, double height, double left, double top) {
        if (width <= 0 || height <= 0)
            return; // never captured: keep it where it is
        w->setGeometry(int(left * r / tx + 0.5), int(top * r / ty + 0.5), int(width * r / tx + 0.5),
                       int(height * r / ty + 0.5));
    };
    for (QWidget *w : window.controls()) {
        const QString name = w->objectName();
        if (name.isEmpty() || ownSection(name))
            continue;
        apply(w, num(s, QStringLiteral("WindowWidth"), name), num(s, QStringLiteral("WindowHeight"), name),
              num(s, QStringLiteral("WindowLeft"), name), num(s, QStringLiteral("WindowTop"), name));
        // Fonts follow the ratio alone: 9 pt at ratio 0.8 gives 7.2 pt.
        const double font = num(s, QStringLiteral("WindowFont"), name);
        if (font > 0) {
            QFont f = w->font();
            f.setPointSizeF(font * r);
            w->setFont(f);
        }
    }
    auto own = [&](const QString &section, int index, QWidget *w) {
        const QString n = QString::number(index);
        apply(w, num(s, section, n + QStringLiteral("Width")), num(s, section, n + QStringLiteral("Height")),
              num(s, section, n + QStringLiteral("Left")), num(s, section, n + QStringLiteral("Top")));
    };
    for (int i = 0; i < 6; ++i)
        own(QStringLiteral("Note"), i, window.stringPanel()->button(i));
    for (int i = 0; i < 12; ++i)
        own(QStringLiteral("Root"), i, window.control(QStringLiteral("GroupPush3D1(%1)").arg(i)));
    for (int i = 1; i <= 6; ++i) {
        const QString n = QString::number(i);
        const double x1 = num(s, QStringLiteral("Line"), n + QStringLiteral("X1"));
        const double x2 = num(s, QStringLiteral("Line"), n + QStringLiteral("X2"));
        // A line whose stored X1 and X2 are both 0, which includes one that was never captured,
        // keeps its current place; the Y values are not tested.
        if (x1 == 0 && x2 == 0)
            continue;
        window.stringPanel()->line(i)->setLine(
            QLineF(x1 * r / tx, num(s, QStringLiteral("Line"), n + QStringLiteral("Y1")) * r / ty, x2 * r / tx,
                   num(s, QStringLiteral("Line"), n + QStringLiteral("Y2")) * r / ty));
    }
    window.PositionGuitar();
}

// The panel's string controls are swapped on every call, so two calls restore them; the flag only
// chooses the stored value.
void ScreenScale::Mirror(MDIForm1 &window, bool mirrored)
{
    window.stringPanel()->Mirror();
    window.context().settings.save(QStringLiteral("Guitar File"), QStringLiteral("Mirror"),
                                   mirrored ? QStringLiteral("-1") : QStringLiteral("1"));
}

// Records the window in the settings, then re-lays it out unless it is minimised. The window stays
// disabled while it is being rebuilt.
void FormResizeClass::Activate(MDIForm1 &window)
{
    AppContext &c = window.context();
    const double tx = ScreenScale::twipsPerPixelX(&window), ty = ScreenScale::twipsPerPixelY(&window);
    // The width is kept in twips, e.g. 800 px x 15 = 12000.
    c.FormWidth = int32_t(window.width() * tx + 0.5);
    const Qt::WindowStates state = window.windowState();
    // Minimised is tested first: 1 means minimised, 2 maximised and 0 anything else.
    const int stateNumber = (state & Qt::WindowMinimized) ? 1 : (state & Qt::WindowMaximized) ? 2 : 0;
    c.settings.save(QStringLiteral("Window"), QStringLiteral("WindowState"), QString::number(stateNumber));
    c.settings.save(QStringLiteral("Window"), QStringLiteral("FormWidth"), QString::number(c.FormWidth));
    c.settings.save(QStringLiteral("Window"), QStringLiteral("FormHeight"),
                    QString::number(int(window.height() * ty + 0.5)));
    if (stateNumber == 1)
        return; // nothing to lay out while minimised

    window.setEnabled(false);
    // Built only after FormWidth was updated above, so the ratio reflects the new width.
    ScreenScale(window).ResizeMDIForm(window);
    // ResizeMDIForm puts back the captured places of the string controls, so a stored mirror view
    // is applied again afterwards.
    if (c.settings.get(QStringLiteral("Guitar File"), QStringLiteral("Mirror")) == QLatin1String("-1"))
        ScreenScale::Mirror(window, true);
    window.setEnabled(true);
    window.announceRelayout();
    window.tasks().reenterCurrentTask();
}

void WindowPosClass::BringToFront(QWidget *window)
{
    if (!window)
        return;
    const bool visible = window->isVisible();
    // The window can be shown without taking focus.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (visible)
        window->show(); // changing the flags hides a shown window
}

void WindowPosClass::SetFrontChild(MDIForm1 &main, QWidget *child, bool front)
{
    if (!child)
        return;
    // raise and lower work only among siblings.
    if (front)
        child->raise();
    else
        child->lower();
    const int task = main.context().CurrentTask;
    // In other tasks the guitar area's enabled state is left as it is.
    if (task == Task::Designer || task == Task::Matcher)
        main.guitar()->setEnabled(!front);
}

void WindowPosClass::roundCorners(QWidget *window, double factor, bool includeBottom)
{
    if (!window)
        return;
    // Example: factor 2 gives a 30 px corner diameter, which is a radius of 15.
    const double diameter = 15.0 * factor;
    // For a height of 100, the shape reaches 120, so the bottom corners fall outside the widget.
    const double height = includeBottom ? window->height() : window->height() * 1.2;
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, window->width(), height), diameter / 2, diameter / 2);
    // The mask is the path's fill polygon, so pixels outside the rounded outline are not drawn.
    window->setMask(QRegion(path.toFillPolygon().toPolygon()));
}
