// The program's data tables as tbn-chords reads them (the string table's note names, the
// chord-type table and scales, the standard shapes, the tunings) and the lookups of the names a
// user types: notes, chords, tunings and scales.
#pragma once

#include "chordfiler.h"
#include "chordobject.h"
#include "stringtable.h"
#include "systemlists.h"

#include <QString>
#include <QStringList>

#include <optional>

class clsChordSeeker;

namespace tbnchords {

// The data files a command reads (Strings.txt is always read).
enum DataNeed : unsigned {
    NeedChordTable = 1, // Chords.INI: chord types, interval names, scales
    NeedShapes = 2,     // chords.dat
    NeedTunings = 4,    // Tuning.ini
};

struct ChordName
{
    int Root = 0; // note 1..12, 1 = A
    int Type = 0; // chord type index
};

class ChordData
{
public:
    explicit ChordData(clsChordSeeker &finder);

    // Reads the files from the folder. False with a message naming the file and the fault.
    bool Load(const QString &folder, unsigned needs, QString *error);

    const StringTable &Strings() const { return m_strings; }
    ChordFiler &Filer() { return m_filer; }
    ChordObject &Chords() { return m_chords; }
    const ScaleList &Scales() const { return m_scales; }
    const TuningList &Tunings() const { return m_tunings; }
    const QString &TuningFile() const { return m_tuningFile; }

    // A note by either of its names in the string table (A, Bb, A#, ... case ignored): 1..12.
    std::optional<int> NoteByName(const QString &name) const;
    // Every note name the table offers, for messages.
    QStringList NoteNames() const;

    // A root name followed by a chord type's short name (Am7, F#dim7, Bbmaj7). A root alone
    // names type 0, the table's plain major chord. Short names are compared as the chord-type
    // table looks them up (ChrdTypeByStr, case ignored).
    std::optional<ChordName> ChordByName(const QString &name) const;

    // The tuning list position whose title is this (case ignored), -1 when none.
    int FindTuning(const QString &title) const;

    // The scale list position named by its full title or by the part before or inside its
    // parentheses ("Major (Ionian)": "major", "Ionian"), case ignored; entry 0 (no scale) is
    // never found. -1 when no scale, -2 when several scales have that name (`candidates` then
    // lists them).
    int FindScale(const QString &name, QStringList *candidates = nullptr) const;
    // The scale names a user may give, for messages.
    QStringList ScaleNames() const;

private:
    StringTable m_strings;
    ChordFiler m_filer;
    ChordObject m_chords;
    ScaleList m_scales;
    TuningList m_tunings;
    QString m_tuningFile;
};

} // namespace tbnchords
