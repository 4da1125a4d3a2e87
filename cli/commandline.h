// Command line of tbn-chords: a subcommand and its options, parsed into plain values. New
// subcommands (chord names, identification, sound) add a kind, an options struct and a parser.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tbnchords {

// Options of "find": the chord, the guitar, and optionally the limits of the chord filter. The
// filter values stay texts: the finder makes them integers and corrects them itself.
struct FindOptions
{
    int Root = 0;
    int Mask = 0;
    int Capo = 0;
    std::array<int, 6> Tuning{8, 13, 18, 23, 27, 32};
    int Frets = 19;
    std::string Max = "5";
    bool Full = false;
    bool Json = false;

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

struct HelpRequest
{
};

struct UsageError
{
    std::string Message;
};

using Command = std::variant<HelpRequest, FindOptions, UsageError>;

// Parses the arguments after the program name.
Command ParseCommandLine(std::span<const std::string_view> args);

// Usage text for --help.
std::string UsageText();

} // namespace tbnchords
