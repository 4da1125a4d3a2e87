#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The timing choices of a MIDI export and the rules for the values a user types: what the export
// window offers in its lists and what tbn-song export accepts.
namespace ExportTiming {

// Delay units of a 4/4 bar (the player's time base: 192 to the quarter note).
constexpr int kUnitsPerWholeNote = 768;
// File ticks per quarter note of the player's events (delay units x 1000 / 384).
constexpr int kPlayerTicksPerQuarterNote = 500;

struct TimeSignature
{
    int text;                // string-table entry
    int16_t numerator;       // beats in a bar
    int16_t denominatorCode; // half the denominator: 1 halves, 2 quarters, 4 eighths
    int itemData() const { return numerator + 256 * denominatorCode; }
    int denominator() const { return 2 * denominatorCode; }
};

// "2/2" ... "12/8" in the order of the list; "4/4" is chosen at first.
inline constexpr std::array<TimeSignature, 9> kTimeSignatures{{
    {1074, 2, 1},
    {1075, 2, 2},
    {1076, 3, 2},
    {1077, 4, 2},
    {1078, 5, 2},
    {1080, 7, 2},
    {1081, 7, 4},
    {1082, 9, 4},
    {1083, 12, 4},
}};
constexpr int kDefaultTimeSignature = 3;

struct TimingFormat
{
    int text;     // string-table entry
    int itemData; // -frames per second x 256; 0 for ticks per quarter note
    bool smpte() const { return itemData != 0; }
    int framesPerSecond() const { return -itemData / 256; }
};

// Ticks per quarter note, then the SMPTE frame rates.
inline constexpr std::array<TimingFormat, 5> kTimingFormats{{
    {1086, 0},
    {1087, -7680},
    {1088, -7424},
    {1089, -6400},
    {1090, -6144},
}};

inline constexpr std::array<int, 5> kTicksPerQuarterNote{96, 192, 384, 500, 768};
constexpr int kDefaultTicksPerQuarterNote = 500;
inline constexpr std::array<int, 7> kTicksPerFrame{4, 8, 10, 16, 40, 80, 100};
constexpr int kDefaultTicksPerFrame = 40;

constexpr int kMaxTicksPerQuarterNote = 32767;
constexpr int kMaxTicksPerFrame = 255;
// Microseconds per quarter note: a file holds three bytes of it.
constexpr int32_t kTempoLimit = 8388608;
constexpr int32_t kTempoForZero = 240000;
constexpr int32_t kTempoForTooLarge = 2000000;
constexpr int kTempoTextLength = 8;

// The place of numerator/denominator in kTimeSignatures; -1 when it is not offered.
int findTimeSignature(int numerator, int denominator);
// The power of two of the denominator, as a MIDI file states it (1 halves, 2 quarters, 3 eighths).
int denominatorPower(int denominatorCode);
// Delay units of one bar: numerator x 768 / denominator.
int32_t barLength(int numerator, int denominatorCode);
// Microseconds per quarter note at this many beats per minute.
int32_t tempoForBeatsPerMinute(int beatsPerMinute);

// The ticks box while it is typed in: an empty text becomes "1", more than 32767 or a text that is
// not a whole number "500"; anything else stays.
QString ticksWhileTyping(const QString &text);
// The ticks box when it is left: 0 or less becomes "1", and in SMPTE timing more than 255 "255".
QString ticksOnLeave(const QString &text, bool smpte);
// The tempo box while it is typed in: an empty text becomes "1".
QString tempoWhileTyping(const QString &text);
// The tempo box when it is left: 0 (or less) becomes "240000", 8388608 or more "2000000", and a
// text that is no number counts as 0.
QString tempoOnLeave(const QString &text);
// The whole number a box holds; false when it holds none.
bool wholeNumber(const QString &text, long long *value);

} // namespace ExportTiming
