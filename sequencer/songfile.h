#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The contents of a song file ("*.tbn") field by field, in the order of the file, and the
// reader and writer of its bytes. The models' side (which chord model, pick collection and
// player the fields come from and go to) is SequenceSaverClass's.
//
// Layout letters: files of the oldest layout have no version at the end of line 2; the others
// end it with "^" + version + a letter, and each letter adds fields:
//   f  the version string, the five black-key spellings
//   g  pick names
//   h  the playback settings
//   i  the hold-off (mute) flags of the cells
//   l  melodies of the stored chords, the backing voice mask, melody and guitar playback fields

// The version this program writes (ProgramVersion).
inline const QString kSongProgramVersion = QStringLiteral("^4.3l");

// FileVersionAtLeast: for 'a' whether the file is of the oldest layout; for any other letter
// whether it is a "^" version whose fifth character is that letter or a later one.
bool FileVersionAtLeast(const QString &fileVersion, char letter);
// "a" for the oldest layout, otherwise the version's fifth character.
QString layoutLetter(const QString &fileVersion);

struct SongDocument
{
    struct StringValues
    {
        int16_t note = 0, fret = 0, interval = 0, finger = 0, mute = 0;
    };
    struct MelodyNote
    {
        int16_t pitch = 0;
        float begin = 0, duration = 0;
    };
    struct Chord
    {
        int16_t root = 0;
        QString name; // empty: a gap left by a deleted chord
        std::array<StringValues, 6> strings{};
        std::vector<MelodyNote> melody;
    };
    struct Cell
    {
        int16_t chord = 0;
        int32_t pickPosition = 0; // the first note of the cell's pick in `notes`
        int16_t limit = 0;
    };
    struct PickNote
    {
        int16_t string = 0;
        int32_t delay = 0;  // as played (after the attack)
        int16_t volume = 0; // read files: converted and made integer
    };
    struct Pick
    {
        int32_t ordinal = 0;
        int32_t firstNote = 0;
        int16_t marker = -1;
        int16_t attack = 128;
        QString name; // layouts before "g": none
    };
    struct Playback
    {
        float scaleChance = 0;
        int16_t numberNotes = 0;
        std::array<int16_t, 4> noteMasks{}, noteWeights{};
        uint8_t jazzVolume = 0, melodyVolume = 0, guitarVolume = 0;
        uint8_t guitarInstrument = 0, jazzInstrument = 0, melodyInstrument = 0;
        bool jazzInSequence = false, melodyInSequence = false;
        int16_t jazzOctave = 0, melodyOctave = 0;
        int16_t scale = 0, scaleFirstNote = 0;
    };

    // Header
    QString name;
    QString notes;       // without the version
    QString fileVersion; // the last five characters of line 2 (read), or what is written
    int16_t capo = 0;
    std::array<int16_t, 7> openStrings{}; // strings 1..6, then the tuning's number

    // Stored chords: chords[k - 1] is chord k, for k = 1 .. lastChord
    int16_t lastChord = 0;
    int16_t chordCount = 0;
    std::vector<Chord> chords;
    int32_t voiceMask = 0;              // layouts from "l"
    std::array<int16_t, 5> spellings{}; // Bb, C#, Eb, F#, Ab; layouts from "f"

    // Sequence: cells[i] is cell i, for i = 0 .. lastCell
    int16_t lastCell = 0;
    std::vector<Cell> cells;

    // Picks: the notes of every listed pick in turn, then the picks
    int32_t highestNote = -1;
    double tempo = 0; // the pick tempo slider's value (the oldest layout's already times 5)
    std::vector<PickNote> pickNotes;
    int32_t pickCount = 0;
    std::vector<Pick> picks;

    // Playback settings (layouts from "h"). Before "l" the melody fields, the guitar instrument
    // and the guitar volume are not in the file: they stay at 0 and the guitar volume at 100.
    std::optional<Playback> playback;

    // Hold-off flags of cells 0 .. lastCell (layouts from "i")
    std::vector<bool> mutes;
};

// Where a damaged file went wrong.
struct SongFault
{
    enum class Reason {
        EndOfFile,
        NotANumber,
        OutOfRange,
        NotABoolean,
        TooManyChords,   // more stored chords than the 105 places
        NegativeCount,   // a count below zero
        PositionOutside, // a pick's first note outside the note list
    };
    // The field, by the file's layout; the indexes say which chord, string, cell, note or pick.
    enum class Field {
        SongName,
        Notes,
        Capo,
        OpenString,
        LastChord,
        ChordCount,
        Root,
        ChordName,
        StringNote,
        StringFret,
        StringInterval,
        StringFinger,
        StringMute,
        MelodyCount,
        MelodyPitch,
        MelodyBegin,
        MelodyDuration,
        VoiceMask,
        Spelling,
        LastCell,
        CellChord,
        CellPickPosition,
        CellLimit,
        HighestNote,
        PickCount,
        PickFirstNote,
        ScaleChance,
        NumberNotes,
        NoteMask,
        NoteWeight,
        JazzVolume,
        MelodyVolume,
        GuitarVolume,
        GuitarInstrument,
        JazzInstrument,
        MelodyInstrument,
        JazzInSequence,
        MelodyInSequence,
        JazzOctave,
        MelodyOctave,
        Scale,
        ScaleFirstNote,
        Mute,
    };
    // Which part of the file the field belongs to: what was read before it is complete.
    enum class Section { Header, Chords, Sequence, Picks, Playback, Mutes };

    Reason reason = Reason::EndOfFile;
    Field field = Field::SongName;
    int first = 0, second = 0; // indexes (chord and string, chord and note, cell, pick ...)
    int line = 0;

    Section section() const;
    // The run-time error number the program reports it with.
    int errorNumber() const;
};

struct SongReadResult
{
    // Everything read, up to where a damaged file went wrong: the sections before the fault are
    // whole; of the section it is in, the chords, cells and flags read completely.
    SongDocument song;
    std::optional<SongFault> fault;
};

// Reads a song file of any layout. Values of older layouts are converted (oldest layout: delays
// x tempo / 64, volumes x 127, tempo x 5). In the picks section a field that cannot be read is
// passed over and reading goes on; a pick whose first note lies outside the note list is a fault.
// Never reads beyond the bytes, whatever they hold, and takes time in proportion to their size.
SongReadResult readSongFile(const QByteArray &bytes);

// The file bytes of a song in the current layout: `version` is written at the end of line 2
// (fileVersion is not used), the note and pick counts are those of the lists.
QByteArray writeSongFile(const SongDocument &song, const QString &version = kSongProgramVersion);
