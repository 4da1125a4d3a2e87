/*
 * Implements the ToolScreen interface over the main window by forwarding each request to one of
 * three places: a GUIClass made for the call, a control found by name, or the chord filter, sound
 * and root panel parts held by reference. The object keeps no state beyond its four references, so
 * its methods can be called in any order. Only chooseTask defers its work, through the context's
 * gate.
 */
#include "toolscreenparts.h"

#include "appcontext.h"
#include "captionfitter.h"
#include "chdpics.h"
#include "chordobject.h"
#include "filterparts.h"
#include "guiclass.h"
#include "mdiform1.h"
#include "rootpanel.h"
#include "sequenceclass.h"
#include "sound.h"
#include "storedstrip.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

ToolScreenParts::ToolScreenParts(AppContext &context, MDIForm1 &window, ChordFilterParts &filter, SoundParts &sound)
    : m_context(context), m_window(window), m_filter(filter), m_sound(sound)
{}

void ToolScreenParts::applySetUp(const ToolScreenSetUp &s)
{
    // A GUIClass is built over the window for each call and kept nowhere, so each set-up is
    // applied completely from the values given.
    GUIClass gui(m_window);
    // The sixth visibility flag and the last three enable flags are always passed as false from
    // here.
    gui.VisibleControls(s.showDeleteAll, s.showDeleter, s.showBacker, s.showSaver, s.showFoundList, false,
                        s.showMelodyList);
    gui.EnableControls(s.enableDeleteAll, s.enableDeleter, s.enableBacker, s.enableSaver, s.enableDeleteAllM,
                       s.enableDeleteM, s.enableRestartM, s.enableStoreM, false, false, false);
    // The found list's enabling is set on lstMain directly, separately from its visibility above.
    m_window.control(QStringLiteral("lstMain"))->setEnabled(s.enableFoundList);
    gui.EnableChordChoice(s.chordChoice);
    gui.EnableRootChoice(s.rootChoice);
    gui.ShowAllChordButtons(s.chooserShown);
    // A single flag, otherChoices, governs task choice, file choice, set-up and editing together.
    gui.EnableTaskChoice(s.otherChoices);
    gui.EnableFileChoice(s.otherChoices);
    gui.EnableSetup(s.otherChoices);
    gui.enableEdit(s.otherChoices);
}

void ToolScreenParts::setControlToolTip(const QString &name, const QString &text)
{
    // A name with no matching control is ignored.
    if (QWidget *w = m_window.control(name))
        w->setToolTip(text);
}

void ToolScreenParts::setControlCaption(const QString &name, const QString &text)
{
    // Buttons are tried first and get their caption fitted to them. A label only takes the text,
    // and any other widget or a missing name is left as it is.
    if (auto *b = m_window.control<QAbstractButton>(name)) {
        b->setText(text);
        CaptionFitter::fit(b);
    } else if (auto *l = m_window.control<QLabel>(name))
        l->setText(text);
}

void ToolScreenParts::setStoredPictureTips(int n)
{
    // One tooltip, string n of the context's strings, goes to every stored picture from 0 through
    // LastChord inclusive. Slots without an existing picture are skipped.
    const QString tip = m_context.strings.text(n);
    for (int i = 0; i <= m_context.Chords().LastChord(); ++i)
        if (QLabel *p = m_window.storedStrip()->existingPicture(i))
            p->setToolTip(tip);
}

void ToolScreenParts::alignSaverWithMute()
{
    QWidget *saver = m_window.control(QStringLiteral("Saver"));
    QWidget *mute = m_window.control(QStringLiteral("chkMute"));
    // Only the x position comes from the mute box, so the saver keeps its own height on the
    // window.
    saver->move(mute->x(), saver->y());
}

void ToolScreenParts::actionRoot()
{
    m_window.rootPanel()->actionRoot();
}

bool ToolScreenParts::standardTuningSelected() const
{
    const auto *combo = m_window.control<QComboBox>(QStringLiteral("combo1"));
    // Standard means the first entry of combo1 is current. A missing or empty combo, or no
    // selection (index -1), gives false.
    return combo && combo->count() > 0 && combo->currentIndex() == 0;
}

bool ToolScreenParts::maximised() const
{
    return m_window.windowState() & Qt::WindowMaximized;
}

void ToolScreenParts::enableCommand(const QString &name, bool on)
{
    m_window.enableIfAvailable(name, on);
}

void ToolScreenParts::chooseTask(int16_t task)
{
    // After the current tool's handler has returned: the switch releases that tool. Events let
    // run inside the handler must not switch under it, so the switch waits until it is over.
    m_context.gate.later([this, task] {
        // Tasks are numbered from 1 and tabs from 0, so task 3 picks tab 2. The tab shown is then
        // taken from CurrentTask as it stands after tabChosen, and a CurrentTask below 1 shows
        // none.
        m_window.tasks().tabChosen(task - 1);
        if (m_context.CurrentTask >= 1)
            m_window.showTab(m_context.CurrentTask - 1);
    });
}

void ToolScreenParts::initialiseSequence()
{
    m_sound.sequence().Initialise();
}

void ToolScreenParts::openChordFilter()
{
    m_filter.open();
}

void ToolScreenParts::chordFilterReadBack()
{
    m_filter.readBack();
}

void ToolScreenParts::enableChooser(bool on)
{
    m_window.ChordPictures()->setEnabled(on);
}
