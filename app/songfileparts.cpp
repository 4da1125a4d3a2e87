/*
 * Connects the main window's file and lesson commands to song reading and writing, and answers the
 * questions a SequenceSaverClass asks of the running program. Each command makes a fresh
 * SequenceSaverClass over this object, and the saver calls back through the SongHost methods here
 * to reach the sound parts' sequence, the chord selector's lists, the tempo panel, the tuning and
 * the stored chords. Open, Save and Save As first silence the output and clear the action code.
 * Save, Save As and the save offer then refresh the tuning labels. Whether the file choices are
 * locked is kept in the context's FileChoicesLocked flag.
 */
#include "songfileparts.h"

#include "appcontext.h"
#include "chdpicschooser.h"
#include "chordgraphics.h"
#include "chordselector.h"
#include "chordselectorparts.h"
#include "chordtoolsparts.h"
#include "dialogueservice.h"
#include "expertclass.h"
#include "guiclass.h"
#include "guitartuning.h"
#include "mdiform1.h"
#include "program.h"
#include "sequenceclass.h"
#include "sequencerparts.h"
#include "sound.h"
#include "startupdata.h"
#include "storedchordclass.h"
#include "temposound.h"
#include "toolscreenparts.h"
#include "tuningparts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>

SongFileParts::SongFileParts(AppContext &context, MDIForm1 &window, ProgramParts &parts)
    : QObject(&window), m_context(context), m_window(window), m_parts(parts)
{
    // Each named command runs the matching member. The two help commands open fixed lesson songs,
    // given by bare file name, through openLesson.
    window.provideCommand(QStringLiteral("NewM"), [this] { newSong(); });
    window.provideCommand(QStringLiteral("FileChoice(0)"), [this] { open(); });
    window.provideCommand(QStringLiteral("FileChoice(1)"), [this] { save(); });
    window.provideCommand(QStringLiteral("FileChoice(2)"), [this] { saveAs(); });
    window.provideCommand(QStringLiteral("Lessons"), [this] { openLesson(); });
    window.provideCommand(QStringLiteral("JazzHelp"), [this] { openLesson(QStringLiteral("Pentatonic.tbn")); });
    window.provideCommand(QStringLiteral("melodyHelp"), [this] { openLesson(QStringLiteral("reggae.tbn")); });
    // The window reads keepOpen after the signal: it becomes true when testSave returns false,
    // that is, when the user wanted the song saved and it was not.
    connect(&window, &MDIForm1::saveOffered, this, [this](bool *keepOpen) { *keepOpen = !testSave(); });
    // Nothing to save yet: the file choices follow the stored chords from now on.
    GUIClass(window).EnableFileChoice(true);
}

SongFileParts::~SongFileParts()
{
    // Cuts the window's connections to this object as destruction begins, so that a saveOffered
    // signal cannot reach testSave during teardown.
    disconnect(&m_window, nullptr, this, nullptr);
}

// ---- Commands -------------------------------------------------------------------------------------

void SongFileParts::beforeCommand()
{
    m_parts.sound().SilenceOutput();
    m_context.ActionCode = Action::None;
}

void SongFileParts::newSong()
{
    // newSong does not use beforeCommand, so the action code is left as it is. The events already
    // waiting run before the save offer can show a dialog.
    m_parts.sound().SilenceOutput();
    QCoreApplication::processEvents();
    // When the save offer fails, the song and its stored chords are kept untouched.
    if (!testSave())
        return;
    // The stored chords go before the new song starts.
    deleteStoredChords();
    startNewSong();
    // The reset after the last stored chord switches the file choices off; File - Open stays.
    GUIClass(m_window).EnableFileChoice(true);
}

bool SongFileParts::open(const QString &fileName)
{
    beforeCommand();
    // An empty name is passed through as it is; the saver then has the user choose.
    return SequenceSaverClass(*this).Retrieve(fileName);
}

bool SongFileParts::openLesson(const QString &fileName)
{
    beforeCommand();
    SequenceSaverClass saver(*this);
    saver.setLessonChoice(true);
    // An empty name stays empty, so the user chooses. A bare name such as "reggae.tbn" is joined
    // to the lessons folder path.
    return saver.Retrieve(fileName.isEmpty() ? QString() : QDir(lessonsFolder()).filePath(fileName));
}

bool SongFileParts::save()
{
    beforeCommand();
    // The result is kept first, so the labels are refreshed whether or not the save succeeded.
    const bool saved = SequenceSaverClass(*this).Save();
    refreshCaption();
    return saved;
}

bool SongFileParts::saveAs()
{
    beforeCommand();
    const bool saved = SequenceSaverClass(*this).SaveAs();
    refreshCaption();
    return saved;
}

bool SongFileParts::testSave()
{
    // As with save, the labels are refreshed whatever the user answered.
    const bool goOn = SequenceSaverClass(*this).TestSave();
    refreshCaption();
    return goOn;
}

void SongFileParts::refreshCaption()
{
    // The name may have been asked for.
    m_parts.tuning().tuning().SetTuningLabels();
}

// ---- SongHost -------------------------------------------------------------------------------------

SequenceClass &SongFileParts::sequence()
{
    return m_parts.sound().sequence();
}

SongModels SongFileParts::models()
{
    // A new SongModels is built on each call, from the context's services and the sound parts'
    // player.
    return SongModels{m_context.strings, *m_context.dialogues, m_context.Chords(),    m_context.Filer(),
                      *m_context.Finder, m_parts.picks(),      m_parts.pickOutline(), m_parts.sound().player()};
}

QString SongFileParts::songsFolder() const
{
    return m_context.paths.userPath(QStringLiteral("Sequences"));
}

QString SongFileParts::lessonsFolder() const
{
    return m_context.paths.userPath(QStringLiteral("Lessons"));
}

void SongFileParts::setFileLoading(bool on)
{
    m_context.FileLoading = on;
}

void SongFileParts::deleteStoredChords()
{
    // As the Stored chords tool's Flush with every chord: the pictures go, and with the last
    // chord the working state starts again.
    StoredChordClass(m_parts.chordToolParts(), m_parts.chordTools()).flushUnused(true);
}

void SongFileParts::clearSequencerGrid()
{
    m_parts.sequencer().clearGrid();
}

void SongFileParts::startNewSong()
{
    m_parts.startNewSong();
}

void SongFileParts::storedChordRead(int16_t slot)
{
    // The chord's picture is rebuilt from the slot just read; the second argument is false.
    m_parts.chordGraphics().CreateSavedChord(slot, false);
}

double SongFileParts::tempoSliderValue() const
{
    return m_window.tempoPanel()->value();
}

void SongFileParts::setTempoSliderValue(double value)
{
    m_window.tempoPanel()->setValue(value);
}

void SongFileParts::setScaleListIndex(int16_t index)
{
    ChordSelector &selector = m_parts.chordSelector().selector();
    // Loads the selector when it is not loaded yet. If loading fails, the scale is left unchanged.
    if (!selector.loaded() && !selector.Load())
        return;
    QComboBox *scales = selector.scaleCombo();
    // Indices out of range are ignored: for example, 7 with 5 entries, or -1.
    if (index < 0 || index >= scales->count())
        return;
    scales->setCurrentIndex(index);
    // The list's selection sets the scale.
    selector.Combo1Click();
}

int16_t SongFileParts::scaleFirstNoteIndex() const
{
    ChordSelectorParts &selector = m_parts.chordSelector();
    // Unlike setScaleListIndex, this does not load the selector; an unloaded selector reads as
    // index 0.
    if (!selector.loaded() || !selector.selector().loaded())
        return 0;
    // currentIndex is -1 when nothing is selected, and is clamped to 0.
    return int16_t(std::max(0, selector.selector().rootCombo()->currentIndex()));
}

void SongFileParts::setScaleFirstNoteIndex(int16_t index)
{
    ChordSelectorParts &parts = m_parts.chordSelector();
    // This also skips silently rather than loading the selector.
    if (!parts.loaded() || !parts.selector().loaded())
        return;
    ChordSelector &selector = parts.selector();
    QComboBox *roots = selector.rootCombo();
    if (index < 0 || index >= roots->count())
        return;
    roots->setCurrentIndex(index);
    // Applies the chosen root; setting the index alone does not.
    selector.Combo2Click();
}

void SongFileParts::applyTuning()
{
    m_parts.tuning().selectSongTuning();
}

void SongFileParts::songOpened()
{
    // When another task is current, the program switches to the Sequencer. Otherwise the Sequencer
    // tool, if there is one, is initialised again so that it shows the new song.
    if (m_context.CurrentTask != Task::Sequencer)
        m_parts.toolScreen().chooseTask(Task::Sequencer);
    else if (m_context.CurrentTool)
        m_context.CurrentTool->Initialize();
}

void SongFileParts::showSongNotes(const QString &notes)
{
    m_context.Expert().MainMessage(notes, false);
}

void SongFileParts::enableFileChoice(bool on)
{
    // A song read only in part must not be saved over a file, nor dropped for a new one, until a
    // song is read whole; File - Open stays, so that one can be.
    m_context.FileChoicesLocked = !on;
    // The lock is carried only by the context flag. The window's file choices are passed true
    // either way.
    GUIClass(m_window).EnableFileChoice(true);
}

void SongFileParts::letEventsRun()
{
    // Lets the saver keep the window responsive during a long read.
    QCoreApplication::processEvents();
}
