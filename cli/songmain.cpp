// tbn-song: song files on the command line, through the program's own song-file classes.
#include "songcommands.h"

#include <QCoreApplication>

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char **argv)
{
    // argv[0], the program name, is skipped. The views point into argv's own strings.
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    // QtCore finds the installed data next to the program.
    QCoreApplication app(argc, argv);

    // Each SongCommand alternative becomes the exit status: help prints the usage text with kDone,
    // a usage error goes through Fail with kBadArguments, and the options run their subcommand.
    const tbnsong::SongCommand command = tbnsong::ParseSongCommandLine(args);
    return std::visit(
        [](const auto &c) -> int {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, tbnsong::HelpRequest>) {
                std::fputs(tbnsong::SongUsageText().c_str(), stdout);
                return tbnsong::kDone;
            } else if constexpr (std::is_same_v<T, tbnsong::UsageError>) {
                return tbnsong::Fail(tbnsong::kBadArguments, c.Message);
            } else if constexpr (std::is_same_v<T, tbnsong::ShowOptions>) {
                return tbnsong::RunShow(c);
            } else if constexpr (std::is_same_v<T, tbnsong::ExportOptions>) {
                return tbnsong::RunExport(c);
            } else {
                // Whatever alternative is left lands here, which is SaveOptions today. A new
                // alternative must get its own branch, or this call will not compile.
                return tbnsong::RunSave(c);
            }
        },
        command);
}
