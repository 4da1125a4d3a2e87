/*
 * Implements the chord selector window, a frameless tool window holding a chord-type outline, a
 * scale list (Combo1), a root list (Combo2), two play check boxes, a Store button and twelve note
 * markers. When Combo1's first entry is selected the window is in chord mode: a click on the
 * outline sets the chord type and runs Action::RootOrType on the current tool. With any other
 * entry it is in scale mode: the outline lists the scale's chords, and a click selects one through
 * clsChordScale and asks the host to press the root button. In scale mode, Store runs
 * Action::Store for each listed chord that was found. Load fills the lists and texts. Closing only
 * hides the window unless UnloadChoice is set. The click, close and marker handlers hold a Scope
 * of the task gate, so task switches that arrive meanwhile wait.
 */
#include "chordselector.h"

#include "chordfiler.h"
#include "chordobject.h"
#include "chordplayer.h"
#include "chordscale.h"
#include "chordseeker.h"
#include "dialogueservice.h"
#include "expertclass.h"
#include "stringtable.h"
#include "taskstate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// String-table entries.
constexpr int kTitle = 362, kRootTip = 438, kScaleTip = 332;
constexpr int kPlayChord = 477, kPlayScale = 478, kPlayChordTip = 482, kPlayScaleTip = 483;
constexpr int kStoreCaption = 127, kClearStoredFirst = 108;
constexpr int kScaleHint = 207, kChordHint = 458;
constexpr int kHelpContext = 60;

// Layout in pixels.
constexpr int kWidth = 250, kHeight = 430;
constexpr int kMargin = 8, kTitleBand = 24, kMarkerSize = 16;

// Qt style sheet matched by object name; the window itself stays transparent because resizeEvent
// paints its card into Image1.
const char *const kStyle = R"(
ChordSelector { background: transparent; }
QTreeWidget#Outline1 { background: #fffdf8; border: 1px solid #c9bfae; border-radius: 4px; color: #2a241c; }
QTreeWidget#Outline1::item:selected { background: #d9822b; color: white; }
QComboBox { background: white; border: 1px solid #bfb5a3; border-radius: 4px; padding: 1px 6px; color: #2a241c; }
QCheckBox { color: #3b3328; }
QPushButton#cmdStore { background: #ffffff; border: 1px solid #bfb5a3; border-radius: 4px; padding: 3px 10px; }
QPushButton#cmdStore:hover { background: #f7e6d0; }
)";

} // namespace

// ---- Markers ----------------------------------------------------------------------------------------

SelectorMarkerWidget::SelectorMarkerWidget(QWidget *parent) : QWidget(parent)
{
    // Markers are fixed squares, and layoutList spaces them using this height.
    setFixedSize(kMarkerSize, kMarkerSize);
    setCursor(Qt::PointingHandCursor);
}

void SelectorMarkerWidget::setLook(const SelectorMarker &look)
{
    m_look = look;
    update();
}

void SelectorMarkerWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so the ellipse is inset by half the border width plus
    // half a pixel on each side; for example, a border of 2 gives an inset of 1.5.
    const qreal w = m_look.borderWidth;
    // Chord notes get the darker outline.
    p.setPen(QPen(m_look.chordNote ? QColor(0x2a, 0x24, 0x1c) : QColor(0x8a, 0x80, 0x70), w));
    p.setBrush(m_look.fill);
    p.drawEllipse(QRectF(rect()).adjusted(w / 2 + 0.5, w / 2 + 0.5, -w / 2 - 0.5, -w / 2 - 0.5));
}

void SelectorMarkerWidget::mousePressEvent(QMouseEvent *event)
{
    // Press and release each emit `pressed`, so playMarker starts a note on press and stops it on
    // release.
    if (event->button() == Qt::LeftButton)
        emit pressed(true);
}

void SelectorMarkerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(false);
}

// ---- Window -----------------------------------------------------------------------------------------

ChordSelector::ChordSelector(ToolModels models, QString chordTypesFile, ChordSelectorHost &host, ChordPlayer *player,
                             QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m(models), m_chordTypesFile(std::move(chordTypesFile)),
      m_host(host), m_player(player), m_select(models.filer),
      m_scale(std::make_unique<clsChordScale>(models.chords, models.filer))
{
    setObjectName(QStringLiteral("ChordSelector"));
    // With the frameless flag, the rounded corners painted in resizeEvent show through onto the
    // desktop.
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QString::fromLatin1(kStyle));
    resize(kWidth, kHeight);

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    // Image1 covers the whole window as its background; its filter turns a press on the title band
    // into close.
    m_image1->installEventFilter(this);

    m_outline = new QTreeWidget(this);
    m_outline->setObjectName(QStringLiteral("Outline1"));
    m_outline->setHeaderHidden(true);
    m_outline->setColumnCount(1);
    m_outline->setIndentation(14);
    m_outline->setRootIsDecorated(true);
    // The viewport filter handles dragging, and mouse tracking sends moves without a button held,
    // which shows the hint.
    m_outline->viewport()->installEventFilter(this);
    m_outline->viewport()->setMouseTracking(true);
    // The outline's own filter sees key presses and releases, which gate Outline1Click.
    m_outline->installEventFilter(this);
    connect(m_outline, &QTreeWidget::itemClicked, this, [this] { Outline1Click(); });

    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    // Key presses on either list set m_keyboard, which Combo1Click and Combo2Click read.
    m_combo1->installEventFilter(this);
    connect(m_combo1, &QComboBox::activated, this, [this] { Combo1Click(); });
    m_combo2 = new QComboBox(this);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->installEventFilter(this);
    // The root list, scale-play box and Store button are hidden until applyMode shows them in
    // scale mode.
    m_combo2->hide();
    connect(m_combo2, &QComboBox::activated, this, [this] { Combo2Click(); });

    m_chkChord = new QCheckBox(this);
    m_chkChord->setObjectName(QStringLiteral("chkChord"));
    m_chkJazz = new QCheckBox(this);
    m_chkJazz->setObjectName(QStringLiteral("chkJazz"));
    m_chkJazz->hide();
    m_cmdStore = new QPushButton(this);
    m_cmdStore->setObjectName(QStringLiteral("cmdStore"));
    m_cmdStore->hide();
    connect(m_cmdStore, &QPushButton::clicked, this, [this] { cmdStoreClick(); });

    for (int k = 0; k < 12; ++k) {
        auto *marker = new SelectorMarkerWidget(this);
        marker->setObjectName(QStringLiteral("Shape1(%1)").arg(k));
        // Each lambda captures its index k, so playMarker knows which of the twelve markers was
        // pressed.
        connect(marker, &SelectorMarkerWidget::pressed, this, [this, k](bool down) { playMarker(k, down); });
        m_markers[size_t(k)] = marker;
    }

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // One-shot: the drag cursor appears only once a drag has gone on for 150 ms, and a release
    // stops the timer.
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(150);
    connect(m_timer1, &QTimer::timeout, this, [this] { m_outline->viewport()->setCursor(Qt::SizeAllCursor); });

    // Places the children once so they have geometry before the first resize.
    layoutList();
}

ChordSelector::~ChordSelector() = default;

bool ChordSelector::Load(QString *error)
{
    const StringTable &t = m.strings;
    // The window then hides instead of closing until UnloadChoice is set again.
    UnloadChoice = false;
    setWindowTitle(t.text(kTitle));
    fillOutline(m_select.FillChordTypeCombo());

    // When the scales cannot be read, the lists are left empty and Load returns false, but the
    // rest of the window is still set up.
    bool ok = SystemLists(t).AddScales(m.filer, false, m_chordTypesFile, &m_scales, error);
    if (!ok)
        m_scales = ScaleList{};
    {
        // Signals are blocked so that refilling the lists does not run Combo1Click or Combo2Click.
        const QSignalBlocker b1(m_combo1), b2(m_combo2);
        m_combo1->clear();
        for (int i = 0; i < m_scales.names.size(); ++i)
            m_combo1->addItem(m_scales.names[i], m_scales.itemData.value(i));
        m_combo2->clear();
        m_combo2->addItems(m_scales.rootNames);
    }
    m_combo2->setToolTip(t.text(kRootTip));
    m_combo1->setToolTip(t.text(kScaleTip));
    m_chkChord->setText(t.text(kPlayChord));
    m_chkJazz->setText(t.text(kPlayScale));
    m_chkChord->setToolTip(t.text(kPlayChordTip));
    m_chkJazz->setToolTip(t.text(kPlayScaleTip));
    m_cmdStore->setText(t.text(kStoreCaption));

    const ChordObject &chords = m.chords;
    // The saved scale and root are restored only when they lie inside the lists; otherwise the
    // current entries stay.
    if (chords.ScaleType >= 0 && chords.ScaleType < m_combo1->count())
        m_combo1->setCurrentIndex(chords.ScaleType);
    if (chords.ScaleRoot >= 0 && chords.ScaleRoot < m_combo2->count())
        m_combo2->setCurrentIndex(chords.ScaleRoot);
    if (m_outline->topLevelItemCount() > 0)
        m_outline->setCurrentItem(m_outline->topLevelItem(0));
    // The mode follows the restored scale entry, so Store, Combo2 and the scale box match it.
    applyMode();
    m_loaded = true;
    return ok;
}

void ChordSelector::fillOutline(const QList<OutlineLine> &lines)
{
    m_outline->clear();
    QTreeWidgetItem *heading = nullptr;
    for (const OutlineLine &line : lines) {
        QTreeWidgetItem *item = nullptr;
        // Lines indented 2 or more become children of the last heading, and any other line starts
        // a heading. For example, indents 1, 2, 2, 1 give two headings, the first with two
        // children; an indented line with no heading before it becomes a heading.
        if (line.indent >= 2 && heading) {
            item = new QTreeWidgetItem(heading);
        } else {
            item = new QTreeWidgetItem(m_outline);
            heading = item;
        }
        item->setText(0, line.text);
        item->setData(0, Qt::UserRole, line.itemData);
    }
    m_outline->collapseAll();
}

QList<QTreeWidgetItem *> ChordSelector::lines() const
{
    QList<QTreeWidgetItem *> all;
    // Only two levels exist, so headings and their children are listed in display order.
    for (int i = 0; i < m_outline->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = m_outline->topLevelItem(i);
        all << top;
        for (int k = 0; k < top->childCount(); ++k)
            all << top->child(k);
    }
    return all;
}

bool ChordSelector::scaleMode() const
{
    // Entry 0 means no scale; an empty list (index -1) also counts as chord mode.
    return m_combo1->currentIndex() > 0;
}

int32_t ChordSelector::scaleItemData() const
{
    return m_combo1->currentIndex() > 0 ? m_combo1->currentData().toInt() : 0;
}

void ChordSelector::layoutList()
{
    // Stacks from the bottom up: markers, then Store, the check boxes, Combo2 and Combo1, with
    // fixed gaps; the outline fills the space between the title band and the list above it.
    const int w = width() - 2 * kMargin;
    // Rows at least as tall as their text (the window's font follows the screen's scale).
    const int text = fontMetrics().height();
    const int comboHeight = std::max(24, text + 8), checkHeight = std::max(20, text + 4);
    const int storeHeight = std::max(26, text + 10);
    // Store is as wide as its caption plus 24 px, and at least 90.
    const int storeWidth = std::max(90, m_cmdStore->fontMetrics().horizontalAdvance(m_cmdStore->text()) + 24);
    const int marker = m_markers[0]->height();
    const int markersTop = height() - kMargin - marker;
    const int storeTop = markersTop - 8 - storeHeight;
    const int checksTop = storeTop - 4 - checkHeight;
    const int combo2Top = checksTop - 4 - comboHeight;
    const int combo1Top = combo2Top - 4 - comboHeight;
    m_combo1->setGeometry(kMargin, combo1Top, w, comboHeight);
    m_combo2->setGeometry(kMargin, combo2Top, w, comboHeight);
    m_chkChord->setGeometry(kMargin, checksTop, w / 2, checkHeight);
    m_chkJazz->setGeometry(kMargin + w / 2, checksTop, w / 2, checkHeight);
    m_cmdStore->setGeometry(width() - kMargin - storeWidth, storeTop, storeWidth, storeHeight);
    // Example: width 250 gives w = 234 and step = (234 - 16) / 11 = 19, so the markers start at x
    // = 8, 27, ..., 217.
    const int step = (w - marker) / 11;
    for (int k = 0; k < 12; ++k)
        m_markers[size_t(k)]->move(kMargin + k * step, markersTop);
    // Chord mode: the list ends above the scale list; scale mode: above the root list and buttons.
    const int listBottom = (scaleMode() ? combo1Top : combo1Top) - 6;
    // The outline is never shorter than 40 px, even in a small window.
    m_outline->setGeometry(kMargin, kTitleBand + 4, w, std::max(40, listBottom - kTitleBand - 4));
    m_image1->setGeometry(rect());
}

void ChordSelector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Lays out first, then redraws the background at the new size; Image1 is lowered so the
    // controls stay above it.
    layoutList();
    // The background: a rounded card with a title band.
    QPixmap bg(size());
    bg.fill(Qt::transparent);
    {
        QPainter p(&bg);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0xf8, 0xf5, 0xef));
        g.setColorAt(1, QColor(0xe6, 0xde, 0xcf));
        p.fillPath(path, g);
        p.setPen(QPen(QColor(0xb3, 0xa7, 0x93), 1));
        p.drawPath(path);
        QPainterPath band;
        // The band is a rounded shape clipped to the card; the strip below it is painted in the
        // card's top colour, which squares off the band's lower corners.
        band.addRoundedRect(QRectF(0.5, 0.5, width() - 1, kTitleBand + 6), 10, 10);
        p.fillPath(band.intersected(path), QColor(0x35, 0x39, 0x3f));
        p.fillRect(QRectF(0.5, kTitleBand, width() - 1, 6), QColor(0xf8, 0xf5, 0xef));
        p.setPen(QColor(0xff, 0xf4, 0xe0));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(kMargin, 0, width() - 2 * kMargin - 16, kTitleBand), Qt::AlignVCenter | Qt::AlignLeft,
                   m.strings.text(kTitle));
        // The × only marks the band; any press on the band closes the window through eventFilter.
        p.drawText(QRectF(width() - kMargin - 16, 0, 16, kTitleBand), Qt::AlignCenter, QStringLiteral("\u00d7"));
    }
    m_image1->setPixmap(bg);
    m_image1->lower();
}

void ChordSelector::applyMode()
{
    const bool scale = scaleMode();
    // Store, the scale-play box and the root list belong to scale mode only; layout is redone
    // because the visible controls change.
    m_cmdStore->setVisible(scale);
    m_chkJazz->setVisible(scale);
    m_combo2->setVisible(scale);
    layoutList();
}

void ChordSelector::DrawChord(int32_t chordInt)
{
    // The marker looks come from the chord class, the scale's item data, the chord root and the
    // root list index.
    const auto looks = clsChordSelect::DrawChord(chordInt, scaleItemData(), m.chords.Root(), m_combo2->currentIndex());
    for (int k = 0; k < 12; ++k)
        m_markers[size_t(k)]->setLook(looks[size_t(k)]);
}

void ChordSelector::SelectRoot()
{
    // Back to chord mode: the root list is hidden, the markers are drawn for class 0, and the
    // outline is refilled with chord types.
    m_combo2->hide();
    DrawChord(0);
    fillOutline(m_select.FillChordTypeCombo());
}

void ChordSelector::setScaleMelody()
{
    if (scaleMode())
        m_scale->setScaleMelody(scaleItemData());
}

void ChordSelector::Combo1Click()
{
    // A handler of the window counts as an action: what arrives meanwhile waits for its end.
    const ActionGate::Scope running(m.tasks.gate);
    // Read after the activation, so it reflects the newly chosen entry.
    const bool scale = scaleMode();
    applyMode();
    if (scale)
        setScaleMelody();
    ChordObject &chords = m.chords;
    // When the change came from the keyboard, the outline is not rebuilt; only the scale array and
    // the player's scale name below are updated, and the flag is cleared at the end.
    if (!m_keyboard) {
        if (scale) {
            m_combo2->show();
            m_outline->clear();
            // The found chords all become headings (indent 1), so the outline is flat in scale
            // mode.
            const QList<ScaleMatchLine> found = m_scale->SelectRoot(scaleItemData());
            QList<OutlineLine> lines;
            for (const ScaleMatchLine &l : found)
                lines.append({l.text, 1, l.itemData});
            fillOutline(lines);
            DrawChord(m.filer.ChordClassInteger(chords.ChordType()));
            // While a file loads, no first chord is selected, so loading does not run
            // Outline1Click.
            if (!m.tasks.FileLoading && m_outline->topLevelItemCount() > 0) {
                m_outline->setCurrentItem(m_outline->topLevelItem(0));
                Outline1Click();
            }
        } else {
            chords.MatchChords(0, 0, true);
            SelectRoot();
        }
    }
    if (scale) {
        chords.fillScaleArray(m_combo2->currentIndex() + 1, scaleItemData());
        if (m_player)
            m_player->setScaleName(m_combo1->currentText() + QLatin1Char(' ') + m_combo2->currentText());
    } else {
        // No scale chosen: no note of the fretboard is marked as a scale note any more.
        chords.fillScaleArray(1, 0);
        if (m_player)
            m_player->setScaleName(QString());
    }
    m_keyboard = false;
}

void ChordSelector::Combo2Click()
{
    const ActionGate::Scope running(m.tasks.gate);
    // The root is stored only in scale mode; Combo1Click then runs nested inside this handler's
    // Scope, and the gate counts both.
    if (scaleMode())
        m.chords.ScaleRoot = int16_t(m_combo2->currentIndex());
    if (!m_keyboard)
        Combo1Click();
    // Cleared here as well, because Combo1Click, which would clear it, is skipped when the flag is
    // set.
    m_keyboard = false;
}

void ChordSelector::scaleChordClick(QTreeWidgetItem *item)
{
    ChordObject &chords = m.chords;
    // The old type and root are kept so that the root button is pressed only when the selection
    // actually changed.
    const int16_t oldType = chords.ChordType(), oldRoot = chords.Root();
    if (!m_scale->SelectScaleChord(item->data(0, Qt::UserRole).toInt()))
        return; // a line that names no chord is ignored
    if (m_player) {
        if (m_chkJazz->isChecked())
            m_player->PlayMelody(!m_chkChord->isChecked());
        else
            m_player->stopAllJazz();
    }
    DrawChord(m.filer.ChordClassInteger(chords.ChordType()));
    if (chords.ChordType() != oldType || chords.Root() != oldRoot)
        m_host.pressRootButton(chords.Root());
}

void ChordSelector::Outline1Click()
{
    // While a key is held, the click waits for KeyRelease, which calls again; m_handling stops
    // re-entry when the action started below leads back here.
    if (m_keysHeld || m_handling)
        return;
    // Taken after the early returns, so ignored clicks do not count as an action.
    const ActionGate::Scope running(m.tasks.gate);
    QTreeWidgetItem *item = m_outline->currentItem();
    if (!item)
        return;
    m_handling = true;
    ChordObject &chords = m.chords;
    if (scaleMode()) {
        scaleChordClick(item);
    } else {
        if (m_player)
            m_player->stopAllJazz();
        chords.setChordType(int16_t(item->data(0, Qt::UserRole).toInt()));
        // The tool runs RootOrType only when the type differs from the one last shown; clicking
        // the type already shown only replays it when a play box is ticked.
        if (chords.ChordType() != m_shownType && m.tasks.CurrentTool) {
            m.tasks.runAction(Action::RootOrType);
        }
    }
    if ((m_chkChord->isChecked() || m_chkJazz->isChecked()) && m_player)
        m_player->PlayOnce();
    // Recorded so that Activate can tell when the type was changed elsewhere and expand the list
    // to it.
    m_shownType = chords.ChordType();
    m_shownRoot = chords.Root();
    m_handling = false;
}

void ChordSelector::cmdStoreClick()
{
    const ActionGate::Scope running(m.tasks.gate);
    ChordObject &chords = m.chords;
    // Storing only runs while no chord is stored; otherwise a warning is shown when a dialogue
    // service exists, and nothing changes.
    if (chords.Count() > 0) {
        if (m.dialogues)
            m.dialogues->message(m.strings.text(kClearStoredFirst).toUpper(), QString(), DialogueService::Buttons::Ok,
                                 DialogueService::Icon::Warning);
        return;
    }
    // StoreChords runs between chords.Store() and chords.Restore() with the main window disabled;
    // afterwards the scale melody is set again and the root button pressed.
    m_host.setMainWindowEnabled(false);
    chords.setSelection(0);
    chords.clearNotes();
    chords.Store();
    StoreChords();
    m_host.setMainWindowEnabled(true);
    chords.Restore();
    setScaleMelody();
    m_host.pressRootButton(chords.Root());
}

void ChordSelector::StoreChords()
{
    TaskState &c = m.tasks;
    clsChordSeeker *finder = &m.finder;
    ChordObject &chords = m.chords;
    (void)finder->SetMaxAutoChords(1);
    // Every listed chord, the last one included.
    const QList<QTreeWidgetItem *> all = lines();
    for (QTreeWidgetItem *item : all) {
        // Lines that name no chord are skipped.
        if (!m_scale->SelectScaleChord(item->data(0, Qt::UserRole).toInt()))
            continue;
        chords.SetNotes();
        finder->InitExpertResult();
        // Without a filter search and with standards included, the chord comes from the chord file
        // through Action::StoreStandards. Otherwise, chords of at most six notes are searched,
        // with a full search when the plain search found none and no filter search runs.
        if (!finder->ExpertFormSearch() && finder->IncludeStandards()) {
            m.filer.GetChordFile(chords.ChordType(), chords.Root());
            c.runAction(Action::StoreStandards);
        } else if (finder->NumberNotesInChord() <= 6) {
            (void)finder->SetFretboardChordNotes();
            (void)finder->Search();
            if (!finder->ExpertFormSearch() && finder->NumberExpertChords() == 0)
                (void)finder->FullSearch();
        }
        // After either branch, the first chord found, if any, is made current and stored through
        // Action::Store; a line with more than six notes and no standards stores nothing.
        if (finder->NumberExpertChords() > 0) {
            chords.GetChordObject(0);
            c.runAction(Action::Store);
        }
    }
    // The file choice is enabled again once every line has been handled.
    m_host.enableFileChoice(true);
}

void ChordSelector::ExpandList(int32_t match)
{
    // Collapses everything, then selects the first line whose data equals `match` and opens its
    // heading, with signals blocked while selecting; when nothing matches, the list stays
    // collapsed.
    m_outline->collapseAll();
    for (QTreeWidgetItem *item : lines()) {
        if (item->data(0, Qt::UserRole).toInt() != match)
            continue;
        const QSignalBlocker block(m_outline);
        m_outline->setCurrentItem(item);
        if (item->parent())
            item->parent()->setExpanded(true);
        return;
    }
}

void ChordSelector::Activate()
{
    // Moves back to the position saved on close or drag.
    if (m_positioned)
        move(m_position);
    ChordObject &chords = m.chords;
    // Scale mode sets the melody volume and the scale melody; chord mode jumps the list to a type
    // changed elsewhere, but not while this window's own click is being handled.
    if (scaleMode()) {
        if (m_player)
            m_player->setRequiredMelVol();
        setScaleMelody();
    } else if (!m_handling && chords.ChordType() != m_shownType) {
        ExpandList(chords.ChordType());
    }
    m_shownType = chords.ChordType();
    m_shownRoot = chords.Root();
    raise();
    m.tutorial.setHelpContext(kHelpContext);
    // The current tool's help stays off while this window is active; Deactivate turns it back on.
    if (m.tasks.CurrentTool)
        m.tasks.CurrentTool->setDisableHelp(true);
}

void ChordSelector::Deactivate()
{
    if (m.tasks.CurrentTool)
        m.tasks.CurrentTool->setDisableHelp(false);
}

void ChordSelector::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first show takes the home position from the host; later shows keep the position saved on
    // close or drag.
    if (!m_positioned) {
        m_position = m_host.selectorHome();
        m_positioned = true;
    }
    // The chord panel stays lowered while the window is shown; closeEvent raises it again.
    m_host.setChordPanelRaised(false);
    Activate();
}

bool ChordSelector::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Activate();
    else if (event->type() == QEvent::WindowDeactivate)
        Deactivate();
    else if (event->type() == QEvent::FontChange && m_markers[11])
        layoutList(); // the rows follow the text's height
    return QWidget::event(event);
}

void ChordSelector::closeEvent(QCloseEvent *event)
{
    const ActionGate::Scope running(m.tasks.gate);
    // While the program closes, only Deactivate and the hide-or-accept choice run; otherwise the
    // sound is stopped, the notes are cleared and the chosen scale is kept in ScaleType.
    if (!m.tasks.Closing) {
        if (m_player)
            m_player->setPracticeTempo(1);
        m_host.setChordPanelRaised(true);
        if (m_player)
            m_player->stopAllJazz();
        ChordObject &chords = m.chords;
        chords.clearNotes();
        if (m_player) {
            m_player->SilenceOutput();
            m_player->restoreMelVol();
        }
        // An empty list (index -1) is kept as 0.
        chords.ScaleType = int16_t(std::max(0, m_combo1->currentIndex()));
    }
    Deactivate();
    // Without UnloadChoice the close is refused: the position is saved, the window hidden and
    // closedByUser emitted.
    if (!UnloadChoice) {
        m_position = pos();
        event->ignore();
        hide();
        emit closedByUser();
        return;
    }
    event->accept();
}

void ChordSelector::playMarker(int k, bool down)
{
    const ActionGate::Scope running(m.tasks.gate);
    if (!m_player)
        return;
    if (down) {
        if (m_player->midiErrorPending())
            return;
        // The note is kept so that the release stops the same note even if the root list changed
        // meanwhile.
        m_playingNote = m_combo2->currentIndex() + k + 24;
        m_player->PlayNote(m_playingNote, true);
    } else if (m_playingNote >= 0) {
        m_player->PlayNote(m_playingNote, false);
        m_playingNote = -1;
    }
}

bool ChordSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_image1 && event->type() == QEvent::MouseButtonPress) {
        // The title band closes the window.
        if (static_cast<QMouseEvent *>(event)->position().y() < std::max(height() / 20, kTitleBand)) {
            close();
            return true;
        }
    } else if (watched == m_outline->viewport()) {
        // Only mouse events are read as such.
        const QEvent::Type type = event->type();
        const bool mouse =
            type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
        // Only the three mouse types are cast; any other event leaves `me` null and is not read.
        auto *me = mouse ? static_cast<QMouseEvent *>(event) : nullptr;
        switch (type) {
        case QEvent::MouseButtonPress:
            if (me->button() == Qt::LeftButton) {
                m_dragStart = me->globalPosition().toPoint();
                m_dragging = true;
            }
            break;
        case QEvent::MouseMove:
            // Every move over the list, with a button held or not, shows the hint for the current
            // mode.
            m_host.showHint(m.strings.text(scaleMode() ? kScaleHint : kChordHint));
            if (m_dragging && (me->buttons() & Qt::LeftButton)) {
                const QPoint now = me->globalPosition().toPoint();
                const QPoint delta = now - m_dragStart;
                // Moves of 3 px or less (Manhattan length) do not drag, so a click still selects;
                // a drag moves the window by the delta and consumes the move.
                if (delta.manhattanLength() > 3) {
                    move(pos() + delta);
                    m_dragStart = now;
                    m_position = pos();
                    if (!m_timer1->isActive())
                        m_timer1->start();
                    return true;
                }
            }
            break;
        case QEvent::MouseButtonRelease:
            // A release ends the drag and the timer and puts the arrow cursor back.
            m_dragging = false;
            m_timer1->stop();
            m_outline->viewport()->setCursor(Qt::ArrowCursor);
            break;
        default: break;
        }
    } else if (watched == m_outline) {
        if (event->type() == QEvent::KeyPress) {
            // Held keys move the selection without clicks; the key release then runs one
            // Outline1Click for the line reached.
            m_keysHeld = true;
        } else if (event->type() == QEvent::KeyRelease) {
            m_keysHeld = false;
            Outline1Click();
        }
    } else if ((watched == m_combo1 || watched == m_combo2) && event->type() == QEvent::KeyPress) {
        // Marks the next activation of either list as coming from the keyboard.
        m_keyboard = true;
    }
    // Events not consumed above go on to their target.
    return QWidget::eventFilter(watched, event);
}
