/*
 * Builds the pick editor: a tool strip, a hidden set-up panel and a drawn time line of six string
 * rows, where StrumEditorModel entries show as dots (plucks) or vertical bars (interval ends).
 * Mouse and key handlers turn pixels into model time and string through timeToX, timeAt and
 * stringAt. They then call the model's add, move and delete methods and select the index the model
 * hands back. Row and show-through geometry come from setRows and setShowThrough and are applied
 * by layoutPanels, and each change ends in update() so paintEvent redraws from the model. The
 * PluckDisplay part keeps one colour per entry index, grown by ensure, set by setColor and put
 * back to Red by the timer callback.
 */
#include "strumeditor.h"

#include "stringtable.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// A colour as the program gives it: &H00BBGGRR.
QColor fromBgr(int32_t bgr)
{
    // The low byte is red, the next green and the next blue; the top byte is ignored. For example
    // 16744576 is 0xFF8080, giving QColor(128, 128, 255).
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

constexpr int32_t kGuideColour = 4210752;   // dark grey
constexpr int32_t kStringColour = 16744576; // light blue
constexpr int32_t kBarColour = 8421504;     // grey
// Minimum heights in pixels; layoutPanels raises them to fit the font and the strip's size hint.
constexpr int kStripHeight = 34;
constexpr int kTitleHeight = 22;
// The drawn width of an interval bar, and also the horizontal half-width of its hit area in
// hitEntry.
constexpr double kBarWidth = 5;

} // namespace

// With no parent the editor becomes a frameless top-level tool window; with a parent it is an
// ordinary child widget.
StrumEditor::StrumEditor(StrumEditorModel &model, const StringTable &strings, QWidget *parent)
    : QWidget(parent, parent ? Qt::WindowFlags() : Qt::WindowFlags(Qt::Tool | Qt::FramelessWindowHint)), m_model(model),
      m_strings(strings)
{
    setObjectName(QStringLiteral("StrumEditor"));
    setWindowTitle(strings.text(1066));
    // Needed so mouseMoveEvent also runs with no button held, for the hover cursor, position text
    // and tooltips.
    setMouseTracking(true);
    // StrongFocus lets a click give the editor focus, so the arrow keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(250, 248, 240));
    setPalette(p);
    setToolTip(strings.text(1073));
    buildStrip();
    buildSetUp();
    // Row centres 80, 110, … 230 pixels, 30 apart, used until setRows supplies real ones.
    for (int s = 0; s < 6; ++s)
        m_rows[size_t(s)] = 80 + s * 30;
}

StrumEditor::~StrumEditor() = default;

// ---- controls -------------------------------------------------------------------------------------

void StrumEditor::buildStrip()
{
    m_strip = new QFrame(this);
    m_strip->setObjectName(QStringLiteral("SSPanel2"));
    m_strip->setFrameShape(QFrame::StyledPanel);
    m_strip->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(m_strip);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    // New pattern, add interval, add note, delete: named by what they do, told more by the tips.
    const int ribbonTips[] = {338, 348, 336, 337};
    const int ribbonCaptions[] = {1315, 1316, 1317, 1318};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(m_strip);
        b->setObjectName(QStringLiteral("SSRibbon1(%1)").arg(i));
        b->setText(m_strings.text(ribbonCaptions[i]));
        b->setToolTip(m_strings.text(ribbonTips[i]));
        // Only the interval and note buttons stay down; they act as modes that the next click on
        // the time line uses.
        b->setCheckable(i == 1 || i == 2);
        m_ribbons[size_t(i)] = b;
        row->addWidget(b);
    }
    for (int i = 0; i < 2; ++i) {
        auto *b = new QToolButton(m_strip);
        b->setObjectName(QStringLiteral("ssComMove(%1)").arg(i));
        b->setArrowType(i == 0 ? Qt::LeftArrow : Qt::RightArrow);
        b->setToolTip(m_strings.text(i == 0 ? 1313 : 1314));
        // Holding a nudge button repeats its one-unit step.
        b->setAutoRepeat(true);
        m_nudges[size_t(i)] = b;
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i] { nudge(i == 0 ? -1 : 1); });
    }
    m_volumeLabel = new QLabel(m_strings.text(204), m_strip);
    m_volumeLabel->setObjectName(QStringLiteral("VolLabel"));
    m_volumeLabel->setMinimumWidth(50);
    row->addWidget(m_volumeLabel);
    m_volume = new QSlider(Qt::Horizontal, m_strip);
    m_volume->setObjectName(QStringLiteral("HSlider1"));
    m_volume->setRange(0, 127);
    m_volume->setToolTip(m_strings.text(339));
    m_volume->setMinimumWidth(80);
    row->addWidget(m_volume, 1);
    auto *attackLabel = new QLabel(m_strings.text(214), m_strip);
    attackLabel->setObjectName(QStringLiteral("lblAttack"));
    row->addWidget(attackLabel);
    m_attack = new QSlider(Qt::Horizontal, m_strip);
    m_attack->setObjectName(QStringLiteral("sldAttack"));
    m_attack->setRange(16, 255);
    m_attack->setToolTip(m_strings.text(103));
    m_attack->setMinimumWidth(80);
    row->addWidget(m_attack, 1);
    m_position = new QLabel(m_strings.text(354), m_strip);
    m_position->setObjectName(QStringLiteral("Label1"));
    m_position->setMinimumWidth(110);
    row->addWidget(m_position);
    auto *ok = new QPushButton(m_strings.text(200), m_strip);
    ok->setObjectName(QStringLiteral("ssOK"));
    ok->setToolTip(m_strings.text(85));
    row->addWidget(ok);
    auto *cancel = new QPushButton(m_strings.text(201), m_strip);
    cancel->setObjectName(QStringLiteral("ssCancel"));
    cancel->setToolTip(m_strings.text(79));
    row->addWidget(cancel);

    connect(m_ribbons[0], &QToolButton::clicked, this, [this] {
        m_setUp->show();
        m_setUp->raise();
    });
    // Checking one tool first unchecks the other (3 - i swaps 1 and 2). That uncheck fires its own
    // toggled(false) and sets Tool::None, and the assignment after it then sets the new tool, so
    // at most one tool is active.
    for (int i : {1, 2}) {
        connect(m_ribbons[size_t(i)], &QToolButton::toggled, this, [this, i](bool on) {
            m_ribbons[size_t(3 - i)]->setChecked(false);
            m_tool = on ? (i == 1 ? Tool::AddInterval : Tool::AddNote) : Tool::None;
            if (on)
                emit messageLine(m_strings.text(i == 1 ? 364 : 365));
        });
    }
    connect(m_ribbons[3], &QToolButton::clicked, this, [this] {
        // The selection is cleared only when the model reports that the entry was deleted.
        if (m_selected >= 0 && m_model.deleteEntry(m_selected))
            select(-1);
        update();
    });
    connect(m_volume, &QSlider::valueChanged, this, [this](int value) {
        // Bars carry no volume, so slider moves are ignored unless a dot is selected.
        if (m_selected < 0 || m_model.entries()[size_t(m_selected)].isBar())
            return;
        m_model.setVolume(m_selected, int16_t(value));
        m_volumeLabel->setText(m_strings.text(1070) + QString::number(value));
    });
    // The attack is applied to the model whatever is selected.
    connect(m_attack, &QSlider::valueChanged, this, [this](int value) { m_model.setAttack(int16_t(value)); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // The entries are sorted before the working pick is written back; accepted then reports
        // whether this was a new pick, and its name.
        m_model.sort();
        m_model.writeBack();
        emit accepted(AddStrum, m_name);
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        // setValue fires valueChanged, so the model's attack is also set back to the saved value,
        // and this happens before cancel runs.
        m_attack->setValue(m_model.savedAttack());
        m_model.cancel();
        emit cancelled();
    });
}

void StrumEditor::buildSetUp()
{
    m_setUp = new QFrame(this);
    m_setUp->setObjectName(QStringLiteral("SSPanel1"));
    m_setUp->setFrameShape(QFrame::StyledPanel);
    m_setUp->setAutoFillBackground(true);
    auto *grid = new QGridLayout(m_setUp);
    grid->setContentsMargins(6, 4, 6, 4);
    auto *title = new QLabel(m_strings.text(667), m_setUp);
    title->setObjectName(QStringLiteral("lblNew"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0, 1, 2);
    m_signature = new QComboBox(m_setUp);
    m_signature->setObjectName(QStringLiteral("combo1"));
    for (const StrumEditorModel::TimeSignature &t : StrumEditorModel::timeSignatures())
        m_signature->addItem(m_strings.text(t.text));
    m_bars = new QComboBox(m_setUp);
    m_bars->setObjectName(QStringLiteral("Combo2"));
    m_picksPerBar = new QLineEdit(QString::number(StrumEditorModel::DefaultPicksPerBar), m_setUp);
    m_picksPerBar->setObjectName(QStringLiteral("Text1"));
    // At most two digits can be typed; checkedPicksPerBar turns the text into the value actually
    // used.
    m_picksPerBar->setMaxLength(2);
    m_guides = new QComboBox(m_setUp);
    m_guides->setObjectName(QStringLiteral("Combo4"));
    // Each label string is paired with its control and placed in grid rows 1 to 4 under the title;
    // OK and Cancel take the row after.
    const std::pair<int, QWidget *> rows[] = {{381, m_signature}, {665, m_bars}, {666, m_picksPerBar}, {208, m_guides}};
    int r = 1;
    for (const auto &[text, control] : rows) {
        grid->addWidget(new QLabel(m_strings.text(text), m_setUp), r, 0);
        grid->addWidget(control, r++, 1);
    }
    auto *ok = new QPushButton(m_strings.text(200), m_setUp);
    ok->setObjectName(QStringLiteral("ssCommand2"));
    ok->setToolTip(m_strings.text(85));
    auto *cancel = new QPushButton(m_strings.text(201), m_setUp);
    cancel->setObjectName(QStringLiteral("ssCommand1"));
    cancel->setToolTip(m_strings.text(79));
    grid->addWidget(ok, r, 0);
    grid->addWidget(cancel, r, 1);
    // Sized now so that layoutPanels can place it from its size hint; it stays hidden until the
    // new-pattern button shows it.
    m_setUp->adjustSize();
    m_setUp->hide();

    connect(m_signature, &QComboBox::currentIndexChanged, this, &StrumEditor::timeSignatureChosen);
    connect(m_guides, &QComboBox::currentIndexChanged, this, [this](int) {
        // A cleared combo gives empty text, which toInt reads as 0, so the value is held at 1 or
        // more.
        m_guidesPerBar = std::max(1, m_guides->currentText().toInt());
        update();
    });
    connect(m_picksPerBar, &QLineEdit::editingFinished, this, [this] {
        // On leaving the field, the text is replaced by the checked value, so it always shows the
        // count a pattern will use.
        m_picksPerBar->setText(QString::number(StrumEditorModel::checkedPicksPerBar(m_picksPerBar->text())));
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        m_setUp->hide();
        buildPattern();
    });
    connect(cancel, &QPushButton::clicked, m_setUp, &QWidget::hide);
    // Chosen last, once the bars and guide combos and every connection exist.
    m_signature->setCurrentIndex(StrumEditorModel::DefaultTimeSignature);
}

void StrumEditor::timeSignatureChosen(int index)
{
    const QList<StrumEditorModel::TimeSignature> &all = StrumEditorModel::timeSignatures();
    // QComboBox reports -1 when it is cleared or empty; such indexes are ignored.
    if (index < 0 || index >= all.size())
        return;
    m_barLength = all[index].barLength;
    m_bars->clear();
    // Offers every whole number of bars that fits in the shown length; a shown length twice the
    // bar length offers 1 and 2.
    for (int b = 1; b <= StrumEditorModel::ShownLength / m_barLength; ++b)
        m_bars->addItem(QString::number(b));
    m_guides->clear();
    for (int h : StrumEditorModel::guideLineChoices(m_barLength, all[index].beats))
        m_guides->addItem(QString::number(h));
    // Selecting the first guide choice fires the guide handler, which updates m_guidesPerBar and
    // repaints.
    m_bars->setCurrentIndex(0);
    m_guides->setCurrentIndex(0);
}

void StrumEditor::buildPattern()
{
    // Checked again here because editingFinished may not have run before OK was pressed.
    const int picks = StrumEditorModel::checkedPicksPerBar(m_picksPerBar->text());
    m_picksPerBar->setText(QString::number(picks));
    m_model.newPattern(m_barLength, std::max(1, m_bars->currentText().toInt()), picks);
    m_name = m_strings.text(1072);
    // Marks the pick as new, so OK reports it as an addition and the title uses the new-pick text.
    AddStrum = true;
    select(-1);
    emit messageLine(m_strings.text(322) + groupName);
    update();
}

// ---- editing --------------------------------------------------------------------------------------

void StrumEditor::Edit(int32_t key, const QString &name)
{
    m_name = name.trimmed();
    m_model.Edit(key);
    // Blocked so that loading the saved attack does not call setAttack on the model through
    // valueChanged.
    const QSignalBlocker block(m_attack);
    m_attack->setValue(m_model.savedAttack());
    select(-1);
    m_tool = Tool::None;
    // Unchecking the tool buttons also fires their toggled(false) handlers, which leave the tool
    // at None.
    for (QToolButton *b : m_ribbons)
        b->setChecked(false);
    m_setUp->hide();
    update();
}

void StrumEditor::setRows(const std::array<double, 6> &centres, double thickness, bool setUpOnLeft)
{
    m_rows = centres;
    m_rowThickness = std::max(1.0, thickness);
    // Dots are a third of the spacing between the first two rows, with 8 pixels as the minimum.
    // Rows 30 apart give 10, which becomes 8; rows 36 apart give 12.
    m_dotSize = std::max(8.0, std::abs(centres[0] - centres[1]) / 3.0);
    m_setUpOnLeft = setUpOnLeft;
    layoutPanels();
    update();
}

void StrumEditor::setShowThrough(const QRect &area)
{
    m_showThrough = area;
    layoutPanels();
    update();
}

void StrumEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanels();
}

double StrumEditor::lineLeft() const
{
    // An area centred in the right half leaves the line starting at 0; one centred in the left
    // half makes it start just right of that area.
    if (m_showThrough.isEmpty() || m_showThrough.center().x() > width() / 2)
        return 0;
    return m_showThrough.right() + 1;
}

double StrumEditor::lineWidth() const
{
    // Example: width 800 and an area spanning x 0 to 99 (centre 49.5, in the left half) give a
    // line from 100 that is 700 wide; an area starting at x 700 in the right half gives a line
    // from 0 that is 700 wide.
    if (m_showThrough.isEmpty())
        return width();
    if (m_showThrough.center().x() > width() / 2)
        return m_showThrough.left();
    return width() - lineLeft();
}

void StrumEditor::layoutPanels()
{
    // Taller when the text is larger.
    const int title = std::max(kTitleHeight, fontMetrics().height() + 6);
    const int strip = std::max(kStripHeight, m_strip->sizeHint().height());
    m_strip->setGeometry(0, title, width(), strip);
    const QSize s = m_setUp->sizeHint();
    const int top = title + strip + 4;
    // The panel sits 4 pixels inside the line's left end, or is right-aligned 4 pixels inside its
    // right end.
    const int left = int(lineLeft()) + 4, right = int(lineLeft() + lineWidth()) - s.width() - 4;
    m_setUp->setGeometry(m_setUpOnLeft ? left : right, top, s.width(), s.height());
    if (m_showThrough.isEmpty())
        clearMask();
    else
        setMask(QRegion(rect()).subtracted(m_showThrough));
}

double StrumEditor::scale() const
{
    // Pixels per time unit, with a dot's width kept free at each end so that dots at time 0 and at
    // the full shown length fit. The 0.01 floor keeps timeAt from dividing by zero or by a
    // negative number when the line is narrow.
    return std::max(0.01, (lineWidth() - 2 * m_dotSize) / StrumEditorModel::ShownLength);
}

double StrumEditor::timeToX(double time) const
{
    return lineLeft() + m_dotSize + time * scale();
}

int32_t StrumEditor::timeAt(double x) const
{
    // The inverse of timeToX, rounded to the nearest unit; points left of the line give negative
    // times.
    return int32_t(std::lround((x - lineLeft() - m_dotSize) / scale()));
}

int16_t StrumEditor::stringAt(double y) const
{
    // Picks the nearest row centre; on a tie the lower index is kept, and the result is 1-based.
    // With rows at 80, 110 … and y = 100, row 110 is 10 away against 20, so the result is string
    // 2.
    int best = 0;
    for (int s = 1; s < 6; ++s) {
        if (std::abs(m_rows[size_t(s)] - y) < std::abs(m_rows[size_t(best)] - y))
            best = s;
    }
    return int16_t(best + 1);
}

QPointF StrumEditor::dotCentre(int entry) const
{
    const StrumEditorModel::Entry &e = m_model.entries()[size_t(entry)];
    // A bar is drawn and hit-tested midway between the first and last rows.
    if (e.isBar())
        return {timeToX(e.time), (m_rows[0] + m_rows[5]) / 2};
    return {timeToX(e.time), m_rows[size_t(e.string - 1)]};
}

int StrumEditor::hitEntry(const QPointF &at) const
{
    // Returns the first live entry under the point, in index order, or -1 if there is none.
    const std::vector<StrumEditorModel::Entry> &entries = m_model.entries();
    const double top = std::min(m_rows[0], m_rows[5]), bottom = std::max(m_rows[0], m_rows[5]);
    // Dots before bars: a dot lies on top.
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < int(entries.size()); ++k) {
            const StrumEditorModel::Entry &e = entries[size_t(k)];
            if (!e.live() || e.isBar() != (pass == 1))
                continue;
            const QPointF c = dotCentre(k);
            // A dot is hit inside a square 2 pixels larger on each side than its radius.
            if (pass == 0 && std::abs(at.x() - c.x()) <= m_dotSize / 2 + 2 &&
                std::abs(at.y() - c.y()) <= m_dotSize / 2 + 2)
                return k;
            // A bar is hit within kBarWidth horizontally, over the full span of the rows plus 4
            // pixels above and below.
            if (pass == 1 && std::abs(at.x() - c.x()) <= kBarWidth && at.y() >= top - 4 && at.y() <= bottom + 4)
                return k;
        }
    }
    return -1;
}

void StrumEditor::select(int entry)
{
    m_selected = entry;
    refreshControls();
    update();
}

void StrumEditor::refreshControls()
{
    // Delete and the nudges need any selection; the volume slider needs a selected dot.
    const bool dot = m_selected >= 0 && !m_model.entries()[size_t(m_selected)].isBar();
    m_ribbons[3]->setEnabled(m_selected >= 0);
    for (QToolButton *b : m_nudges)
        b->setEnabled(m_selected >= 0);
    m_volume->setEnabled(dot);
    if (dot) {
        // Blocked so that showing the dot's volume does not write it back through setVolume.
        const QSignalBlocker block(m_volume);
        const int16_t v = m_model.entries()[size_t(m_selected)].volume;
        m_volume->setValue(v);
        m_volumeLabel->setText(m_strings.text(1070) + QString::number(v));
    }
}

void StrumEditor::nudge(int by)
{
    if (m_selected < 0)
        return;
    // Copied, since the move call can change the vector that a reference would point into.
    const StrumEditorModel::Entry e = m_model.entries()[size_t(m_selected)];
    // The model returns the entry's index after the move, and that index is selected again.
    select(e.isBar() ? m_model.moveBar(m_selected, e.time + by) : m_model.moveDot(m_selected, e.time + by, e.string));
}

void StrumEditor::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    const QPointF at = event->position();
    if (m_tool != Tool::None) {
        // In a tool mode a click adds at the clicked time (and, for a note, at the nearest string)
        // instead of hit-testing.
        const int k = m_tool == Tool::AddInterval ? m_model.addBar(timeAt(at.x()))
                                                  : m_model.addNote(timeAt(at.x()), stringAt(at.y()));
        // Unchecking fires toggled(false), which resets the tool, so each tool press adds only one
        // entry.
        m_ribbons[m_tool == Tool::AddInterval ? 1 : 2]->setChecked(false);
        select(k);
        return;
    }
    const int k = hitEntry(at);
    // Pressing on empty space gives -1, which also clears the selection.
    m_pressed = k;
    m_moved = false;
    m_dragAt = at;
    select(k);
}

void StrumEditor::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    // While dragging, only m_dragAt and the position text change; the model is untouched until
    // release, and paintEvent draws the pressed entry at m_dragAt.
    if (m_pressed >= 0 && (event->buttons() & Qt::LeftButton)) {
        m_moved = m_moved || (at - m_dragAt).manhattanLength() >= 1;
        m_dragAt = at;
        m_position->setText(m_strings.text(1069) + QString::number(std::max(0, timeAt(at.x()))));
        update();
        return;
    }
    const int k = hitEntry(at);
    if (k < 0) {
        unsetCursor();
        setToolTip(m_strings.text(1073));
        return;
    }
    setCursor(Qt::SizeHorCursor);
    const StrumEditorModel::Entry &e = m_model.entries()[size_t(k)];
    if (e.isBar()) {
        // The bar's 1-based number is the count of bar entries from index 0 up to and including k.
        int n = 0;
        for (int i = 0; i <= k; ++i)
            n += m_model.entries()[size_t(i)].isBar() ? 1 : 0;
        m_position->setText(m_strings.text(1071) + QString::number(n) + QStringLiteral("= ") + QString::number(e.time));
        setToolTip(m_strings.text(333));
    } else {
        m_position->setText(m_strings.text(1069) + QString::number(k) + QStringLiteral("= ") + QString::number(e.time));
        m_volumeLabel->setText(m_strings.text(1070) + QString::number(e.volume));
        setToolTip(m_strings.text(1073));
        emit messageLine(m_strings.text(335));
    }
}

void StrumEditor::mouseReleaseEvent(QMouseEvent *event)
{
    // A press with no movement changes nothing in the model, so a simple click only selects.
    if (m_pressed >= 0 && m_moved)
        finishDrag(event->position());
    m_pressed = -1;
    m_moved = false;
    update();
}

void StrumEditor::finishDrag(const QPointF &at)
{
    const StrumEditorModel::Entry e = m_model.entries()[size_t(m_pressed)];
    const int32_t time = timeAt(at.x());
    if (e.isBar()) {
        // A bar is moved only when its time changes; a dot is always moved, because its string may
        // differ even at the same time.
        if (time != e.time)
            select(m_model.moveBar(m_pressed, time));
    } else {
        select(m_model.moveDot(m_pressed, time, stringAt(at.y())));
    }
}

void StrumEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        nudge(event->key() == Qt::Key_Left ? -1 : 1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void StrumEditor::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Losing focus to the editor's own controls keeps the selection.
    if (!isAncestorOf(QApplication::focusWidget()))
        select(-1);
}

// ---- drawing --------------------------------------------------------------------------------------

void StrumEditor::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double top = std::min(m_rows[0], m_rows[5]), bottom = std::max(m_rows[0], m_rows[5]);

    p.setPen(palette().color(QPalette::WindowText));
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    // The title fills the band above the strip, whose height is the strip's y position; the name
    // is cut to 30 characters.
    p.drawText(QRectF(6, 0, width() - 12, m_strip->y()), Qt::AlignVCenter | Qt::AlignLeft,
               m_strings.text(AddStrum ? 1068 : 1067) + m_name.left(30));

    // Guide lines, two bars of them.
    p.setPen(QPen(fromBgr(kGuideColour), 1, Qt::DotLine));
    // Draws 2 × guidesPerBar + 1 lines from time 0 across two bars. With bar length 768 and 4
    // guides the lines are 192 apart, at 0, 192 … 1536, which makes 9 lines.
    const int guides = 2 * std::max(1, m_guidesPerBar);
    const double every = double(m_barLength) / std::max(1, m_guidesPerBar);
    for (int g = 0; g <= guides; ++g) {
        const double x = timeToX(g * every);
        p.drawLine(QPointF(x, top - m_dotSize), QPointF(x, bottom + m_dotSize));
    }
    // The strings.
    p.setPen(Qt::NoPen);
    p.setBrush(fromBgr(kStringColour));
    for (double y : m_rows)
        p.drawRect(QRectF(lineLeft(), y - m_rowThickness / 2, lineWidth(), m_rowThickness));

    const std::vector<StrumEditorModel::Entry> &entries = m_model.entries();
    // A moved, pressed entry is drawn at the cursor; a bar keeps its own height and follows only
    // the cursor's x.
    auto position = [&](int k) {
        QPointF c = dotCentre(k);
        if (k == m_pressed && m_moved)
            c = entries[size_t(k)].isBar() ? QPointF(m_dragAt.x(), c.y()) : m_dragAt;
        return c;
    };
    // Interval ends.
    for (int k = 0; k < int(entries.size()); ++k) {
        if (!entries[size_t(k)].live() || !entries[size_t(k)].isBar())
            continue;
        const double x = position(k).x();
        p.setBrush(k == m_selected ? QColor(Qt::blue) : fromBgr(kBarColour));
        p.drawRect(QRectF(x - kBarWidth / 2, top - m_dotSize / 2, kBarWidth, bottom - top + m_dotSize));
    }
    // Plucks.
    p.setPen(QPen(Qt::black, 1));
    for (int k = 0; k < int(entries.size()); ++k) {
        if (!entries[size_t(k)].live() || entries[size_t(k)].isBar())
            continue;
        // Colours exist only for indices that ensure has covered; any later dot is red, and the
        // selected dot is yellow whatever its colour.
        QColor fill = k < count() ? fromBgr(m_colours[size_t(k)]) : QColor(Qt::red);
        if (k == m_selected)
            fill = Qt::yellow;
        p.setBrush(fill);
        const QPointF c = position(k);
        p.drawEllipse(c, m_dotSize / 2, m_dotSize / 2);
    }
}

// ---- the player's lights --------------------------------------------------------------------------

void StrumEditor::ensure(int k)
{
    // Grows the colours and the timers together, so index k exists in both; new entries start Red.
    while (count() <= k) {
        const int index = count();
        m_colours.push_back(Red);
        m_timers.ensure(index);
    }
}

int32_t StrumEditor::color(int k) const
{
    // Out-of-range indices read as Red.
    return k >= 0 && k < count() ? m_colours[size_t(k)] : Red;
}

void StrumEditor::setColor(int k, int32_t color)
{
    // Out-of-range indices are ignored, so a colour set for a dot not yet covered by ensure is
    // lost.
    if (k < 0 || k >= count())
        return;
    m_colours[size_t(k)] = color;
    update();
}

void StrumEditor::setTimerEnabled(int k, bool enabled)
{
    m_timers.setEnabled(k, enabled);
}

void StrumEditor::setTimerInterval(int k, int ms)
{
    m_timers.setInterval(k, ms);
}
