/*
 * Runs the standard chord tool: Exec turns one action code into calls on the chord graphics,
 * player and screen, then shows a matching tutorial hint through Help. Help picks its message from
 * the shared TaskState's ActionCode, not from Exec's argument. Entering goes Exec, Initialize,
 * reset; reset sets ActionCode to Enter and shows the entry help itself, so Exec clears the code
 * to stop its closing Help from running a second time.
 */
#include "standardchordclass.h"

#include "chordfiler.h"
#include "chordgraphics.h"
#include "chordobject.h"
#include "chordplayer.h"
#include "chordseeker.h"
#include "expertclass.h"
#include "guitar.h"
#include "stringtable.h"
#include "taskstate.h"

namespace {

// String-table entries.
constexpr int kStoreTip = 97, kPlayTip = 102, kStoredPicturesTip = 101;
constexpr int kShowForms = 24, kShowFormsTail = 25;
constexpr int kFilterAdvice = 494, kFilterSetChord = 495;
constexpr int kScrollAdds = 650, kScrollSimpler = 651, kFilterUpTo = 652;
constexpr int kScrollForMore = 468, kStoreCaption = 127;

constexpr int kHelpContext = 10, kFilterHelpContext = 180;
// Fingerings added to the chooser by one scroll.
constexpr int kExtraOnScroll = 20;

} // namespace

StandardChordClass::StandardChordClass(ChordToolParts parts) : m(parts) {}

ToolScreenSetUp StandardChordClass::screenSetUp()
{
    ToolScreenSetUp s;
    s.showSaver = true;
    s.enableSaver = true;
    s.enableStoreM = true;
    s.chordChoice = true;
    s.rootChoice = true;
    s.chooserShown = true;
    s.otherChoices = true;
    return s;
}

void StandardChordClass::Exec(int16_t action)
{
    TaskState &c = m.tasks;
    const StringTable &t = m.strings;
    switch (action) {
    case Action::Enter:
        m.screen.setControlToolTip(QStringLiteral("Saver"), t.text(kStoreTip));
        m.screen.setControlToolTip(QStringLiteral("strummerButton"), t.text(kPlayTip));
        m.screen.setStoredPictureTips(kStoredPicturesTip);
        Initialize();
        c.ActionCode = Action::None; // reset has shown the help
        break;
    case Action::RootOrType: m.graphics.SelectAllChordButtons(m.chooser, true); break;
    case Action::PictureClick:
        m.graphics.SelectAllChordButtons(m.chooser, false);
        // The player may be absent, and the click then only deselects the chord buttons.
        if (m.player)
            m.player->PlayOnce();
        break;
    case Action::Store: m.graphics.SaveSequenceChord(true, 0); break;
    case Action::StoredClick:
        m.screen.chooseTask(Task::Stored);
        return; // the Stored chords tool takes over; no help from here
    case Action::Scroll: m.graphics.ShowExperts(m.chooser, kExtraOnScroll); break;
    case Action::Filter: m.screen.openChordFilter(); break;
    case Action::StoreStandards: m.graphics.GetStandardsToBeSaved(); break;
    // Unknown actions do nothing and show no help.
    default: return;
    }
    // Help reads m.tasks.ActionCode rather than action, so the message follows whatever code the
    // task state holds at this point.
    if (!DisableHelp() && c.ActionCode != Action::None)
        Help();
}

QString StandardChordClass::chordLabel() const
{
    // The current root's note name and the current type's long name, joined by a space, go into
    // the entry message.
    return m.filer.Notes(m.chords.Root()) + QLatin1Char(' ') + m.filer.LongName(m.chords.ChordType());
}

void StandardChordClass::Help()
{
    const StringTable &t = m.strings;
    ExpertClass &e = m.tutorial;
    const bool filtering = m.finder.ExpertFormSearch();
    switch (m.tasks.ActionCode) {
    case Action::Enter:
        e.Init(QStringLiteral("022 216 023"), kHelpContext);
        e.MainMessage(t.text(kShowForms) + QLatin1Char(' ') + chordLabel() + t.text(kShowFormsTail), true);
        break;
    case Action::RootOrType:
        e.setHelpContext(kHelpContext);
        // With expert form search on, a different text is shown and MainMessage gets false instead
        // of true.
        if (filtering)
            e.MainMessage(t.text(kFilterSetChord), false);
        else
            e.MainMessage(t.text(kFilterAdvice), true);
        break;
    case Action::Scroll:
        e.setHelpContext(kFilterHelpContext);
        e.MainMessage(t.text(filtering ? kScrollSimpler : kScrollAdds), false);
        break;
    case Action::Filter:
        e.setHelpContext(kFilterHelpContext);
        e.MainMessage(t.text(kFilterUpTo), false);
        break;
    // Any other code, such as Store or PictureClick, rolls the general help under the main
    // context.
    default:
        e.setHelpContext(kHelpContext);
        e.RollHelp();
        break;
    }
}

void StandardChordClass::reset()
{
    m.screen.initialiseSequence();
    m.screen.applySetUp(screenSetUp());
    m.screen.enableChooser(true);
    if (m.player)
        m.player->stopAllJazz();
    // Help is re-enabled and the code set to Enter before Help runs, so each reset ends with the
    // entry message naming the current chord.
    setDisableHelp(false);
    m.tasks.ActionCode = Action::Enter;
    Help();
}

void StandardChordClass::Initialize()
{
    // The chord book's shapes are fingered for the standard tuning only.
    const bool standard = m.screen.standardTuningSelected();
    m.finder.SetIncludeStandards(standard);
    // The demo command is offered only with standard tuning, a maximised window and no stored
    // chords, and it is never disabled here.
    if (standard && m.screen.maximised() && m.tasks.storedChords() == 0)
        m.screen.enableCommand(QStringLiteral("DemoHelp"), true);
    if (m.finder.ExpertFormSearch())
        m.screen.chordFilterReadBack();
    m.chooser.setCaption(m.strings.text(kScrollForMore));
    m.screen.setControlCaption(QStringLiteral("Saver"), m.strings.text(kStoreCaption));
    m.screen.alignSaverWithMute();
    // reset comes last, so the entry message follows the captions and the root action.
    m.screen.actionRoot();
    reset();
}
