/*
 * Serves the chord tools' host interface from the main window's controls and the program's other
 * parts. Most methods forward either to a control looked up by name, to the sound, tuning, song or
 * chord-selector parts, or to the context's sequence, which is checked for null first. Changes
 * made from here block the controls' signals, so the window's own change handlers do not run.
 * Where a tool needs a reaction, the method sends the action explicitly afterwards.
 */
#include "chordtoolsparts.h"

#include "appcontext.h"
#include "chordobject.h"
#include "chordselector.h"
#include "chordselectorparts.h"
#include "guiclass.h"
#include "guitartuning.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "picksequence.h"
#include "program.h"
#include "rootpanel.h"
#include "sequenceclass.h"
#include "songfileparts.h"
#include "sound.h"
#include "storedstrip.h"
#include "temposound.h"
#include "tuningparts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

namespace {

// Looks up a list by its object name in the main window.
QListWidget *list(const MDIForm1 &window, const char *name)
{
    return window.control<QListWidget>(QLatin1String(name));
}

// Makes a line current without the list's own change handlers; false for a line it lacks.
bool selectQuietly(QListWidget *l, int row)
{
    // A row of -1, or one equal to or past the count, returns false and leaves the list untouched.
    if (row < 0 || row >= l->count())
        return false;
    // The blocker restores the list's signals when it goes out of scope.
    const QSignalBlocker block(l);
    l->setCurrentRow(row);
    return true;
}

} // namespace

ChordToolsParts::ChordToolsParts(AppContext &context, MDIForm1 &window, ProgramParts &parts, PickSequenceClass &picks)
    : QObject(&window), m_context(context), m_window(window), m_parts(parts), m_picks(picks)
{}

void ChordToolsParts::applyMelodyMode(ChordObject &chords, int row)
{
    // Row 0, and any row outside 1 to 3, turns the lead notes off.
    switch (row) {
    case 1: chords.setMelodyInChord(true); break;
    case 2: chords.setChordInMelody(true); break;
    case 3: chords.setMelodyInChordOrChordInMelody(true); break;
    default: chords.setLeadNotes(false); break;
    }
}

// ---- Main window ------------------------------------------------------------------------------------

void ChordToolsParts::setFretboardEnabled(bool on)
{
    // When there is no guitar widget, nothing happens.
    if (QWidget *guitar = m_window.guitar())
        guitar->setEnabled(on);
}

void ChordToolsParts::WriteNotes(bool known)
{
    m_parts.WriteNotes(known);
}

bool ChordToolsParts::mainWindowEnabled() const
{
    return m_window.isEnabled();
}

// ---- lstMain ----------------------------------------------------------------------------------------

void ChordToolsParts::clearFoundList()
{
    QListWidget *l = list(m_window, "lstMain");
    const QSignalBlocker block(l);
    l->clear();
}

int ChordToolsParts::foundListIndex() const
{
    const QListWidget *l = list(m_window, "lstMain");
    // A current row with no selected item still counts as no line, giving -1.
    return l->selectedItems().isEmpty() ? -1 : l->currentRow();
}

int ChordToolsParts::foundListCount() const
{
    return list(m_window, "lstMain")->count();
}

void ChordToolsParts::selectFoundLine(int row)
{
    // FoundChord is sent only when the row exists.
    if (selectQuietly(list(m_window, "lstMain"), row))
        m_window.sendAction(Action::FoundChord);
}

// ---- List1 ------------------------------------------------------------------------------------------

int ChordToolsParts::melodyModeIndex() const
{
    return list(m_window, "List1")->currentRow();
}

void ChordToolsParts::selectMelodyMode(int row)
{
    // The melody flags are applied and Restart is sent only when the row exists.
    if (!selectQuietly(list(m_window, "List1"), row))
        return;
    applyMelodyMode(m_context.Chords(), row);
    m_window.sendAction(Action::Restart);
}

// ---- Melody editor ----------------------------------------------------------------------------------

void ChordToolsParts::showAnonChords(bool pValidChord, bool pEditMelody, bool pChordOnly)
{
    m_parts.showAnonChords(pValidChord, pEditMelody, pChordOnly);
}

// ---- Stored-chord strip -----------------------------------------------------------------------------

void ChordToolsParts::setStoredPictureBorder(int index, bool outlined)
{
    // An index with no picture is ignored.
    if (QLabel *p = m_window.storedStrip()->existingPicture(index))
        p->setFrameShape(outlined ? QFrame::Box : QFrame::NoFrame);
}

void ChordToolsParts::removeStoredPicture(int index, bool unload)
{
    QLabel *p = m_window.storedStrip()->existingPicture(index);
    if (!p)
        return;
    p->hide();
    if (unload) {
        // Out of the strip's sight at once; deleted once the event that led here is over.
        p->setObjectName(QString());
        p->deleteLater();
    }
}

void ChordToolsParts::setBankSliderValue(int bank)
{
    QScrollBar *slider = m_window.storedStrip()->bankSlider();
    const QSignalBlocker block(slider);
    // The maximum is raised first so that setValue is not clamped. For example, bank 12 with a
    // maximum of 9 makes the maximum 12.
    if (bank > slider->maximum())
        slider->setMaximum(bank);
    slider->setValue(bank);
}

int16_t ChordToolsParts::storedChordPointer() const
{
    return m_window.storedChordPointer();
}

void ChordToolsParts::setStoredChordPointer(int16_t slot)
{
    m_window.setStoredChordPointer(slot);
}

// ---- Sequence and song ------------------------------------------------------------------------------

int16_t ChordToolsParts::sequenceLast() const
{
    // Without a sequence, both queries answer 0.
    return m_context.Sequence ? m_context.Sequence->Last : int16_t(0);
}

int16_t ChordToolsParts::sequenceChordPointer(int cell) const
{
    return m_context.Sequence ? m_context.Sequence->ChordPointer(cell) : int16_t(0);
}

void ChordToolsParts::removeChordFromSequence(int16_t chord)
{
    if (m_context.Sequence)
        m_context.Sequence->RemoveChord(chord);
}

void ChordToolsParts::saveSong()
{
    m_parts.songFiles().save();
}

// ---- Working state back to its defaults ---------------------------------------------------------------

void ChordToolsParts::releaseSequenceAndPlayer()
{
    SoundParts &sound = m_parts.sound();
    // Output is silenced before the sequence and player are replaced.
    sound.SilenceOutput();
    // A new, empty song; the picks follow it. The player starts again with its defaults.
    m_picks.setSequenceLink(sound.newSequence());
    sound.renewPlayer();
}

void ChordToolsParts::reloadMidiSettings()
{
    m_parts.sound().reloadMidiSettings();
}

void ChordToolsParts::setTempo(double tempo)
{
    TempoSoundPanel *panel = m_window.tempoPanel();
    {
        const QSignalBlocker block(panel);
        // The panel shows 320 times the tempo, so 0.5 shows 160. Signals are blocked so the panel
        // does not set the tempo a second time.
        panel->setValue(320.0 * tempo);
    }
    m_parts.sound().player().setTempo(float(tempo));
}

void ChordToolsParts::refreshTuningLabels()
{
    // The labels are set only when a tuning exists.
    if (m_parts.tuning().hasTuning())
        m_parts.tuning().tuning().SetTuningLabels();
}

void ChordToolsParts::releaseGuitarTuning()
{
    m_parts.tuning().releaseTuning();
}

bool ChordToolsParts::demoLoading() const
{
    // No demonstration is ever loaded while the program runs without song files.
    return false;
}

void ChordToolsParts::enableFileChoice(bool on)
{
    GUIClass(m_window).EnableFileChoice(on);
}

void ChordToolsParts::enableHelp(bool on)
{
    GUIClass(m_window).enableHelp(on);
}

void ChordToolsParts::resetRootChoice()
{
    const ChordObject &c = m_context.Chords();
    m_window.rootPanel()->setSelection(c.SelectedRoot, c.Transposition);
}

void ChordToolsParts::resetScaleChoice()
{
    // Nothing happens when no selector is loaded; this does not make one.
    if (!m_parts.chordSelector().loaded())
        return;
    QComboBox *scales = m_parts.chordSelector().selector().scaleCombo();
    const QSignalBlocker block(scales);
    scales->setCurrentIndex(0);
}

void ChordToolsParts::resetMelodyModeList()
{
    // Selects row 0 without applying the melody flags or sending Restart, unlike selectMelodyMode.
    selectQuietly(list(m_window, "List1"), 0);
}

void ChordToolsParts::releasePracticeButton()
{
    // The button is unchecked only when it exists and is checked, with its signals blocked.
    if (auto *b = m_window.control<QAbstractButton>(QStringLiteral("ssPractise")); b && b->isChecked()) {
        const QSignalBlocker block(b);
        b->setChecked(false);
    }
}
