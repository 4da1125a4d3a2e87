#pragma once

#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "stringtable.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <ostream>

// Readable QString output in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A small string table with the texts the chord model uses.
const StringTable &fixtureStrings();

// The process's one seeker, set to standard tuning (E A D G B E as 8 13 18 23 27 32), 19 frets,
// no capo.
clsChordSeeker &standardSeeker();

// A chord-type table as Chords.INI text: [Total Chords], [Chord Types], [Intervals], [Scales].
QByteArray fixtureChordsIni();

// One chords.dat record built field by field.
struct ShapeRecord
{
    std::array<int16_t, 61> words{};
    std::array<int32_t, 13> orders{};
    // Shape s (1..20): frets for root A of strings 1..6, -2 muted.
    void setShape(int s, const std::array<int, 6> &frets);
    QByteArray bytes() const;
};

// Temporary folder with helpers to write files into it.
class TempFiles
{
public:
    QString write(const QString &name, const QByteArray &bytes);
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A filer loaded with fixtureChordsIni() (and an optional shape file), plus a chord model.
struct TheoryFixture
{
    TheoryFixture();
    TempFiles files;
    clsChordSeeker &finder;
    ChordFiler filer;
    std::unique_ptr<ChordObject> chords;
};
