#pragma once

#include "playerinterfaces.h"
#include "sequencesource.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

class DialogueService;
class MIDIOutput;
class ScalePlayerClass;
class StringTable;

// The program's one MIDI player. Every sound goes through it: single notes, a chord played with
// its pick, a whole sequence with jazz backing and melody, and the events of a MIDI file export.
//
// It drives the MIDI output control (MIDIOutput), answers the control's events itself
// (MessageSent, QueueEmpty, Error) and tells the windows what to show through its signals.
// The chord model, the picks, the sequence, the windows' state and the pluck pictures are reached
// through the small interfaces of playerinterfaces.h.
class MCIClass : public QObject
{
    Q_OBJECT
public:
    // One delay unit in milliseconds at 120 beats per minute (1000 / 384).
    static constexpr double kUnitMs = 2.60416666666667;
    // MIDI error text meaning "the user switched MIDI off".
    static inline const QString kClosed = QStringLiteral("Closed");

    MCIClass(MIDIOutput &control, const StringTable &strings, DialogueService *dialogues = nullptr,
             QObject *parent = nullptr);
    ~MCIClass() override;

    // ---- Collaborators ----------------------------------------------------------------------
    void setChords(ChordSource *chords) { m_chords = chords; }
    void setPicks(PickSource *picks) { m_picks = picks; }
    // The sequence; its range (Start, finish) is followed from now on.
    void setSequence(SequenceSource *sequence);
    void setEnvironment(PlayerEnvironment *environment) { m_env = environment; }
    // Pluck pictures of the fretboard view, the pick editor and the melody editor.
    void setPluckDisplays(PluckDisplay *fretboard, PluckDisplay *pickEditor, PluckDisplay *melodyEditor);
    void setMidiFileSink(MidiFileSink *sink) { m_fileSink = sink; }
    // The blocking wait in milliseconds (tests record instead of sleeping).
    void setSleeper(std::function<void(int)> sleeper) { m_sleeper = std::move(sleeper); }
    const std::function<void(int)> &sleeper() const { return m_sleeper; }
    // Whether the player lets window events run (or shows a message) at this moment: it is then
    // somewhere inside its own code, and must not be destroyed.
    bool lettingEventsRun() const { return m_eventsRunning > 0; }
    // The generator of the jazz backing's random choices.
    void seedRandom(uint32_t seed) { m_random.seed(seed); }
    double drawRandom(); // uniform in [0, 1)
    MIDIOutput &control() { return m_control; }

    // ---- Public state ---------------------------------------------------------------------------
    int32_t vMask = 1169;
    bool PlayArpegMelody = false;
    int16_t vOneOctave = 12;
    int16_t EndPeriod = 0;
    bool setupActive = false;
    bool PlayArpeggio = false;
    bool PlayMelody = false;
    bool JazzOnly = false;
    bool JazzSequence = false;
    bool MelodySequence = false;
    int16_t Channel = 12;
    int16_t JChannel = 13;
    int16_t MChannel = 14;
    int16_t JazzOctaveAdjusted = 56;
    int16_t MelodyOctaveAdjusted = 44;
    uint8_t GuitarVol = 127;
    uint8_t JazzVol = 100;
    uint8_t MelodyVol = 100;
    uint8_t InstrumentType = 25;
    uint8_t JazzInstrType = 48;
    uint8_t MelodyInstrType = 73;
    int16_t numberNotes = 8;
    float ScaleChance = 0.0f;
    int32_t TotalTime = 0;
    int16_t vNoSound = 0;
    int16_t Start = 0;
    int16_t finish = 0;
    int32_t Stage = 0;
    bool HideMidiError = false;
    int32_t DeviceID = -1;
    int32_t MidiVolumeL = 45874;
    int32_t MidiVolumeR = 45874;
    bool MidiRequested = false;
    QString MIDIError;
    int16_t BeatsPerMinute = 120;
    bool MidiFileOut = false;

    // ---- Device and channels ----------------------------------------------------------------
    void OpenOutputDevice();
    void CloseOutputDevice();
    void InitialiseChannels();
    void EnableSound(bool Choice);
    void SetVolume();
    bool Playing() const;

    // ---- Messages --------------------------------------------------------------------------------
    // Action 6 queues at TimeVal (delay units), 7 sends now; with MidiFileOut the event goes to the
    // MIDI file instead. Never fails.
    void SendMIDIOut(uint8_t Message, int Data1, int Data2, int32_t TimeVal, int Action, int32_t MessageTag,
                     bool pBarend);
    void PlayNote(int Note, bool Choice);

    // ---- Queue control -------------------------------------------------------------------------
    void outputMidiQueue();
    void Pause();
    void QueueEmpty();
    void SilenceOutput();

    // ---- Timing -----------------------------------------------------------------------------------
    float Tempo() const { return m_tempo; }
    void setTempo(float v);
    void setPracticeTempo(float factor);
    double timeFactor() const { return m_timeFactor; }
    void Delay(int32_t msec);
    void TimerDelay(int Msecs);

    // ---- Jazz and melody settings -------------------------------------------------------------
    int16_t JazzOctave() const { return m_jazzOctave; }
    void setJazzOctave(int16_t v);
    int16_t MelodyOctave() const { return m_melodyOctave; }
    void setMelodyOctave(int16_t v);
    void InitJazz();
    void stopAllJazz();
    int32_t NoteMask(int index);
    void setNoteMask(int index, int32_t value);
    int32_t NoteMaskProb(int index);
    void setNoteMaskProb(int index, int32_t value);
    void SetMonteCarlo();
    QString ScaleName() const { return m_scaleName; }
    void setScaleName(const QString &name);
    int16_t ScaleIndex() const { return m_scaleIndex; }
    void setRequiredMelVol();
    void restoreMelVol();
    // The jazz and melody player, created on first use.
    ScalePlayerClass &scalePlayer();
    bool hasScalePlayer() const { return m_scale != nullptr; }

    // ---- Around a MIDI export ---------------------------------------------------------------
    void Store();
    void Restore();

    // ---- The player ------------------------------------------------------------------------------
    void Play();
    void Trigger();
    void PlayOnce();
    void PlaySequence(bool pFileOut);
    void ShowGraphics(int32_t MessageTag);
    bool StrumPracticeActive() const { return m_strumPractice; }
    void setStrumPracticeActive(bool on);
    bool pickEditActive() const { return m_pickEdit; }
    void setPickEditActive(bool on);
    bool anonChordsActive() const { return m_anonChords; }
    void setAnonChordsActive(bool on);
    void setFullSequenceTimeExtra(bool on);
    int32_t fullSequenceExtra() const { return m_fullSequenceExtra; }
    bool playOnceActive() const { return m_playOnce; }

    // ---- Events of the output control (connected in the constructor) -----------------------
    void onMessageSent(qint32 MessageTag);
    void onQueueEmpty();
    void onError(qint16 ErrorCode, const QString &ErrorMessage);

signals:
    // Caption of the Play menu's pick entry.
    void pickMenuCaptionChanged(const QString &caption);
    // Caption of the Play menu's sound entry.
    void soundMenuCaptionChanged(const QString &caption);
    // The current play button goes into its playing (true) or stopped state; the button's own
    // ePlay/eStop raised meanwhile are to be ignored (its Tag is "D" while it is set).
    void playButtonStateRequested(bool playing);
    // The arrow mouse pointer is wanted.
    void arrowPointerRequested();
    // String line s (1..6) of the string-button panel is visible exactly when bit s - 1 is set.
    void stringLinesChanged(int mask);
    // The sequencer's strum marker moves to this cell.
    void strumPicturePositioned(int position);
    // The sequencer's strum marker is shown in front, or hidden.
    void strumPictureVisible(bool visible);
    // Pick practice is to take this pick.
    void practicePicksRequested(int32_t pickKey);
    // The scale name changed: the stored-chord strip's foot notes are to be rewritten.
    void scaleNameChanged(const QString &name);

private:
    friend class ScalePlayerClass;

    bool playerEnvSequencerShown() const;
    void sleepMs(long long ms);
    void letEventsRun();
    PluckDisplay *choosePluckDisplay() const;
    bool ignoringErrors() const { return m_ignoreErrors > 0; }
    void selectPosition(int16_t position);
    int32_t pickChoice(int16_t position) const;
    int16_t positionLimit(int16_t position) const;
    bool positionMuted(int16_t position) const;
    int16_t positionChord(int16_t position) const;

    MIDIOutput &m_control;
    const StringTable &m_strings;
    DialogueService *m_dialogues;
    ChordSource *m_chords = nullptr;
    PickSource *m_picks = nullptr;
    QPointer<SequenceSource> m_sequence;
    PlayerEnvironment *m_env = nullptr;
    PlayerEnvironment m_defaultEnv;
    PluckDisplay *m_fretboardPlucks = nullptr;
    PluckDisplay *m_editorPlucks = nullptr;
    PluckDisplay *m_melodyPictures = nullptr;
    PluckDisplay *m_pluckDisplay = nullptr;
    MidiFileSink *m_fileSink = nullptr;
    std::function<void(int)> m_sleeper;
    std::mt19937 m_random;
    std::unique_ptr<ScalePlayerClass> m_scale;
    int m_ignoreErrors = 0;
    int m_eventsRunning = 0;

    float m_practiceFactor = 1.0f;
    float m_tempo = 0.384f;
    float m_timeFactor = 1.0f;
    int32_t m_fullSequenceExtra = 0;
    bool m_playOnce = false;
    bool m_strumPractice = false;
    bool m_pickEdit = false;
    bool m_anonChords = false;
    QString m_scaleName;
    int16_t m_scaleIndex = 0;
    bool m_savedJazzSequence = false;
    bool m_savedPlayArpeggio = false;
    int16_t m_jazzOctave = 0;
    int16_t m_melodyOctave = 0;
    uint8_t m_savedMelodyVol = 0;
    int32_t m_previousFileTime = 0;
    int64_t m_sumOfDeltas = 0;
    int16_t m_lastPlayedNote = 0;
    int m_previousHighlight = -1;

    // The pass under way.
    std::array<uint8_t, 7> m_sounding{}; // by string 1..6: MIDI note sounding, 0 for none
};
