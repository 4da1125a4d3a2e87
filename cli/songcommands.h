// tbn-song: song files on the command line, read and written by the program's own song-file
// classes. The command line, parsed into plain values, and the subcommands.
//
// A new subcommand adds an options struct to SongCommand, its parsing (songcommands.cpp) and a
// Run function.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tbnsong {

constexpr int kDone = 0;
constexpr int kFileFailed = 1; // a file could not be read or written (or is damaged)
constexpr int kBadArguments = 2;

// Options every subcommand takes.
struct CommonOptions
{
    std::string DataDir;  // --data: the shipped tables; empty: the installed or source data folder
    std::string DataRoot; // --data-root: the user's data root (its Picks folder); empty: the usual one
};

// "show FILE [--json]": what the file holds, as the program reads it.
struct ShowOptions
{
    CommonOptions Common;
    std::string File;
    bool Json = false;
};

// "save IN OUT": IN read and written to OUT in the current layout.
struct SaveOptions
{
    CommonOptions Common;
    std::string In;
    std::string Out;
};

// "export IN OUT [options]": IN read and exported to OUT as a standard MIDI file.
struct ExportOptions
{
    CommonOptions Common;
    std::string In;
    std::string Out;
    bool Guitar = true;
    bool Jazz = false;
    bool Melody = false;
    int TimingFormat = 0;  // 0 ticks per quarter note, else the place of --smpte's rate in the list
    int Ticks = 500;       // per quarter note, or per frame with --smpte
    int TimeSignature = 3; // place in the list of offered signatures (4/4)
    bool Sustain = false;
    std::optional<int32_t> Tempo;             // microseconds per quarter note; default from the song
    std::optional<std::pair<int, int>> Range; // first and last cell; default the whole song
    std::optional<uint32_t> Seed;
};

struct HelpRequest
{
};

struct UsageError
{
    std::string Message;
};

using SongCommand = std::variant<HelpRequest, ShowOptions, SaveOptions, ExportOptions, UsageError>;

SongCommand ParseSongCommandLine(std::span<const std::string_view> args);
std::string SongUsageText();

// "tbn-song: message" on stderr (with a hint at --help for bad arguments); returns the status.
int Fail(int status, const std::string &message);

int RunShow(const ShowOptions &options);
int RunSave(const SaveOptions &options);
int RunExport(const ExportOptions &options);

} // namespace tbnsong
