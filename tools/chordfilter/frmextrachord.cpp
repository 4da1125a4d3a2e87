/*
 * Builds and drives the frameless chord filter window around an ExtraChordFilter, which holds all
 * texts and values. Typed edits and check box changes go straight into the filter. When the filter
 * signals new texts, syncTexts copies them back into the boxes, and a new title repaints the
 * window. The window paints its own rounded background, title strip and close area, is dragged by
 * its background, and on close asks the filter whether to unload or only hide. Its place is stored
 * in the filter whenever it hides and reused when it shows again.
 */
#include "frmextrachord.h"

#include "stringtable.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <QPainterPath>
#include <QPushButton>

#include <cmath>

namespace {
// The height of the painted title strip; the layout's top margin starts below it.
constexpr int TitleHeight = 30;
constexpr int Radius = 10;
} // namespace

frmExtraChord::frmExtraChord(ExtraChordFilter &filter, const StringTable &strings, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_filter(filter),
      m_strings(strings)
{
    setObjectName(QStringLiteral("frmExtraChord"));
    setWindowTitle(strings.text(1027));
    // Together with the mask set in resizeEvent, this leaves the rounded corners outside the
    // window.
    setAttribute(Qt::WA_TranslucentBackground);
    // Tracking delivers mouse moves with no button pressed, which mouseMoveEvent needs to change
    // the cursor over the close area.
    setMouseTracking(true);
    setCursor(Qt::SizeAllCursor);

    for (int b = 0; b < ExtraChordFilter::BoxCount; ++b) {
        const auto box = ExtraChordFilter::Box(b);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(ExtraChordFilter::boxName(box)));
        edit->setMaxLength(ExtraChordFilter::maxLength(box));
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(box == ExtraChordFilter::txtNumber ? 46 : 34);
        edit->setCursor(Qt::IBeamCursor);
        // textEdited fires only for the user's typing, not for setText in syncTexts, so syncing
        // never writes back into the filter.
        connect(edit, &QLineEdit::textEdited, this, [this, box](const QString &text) { m_filter.setText(box, text); });
        m_boxes[size_t(b)] = edit;
    }
    static constexpr int Tooltips[ExtraChordFilter::BoxCount] = {488, 489, 490, 491, 492, 487, 484, 493};
    for (int b = 0; b < ExtraChordFilter::BoxCount; ++b)
        m_boxes[size_t(b)]->setToolTip(strings.text(Tooltips[b]));

    m_chkMutes = new QCheckBox(strings.text(56), this);
    m_chkMutes->setObjectName(QStringLiteral("chkMutes"));
    m_chkMutes->setToolTip(strings.text(485));
    m_chkMutes->setCursor(Qt::ArrowCursor);
    // toggled also fires for setChecked, which is why syncTexts blocks the check box's signals.
    connect(m_chkMutes, &QCheckBox::toggled, this, [this](bool on) { m_filter.setChkMutes(on); });
    m_cmdFind = new QPushButton(strings.text(57), this);
    m_cmdFind->setObjectName(QStringLiteral("cmdFind"));
    m_cmdFind->setToolTip(strings.text(486));
    m_cmdFind->setCursor(Qt::ArrowCursor);
    connect(m_cmdFind, &QPushButton::clicked, this, [this] { m_filter.cmdFindClick(); });

    using B = ExtraChordFilter::Box;
    auto *grid = new QGridLayout(this);
    // The top margin keeps the widgets below the title strip, which is painted over the first
    // TitleHeight pixels.
    grid->setContentsMargins(16, TitleHeight + 10, 22, 14);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(7);
    int row = 0;
    grid->addWidget(m_chkMutes, row++, 0, 1, 5);
    grid->addWidget(label("lblFretsFromTo(0)", 59), row, 0);
    grid->addWidget(box(B::txtFretFrom), row, 1);
    grid->addWidget(label("lblFretsFromTo(1)", 60), row, 2, Qt::AlignCenter);
    grid->addWidget(box(B::txtFretTo), row++, 3);
    grid->addWidget(label("lblStrngFromTo(0)", 63), row, 0);
    grid->addWidget(box(B::txtFrom), row, 1);
    grid->addWidget(label("lblStrngFromTo(1)", 60), row, 2, Qt::AlignCenter);
    grid->addWidget(box(B::txtTo), row++, 3);
    auto *held = new QHBoxLayout;
    held->setSpacing(6);
    held->addWidget(label("lblMaxStrings(0)", 64));
    held->addWidget(box(B::txtMaxStrings));
    held->addWidget(label("lblMaxStrings(1)", 272));
    held->addWidget(box(B::txtFretSpread));
    held->addWidget(label("lblFretSpread", 58));
    held->addStretch(1);
    grid->addLayout(held, row++, 0, 1, 5);
    auto *open = new QHBoxLayout;
    open->setSpacing(6);
    open->addWidget(label("lblOpenBelow", 21));
    open->addWidget(box(B::txtOpenBelow));
    open->addStretch(1);
    grid->addLayout(open, row++, 0, 1, 5);
    auto *find = new QHBoxLayout;
    find->setSpacing(6);
    find->addWidget(m_cmdFind);
    find->addWidget(box(B::txtNumber));
    find->addWidget(label("lblNumber", 471));
    find->addStretch(1);
    grid->addLayout(find, row++, 0, 1, 5);
    // Only the last, empty column stretches, so the labels and boxes stay packed at the left.
    grid->setColumnStretch(4, 1);

    connect(&m_filter, &ExtraChordFilter::textsChanged, this, &frmExtraChord::syncTexts);
    connect(&m_filter, &ExtraChordFilter::titleChanged, this, qOverload<>(&QWidget::update));
    syncTexts();
    resize(minimumSizeHint().expandedTo(QSize(330, 0)));
}

frmExtraChord::~frmExtraChord() = default;

QLabel *frmExtraChord::label(const char *name, int text)
{
    auto *l = new QLabel(m_strings.text(text), this);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Moves the main window's left edge right by the tab height and its top down by the strip's top:
// (100, 40) with 30 and 420 gives (130, 460).
QPoint frmExtraChord::initialPosition(const QRect &mainWindow, int taskTabsHeight, int storedStripTop)
{
    return {mainWindow.left() + taskTabsHeight, mainWindow.top() + storedStripTop};
}

void frmExtraChord::setInitialPosition(const QPoint &position)
{
    m_filter.setRememberedPosition(position);
    // showEvent moves the window to the remembered place only once this is set.
    m_positioned = true;
}

void frmExtraChord::showFilter()
{
    // Load runs only while the filter is unloaded, since it resets txtFretTo to the guitar's fret
    // count and clears UnloadChoice.
    if (!m_filter.isLoaded())
        m_filter.Load();
    show();
    raise();
}

void frmExtraChord::hideForTask()
{
    // The place is remembered only when the window was on screen.
    if (isVisible()) {
        m_filter.setRememberedPosition(pos());
        m_positioned = true;
        hide();
    }
}

void frmExtraChord::mainWindowRestored()
{
    if (m_filter.filterWanted() && m_filter.isLoaded())
        showFilter();
}

void frmExtraChord::syncTexts()
{
    for (int b = 0; b < ExtraChordFilter::BoxCount; ++b) {
        const QString text = m_filter.text(ExtraChordFilter::Box(b));
        // Only changed texts are set, so a box that already holds the text keeps its cursor
        // position.
        if (m_boxes[size_t(b)]->text() != text)
            m_boxes[size_t(b)]->setText(text);
    }
    // Blocks toggled so that setting the check box does not call setChkMutes.
    const QSignalBlocker block(m_chkMutes);
    m_chkMutes->setChecked(m_filter.chkMutes());
}

QRect frmExtraChord::closeArea() const
{
    // Rounded up so the rectangle starts at the first whole pixel that inCloseArea accepts. Width
    // 300 gives left 285 and a 15-pixel area; width 330 gives 313.5, so 314.
    const int left = int(std::ceil(width() * 19.0 / 20.0));
    return QRect(left, 0, width() - left, height());
}

void frmExtraChord::resizeEvent(QResizeEvent *)
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), Radius, Radius);
    // The mask is rebuilt on each resize so that the clipped corners follow the new size.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void frmExtraChord::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel outline on pixel centres inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    // Image1: the background picture.
    QLinearGradient back(r.topLeft(), r.bottomLeft());
    back.setColorAt(0, QColor(236, 240, 243));
    back.setColorAt(1, QColor(214, 222, 228));
    p.setPen(QPen(QColor(96, 110, 122), 1));
    p.setBrush(back);
    p.drawRoundedRect(r, Radius, Radius);

    // The title strip with the count line.
    QPainterPath title;
    // Inset 2 pixels from the outline, cut to the first TitleHeight rows, and rounded with a
    // radius 2 smaller than the outline's.
    title.addRoundedRect(r.adjusted(2, 2, -2, 0).intersected(QRectF(0, 0, width(), TitleHeight)), Radius - 2,
                         Radius - 2);
    QLinearGradient strip(0, 0, 0, TitleHeight);
    strip.setColorAt(0, QColor(58, 84, 108));
    strip.setColorAt(1, QColor(40, 62, 82));
    p.fillPath(title, strip);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::white);
    const QRect close = closeArea();
    // The title text ends 4 pixels before the close area.
    p.drawText(QRect(12, 2, close.left() - 16, TitleHeight - 2), Qt::AlignVCenter | Qt::AlignLeft,
               m_filter.titlePart1() + m_filter.titlePart2());

    // The close area: a cross at the top of the right edge, over a slim band.
    p.fillRect(QRectF(close.left(), TitleHeight, close.width() - 1, height() - TitleHeight - Radius),
               QColor(0, 0, 0, 18));
    const QPointF c(close.center().x() + 0.5, TitleHeight / 2.0 + 1);
    // Each arm of the cross is 4 pixels, or a third of the close area's width when that width is
    // below 12.
    const double a = std::min(4.0, close.width() / 3.0);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-a, -a), c + QPointF(a, a));
    p.drawLine(c + QPointF(-a, a), c + QPointF(a, -a));
}

void frmExtraChord::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click in the close area also clears filterWanted, so mainWindowRestored will not show the
    // window again; close() then goes through closeEvent.
    if (ExtraChordFilter::inCloseArea(event->position().x(), width())) {
        m_filter.setFilterWanted(false);
        close();
        return;
    }
    m_dragging = true;
    // Global positions are used because the window moves under the pointer while dragging, which
    // would shift local coordinates.
    m_dragStart = event->globalPosition().toPoint();
}

void frmExtraChord::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        const QPoint now = event->globalPosition().toPoint();
        // Moves by the step since the last event and takes the new point as the next start.
        move(pos() + now - m_dragStart);
        m_dragStart = now;
        return;
    }
    setCursor(ExtraChordFilter::inCloseArea(event->position().x(), width()) ? Qt::ArrowCursor : Qt::SizeAllCursor);
}

void frmExtraChord::keepOnScreen()
{
    // Placed over the stored-chord strip, the window would reach below the foot of a small screen.
    const QScreen *where = screen();
    if (!where)
        return;
    const QRect area = where->availableGeometry();
    const QRect frame = frameGeometry();
    // std::max keeps the upper bound at least as large as the lower one, which std::clamp
    // requires, so a window wider than the area goes to its left edge. Example: area x 0..1919,
    // width 330 and left 1900 give 1590.
    const int left = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int top = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    // The frame's shift is applied to pos(), so any offset between the frame and the widget
    // position is kept.
    move(pos() + QPoint(left - frame.left(), top - frame.top()));
}

void frmExtraChord::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

void frmExtraChord::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Without a remembered place the window stays where it is, and is then pulled onto the screen.
    if (m_positioned)
        move(m_filter.rememberedPosition());
    keepOnScreen();
    m_filter.Activate();
}

void frmExtraChord::closeEvent(QCloseEvent *event)
{
    // On Hidden the close is ignored: the window only hides and keeps its place for the next show.
    // On Unloaded the close goes ahead.
    if (m_filter.QueryUnload() == ExtraChordFilter::UnloadResult::Hidden) {
        m_filter.setRememberedPosition(pos());
        m_positioned = true;
        event->ignore();
        hide();
        return;
    }
    event->accept();
    hide();
}
