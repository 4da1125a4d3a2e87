/*
 * Fills a ChordFiler's chord-type table, the scale list and the tuning list from profile files.
 * Each loader has a file-name form that loads a ProfileValues and hands it to the ProfileValues
 * form, which does the work. Every loader reads its counts first, checks their ranges, then walks
 * the entries, and stops at the first fault with a description built by ProfileValues::fault. The
 * scale and tuning lists are built in a local list and copied to the caller only after every entry
 * passed. The chord table is written entry by entry, but its counts are set only at the end.
 */
#include "systemlists.h"

#include "chordfiler.h"
#include "profilevalues.h"
#include "stringtable.h"

#include <bit>

namespace {
const QString kTotalChords = QStringLiteral("Total Chords");
const QString kChordTypes = QStringLiteral("Chord Types");
const QString kIntervals = QStringLiteral("Intervals");
const QString kScales = QStringLiteral("Scales");

// Most types each chord menu group offers; the diminished group is the single last record.
constexpr int kMaxMajor = 21;
constexpr int kMaxMinor = 9;
constexpr int kMaxAugmented = 10;

// Lets a check write its description, when the caller asked for one, and return false in a single
// statement.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

bool SystemLists::FillChordData(ChordFiler &filer, const QString &fileName, QString *error)
{
    ProfileValues file;
    if (!file.load(fileName, error))
        return false;
    return FillChordData(filer, file, error);
}

bool SystemLists::FillChordData(ChordFiler &filer, const ProfileValues &file, QString *error)
{
    int16_t total = 0, major = 0, minor = 0, augmented = 0, diminished = 0;
    // The chain stops at the first key that fails, and int16 has already put that key's fault into
    // error.
    if (!file.int16(kTotalChords, QStringLiteral("Total"), &total, error) ||
        !file.int16(kTotalChords, QStringLiteral("NumMajor"), &major, error) ||
        !file.int16(kTotalChords, QStringLiteral("NumMinor"), &minor, error) ||
        !file.int16(kTotalChords, QStringLiteral("NumAugmented"), &augmented, error) ||
        !file.int16(kTotalChords, QStringLiteral("NumDiminished"), &diminished, error))
        return false;

    const QString totalKey = QStringLiteral("Total");
    // Total is tested before the group counts, so a Total above Capacity is the fault reported
    // even when a group count is also wrong.
    if (total < 1 || total > ChordFiler::Capacity)
        return fail(
            error,
            file.fault(kTotalChords, totalKey,
                       QStringLiteral("%1 chord types; the table holds 1 to %2").arg(total).arg(ChordFiler::Capacity)));
    // The diminished group is not capped by a constant: it must hold exactly one type.
    if (major < 1 || major > kMaxMajor || minor < 0 || minor > kMaxMinor || augmented < 0 ||
        augmented > kMaxAugmented || diminished != 1)
        return fail(error, file.fault(kTotalChords, QStringLiteral("NumMajor"),
                                      QStringLiteral("the groups must hold 1 to %1 major, up to %2 minor, up to %3 "
                                                     "augmented and exactly 1 diminished type (found %4, %5, %6, %7)")
                                          .arg(kMaxMajor)
                                          .arg(kMaxMinor)
                                          .arg(kMaxAugmented)
                                          .arg(major)
                                          .arg(minor)
                                          .arg(augmented)
                                          .arg(diminished)));
    // For the groups 3, 1, 1 and 1 the sum 6 must equal Total.
    if (major + minor + augmented + diminished != total)
        return fail(error, file.fault(kTotalChords, totalKey,
                                      QStringLiteral("the groups add up to %1 types, not %2")
                                          .arg(major + minor + augmented + diminished)
                                          .arg(total)));

    // Zeroed before the loop so that a fault in any type leaves the table with no types. Names and
    // masks already written for earlier types remain.
    filer.NumberChordTypes = 0;
    for (int i = 0; i < total; ++i) {
        const QString key = QString::number(i);
        const QString value = file.text(kChordTypes, key);
        // The value is "long name, short name, type integer, file record". For "7,7,1169,1" the
        // commas sit at 1, 3 and 8, which gives the integer "1169" and the record "1". A further
        // comma in the record field makes ProfileNumber fail.
        const qsizetype p1 = value.indexOf(QLatin1Char(','));
        const qsizetype p2 = p1 < 0 ? -1 : value.indexOf(QLatin1Char(','), p1 + 1);
        const qsizetype p3 = p2 < 0 ? -1 : value.indexOf(QLatin1Char(','), p2 + 1);
        if (p3 < 0)
            return fail(error, file.fault(kChordTypes, key,
                                          QStringLiteral("\"%1\" is not \"long name, short name, type integer, "
                                                         "file record\"")
                                              .arg(value)));
        long long mask = 0, pointer = 0;
        QString reason;
        // Both numbers are first read into the int16 range. The mask must then have bit 0 set,
        // stay within 4095 and have at most seven bits: 145 (bits 0, 4 and 7) passes, 144 lacks
        // bit 0, 4241 is above 4095 and 255 has eight bits.
        if (!ProfileNumber(value.mid(p2 + 1, p3 - p2 - 1), INT16_MIN, INT16_MAX, &mask, &reason))
            return fail(error, file.fault(kChordTypes, key, QStringLiteral("type integer: ") + reason));
        if (!ProfileNumber(value.mid(p3 + 1), INT16_MIN, INT16_MAX, &pointer, &reason))
            return fail(error, file.fault(kChordTypes, key, QStringLiteral("file record: ") + reason));
        // A type holds the root (bit 0) and at most seven notes in all, within one octave.
        if (mask < 1 || mask > 4095 || (mask & 1) == 0 || std::popcount(uint32_t(mask)) > 7)
            return fail(error, file.fault(kChordTypes, key,
                                          QStringLiteral("type integer %1 is not a chord of the root and up to six "
                                                         "more notes (bits 0..11, bit 0 set)")
                                              .arg(mask)));
        // Records count from 1, so 0 and negatives are refused here. Whether the record exists in
        // the shape file is checked later by checkShapeRecords.
        if (pointer < 1)
            return fail(error, file.fault(kChordTypes, key,
                                          QStringLiteral("file record %1; records count from 1").arg(pointer)));
        // The long name is the text before the first comma and the short name the text between the
        // first two commas, both trimmed.
        filer.setLongName(i, value.left(p1).trimmed());
        filer.setShortName(i, value.mid(p1 + 1, p2 - p1 - 1).trimmed());
        filer.setChordClassInteger(i, int16_t(mask));
        filer.setChordClassPointer(i, int16_t(pointer));
    }
    // The counts are published only after all types passed.
    filer.NumberChordTypes = total;
    filer.NumberMajor = major;
    filer.NumberMinor = minor;
    filer.NumberAugmented = augmented;
    filer.NumberDiminished = diminished;

    // A missing interval key reads as empty, so interval names never cause a fault.
    for (int n = 1; n <= ChordFiler::NumberIntervals; ++n)
        filer.setIntervalName(n, file.text(kIntervals, QString::number(n)));

    // Ends with the shape-file check, whose fault names the shape file rather than this one; the
    // counts above are already set when it fails.
    return filer.checkShapeRecords(error);
}

bool SystemLists::AddScales(ChordFiler &filer, bool readFile, const QString &fileName, ScaleList *out, QString *error)
{
    ProfileValues file;
    if (!file.load(fileName, error))
        return false;
    return AddScales(filer, readFile, file, out, error);
}

bool SystemLists::AddScales(ChordFiler &filer, bool readFile, const ProfileValues &file, ScaleList *out, QString *error)
{
    ScaleList list;
    int16_t total = 0;
    const QString totalKey = QStringLiteral("Total");
    if (!file.int16(kScales, totalKey, &total, error))
        return false;
    // Total is the last index, not the count: the list gets Total + 1 entries, so Total 0 gives a
    // single entry.
    if (total < 0 || total >= MaxListEntries)
        return fail(error,
                    file.fault(kScales, totalKey,
                               QStringLiteral("%1 scales; the list holds 0 to %2").arg(total).arg(MaxListEntries - 1)));
    for (int i = 0; i <= total; ++i) {
        const QString maskKey = QStringLiteral("M") + QString::number(i);
        int32_t mask = 0;
        if (!file.int32(kScales, maskKey, &mask, error))
            return false;
        if (mask < 0 || mask > 4095)
            return fail(error, file.fault(kScales, maskKey,
                                          QStringLiteral("scale mask %1 is not a set of notes (0..4095)").arg(mask)));
        list.names.append(file.text(kScales, QString::number(i)));
        // The mask is at most 4095, so multiplying by 4097 puts a second copy in bits 12..23: 2741
        // becomes 2741 × 4096 + 2741 = 11229877.
        list.itemData.append(mask * 4097);
    }
    // With readFile the note names are first reset to the string table's defaults, so a respelt
    // Notes(2) is lost. Without it the current spellings go into rootNames.
    if (readFile && !filer.setDefaultNoteNames(m_strings, error))
        return false;
    for (int i = 1; i <= 12; ++i)
        list.rootNames.append(filer.Notes(i));
    if (out)
        *out = list;
    return true;
}

bool SystemLists::FillTuningTypes(const QString &fileName, TuningList *out, QString *error)
{
    ProfileValues file;
    if (!file.load(fileName, error))
        return false;
    return FillTuningTypes(file, out, error);
}

bool SystemLists::FillTuningTypes(const ProfileValues &file, TuningList *out, QString *error)
{
    const QString header = QStringLiteral("Header");
    const QString titles = QStringLiteral("Titles");
    int16_t total = 0;
    if (!file.int16(header, QStringLiteral("Total"), &total, error))
        return false;
    // Position 0 is the first preset and position 1 the custom tuning, so the list needs both.
    if (total < 1 || total >= MaxListEntries)
        return fail(error, file.fault(header, QStringLiteral("Total"),
                                      QStringLiteral("%1; the list needs entries 0 to at least 1 (at most %2)")
                                          .arg(total)
                                          .arg(MaxListEntries - 1)));
    TuningList list;
    // Inclusive bound, so the entries run from 0 to Total.
    for (int k = 0; k <= total; ++k) {
        const QString key = QStringLiteral("i") + QString::number(k);
        int32_t number = 0;
        // The number is converted from at most four characters of the value of "i<k>".
        if (!file.int32(titles, key, &number, error, 4))
            return false;
        list.numbers.append(number);
        // Two look-ups happen here. The value of "i<k>", cut to four characters, is itself used as
        // a key of Titles, and that key's value, cut to 39 characters, becomes the title.
        list.titles.append(file.text(titles, file.text(titles, key, 4), 39));
    }
    if (out)
        *out = list;
    return true;
}
