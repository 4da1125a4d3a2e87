// tbn-song: song files on the command line, read and written by the program's own song-file
// classes. The command line, parsed into plain values, and the subcommands.
//
// A new subcommand adds an options struct to SongCommand, its parsing (songcommands.cpp) and a
// Run function.
#pragma once

#include <span>
#include <string>
#include <string_view>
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

struct HelpRequest
{
};

struct UsageError
{
    std::string Message;
};

using SongCommand = std::variant<HelpRequest, ShowOptions, SaveOptions, UsageError>;

SongCommand ParseSongCommandLine(std::span<const std::string_view> args);
std::string SongUsageText();

// "tbn-song: message" on stderr (with a hint at --help for bad arguments); returns the status.
int Fail(int status, const std::string &message);

int RunShow(const ShowOptions &options);
int RunSave(const SaveOptions &options);

} // namespace tbnsong
