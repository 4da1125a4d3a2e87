// Command line of tbn-chords: a subcommand and its options, parsed into plain values. Names that
// only the data files can resolve (chord names, note names, tunings, scales) stay texts here and
// are looked up when the command runs.
//
// A new subcommand adds an options struct to Command, a parser (ParseXxx in commandline.cpp, on
// top of the shared option scanner) and a Run function (commands.h).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tbnchords {

// Options every subcommand takes.
struct CommonOptions
{
    bool Json = false;
    std::string DataDir; // --data; empty: the shipped data folder
};

// The guitar: frets, capo and tuning.
struct GuitarOptions
{
    int Capo = 0;
    int Frets = 19;
    // The open strings when given as six notes (or the standard tuning of the --root form).
    std::array<int, 6> Tuning{8, 13, 18, 23, 27, 32};
    bool TuningNotesGiven = false;
    // A tuning of Tuning.ini by its title; neither this nor notes: the first tuning of the list.
    std::optional<std::string> TuningName;
};

// Options of "find". Either Chord (a chord name, resolved by the chord-type table) or Root and
// Mask. The chord filter values stay texts: the finder makes them integers and corrects them.
struct FindOptions
{
    CommonOptions Common;
    GuitarOptions Guitar;
    std::optional<std::string> Chord;
    int Root = 0;
    int Mask = 0;
    std::string Max = "5"; // as given (the chord filter passes it on as text)
    int MaxCount = 5;      // without the chord filter: the count, 1..32767
    bool Full = false;

    bool Filter = false;
    std::optional<std::string> StringsFrom;
    std::optional<std::string> StringsTo;
    std::optional<int> OpenBelow;
    std::optional<std::string> MaxPressed;
    std::optional<std::string> FretDiff;
    std::optional<std::string> StartFret;
    std::optional<std::string> TopFret;
    bool AllowMutes = false;
};

// Options of "name": six frets to name, or a melody (note names) to match.
struct NameOptions
{
    CommonOptions Common;
    GuitarOptions Guitar;
    std::array<int, 6> FretsHeld{}; // strings 1..6, -1 not played
    std::vector<std::string> Notes; // the melody; empty: name the frets
    bool MelodyInChord = false;
    bool ChordInMelody = false;
};

// Options of "scale": a scale of Chords.INI and its root note.
struct ScaleOptions
{
    CommonOptions Common;
    std::string Scale;
    std::string Root;
};

// Options of "play": a chord by name played once with a pick through the program's player and
// its built-in synthesizer, on the default sound output or into a WAV file.
struct PlayOptions
{
    CommonOptions Common;
    GuitarOptions Guitar;
    std::string Chord;
    int Pick = 1;                     // the pick's number in its group; 1 is the default pick
    std::optional<std::string> Group; // a pick group of the Picks folder; none: "TEST STRUM.INI"
    int BeatsPerMinute = 120;
    int Instrument = 25; // General MIDI program 0..127 of the guitar channel
    std::optional<std::string> Wav;
    std::string SoundFont; // --soundfont, else TBN_SOUNDFONT; empty: the synthesizer's own choice
};

struct HelpRequest
{
};

struct UsageError
{
    std::string Message;
};

using Command = std::variant<HelpRequest, FindOptions, NameOptions, ScaleOptions, PlayOptions, UsageError>;

// Parses the arguments after the program name.
Command ParseCommandLine(std::span<const std::string_view> args);

// Usage text for --help.
std::string UsageText();

} // namespace tbnchords
