#include "storedchordclass.h"

#include "chordfiler.h"
#include "chordgraphics.h"
#include "chordobject.h"
#include "chordplayer.h"
#include "expertclass.h"
#include "guitar.h"
#include "taskstate.h"

#include <array>

namespace {

// String-table entries.
constexpr int kSaveTip = 258, kFlushTip = 113, kDeleteTip = 93, kEditMelodyTip = 107, kPlayTip = 257;
constexpr int kStoredPicturesTip = 101;
constexpr int kFlushCaption = 225, kFlushMenuCaption = 296, kEditMelodyCaption = 126;
constexpr int kDeleted = 36, kRetrieve = 288, kPractise = 23;

constexpr int kHelpContext = 40;
// Player tempo after the working state is reset.
constexpr double kDefaultTempo = 0.384;

} // namespace

StoredChordClass::StoredChordClass(ChordToolParts parts, ChordToolsHost &host) : ChordToolBase(parts, host) {}

ToolScreenSetUp StoredChordClass::screenSetUp()
{
    ToolScreenSetUp s;
    s.showDeleteAll = true;
    s.showDeleter = true;
    s.showBacker = true;
    s.enableDeleteAll = true;
    s.enableDeleter = true;
    s.enableDeleteAllM = true;
    s.enableDeleteM = true;
    s.chordChoice = false;
    s.rootChoice = false;
    s.chooserShown = false;
    s.otherChoices = true;
    return s;
}

bool StoredChordClass::inUse(int slot) const
{
    const clsChord *chord = chords().slot(slot);
    return slot >= 1 && chord && !chord->Description().isEmpty();
}

int StoredChordClass::workingSlot() const
{
    const int selected = chords().Selection();
    if (inUse(selected))
        return selected;
    const int pointer = host.storedChordPointer();
    return inUse(pointer) ? pointer : 0;
}

int16_t StoredChordClass::firstStoredChord()
{
    ChordObject &c = chords();
    for (int k = 1; k <= ChordObject::GetLimit; ++k) {
        if (!inUse(k))
            continue;
        c.setBankNumber((k - 1) / ChordObject::BankSize + 1);
        host.setBankSliderValue(c.BankNumber());
        return int16_t(k);
    }
    return 0;
}

void StoredChordClass::outline(int index)
{
    ChordObject &c = chords();
    host.setStoredPictureBorder(c.OldSelection, false);
    host.setStoredPictureBorder(index, true);
    c.OldSelection = int16_t(index);
}

void StoredChordClass::enableMelodyEditing(int slot)
{
    const clsChord *chord = chords().slot(slot);
    const bool melody = inUse(slot) && chord->hasChordNotes();
    m.screen.enableCommand(QStringLiteral("Backer"), melody);
    m.screen.enableCommand(QStringLiteral("RestartM"), melody);
}

void StoredChordClass::showSelected()
{
    ChordObject &c = chords();
    const int slot = workingSlot();
    if (slot == 0)
        return; // nothing stored to show
    c.setSelection(slot);
    outline(slot - 1);
    c.FillBaseFromStore();
    host.WriteNotes(false);
    m.guitar.SeeChordNotes(true);
    m.guitar.AutoHoldString();
    for (const char *name : {"Deleter", "DeleteM", "DeleteAll", "DeleteAllM"})
        m.screen.enableCommand(QLatin1String(name), true);
    enableMelodyEditing(slot);
}

void StoredChordClass::deleteSlot(int slot)
{
    ChordObject &c = chords();
    // The first picture was made with the window and cannot be unloaded: it is hidden.
    host.removeStoredPicture(slot - 1, slot != 1);
    m.screen.enableCommand(QStringLiteral("Deleter"), false);
    m.screen.enableCommand(QStringLiteral("DeleteM"), false);
    const bool used = inUse(slot);
    c.setSelection(slot);
    c.setName(QString()); // frees the slot and drops its melody
    host.removeChordFromSequence(int16_t(slot));
    if (used)
        c.setCount(int16_t(c.Count() - 1));
    // Nothing is left to edit: "Edit melody" must not open a freed slot.
    if (host.storedChordPointer() == slot) {
        host.setStoredChordPointer(0);
        enableMelodyEditing(0);
    }
}

bool StoredChordClass::flushUnused(bool pAll)
{
    const auto alive = aliveToken();
    ChordObject &c = chords();
    const int last = c.LastChord();
    const int cells = host.sequenceLast();
    for (int s = 1; s <= last; ++s) {
        // Free slots are passed over, so Count stays the number of slots in use.
        if (!inUse(s))
            continue;
        c.setSelection(s);
        bool used = false;
        for (int j = 1; j <= cells && !used; ++j)
            used = host.sequenceChordPointer(j) == s;
        if (!used || pAll)
            deleteSlot(s);
    }
    c.setSelection(0);
    if (c.Count() > 0)
        return true;
    const ChordToolParts parts = m; // the reset may release this tool
    ResetWorkingState(parts, host);
    return !alive.expired();
}

void StoredChordClass::Initialize()
{
    ChordObject &c = chords();
    host.setFretboardEnabled(false);
    m.screen.initialiseSequence();
    m.screen.setControlCaption(QStringLiteral("DeleteAll"), text(kFlushCaption));
    m.screen.setControlCaption(QStringLiteral("DeleteAllM"), text(kFlushMenuCaption));
    m.screen.setControlCaption(QStringLiteral("Backer"), text(kEditMelodyCaption));
    m.screen.setControlCaption(QStringLiteral("RestartM"), text(kEditMelodyCaption));
    int16_t pointer = host.storedChordPointer();
    if (!inUse(pointer)) // 0, or a chord deleted since
        pointer = firstStoredChord();
    host.setStoredChordPointer(pointer);
    if (pointer > 0) {
        c.setPointer(pointer); // the sequence model selects the slot
        c.setSelection(pointer);
        showSelected();
    }
    reset();
}

void StoredChordClass::reset()
{
    m.screen.applySetUp(screenSetUp());
    // The shown chord's melody can be edited (the set-up alone would switch it off).
    enableMelodyEditing(workingSlot());
    setDisableHelp(false);
    setActionCode(Action::StoredClick);
    Help();
}

void StoredChordClass::Exec(int16_t action)
{
    const auto alive = aliveToken();
    ChordObject &c = chords();
    switch (action) {
    case Action::Enter:
        m.screen.setControlToolTip(QStringLiteral("Saver"), text(kSaveTip));
        m.screen.setControlToolTip(QStringLiteral("DeleteAll"), text(kFlushTip));
        m.screen.setControlToolTip(QStringLiteral("Deleter"), text(kDeleteTip));
        m.screen.setControlToolTip(QStringLiteral("Backer"), text(kEditMelodyTip));
        m.screen.setControlToolTip(QStringLiteral("strummerButton"), text(kPlayTip));
        m.screen.setStoredPictureTips(kStoredPicturesTip);
        Initialize();
        break;
    case Action::Restart: {
        const int16_t pointer = host.storedChordPointer();
        if (inUse(pointer)) {
            c.setPointer(pointer);
            host.showAnonChords(true, true, false);
        }
        break;
    }
    case Action::Delete: {
        const int slot = workingSlot();
        if (slot > 0)
            deleteSlot(slot);
        c.setSelection(0);
        if (c.Count() == 0) {
            const ChordToolParts parts = m; // the reset may release this tool
            ResetWorkingState(parts, host);
        }
        break;
    }
    case Action::Store: host.saveSong(); break;
    case Action::StoredClick: showSelected(); break;
    case Action::FlushOrInsert: flushUnused(false); break;
    default: break;
    }
    if (alive.expired())
        return;
    if (!DisableHelp() && actionCode() != Action::None)
        Help();
}

void StoredChordClass::Help()
{
    ChordObject &c = chords();
    ExpertClass &e = expert();
    switch (actionCode()) {
    case Action::Delete: e.MainMessage(text(kDeleted), true); break;
    case Action::Store: e.MainMessage(text(kRetrieve), true); break;
    case Action::StoredClick: {
        const QString label = filer().Notes(c.Root()).trimmed() + QLatin1Char(' ') + c.Name();
        e.Init(QStringLiteral("292 035"), kHelpContext);
        e.MainMessage(label + QStringLiteral(".  ") + text(kPractise), true);
        break;
    }
    default: break;
    }
    setActionCode(Action::None);
    e.setHelpContext(kHelpContext);
}

// ---- Working state ----------------------------------------------------------------------------------

void ResetWorkingState(ChordToolParts parts, ChordToolsHost &host)
{
    TaskState &tasks = parts.tasks;
    ChordObject &chords = parts.chords;

    host.releaseSequenceAndPlayer();
    // The objects that refer to the model keep it; its contents start again.
    chords.Renew();

    host.clearFoundList();
    host.reloadMidiSettings();
    host.setTempo(kDefaultTempo);
    chords.setRoot(1);
    host.resetRootChoice();
    host.refreshTuningLabels();
    host.releaseGuitarTuning();

    if (!tasks.FileLoading && !host.demoLoading()) {
        // The Stored chords and Sequencer tasks need stored chords: the switch releases their
        // tool once this is over, so it is not prepared again meanwhile (it lets events run, and
        // the switch would release it under itself); the Library chords tool prepares itself as
        // it enters.
        const bool leaving = tasks.CurrentTask > Task::Matcher;
        if (leaving)
            parts.screen.chooseTask(Task::Library);
        parts.screen.initialiseSequence();
        chords.setChordType(0);
        if (!leaving && tasks.CurrentTool)
            tasks.CurrentTool->Initialize();
    }

    // The five black keys get their default names again.
    for (int index : {1, 4, 6, 9, 11})
        chords.ChangeSharpOrFlat(index);

    host.enableFileChoice(false);
    host.enableHelp(true);
    host.resetScaleChoice();
    if (parts.player)
        parts.player->setScaleName(QString());
    host.resetMelodyModeList();
    host.releasePracticeButton();
}
