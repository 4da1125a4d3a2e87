#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// What the player needs of the program around it, each as a small interface that the chord model,
// the pick collection, the windows and the MIDI file writer implement (or adapt to). The player
// holds plain pointers; a missing one reads as "nothing there".

// One melody note of a chord: an absolute note, begin and duration in 720ths of the chord.
struct MelodyNote
{
    int16_t Pitch = 0;
    float Begin = 0.0f;
    float Duration = 0.0f;
};

// The chord model as the player and the sequence see it: a selected slot (0 the chord being worked
// on, 1..105 the stored chords) and its strings.
class ChordSource
{
public:
    virtual ~ChordSource() = default;
    // Makes slot `slot` the one every read below refers to.
    virtual void selectChord(int16_t slot) = 0;
    virtual int16_t selectedChord() const = 0;
    // Absolute note of string s (1..6); MIDI note = note + 32.
    virtual int16_t note(int s) const = 0;
    // The string is played (its mute value is 0).
    virtual bool sounds(int s) const = 0;
    // Root note class 1..12.
    virtual int16_t root() const = 0;
    // Interval mask of the chord's type: bit n = the note n semitones above the root.
    virtual int32_t typeMask() const = 0;
    // The slot has a melody with at least one note.
    virtual bool hasChordNotes() const = 0;
    virtual std::vector<MelodyNote> melody() const = 0;
};

// The pick collection as the player and the sequence see it. Reads of a missing pick or step give
// the collection's defaults (string 1, delays 0, volume 0, Limit 6 for the current pick).
class PickSource
{
public:
    virtual ~PickSource() = default;
    virtual int32_t CurrentPointer() const = 0;
    virtual void setCurrentPointer(int32_t key) = 0;
    // Steps of the current pick, indexed from 0.
    virtual int16_t Strings(int i) const = 0;
    virtual int32_t Delay(int i) const = 0;      // as written: a pluck's delay, or minus an interval's length
    virtual int32_t DelayOut(int i) const = 0;   // as played (after the attack rule)
    virtual int16_t EditVolume(int i) const = 0; // loudness 0..127 as stored
    virtual int16_t Limit() const = 0;           // index of the last step
    // Sum of the lengths of the pick's interval ends (its total length in delay units).
    virtual int32_t TotalDelayFromKey(int32_t key) const = 0;
    // A new song begins: the song's picks are dropped.
    virtual void newSequence() {}
};

// One indexed set of small pictures that follow the steps of a pick (the fretboard's or the pick
// editor's plucks, or the melody editor's note pictures), with one timer per picture.
class PluckDisplay
{
public:
    static constexpr int32_t Red = 255;
    static constexpr int32_t Blue = 16711680;
    static constexpr int32_t Yellow = 65535;

    virtual ~PluckDisplay() = default;
    virtual int count() const = 0;
    // Creates pictures (and timers) up to index k when there are fewer.
    virtual void ensure(int k) = 0;
    virtual int32_t color(int k) const = 0;
    virtual void setColor(int k, int32_t color) = 0;
    virtual void setTimerEnabled(int k, bool enabled) = 0;
    virtual void setTimerInterval(int k, int ms) = 0;
};

// The state of the program that the player reads. The defaults are those of a program that only
// shows the Library chords task.
class PlayerEnvironment
{
public:
    virtual ~PlayerEnvironment() = default;
    // 1 library, 2 designer, 3 matcher, 4 stored chords, 5 sequencer.
    virtual int currentTask() const { return 1; }
    virtual bool sequencerVisible() const { return false; }
    // The pick groups manager is open.
    virtual bool strummerOpen() const { return false; }
    virtual bool exportWindowOpen() const { return false; }
    // The chord selector window was opened from the main window's chord panel.
    virtual bool chordSelectorFromChordPanel() const { return false; }
    // The main window's MIDI (sound) button is down.
    virtual bool midiButtonDown() const { return true; }
    // List index of the chord selector's scale list.
    virtual int16_t scaleListIndex() const { return 0; }
};

// Where the events go while a MIDI file is written: status, data and the delta time in
// milliseconds since the previous event.
class MidiFileSink
{
public:
    virtual ~MidiFileSink() = default;
    virtual void writeEvent(uint8_t status, uint8_t data1, uint8_t data2, int32_t delta) = 0;
};
