/*
 * Implements the Chord matcher tool on the shared chord model, the fretboard, the found list and
 * the expert panel. Exec dispatches on the action code. Enter runs Initialize, which applies the
 * screen set-up through reset. Restart clears everything through startAgain. A chosen found line
 * makes that chord current, and Store hands over to the editor. Help then switches on
 * actionCode(), and its default case identifies the sounding notes from scratch. Any call that may
 * let the host run events holds an alive token and returns at once if the tool was released
 * meanwhile.
 */
#include "unknownchordclass.h"

#include "chordgraphics.h"
#include "chordobject.h"
#include "chordplayer.h"
#include "expertclass.h"
#include "guitar.h"

namespace {

// String-table entries.
constexpr int kRestartCaption = 224, kStoreCaption = 127;
constexpr int kListTip = 264, kStoreTip = 97, kPlayTip = 102, kBackTip = 87, kStoredPicturesTip = 101;
constexpr int kStoreMessage = 49, kOtherWays = 32, kStartNew = 472, kCanBeStored = 216;
constexpr int kFromMelody = 420, kBothModes = 342, kChordInMelody = 329, kMelodyInChord = 323;
constexpr int kFromChordNotes = 417;

// Help contexts that Help passes to Init, for melody mode and for chord mode.
constexpr int kMelodyContext = 57, kChordContext = 30;

} // namespace

UnknownChordClass::UnknownChordClass(ChordToolParts parts, ChordToolsHost &host) : ChordToolBase(parts, host)
{
    // Without a selected line the list counts as melody mode until Initialize selects line 0.
    chords().setLeadNotes(host.melodyModeIndex() != 0);
    // Both restart controls share one caption.
    const QString restart = text(kRestartCaption);
    m.screen.setControlCaption(QStringLiteral("Backer"), restart);
    m.screen.setControlCaption(QStringLiteral("RestartM"), restart);
}

UnknownChordClass::~UnknownChordClass()
{
    // The chord model is shared with other tools, so melody mode must not outlive the matcher. The
    // player also goes back to the user's melody volume, which startAgain replaced.
    chords().setLeadNotes(false);
    if (m.player)
        m.player->restoreMelVol();
}

ToolScreenSetUp UnknownChordClass::screenSetUp()
{
    ToolScreenSetUp s;
    s.showBacker = true;
    s.showSaver = true;
    s.showFoundList = true;
    s.showMelodyList = true;
    s.enableBacker = true;
    s.enableSaver = true;
    s.enableRestartM = true;
    s.enableStoreM = true;
    s.enableFoundList = true;
    s.chordChoice = false;
    s.rootChoice = false;
    s.chooserShown = false;
    s.otherChoices = true;
    return s;
}

void UnknownChordClass::startAgain()
{
    ChordObject &c = chords();
    // The mode is saved and then restored around the clearing, so a restart keeps chord or melody
    // mode.
    const bool melody = c.leadNotes();
    c.setLeadNotes(false);

    host.setFretboardEnabled(true);
    host.clearFoundList();
    c.setSelection(0);
    // With -1 every string falls silent; SeeAllNotes(-1) below shows every marker, so any note can
    // be clicked.
    m.guitar.InitialiseStringsSilent(-1);

    c.setName(QString()); // drops the base's melody as well
    m_success = false;
    m.guitar.SeeAllNotes(-1);

    c.setLeadNotes(melody);
    if (m.player)
        m.player->setRequiredMelVol();
}

void UnknownChordClass::Initialize()
{
    m.screen.initialiseSequence();
    m.screen.alignSaverWithMute();
    m.screen.setControlCaption(QStringLiteral("Saver"), text(kStoreCaption));
    // selectMelodyMode can run the list's handler, which may release this tool; once the token has
    // expired, no member may be touched.
    const auto alive = aliveToken();
    if (host.melodyModeIndex() < 0)
        host.selectMelodyMode(0); // the list's click sets chord mode and starts again
    if (alive.expired())
        return;
    startAgain();
    reset();
    m.screen.setControlToolTip(QStringLiteral("lstMain"), text(kListTip));
    m.screen.setControlToolTip(QStringLiteral("Saver"), text(kStoreTip));
    m.screen.setControlToolTip(QStringLiteral("strummerButton"), text(kPlayTip));
    m.screen.setControlToolTip(QStringLiteral("Backer"), text(kBackTip));
}

void UnknownChordClass::reset()
{
    m.screen.applySetUp(screenSetUp());
    setDisableHelp(false);
    // Help then takes its Restart branch, which writes the opening message and leaves the action
    // code at None.
    setActionCode(Action::Restart);
    Help();
}

void UnknownChordClass::Exec(int16_t action)
{
    const auto alive = aliveToken();
    switch (action) {
    case Action::Enter:
        m.screen.setStoredPictureTips(kStoredPicturesTip);
        Initialize();
        if (!alive.expired())
            setActionCode(Action::None); // no help afterwards
        return;
    case Action::FoundChord: foundChordChosen(); break;
    case Action::Restart: startAgain(); break;
    case Action::Store:
        store();
        if (!alive.expired())
            setActionCode(Action::None); // no help afterwards
        return;
    case Action::StoredClick:
        // Returns without the alive check or Help, since the task switch may release this tool.
        m.screen.chooseTask(Task::Stored);
        return; // the Stored chords tool takes over; no help from here
    default: break;
    }
    if (alive.expired())
        return;
    // Help switches on actionCode(), not on `action`, so a handler that left it at None skips the
    // panel update.
    if (!DisableHelp() && actionCode() != Action::None)
        Help();
}

void UnknownChordClass::foundChordChosen()
{
    ChordObject &c = chords();
    m.guitar.SeeAllNotes(0);
    c.setSelection(0);
    // A false result here changes nothing more.
    if (!c.SetFromList(host.foundListIndex()))
        return; // no found chord behind the line
    if (c.leadNotes()) {
        // The melody's chord gets fingerings of its own; the first becomes the current chord.
        m.graphics.SelectAllChordButtons(m.chooser, true);
        if (m.player)
            m.player->PlayOnce();
    } else {
        // Chord mode: the chord's notes are written, shown and held on the strings where they were
        // clicked.
        c.SetNotes();
        host.WriteNotes(true);
        m.guitar.SeeChordNotes(true);
        m.guitar.AutoHoldString();
    }
}

void UnknownChordClass::store()
{
    ChordObject &c = chords();
    const auto alive = aliveToken();
    if (c.leadNotes() && host.foundListIndex() < 0 && host.foundListCount() > 0)
        host.selectFoundLine(0); // runs ActionCode 5 first
    if (alive.expired())
        return;
    if (!m.graphics.CheckSavedChord())
        return;
    // The arguments are whether identification succeeded, no melody editing, and chord-only unless
    // in melody mode.
    host.showAnonChords(m_success, false, !c.leadNotes());
}

void UnknownChordClass::identify()
{
    ChordObject &c = chords();
    c.setSelection(0);
    QString message;
    bool found = false;
    // The first pass uses all sounding strings; the second runs only on failure and treats the
    // lowest string as a bass.
    c.FindChord(message, found, false);
    if (!found)
        c.FindChord(message, found, true);
    m_success = found;
    // On success the message plus kCanBeStored replaces the panel text; otherwise the tips roll.
    if (found)
        expert().MainMessage(message + text(kCanBeStored), false);
    else
        expert().RollHelp();
}

void UnknownChordClass::Help()
{
    ChordObject &c = chords();
    ExpertClass &e = expert();
    switch (actionCode()) {
    case Action::Restart:
        if (c.leadNotes()) {
            e.Init(QStringLiteral("138 029 343"), kMelodyContext);
            // kBothModes is chosen when both flags are set, else kChordInMelody, else
            // kMelodyInChord. For example, List1 row 2 sets only ChordInMelody and gives
            // kFromMelody followed by kChordInMelody.
            const int mode = c.MelodyInChord() && c.ChordInMelody() ? kBothModes
                             : c.ChordInMelody()                    ? kChordInMelody
                                                                    : kMelodyInChord;
            e.MainMessage(text(kFromMelody) + text(mode), true);
        } else {
            e.Init(QStringLiteral("030 029 027"), kChordContext);
            e.MainMessage(text(kFromChordNotes), true);
        }
        m_success = false;
        break;
    case Action::Store: e.MainMessage(text(kStoreMessage), false); break;
    case Action::FoundChord: e.MainMessage(text(kOtherWays) + text(kStartNew), false); break;
    default:
        // After every fretboard click: the chord is identified from scratch.
        identify();
        break;
    }
    setActionCode(Action::None);
}
