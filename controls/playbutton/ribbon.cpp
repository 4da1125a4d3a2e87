/*
 * Draws and drives one half of a two-part toggle: a checkable button that can take keyboard focus
 * and paints itself as a rounded rectangle cut off at its inner side, with a play triangle, stop
 * square or pause bars on top. Hover is tracked in m_hovered by the enter and leave handlers, each
 * of which asks for a repaint. paintEvent reads it together with the enabled, checked and pressed
 * states to pick fill, border and ink. Return and Enter click the button, in addition to the keys
 * the base button handles.
 */
#include "ribbon.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace TbnPlayer {

namespace {

const QColor PlayColour(0x2e, 0x7d, 0x32);   // green of the play symbol and of the playing state
const QColor PauseColour(0xf2, 0xa9, 0x00);  // amber of the paused state
const QColor FocusColour(0x1e, 0x88, 0xe5);  // keyboard focus ring
const QColor SymbolColour(0x37, 0x47, 0x4f); // pause bars and other dark symbols

} // namespace

Ribbon::Ribbon(Symbol symbol, Side side, QWidget *parent) : QAbstractButton(parent), m_symbol(symbol), m_side(side)
{
    // Checkable, so each click flips isChecked and emits toggled, which tbxPlayButton listens to
    // for play/stop.
    setCheckable(true);
    // StrongFocus lets both Tab and a click give focus, which paintEvent then marks with the focus
    // ring.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

QSize Ribbon::sizeHint() const
{
    // A fixed hint; tbxPlayButton places each ribbon with setGeometry from its own twips layout
    // rather than from this size.
    return QSize(48, 29);
}

void Ribbon::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter click once per key press; auto-repeats are skipped so holding the key does
    // not flip the toggle again and again. Space and other keys go to the base button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void Ribbon::enterEvent(QEnterEvent *event)
{
    // Read by paintEvent; update schedules the repaint so the hover look appears at once.
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void Ribbon::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void Ribbon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const bool enabled = isEnabled();
    const bool checked = isChecked();
    const bool pressed = isDown();
    const QPalette &pal = palette();

    // The body: a rounded rectangle whose inner side runs past the edge, so that the two halves
    // together read as one button with a divider.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Radius is 28% of the height, capped at 8: at the 29-pixel hint the bounds are 28 high,
    // giving 7.84.
    const qreal radius = std::min(bounds.height() * 0.28, 8.0);
    // The body is widened by twice the radius on the inner side, so its inner rounded corners lie
    // outside the widget and are clipped away; the left half keeps only its left corners round,
    // the right half only its right ones.
    QRectF body = bounds;
    if (m_side == Side::Left)
        body.setRight(body.right() + 2 * radius);
    else
        body.setLeft(body.left() - 2 * radius);
    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);
    // Clips the widened body back to the widget, so its inner corners and border there are not
    // painted.
    p.setClipRect(rect());

    QColor fill = pal.color(QPalette::Button);
    // Checked, enabled halves take their state colour: green for play/stop, amber for pause.
    // Disabled overrides everything; pressing darkens by 18%, hovering lightens by 12% when
    // checked and 4% otherwise.
    if (checked && enabled)
        fill = m_symbol == Symbol::PlayStop ? PlayColour : PauseColour;
    if (!enabled)
        fill = pal.color(QPalette::Window);
    else if (pressed)
        fill = fill.darker(118);
    else if (m_hovered)
        fill = fill.lighter(checked ? 112 : 104);

    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    if (checked && enabled) { // sunk in: darker at the top
        gradient.setColorAt(0, fill.darker(112));
        gradient.setColorAt(1, fill);
    } else {
        // Raised look when up: slightly lighter at the top, slightly darker at the bottom.
        gradient.setColorAt(0, fill.lighter(106));
        gradient.setColorAt(1, fill.darker(104));
    }
    p.fillPath(shape, gradient);

    // Hovering an unchecked, enabled half tints its border with that half's state colour.
    QColor border = pal.color(QPalette::Mid);
    if (!enabled)
        border = border.lighter(115);
    else if (m_hovered && !checked)
        border = (m_symbol == Symbol::PlayStop ? PlayColour : PauseColour).darker(105);
    p.setPen(QPen(border, 1));
    p.drawPath(shape);
    // The divider between the halves.
    const qreal dividerX = m_side == Side::Left ? bounds.right() : bounds.left();
    // The straight divider closes the inner edge, whose rounded border was clipped off.
    p.drawLine(QPointF(dividerX, bounds.top()), QPointF(dividerX, bounds.bottom()));

    // The symbol.
    const qreal size = std::min(width(), height()) * 0.46;
    // The symbol drops 0.6 pixels while pressed so it seems to sink with the button.
    const QPointF centre = QRectF(rect()).center() + QPointF(0, pressed ? 0.6 : 0);
    // A checked play/stop shows white on its green fill; pause symbols stay dark in every enabled
    // state; an unchecked play is drawn in green.
    QColor ink;
    if (!enabled)
        ink = pal.color(QPalette::Disabled, QPalette::ButtonText).lighter(130);
    else if (checked)
        ink = m_symbol == Symbol::PlayStop ? QColor(Qt::white) : SymbolColour;
    else
        ink = m_symbol == Symbol::PlayStop ? PlayColour : SymbolColour;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);

    // Play/stop shows the triangle while up and the stop square while down, so the down state
    // offers stopping.
    if (m_symbol == Symbol::PlayStop && !checked) {
        // Play: a triangle pointing right, nudged so that it looks centred.
        const qreal h = size;
        // At the 48x29 hint, size is 29 × 0.46 = 13.34, so the triangle is about 12.0 wide and
        // shifted right about 0.96 pixels.
        const qreal w = size * 0.9;
        const QPointF c = centre + QPointF(w * 0.08, 0);
        QPainterPath triangle;
        triangle.moveTo(c + QPointF(-w / 2, -h / 2));
        triangle.lineTo(c + QPointF(w / 2, 0));
        triangle.lineTo(c + QPointF(-w / 2, h / 2));
        triangle.closeSubpath();
        p.drawPath(triangle);
    } else if (m_symbol == Symbol::PlayStop) {
        // Stop: a square with softened corners.
        const qreal s = size * 0.82;
        p.drawRoundedRect(QRectF(centre.x() - s / 2, centre.y() - s / 2, s, s), s * 0.12, s * 0.12);
    } else {
        // Pause: two bars.
        const qreal h = size * 0.9;
        // Bars are 28% of size wide with a 22% gap, spanning 78% in all; the left bar ends half a
        // gap left of centre and the right one starts half a gap right of it.
        const qreal bar = size * 0.28;
        const qreal gap = size * 0.22;
        p.drawRoundedRect(QRectF(centre.x() - gap / 2 - bar, centre.y() - h / 2, bar, h), bar * 0.2, bar * 0.2);
        p.drawRoundedRect(QRectF(centre.x() + gap / 2, centre.y() - h / 2, bar, h), bar * 0.2, bar * 0.2);
    }

    if (hasFocus()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(FocusColour, 2));
        // Inset 2.5 pixels, then pulled in another half pixel on the inner side so the ring stays
        // clear of the divider.
        QRectF ring = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
        if (m_side == Side::Left)
            ring.setRight(ring.right() - 0.5);
        else
            ring.setLeft(ring.left() + 0.5);
        // Follows the body's radius, 2 smaller for the inset, but never below 1.
        const qreal ringRadius = std::max(radius - 2, 1.0);
        p.drawRoundedRect(ring, ringRadius, ringRadius);
    }
}

} // namespace TbnPlayer
