/*
 * Keeps a growable row of round marker widgets drawn over a fretboard view, one per index k, each
 * paired with a LitMarkerTimers timer at the same index. Callers colour a marker with setColor,
 * position it with place and arm its timer; when the timer fires, the callback set up in the
 * header paints the marker Red again. CapoBar is a single rounded rectangle over the same view,
 * positioned from twips. Both classes hold their widgets through QPointer because the view is
 * their Qt parent and may delete them first.
 */
#include "pluckmarkers.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

// A colour as the player gives it: &H00BBGGRR.
QColor fromBgr(int32_t bgr)
{
    // Takes red from the low byte, green from the next byte and blue from the third; e.g.
    // 0x00112233 gives red 0x33, green 0x22, blue 0x11.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

class PluckMarkers::Marker : public QWidget
{
public:
    explicit Marker(QWidget *parent) : QWidget(parent)
    {
        // Clicks pass through the marker to the view below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }
    int32_t colour = PluckDisplay::Red;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(fromBgr(colour));
        // Inset by half a pixel so the one-pixel outline falls inside the widget and is not
        // clipped.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

PluckMarkers::PluckMarkers(QWidget *view, QObject *parent) : QObject(parent), m_view(view)
{
    // Creates pluck(0) at once, so whenever a view is given there is at least one marker.
    ensure(0);
}

PluckMarkers::~PluckMarkers()
{
    // Markers already destroyed along with the view are null here, and deleting null does nothing.
    for (const QPointer<Marker> &m : m_markers)
        delete m.data();
}

void PluckMarkers::ensure(int k)
{
    // Does nothing for a negative k or once the view is gone.
    if (k < 0 || !m_view)
        return;
    // Grows the row to k + 1 markers; e.g. with 2 markers, ensure(4) adds indices 2, 3 and 4, each
    // sized m_size and each with a timer at the same index.
    while (count() <= k) {
        const int index = count();
        auto *marker = new Marker(m_view);
        marker->setObjectName(QStringLiteral("pluck(%1)").arg(index));
        marker->resize(m_size, m_size);
        m_markers.emplace_back(marker);
        m_timers.ensure(index);
    }
}

int32_t PluckMarkers::color(int k) const
{
    // Out-of-range or destroyed markers read as Red.
    return valid(k) && m_markers[size_t(k)] ? m_markers[size_t(k)]->colour : Red;
}

void PluckMarkers::setColor(int k, int32_t color)
{
    if (!valid(k) || !m_markers[size_t(k)])
        return;
    Marker *m = m_markers[size_t(k)];
    m->colour = color;
    // Repaints the marker with the new colour.
    m->update();
}

void PluckMarkers::setTimerEnabled(int k, bool enabled)
{
    m_timers.setEnabled(k, enabled);
}

void PluckMarkers::setTimerInterval(int k, int ms)
{
    m_timers.setInterval(k, ms);
}

QWidget *PluckMarkers::pluck(int k) const
{
    return valid(k) ? m_markers[size_t(k)].data() : nullptr;
}

QTimer *PluckMarkers::tmPicks(int k) const
{
    return m_timers.timer(k);
}

void PluckMarkers::setMarkerSize(int pixels)
{
    // Clamped to at least 2 pixels. The size applies to existing markers now and to later ones
    // through ensure.
    m_size = std::max(2, pixels);
    for (const QPointer<Marker> &m : m_markers)
        if (m)
            m->resize(m_size, m_size);
}

void PluckMarkers::place(int k, const QPointF &topLeft)
{
    // Placing a marker beyond count() creates it first.
    ensure(k);
    if (QWidget *m = pluck(k)) {
        // Coordinates are rounded to the nearest pixel. raise keeps the marker above the view's
        // other children.
        m->move(int(std::lround(topLeft.x())), int(std::lround(topLeft.y())));
        m->show();
        m->raise();
    }
}

void PluckMarkers::hideAll()
{
    for (const QPointer<Marker> &m : m_markers)
        if (m)
            m->hide();
}

// ---- CapoBar ------------------------------------------------------------------------------------

namespace {

class CapoShape : public QWidget
{
public:
    explicit CapoShape(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Shape1"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(30, 30, 30), 2));
        p.setBrush(QColor(70, 70, 70, 210));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }
};

} // namespace

// Without a view no shape is made, and place then does nothing.
CapoBar::CapoBar(QWidget *view, QObject *parent) : QObject(parent), m_shape(view ? new CapoShape(view) : nullptr) {}

CapoBar::~CapoBar()
{
    // If the view already deleted the shape, the QPointer is null and nothing is deleted.
    delete m_shape.data();
}

QWidget *CapoBar::shape() const
{
    return m_shape.data();
}

void CapoBar::place(const QRectF &twips)
{
    if (!m_shape)
        return;
    // An empty rectangle hides the bar.
    if (twips.isEmpty()) {
        m_shape->hide();
        return;
    }
    // At 15 twips per pixel, twips (1500, 300, 225, 2400) become the pixel rectangle (100, 20, 15,
    // 160); width and height are kept at 1 or more.
    constexpr double kTwips = 15.0;
    m_shape->setGeometry(int(std::lround(twips.left() / kTwips)), int(std::lround(twips.top() / kTwips)),
                         std::max(1, int(std::lround(twips.width() / kTwips))),
                         std::max(1, int(std::lround(twips.height() / kTwips))));
    m_shape->show();
    m_shape->raise();
}
