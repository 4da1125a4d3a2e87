/*
 * Loads the program's data tables from one folder and resolves the names a user types against
 * them. Load reads Strings.txt first, because the default note names come from it, then by the
 * need bits Chords.INI with its scales, chords.dat and Tuning.ini, and stops at the first failure
 * with a message in error. Every name lookup compares texts trimmed and case-folded, and a chord
 * name is split into a root note and a chord type's short name.
 */
#include "chorddata.h"

#include <QDir>
#include <QFileInfo>

namespace tbnchords {

namespace {

// String-table entries of the note names: note i (1..12) is 491 + 10 i, its other spelling
// (for the five accidentals) two entries further.
constexpr int kNoteNameBase = 491;
constexpr int kOtherSpelling = 2;

QString SameCase(const QString &text)
{
    // Trimming before case folding makes " bb " and "Bb" compare equal.
    return text.trimmed().toCaseFolded();
}

} // namespace

// m_chords is built from m_filer and m_strings; both are declared before it, so they are
// constructed first.
ChordData::ChordData(clsChordSeeker &finder) : m_filer(finder), m_chords(m_filer, finder, m_strings) {}

bool ChordData::Load(const QString &folder, unsigned needs, QString *error)
{
    // error must point to a string: every failure writes through it.
    if (!QFileInfo(folder).isDir()) {
        *error = QStringLiteral("the data folder %1 does not exist").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const QDir dir(folder);
    if (!m_strings.load(dir.filePath(QStringLiteral("Strings.txt")), error))
        return false;
    // Its message is prefixed with the Strings.txt path.
    if (!m_filer.setDefaultNoteNames(m_strings, error)) {
        *error = dir.filePath(QStringLiteral("Strings.txt")) + QStringLiteral(": ") + *error;
        return false;
    }
    SystemLists lists(m_strings);
    const QString chordsIni = dir.filePath(QStringLiteral("Chords.INI"));
    // Either bit loads the chord types and scales, so the shape file below is opened only after
    // them; a file that parses but holds no chord types is refused.
    if (needs & (NeedChordTable | NeedShapes)) {
        if (!lists.FillChordData(m_filer, chordsIni, error) ||
            !lists.AddScales(m_filer, true, chordsIni, &m_scales, error))
            return false;
        if (m_filer.NumberChordTypes < 1) {
            *error = chordsIni + QStringLiteral(": the file holds no chord types");
            return false;
        }
    }
    if ((needs & NeedShapes) && !m_filer.OpenShapeFile(dir.filePath(QStringLiteral("chords.dat")), error))
        return false;
    if (needs & NeedTunings) {
        m_tuningFile = dir.filePath(QStringLiteral("Tuning.ini"));
        if (!lists.FillTuningTypes(m_tuningFile, &m_tunings, error))
            return false;
    }
    return true;
}

std::optional<int> ChordData::NoteByName(const QString &name) const
{
    const QString wanted = SameCase(name);
    if (wanted.isEmpty())
        return std::nullopt;
    // Note i reads entry 491 + 10 i and the one two above it: note 1 reads 501 and 503, note 12
    // reads 611 and 613; a missing entry is skipped and the first match wins.
    for (int i = 1; i <= 12; ++i) {
        for (int other : {0, kOtherSpelling}) {
            const int entry = kNoteNameBase + 10 * i + other;
            if (m_strings.contains(entry) && SameCase(m_strings.text(entry)) == wanted)
                return i;
        }
    }
    return std::nullopt;
}

QStringList ChordData::NoteNames() const
{
    QStringList names;
    for (int i = 1; i <= 12; ++i) {
        for (int other : {0, kOtherSpelling}) {
            const int entry = kNoteNameBase + 10 * i + other;
            if (m_strings.contains(entry))
                names.append(m_strings.text(entry).trimmed());
        }
    }
    return names;
}

std::optional<ChordName> ChordData::ChordByName(const QString &name) const
{
    const QString text = name.trimmed();
    // The longest root name first, so that "Bbmaj7" is Bb maj7 rather than B with "bmaj7".
    for (qsizetype rootLength = std::min<qsizetype>(text.size(), 3); rootLength >= 1; --rootLength) {
        const std::optional<int> root = NoteByName(text.left(rootLength));
        if (!root)
            continue;
        const QString shortName = text.mid(rootLength);
        // A root alone returns type 0 at once; when the rest is no known short name, the loop goes
        // on with a shorter root.
        if (shortName.isEmpty())
            return ChordName{*root, 0};
        const int type = m_filer.ChrdTypeByStr(shortName);
        // ChrdTypeByStr answers 0 for a name it does not know: take it only when it matches.
        if (m_filer.ShortName(type).toLower() == shortName.toLower())
            return ChordName{*root, type};
    }
    return std::nullopt;
}

int ChordData::FindTuning(const QString &title) const
{
    const QString wanted = SameCase(title);
    for (qsizetype k = 0; k < m_tunings.titles.size(); ++k) {
        if (SameCase(m_tunings.titles[k]) == wanted)
            return int(k);
    }
    return -1;
}

namespace {

// The names a scale answers to: its title, and the parts before and inside its parentheses.
QStringList ScaleAliases(const QString &title)
{
    // "Major (Ionian)" gives "Major (Ionian)", "Major" and "Ionian"; a title that starts with "("
    // or has no ")" after it answers only to itself, and empty aliases are removed.
    QStringList aliases{title.trimmed()};
    const qsizetype open = title.indexOf(QLatin1Char('('));
    const qsizetype close = title.lastIndexOf(QLatin1Char(')'));
    if (open > 0 && close > open) {
        aliases.append(title.left(open).trimmed());
        aliases.append(title.mid(open + 1, close - open - 1).trimmed());
    }
    aliases.removeAll(QString());
    return aliases;
}

} // namespace

int ChordData::FindScale(const QString &name, QStringList *candidates) const
{
    const QString wanted = SameCase(name);
    QList<int> found;
    // Entry 0 is skipped, and each scale is recorded at most once however many of its aliases
    // match.
    for (qsizetype e = 1; e < m_scales.names.size(); ++e) {
        if (m_scales.itemData[e] == 0)
            continue; // no notes: not a scale
        for (const QString &alias : ScaleAliases(m_scales.names[e])) {
            if (SameCase(alias) == wanted) {
                found.append(int(e));
                break;
            }
        }
    }
    // A full title wins over a shorter name another scale shares.
    for (int e : found) {
        if (SameCase(m_scales.names[e]) == wanted)
            return e;
    }
    // A name shared by several scales, none of which has it as its full title, falls through to
    // -2.
    if (found.size() == 1)
        return found.front();
    if (found.isEmpty())
        return -1;
    if (candidates) {
        candidates->clear();
        for (int e : found)
            candidates->append(m_scales.names[e]);
    }
    return -2;
}

QStringList ChordData::ScaleNames() const
{
    QStringList names;
    for (qsizetype e = 1; e < m_scales.names.size(); ++e) {
        // The same note test as FindScale, so every title listed here can be found by it.
        if (m_scales.itemData[e] != 0)
            names.append(m_scales.names[e]);
    }
    return names;
}

} // namespace tbnchords
