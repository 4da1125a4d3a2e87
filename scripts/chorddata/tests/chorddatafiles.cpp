/*
 * Reads the chord table from the shipped Chords.INI through PrivateProfile: the counts come from
 * the "Total Chords" section, then the entries from "Chord Types", keyed by their index as text.
 * Each entry is a comma-separated line, split into long name, short name, mask and record when it
 * has at least three commas.
 */
#include "chorddatafiles.h"

#include "helpers.h"
#include "profilefile.h"

QString profileValue(const QString &file, const QString &section, const QString &key, int chars)
{
    // The default passed is chars spaces; TrimAtNull trims the text that comes back.
    return TrimAtNull(PrivateProfile::readString(file, section, key, QString(chars, QLatin1Char(' ')), chars));
}

int profileNumber(const QString &file, const QString &section, const QString &key, int chars)
{
    // The value from TextToNumber is narrowed to int.
    return static_cast<int>(TextToNumber(profileValue(file, section, key, chars)));
}

ChordTable readChordTable()
{
    const QString ini = shippedFile("Chords.INI");
    ChordTable table;
    table.total = profileNumber(ini, QStringLiteral("Total Chords"), QStringLiteral("Total"));
    table.major = profileNumber(ini, QStringLiteral("Total Chords"), QStringLiteral("NumMajor"));
    table.minor = profileNumber(ini, QStringLiteral("Total Chords"), QStringLiteral("NumMinor"));
    table.augmented = profileNumber(ini, QStringLiteral("Total Chords"), QStringLiteral("NumAugmented"));
    table.diminished = profileNumber(ini, QStringLiteral("Total Chords"), QStringLiteral("NumDiminished"));
    // At most 100 entries are read, whatever total says; a zero or negative total reads none.
    for (int i = 0; i < table.total && i < 100; ++i) {
        ChordTypeEntry e;
        e.value = profileValue(ini, QStringLiteral("Chord Types"), QString::number(i));
        e.commas = static_cast<int>(e.value.count(QLatin1Char(',')));
        const qsizetype p1 = e.value.indexOf(QLatin1Char(','));
        const qsizetype p2 = p1 < 0 ? -1 : e.value.indexOf(QLatin1Char(','), p1 + 1);
        const qsizetype p3 = p2 < 0 ? -1 : e.value.indexOf(QLatin1Char(','), p2 + 1);
        // With fewer than three commas, the names, mask and record keep their defaults, but the
        // entry is still added so that positions match the keys.
        if (p3 >= 0) {
            e.longName = e.value.left(p1).trimmed();
            e.shortName = e.value.mid(p1 + 1, p2 - p1 - 1).trimmed();
            e.mask = static_cast<int>(TextToNumber(e.value.mid(p2 + 1, p3 - p2 - 1)));
            // Everything after the third comma becomes the record, so "A, b, 12, 3" gives long
            // name "A", short name "b", mask 12 and record 3.
            e.record = static_cast<int>(TextToNumber(e.value.mid(p3 + 1)));
        }
        table.types.push_back(e);
    }
    return table;
}
