#include "guitarview.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <cmath>

GuitarView::GuitarView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Guitar"));
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(false);
        label->setStyleSheet(
            QStringLiteral("QLabel { color: white; background: rgba(0, 0, 0, 110); border-radius: 3px; }"));
        label->hide();
        m_labels[static_cast<size_t>(i)] = label;
        auto *peg = new QToolButton(this);
        peg->setObjectName(QStringLiteral("Spin1(%1)").arg(i));
        peg->setAutoRaise(false);
        peg->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255, 255, 255, 40); border: 1px solid "
                                          "rgba(0, 0, 0, 90); border-radius: 4px; }"
                                          "QToolButton:hover { background: rgba(255, 255, 255, 110); }"));
        peg->hide();
        m_pegs[static_cast<size_t>(i)] = peg;
    }
}

QRectF GuitarView::toPixels(const TwipRect &r)
{
    return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel, r.height / kTwipsPerPixel};
}

void GuitarView::showGuitar(const QImage &picture, const GuitarLayout &layout)
{
    m_picture = picture;
    m_layout = layout;
    m_markers.assign(static_cast<size_t>(layout.markerCount()), Marker{});
    setFixedSize(static_cast<int>(std::lround(layout.windowWidth() / kTwipsPerPixel)),
                 static_cast<int>(std::lround(layout.windowHeight() / kTwipsPerPixel)));
    placeControls();
    update();
}

void GuitarView::placeControls()
{
    const GuitarLayout &l = *m_layout;
    for (int i = 0; i < 6; ++i) {
        QLabel *label = m_labels[static_cast<size_t>(i)];
        label->setGeometry(toPixels(l.onWindow(l.label(i))).toRect());
        QFont f = label->font();
        f.setPointSizeF(std::max(5.0, l.labelFontSize()));
        label->setFont(f);
        label->show();
        QToolButton *peg = m_pegs[static_cast<size_t>(i)];
        peg->setGeometry(toPixels(l.onWindow(l.peg(i))).toRect());
        peg->show();
    }
}

void GuitarView::setMarker(int index, const Marker &marker)
{
    if (index < 0 || index >= static_cast<int>(m_markers.size()))
        return;
    m_markers[static_cast<size_t>(index)] = marker;
    update();
}

void GuitarView::hideAllMarkers()
{
    for (Marker &m : m_markers)
        m.visible = false;
    update();
}

GuitarView::Marker GuitarView::marker(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_markers.size()))
        return {};
    return m_markers[static_cast<size_t>(index)];
}

void GuitarView::setLabelText(int i, const QString &text)
{
    if (i >= 0 && i < 6)
        m_labels[static_cast<size_t>(i)]->setText(text);
}

void GuitarView::paintEvent(QPaintEvent *)
{
    if (!m_layout || m_picture.isNull())
        return;
    const GuitarLayout &l = *m_layout;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // The source rectangle and destination of the layout; a negative size turns the picture.
    const QRectF source = l.sourceRect();
    const double w = l.windowWidth() / kTwipsPerPixel, h = l.windowHeight() / kTwipsPerPixel;
    p.save();
    if (l.destinationWidth() < 0) {
        p.translate(w, 0);
        p.scale(-1, 1);
    }
    if (source.height() < 0) {
        p.translate(0, h);
        p.scale(1, -1);
    }
    p.drawImage(QRectF(0, 0, w, h), m_picture, source.normalized());
    p.restore();

    for (int i = 0; i < static_cast<int>(m_markers.size()); ++i) {
        const Marker &m = m_markers[static_cast<size_t>(i)];
        if (!m.visible)
            continue;
        const double border = m.border;
        const QRectF r =
            toPixels(l.onWindow(l.markerByIndex(i))).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        p.setPen(QPen(m.colour, border));
        p.setBrush(m.filled ? QBrush(m.colour) : Qt::NoBrush);
        p.drawEllipse(r);
    }
}
