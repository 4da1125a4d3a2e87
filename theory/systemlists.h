#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

class ChordFiler;
class ProfileValues;
class StringTable;

// The scale list of the chord selector and its root list, as data for the window to show.
struct ScaleList
{
    QStringList names;       // entry 0 stands for no scale
    QList<int32_t> itemData; // the 12-bit mask repeated in bits 12..23 (mask * 4097)
    QStringList rootNames;   // Notes(1..12) at positions 0..11
    int selectedScale = 0;
    int selectedRoot = 0;
};

// The tuning list: one entry per preset in file order; position 1 is the custom tuning.
struct TuningList
{
    QStringList titles;
    QList<int32_t> numbers; // item data: the tuning number
};

// Loaders of the program's data tables. Each returns false with a description naming the file and
// the fault; start-up shows it and stops. The tables are left as far as they were filled.
class SystemLists
{
public:
    explicit SystemLists(const StringTable &strings) : m_strings(strings) {}

    // Chords.INI: the group counts, the chord types and the interval names.
    bool FillChordData(ChordFiler &filer, const QString &fileName, QString *error);
    bool FillChordData(ChordFiler &filer, const ProfileValues &file, QString *error);

    // Chords.INI, section "Scales". With readFile, first resets Notes(1..12) to the default names.
    bool AddScales(ChordFiler &filer, bool readFile, const QString &fileName, ScaleList *out, QString *error);
    bool AddScales(ChordFiler &filer, bool readFile, const ProfileValues &file, ScaleList *out, QString *error);

    // Tuning.ini: the tuning list.
    bool FillTuningTypes(const QString &fileName, TuningList *out, QString *error);
    bool FillTuningTypes(const ProfileValues &file, TuningList *out, QString *error);

    // Most entries a scale or tuning list may have (a guard against damaged counts).
    static constexpr int MaxListEntries = 4096;

private:
    const StringTable &m_strings;
};
