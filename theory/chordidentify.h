#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class ChordFiler;

// A chord found by identification or by a scale match.
struct clsFoundChord
{
    int16_t Root = 0; // may exceed 12; folded where used
    int16_t ChordType = 0;
    int16_t Bass = 0;                  // absolute note of a separate bass, 0 for none
    char relation = '=';               // '=' same notes, '>' the chord holds them all and more, '<' within them
    const QString *typeName = nullptr; // the type's long name in the chord-type table
    QString suffix;                    // the bass suffix, when one was added

    // " =", " >" or " <".
    QString Subset() const;
    // The type's long name, possibly followed by the bass suffix.
    QString Name() const { return (typeName ? *typeName : QString()) + suffix; }
};

// How notes are compared with the chord types.
struct IdentifyMode
{
    bool melody = false;        // the notes are a melody's, not a chord's
    bool melodyInChord = false; // a melody: also the chords that hold all its notes (">")
    bool chordInMelody = false; // a melody: also the chords whose notes all lie in it ("<"), when
                                // some chord type holds every note of the melody
};

// Chord identification, free of any window and of the chord model's state: the chords (root and
// type, in the order of the chord-type table, each type's roots upwards from the lowest note) whose
// notes relate to `notes` as the mode asks. Notes are absolute note numbers in any octave; an
// empty set matches nothing.
std::vector<clsFoundChord> IdentifyChords(const std::vector<int> &notes, const ChordFiler &types, IdentifyMode mode);

// The same comparison for a note set given as twelve bits upwards from the note `reference`,
// repeated one octave higher (bits 12..23). A scale (`scale`) also finds the chords that hold the
// set and the chords that lie within it.
std::vector<clsFoundChord> MatchChordTypes(int reference, int32_t doubledMask, const ChordFiler &types, bool scale,
                                           IdentifyMode mode);

// Each found chord over a separate bass note (absolute; 0 for none), with the suffix that names it
// ("+E").
void AddSeparateBass(std::vector<clsFoundChord> &found, int16_t bass, const ChordFiler &types);

// A found chord as the Chord matcher lists it: root, the type's name (after a blank when it starts
// with a letter), two blanks, and for a melody its relation.
QString FoundChordLine(const clsFoundChord &found, const ChordFiler &types, bool melody);
