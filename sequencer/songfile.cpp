/*
 * Turns the bytes of a song file into a SongDocument and back. readSongFile hands the bytes to
 * SongParser, whose run() reads the sections in file order through one SongRecordReader: header,
 * chords, sequence, picks, then playback and mutes when the layout letter allows them. The header
 * must come first, because every later step asks FileVersionAtLeast about the m_song.fileVersion
 * it sets. A damaged field makes fail() record a SongFault and throw, so reading stops there and
 * the partly filled document is returned with the fault. writeSongFile emits the same field order
 * through SongRecordWriter and always includes every optional section.
 */
#include "songfile.h"

#include "songrecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Fault = SongRecordReader::Fault;
using Field = SongFault::Field;
using Reason = SongFault::Reason;

// Upper bound for both lastChord and chordCount, checked by checkChordCount: 105 passes, 106 gives
// TooManyChords.
constexpr int kStoredChordPlaces = 105;
// The capo must lie in 0 .. kMostFrets, so 25 or -1 is an OutOfRange fault on Field::Capo.
constexpr int kMostFrets = 24; // a capo sits on one of them

// Reads the fields in the order the writer wrote them. A fault ends the reading by an exception
// that run() catches: what was read until then stays in the result.
class SongParser
{
public:
    explicit SongParser(const QByteArray &bytes) : m_reader(bytes) {}

    SongReadResult run()
    {
        try {
            // Each section starts at the position the previous one left the reader, so these calls
            // must stay in this order; dropping one would shift every later field.
            header();
            chords();
            sequence();
            picks();
            // Layouts before "h" end after the picks, and those before "i" carry no mute flags, so
            // mutes stays empty for them.
            if (FileVersionAtLeast(m_song.fileVersion, 'h'))
                playback();
            if (FileVersionAtLeast(m_song.fileVersion, 'i'))
                mutes();
        } catch (const Stop &) {
        }
        // m_fault is set just before Stop is thrown, so a read without faults returns an empty
        // optional.
        return {std::move(m_song), m_fault};
    }

private:
    // Empty type used only to unwind from fail() to run(); the details travel in m_fault.
    struct Stop
    {
    };

    // A positive line overrides the reader's current line: check passes m_reader.nextLine() for an
    // end of file, and other faults take m_reader.line().
    [[noreturn]] void fail(Reason reason, Field field, int first = 0, int second = 0, int line = 0)
    {
        m_fault = SongFault{reason, field, first, second, line > 0 ? line : m_reader.line()};
        throw Stop{};
    }

    // Fault::None returns, and each other case throws through fail, so no case falls through to
    // the next. first and second are the indexes stored in the fault.
    void check(Fault fault, Field field, int first = 0, int second = 0)
    {
        switch (fault) {
        case Fault::None: return;
        case Fault::EndOfFile: fail(Reason::EndOfFile, field, first, second, m_reader.nextLine());
        case Fault::NotANumber: fail(Reason::NotANumber, field, first, second);
        case Fault::OutOfRange: fail(Reason::OutOfRange, field, first, second);
        case Fault::NotABoolean: fail(Reason::NotABoolean, field, first, second);
        }
    }

    // A count of stored chords: 0 .. 105.
    void checkChordCount(int16_t value, Field field)
    {
        if (value < 0)
            fail(Reason::NegativeCount, field);
        if (value > kStoredChordPlaces)
            fail(Reason::TooManyChords, field);
    }

    void header()
    {
        check(m_reader.text(m_song.name), Field::SongName);
        // Name and notes are trimmed, so blanks kept inside the quotes by the reader do not
        // survive a read.
        m_song.name = m_song.name.trimmed();
        QString line2;
        check(m_reader.text(line2), Field::Notes);
        line2 = line2.trimmed();
        // The last five characters are kept as the version whatever they are; only a leading '^'
        // marks a versioned layout. For example, "Slow blues ^4.3l" gives version "^4.3l" and
        // notes "Slow blues", while an oldest-layout file keeps its whole line as notes.
        m_song.fileVersion = line2.right(5);
        m_song.notes = FileVersionAtLeast(m_song.fileVersion, 'f') ? line2.chopped(5).trimmed() : line2;
        check(m_reader.int16(m_song.capo), Field::Capo);
        if (m_song.capo < 0 || m_song.capo > kMostFrets)
            fail(Reason::OutOfRange, Field::Capo);
        // Fault reports number these seven values 1 .. 7.
        for (int i = 0; i < 7; ++i)
            check(m_reader.int16(m_song.openStrings[size_t(i)]), Field::OpenString, i + 1);
    }

    void chords()
    {
        // Melodies and the voice mask exist only from layout 'l'. Without them, each chord record
        // is the root, the name and 30 string values.
        const bool melodies = FileVersionAtLeast(m_song.fileVersion, 'l');
        check(m_reader.int16(m_song.lastChord), Field::LastChord);
        checkChordCount(m_song.lastChord, Field::LastChord);
        check(m_reader.int16(m_song.chordCount), Field::ChordCount);
        checkChordCount(m_song.chordCount, Field::ChordCount);
        // Records are read for every place up to lastChord, gaps included. chordCount is only
        // checked and stored.
        m_song.chords.reserve(size_t(m_song.lastChord));
        static constexpr Field kStringFields[5] = {Field::StringNote, Field::StringFret, Field::StringInterval,
                                                   Field::StringFinger, Field::StringMute};
        for (int k = 1; k <= m_song.lastChord; ++k) {
            SongDocument::Chord chord;
            check(m_reader.int16(chord.root), Field::Root, k);
            check(m_reader.text(chord.name), Field::ChordName, k);
            for (int s = 1; s <= 6; ++s) {
                SongDocument::StringValues &v = chord.strings[size_t(s - 1)];
                // Pointers into the chord's string entry let one loop read the five values in file
                // order, matched by position with kStringFields. For example, a bad fret on chord
                // 3, string 2 reports StringFret with indexes 3 and 2.
                int16_t *values[5] = {&v.note, &v.fret, &v.interval, &v.finger, &v.mute};
                for (int f = 0; f < 5; ++f)
                    check(m_reader.int16(*values[f]), kStringFields[f], k, s);
            }
            if (melodies) {
                int16_t count = 0;
                check(m_reader.int16(count), Field::MelodyCount, k);
                // Zero means no notes. A huge count cannot read past the bytes, because the first
                // read at the end gives EndOfFile and throws.
                if (count < 0)
                    fail(Reason::NegativeCount, Field::MelodyCount, k);
                for (int i = 1; i <= count; ++i) {
                    SongDocument::MelodyNote note;
                    check(m_reader.int16(note.pitch), Field::MelodyPitch, k, i);
                    check(m_reader.single(note.begin), Field::MelodyBegin, k, i);
                    check(m_reader.single(note.duration), Field::MelodyDuration, k, i);
                    chord.melody.push_back(note);
                }
            }
            // The chord is added only once it is complete, so a fault inside it keeps the earlier
            // chords and drops this one.
            m_song.chords.push_back(std::move(chord));
        }
        if (melodies)
            check(m_reader.int32(m_song.voiceMask), Field::VoiceMask);
        // Older layouts leave the five spellings at their zero defaults.
        if (FileVersionAtLeast(m_song.fileVersion, 'f')) {
            for (int i = 0; i < 5; ++i)
                check(m_reader.int16(m_song.spellings[size_t(i)]), Field::Spelling, i + 1);
        }
    }

    void sequence()
    {
        check(m_reader.int16(m_song.lastCell), Field::LastCell);
        // lastCell is an index, not a count: 0 still reads one cell, and 32767 reads 32768, hence
        // the +1 in the reserve.
        if (m_song.lastCell < 0)
            fail(Reason::NegativeCount, Field::LastCell);
        m_song.cells.reserve(size_t(m_song.lastCell) + 1);
        for (int i = 0; i <= m_song.lastCell; ++i) {
            SongDocument::Cell cell;
            check(m_reader.int16(cell.chord), Field::CellChord, i);
            check(m_reader.int32(cell.pickPosition), Field::CellPickPosition, i);
            check(m_reader.int16(cell.limit), Field::CellLimit, i);
            m_song.cells.push_back(cell);
        }
    }

    // In the picks section a field that cannot be read is passed over (the value keeps its
    // default) and reading goes on; at the end of the file the section ends.
    bool skipping(Fault fault) const { return fault != Fault::EndOfFile; }

    void picks()
    {
        // For 'a' the test means the oldest layout, whose delays, volumes and tempo are scaled
        // below.
        const bool oldest = FileVersionAtLeast(m_song.fileVersion, 'a');
        const bool named = FileVersionAtLeast(m_song.fileVersion, 'g');
        // Every return here goes through finishPicks, so the oldest layout's tempo is scaled on
        // each way out at the end of the file.
        if (!skipping(m_reader.int32(m_song.highestNote)))
            return finishPicks(oldest);
        // -1 means an empty note list; the notes run 0 .. highestNote.
        if (m_song.highestNote < -1)
            fail(Reason::NegativeCount, Field::HighestNote);
        if (!skipping(m_reader.number(m_song.tempo)))
            return finishPicks(oldest);
        // The counter is 64-bit so that i <= highestNote still ends when highestNote is the
        // largest int32, where an int counter would overflow.
        for (int64_t i = 0; i <= m_song.highestNote; ++i) {
            SongDocument::PickNote note;
            float volume = 0;
            // The || chain stops at the first end of file, so the later fields of this note are
            // not read and the partial note is dropped.
            if (!skipping(m_reader.int16(note.string)) || !skipping(m_reader.int32(note.delay)) ||
                !skipping(m_reader.single(volume)))
                return finishPicks(oldest);
            if (oldest)
                note.delay = saturated(double(note.delay) * m_song.tempo / 64.0);
            // Oldest volumes are multiplied by 127: 0.5 gives 63.5, which nearbyint rounds to the
            // even 64 under the default rounding mode. A rounded value whose magnitude exceeds
            // 32767 is stored as 0.
            const double v = std::nearbyint(oldest ? double(volume) * 127.0 : double(volume));
            note.volume = std::fabs(v) <= std::numeric_limits<int16_t>::max() ? int16_t(v) : int16_t(0);
            m_song.pickNotes.push_back(note);
        }
        if (!skipping(m_reader.int32(m_song.pickCount)))
            return finishPicks(oldest);
        if (m_song.pickCount < 0)
            fail(Reason::NegativeCount, Field::PickCount);
        for (int64_t n = 1; n <= m_song.pickCount; ++n) {
            SongDocument::Pick pick;
            if (!skipping(m_reader.int32(pick.ordinal)))
                return finishPicks(oldest);
            const Fault position = m_reader.int32(pick.firstNote);
            if (!skipping(position))
                return finishPicks(oldest);
            // Unlike the passed-over fields, a first note outside 0 .. highestNote is a hard
            // fault. With no notes (highestNote -1) any pick fails here, and a firstNote that did
            // not parse is checked with its default 0.
            if (pick.firstNote < 0 || pick.firstNote > m_song.highestNote)
                fail(Reason::PositionOutside, Field::PickFirstNote, int(n));
            // An end of file after the first note keeps the partly read pick, with defaults for
            // the rest, before the section ends.
            if (!skipping(m_reader.int16(pick.marker)) || !skipping(m_reader.int16(pick.attack)) ||
                (named && !skipping(m_reader.text(pick.name)))) {
                m_song.picks.push_back(pick);
                return finishPicks(oldest);
            }
            m_song.picks.push_back(pick);
        }
        finishPicks(oldest);
    }

    void finishPicks(bool oldest)
    {
        // The oldest layout's tempo is stored at five times the file value, for example 12 becomes
        // 60.
        if (oldest)
            m_song.tempo *= 5;
    }

    // Rounds, then clamps to the int32 range. A NaN fails the first test and gives the minimum, so
    // the cast only sees values that fit.
    static int32_t saturated(double value)
    {
        const double v = std::nearbyint(value);
        if (!(v > std::numeric_limits<int32_t>::min()))
            return std::numeric_limits<int32_t>::min();
        if (!(v < std::numeric_limits<int32_t>::max()))
            return std::numeric_limits<int32_t>::max();
        return int32_t(v);
    }

    // A byte field that the file holds as a 16-bit number.
    void byteAsInt16(uint8_t &value, Field field)
    {
        int16_t v = 0;
        check(m_reader.int16(v), field);
        // Read with 16 bits but it must fit a byte: 256 or -1 is OutOfRange.
        if (v < 0 || v > 255)
            fail(Reason::OutOfRange, field);
        value = uint8_t(v);
    }

    void playback()
    {
        const bool current = FileVersionAtLeast(m_song.fileVersion, 'l');
        // The settings are built in a local and stored only at the end, so a fault inside this
        // section leaves playback empty rather than half filled.
        SongDocument::Playback p;
        check(m_reader.single(p.scaleChance), Field::ScaleChance);
        check(m_reader.int16(p.numberNotes), Field::NumberNotes);
        for (int i = 0; i < 4; ++i) {
            check(m_reader.int16(p.noteMasks[size_t(i)]), Field::NoteMask, i + 1);
            check(m_reader.int16(p.noteWeights[size_t(i)]), Field::NoteWeight, i + 1);
        }
        byteAsInt16(p.jazzVolume, Field::JazzVolume);
        if (current)
            check(m_reader.byte(p.melodyVolume), Field::MelodyVolume);
        // Before "l" this place holds another value: it is read, and the guitar plays at 100.
        float guitar = 0;
        // From 'l' the value is rounded and must fit a byte: 99.6 gives 100, and 255.7 rounds to
        // 256 and is a fault.
        check(m_reader.single(guitar), Field::GuitarVolume);
        if (current) {
            const double v = std::nearbyint(double(guitar));
            if (v < 0 || v > 255)
                fail(Reason::OutOfRange, Field::GuitarVolume);
            p.guitarVolume = uint8_t(v);
            check(m_reader.byte(p.guitarInstrument), Field::GuitarInstrument);
        } else {
            p.guitarVolume = 100;
        }
        check(m_reader.byte(p.jazzInstrument), Field::JazzInstrument);
        if (current)
            check(m_reader.byte(p.melodyInstrument), Field::MelodyInstrument);
        check(m_reader.boolean(p.jazzInSequence), Field::JazzInSequence);
        if (current)
            check(m_reader.boolean(p.melodyInSequence), Field::MelodyInSequence);
        check(m_reader.int16(p.jazzOctave), Field::JazzOctave);
        if (current)
            check(m_reader.int16(p.melodyOctave), Field::MelodyOctave);
        check(m_reader.int16(p.scale), Field::Scale);
        check(m_reader.int16(p.scaleFirstNote), Field::ScaleFirstNote);
        m_song.playback = p;
    }

    void mutes()
    {
        // One flag for each cell 0 .. lastCell, using the index read in the sequence section.
        m_song.mutes.reserve(size_t(m_song.lastCell) + 1);
        for (int i = 0; i <= m_song.lastCell; ++i) {
            bool mute = false;
            check(m_reader.boolean(mute), Field::Mute, i);
            m_song.mutes.push_back(mute);
        }
    }

    SongRecordReader m_reader;
    SongDocument m_song;
    std::optional<SongFault> m_fault;
};

} // namespace

// 'a' is true exactly when the version does not start with '^'. Other letters compare the fifth
// character as a code unit: for "^4.3l", 'h', 'i' and 'l' pass and 'm' fails, and a string shorter
// than five characters passes none.
bool FileVersionAtLeast(const QString &fileVersion, char letter)
{
    const bool current = fileVersion.startsWith(QLatin1Char('^'));
    if (letter == 'a')
        return !current;
    return current && fileVersion.size() >= 5 && fileVersion.at(4).unicode() >= char16_t(letter);
}

QString layoutLetter(const QString &fileVersion)
{
    if (FileVersionAtLeast(fileVersion, 'a'))
        return QStringLiteral("a");
    return fileVersion.size() >= 5 ? QString(fileVersion.at(4)) : QString();
}

// Relies on the declaration order of Field, where each section's fields sit together; comparing
// against each section's last field finds the section. A new field must be declared inside its
// section's run, or this mapping moves it.
SongFault::Section SongFault::section() const
{
    if (field <= Field::OpenString)
        return Section::Header;
    if (field <= Field::Spelling)
        return Section::Chords;
    if (field <= Field::CellLimit)
        return Section::Sequence;
    if (field <= Field::PickFirstNote)
        return Section::Picks;
    if (field <= Field::ScaleFirstNote)
        return Section::Playback;
    return Section::Mutes;
}

int SongFault::errorNumber() const
{
    switch (reason) {
    case Reason::EndOfFile: return 62;  // input past end of file
    case Reason::NotANumber: return 13; // type mismatch
    case Reason::NotABoolean: return 13;
    case Reason::OutOfRange: return 6; // overflow
    case Reason::TooManyChords:
    case Reason::NegativeCount:
    case Reason::PositionOutside: return 9; // subscript out of range
    }
    // Reached only for a value outside the listed reasons.
    return 0;
}

SongReadResult readSongFile(const QByteArray &bytes)
{
    return SongParser(bytes).run();
}

QByteArray writeSongFile(const SongDocument &song, const QString &version)
{
    SongRecordWriter w;
    w.text(song.name);
    // The reader takes the last five characters of this line as the version, and every optional
    // field is written below. version therefore needs five characters, a leading '^' and a letter
    // from 'l' on for all fields to read back.
    w.text(song.notes + version);
    w.number(song.capo);
    for (int16_t value : song.openStrings)
        w.number(value);

    w.number(song.lastChord);
    w.number(song.chordCount);
    const SongDocument::Chord gap;
    for (int k = 1; k <= song.lastChord; ++k) {
        // Places beyond the chords vector are written as an empty default chord, so exactly
        // lastChord records are emitted.
        const SongDocument::Chord &chord = size_t(k) <= song.chords.size() ? song.chords[size_t(k - 1)] : gap;
        w.number(chord.root);
        w.text(chord.name);
        for (const SongDocument::StringValues &v : chord.strings) {
            for (int16_t value : {v.note, v.fret, v.interval, v.finger, v.mute})
                w.number(value);
        }
        // The count is a 16-bit field: a longer melody keeps its first 32767 notes.
        const size_t count = std::min<size_t>(chord.melody.size(), std::numeric_limits<int16_t>::max());
        w.number(qint64(count));
        for (size_t i = 0; i < count; ++i) {
            w.number(chord.melody[i].pitch);
            w.single(chord.melody[i].begin);
            w.single(chord.melody[i].duration);
        }
    }
    w.number(song.voiceMask);
    for (int16_t value : song.spellings)
        w.number(value);

    w.number(song.lastCell);
    const SongDocument::Cell empty;
    // Cells missing from the vector are written as default cells.
    for (int i = 0; i <= song.lastCell; ++i) {
        const SongDocument::Cell &cell = size_t(i) < song.cells.size() ? song.cells[size_t(i)] : empty;
        w.number(cell.chord);
        w.number(cell.pickPosition);
        w.number(cell.limit);
    }

    // The note count comes from the list: an empty list writes -1. The stored highestNote and
    // pickCount are not used.
    w.number(qint64(song.pickNotes.size()) - 1);
    w.single(song.tempo);
    for (const SongDocument::PickNote &note : song.pickNotes) {
        w.number(note.string);
        w.number(note.delay);
        w.number(note.volume);
    }
    w.number(qint64(song.picks.size()));
    for (const SongDocument::Pick &pick : song.picks) {
        w.number(pick.ordinal);
        w.number(pick.firstNote);
        w.number(pick.marker);
        w.number(pick.attack);
        w.text(pick.name);
    }

    // Without playback settings the defaults are written, since this layout always carries the
    // section.
    const SongDocument::Playback p = song.playback.value_or(SongDocument::Playback{});
    w.single(p.scaleChance);
    w.number(p.numberNotes);
    for (size_t i = 0; i < 4; ++i) {
        w.number(p.noteMasks[i]);
        w.number(p.noteWeights[i]);
    }
    // This order matches the reader: jazz, melody and guitar volumes, then the three instruments.
    // The guitar volume goes out as an integer, which the reader's floating read accepts.
    for (uint8_t value :
         {p.jazzVolume, p.melodyVolume, p.guitarVolume, p.guitarInstrument, p.jazzInstrument, p.melodyInstrument})
        w.number(value);
    w.boolean(p.jazzInSequence);
    w.boolean(p.melodyInSequence);
    w.number(p.jazzOctave);
    w.number(p.melodyOctave);
    w.number(p.scale);
    w.number(p.scaleFirstNote);

    // Cell 0 always reads as held off.
    for (int i = 0; i <= song.lastCell; ++i)
        w.boolean(i == 0 || (size_t(i) < song.mutes.size() && song.mutes[size_t(i)]));
    return w.bytes();
}
