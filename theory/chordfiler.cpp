/*
 * Keeps the chord-type table, the note and interval names and the records of chords.dat, and turns
 * a record into fret positions. The accessors check each index and give an empty name or 0 outside
 * their range. Loading runs OpenShapeFile, then setShapeData, then checkShapeRecords, and the
 * bytes are kept only when every usable chord type's FilePointer lies inside them. GetChordFile
 * then picks a record and root and sets the display order, and GetChord reads shapes of that
 * record; both use the finder's capo position.
 */
#include "chordfiler.h"

#include "chordseeker.h"
#include "stringtable.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

ChordFiler::ChordFiler(clsChordSeeker &Finder) : m_finder(Finder) {}

namespace {
// Types 0..44 are valid, one for each element of m_types.
bool validType(int type)
{
    return type >= 0 && type < ChordFiler::Capacity;
}
} // namespace

QString ChordFiler::LongName(int type) const
{
    return validType(type) ? m_types[size_t(type)].LongName : QString();
}

void ChordFiler::setLongName(int type, const QString &value)
{
    if (validType(type))
        m_types[size_t(type)].LongName = value;
}

QString ChordFiler::ShortName(int type) const
{
    return validType(type) ? m_types[size_t(type)].ShortName : QString();
}

void ChordFiler::setShortName(int type, const QString &value)
{
    if (validType(type))
        m_types[size_t(type)].ShortName = value;
}

int16_t ChordFiler::ChordClassInteger(int type) const
{
    return validType(type) ? m_types[size_t(type)].TypeInteger : int16_t(0);
}

void ChordFiler::setChordClassInteger(int type, int16_t value)
{
    if (validType(type))
        m_types[size_t(type)].TypeInteger = value;
}

int16_t ChordFiler::ChordClassPointer(int type) const
{
    return validType(type) ? m_types[size_t(type)].FilePointer : int16_t(0);
}

void ChordFiler::setChordClassPointer(int type, int16_t value)
{
    if (validType(type))
        m_types[size_t(type)].FilePointer = value;
}

const ChordTypeClass *ChordFiler::record(int type) const
{
    return validType(type) ? &m_types[size_t(type)] : nullptr;
}

int ChordFiler::usableTypes() const
{
    // NumberChordTypes is public and may hold any value, so loops use this bound instead: 60 gives
    // 45 and -3 gives 0.
    return std::clamp<int>(NumberChordTypes, 0, Capacity);
}

int ChordFiler::foldNote(int i)
{
    // The second modulo makes negatives positive: -1 % 12 is -1, plus 12 gives 11; 24 gives 0,
    // which is reported as 12.
    const int r = ((i % 12) + 12) % 12;
    return r == 0 ? 12 : r;
}

QString ChordFiler::Notes(int i) const
{
    // foldNote returns 1..12, so the index 0..11 is always inside m_notes.
    return m_notes[size_t(foldNote(i) - 1)];
}

void ChordFiler::setNotes(int i, const QString &name)
{
    m_notes[size_t(foldNote(i) - 1)] = name;
}

bool ChordFiler::setDefaultNoteNames(const StringTable &strings, QString *error)
{
    // All twelve entries are checked before any is written, so a failure leaves every note name as
    // it was.
    for (int i = 1; i <= 12; ++i) {
        const int number = 491 + 10 * i;
        if (!strings.contains(number)) {
            if (error)
                *error = QStringLiteral("The string table has no note name (entry %1)").arg(number);
            return false;
        }
    }
    for (int i = 1; i <= 12; ++i)
        setNotes(i, strings.text(491 + 10 * i));
    return true;
}

QString ChordFiler::IntervalName(int n) const
{
    return n >= 1 && n <= NumberIntervals ? m_intervals[size_t(n - 1)] : QString();
}

void ChordFiler::setIntervalName(int n, const QString &name)
{
    if (n >= 1 && n <= NumberIntervals)
        m_intervals[size_t(n - 1)] = name;
}

// The first type whose short name matches wins; 0 is both the no-match result and the index of the
// first type.
int16_t ChordFiler::ChrdTypeByStr(const QString &NmeStr) const
{
    const QString wanted = NmeStr.toLower();
    const int n = usableTypes();
    for (int t = 0; t < n; ++t) {
        if (m_types[size_t(t)].ShortName.toLower() == wanted)
            return int16_t(t);
    }
    return 0;
}

bool ChordFiler::OpenShapeFile(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: the file cannot be opened (%2)").arg(fileName, file.errorString());
        return false;
    }
    return setShapeData(fileName, file.readAll(), error);
}

bool ChordFiler::setShapeData(const QString &fileName, const QByteArray &bytes, QString *error)
{
    // Cleared first, so that any failed load leaves no file open and no current record.
    m_shapeFileName.clear();
    m_shapes.clear();
    m_currentRecord = 0;
    // Two records are 348 bytes; 350 bytes are rejected, and so is an empty file.
    if (bytes.isEmpty() || bytes.size() % RecordLength != 0) {
        if (error)
            *error = QStringLiteral("%1: the file holds %2 bytes, not whole records of %3 bytes")
                         .arg(fileName)
                         .arg(bytes.size())
                         .arg(RecordLength);
        return false;
    }
    // Stored before the check because checkShapeRecords reads shapeFileOpen and recordCount from
    // these members.
    m_shapeFileName = fileName;
    m_shapes = bytes;
    if (!checkShapeRecords(error)) {
        // A file the table does not fit is not kept.
        m_shapeFileName.clear();
        m_shapes.clear();
        return false;
    }
    return true;
}

bool ChordFiler::checkShapeRecords(QString *error) const
{
    // With no file there is nothing to compare the table against.
    if (!shapeFileOpen())
        return true;
    const int n = usableTypes();
    for (int t = 0; t < n; ++t) {
        const int r = m_types[size_t(t)].FilePointer;
        // Records are 1-based, so a type whose FilePointer is 0 also makes the load fail.
        if (r < 1 || r > recordCount()) {
            if (error)
                *error = QStringLiteral("%1: chord type %2 (%3) points to record %4, but the file holds %5 records")
                             .arg(m_shapeFileName)
                             .arg(t)
                             .arg(m_types[size_t(t)].LongName)
                             .arg(r)
                             .arg(recordCount());
            return false;
        }
    }
    return true;
}

int16_t ChordFiler::shapeWord(int i) const
{
    if (m_currentRecord < 1 || i < 0 || i > 60)
        return 0;
    // Record r starts at (r-1)*174 and word i at 2i past that: record 2, word 3 is at byte 180.
    const qsizetype at = qsizetype(m_currentRecord - 1) * RecordLength + 2 * i;
    return qFromLittleEndian<qint16>(m_shapes.constData() + at);
}

int32_t ChordFiler::orderWord(int k) const
{
    if (m_currentRecord < 1 || k < 0 || k > 12)
        return 0;
    // The long words follow the 61 words at byte 122; L(12) ends at 122 + 48 + 4 = 174, the end of
    // the record.
    const qsizetype at = qsizetype(m_currentRecord - 1) * RecordLength + 122 + 4 * k;
    return qFromLittleEndian<qint32>(m_shapes.constData() + at);
}

bool ChordFiler::GetChordFile(int16_t chordType, int16_t root)
{
    // Reset first, so a false return leaves no current record and the default order 1..5.
    m_currentRecord = 0;
    m_shapeOrder = {1, 2, 3, 4, 5};
    if (chordType < 0 || chordType >= usableTypes())
        return false;
    const int r = m_types[size_t(chordType)].FilePointer;
    if (r < 1 || r > recordCount())
        return false;
    m_currentRecord = r;
    m_currentRoot = int16_t(foldNote(root));
    // The display order follows the root as fingered above the capo.
    const int k = foldNote(m_currentRoot + 12 - m_finder.CapoFretPosition());
    const uint32_t order = uint32_t(orderWord(k));
    for (int j = 0; j < PlacesShown; ++j) {
        // Field j is bits 4j..4j+3: order 0x35 gives places 1 and 2 shapes 5 and 3, and places
        // 3..5 keep 3, 4, 5.
        const int v = int((order >> (4 * j)) & 0xF);
        if (v != 0)
            m_shapeOrder[size_t(j)] = int16_t(v);
    }
    return true;
}

bool ChordFiler::GetChord(int ChordNo, clsExpertChord &target) const
{
    if (m_currentRecord < 1 || ChordNo < 1 || ChordNo > PlacesShown)
        return false;
    const int s = m_shapeOrder[size_t(ChordNo - 1)]; // 1..15, so W(3s) stays within W(0..60)
    int frets[6];
    for (int k = 0; k < 3; ++k) {
        // Shape s takes words 3s-2..3s; word k fills frets[2k] and frets[2k+1].
        const uint16_t w = uint16_t(shapeWord(3 * s - 2 + k));
        frets[2 * k] = (w & 0x4000) ? -2 : int(w & 0xF);
        frets[2 * k + 1] = (w & 0x8000) ? -2 : int((w >> 7) & 0xF);
    }
    // 128 starts above any fret; if every string is muted it stays 128, passes the test below, and
    // nothing is shifted.
    int lowest = 128;
    for (int &f : frets) {
        if (f != -2) {
            // Shapes are stored for root 1, so root r moves each sounding string up r-1 frets:
            // fret 2 becomes 4 for root 3.
            f += m_currentRoot - 1;
            lowest = std::min(lowest, f);
        }
    }
    // With no capo, a shape whose lowest fret is 12 moves down to fret 0.
    if (lowest >= m_finder.CapoFretPosition() + 12) {
        for (int &f : frets) {
            if (f != -2)
                f -= 12;
        }
    }
    clsExpertChord result;
    for (int i = 0; i < 6; ++i)
        (void)result.SetFretHeld(i + 1, frets[i]); // frets are -2..26: always valid
    target = result;
    return true;
}
