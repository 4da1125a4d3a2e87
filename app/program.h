#pragma once

#include "chdpicschooser.h"
#include "chordgraphics.h"
#include "chordselector.h"
#include "guitar.h"
#include "guitargraphics.h"
#include "outputbackend.h"
#include "pickoutline.h"
#include "picksequence.h"
#include "starter.h"
#include "systemlists.h"
#include "toolscreen.h"
#include "tuningpresets.h"

#include <QObject>

#include <array>
#include <memory>

struct AppContext;
class ChordFilterParts;
class ChordToolsParts;
class GuitarView;
class MDIForm1;
class MelodyEditorParts;
class SoundParts;
class TuningParts;

// The program's parts around the main window: the fretboard window, the chord pictures, the
// picks, the chord selector and the Library chords tool, wired to the chord model and the main
// window's panels. Made once after the main window; its start-up hooks load the data.
class ProgramParts : public QObject, public ToolScreen, public ChordSelectorHost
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
    const TuningList &tuningList() const { return m_tunings; }
    // The chord selector window, loaded at start-up and again after it was unloaded.
    ChordSelector &chordSelector();
    bool chordSelectorLoaded() const { return m_selector != nullptr; }
    // Panel3D3 or Chord - Scales: the chord selector is shown.
    void showChordSelector();
    // The player, once the sound part is in place (null: nothing sounds).
    void setPlayer(ChordPlayer *player);

    // The sound, the chord filter, the melody editor and the tuning controls.
    SoundParts &sound() { return *m_sound; }
    ChordFilterParts &chordFilter() { return *m_filter; }
    MelodyEditorParts &melodyEditor() { return *m_melody; }
    TuningParts &tuning() { return *m_tuningParts; }
    // The main window as the Designer chords, Chord matcher and Stored chords tools see it.
    ChordToolsParts &chordTools() { return *m_chordTools; }
    // The melody and unknown-chord editor, as the chord tools ask for it.
    void showAnonChords(bool pValidChord, bool pEditMelody, bool pChordOnly);

    // Shows the chord label on the chord-name panel and the note swatches above the root buttons.
    void WriteNotes(bool known);

    // ToolScreen
    void applySetUp(const ToolScreenSetUp &setUp) override;
    void setControlToolTip(const QString &name, const QString &text) override;
    void setControlCaption(const QString &name, const QString &text) override;
    void setStoredPictureTips(int n) override;
    void alignSaverWithMute() override;
    void actionRoot() override;
    bool standardTuningSelected() const override;
    bool maximised() const override;
    void enableCommand(const QString &name, bool on) override;
    void chooseTask(int16_t task) override;
    void initialiseSequence() override;
    void openChordFilter() override;
    void chordFilterReadBack() override;
    void enableChooser(bool on) override;

    // ChordSelectorHost
    void pressRootButton(int16_t root) override;
    void setMainWindowEnabled(bool on) override;
    void setChordPanelRaised(bool raised) override;
    QPoint selectorHome() const override;
    void showHint(const QString &text) override;
    void enableFileChoice(bool on) override;

    // Work of parts not built here, plugged in later (empty: nothing happens).
    std::function<void()> openChordFilterWindow;
    std::function<void()> readBackChordFilter;
    std::function<void()> initialiseSequenceModel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class StripAdapter;

    bool fillTuningTypes(QString *file, QString *error);
    bool fillChordData(QString *file, QString *error);
    bool addScales(QString *file, QString *error);
    bool displayGuitar(QString *file, QString *error);
    void initPicks();
    void wireChordModel();
    void wireGuitar();
    void wireChordGraphics();
    ToolModels toolModels();
    void registerTools();
    void unloadChordSelector();
    void switchTaskWhenIdle(int16_t task);

    AppContext &m_context;
    MDIForm1 &m_window;
    std::unique_ptr<GuitarGraphics> m_graphics;
    std::unique_ptr<Guitar> m_guitar;
    GuitarView *m_view = nullptr;
    ChooserState m_chooserState;
    std::unique_ptr<ChdPicsChooser> m_chooser;
    std::unique_ptr<StripAdapter> m_strip;
    std::unique_ptr<ChordGraphics> m_chordGraphics;
    PickSequenceClass m_picks;
    PickOutline m_pickOutline;
    GuitarTuningPresets m_presets;
    TuningList m_tunings;
    ScaleList m_scales;
    std::unique_ptr<ChordSelector> m_selector;
    ChordPlayer *m_player = nullptr;
    // Made last, gone first: they use the parts above.
    std::unique_ptr<SoundParts> m_sound;
    std::unique_ptr<ChordFilterParts> m_filter;
    std::unique_ptr<MelodyEditorParts> m_melody;
    std::unique_ptr<TuningParts> m_tuningParts;
    std::unique_ptr<ChordToolsParts> m_chordTools;
};
