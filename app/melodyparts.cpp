/*
 * Connects the melody and unknown-chord editor to the main window, the chord graphics, the chooser
 * state and the sound player. The model, window, picture chooser and note display are made
 * together on first show and kept until destruction. The editor's host calls are forwarded to
 * those parts. The player lights a note bar by colouring it through the note display, and a Blue
 * bar is passed to the window as the sounding note.
 */
#include "melodyparts.h"

#include "anonchords.h"
#include "appcontext.h"
#include "chdpics.h"
#include "chdpicschooser.h"
#include "chordgraphics.h"
#include "guiclass.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "sound.h"

#include <QListWidget>

// The editor's note bars as the player lights them: the bar of the note sounding is highlighted.
class MelodyEditorParts::NotePictures : public PluckDisplay
{
public:
    explicit NotePictures(MelodyEditorParts &parts) : m_parts(parts) {}

    // With no model there are no bars, so the player finds nothing to light before the editor is
    // made.
    int count() const override { return m_parts.m_model ? int(m_parts.m_model->bars().size()) : 0; }
    void ensure(int) override {}
    // Only the one sounding bar reports Blue; every other bar reports Red, whatever colour it was
    // last given.
    int32_t color(int k) const override { return k == m_sounding ? Blue : Red; }
    void setColor(int k, int32_t color) override
    {
        if (!m_parts.m_window)
            return;
        // Only Blue, or any other colour on the sounding bar, changes anything. For example, Blue
        // on bar 3 makes bar 3 sound. Red on bar 2 then does nothing, and Red on bar 3 clears the
        // sounding bar to -1.
        if (color == Blue) {
            m_sounding = k;
            m_parts.m_window->noteSounding(k);
        } else if (k == m_sounding) {
            m_sounding = -1;
            m_parts.m_window->noteSounding(-1);
        }
    }
    void setTimerEnabled(int, bool) override {}
    void setTimerInterval(int, int) override {}

private:
    MelodyEditorParts &m_parts;
    int m_sounding = -1;
};

MelodyEditorParts::MelodyEditorParts(AppContext &context, MDIForm1 &window, ChordGraphics &graphics,
                                     ChooserState &chooserState, SoundParts &sound)
    : QObject(&window), m_context(context), m_main(window), m_graphics(graphics), m_chooserState(chooserState),
      m_sound(sound)
{}

MelodyEditorParts::~MelodyEditorParts()
{
    // The player's links to the note display and to the editor's play button are cleared first, so
    // it holds no pointer into the objects released below.
    m_sound.setMelodyDisplay(nullptr);
    m_sound.setCurrentPlayButton(nullptr);
    if (m_window)
        m_window->hide();
    m_window.reset();
    m_chooser.reset();
    m_model.reset();
}

void MelodyEditorParts::make()
{
    // Once made, the window and its model are reused for later openings.
    if (m_window)
        return;
    m_model = std::make_unique<AnonChordsModel>(m_context.Chords(), m_context.Filer(), m_context.strings,
                                                *m_context.dialogues, *this);
    m_window = std::make_unique<AnonChords>(*m_model, m_context.strings, &m_main);
    m_window->setObjectName(QStringLiteral("AnonChords"));
    m_chooser = std::make_unique<ChdPicsChooser>(*m_window->chdPics1());
    m_pictures = std::make_unique<NotePictures>(*this);
    // From here the player lights the editor's note bars through NotePictures.
    m_sound.setMelodyDisplay(m_pictures.get());
    // The editor's play button: play and pause go to the player, stop silences it.
    connect(m_window.get(), &AnonChords::playRequested, this, [this] { m_sound.player().Play(); });
    connect(m_window.get(), &AnonChords::pauseRequested, this, [this] { m_sound.player().Pause(); });
    connect(m_window.get(), &AnonChords::silenceRequested, this, [this] { m_sound.player().SilenceOutput(); });
    m_window->setPlayerAttached(true);
}

void MelodyEditorParts::showAnonChords(bool pValidChord, bool pEditMelody, bool pChordOnly)
{
    make();
    m_window->ShowForm(pValidChord, pEditMelody, pChordOnly);
}

void MelodyEditorParts::unload()
{
    // The model's cancel runs only when it is loaded. Before the editor is made, both steps are
    // skipped.
    if (m_model && m_model->isLoaded())
        m_model->cancel();
    if (m_window)
        m_window->hide();
}

bool MelodyEditorParts::lstMainHasSelection() const
{
    const auto *list = m_main.control<QListWidget>(QStringLiteral("lstMain"));
    // A missing list control counts as no selection, and so does a current row of -1.
    return list && list->currentRow() >= 0;
}

int16_t MelodyEditorParts::storedChordPointer() const
{
    return m_main.storedChordPointer();
}

bool MelodyEditorParts::RemoteScroll() const
{
    return m_chooserState.RemoteScroll;
}

void MelodyEditorParts::SelectAllChordButtons(bool all, int clickedPicture)
{
    // Before the editor is made there is no chooser. The call then does nothing, and the clicked
    // picture is not recorded either.
    if (!m_chooser)
        return;
    // Only a single-picture selection records which picture was clicked.
    if (!all)
        m_chooserState.ClickedPicture = clickedPicture;
    m_graphics.SelectAllChordButtons(*m_chooser, all);
}

void MelodyEditorParts::ShowExperts(int extra)
{
    if (m_chooser)
        m_graphics.ShowExperts(*m_chooser, extra);
}

void MelodyEditorParts::SaveSequenceChord(bool known, int16_t editPointer)
{
    m_graphics.SaveSequenceChord(known, editPointer);
}

void MelodyEditorParts::WriteNotes(bool known)
{
    // When no writeNotes callback has been set, the call does nothing.
    if (writeNotes)
        writeNotes(known);
}

bool MelodyEditorParts::StrumPracticeActive() const
{
    return m_sound.player().StrumPracticeActive();
}

void MelodyEditorParts::setStrumPracticeActive(bool active)
{
    m_sound.player().setStrumPracticeActive(active);
}

void MelodyEditorParts::setAnonChordsActive(bool active)
{
    m_sound.player().setAnonChordsActive(active);
}

void MelodyEditorParts::setMelodySequence(bool melody)
{
    m_sound.player().MelodySequence = melody;
}

void MelodyEditorParts::PlayOnce()
{
    m_sound.player().PlayOnce();
}

void MelodyEditorParts::SilenceOutput()
{
    m_sound.player().SilenceOutput();
}

void MelodyEditorParts::editorOpened()
{
    // All the main window's choices are switched off while the editor is open, and the editor's
    // play button becomes the player's current one.
    GUIClass(m_main).childFormControl(false, false, false, false, false, false, false, false);
    if (m_window)
        m_sound.setCurrentPlayButton(m_window->tbxPlayButton1());
}

void MelodyEditorParts::editorClosed()
{
    // Closing the editor enables the guitar control again, when the main window has one, and
    // leaves the player with no current play button.
    if (QWidget *guitar = m_main.guitar())
        guitar->setEnabled(true);
    m_sound.setCurrentPlayButton(nullptr);
}

void MelodyEditorParts::resetCurrentTool()
{
    if (m_context.CurrentTool)
        m_context.CurrentTool->reset();
}
