/*
 * Shows a melody as a time line widget: a hint label across the top, grid lines below it, and one
 * NoteBar child per note in the model. resizeEvent lays out the label and then calls syncBars.
 * syncBars creates any missing bars, places them with barRect, hides the surplus ones and then
 * refreshes their state through syncSelection. Bars are never deleted, only hidden. A click on a
 * bar asks the model to select it. The model's selectedBar and the local m_sounding index decide
 * which bar is yellow and which has a bright rim.
 */
#include "timeline.h"

#include "anonchordsmodel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {
constexpr int Margin = 8; // room left and right of the 720 units
const QColor BarRed(205, 45, 45);
const QColor BarYellow(250, 215, 40);
const QColor GridGrey(0x80, 0x80, 0x80);
} // namespace

NoteBar::NoteBar(int index, QWidget *parent) : QWidget(parent), m_index(index)
{
    setObjectName(QStringLiteral("Picture1(%1)").arg(index));
    setCursor(Qt::PointingHandCursor);
}

void NoteBar::setSelected(bool selected)
{
    // Skipping equal values avoids a repaint each time syncSelection runs over every bar.
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void NoteBar::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void NoteBar::setSounding(bool sounding)
{
    if (sounding == m_sounding)
        return;
    m_sounding = sounding;
    update();
}

void NoteBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = m_selected ? BarYellow : BarRed;
    // The half-pixel inset puts the 1-pixel pen on pixel centres, so the antialiased border stays
    // sharp and inside the widget.
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, fill.lighter(118));
    shade.setColorAt(1, fill.darker(108));
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(shade);
    p.drawRoundedRect(r, 3, 3);
    if (m_sounding) {
        p.setPen(QPen(QColor(255, 255, 255, 230), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    }
    // The name is drawn only if it fits with 6 pixels to spare. For example, a 40-pixel name in a
    // 45-pixel bar is left out.
    if (!m_text.isEmpty() && p.fontMetrics().horizontalAdvance(m_text) + 6 < width()) {
        p.setPen(m_selected ? QColor(60, 45, 0) : QColor(Qt::white));
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }
}

void NoteBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(m_index);
}

TimeLine::TimeLine(AnonChordsModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("Picture2"));
    setFocusPolicy(Qt::StrongFocus);
    // This is allowed because paintEvent fills the whole rect before drawing anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setWordWrap(true);
    m_label2->setAlignment(Qt::AlignCenter);
    m_label2->setAttribute(Qt::WA_TransparentForMouseEvents);
}

NoteBar *TimeLine::bar(int index) const
{
    // A hidden bar counts as absent, since bars past the model's count stay in m_bars after the
    // model shrinks.
    return index >= 0 && index < int(m_bars.size()) && m_bars[size_t(index)]->isVisible() ? m_bars[size_t(index)]
                                                                                          : nullptr;
}

double TimeLine::xOf(double t) const
{
    // This is a linear map inside the margins. With a width of 536 and a scale of 720, t = 360
    // gives 8 + 360·520/720 = 268.
    return Margin + t * (width() - 2 * Margin) / AnonChordsModel::TimeLine;
}

int TimeLine::gridTop() const
{
    // This depends on resizeEvent having placed the label first.
    return m_label2->geometry().bottom() + 1;
}

QRect TimeLine::barRect(int index) const
{
    const auto &bars = m_model.bars();
    if (index < 0 || index >= int(bars.size()))
        return {};
    // Every bar shares one height and position, in the middle of the grid area.
    const int top = gridTop();
    const int area = height() - top;
    // The height is a quarter of the grid area, kept between 12 and 30. An area of 80 gives 20,
    // and an area of 200 gives 30.
    const int h = std::clamp(area / 4, 12, 30);
    const int y = top + (area - h) / 2;
    const double x0 = xOf(bars[size_t(index)].left);
    const double x1 = xOf(bars[size_t(index)].left + bars[size_t(index)].width);
    // Pulling in 1 pixel on each side leaves a gap between neighbouring bars. The minimum width of
    // 3 keeps very short notes visible and clickable.
    const int left = int(std::lround(x0)) + 1;
    const int right = int(std::lround(x1)) - 1;
    return QRect(left, y, std::max(3, right - left), h);
}

void TimeLine::syncBars()
{
    const int n = int(m_model.bars().size());
    // A new bar's fixed index equals its position in m_bars, which bar() and syncSelection rely
    // on.
    while (int(m_bars.size()) < n) {
        auto *b = new NoteBar(int(m_bars.size()), this);
        // Focus moves to the time line instead of the bar, so its focus frame is drawn.
        connect(b, &NoteBar::clicked, this, [this](int i) {
            m_model.selectBar(i);
            setFocus();
        });
        m_bars.push_back(b);
    }
    for (int i = 0; i < int(m_bars.size()); ++i) {
        NoteBar *b = m_bars[size_t(i)];
        if (i < n) {
            b->setGeometry(barRect(i));
            b->setText(m_model.noteName(i));
            b->show();
        } else {
            b->hide();
        }
    }
    // Hidden bars are also reset here, so a bar that is shown again cannot keep an old highlight.
    syncSelection();
    update();
}

void TimeLine::syncSelection()
{
    for (NoteBar *b : m_bars) {
        b->setSelected(b->index() == m_model.selectedBar());
        b->setSounding(b->index() == m_sounding);
    }
}

void TimeLine::setSounding(int index)
{
    // The value -1, or any index without a bar, leaves no bar sounding.
    m_sounding = index;
    syncSelection();
}

void TimeLine::resizeEvent(QResizeEvent *)
{
    const int hintHeight = m_label2->heightForWidth(width() - 2 * Margin);
    // The label is at least one text line tall, plus 4 pixels of padding.
    m_label2->setGeometry(Margin, 4, width() - 2 * Margin, std::max(hintHeight, fontMetrics().height()) + 4);
    // This must come after the label geometry, because barRect reads gridTop.
    syncBars();
}

void TimeLine::mousePressEvent(QMouseEvent *)
{
    setFocus();
}

void TimeLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.setBrush(QColor(252, 250, 243));
    p.drawRoundedRect(frame, 4, 4);

    // Grid lines i = 1..g, heavier on every fourth.
    const int top = gridTop();
    const int g = m_model.QuantizeCount();
    const double w = m_model.gridStep();
    // Lines fall at multiples of gridStep. Each fourth line is drawn 3 pixels wide, and the others
    // 1 pixel.
    for (int i = 1; i <= g; ++i) {
        const double x = xOf(i * w);
        p.setPen(QPen(GridGrey, i % 4 == 0 ? 3 : 1, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(x, top), QPointF(x, height() - 3));
    }
    // The start of the time line.
    p.setPen(QPen(GridGrey.darker(130), 1));
    p.drawLine(QPointF(xOf(0), top), QPointF(xOf(0), height() - 3));

    // The focus frame appears only while the time line itself has focus. Bar clicks and clicks on
    // empty space both call setFocus to give it focus.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 3, 3);
    }
}
