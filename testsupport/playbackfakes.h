/*
 * Implements the player's source interfaces with public members that tests set and read directly.
 * FakeChords answers for the chord stored under the selected slot, falls back to a default-built
 * chord when that slot is absent, and logs every selection. FakePicks keeps step lists by key and
 * answers for the current key, giving defaults for missing steps. FakeEnvironment returns its
 * fields as the windows' state. FakePlucks keeps parallel colour, timer and interval vectors that
 * grow on ensure() and throw through at() when an index is out of range.
 */
#pragma once

#include "playerinterfaces.h"

#include <array>
#include <cstdlib>
#include <map>
#include <vector>

// Stand-ins for the chord model, the picks, the windows' state and the pluck pictures.

struct FakeChord
{
    std::array<int16_t, 6> notes{11, 16, 20, 23, 28, 32}; // strings 1..6
    std::array<bool, 6> sounds{true, true, true, true, true, true};
    int16_t root = 4;
    int32_t typeMask = 0x91; // root, major third, fifth
    // A non-empty melody is what makes hasChordNotes() true.
    std::vector<MelodyNote> melody;
};

// Only the notes and the root change; every string sounds, and the type mask and the empty melody
// keep their defaults.
inline FakeChord chordOf(std::array<int16_t, 6> notes, int16_t root)
{
    FakeChord chord;
    chord.notes = notes;
    chord.root = root;
    return chord;
}

class FakeChords : public ChordSource
{
public:
    // Slot 0 holds a default chord from the start, matching selected = 0.
    std::map<int16_t, FakeChord> slotTable{{0, FakeChord{}}};
    int16_t selected = 0;
    std::vector<int16_t> selections;

    void selectChord(int16_t slot) override
    {
        selected = slot;
        selections.push_back(slot);
    }
    int16_t selectedChord() const override { return selected; }
    const FakeChord &cur() const
    {
        // A selected slot missing from slotTable reads as this default chord, not as an error.
        static const FakeChord empty{};
        auto it = slotTable.find(selected);
        return it == slotTable.end() ? empty : it->second;
    }
    // A string outside 1..6 gives note 0 and sounds false.
    int16_t note(int s) const override { return s >= 1 && s <= 6 ? cur().notes[size_t(s - 1)] : int16_t(0); }
    bool sounds(int s) const override { return s >= 1 && s <= 6 && cur().sounds[size_t(s - 1)]; }
    int16_t root() const override { return cur().root; }
    int32_t typeMask() const override { return cur().typeMask; }
    bool hasChordNotes() const override { return !cur().melody.empty(); }
    std::vector<MelodyNote> melody() const override { return cur().melody; }
};

struct Step
{
    int16_t string;
    int32_t delay; // written delay; the played delay equals it (attack 128)
    int16_t volume;
};

class FakePicks : public PickSource
{
public:
    std::map<int32_t, std::vector<Step>> picks;
    int32_t current = 1;
    int newSequences = 0;

    // Returns null when the current key has no steps or i is outside them. Every accessor checks
    // it, so bad indexes give defaults rather than failing.
    const Step *step(int i) const
    {
        auto it = picks.find(current);
        if (it == picks.end() || i < 0 || i >= int(it->second.size())) {
            return nullptr;
        }
        return &it->second[size_t(i)];
    }
    int32_t CurrentPointer() const override { return current; }
    void setCurrentPointer(int32_t key) override { current = key; }
    // A missing step or a zero string reads as string 1.
    int16_t Strings(int i) const override { return step(i) && step(i)->string != 0 ? step(i)->string : int16_t(1); }
    int32_t Delay(int i) const override { return step(i) ? step(i)->delay : 0; }
    int32_t DelayOut(int i) const override
    {
        // The attack rule at 128: plucks as written, an interval end is minus what is left of it.
        auto it = picks.find(current);
        // The null check also guarantees that it is a valid entry in the loop below.
        if (!step(i)) {
            return 0;
        }
        if (step(i)->delay >= 0) {
            return step(i)->delay;
        }
        int32_t sum = 0;
        // The loop sums back only over the steps since the previous interval end. With strum(4)
        // and i = 6, it adds six 4s to get 24 and returns -|24 - 768| = -744.
        for (int k = i - 1; k >= 0 && it->second[size_t(k)].delay >= 0; --k) {
            sum += it->second[size_t(k)].delay;
        }
        return -std::abs(sum + step(i)->delay);
    }
    int16_t EditVolume(int i) const override { return step(i) ? step(i)->volume : int16_t(0); }
    // This is the index of the last step, so strum's seven steps give 6. A key with no steps also
    // gives 6.
    int16_t Limit() const override
    {
        auto it = picks.find(current);
        return it == picks.end() ? int16_t(6) : int16_t(it->second.size() - 1);
    }
    // Only interval ends count: strum(4) totals 768, and its plucks' delays add nothing.
    int32_t TotalDelayFromKey(int32_t key) const override
    {
        auto it = picks.find(key);
        int32_t total = 0;
        if (it != picks.end()) {
            for (const Step &s : it->second) {
                total += s.delay < 0 ? -s.delay : 0;
            }
        }
        return total;
    }
    // This only counts the calls, so tests can check how often the player started a sequence.
    void newSequence() override { ++newSequences; }
};

// A strum over strings 1..6, each `delay` after the one before, then the end of an interval.
inline std::vector<Step> strum(int32_t delay, int32_t interval = 768, int16_t volume = 127)
{
    std::vector<Step> steps;
    for (int16_t s = 1; s <= 6; ++s) {
        steps.push_back({s, delay, volume});
    }
    // The closing step is told apart by its negative delay, and it has volume 0.
    steps.push_back({1, -interval, 0});
    return steps;
}

class FakeEnvironment : public PlayerEnvironment
{
public:
    int task = 1;
    bool sequencer = false;
    bool strummer = false;
    bool exportOpen = false;
    bool fromChordPanel = false;
    bool midiButton = true;
    int16_t scaleIndex = 0;

    int currentTask() const override { return task; }
    bool sequencerVisible() const override { return sequencer; }
    bool strummerOpen() const override { return strummer; }
    bool exportWindowOpen() const override { return exportOpen; }
    bool chordSelectorFromChordPanel() const override { return fromChordPanel; }
    bool midiButtonDown() const override { return midiButton; }
    int16_t scaleListIndex() const override { return scaleIndex; }
};

class FakePlucks : public PluckDisplay
{
public:
    std::vector<int32_t> colors;
    std::vector<bool> timers;
    std::vector<int> intervals;
    // Each pluck starts Red, with its timer off and interval 0.
    explicit FakePlucks(int n = 0) : colors(size_t(n), Red), timers(size_t(n), false), intervals(size_t(n), 0) {}
    int count() const override { return int(colors.size()); }
    void ensure(int k) override
    {
        // All three vectors grow together so that index k becomes valid. They never shrink.
        if (k >= count()) {
            colors.resize(size_t(k) + 1, Red);
            timers.resize(size_t(k) + 1, false);
            intervals.resize(size_t(k) + 1, 0);
        }
    }
    // at() throws std::out_of_range for a k not made by the constructor or ensure().
    int32_t color(int k) const override { return colors.at(size_t(k)); }
    void setColor(int k, int32_t c) override { colors.at(size_t(k)) = c; }
    void setTimerEnabled(int k, bool e) override { timers.at(size_t(k)) = e; }
    void setTimerInterval(int k, int ms) override { intervals.at(size_t(k)) = ms; }
};
