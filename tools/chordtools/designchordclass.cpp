/*
 * Runs the Designer chords tool. Exec dispatches each action and then calls Help, which checks the
 * chord's completeness and keeps the counters that decide when the tutorial panel starts its hints
 * again. Initialize captions the controls, makes the fretboard usable and calls reset. Reset
 * applies the screen set-up, stops the player and asks Help for the entry message. Calls that may
 * release the tool are followed by a check of the alive token.
 */
#include "designchordclass.h"

#include "chordfiler.h"
#include "chordgraphics.h"
#include "chordobject.h"
#include "chordplayer.h"
#include "dialogueservice.h"
#include "expertclass.h"
#include "guitar.h"

namespace {

// String-table entries.
constexpr int kStoreTip = 97, kPlayTip = 102, kBackTip = 87, kStoredPicturesTip = 101;
constexpr int kStoreCaption = 127, kRestartCaption = 224;
constexpr int kIncompleteQuestion = 54, kIncompleteTitle = 55;
constexpr int kFound = 463;

// The help context the tutorial panel is left on after every Help.
constexpr int kHelpContext = 20;

} // namespace

DesignChordClass::DesignChordClass(ChordToolParts parts, ChordToolsHost &host) : ChordToolBase(parts, host) {}

// The controls this tool shows and enables; flags not set here keep ToolScreenSetUp's defaults.
ToolScreenSetUp DesignChordClass::screenSetUp()
{
    ToolScreenSetUp s;
    s.showBacker = true;
    s.showSaver = true;
    s.enableBacker = true;
    s.enableSaver = true;
    s.enableRestartM = true;
    s.enableStoreM = true;
    s.chordChoice = true;
    s.rootChoice = true;
    s.chooserShown = false;
    s.otherChoices = true;
    return s;
}

void DesignChordClass::makeFretboardUsable()
{
    host.setFretboardEnabled(true);
    m.screen.actionRoot();
}

void DesignChordClass::Initialize()
{
    m.screen.initialiseSequence();
    m.screen.setControlCaption(QStringLiteral("Saver"), text(kStoreCaption));
    m.screen.alignSaverWithMute();
    m.screen.setControlCaption(QStringLiteral("Backer"), text(kRestartCaption));
    m.screen.setControlCaption(QStringLiteral("RestartM"), text(kRestartCaption));
    m.screen.enableCommand(QStringLiteral("RestartM"), false);
    // Taken before the call, because a released tool's token can no longer be read afterwards.
    const auto alive = aliveToken();
    makeFretboardUsable();
    if (alive.expired())
        return;
    reset();
}

// Setting Enter before Help makes Help check the chord with the counters as they stand; only
// RootOrType clears m_incompletes.
void DesignChordClass::reset()
{
    m.screen.applySetUp(screenSetUp());
    // The player may not exist yet; only an existing one is stopped.
    if (m.player)
        m.player->stopAllJazz();
    setDisableHelp(false);
    setActionCode(Action::Enter);
    Help();
}

// After the action, Help runs unless help is disabled or the action code is None.
void DesignChordClass::Exec(int16_t action)
{
    const auto alive = aliveToken();
    ChordObject &c = chords();
    switch (action) {
    case Action::Enter:
        m.screen.setStoredPictureTips(kStoredPicturesTip);
        m.screen.setControlToolTip(QStringLiteral("Saver"), text(kStoreTip));
        m.screen.setControlToolTip(QStringLiteral("strummerButton"), text(kPlayTip));
        m.screen.setControlToolTip(QStringLiteral("Backer"), text(kBackTip));
        Initialize();
        break;
    case Action::RootOrType:
        // The design starts again: every string silent at the capo, the new chord's notes shown.
        c.setSelection(0);
        m.guitar.InitialiseStringsSilent(-1);
        m.guitar.SeeAllNotes(0);
        c.SetNotes();
        m.guitar.SeeChordNotes(true);
        host.WriteNotes(true);
        break;
    // Reset comes first, then the root is pressed again to rebuild the chord; the alive check
    // between them stops a released tool from going on.
    case Action::Restart:
        reset();
        if (alive.expired())
            return;
        makeFretboardUsable();
        break;
    case Action::Store: store(); break;
    case Action::StoredClick:
        m.screen.chooseTask(Task::Stored);
        return; // the Stored chords tool takes over; no help from here
    case Action::StoreStandards: m.graphics.GetStandardsToBeSaved(); break;
    default: break;
    }
    // Any case above may have switched tasks, and a released tool must not touch its members.
    if (alive.expired())
        return;
    if (!DisableHelp() && actionCode() != Action::None)
        Help();
}

void DesignChordClass::store()
{
    // A complete chord, or one of a scale's chords stored in a batch while the main window is
    // disabled, is stored without a question.
    bool wanted = m_complete || !host.mainWindowEnabled();
    // An incomplete chord is only offered for storing when CheckSavedChord returns true; otherwise
    // nothing is stored.
    if (!wanted && m.graphics.CheckSavedChord()) {
        DialogueService *d = m.dialogues;
        // Without a dialogue service the answer counts as No, so the incomplete chord is not
        // stored.
        wanted = d && d->message(text(kIncompleteQuestion), text(kIncompleteTitle), DialogueService::Buttons::YesNo,
                                 DialogueService::Icon::Warning) == DialogueService::Answer::Yes;
    }
    if (wanted)
        m.graphics.SaveSequenceChord(true, 0);
}

void DesignChordClass::Help()
{
    ChordObject &c = chords();
    ExpertClass &e = expert();
    // A new root or type starts the incomplete run again, so the next miss restarts the hints.
    if (actionCode() == Action::RootOrType)
        m_incompletes = 0;

    QString message;
    bool success = true;
    // Success tells whether the chord is complete; message is added to the end of the found
    // announcement.
    c.ChordCompleteness(message, 1, success);
    if (success) {
        m_complete = true;
        ++m_completions;
        // For example, the first complete check after a miss takes m_completions from 0 to 1,
        // which is below 2, so the script restarts; a second complete check in a row gives 2 and
        // leaves it as it is.
        if (m_completions < 2)
            e.Init(QStringLiteral("216 023 022"), kHelpContext);
        e.MainMessage(filer().Notes(c.Root()) + QLatin1Char(' ') + filer().ShortName(c.ChordType()) + text(kFound) +
                          message,
                      true);
        m_incompletes = 0;
    } else {
        m_complete = false;
        m_completions = 0;
        // The script restarts on the first two misses in a row (m_incompletes 0 and 1); from the
        // third miss on only RollHelp runs.
        if (m_incompletes < 2)
            e.Init(QStringLiteral("028 029 027"), kHelpContext);
        e.RollHelp();
        ++m_incompletes;
    }
    // Left at None, so Exec calls Help again only once a new action code has been set.
    setActionCode(Action::None);
    e.setHelpContext(kHelpContext);
}
