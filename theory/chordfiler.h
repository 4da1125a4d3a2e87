#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class clsChordSeeker;
class clsExpertChord;
class StringTable;

// One record of the chord-type table.
struct ChordTypeClass
{
    QString LongName;        // shown in lists, menus and chord labels
    QString ShortName;       // short symbol; the key ChrdTypeByStr looks types up by
    int16_t TypeInteger = 0; // bit n set: the note n semitones above the root is in the chord
    int16_t FilePointer = 0; // 1-based record of the type's standard shapes in chords.dat
};

// The program's table of note names, chord types and interval names, and the standard-shape file
// chords.dat. One instance lives for the whole run.
//
// chords.dat holds fixed 174-byte records, little-endian and signed:
//   bytes 0..121    61 words W(0..60); shape s (1..20) is W(3s-2), W(3s-1), W(3s); W(0) unused.
//                   Shape word k covers strings 2k+1 (bits 0-3 fret for root A, bit 14 muted) and
//                   2k+2 (bits 7-10 fret, bit 15 muted).
//   bytes 122..173  13 long words L(0..12); L(k) (k = 1..12, the fingered root) gives the display
//                   order: five 4-bit fields, field j names the shape shown in place j + 1, 0 keeps
//                   the default.
// The whole file is small; it is read once when opened and kept in memory.
class ChordFiler
{
public:
    static constexpr int Capacity = 45;        // chord-type records
    static constexpr int NumberIntervals = 20; // interval names 1..20
    static constexpr int RecordLength = 174;
    static constexpr int ShapesPerRecord = 20;
    static constexpr int PlacesShown = 5;

    explicit ChordFiler(clsChordSeeker &Finder);

    int16_t NumberChordTypes = 0;
    int16_t NumberMajor = 0;
    int16_t NumberMinor = 0;
    int16_t NumberAugmented = 0;
    int16_t NumberDiminished = 0;

    // Chord types 0..Capacity-1; reads outside give an empty name / 0, writes outside do nothing.
    QString LongName(int type) const;
    void setLongName(int type, const QString &value);
    QString ShortName(int type) const;
    void setShortName(int type, const QString &value);
    int16_t ChordClassInteger(int type) const;
    void setChordClassInteger(int type, int16_t value);
    int16_t ChordClassPointer(int type) const;
    void setChordClassPointer(int type, int16_t value);
    const ChordTypeClass *record(int type) const;
    // Number of chord types that can safely be walked: NumberChordTypes kept within 0..Capacity.
    int usableTypes() const;

    // Note names; the index is folded to 1..12 (13 is 1, 0 is 12, -1 is 11).
    QString Notes(int i) const;
    void setNotes(int i, const QString &name);
    static int foldNote(int i);
    // Sets Notes(1..12) to the default names of the string table (texts 501, 511, ..., 611).
    // False, naming the first missing entry, when the table lacks one.
    bool setDefaultNoteNames(const StringTable &strings, QString *error = nullptr);

    // Interval names 1..20; outside gives an empty name.
    QString IntervalName(int n) const;
    void setIntervalName(int n, const QString &name);

    // The chord type whose short name equals NmeStr (case ignored), 0 when none does.
    int16_t ChrdTypeByStr(const QString &NmeStr) const;

    // ---- Standard shapes --------------------------------------------------------------------
    // Reads chords.dat. False with a description when the file cannot be read, is empty, is not
    // made of whole records, or a chord type of the table points outside it.
    bool OpenShapeFile(const QString &fileName, QString *error);
    // Same for bytes already in memory.
    bool setShapeData(const QString &fileName, const QByteArray &bytes, QString *error);
    int recordCount() const { return int(m_shapes.size() / RecordLength); }
    bool shapeFileOpen() const { return !m_shapeFileName.isEmpty(); }
    // Every chord type's record lies inside chords.dat (called by both loaders).
    bool checkShapeRecords(QString *error) const;

    // Reads the record of the chord type and sets ShapeOrder for the root as fingered with the
    // finder's capo. False (and no record current) when the type or its record does not exist.
    bool GetChordFile(int16_t chordType, int16_t root);
    // Frets of the shape shown in place ChordNo (1..5) for the current root, -2 for a muted string,
    // moved down an octave when the whole shape lies 12 or more frets above the capo.
    // False (target unchanged) without a current record or for a place outside 1..5.
    bool GetChord(int ChordNo, clsExpertChord &target) const;
    int16_t ShapeOrder(int j) const { return j >= 0 && j < PlacesShown ? m_shapeOrder[size_t(j)] : int16_t(0); }
    bool hasCurrentRecord() const { return m_currentRecord >= 1; }

    // Raw words of the current record (W(0..60), L(0..12)); 0 outside.
    int16_t shapeWord(int i) const;
    int32_t orderWord(int k) const;

private:
    clsChordSeeker &m_finder;
    std::array<ChordTypeClass, Capacity> m_types{};
    std::array<QString, 12> m_notes{};
    std::array<QString, NumberIntervals> m_intervals{};

    QString m_shapeFileName;
    QByteArray m_shapes;
    int m_currentRecord = 0;
    int16_t m_currentRoot = 1;
    std::array<int16_t, PlacesShown> m_shapeOrder{1, 2, 3, 4, 5};
};
