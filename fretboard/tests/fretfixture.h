#pragma once

#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "dialogueservice.h"
#include "guitar.h"
#include "guitargeometry.h"
#include "scripteddialogues.h"
#include "shippeddata.h"
#include "stringtable.h"

#include <QImage>
#include <QString>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// The program's chord data as shipped (string table, chord-type table, standard shapes), the
// process's chord finder in standard tuning with `frets` frets and no capo, its limits at their
// defaults and its result list empty, and a fresh chord model and fretboard window logic.
struct FretFixture
{
    explicit FretFixture(int frets = 20);
    // The finder's capo (the fretboard notes are recomputed).
    void setCapo(int capo);
    // A guitar picture's layout in one of the four views at ScaleSize 2 (acoustic1 by default).
    GuitarLayout layout(int orientation, int mirror, const QString &name = QStringLiteral("acoustic1")) const;
    // Defines the current chord (slot 0) from a root 1..12 and a chord type of the table.
    void setChord(int root, int type);
    // The chord type with this short name.
    int type(const QString &shortName) const;

    StringTable strings;
    clsChordSeeker &finder;
    ChordFiler filer;
    std::unique_ptr<ChordObject> chords;
    std::unique_ptr<Guitar> guitar;
    ScriptedDialogues dialogues;
    int task = 2; // Designer chords
};
