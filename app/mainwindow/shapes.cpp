/*
 * Two painted widgets. LineControl keeps a line in its parent's coordinates, sizes itself to the
 * line's bounding box padded by the pen width, and paints the line shifted into its own
 * coordinates. ShapeControl paints an outlined ellipse that fills its rectangle in the current
 * fill colour.
 */
#include "shapes.h"

#include <QPainter>

LineControl::LineControl(QWidget *parent) : QWidget(parent)
{
    // Mouse events pass through the line to the controls beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::setLine(const QLineF &line)
{
    m_line = line;
    // With a 3 px pen the padding is 4 px on each side, so the round caps are not clipped.
    const int pad = m_width + 1;
    // normalized keeps the box positive for a line drawn right to left or from the bottom up.
    const QRectF box = QRectF(line.p1(), line.p2()).normalized();
    setGeometry(box.toAlignedRect().adjusted(-pad, -pad, pad, pad));
    update();
}

void LineControl::setPen(const QColor &colour, int width)
{
    m_colour = colour;
    m_width = width;
    // Setting the line again recomputes the padding for the new width.
    setLine(m_line);
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_colour, m_width, Qt::SolidLine, Qt::RoundCap));
    // Subtracting the widget's position turns parent coordinates into its own.
    p.drawLine(m_line.translated(-pos()));
}

ShapeControl::ShapeControl(QWidget *parent) : QWidget(parent) {}

void ShapeControl::setFillColor(const QColor &colour)
{
    m_fill = colour;
    update();
}

QColor ShapeControl::fromBgr(quint32 bgr)
{
    // Red is the lowest byte: 0x0000FF gives pure red.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(m_fill);
    // The half-pixel inset keeps the 1 px outline inside the widget.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
