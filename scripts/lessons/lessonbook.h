#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The lesson songs in their readable form (lessons.txt), as the generator reads them.
namespace lessons {

struct MelodyNote
{
    int midi = 0;                 // MIDI note number
    double begin = 0, length = 0; // 720ths of the chord's length
};

struct Chord
{
    QString name;               // root and chord type, as a guitarist writes it: Am, D7, Cmaj7
    std::array<int, 6> frets{}; // strings 1..6 (1 the thickest); -1 not played
    std::vector<MelodyNote> melody;
};

struct Pluck
{
    int time = 0;    // delay units into the interval
    QString strings; // the strings in the order they sound
    int volume = 0;
};

struct Interval
{
    int length = 768;
    std::vector<Pluck> plucks;
};

// A pick written out in the lesson (one the shipped pick groups do not have).
struct Pick
{
    QString title;
    int spread = 6; // delay units between the strings of one strum
    std::vector<Interval> intervals;
};

struct Cell
{
    QString chord;
    QString pick; // title of a shipped pick or of one of the lesson's own
};

struct Lesson
{
    QString file;
    QString name;
    QString notes;
    double tempo = 120; // beats per minute
    bool backing = false;
    bool melody = false;
    QString scale;     // scale list name, empty: none
    QString scaleRoot; // note the scale starts on
    std::vector<Chord> chords;
    std::vector<Pick> picks;
    std::vector<Cell> cells;
};

// Reads the lessons; on a fault returns what was read before it and sets *error (line and cause).
std::vector<Lesson> parseLessons(const QString &text, QString *error);

// The MIDI number of a note name with its octave (E4 = 64, F#3, Bb2); -1 when it is not one.
int midiOfNoteName(const QString &name);

// A pick's plucks as the pick collection holds them: (string, delay from the previous pluck of
// its interval, volume), each interval closed by (1, -length, 0).
std::vector<std::array<int, 3>> pickSteps(const Pick &pick, QString *error);

} // namespace lessons
