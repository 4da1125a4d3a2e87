/*
 * Implements the chooser widget: a panel, a vertical slider and ten picture slots, placed by a
 * layout that the static layoutFor computes in twips and toPixels converts to pixels. placeParts
 * reruns that layout at construction, on resize and when the fraction changes, and also tells the
 * panel where its caption may go. Keyboard, wheel and click input feed two paths. scrollBy moves
 * the slider, which raises Change through valueChanged. setCurrent and clickPicture move the focus
 * mark and emit stdClick. Mouse moves over the panel are caught by an event filter and re-emitted
 * in twips.
 */
#include "chdpics.h"

#include "deckpanel.h"

#include <QKeyEvent>
#include <QSlider>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace shapeDeck {

namespace {

int twipsToPixels(double twips)
{
    // nearbyint follows the current rounding mode, half to even by default: 22.5 twips is 1.5
    // pixels and rounds to 2, while 37.5 twips is 2.5 pixels and also rounds to 2.
    return int(std::nearbyint(twips / chdPics::TwipsPerPixel));
}

// A rectangle in twips as pixels, converting its edges so that neighbours stay flush.
QRect toPixels(const QRectF &twips)
{
    // Rounding edges rather than widths keeps neighbours touching. Boxes spanning 0 to 22 and 22
    // to 44 twips give edges 0, 1 and 3 pixels. Rounding each width (22/15 gives 1) would end the
    // second box at 2.
    const int left = twipsToPixels(twips.left());
    const int top = twipsToPixels(twips.top());
    const int right = twipsToPixels(twips.left() + twips.width());
    const int bottom = twipsToPixels(twips.top() + twips.height());
    return QRect(left, top, right - left, bottom - top);
}

// The gap between pictures: H x 0.015 rounded half to even, kept within 16 bits.
qint16 gapFor(double height)
{
    // For the default height of 1455 twips, 21.825 rounds to a gap of 22. The clamp stops a very
    // tall control from overflowing 16 bits.
    const double gap = std::nearbyint(height * 0.015);
    return qint16(std::clamp(gap, 0.0, double(std::numeric_limits<qint16>::max())));
}

qint16 mouseButtons(Qt::MouseButtons buttons)
{
    // Other buttons add nothing. Left and right held together give 3.
    return qint16((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
                  (buttons & Qt::MiddleButton ? 4 : 0));
}

qint16 shiftState(Qt::KeyboardModifiers modifiers)
{
    // Meta and other modifiers are dropped. Shift with Alt gives 5.
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                  (modifiers & Qt::AltModifier ? 4 : 0));
}

} // namespace

chdPics::Layout chdPics::layoutFor(double width, double height, float imageFraction)
{
    Layout layout;
    // Negative sizes count as zero, so an unsized control gets empty rectangles.
    const double W = std::max(width, 0.0);
    const double H = std::max(height, 0.0);
    layout.panel = QRectF(0, 0, W, H);

    // Worked example for the default 3360 x 1455 twips at 0.17: each picture is 571.2 wide and
    // about 526.6 high with a gap of 22. The slider is 235.2 wide at the right edge and 2h + 3g,
    // about 1119.3, high.
    const double sliderWidth = 0.07 * W;
    // Single precision on purpose: the picture width is a single-precision product.
    layout.pictureWidth = float(W) * imageFraction;
    layout.pictureHeight = double(layout.pictureWidth) * 0.9219858; // the 705 x 650 designed pictures
    layout.gap = gapFor(H);

    const double w = layout.pictureWidth;
    const double h = layout.pictureHeight;
    const double g = layout.gap;
    layout.slider = QRectF(W - sliderWidth, 0, sliderWidth, 2 * h + 3 * g);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column)
            layout.pictures[std::size_t(5 * row) + std::size_t(column)] = QRectF((g + w) * column, (g + h) * row, w, h);
    return layout;
}

// Panel3d4 must exist before the slider and slots, which are created as its children; the members
// are declared in the same order.
chdPics::chdPics(QWidget *parent) : QWidget(parent), Panel3d4(new DeckPanel(this)), VScroll1(new QSlider(Panel3d4))
{
    Panel3d4->setObjectName(QStringLiteral("Panel3d4"));
    Panel3d4->installEventFilter(this);

    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setOrientation(Qt::Vertical);
    VScroll1->setFocusPolicy(Qt::NoFocus); // the chooser itself takes the keyboard
    // The slider starts at its maximum, the host's first page.
    VScroll1->setRange(0, 1);
    VScroll1->setValue(1);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(2);
    // A neutral groove: the part below the handle is the pictures still to come, not a level.
    QPalette sliderPalette = VScroll1->palette();
    sliderPalette.setColor(QPalette::Highlight, QColor(0x90, 0xa4, 0xae));
    VScroll1->setPalette(sliderPalette);
    // Every change of value raises Change, including changes caused by a lower maximum.
    connect(VScroll1, &QSlider::valueChanged, this, &chdPics::Change);
    applyTicks();

    for (int i = 0; i < PictureCount; ++i) {
        auto *slot = new PictureSlot(Panel3d4);
        slot->setObjectName(QStringLiteral("Standards(%1)").arg(i));
        // Each slot's lambda captures its own index, so a click reports that slot.
        connect(slot, &PictureSlot::clicked, this, [this, i] { clickPicture(i); });
        Standards[std::size_t(i)] = slot;
    }

    // The widget takes the keyboard focus itself, since the slider is set to NoFocus.
    setFocusPolicy(Qt::StrongFocus);
    placeParts();
}

chdPics::~chdPics() = default;

void chdPics::setImageFraction(float fraction)
{
    // A NaN leaves the fraction and layout unchanged. Any other value is clamped, so 1.5 becomes
    // 1.
    if (std::isnan(fraction))
        return;
    m_imageFraction = std::clamp(fraction, 0.0f, 1.0f);
    placeParts();
}

void chdPics::setVslVisible(bool visible)
{
    // m_vslVisible starts false even though the slider is shown until this is first called.
    m_vslVisible = visible;
    VScroll1->setVisible(visible);
}

void chdPics::setTickCount(qint16 count)
{
    m_tickCount = count;
    applyTicks();
}

qint16 chdPics::Max() const
{
    return qint16(VScroll1->maximum());
}

void chdPics::setMax(qint16 max)
{
    // If Value is above the new maximum, QSlider lowers it, and Change follows. Ticks are then
    // recomputed for the new range.
    VScroll1->setMaximum(std::max<int>(max, 0));
    applyTicks();
}

QString chdPics::Caption() const
{
    return Panel3d4->caption();
}

void chdPics::setCaption(const QString &caption)
{
    Panel3d4->setCaption(caption);
}

qint16 chdPics::Value() const
{
    return qint16(VScroll1->value());
}

void chdPics::setValue(qint16 value)
{
    VScroll1->setValue(value);
}

PictureSlot *chdPics::StdImage(int index) const
{
    if (index < 0 || index >= PictureCount)
        return nullptr;
    return Standards[std::size_t(index)];
}

void chdPics::Refresh()
{
    update();
    Panel3d4->update();
    for (PictureSlot *slot : Standards)
        slot->update();
}

QSize chdPics::sizeHint() const
{
    // 3360 x 1455 twips is 224 x 97 pixels.
    return QSize(3360 / TwipsPerPixel, 1455 / TwipsPerPixel);
}

void chdPics::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

QRect chdPics::pictureGeometry(int index) const
{
    if (index < 0 || index >= PictureCount)
        return {};
    // Uses the same computation as placeParts, so the answer matches where the slot will actually
    // be placed.
    const Layout layout = layoutFor(double(width()) * TwipsPerPixel, double(height()) * TwipsPerPixel, m_imageFraction);
    return toPixels(layout.pictures[std::size_t(index)]);
}

void chdPics::placeParts()
{
    const Layout layout = layoutFor(double(width()) * TwipsPerPixel, double(height()) * TwipsPerPixel, m_imageFraction);
    Panel3d4->setGeometry(toPixels(layout.panel));
    VScroll1->setGeometry(toPixels(layout.slider));
    for (int i = 0; i < PictureCount; ++i)
        Standards[std::size_t(i)]->setGeometry(toPixels(layout.pictures[std::size_t(i)]));

    // The union of slot 0 (top left) and slot 9 (bottom right) covers every picture. QRect's
    // bottom() is inclusive, hence the + 1 for the strip below them.
    const QRect pictures = toPixels(layout.pictures[0]).united(toPixels(layout.pictures[9]));
    const int left = 0;
    // A zero-width slider lets the caption area run to the full width.
    const int right = layout.slider.width() > 0 ? toPixels(layout.slider).left() : width();
    const QRect whole(left, 0, right - left, height());
    const QRect below(left, pictures.bottom() + 1, right - left, height() - pictures.bottom() - 1);
    Panel3d4->setCaptionArea(below, whole);
}

void chdPics::applyTicks()
{
    const int max = VScroll1->maximum();
    // Ticks need a count of at least 2 and a positive maximum. A maximum of 10 with 3 ticks gives
    // an interval of 5, marking 0, 5 and 10.
    if (m_tickCount < 2 || max <= 0) {
        VScroll1->setTickPosition(QSlider::NoTicks);
        return;
    }
    VScroll1->setTickPosition(QSlider::TicksRight);
    VScroll1->setTickInterval(std::max(1, max / (m_tickCount - 1)));
}

void chdPics::scrollBy(int steps)
{
    if (VScroll1->isHidden())
        return; // nothing to page with while the host hides the slider
    // Positive steps raise the value toward Max, which shows earlier pictures.
    setValue(qint16(std::clamp(VScroll1->value() + steps, 0, VScroll1->maximum())));
}

void chdPics::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left: moveCursor(m_current, -1); break;
    case Qt::Key_Right: moveCursor(m_current, +1); break;
    // Home starts the search at -1 so that picture 0 is the first candidate, and End starts past
    // the last picture and searches backward.
    case Qt::Key_Home: moveCursor(-1, +1); break;
    case Qt::Key_End: moveCursor(PictureCount, -1); break;
    case Qt::Key_Up: scrollBy(VScroll1->singleStep()); break;
    case Qt::Key_Down: scrollBy(-VScroll1->singleStep()); break;
    case Qt::Key_PageUp: scrollBy(VScroll1->pageStep()); break;
    case Qt::Key_PageDown: scrollBy(-VScroll1->pageStep()); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Auto-repeat is ignored so that holding Space clicks only once, and a hidden picture
        // under the cursor is not clicked.
        if (!event->isAutoRepeat() && !Standards[std::size_t(m_current)]->isHidden())
            clickPicture(m_current);
        break;
    // Unhandled keys go to the base class and are not accepted here.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void chdPics::wheelEvent(QWheelEvent *event)
{
    // One step of the wheel (120) is one step of the slider; up shows the earlier pictures.
    m_wheelRemainder += event->angleDelta().y();
    // Division truncates toward zero and the rest is kept, so two touchpad deltas of 60 make one
    // step, and -60 followed by +60 cancels out.
    const int steps = m_wheelRemainder / 120;
    m_wheelRemainder -= steps * 120;
    if (steps != 0)
        scrollBy(steps);
    event->accept();
}

void chdPics::moveCursor(int from, int direction)
{
    // Hidden slots are skipped. If no visible slot lies in that direction, the cursor stays where
    // it is.
    for (int i = from + direction; i >= 0 && i < PictureCount; i += direction) {
        if (!Standards[std::size_t(i)]->isHidden()) {
            setCurrent(i);
            return;
        }
    }
}

void chdPics::setCurrent(int index)
{
    m_current = index;
    showCursor();
}

void chdPics::showCursor()
{
    // The mark shows only while the widget has focus, which is why both focus handlers call this.
    for (int i = 0; i < PictureCount; ++i)
        Standards[std::size_t(i)]->setFocusMark(hasFocus() && i == m_current);
}

void chdPics::clickPicture(int index)
{
    setCurrent(index);
    emit stdClick(qint16(index));
}

void chdPics::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    showCursor();
}

void chdPics::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    showCursor();
}

bool chdPics::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel3d4 && event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        // Positions in panel pixels are scaled by 15 into twips. The event is still passed on, not
        // consumed.
        const QPointF at = move->position() * TwipsPerPixel;
        emit MouseMove(mouseButtons(move->buttons()), shiftState(move->modifiers()), float(at.x()), float(at.y()));
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shapeDeck
