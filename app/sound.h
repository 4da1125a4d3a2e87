#pragma once

#include "chordplayer.h"
#include "playerinterfaces.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

struct AppContext;
class ChordObjectSource;
class Guitar;
class GuitarView;
class MCIClass;
class MDIForm1;
class MIDIOutput;
class PickCollectionSource;
class PickSequenceClass;
class PickSequenceLink;
class PluckMarkers;
class QWidget;
class SequenceClass;
class SequencePickLink;
namespace TbnPlayer {
class tbxPlayButton;
}
namespace tbn::playback {
class DeviceCatalogue;
}

// The sound of the program: the MIDI output control MIDIOutput1, the player MCIClass over it, the
// song (SequenceClass, made afresh for every new song) and the chord model and picks as the player
// reads them. It serves the chord tools as their ChordPlayer and the player as its view of the
// program, and wires the main window's play button, Play menu, sound button, tempo slider and
// string buttons (with the plectrum).
class SoundParts : public QObject, public ChordPlayer, public PlayerEnvironment
{
    Q_OBJECT
public:
    // devices: where the output control finds its devices; null gives a recording device that
    // keeps every message and sounds nothing.
    SoundParts(AppContext &context, MDIForm1 &window, PickSequenceClass &picks, Guitar &guitar,
               std::unique_ptr<tbn::playback::DeviceCatalogue> devices);
    ~SoundParts() override;

    MIDIOutput &output() { return *m_output; }
    MCIClass &player() { return *m_player; }
    SequenceClass &sequence() { return *m_sequence; }

    // A new, empty song: the sequence is made afresh and the player follows it. Returns the link
    // through which the picks reach it.
    PickSequenceLink *newSequence();
    // A fresh player with its defaults in place of the one there is (the device's condition and
    // the way it waits carry over). The old one goes once it is no longer letting events run.
    void renewPlayer();
    // The link through which the picks reach the song's cells.
    PickSequenceLink *sequenceLink() const;

    // Start-up: the MIDI settings are read and the device opened. When no device can be opened
    // the program runs silently and says so (once).
    void initMidi();
    // Exit: the device is closed (errors ignored).
    void closeDevice();
    // The MIDI settings read again (the device stays open).
    void reloadMidiSettings();

    // The play button the player drives: the main window's, or a secondary window's (null: the
    // main window's again).
    void setCurrentPlayButton(TbnPlayer::tbxPlayButton *button);
    TbnPlayer::tbxPlayButton *currentPlayButton() const;

    // The fretboard view is in place: its pluck markers follow the player.
    void setGuitarView(GuitarView *view);
    PluckMarkers *fretboardPlucks() const { return m_plucks.get(); }
    // The melody editor's note pictures (null when it is closed).
    void setMelodyDisplay(PluckDisplay *display);
    // Pick practice is to show the dots of this pick (the player asks as a pass goes on).
    std::function<void(int32_t)> practicePicks;
    // The pick editor's dots (null when it is closed).
    void setPickEditorDisplay(PluckDisplay *display);

    // Whether the chord selector was opened from the chord-name panel, and its scale list index.
    std::function<bool()> chordSelectorShown;
    std::function<int16_t()> scaleIndexSource;

    // The plectrum string (string button index last struck by the dragged plectrum, -1 none).
    int plectrumString() const { return m_plectrumString; }
    bool plectrumActive() const { return m_plectrum; }

    // ChordPlayer
    void PlayOnce() override;
    void PlayNote(int note, bool on) override;
    void SilenceOutput() override;
    void stopAllJazz() override;
    void PlayMelody(bool jazzOnly) override;
    void setRequiredMelVol() override;
    void restoreMelVol() override;
    void setPracticeTempo(double factor) override;
    void setScaleName(const QString &name) override;
    bool midiErrorPending() const override;

    // While the MIDI export window is open the player leaves the empty queue to it.
    void setExportRunning(bool running) { m_exportRunning = running; }

    // PlayerEnvironment
    int currentTask() const override;
    bool exportWindowOpen() const override { return m_exportRunning; }
    bool sequencerVisible() const override;
    bool strummerOpen() const override;
    bool chordSelectorFromChordPanel() const override;
    bool midiButtonDown() const override;
    int16_t scaleListIndex() const override;

signals:
    // The scale the player plays changed (empty: none; a renewed player plays none).
    void scaleNameChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makePlayer();
    void dropRetiredPlayers();
    void wireWindow();
    void deviceError(qint16 code, const QString &text);
    void stringToggled(int string, bool pressed);
    void startPlectrum();
    void plectrumOver(QWidget *widget);
    void endPlectrum();

    AppContext &m_context;
    MDIForm1 &m_window;
    PickSequenceClass &m_picks;
    Guitar &m_guitar;
    std::unique_ptr<MIDIOutput> m_output;
    std::unique_ptr<MCIClass> m_player;
    std::vector<std::unique_ptr<MCIClass>> m_retired; // renewed away, still inside their own code
    std::unique_ptr<ChordObjectSource> m_chordSource;
    std::unique_ptr<PickCollectionSource> m_pickSource;
    std::unique_ptr<SequenceClass> m_sequence;
    std::unique_ptr<SequencePickLink> m_sequenceLink;
    std::unique_ptr<PluckMarkers> m_plucks;
    PluckDisplay *m_melodyDisplay = nullptr;
    PluckDisplay *m_editorDisplay = nullptr;
    QPointer<TbnPlayer::tbxPlayButton> m_playButton;
    bool m_noOutputReported = false;
    bool m_exportRunning = false;
    bool m_plectrum = false;
    int m_plectrumString = -1;
    std::array<int16_t, 6> m_stringNotes{}; // the note each string button started
};
