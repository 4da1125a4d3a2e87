// tbn-chords: the chord finder and the chord theory on the command line.
#include "commandline.h"
#include "commands.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    // Views into argv without the program name; argv lasts for all of main, so they stay valid.
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    // QtCore finds the installed data next to the program.
    QCoreApplication app(argc, argv);

    const tbnchords::Command command = tbnchords::ParseCommandLine(args);
    // Each Command alternative maps to one exit status; the final else is reached only by
    // ScaleOptions, so a new alternative needs its own branch here.
    return std::visit(
        [](const auto &c) -> int {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, tbnchords::HelpRequest>)
                return tbnchords::Print(tbnchords::UsageText());
            else if constexpr (std::is_same_v<T, tbnchords::UsageError>)
                return tbnchords::Fail(tbnchords::kBadArguments, c.Message);
            else if constexpr (std::is_same_v<T, tbnchords::FindOptions>)
                return tbnchords::RunFind(c);
            else if constexpr (std::is_same_v<T, tbnchords::NameOptions>)
                return tbnchords::RunName(c);
            else if constexpr (std::is_same_v<T, tbnchords::PlayOptions>)
                return tbnchords::RunPlay(c);
            else
                return tbnchords::RunScale(c);
        },
        command);
}
