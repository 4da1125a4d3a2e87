// The player: a chord or a sequence of chords, each with its pick, turned into timed note events on
// the output control's queue (or into MIDI file events), with the display following the tags.

#include "helpers.h"
#include "mciclass.h"
#include "messagetag.h"
#include "midioutput.h"
#include "scaleplayer.h"
#include "stringtable.h"

#include <QCoreApplication>

// ---- The sequence as the player reads it ----------------------------------------------------------

void MCIClass::selectPosition(int16_t position)
{
    // With a sequence, its pointer is moved; with only a chord source, chord 0 is selected
    // whatever the position.
    if (m_sequence) {
        m_sequence->setPointer(position);
    } else if (m_chords) {
        m_chords->selectChord(0);
    }
}

int32_t MCIClass::pickChoice(int16_t position) const
{
    // The pick for a position is the sequence's strum, else the pick source's current pick, else
    // 0.
    return m_sequence ? m_sequence->StrumFromPointer(position) : (m_picks ? m_picks->CurrentPointer() : 0);
}

int16_t MCIClass::positionLimit(int16_t position) const
{
    return m_sequence ? m_sequence->LimitAt(position) : (m_picks ? m_picks->Limit() : 0);
}

bool MCIClass::positionMuted(int16_t position) const
{
    // Without a sequence every chord counts as muted, so each chord change stops the strings still
    // sounding.
    return m_sequence ? m_sequence->MuteAt(position) : true;
}

int16_t MCIClass::positionChord(int16_t position) const
{
    return m_sequence ? m_sequence->ChordPointer(position) : 0;
}

// ---- Commands ---------------------------------------------------------------------------------------

void MCIClass::Play()
{
    const PlayerEnvironment &env = m_env ? *m_env : m_defaultEnv;
    // PlaySequence adds one to vNoSound per chord and wraps the range while it is below −1. From
    // −10, a one-chord range plays 9 times; a 3-chord range ends after 9 chords (at −1); a 4-chord
    // range wraps at −6 and −2 and ends after 12 chords. From 0 the range plays once.
    vNoSound = env.midiButtonDown() ? 0 : -10;
    // The next handled error, such as a failed reopen in Trigger, sets MIDIError without a message
    // box.
    HideMidiError = true;
    emit arrowPointerRequested();
    emit pickMenuCaptionChanged(m_strings.text(305));
    letEventsRun();
    emit playButtonStateRequested(true);
    // With the export window open, only the display changes and nothing is queued here.
    if (!env.exportWindowOpen()) {
        Trigger();
    }
}

void MCIClass::Trigger()
{
    // Any error gets one reopen attempt per pass, except kClosed, which OpenOutputDevice keeps.
    if (!MIDIError.isEmpty()) {
        CloseOutputDevice();
        OpenOutputDevice();
    }
    // A new pass starts from an empty queue: what a paused pass (or one stopped while it was
    // still being queued) left behind is discarded instead of being played with it.
    if (m_control.state() != MIDIOutput::Closed) {
        m_control.setAction(MIDIOutput::ActionStop);
        m_control.setAction(MIDIOutput::ActionReset);
    }
    // Instruments are sent after the reset, and not at all while MIDIError is set.
    InitialiseChannels();
    // This must be true before PlaySequence: its loop runs only while the flag stays set, and
    // QueueEmpty restarts only if it is still set.
    MidiRequested = true;
    PlaySequence(false);
}

void MCIClass::PlayOnce()
{
    // Nothing happens while an error is pending or the queue is playing, so a single pass never
    // mixes with another.
    if (!MIDIError.isEmpty() || Playing()) {
        return;
    }
    m_playOnce = true;
    Trigger();
    // Cleared once the pass is queued: PlaySequence queues the whole range before returning, and
    // when the queue empties QueueEmpty finds nothing requested and only clears m_playOnce.
    MidiRequested = false;
}

void MCIClass::QueueEmpty()
{
    {
        // The finished queue is stopped and reset before anything new is queued.
        m_control.setAction(MIDIOutput::ActionStop);
        m_control.setAction(MIDIOutput::ActionReset);
    }
    if (MidiRequested) {
        m_control.setTag(0);
        m_control.setMessage(0);
        const PlayerEnvironment &env = m_env ? *m_env : m_defaultEnv;
        // With the sequencer shown, a full Trigger restarts the pass, reopening and resetting
        // again; otherwise the pass is queued straight away, unless this was a single pass.
        if (env.sequencerVisible()) {
            Trigger();
        } else if (!m_playOnce) {
            PlaySequence(false);
        }
    }
    // Every queue that empties ends a single pass.
    m_playOnce = false;
}

void MCIClass::setFullSequenceTimeExtra(bool on)
{
    // The value is 1536 delay units scaled by 120 / BeatsPerMinute: 1536 at 120 and 768 at 240. It
    // is fixed at call time, so a later tempo change does not update it; PlaySequence adds it at
    // the end of a pass.
    m_fullSequenceExtra = on && BeatsPerMinute > 0 ? int32_t(MadeInteger(1536.0 / (BeatsPerMinute / 120.0))) : 0;
}

// ---- Pluck displays -----------------------------------------------------------------------------

PluckDisplay *MCIClass::choosePluckDisplay() const
{
    // m_anonChords takes precedence over strum practice; with neither set, no display follows the
    // play.
    if (m_anonChords) {
        return m_melodyPictures;
    }
    if (m_strumPractice) {
        return m_pickEdit ? m_editorPlucks : m_fretboardPlucks;
    }
    return nullptr;
}

void MCIClass::setStrumPracticeActive(bool on)
{
    m_strumPractice = on;
    m_pluckDisplay = choosePluckDisplay();
}

void MCIClass::setPickEditActive(bool on)
{
    m_pickEdit = on;
    // Turning pick edit on also turns strum practice on. Turning it off leaves strum practice as
    // it was, and the display is chosen again either way.
    setStrumPracticeActive(on ? true : m_strumPractice);
}

void MCIClass::setAnonChordsActive(bool on)
{
    m_anonChords = on;
    // The highlight index belongs to the previous display, so it is forgotten.
    m_previousHighlight = -1;
    m_pluckDisplay = choosePluckDisplay();
}

void MCIClass::ShowGraphics(int32_t MessageTag)
{
    const bool chordChange = (MessageTag & MessageTags::ChordChange) != 0;
    const bool pickStep = (MessageTag & MessageTags::PickStep) != 0;
    const int stepIndex = MessageTags::step(MessageTag);

    // This runs only in strum practice or pick edit, with a display and m_anonChords off. Every
    // pluck's timer then follows the tempo.
    if ((m_strumPractice || m_pickEdit) && m_pluckDisplay && !m_anonChords) {
        PluckDisplay &plucks = *m_pluckDisplay;
        // The interval is 200 scaled by 120 / BeatsPerMinute: 200 at 120 and 100 at 240, and 200
        // if the tempo is not positive.
        const int interval = BeatsPerMinute > 0 ? int(MadeInteger(200.0 / (BeatsPerMinute / 120.0))) : 200;
        for (int k = 0; k < plucks.count(); ++k) {
            if (chordChange) {
                // Yellow plucks keep their colour, here and below. A chord change turns every
                // other pluck red and stops all timers.
                if (plucks.color(k) != PluckDisplay::Yellow) {
                    plucks.setColor(k, PluckDisplay::Red);
                }
                plucks.setTimerEnabled(k, false);
            }
            plucks.setTimerInterval(k, interval);
        }
        if (pickStep) {
            // A step beyond the pictures made so far grows the display before it is coloured, and
            // the new picture gets the interval too.
            if (stepIndex >= plucks.count()) {
                plucks.ensure(stepIndex);
                plucks.setTimerInterval(stepIndex, interval);
            }
            // The current step turns blue with its timer running; a yellow one keeps its colour
            // and its timer stays off.
            if (plucks.color(stepIndex) != PluckDisplay::Yellow) {
                plucks.setColor(stepIndex, PluckDisplay::Blue);
                plucks.setTimerEnabled(stepIndex, true);
            } else {
                plucks.setTimerEnabled(stepIndex, false);
            }
        }
    }

    // Sent for every tag, so a tag of 0 turns all string lines off.
    emit stringLinesChanged(MessageTag & MessageTags::StringMask);

    if (chordChange) {
        const int position = MessageTags::position(MessageTag);
        emit strumPicturePositioned(position);
        // In strum practice, pick practice also moves to the pick of the new position.
        if (m_strumPractice) {
            emit practicePicksRequested(pickChoice(int16_t(position)));
        }
    }

    // With m_anonChords, one picture is lit at a time: the previous step goes back to red and this
    // one turns blue, leaving yellow ones untouched.
    if (m_anonChords && pickStep && m_pluckDisplay) {
        PluckDisplay &pictures = *m_pluckDisplay;
        if (stepIndex >= pictures.count()) {
            pictures.ensure(stepIndex);
        }
        if (m_previousHighlight >= 0 && m_previousHighlight < pictures.count() &&
            pictures.color(m_previousHighlight) != PluckDisplay::Yellow) {
            pictures.setColor(m_previousHighlight, PluckDisplay::Red);
        }
        if (pictures.color(stepIndex) != PluckDisplay::Yellow) {
            pictures.setColor(stepIndex, PluckDisplay::Blue);
        }
        m_previousHighlight = stepIndex;
    }
    letEventsRun();
}

// ---- One pass -------------------------------------------------------------------------------------

void MCIClass::PlaySequence(bool pFileOut)
{
    const PlayerEnvironment &env = m_env ? *m_env : m_defaultEnv;
    // Every SendMIDIOut during the pass goes to the file sink when pFileOut is set; Restore clears
    // it again.
    MidiFileOut = pFileOut;
    bool newChord = false;
    int32_t lastNoteOnTime = 0;
    const auto noteOn = uint8_t(144 + Channel);
    const auto noteOff = uint8_t(128 + Channel);

    // The melody is arpeggiated when a melody is sequenced but there is no chord source or it has
    // no chord notes.
    PlayArpegMelody = MelodySequence && !(m_chords && m_chords->hasChordNotes());
    const bool strummerOpen = env.strummerOpen();
    // Live passes choose their backing from the current mode; a file export keeps the flags as
    // they are.
    if (!pFileOut) {
        const int task = env.currentTask();
        if (setupActive) {
            PlayArpeggio = JazzSequence;
            PlayMelody = MelodySequence;
        } else if (task >= 1 && task <= 4) {
            PlayArpeggio = false;
            PlayArpegMelody = false;
            if ((task == 1 || task == 2) && !env.chordSelectorFromChordPanel()) {
                PlayMelody = false;
            }
        } else if (!strummerOpen) {
            PlayArpeggio = JazzSequence;
            PlayMelody = MelodySequence;
            // This adds 768 delay units of tail, kept only while the export window is open (it is
            // cleared just below otherwise).
            EndPeriod = 768;
        }
    }
    if (!env.exportWindowOpen()) {
        EndPeriod = 0;
    }
    // A file export always produces events; a live pass does so only while no MIDI error is
    // pending, kClosed included.
    const bool output = pFileOut || MIDIError.isEmpty();
    const bool backing = !strummerOpen && (PlayMelody || PlayArpeggio);
    const bool silent = !output; // a MIDI error and no file: the display is animated by sleeping
    // The scale player is prepared only when it will be asked for notes at each chord end.
    if (output && backing) {
        scalePlayer().InitPlay();
    }

    // Start of the pass.
    int pointer = Start; // wider than a cell number: a range ending at the last cell cannot wrap
    selectPosition(int16_t(pointer));
    // This is the same condition SilenceOutput uses to hide the marker.
    const bool markerShown = env.sequencerVisible() && !strummerOpen;
    if (markerShown) {
        emit strumPicturePositioned(int(pointer));
        emit strumPictureVisible(true);
    }
    if (m_picks) {
        m_picks->setCurrentPointer(pickChoice(int16_t(pointer)));
    }
    if (m_strumPractice) {
        emit practicePicksRequested(pickChoice(Start));
    }
    int stringMask = 0;
    int32_t tag = 0;
    int step = 0;
    // The per-pass state starts empty. m_previousFileTime and m_sumOfDeltas start at 0, so the
    // file's first delta counts from the start of the pass.
    m_sounding.fill(0);
    TotalTime = 0;
    int32_t chordStart = 0;
    int32_t intervalStart = 0;
    int32_t slept = 0;
    m_previousFileTime = 0;
    m_sumOfDeltas = 0;
    m_control.setTag(0);
    bool queued = false;
    bool barEnd = false;

    // Guitar events are queued at TotalTime, the pass clock in delay units.
    auto guitarOut = [&](uint8_t status, int note, int velocity, int32_t msgTag, bool pBarend) {
        SendMIDIOut(status, note, velocity, TotalTime, MIDIOutput::ActionQueue, msgTag, pBarend);
    };

    // MidiRequested can become false while events run inside the loop (in Delay, ShowGraphics or
    // outputMidiQueue), which ends the pass after the current step.
    while (pointer <= finish && MidiRequested) {
        // A non-negative value is the delay before a pluck; a negative one ends an interval.
        // Without picks, every step is a pluck at delay 0 on string 1.
        const int32_t d = m_picks ? m_picks->DelayOut(step) : 0;
        if (d >= 0) {
            // A pluck.
            const int s = std::clamp<int>(m_picks ? m_picks->Strings(step) : 1, 1, 6);
            // newChord starts false, so the first chord's first pluck neither mutes nor carries a
            // chord-change tag; the marker was positioned explicitly above.
            if (newChord) {
                stringMask = 0;
                if (positionMuted(int16_t(pointer))) {
                    for (int string = 1; string <= 6; ++string) {
                        if (m_sounding[size_t(string)] != 0) {
                            // Only notes that were sent are stopped (a jazz-only pass sends none).
                            if (output && !JazzOnly) {
                                // Note-offs for a muted chord change are queued at the current
                                // TotalTime, before this pluck's delay is added, and only the
                                // first event after a bar end carries pBarend.
                                guitarOut(noteOff, m_sounding[size_t(string)], 0, 0, barEnd);
                                barEnd = false;
                            }
                            m_sounding[size_t(string)] = 0;
                        }
                    }
                }
                if (markerShown) {
                    // The tag rides on the next note event sent and is then cleared.
                    tag = MessageTags::chordChange(pointer);
                }
            }
            // A string that this chord does not sound only moves the clock.
            if (m_chords && !m_chords->sounds(s)) {
                TotalTime += d;
                newChord = false;
            } else {
                const int note = (m_chords ? m_chords->note(s) : 0) + 32;
                TotalTime += d;
                if (output && !JazzOnly) {
                    // A string still ringing is stopped by a note-on with velocity 0, which MIDI
                    // treats as a note-off, and this event takes any pending tag.
                    if (m_sounding[size_t(s)] != 0) {
                        guitarOut(noteOn, m_sounding[size_t(s)], 0, tag, barEnd);
                        tag = 0;
                        queued = true;
                        barEnd = false;
                    }
                } else if (!JazzOnly) {
                    // In a silent pass, the pass waits the pluck's delay itself and shows the tag,
                    // and slept keeps the part of the interval already waited.
                    Delay(d);
                    slept += d;
                    if (!pFileOut) {
                        ShowGraphics(tag);
                    }
                }
                const int16_t editVolume = m_picks ? m_picks->EditVolume(step) : 0;
                // The pick's step volume is scaled by GuitarVol: 100 stays 100 with GuitarVol 127,
                // and becomes 100 × 64 / 127 ≈ 50 with 64, before being made integer.
                const auto velocity = int(MadeInteger(double(editVolume) * GuitarVol / 127.0));
                // The note is recorded even when nothing is sent, so a later mute or the end of
                // the pass clears it. Notes above 127 are stored, but every message for them is
                // dropped.
                m_sounding[size_t(s)] = uint8_t(std::clamp(note, 0, 255));
                if (!pFileOut) {
                    // Plucks closer than 8 × BPM / 120 units to the previous note-on light
                    // together. At 120 bpm, a pluck 5 units later adds its string line, while one
                    // 10 units later replaces the lines with its own.
                    if (TotalTime - lastNoteOnTime >= 8.0 * BeatsPerMinute / 120.0) {
                        stringMask = 1 << (s - 1);
                    } else {
                        stringMask |= 1 << (s - 1);
                    }
                    if (m_strumPractice) {
                        // The step index rides in the tag so that ShowGraphics can colour that
                        // pluck.
                        tag |= MessageTags::pickStep(step);
                    }
                }
                if (output && !JazzOnly) {
                    // This note-on carries the whole display tag; tag is then cleared so no later
                    // event repeats it.
                    guitarOut(noteOn, note, velocity, tag + stringMask, barEnd);
                    barEnd = false;
                    tag = 0;
                    queued = true;
                } else if (!JazzOnly && !pFileOut) {
                    ShowGraphics(tag + stringMask);
                    tag = 0;
                }
                lastNoteOnTime = TotalTime;
                newChord = false;
            }
        } else {
            // The end of an interval: the next interval starts a full interval after this one began.
            if (!(pFileOut && backing)) {
                newChord = true;
            }
            const int32_t written = m_picks ? m_picks->Delay(step) : d;
            // written is negative here, so intervalStart moves forward by its size and TotalTime
            // jumps there, whatever the plucks inside used: start 0, plucks of 10 and 10 and
            // written −96 give 96, not 20.
            intervalStart -= written;
            TotalTime = intervalStart;
            if (silent && !pFileOut && !JazzOnly) {
                // A silent pass sleeps for the rest of the interval: 96 − 20 = 76 units in that
                // example.
                Delay(std::abs(written) - slept);
            }
            slept = 0;
        }

        // positionLimit is the last step index of this chord's pick.
        if (step < positionLimit(int16_t(pointer))) {
            ++step;
            continue;
        }

        // The chord is done.
        newChord = true;
        // Backing for the chord is queued from chordStart, the TotalTime at which the chord began.
        if (output && backing) {
            ScalePlayerClass &scale = scalePlayer();
            if (PlayArpegMelody && PlayMelody) {
                scale.PlayArpeg(chordStart, true);
            } else if (PlayMelody) {
                scale.PlayNotes(m_chords ? m_chords->melody() : std::vector<MelodyNote>{}, chordStart);
            }
            if (PlayArpeggio) {
                scale.PlayArpeg(chordStart, false);
            }
            // Backing counts as queued output even if it sent no message, so the pass then ends
            // without SilenceOutput.
            queued = true;
        }
        ++pointer;
        chordStart = TotalTime;
        ++vNoSound;
        step = 0;
        if (!pFileOut) {
            // The queue is started after every chord, so playback begins while later chords are
            // still being queued.
            outputMidiQueue();
        }
        if (pointer <= finish) {
            selectPosition(int16_t(pointer));
            if (m_picks) {
                m_picks->setCurrentPointer(pickChoice(int16_t(pointer)));
            }
        } else if (vNoSound < -1) {
            pointer = Start;
            selectPosition(int16_t(pointer));
            // The first chord comes round again with its own pick.
            if (m_picks) {
                m_picks->setCurrentPointer(pickChoice(int16_t(pointer)));
            }
        }
        // This marks the next guitar event, so the file's delta drift is settled there.
        barEnd = true;
    }

    // End of the pass.
    if (env.exportWindowOpen()) {
        // The tail moves the closing note-offs later so the last chord rings on: EndPeriod while
        // the export window is open, and the full-sequence extra unless pick edit or the strummer
        // is on.
        TotalTime += EndPeriod;
    }
    if (!m_pickEdit && !strummerOpen) {
        TotalTime += m_fullSequenceExtra;
    }
    for (int string = 1; string <= 6; ++string) {
        if (m_sounding[size_t(string)] != 0 && output && !JazzOnly) {
            guitarOut(noteOff, m_sounding[size_t(string)], 0, 0, false);
        }
        m_sounding[size_t(string)] = 0;
    }
    // The source is left at the first chord of the range and vNoSound is reset, so a pass that
    // QueueEmpty starts again plays the range once.
    selectPosition(Start);
    vNoSound = 0;
    // If something was queued, the queue plays out and QueueEmpty ends or repeats the pass.
    // Otherwise, as in a silent pass, SilenceOutput tidies up at once.
    if (queued) {
        return;
    }
    SilenceOutput();
}
