#pragma once

#include "chdpicschooser.h"
#include "chordgraphics.h"
#include "guitar.h"
#include "guitargraphics.h"
#include "outputbackend.h"
#include "pickoutline.h"
#include "picksequence.h"
#include "starter.h"
#include "toolscreen.h"

#include <QObject>

#include <functional>
#include <memory>

struct AppContext;
class ChordFilterParts;
class ChordSelectorParts;
class ChordToolsParts;
class GuitarPictureParts;
class GuitarView;
class MDIForm1;
class MelodyEditorParts;
class MidiWindowParts;
class PrintParts;
class SequencerParts;
class SongFileParts;
class PickParts;
class SoundParts;
class StandardDemoClass;
class StartupDataLoader;
class ToolScreenParts;
class TunerParts;
class TuningParts;

// The composition root: the program's parts around the main window, each a class of its own,
// made once after the main window and wired to the chord model and the window's signals.
//   - the fretboard window (Guitar, GuitarView), the chord pictures (ChordGraphics) and the picks;
//   - SoundParts: the MIDI output, the player and the song;
//   - ChordFilterParts, MelodyEditorParts, TuningParts, ChordSelectorParts: the secondary windows
//     and the tuning controls;
//   - TunerParts and GuitarPictureParts: the tuner mode and the guitar picture chooser;
//   - ToolScreenParts and ChordToolsParts: the main window as the tools see it; the tools
//     themselves are registered with the task machinery in registerTools();
//   - StartupDataLoader: the data the start-up reads (startupHooks());
//   - SongFileParts: File - New, Open, Save and Save As.
// A new part is made in the constructor after the parts it uses, and released in the destructor
// before them; a new tool is registered in registerTools(); a new command is provided with
// MDIForm1::provideCommand.
class ProgramParts : public QObject
{
    Q_OBJECT
public:
    // devices: the MIDI devices the sound part opens (the machine's own in the program); null
    // gives a recording device that sounds nothing.
    ProgramParts(AppContext &context, MDIForm1 &window, std::unique_ptr<tbn::playback::DeviceCatalogue> devices = {});
    ~ProgramParts() override;

    // The steps of the start-up that these parts carry out.
    StartupHooks startupHooks();

    Guitar &guitar() { return *m_guitar; }
    GuitarView *guitarView() const { return m_view; }
    GuitarGraphics &guitarGraphics() { return *m_graphics; }
    ChordGraphics &chordGraphics() { return *m_chordGraphics; }
    ChooserState &chooserState() { return m_chooserState; }
    ChdPicsChooser &chooser() { return *m_chooser; }
    PickSequenceClass &picks() { return m_picks; }
    PickOutline &pickOutline() { return m_pickOutline; }

    SoundParts &sound() { return *m_sound; }
    ChordFilterParts &chordFilter() { return *m_filter; }
    MelodyEditorParts &melodyEditor() { return *m_melody; }
    TuningParts &tuning() { return *m_tuningParts; }
    ChordSelectorParts &chordSelector() { return *m_selector; }
    // The MIDI settings window and the MIDI file export.
    MidiWindowParts &midiWindows() { return *m_midiWindows; }
    // The tuner mode and the guitar picture chooser.
    TunerParts &tuner() { return *m_tuner; }
    GuitarPictureParts &guitarPictures() { return *m_guitarPictures; }
    // The main window as the Designer chords, Chord matcher and Stored chords tools see it.
    ChordToolsParts &chordTools() { return *m_chordTools; }
    // What a chord tool is made with.
    ChordToolParts chordToolParts();
    // Song files: File - New, Open, Save, Save As.
    SongFileParts &songFiles() { return *m_songFiles; }
    // Printing and clipboard pictures: File - Print, Printer set-up; Edit - Copy screen, Copy chord.
    PrintParts &printing() { return *m_print; }
    // The main window as every tool sees it.
    ToolScreenParts &toolScreen() { return *m_screen; }
    // The start-up data (the pick groups read afresh with a new song).
    StartupDataLoader &dataLoader() { return *m_loader; }
    // A new, empty song with the picks read afresh; an open Sequencer shows it.
    void startNewSong();
    // The Sequencer task.
    SequencerParts &sequencer() { return *m_sequencer; }
    // The pick set-up panel, the pick editor and pick practice.
    PickParts &pickTools() { return *m_pickParts; }
    // The melody and unknown-chord editor, as the chord tools ask for it.
    void showAnonChords(bool pValidChord, bool pEditMelody, bool pChordOnly);

    // Help - Standard chords demo: Library chords with the plain major chord, then the
    // demonstration. demoStarting sees the demonstration before it runs (tests shorten its waits).
    void runStandardDemo();
    std::function<void(StandardDemoClass &)> demoStarting;

    // Shows the chord label on the chord-name panel and the note swatches above the root buttons.
    void WriteNotes(bool known);
    // The stored-chord strip's foot notes: the scale played and the guitar's hand and view.
    void writeFootNotes();

private:
    class StripAdapter;

    bool displayGuitar(QString *file, QString *error);
    void wireWindow();
    void wireChordModel();
    void wireGuitar();
    void wireChordGraphics();
    // The models every tool is handed.
    ToolModels toolModels();
    void registerTools();

    AppContext &m_context;
    MDIForm1 &m_window;
    std::unique_ptr<GuitarGraphics> m_graphics;
    std::unique_ptr<Guitar> m_guitar;
    GuitarView *m_view = nullptr;
    ChooserState m_chooserState;
    std::unique_ptr<ChdPicsChooser> m_chooser;
    std::unique_ptr<StripAdapter> m_strip;
    std::unique_ptr<ChordGraphics> m_chordGraphics;
    // The outline lists the picks: it outlives them.
    PickOutline m_pickOutline;
    PickSequenceClass m_picks;
    // Made last, gone first: they use the parts above.
    std::unique_ptr<SoundParts> m_sound;
    std::unique_ptr<ChordFilterParts> m_filter;
    std::unique_ptr<ChordSelectorParts> m_selector;
    std::unique_ptr<MelodyEditorParts> m_melody;
    std::unique_ptr<TuningParts> m_tuningParts;
    std::unique_ptr<TunerParts> m_tuner;
    std::unique_ptr<GuitarPictureParts> m_guitarPictures;
    std::unique_ptr<ToolScreenParts> m_screen;
    std::unique_ptr<MidiWindowParts> m_midiWindows;
    std::unique_ptr<ChordToolsParts> m_chordTools;
    std::unique_ptr<SequencerParts> m_sequencer;
    std::unique_ptr<StartupDataLoader> m_loader;
    std::unique_ptr<SongFileParts> m_songFiles;
    std::unique_ptr<PrintParts> m_print;
    std::unique_ptr<PickParts> m_pickParts;
};
