/*
 * Generates a chord's jazz backing and melody as queued MIDI messages through the player's
 * SendMIDIOut. Rhythm patterns are masks of up to 31 slots, one chosen per chord by weighted
 * chance: SetMonteCarlo copies the weights into m_table, and pickRandomPattern maps a single
 * random draw onto that table. PlayArpeg divides the pick's length into equal slots and starts a
 * chord tone wherever the pattern has a bit set, ending the one before; PlayNotes scales the
 * melody's 720ths to the pick's length. The statuses come from the player's channels, and InitPlay
 * must run again when those change.
 */
#include "scaleplayer.h"

#include "helpers.h"
#include "mciclass.h"
#include "messagetag.h"
#include "midioutput.h"

#include <cmath>

namespace {

// A pitch class 1..12 from any note: the remainder by 12, 0 becoming 12.
int16_t oneToTwelve(int note)
{
    // Works for negative notes too: -1 gives 11, and 24 gives 12.
    const int r = ((note % 12) + 12) % 12;
    return int16_t(r == 0 ? 12 : r);
}

bool validIndex(int index)
{
    return index >= 0 && index < ScalePlayerClass::kPatterns;
}

} // namespace

ScalePlayerClass::ScalePlayerClass(MCIClass &player) : m_player(player)
{
    InitPlay();
}

void ScalePlayerClass::InitPlay()
{
    m_jazzOn = uint8_t(144 + m_player.JChannel);
    m_melodyOn = uint8_t(144 + m_player.MChannel);
    m_melodyOff = uint8_t(128 + m_player.MChannel);
}

int32_t ScalePlayerClass::NoteMask(int index) const
{
    return validIndex(index) ? m_masks[size_t(index)] : 0;
}

void ScalePlayerClass::setNoteMask(int index, int32_t value)
{
    if (validIndex(index)) {
        m_masks[size_t(index)] = value;
    }
}

int32_t ScalePlayerClass::NoteMaskProb(int index) const
{
    return validIndex(index) ? m_weights[size_t(index)] : 0;
}

void ScalePlayerClass::setNoteMaskProb(int index, int32_t value)
{
    if (validIndex(index)) {
        m_weights[size_t(index)] = value;
    }
}

void ScalePlayerClass::SetMonteCarlo()
{
    // Kept as counts rather than a table of bytes: the weights are 32-bit and a table of that many
    // places would not fit in memory. A negative weight gives its pattern no place.
    for (int k = 0; k < kPatterns; ++k) {
        m_table[size_t(k)] = std::max<int64_t>(0, m_weights[size_t(k)]);
    }
}

int64_t ScalePlayerClass::chanceTableLength() const
{
    int64_t n = 0;
    for (int64_t places : m_table) {
        n += places;
    }
    return n;
}

int ScalePlayerClass::chanceTableEntry(int64_t p) const
{
    for (int k = 0; k < kPatterns; ++k) {
        // Places are 1-based: with table {1,1,1,1}, p = 3 passes patterns 0 and 1 and returns 2; a
        // pattern with 0 places is never chosen.
        if (p <= m_table[size_t(k)]) {
            return k;
        }
        p -= m_table[size_t(k)];
    }
    return kPatterns - 1;
}

int ScalePlayerClass::pickRandomPattern()
{
    const int64_t n = chanceTableLength();
    // The draw is taken before the weights are checked, so the random sequence moves on by one
    // even when all weights are 0.
    const double r = m_player.drawRandom();
    if (n <= 0) {
        return 0; // every weight 0: the first pattern
    }
    // Maps r onto places 1..n: with four weights of 50, n is 200, and r = 0.5 gives
    // MadeInteger(99.5) plus 1, a place in pattern 1 or 2 depending on how MadeInteger rounds.
    const long long index = MadeInteger(r * double(n - 1));
    return chanceTableEntry(index + 1);
}

int32_t ScalePlayerClass::currentPickLength() const
{
    if (!m_player.m_picks) {
        return 0;
    }
    return m_player.m_picks->TotalDelayFromKey(m_player.m_picks->CurrentPointer());
}

void ScalePlayerClass::PlayArpeg(int32_t pElapsed, bool pMelodyCh)
{
    uint8_t status = m_jazzOn;
    int base = m_player.JazzOctaveAdjusted;
    int velocity = m_player.JazzVol;
    if (pMelodyCh) {
        status = m_melodyOn;
        base = m_player.MelodyOctaveAdjusted + m_player.vOneOctave;
        velocity = m_player.MelodyVol;
    }
    const int32_t rhythm = m_masks[size_t(pickRandomPattern())];
    const int32_t length = currentPickLength();
    // Picks longer than 387 delay units get numberNotes slots, and shorter ones about half as
    // many.
    const int slotCount = length > 387 ? m_player.numberNotes : int(MadeInteger(m_player.numberNotes / 2.0));
    const int32_t step = slotCount > 0 ? length / slotCount : 0;
    // The remainder of the division is added to the final note-off, so the last off lands exactly
    // at pElapsed + length.
    const int32_t rest = length - step * slotCount;
    const ChordSource *chord = m_player.m_chords;
    const int16_t root = chord ? chord->root() : int16_t(1);
    const int32_t tones = (chord ? chord->typeMask() : 1) & m_player.vMask;

    bool sounding = false;
    int32_t t = pElapsed;
    for (int j = 0; j < slotCount; ++j) {
        int16_t note = 0;
        // Only before the first note sounds: a draw above ScaleChance opens the line on the root.
        if (!sounding && m_player.drawRandom() > m_player.ScaleChance) {
            note = oneToTwelve(root);
        }
        if (note == 0) {
            if ((tones & 0xFFF) == 0) {
                note = oneToTwelve(root); // no allowed tone at all: the root
            }
            // Random draws among the 12 semitones; if all kToneDraws draws miss, the loop below
            // takes the lowest allowed tone.
            for (int draw = 0; note == 0 && draw < kToneDraws; ++draw) {
                const int k = int(std::floor(m_player.drawRandom() * 12.0));
                if (tones & (1 << k)) {
                    note = oneToTwelve(root + k);
                }
            }
            for (int k = 0; note == 0 && k < 12; ++k) {
                if (tones & (1 << k)) {
                    note = oneToTwelve(root + k);
                }
            }
        }
        // Slots whose bit is clear, and slots past 30, only move the time on, so the sounding note
        // holds and the tone picked for the slot is dropped.
        if (j < 31 && (rhythm & (int32_t(1) << j))) {
            if (sounding) {
                m_player.SendMIDIOut(status, base + m_lastNote, 0, t, MIDIOutput::ActionQueue, 0, false);
            }
            sounding = true;
            m_player.SendMIDIOut(status, base + note, velocity, t, MIDIOutput::ActionQueue, 0, false);
            m_lastNote = note;
        }
        t += step;
    }
    // m_lastNote carries over between calls, so when the pattern sets no bit, this note-off names
    // the last note of an earlier chord.
    m_player.SendMIDIOut(status, base + m_lastNote, 0, t + rest, MIDIOutput::ActionQueue, 0, true);
}

void ScalePlayerClass::PlayNotes(const std::vector<MelodyNote> &pNotes, int32_t pElapsed)
{
    const double length = currentPickLength();
    int32_t t = pElapsed;
    int32_t tag = 0;
    int32_t endOfPrevious = 0;
    if (!pNotes.empty()) {
        for (size_t i = 0; i < pNotes.size(); ++i) {
            const int midi = pNotes[i].Pitch + m_player.MelodyOctaveAdjusted;
            m_lastMelodyNote = midi;
            // Begin is measured from the chord's start: a note at 360 of 720 in a 1000-unit pick
            // starts 500 after pElapsed, because endOfPrevious subtracts what t has already moved.
            const double begin = std::floor(length * pNotes[i].Begin / 720.0);
            const auto gap = int32_t(MadeInteger(begin - endOfPrevious));
            t += gap;
            if (m_player.anonChordsActive()) {
                // Only note-ons are tagged, by note index; note-offs always go out with tag 0.
                tag = MessageTags::pickStep(int(i));
            }
            m_player.SendMIDIOut(m_melodyOn, midi, m_player.MelodyVol, t, MIDIOutput::ActionQueue, tag, false);
            const auto d = int32_t(MadeInteger(std::floor(length * pNotes[i].Duration / 720.0)));
            t += d;
            m_player.SendMIDIOut(m_melodyOff, midi, 0, t, MIDIOutput::ActionQueue, 0, false);
            endOfPrevious += gap + d;
        }
        m_player.SendMIDIOut(m_melodyOff, m_lastMelodyNote, 0, pElapsed + int32_t(length), MIDIOutput::ActionQueue, 0,
                             true);
    } else {
        // With no melody, a zero-velocity note-on and a note-off still mark the chord's span, and
        // the closing one is flagged true.
        m_player.SendMIDIOut(m_melodyOn, m_lastMelodyNote, 0, pElapsed, MIDIOutput::ActionQueue, 0, false);
        m_player.SendMIDIOut(m_melodyOff, m_lastMelodyNote, 0, pElapsed + int32_t(length), MIDIOutput::ActionQueue, 0,
                             true);
    }
}
