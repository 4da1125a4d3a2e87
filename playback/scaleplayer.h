#pragma once

#include "playerinterfaces.h"

#include <array>
#include <cstdint>
#include <vector>

class MCIClass;

// The jazz backing and the melody of a chord: an improvised line of chord tones on the jazz (or
// melody) channel, or the chord's own melody notes. Everything goes into the player's queue (or the
// MIDI file), timed from the start of the chord and spanning exactly the length of its pick.
//
// Random choices come from the player's one generator (MCIClass::drawRandom): a rhythm pattern by
// weighted chance for every chord, a chord tone for every note.
class ScalePlayerClass
{
public:
    static constexpr int kPatterns = 4;
    // Rhythm presets by notes per bar.
    static constexpr std::array<int32_t, 4> kEightPerBar{17, 25, 85, 49};
    static constexpr std::array<int32_t, 4> kSixPerBar{1, 21, 13, 29};

    explicit ScalePlayerClass(MCIClass &player);

    // Statuses from the player's current channels.
    void InitPlay();
    int32_t NoteMask(int index) const;
    void setNoteMask(int index, int32_t value);
    int32_t NoteMaskProb(int index) const;
    void setNoteMaskProb(int index, int32_t value);
    // Rebuilds the chance table from the four weights.
    void SetMonteCarlo();
    // Number of places in the chance table, and the pattern at place p (1-based).
    int64_t chanceTableLength() const;
    int chanceTableEntry(int64_t p) const;
    // A pattern number 0..3 drawn by the weighted chance (pickRandomPattern).
    int pickRandomPattern();

    void PlayArpeg(int32_t pElapsed, bool pMelodyCh);
    void PlayNotes(const std::vector<MelodyNote> &pNotes, int32_t pElapsed);

    int16_t lastNote() const { return m_lastNote; }
    uint8_t jazzNoteOn() const { return m_jazzOn; }
    uint8_t melodyNoteOn() const { return m_melodyOn; }
    uint8_t melodyNoteOff() const { return m_melodyOff; }

    // Draws of a chord tone before the search gives up and takes the lowest allowed tone.
    static constexpr int kToneDraws = 64;

private:
    int32_t currentPickLength() const;

    MCIClass &m_player;
    uint8_t m_jazzOn = 144 + 13;
    uint8_t m_melodyOn = 144 + 14;
    uint8_t m_melodyOff = 128 + 14;
    std::array<int32_t, kPatterns> m_masks = kEightPerBar;
    std::array<int32_t, kPatterns> m_weights{50, 50, 50, 50};
    // The chance table as the weights it was built from: pattern k fills table[k] places in turn.
    std::array<int64_t, kPatterns> m_table{1, 1, 1, 1};
    int16_t m_lastNote = 0;
    int m_lastMelodyNote = 0;
};
