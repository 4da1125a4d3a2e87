/*
 * Adapts the main window, the shared program state and the other parts to what the Sequencer
 * window needs. The constructor wires the mute and layout commands, forwards the player's
 * strum-picture signals to the open Sequencer, gives the guitar a way to read a cell's chord from
 * the song, and registers a factory for the Sequencer task. Each time the task starts, makeTool
 * makes a new Sequencer window, remembers it in m_sequencer and hands it to a SequencerTool that
 * owns it and forwards the main window's tool calls. The remaining methods are the calls the
 * Sequencer makes back: the controls, the pick list, the stored-chord strip, the guitar, practice,
 * the player and the tutorial panel.
 */
#include "sequencerparts.h"

#include "appcontext.h"
#include "chordobject.h"
#include "expertclass.h"
#include "guiclass.h"
#include "guitar.h"
#include "guitarview.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "pickparts.h"
#include "picksequence.h"
#include "program.h"
#include "sequenceclass.h"
#include "sequencer.h"
#include "sound.h"
#include "storedstrip.h"
#include "stringpanel.h"
#include "toolscreen.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace {

// The "Tag" value a control carries while the program itself is changing it; it is set back to an
// empty string afterwards.
const QString kDriving = QStringLiteral("D");

// Most callers use the result without a null check, so the main window must contain a list named
// lstMain.
QListWidget *pickList(const MDIForm1 &window)
{
    return window.control<QListWidget>(QStringLiteral("lstMain"));
}

} // namespace

// The Sequencer window as the main window's current tool: the action carried out, and the action
// code read from the task state for its help.
class SequencerParts::SequencerTool : public Tool
{
public:
    // The tool takes ownership of the window and deletes it when the tool goes.
    SequencerTool(AppContext &context, Sequencer *window) : m_context(context), m_window(window) {}
    ~SequencerTool() override { delete m_window; }

    // The tool's disable-help flag goes into the window before the action and is read back after
    // it. The second check is needed because the action can destroy the window, and the QPointer
    // is then null.
    void Exec(int16_t action) override
    {
        if (!m_window)
            return;
        m_window->setDisableHelp(DisableHelp());
        m_window->Exec(action);
        if (m_window)
            setDisableHelp(m_window->DisableHelp());
    }
    // The action code comes from the shared state at the moment help is asked for.
    void Help() override
    {
        if (m_window)
            m_window->Help(m_context.ActionCode);
    }
    void reset() override
    {
        if (!m_window)
            return;
        m_window->reset();
        setDisableHelp(m_window->DisableHelp());
    }
    void Initialize() override
    {
        if (m_window)
            m_window->Initialize();
    }
    // True, so Copy and Paste from the Edit menu reach the window.
    bool HasClipboard() const override { return true; }
    void Copy() override
    {
        if (m_window)
            m_window->Copy();
    }
    void Paste() override
    {
        if (m_window)
            m_window->Paste();
    }

private:
    AppContext &m_context;
    // A QPointer becomes null when the Sequencer is destroyed elsewhere, so each forward checks
    // it, and the delete in the destructor does nothing in that case.
    QPointer<Sequencer> m_window;
};

// Parented to the main window, so it lives as long as that window's object tree. The player's
// signals reach the Sequencer only while a window exists.
SequencerParts::SequencerParts(AppContext &context, MDIForm1 &window, ProgramParts &parts, ToolScreen &screen)
    : QObject(&window), m_context(context), m_window(window), m_parts(parts), m_screen(screen)
{
    wireCommands();
    MCIClass &player = parts.sound().player();
    connect(&player, &MCIClass::strumPicturePositioned, this, [this](int cell) {
        if (m_sequencer)
            m_sequencer->PositionStrumPicture(cell);
    });
    connect(&player, &MCIClass::strumPictureVisible, this, [this](bool shown) {
        if (m_sequencer)
            m_sequencer->showStrumPicture(shown);
    });
    // A cell's chord pointer from the current song, or 0 when there is no song.
    parts.guitar().setSequenceChordSource(
        [this](int cell) { return m_context.Sequence ? int(m_context.Sequence->ChordPointer(cell)) : 0; });
    // The factory is called for each activation of the task, so each activation gets a new window.
    m_window.tasks().registerTool(Task::Sequencer, [this] { return makeTool(); });
}

SequencerParts::~SequencerParts()
{
    // The guitar keeps the source it was given; clearing it stops the guitar from calling into
    // this object after it is destroyed.
    m_parts.guitar().setSequenceChordSource({});
}

// The window is made with these parts as its back end; ownership passes to the tool, and
// m_sequencer keeps a reference for the commands and signals.
std::unique_ptr<Tool> SequencerParts::makeTool()
{
    auto *window = new Sequencer(*this, m_context.strings);
    m_sequencer = window;
    return std::make_unique<SequencerTool>(m_context, window);
}

void SequencerParts::wireCommands()
{
    MDIForm1 &w = m_window;
    // Ignored while setMuteBox is changing the box, so a state the program sets does not come back
    // as a user click.
    w.provideCommand(QStringLiteral("chkMute"), [this] {
        if (m_sequencer && !m_settingMuteBox)
            m_sequencer->muteClicked();
    });
    w.provideCommand(QStringLiteral("MuteM"), [this] {
        if (m_sequencer)
            m_sequencer->muteMenuChosen();
    });
    w.provideCommand(QStringLiteral("SeqDisp"), [this] { layoutToggled(); });
    // The menu item flips the button without its signal (setSeqDisp blocks it), then applies the
    // layout as the button's own command would.
    w.provideCommand(QStringLiteral("SeqM"), [this] {
        setSeqDisp(!seqDispPressed());
        layoutToggled();
    });
    // Checkable so that setMuteMenuChecked can show the mute state.
    if (QAction *mute = w.action(QStringLiteral("MuteM")))
        mute->setCheckable(true);
    // Outside the Sequencer these stay off; it turns them on.
    for (const char *name : {"chkMute", "MuteM", "SeqM"})
        w.enableIfAvailable(QLatin1String(name), false);
    setLayoutControlsShown(false);
}

void SequencerParts::layoutToggled()
{
    if (m_sequencer && m_context.SequencerVisible)
        m_sequencer->sequenceGuitar(true);
}

// Marks the whole song, cells 1 to Last, and deletes it; for example Last 8 gives start 1 and
// finish 8. An empty song (Last below 1) is left alone.
void SequencerParts::clearGrid()
{
    SequenceClass *s = m_context.Sequence;
    if (!m_sequencer || !s || s->Last < 1)
        return;
    s->setStart(1);
    s->setFinish(s->Last);
    m_sequencer->DeleteChords();
}

void SequencerParts::songReplaced()
{
    // Once the event being handled is over: a new song made because the last stored chord went
    // also leaves the task, and that switch (already waiting) releases the window first instead
    // of under its preparation, which lets events run.
    QTimer::singleShot(0, this, [this] {
        // The pending task switch can run before this, so the window and the task are both checked
        // again.
        if (!m_sequencer || m_context.CurrentTask != Task::Sequencer)
            return;
        m_sequencer->Initialize();
        fillPickList();
        m_sequencer->drawAllCells();
        m_sequencer->showStrumPicture(false);
    });
}

// ---- The song and the program's state ---------------------------------------------------------------

SequenceClass *SequencerParts::song()
{
    return m_context.Sequence;
}

bool SequencerParts::fileLoading() const
{
    return m_context.FileLoading;
}

bool SequencerParts::strummerOpen() const
{
    return m_context.StrummerOpen;
}

bool SequencerParts::practiceActive() const
{
    // False when there is no player.
    return m_context.Player && m_context.Player->StrumPracticeActive();
}

// Chords can be dragged from the stored strip only while the Sequencer is shown.
void SequencerParts::setSequencerVisible(bool visible)
{
    m_context.SequencerVisible = visible;
    m_window.storedStrip()->setDragEnabled(visible);
}

// ---- The main window --------------------------------------------------------------------------------

QWidget *SequencerParts::innerArea()
{
    return m_window.guitarArea();
}

void SequencerParts::enableControl(const QString &name, bool on)
{
    m_window.enableIfAvailable(name, on);
}

// A menu action is checked first, then a widget; a name that matches neither counts as disabled.
bool SequencerParts::controlEnabled(const QString &name) const
{
    if (const QAction *a = m_window.action(name))
        return a->isEnabled();
    const QWidget *w = m_window.control(name);
    return w && w->isEnabled();
}

void SequencerParts::showControl(const QString &name, bool shown)
{
    if (name == QLatin1String("SSPanel1")) {
        // The panels below close up to the top as the frame's aligned panels do, so the grid and
        // the guitar get the room instead of an empty band.
        QWidget *top = m_window.control(name);
        QWidget *middle = m_window.control(QStringLiteral("SSPanel2"));
        top->setVisible(shown);
        // When shown, the middle panel sits just below the top one; for example a top panel from y
        // 0 to 39 puts it at y 40. When hidden, it takes the top panel's y.
        middle->move(middle->x(), shown ? top->geometry().bottom() + 1 : top->y());
        // The side panels start below the middle panel and keep their bottom edge.
        const int sideTop = middle->geometry().bottom() + 1;
        for (const char *side : {"SSPanel3", "SSPanel5"})
            if (QWidget *panel = m_window.control(QLatin1String(side))) {
                const int bottom = panel->geometry().bottom();
                // Height runs from the new top to the kept bottom, never below 0; for example a
                // middle bottom of 99 gives a top of 100, and a bottom of 399 gives a height of
                // 300.
                panel->setGeometry(panel->x(), sideTop, panel->width(), std::max(0, bottom - sideTop + 1));
            }
        // The guitar is placed again once the panels have moved, so it uses the new room.
        m_window.PositionGuitar();
        return;
    }
    if (QAction *a = m_window.action(name))
        a->setVisible(shown);
    else if (QWidget *w = m_window.control(name))
        w->setVisible(shown);
}

// An action takes the text directly; any other control is left to the tool screen.
void SequencerParts::setControlCaption(const QString &name, const QString &text)
{
    if (QAction *a = m_window.action(name))
        a->setText(text);
    else
        m_screen.setControlCaption(name, text);
}

void SequencerParts::setControlToolTip(const QString &name, const QString &text)
{
    if (QAction *a = m_window.action(name))
        a->setToolTip(text);
    else
        m_screen.setControlToolTip(name, text);
}

// Sets the main window's controls for the Sequencer: the chord buttons are hidden, root and chord
// choice are off, and the task, setup, file and edit controls are on.
void SequencerParts::applySequencerScreen()
{
    GUIClass gui(m_window);
    gui.ShowAllChordButtons(false);
    gui.EnableRootChoice(false);
    gui.EnableChordChoice(false);
    gui.EnableTaskChoice(true);
    gui.VisibleControls(true, true, true, true, true, true, false);
    gui.EnableSetup(true);
    gui.EnableFileChoice(true);
    gui.enableEdit(true);
}

void SequencerParts::setLayoutControlsShown(bool shown)
{
    // The background button and menu serve every task; only the layout toggle comes and goes.
    showControl(QStringLiteral("SeqDisp"), shown);
}

// False when the button is missing.
bool SequencerParts::seqDispPressed() const
{
    const auto *b = m_window.control<QToolButton>(QStringLiteral("SeqDisp"));
    return b && b->isChecked();
}

void SequencerParts::setSeqDisp(bool pressed)
{
    if (auto *b = m_window.control<QToolButton>(QStringLiteral("SeqDisp"))) {
        // Blocks the toggle's signal, so setting the button does not run the SeqDisp command
        // again.
        const QSignalBlocker block(b);
        b->setChecked(pressed);
    }
}

// On: a black client area and the task tabs in the grid colour, with the tab bar filling its
// background. Off: both style sheets are cleared.
void SequencerParts::setSequencerColours(bool on, const QColor &gridColour)
{
    QWidget *client = m_window.clientArea();
    client->setStyleSheet(on ? QStringLiteral("QWidget#MDIClient { background: black; }") : QString());
    m_window.taskTabs()->setStyleSheet(on ? QStringLiteral("QTabBar#SSTab1 { background: %1; }").arg(gridColour.name())
                                          : QString());
    m_window.taskTabs()->setAutoFillBackground(on);
}

void SequencerParts::sendAction(int16_t code)
{
    m_window.sendAction(code);
}

void SequencerParts::popUpEditMenu(const QPoint &globalPosition)
{
    if (QMenu *edit = m_window.menu(QStringLiteral("mnuEdit")))
        edit->popup(globalPosition);
}

// ---- The mute box ------------------------------------------------------------------------------------

void SequencerParts::setMuteBox(Qt::CheckState state)
{
    auto *box = m_window.control<QCheckBox>(QStringLiteral("chkMute"));
    if (!box)
        return;
    // The grey state is the program's: a click only ever checks or clears the box.
    const QScopedValueRollback<bool> quiet(m_settingMuteBox, true);
    box->setTristate(state == Qt::PartiallyChecked);
    box->setCheckState(state);
}

Qt::CheckState SequencerParts::muteBox() const
{
    const auto *box = m_window.control<QCheckBox>(QStringLiteral("chkMute"));
    // Unchecked when the box is missing.
    return box ? box->checkState() : Qt::Unchecked;
}

void SequencerParts::setMuteMenuChecked(bool checked)
{
    if (QAction *a = m_window.action(QStringLiteral("MuteM")))
        a->setChecked(checked);
}

// ---- The pick list -----------------------------------------------------------------------------------

void SequencerParts::fillPickList()
{
    // The picks rebuild their list first; each row then keeps its pick key under Qt::UserRole, and
    // blocked signals keep the rebuild from looking like a selection.
    PickSequenceClass &picks = m_parts.picks();
    picks.FillList();
    QListWidget *list = pickList(m_window);
    const QSignalBlocker block(list);
    list->clear();
    for (const PickListEntry &entry : picks.pickList()) {
        auto *item = new QListWidgetItem(entry.text, list);
        item->setData(Qt::UserRole, entry.key);
    }
}

void SequencerParts::clearPickList()
{
    QListWidget *list = pickList(m_window);
    const QSignalBlocker block(list);
    list->clear();
}

int SequencerParts::pickCount() const
{
    return pickList(m_window)->count();
}

// Returns -1 for a row outside the list.
int32_t SequencerParts::pickKey(int row) const
{
    const QListWidgetItem *item = pickList(m_window)->item(row);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

// Returns -1 when nothing is selected, otherwise the current row's key.
int32_t SequencerParts::selectedPick() const
{
    const QListWidget *list = pickList(m_window);
    return list->selectedItems().isEmpty() ? -1 : pickKey(list->currentRow());
}

// A linear search. A key not found gives the last row, for example 2 in a list of three rows, and
// -1 in an empty list.
int SequencerParts::pickRow(int32_t key) const
{
    for (int row = 0; row < pickCount(); ++row)
        if (pickKey(row) == key)
            return row;
    return pickCount() - 1;
}

// Signals are blocked and the list carries kDriving only while the change is made. A row out of
// range clears both the selection and the current row.
void SequencerParts::selectPickQuietly(int row)
{
    QListWidget *list = pickList(m_window);
    const QSignalBlocker block(list);
    list->setProperty("Tag", kDriving);
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
    } else {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
    list->setProperty("Tag", QString());
}

// ---- The stored-chord strip ----------------------------------------------------------------------------

QSize SequencerParts::storedPictureSize() const
{
    // The size of the first stored picture that has a pixmap, searching every bank, or an empty
    // size when none has one.
    for (int i = 0; i < StoredChordPanel::ChordsPerBank * StoredChordPanel::Banks; ++i)
        if (const QLabel *p = m_window.storedStrip()->existingPicture(i); p && !p->pixmap().isNull())
            return p->size();
    return {};
}

QPixmap SequencerParts::storedPicture(int index) const
{
    const QLabel *p = m_window.storedStrip()->existingPicture(index);
    // An empty pixmap when the label is missing.
    return p ? p->pixmap() : QPixmap();
}

void SequencerParts::setStoredPictureTips(int entry)
{
    m_screen.setStoredPictureTips(entry);
}

// ---- The guitar ------------------------------------------------------------------------------------------

void SequencerParts::showGuitar(int offset)
{
    // The main window places the guitar first, then it moves down by offset pixels; for example an
    // offset of 20 puts it 20 pixels below its usual place.
    QWidget *guitar = m_window.guitar();
    guitar->show();
    m_window.PositionGuitar();
    guitar->move(guitar->x(), guitar->y() + offset);
}

void SequencerParts::hideGuitar()
{
    m_window.guitar()->hide();
}

// The fretboard labels follow the flag. The six string buttons are whitened and disabled when it
// is off, and get their normal style and state back when it is on.
void SequencerParts::setStringControls(bool on)
{
    if (GuitarView *view = m_parts.guitarView())
        view->setLabelsShown(on);
    for (int i = 0; i < 6; ++i) {
        QToolButton *b = m_window.stringPanel()->button(i);
        b->setProperty("whitened", !on);
        b->setStyleSheet(on ? QString() : QStringLiteral("background: white;"));
        m_window.enableIfAvailable(b->objectName(), on);
    }
}

void SequencerParts::enableStringButtons(bool on)
{
    for (int i = 0; i < 6; ++i)
        m_window.enableIfAvailable(m_window.stringPanel()->button(i)->objectName(), on);
}

void SequencerParts::clearFretboard()
{
    m_parts.guitar().SeeAllNotes(0);
}

// The selection is left on the chord after its notes are filled from the store.
void SequencerParts::loadStoredChord(int16_t chord)
{
    ChordObject &c = m_context.Chords();
    c.setSelection(chord);
    c.FillBaseFromStore();
}

// The base is filled while the chord is selected, and the selection is cleared only afterwards;
// the label is then written as an unknown chord and its notes shown on the guitar.
void SequencerParts::showCellChord(int16_t chord)
{
    ChordObject &c = m_context.Chords();
    c.setSelection(chord);
    c.FillBaseFromStore();
    c.setSelection(0);
    m_parts.WriteNotes(false);
    m_parts.guitar().SeeChordNotes(true);
    m_parts.guitar().AutoHoldString();
}

void SequencerParts::quickDisplay(int cell)
{
    m_parts.guitar().QuickDisplay(cell);
}

// ---- Picks, practice and the player ------------------------------------------------------------------

void SequencerParts::setPracticeButton(bool enabled, bool driven)
{
    // Nothing happens when the button is missing; when driven it carries kDriving in its Tag.
    if (QWidget *b = m_window.control(QStringLiteral("ssPractise"))) {
        b->setProperty("Tag", driven ? kDriving : QString());
        m_window.enableIfAvailable(QStringLiteral("ssPractise"), enabled);
    }
}

void SequencerParts::pressPractice()
{
    // A click, not a direct call, so the button's own handler runs; a disabled button is not
    // pressed.
    if (auto *b = m_window.control<QAbstractButton>(QStringLiteral("ssPractise")); b && b->isEnabled())
        b->click();
}

// The pick becomes the current one before practice shows it.
void SequencerParts::practisePick(int32_t key)
{
    m_parts.picks().setCurrentPointer(key);
    m_parts.pickTools().showPractice(key);
}

// Does nothing when there is no player.
void SequencerParts::setWholeSongSelected(bool whole)
{
    if (m_context.Player)
        m_context.Player->setFullSequenceTimeExtra(whole);
}

void SequencerParts::silenceOutput()
{
    if (m_context.Player)
        m_context.Player->SilenceOutput();
}

// ---- The tutorial panel ------------------------------------------------------------------------------

void SequencerParts::setTips(const QString &tipList, int context)
{
    m_context.Expert().Init(tipList, context);
}

void SequencerParts::mainMessage(const QString &text, bool roll)
{
    m_context.Expert().MainMessage(text, roll);
}

// A negative start keeps the tutorial's current position.
void SequencerParts::rollHelp(int from)
{
    ExpertClass &e = m_context.Expert();
    if (from >= 0)
        e.setPtr(int16_t(from));
    e.RollHelp();
}

// Shown without rolling.
void SequencerParts::showNotes(const QString &notes)
{
    m_context.Expert().MainMessage(notes, false);
}
