/*
 * Paints the chooser's background panel and its caption. The background is a soft vertical
 * gradient with a thin rounded border. The caption is drawn over it, centred in one of three
 * areas: the band below the pictures, the strip under the visible PictureSlot children, or the
 * whole panel. setCaption and setCaptionArea only store values and schedule a repaint, and
 * paintEvent picks the area each time it runs.
 */
#include "deckpanel.h"

#include "pictureslot.h"

#include <QPainter>

namespace shapeDeck {

DeckPanel::DeckPanel(QWidget *parent) : QWidget(parent)
{
    // Mouse tracking lets the panel receive moves even when no button is held, including the moves
    // that the slots ignore and pass up.
    setMouseTracking(true);
}

void DeckPanel::setCaption(const QString &caption)
{
    // An unchanged caption costs no repaint.
    if (m_caption == caption)
        return;
    m_caption = caption;
    update();
}

void DeckPanel::setCaptionArea(const QRect &below, const QRect &whole)
{
    m_below = below;
    m_whole = whole;
    update();
}

void DeckPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset places the 1-pixel pen on whole pixels, so the border stays sharp and
    // fully inside the widget.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor window = palette().color(QPalette::Window);
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0, window.lighter(104));
    gradient.setColorAt(1, window.darker(103));
    p.setBrush(gradient);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.drawRoundedRect(bounds, 2, 2); // nearly square: the pictures start at the very corner

    if (m_caption.isEmpty())
        return;
    const int lineHeight = fontMetrics().height();
    // The band below is used only if one text line fits in it. For example, with a 16-pixel font a
    // 10-pixel band falls back to the whole panel.
    QRect area = m_below.height() >= lineHeight ? m_below : m_whole;
    if (area == m_whole) {
        // Under the pictures shown, when a row of them is hidden (the caption asks to scroll
        // when only the first row is filled).
        QRect shown;
        // Only direct PictureSlot children that are visible count, so hidden pictures leave their
        // space free for the caption.
        for (const QWidget *picture : findChildren<PictureSlot *>(Qt::FindDirectChildrenOnly))
            if (picture->isVisible())
                shown = shown.united(picture->geometry());
        // If no slot is visible, shown is invalid and the whole panel is kept. Example: with
        // m_whole.bottom() 99, shown.bottom() 47 and lineHeight 16, the area runs from y 48 with
        // height 52.
        if (shown.isValid() && m_whole.bottom() - shown.bottom() >= lineHeight)
            area = QRect(m_whole.left(), shown.bottom() + 1, m_whole.width(), m_whole.bottom() - shown.bottom());
    }
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // The width is reduced by 4 so the text stays off the border, and clamped at 0 so a very
    // narrow area never gives a negative width.
    const QString text = fontMetrics().elidedText(m_caption, Qt::ElideRight, std::max(area.width() - 4, 0));
    p.drawText(area, Qt::AlignCenter, text);
}

} // namespace shapeDeck
