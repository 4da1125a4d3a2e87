/*
 * Opens, closes and drives the MIDI output control, keeps the tempo and volume settings, and sends
 * single messages either to the control or, during an export, as delta-timed events to the file
 * sink. The constructor connects the control's MessageSent, QueueEmpty and Error events to the
 * handlers at the end of the file, which update Stage, the display and MIDIError. MIDIError is the
 * shared state that gates opening the device, channel setup and PlayNote. The text kClosed keeps
 * the device shut until EnableSound(true) clears it. Calls whose failures do not matter run under
 * ErrorsIgnored, which makes onError return early. Waits go through sleepMs and letEventsRun,
 * which count nested event processing so that lettingEventsRun() can report it.
 */
#include "mciclass.h"

#include "dialogueservice.h"
#include "helpers.h"
#include "midioutput.h"
#include "scaleplayer.h"
#include "stringtable.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

// Runs the body with the output control's errors ignored: the control's failures inside message
// sending, volume and tempo changes do not concern the user.
struct ErrorsIgnored
{
    // A counter rather than a flag keeps errors ignored until every nested guard has ended.
    explicit ErrorsIgnored(int &counter) : counter_(counter) { ++counter_; }
    ~ErrorsIgnored() { --counter_; }
    ErrorsIgnored(const ErrorsIgnored &) = delete;
    ErrorsIgnored &operator=(const ErrorsIgnored &) = delete;
    int &counter_;
};

} // namespace

MCIClass::MCIClass(MIDIOutput &control, const StringTable &strings, DialogueService *dialogues, QObject *parent)
    : QObject(parent), m_control(control), m_strings(strings), m_dialogues(dialogues),
      m_random(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()))
{
    connect(&m_control, &MIDIOutput::MessageSent, this, &MCIClass::onMessageSent);
    connect(&m_control, &MIDIOutput::QueueEmpty, this, &MCIClass::onQueueEmpty);
    connect(&m_control, &MIDIOutput::Error, this, &MCIClass::onError);

    // Must be set before setMelodyOctave below, which adds it: with 12 and octave 0,
    // MelodyOctaveAdjusted becomes 0 + 12 + 32 = 44.
    vOneOctave = 12;
    // Must be set before setTempo, which multiplies the slider value by it.
    m_practiceFactor = 1.0f;
    // The tempo slider starts at 122.88, which is 120 beats per minute.
    setTempo(122.88f / 320.0f);
    // Restore sets the channels to 12, 13 and 14 and reapplies the tempo through
    // setPracticeTempo(1.0): 0.384 / 1.0 gives the same 0.384 back.
    Restore();
    setJazzOctave(0);
    setMelodyOctave(0);
    GuitarVol = 127;
    JazzVol = 100;
    MelodyVol = 100;
    MidiVolumeL = 45874;
    // This copies the left level to the right one. While the control is still closed nothing is
    // sent, and OpenOutputDevice applies the levels later.
    SetVolume();
    m_strumPractice = false;
    // InitJazz drops any scale player, and scalePlayer() creates a new one on first use.
    InitJazz();
    vMask = 1169;
}

MCIClass::~MCIClass() = default;

void MCIClass::setSequence(SequenceSource *sequence)
{
    // QPointer makes this null if the old sequence was destroyed, so only a live one is
    // disconnected.
    if (m_sequence) {
        disconnect(m_sequence, nullptr, this, nullptr);
    }
    m_sequence = sequence;
    if (sequence) {
        // Start and finish are copies, kept current by these connections and seeded below. A null
        // sequence leaves the old values in place.
        connect(sequence, &SequenceSource::StartChanged, this, [this](int16_t v) { Start = v; });
        connect(sequence, &SequenceSource::finishChanged, this, [this](int16_t v) { finish = v; });
        Start = sequence->Start();
        finish = sequence->finish();
    }
}

void MCIClass::setPluckDisplays(PluckDisplay *fretboard, PluckDisplay *pickEditor, PluckDisplay *melodyEditor)
{
    m_fretboardPlucks = fretboard;
    m_editorPlucks = pickEditor;
    m_melodyPictures = melodyEditor;
    // The active display depends on these pointers and on the mode flags, so it is recomputed
    // whenever any of them changes.
    m_pluckDisplay = choosePluckDisplay();
}

double MCIClass::drawRandom()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
}

// ---- Device and channels ------------------------------------------------------------------------

void MCIClass::OpenOutputDevice()
{
    // kClosed means the user switched sound off. The error is kept and the device stays shut until
    // EnableSound(true) clears it.
    if (MIDIError == kClosed) {
        return;
    }
    MIDIError.clear();
    if (m_control.state() != MIDIOutput::Closed) {
        return;
    }
    // A failure raises the control's Error event, whose handler keeps its text in MIDIError.
    m_control.setDevice(DeviceID);
    m_control.setAction(MIDIOutput::ActionOpen);
    m_control.setAction(MIDIOutput::ActionReset);
    m_control.setTag(0);
    m_control.setMessage(0);
    m_control.setTime(0);
    // A failed open may raise no Error event, so the state check covers that case with a text of
    // its own.
    if (m_control.state() == MIDIOutput::Closed && MIDIError.isEmpty()) {
        MIDIError = QStringLiteral("The MIDI output device %1 could not be opened.").arg(DeviceID);
    }
    // Volume and program changes are sent only to a device that opened without error.
    if (MIDIError.isEmpty()) {
        SetVolume();
        InitialiseChannels();
    }
}

void MCIClass::CloseOutputDevice()
{
    // A pass that runs on (a silent one animates the display by sleeping) ends with the device.
    MidiRequested = false;
    m_control.setAction(MIDIOutput::ActionClose);
}

void MCIClass::InitialiseChannels()
{
    if (!MIDIError.isEmpty()) {
        return;
    }
    // Status 192 + channel is a MIDI program change: with channels 12, 13 and 14 the statuses are
    // 204, 205 and 206, choosing the guitar, jazz and melody instruments.
    SendMIDIOut(uint8_t(192 + Channel), InstrumentType, 0, 0, MIDIOutput::ActionSend, 0, false);
    SendMIDIOut(uint8_t(192 + JChannel), JazzInstrType, 0, 0, MIDIOutput::ActionSend, 0, false);
    SendMIDIOut(uint8_t(192 + MChannel), MelodyInstrType, 0, 0, MIDIOutput::ActionSend, 0, false);
}

void MCIClass::EnableSound(bool Choice)
{
    if (Choice) {
        // The error is cleared first, kClosed included, or OpenOutputDevice would return at once.
        // Closing before opening makes the device open afresh.
        MIDIError.clear();
        CloseOutputDevice();
        OpenOutputDevice();
        emit soundMenuCaptionChanged(m_strings.text(121));
    } else {
        emit soundMenuCaptionChanged(m_strings.text(122));
        CloseOutputDevice();
        // Set after closing, so later Trigger calls, which reopen on any error, leave the device
        // shut and play silently.
        MIDIError = kClosed;
    }
}

void MCIClass::SetVolume()
{
    ErrorsIgnored guard(m_ignoreErrors);
    // Right always follows left, so the two levels are never set apart here.
    MidiVolumeR = MidiVolumeL;
    // Before the device opens nothing is sent; OpenOutputDevice calls SetVolume again once it has
    // opened.
    if (m_control.state() < MIDIOutput::Open) {
        return;
    }
    if (m_control.leftRightVolumeSupported()) {
        m_control.setLeftVolume(MidiVolumeL);
        m_control.setRightVolume(MidiVolumeR);
    } else if (m_control.volumeSupported()) {
        m_control.setLeftVolume(MidiVolumeL);
    }
}

bool MCIClass::Playing() const
{
    return m_control.state() == MIDIOutput::Playing;
}

// ---- Messages ----------------------------------------------------------------------------------------

void MCIClass::SendMIDIOut(uint8_t Message, int Data1, int Data2, int32_t TimeVal, int Action, int32_t MessageTag,
                           bool pBarend)
{
    // A data byte outside 0..127 cannot travel in a MIDI message (a melody note far above the
    // guitar's range, say): such a message is dropped rather than sent or written garbled.
    if (Data1 < 0 || Data1 > 127 || Data2 < 0 || Data2 > 127) {
        return;
    }
    ErrorsIgnored guard(m_ignoreErrors);
    if (MidiFileOut) {
        // The delta is the gap from the previous event, times kUnitMs, made integer; m_sumOfDeltas
        // keeps the total actually written.
        long long delta = MadeInteger((double(TimeVal) - m_previousFileTime) * kUnitMs);
        if (pBarend) {
            // At a bar end, the drift between the exact time of the previous event
            // (m_previousFileTime × kUnitMs) and the written total is folded into this delta. For
            // example, if 10 was written for an exact 10.42, this delta gains 0.42 before being
            // made integer, so the loss does not add up across bars.
            delta = MadeInteger(double(delta) + (m_previousFileTime * kUnitMs - double(m_sumOfDeltas)));
        }
        m_previousFileTime = TimeVal;
        // Without a sink the event is skipped, but the times and sums still advance, keeping later
        // deltas consistent.
        if (m_fileSink) {
            m_fileSink->writeEvent(Message, uint8_t(Data1), uint8_t(Data2), int32_t(delta));
        }
        m_sumOfDeltas += delta;
        return;
    }
    // The tag is set just before the action that uses it and reset to 0 after it, so later actions
    // do not carry it.
    m_control.setTag(MessageTag);
    m_control.setMessage(Message);
    m_control.setData1(uint8_t(Data1));
    m_control.setData2(uint8_t(Data2));
    // TimeVal is in delay units; the control gets milliseconds.
    m_control.setTime(double(TimeVal) * kUnitMs);
    m_control.setAction(Action);
    m_control.setTag(0);
}

void MCIClass::PlayNote(int Note, bool Choice)
{
    // Note is offset by 32 below, so notes above 95 pass this check but are then dropped by
    // SendMIDIOut's 0..127 test.
    if (!MIDIError.isEmpty() || Note < 1 || Note > 254) {
        return;
    }
    if (Choice) {
        // Choice true plays Note alone on the guitar channel: the previous note is stopped first
        // (note 32 on the first call, when none has been played).
        SendMIDIOut(uint8_t(128 + Channel), m_lastPlayedNote + 32, 0, 0, MIDIOutput::ActionSend, 0, false);
        SendMIDIOut(uint8_t(144 + Channel), Note + 32, GuitarVol, 0, MIDIOutput::ActionSend, 0, false);
        m_lastPlayedNote = int16_t(Note);
    } else {
        SendMIDIOut(uint8_t(128 + Channel), Note + 32, 0, 0, MIDIOutput::ActionSend, 0, false);
    }
}

// ---- Queue control -----------------------------------------------------------------------------

void MCIClass::outputMidiQueue()
{
    // Events run first, letting the windows handle input that arrived while chords were being
    // queued.
    letEventsRun();
    // The short wait before the queue starts is only needed once: starting a queue that already
    // plays changes nothing, and waiting after every chord would slow the queuing of long songs.
    if (m_control.state() != MIDIOutput::Playing) {
        TimerDelay(1);
    }
    ErrorsIgnored guard(m_ignoreErrors);
    m_control.setAction(MIDIOutput::ActionStart);
}

void MCIClass::Pause()
{
    // This call is not guarded, so a failure here reaches onError and is shown like any other.
    m_control.setAction(MIDIOutput::ActionPause);
}

void MCIClass::SilenceOutput()
{
    {
        ErrorsIgnored guard(m_ignoreErrors);
        m_control.setAction(MIDIOutput::ActionStop);
        // Clearing MidiRequested ends a running PlaySequence loop and stops QueueEmpty from
        // starting a new pass.
        MidiRequested = false;
        if (MIDIError.isEmpty()) {
            // Every note from 1 to 127 is switched off on all three channels (381 messages sent at
            // once), without knowing which ones sound.
            for (int16_t channel : {Channel, JChannel, MChannel}) {
                // Note numbers above 127 do not exist in MIDI: the sweep stops at 127.
                for (int note = 1; note <= 127; ++note) {
                    m_control.sendNow(uint8_t(128 + channel), uint8_t(note), 0);
                }
            }
        }
        // Only these control calls run with errors ignored; the guard ends before the signals
        // below.
        m_control.setAction(MIDIOutput::ActionReset);
    }
    // Nothing sounds any more: no string line may stay lit for a note that was cut short.
    emit stringLinesChanged(0);
    emit pickMenuCaptionChanged(m_strings.text(302));
    letEventsRun();
    const PlayerEnvironment &env = m_env ? *m_env : m_defaultEnv;
    // The marker is hidden under the same condition PlaySequence used to show it.
    if (env.sequencerVisible() && !env.strummerOpen()) {
        emit strumPictureVisible(false);
    }
    emit playButtonStateRequested(false);
}

// ---- Timing ---------------------------------------------------------------------------------------

void MCIClass::setTempo(float v)
{
    m_tempo = v * m_practiceFactor;
    // With slider 0.384 and factor 1: 0.384 × 120 × 2.6041… = 120. A non-finite result becomes 0,
    // and anything outside int16_t is clamped.
    const double bpm = double(m_tempo) * 120.0 * kUnitMs;
    const long long rounded = std::isfinite(bpm) ? MadeInteger(bpm) : 0;
    BeatsPerMinute = int16_t(
        std::clamp<long long>(rounded, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    if (BeatsPerMinute > 0) {
        // The adjustment is a percentage around 120: 240 gives +100, 60 gives 100 − 200 = −100 and
        // 120 gives 0. m_timeFactor for these tempos is 0.5, 2 and 1.
        const float adjustment = BeatsPerMinute > 120 ? float(BeatsPerMinute / 120.0 * 100.0 - 100.0)
                                                      : float(100.0 - 120.0 / BeatsPerMinute * 100.0);
        ErrorsIgnored guard(m_ignoreErrors);
        m_control.setTempoAdjustment(adjustment);
        m_timeFactor = float(120.0 / BeatsPerMinute);
    } else {
        // For a zero or negative tempo no adjustment is sent and Delay runs unscaled.
        m_timeFactor = 1.0f;
    }
}

void MCIClass::setPracticeTempo(float factor)
{
    // The slider value is recovered by undoing the old factor (0.192 with factor 0.5 gives 0.384);
    // with a zero factor m_tempo is taken as it is. A new factor of 0.5 then turns 120 into 60
    // beats per minute.
    const float slider = m_practiceFactor != 0.0f ? m_tempo / m_practiceFactor : m_tempo;
    m_practiceFactor = factor;
    setTempo(slider);
}

void MCIClass::Delay(int32_t msec)
{
    letEventsRun();
    // The argument is in delay units: 384 at 120 bpm gives 384 × 1 × 2.6041… = 1000 ms, and at 240
    // bpm 500 ms. Window events, such as a stop, are handled before and after the wait.
    sleepMs(MadeInteger(double(msec) * m_timeFactor * kUnitMs));
    letEventsRun();
}

void MCIClass::TimerDelay(int Msecs)
{
    letEventsRun();
    // Unlike Delay, Msecs is plain milliseconds and is not scaled by tempo.
    sleepMs(Msecs);
    letEventsRun();
}

void MCIClass::sleepMs(long long ms)
{
    if (ms <= 0) {
        return;
    }
    // An installed sleeper receives the wait capped at INT_MAX. Otherwise the thread blocks, and
    // no events run until letEventsRun is called again.
    if (m_sleeper) {
        m_sleeper(int(std::min<long long>(ms, std::numeric_limits<int>::max())));
    } else {
        QThread::msleep(static_cast<unsigned long>(ms));
    }
}

void MCIClass::letEventsRun()
{
    // The counter is what lettingEventsRun() reports: while processEvents runs, handlers may call
    // back into the player, and the object must not be destroyed.
    ++m_eventsRunning;
    QCoreApplication::processEvents();
    --m_eventsRunning;
}

// ---- Jazz and melody settings ------------------------------------------------------------------

void MCIClass::setJazzOctave(int16_t v)
{
    m_jazzOctave = v;
    JazzOctaveAdjusted = int16_t(v + 56);
}

void MCIClass::setMelodyOctave(int16_t v)
{
    m_melodyOctave = v;
    MelodyOctaveAdjusted = int16_t(v + vOneOctave + 32);
}

void MCIClass::InitJazz()
{
    JazzSequence = false;
    MelodySequence = false;
    stopAllJazz();
    ScaleChance = 0.0f;
    numberNotes = 8;
    // Dropping the scale player discards its state; the next scalePlayer() call builds a fresh
    // one.
    m_scale.reset();
}

void MCIClass::stopAllJazz()
{
    // JazzSequence and MelodySequence stay, so the next PlaySequence can derive these play flags
    // from them again.
    JazzOnly = false;
    PlayMelody = false;
    PlayArpeggio = false;
    PlayArpegMelody = false;
}

ScalePlayerClass &MCIClass::scalePlayer()
{
    if (!m_scale) {
        // The player is created lazily, so the mask forwarders below also bring it into being.
        m_scale = std::make_unique<ScalePlayerClass>(*this);
    }
    return *m_scale;
}

int32_t MCIClass::NoteMask(int index)
{
    return scalePlayer().NoteMask(index);
}

void MCIClass::setNoteMask(int index, int32_t value)
{
    scalePlayer().setNoteMask(index, value);
}

int32_t MCIClass::NoteMaskProb(int index)
{
    return scalePlayer().NoteMaskProb(index);
}

void MCIClass::setNoteMaskProb(int index, int32_t value)
{
    scalePlayer().setNoteMaskProb(index, value);
}

void MCIClass::SetMonteCarlo()
{
    scalePlayer().SetMonteCarlo();
}

void MCIClass::setScaleName(const QString &name)
{
    m_scaleName = name;
    emit scaleNameChanged(name);
    // Without an environment, the default one supplies the index.
    m_scaleIndex = (m_env ? *m_env : m_defaultEnv).scaleListIndex();
}

void MCIClass::setRequiredMelVol()
{
    // This uses integer division: with GuitarVol 127 the threshold is 42. A MelodyVol of 30 is
    // saved and raised to 127; a MelodyVol of 50 is left as it is and 0 is saved.
    if (GuitarVol / 3 > MelodyVol) {
        m_savedMelodyVol = MelodyVol;
        MelodyVol = GuitarVol;
    } else {
        m_savedMelodyVol = 0;
    }
}

void MCIClass::restoreMelVol()
{
    // 0 marks that nothing was saved. The saved value is not cleared, so a second call restores it
    // again.
    if (m_savedMelodyVol != 0) {
        MelodyVol = m_savedMelodyVol;
    }
}

// ---- Around a MIDI export ------------------------------------------------------------------------

void MCIClass::Store()
{
    // Only these two flags are saved; Restore puts them back as it resets the channels, the
    // practice factor and the output mode.
    m_savedJazzSequence = JazzSequence;
    m_savedPlayArpeggio = PlayArpeggio;
    EndPeriod = 0;
}

void MCIClass::Restore()
{
    Channel = 12;
    JChannel = 13;
    MChannel = 14;
    // Resetting the practice factor to 1 keeps the slider value, because the tempo is recomputed
    // from m_tempo divided by the old factor.
    setPracticeTempo(1.0f);
    MidiFileOut = false;
    JazzOnly = false;
    JazzSequence = m_savedJazzSequence;
    PlayArpeggio = m_savedPlayArpeggio;
}

// ---- Events of the output control ----------------------------------------------------------------

void MCIClass::onMessageSent(qint32 MessageTag)
{
    // Negative tags are stage markers kept in Stage; the others carry display bits that
    // ShowGraphics decodes.
    if (MessageTag < 0) {
        Stage = MessageTag;
    } else {
        ShowGraphics(MessageTag);
    }
}

void MCIClass::onQueueEmpty()
{
    const PlayerEnvironment &env = m_env ? *m_env : m_defaultEnv;
    // With the export window open, an empty queue starts nothing; Stage becomes 8 in either case.
    if (!env.exportWindowOpen()) {
        QueueEmpty();
    }
    Stage = 8;
}

void MCIClass::onError(qint16 ErrorCode, const QString &ErrorMessage)
{
    // Inside an ErrorsIgnored scope the error changes nothing, not even HideMidiError.
    if (ignoringErrors()) {
        return;
    }
    // Codes 0 and 8 count as success and clear MIDIError. Any other code stores the message, which
    // blocks channel setup, PlayNote and live output until it is cleared.
    if (ErrorCode != 0 && ErrorCode != 8) {
        if (!HideMidiError && m_dialogues) {
            ++m_eventsRunning; // the box runs events of its own
            m_dialogues->message(ErrorMessage, QString(), DialogueService::Buttons::Ok, DialogueService::Icon::Warning);
            --m_eventsRunning;
        }
        MIDIError = ErrorMessage;
    } else {
        MIDIError.clear();
    }
    // HideMidiError hides one box only, because it is reset after every error handled here.
    HideMidiError = false;
}
