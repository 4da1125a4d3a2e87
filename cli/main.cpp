// tbn-chords: the chord finder on the command line.
#include "chordseeker.h"
#include "commandline.h"
#include "render.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kBadArguments = 2;
constexpr int kSearchFailed = 1;

int Fail(int status, const std::string &message)
{
    std::fprintf(stderr, "tbn-chords: %s\n", message.c_str());
    if (status == kBadArguments)
        std::fprintf(stderr, "Try 'tbn-chords --help'.\n");
    return status;
}

int RunFind(const tbnchords::FindOptions &o)
{
    clsChordSeeker &seeker = clsInit().GetSeeker();
    // the guitar, then the chord, in the order the program sets them up
    const char *step = "set up the guitar";
    FinderStatus status = seeker.SetNumberFrets(o.Frets);
    for (int s = 1; s <= 6 && status == FinderStatus::Ok; ++s)
        status = seeker.SetOpenString(s, o.Tuning[s - 1]);
    if (status == FinderStatus::Ok)
        status = seeker.SetFretboardNotes();
    if (status == FinderStatus::Ok)
        status = seeker.SetCapoFretPosition(o.Capo);
    if (status == FinderStatus::Ok) {
        step = "set up the chord";
        status = seeker.InitChord(o.Root, o.Mask);
    }
    if (status == FinderStatus::Ok)
        status = seeker.SetFretboardChordNotes();
    if (status != FinderStatus::Ok)
        return Fail(kSearchFailed, std::string("could not ") + step + ": " + FinderStatusText(status));

    // the limits, one after another as the chord filter sets them
    struct Limit
    {
        const char *option;
        FinderStatus status;
    };
    std::vector<Limit> limits;
    if (o.Filter) {
        seeker.SetExpertFormSearch(true);
        if (o.StringsFrom)
            limits.push_back({"--strings-from", seeker.SetStringsFrom(*o.StringsFrom)});
        if (o.StringsTo)
            limits.push_back({"--strings-to", seeker.SetStringsTo(*o.StringsTo)});
        if (o.OpenBelow)
            limits.push_back({"--open-below", seeker.SetAllowOpenBelow(*o.OpenBelow)});
        if (o.MaxPressed)
            limits.push_back({"--max-pressed", seeker.SetMaxPressedStrings(*o.MaxPressed)});
        if (o.FretDiff)
            limits.push_back({"--fret-diff", seeker.SetMaxFretDiff(*o.FretDiff)});
        if (o.StartFret)
            limits.push_back({"--start-fret", seeker.SetStartFret(*o.StartFret)});
        if (o.TopFret)
            limits.push_back({"--top-fret", seeker.SetTopFret(*o.TopFret)});
        limits.push_back({"--max", seeker.SetMaxAutoChords(o.Max)});
        seeker.SetAllowMutes(o.AllowMutes);
    } else {
        limits.push_back({"--max", seeker.SetMaxAutoChords(o.Max)});
    }
    for (const Limit &limit : limits)
        if (limit.status != FinderStatus::Ok)
            return Fail(kBadArguments,
                        std::string(limit.option) + " is out of range (" + FinderStatusText(limit.status) + ")");

    status = seeker.Search();
    if (status == FinderStatus::Ok && o.Full && seeker.NumberExpertChords() < 5)
        status = seeker.FullSearch();
    if (status != FinderStatus::Ok)
        return Fail(kSearchFailed, std::string("the search failed: ") + FinderStatusText(status));

    std::vector<tbnchords::Fingering> found;
    for (int i = 1; i <= seeker.NumberExpertChords(); ++i) {
        tbnchords::Fingering f{};
        for (int s = 1; s <= 6; ++s)
            f[s - 1] = seeker.EnumExpertResult(i, s);
        found.push_back(f);
    }
    const std::string out = o.Json ? tbnchords::RenderJson(found) : tbnchords::RenderText(found, o.Capo);
    std::fputs(out.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : kSearchFailed;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    const tbnchords::Command command = tbnchords::ParseCommandLine(args);
    if (std::holds_alternative<tbnchords::HelpRequest>(command)) {
        std::fputs(tbnchords::UsageText().c_str(), stdout);
        return 0;
    }
    if (const auto *error = std::get_if<tbnchords::UsageError>(&command))
        return Fail(kBadArguments, error->Message);
    return RunFind(std::get<tbnchords::FindOptions>(command));
}
