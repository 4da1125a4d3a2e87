/*
 * Draws one chord-picture tile and turns a left-button press and release into the clicked signal.
 * paintEvent builds the tile in layers: the pixmap, or a plain fill when there is none, then a
 * tint for the current state, an outline, the selection frame when BorderStyle is FixedSingle, and
 * last a dashed cursor mark. The enter, leave and press handlers set the hover and press flags
 * that choose the tint. Mouse moves are ignored so they reach the parent, and the slot never takes
 * focus, so keyboard handling stays with the chooser.
 */
#include "pictureslot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace shapeDeck {

namespace {

const QColor SelectedColour(0x1e, 0x88, 0xe5); // frame of the selected picture
const QColor CursorColour(0x26, 0x32, 0x38);   // keyboard cursor

} // namespace

PictureSlot::PictureSlot(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    // setMouseTracking(true) delivers moves even with no button held. The slot then ignores them
    // so they propagate.
    setMouseTracking(true); // so that moves reach the panel (see mouseMoveEvent)
    setCursor(Qt::PointingHandCursor);
    // Focus stays on the chooser, which moves the cursor mark between slots through setFocusMark.
    setFocusPolicy(Qt::NoFocus);
}

void PictureSlot::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureSlot::setBorderStyle(int style)
{
    // Any value other than NoBorder is stored as FixedSingle, so 5 reads back as 1.
    m_borderStyle = style == NoBorder ? NoBorder : FixedSingle;
    update();
}

void PictureSlot::setFocusMark(bool on)
{
    // Repeated calls with the same state skip the repaint.
    if (m_focusMark == on)
        return;
    m_focusMark = on;
    update();
}

void PictureSlot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = QRectF(rect());
    const qreal radius = 3;
    QPainterPath shape;
    shape.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    if (m_picture.isNull()) {
        p.fillPath(shape, palette().color(QPalette::Base).darker(104));
    } else {
        p.save();
        p.setClipPath(shape);
        // The picture is stretched over the full bounds without keeping its aspect ratio. The clip
        // path trims its corners to the rounded shape.
        p.drawPixmap(bounds, m_picture, QRectF(m_picture.rect()));
        p.restore();
    }

    // The tints take precedence in order: the disabled wash first, then pressed, then hover. The
    // pressed tint shows only while the pointer is still over the slot.
    if (!isEnabled())
        p.fillPath(shape, QColor(255, 255, 255, 110));
    else if (m_pressed && m_hovered)
        p.fillPath(shape, QColor(0, 0, 0, 40));
    else if (m_hovered)
        p.fillPath(shape, QColor(255, 255, 255, 50));

    QColor edge = palette().color(QPalette::Mid);
    if (m_hovered && isEnabled())
        edge = edge.darker(140);
    p.setPen(QPen(edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    if (m_borderStyle == FixedSingle) {
        p.setPen(QPen(isEnabled() ? SelectedColour : palette().color(QPalette::Disabled, QPalette::Text), 2.5));
        // The 2.5-pixel frame is inset by half its width, so the whole stroke falls inside the
        // widget.
        p.drawRoundedRect(bounds.adjusted(1.25, 1.25, -1.25, -1.25), radius, radius);
    }
    if (m_focusMark) {
        QPen pen(CursorColour, 1, Qt::DashLine);
        p.setPen(pen);
        // The dashed cursor mark sits further in, at 3.5 pixels, so it stays visible inside the
        // selection frame.
        p.drawRoundedRect(bounds.adjusted(3.5, 3.5, -3.5, -3.5), radius - 1, radius - 1);
    }
}

void PictureSlot::mousePressEvent(QMouseEvent *event)
{
    // Other buttons are ignored, which passes them on to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    update();
}

void PictureSlot::mouseReleaseEvent(QMouseEvent *event)
{
    // A release that was not preceded by a left press on this slot is passed on, not handled.
    if (event->button() != Qt::LeftButton || !m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    update();
    // Releasing outside the slot clears the press without a click, so dragging off a picture
    // cancels it.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureSlot::mouseMoveEvent(QMouseEvent *event)
{
    // Left to the panel, which reports moves over the whole chooser.
    event->ignore();
}

void PictureSlot::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    // Calling the base class keeps Qt's default enter handling after the hover flag is set.
    QWidget::enterEvent(event);
}

void PictureSlot::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

} // namespace shapeDeck
