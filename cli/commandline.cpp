#include "commandline.h"

#include <bit>
#include <charconv>
#include <limits>
#include <vector>

namespace tbnchords {

namespace {

constexpr int kMinNote = 0;  // absolute notes of open strings: 8 is the low E of standard tuning
constexpr int kMaxNote = 95; // and stays a MIDI note (note + 32 <= 127)

std::optional<int> ParseInt(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

UsageError Bad(std::string message)
{
    return UsageError{std::move(message)};
}

// An integer option within [low, high].
std::variant<int, UsageError> IntOption(std::string_view name, std::string_view text, int low, int high)
{
    const std::optional<int> value = ParseInt(text);
    if (!value)
        return Bad(std::string(name) + " needs a whole number, not \"" + std::string(text) + "\"");
    if (*value < low || *value > high)
        return Bad(std::string(name) + " must be between " + std::to_string(low) + " and " + std::to_string(high) +
                   ", not " + std::to_string(*value));
    return *value;
}

std::variant<std::array<int, 6>, UsageError> TuningOption(std::string_view text)
{
    std::array<int, 6> tuning{};
    std::size_t count = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        if (count == 6)
            return Bad("--tuning needs exactly six notes (strings 1..6, lowest first)");
        auto note = IntOption("each --tuning note", part, kMinNote, kMaxNote);
        if (auto *error = std::get_if<UsageError>(&note))
            return *error;
        tuning[count++] = std::get<int>(note);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    if (count != 6)
        return Bad("--tuning needs exactly six notes (strings 1..6, lowest first), e.g. 8,13,18,23,27,32");
    return tuning;
}

Command ParseFind(std::span<const std::string_view> args)
{
    FindOptions options;
    bool haveRoot = false;
    bool haveMask = false;
    std::optional<int> capo;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inlineValue;
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // flags
        if (name == "--help" || name == "-h")
            return HelpRequest{};
        if (name == "--full" || name == "--json" || name == "--filter" || name == "--allow-mutes") {
            if (inlineValue)
                return Bad(std::string(name) + " takes no value");
            if (name == "--full")
                options.Full = true;
            else if (name == "--json")
                options.Json = true;
            else if (name == "--filter")
                options.Filter = true;
            else
                options.AllowMutes = true;
            continue;
        }
        static constexpr std::string_view kValued[] = {
            "--root",      "--mask",         "--capo",       "--tuning",     "--frets",
            "--max",       "--strings-from", "--strings-to", "--open-below", "--max-pressed",
            "--fret-diff", "--start-fret",   "--top-fret"};
        bool known = false;
        for (std::string_view option : kValued)
            known = known || option == name;
        if (!known)
            return Bad("unknown option \"" + std::string(args[i]) + "\"");
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= args.size())
                return Bad(std::string(name) + " needs a value");
            value = args[++i];
        }

        auto take = [&](int low, int high, auto store) -> std::optional<UsageError> {
            auto parsed = IntOption(name, value, low, high);
            if (auto *error = std::get_if<UsageError>(&parsed))
                return *error;
            store(std::get<int>(parsed));
            return std::nullopt;
        };
        std::optional<UsageError> error;
        if (name == "--root") {
            error = take(1, 12, [&](int v) { options.Root = v; });
            haveRoot = true;
        } else if (name == "--mask") {
            error = take(1, 4095, [&](int v) { options.Mask = v; });
            haveMask = true;
        } else if (name == "--capo") {
            error = take(0, 23, [&](int v) { capo = v; });
        } else if (name == "--frets") {
            error = take(1, 24, [&](int v) { options.Frets = v; });
        } else if (name == "--tuning") {
            auto tuning = TuningOption(value);
            if (auto *e = std::get_if<UsageError>(&tuning))
                error = *e;
            else
                options.Tuning = std::get<std::array<int, 6>>(tuning);
        } else if (name == "--open-below") {
            error = take(-32768, 32767, [&](int v) { options.OpenBelow = v; });
        } else if (name == "--max") {
            options.Max = std::string(value);
        } else if (name == "--strings-from") {
            options.StringsFrom = std::string(value);
        } else if (name == "--strings-to") {
            options.StringsTo = std::string(value);
        } else if (name == "--max-pressed") {
            options.MaxPressed = std::string(value);
        } else if (name == "--fret-diff") {
            options.FretDiff = std::string(value);
        } else if (name == "--start-fret") {
            options.StartFret = std::string(value);
        } else if (name == "--top-fret") {
            options.TopFret = std::string(value);
        }
        if (error)
            return *error;
    }
    if (!haveRoot)
        return Bad("find needs --root (1..12, 1 = A, 4 = C)");
    if (!haveMask)
        return Bad("find needs --mask (chord-type bits 1..4095, e.g. 145 for a major chord)");
    if (std::popcount(static_cast<unsigned>(options.Mask)) > 7)
        return Bad("--mask " + std::to_string(options.Mask) + " has more than 7 notes");
    if (capo) {
        if (*capo >= options.Frets)
            return Bad("--capo must be below the number of frets (" + std::to_string(options.Frets) + ")");
        options.Capo = *capo;
    }
    if (!options.Filter) {
        // without the filter, --max is a plain count
        auto max = IntOption("--max", options.Max, 1, std::numeric_limits<std::int16_t>::max());
        if (auto *error = std::get_if<UsageError>(&max))
            return *error;
        const bool filterOnly = options.StringsFrom || options.StringsTo || options.OpenBelow || options.MaxPressed ||
                                options.FretDiff || options.StartFret || options.TopFret || options.AllowMutes;
        if (filterOnly)
            return Bad("the chord filter options need --filter");
    }
    return options;
}

} // namespace

std::string UsageText()
{
    return R"(Usage:
  tbn-chords find --root R --mask M [--capo C] [--tuning N1,N2,N3,N4,N5,N6]
                  [--frets NF] [--max N] [--full] [--json]
  tbn-chords find --root R --mask M --filter [--strings-from S] [--strings-to S]
                  [--open-below F] [--max-pressed N] [--fret-diff D]
                  [--start-fret F] [--top-fret F] [--max N] [--allow-mutes] [...]
  tbn-chords --help

Finds playable fingerings of a chord on a six-string guitar.

  --root R        root note 1..12 (1 = A, 2 = A sharp, 3 = B, 4 = C, ... 12 = G sharp)
  --mask M        chord type as interval bits 1..4095: bit n = the note n semitones above
                  the root (145 major, 137 minor, 1169 seventh), at most 7 notes
  --capo C        capo fret, 0 (none) up to frets - 1; default 0
  --tuning ...    six open-string notes 0..95, string 1 (lowest) first, as semitone
                  counts where 8 is the low E; default 8,13,18,23,27,32 (standard)
  --frets NF      frets of the guitar 1..24; default 19
  --max N         most fingerings to list; default 5
  --full          when fewer than 5 were found, search again with the widest limits
  --json          print one JSON object {"fingerings": [[f1,...,f6], ...]}: frets of
                  strings 1..6, -1 not played, -2 outside the string range

Chord filter (one search under these limits, corrected by the finder as it takes them):
  --filter        use the limits below instead of the automatic searches
  --strings-from S, --strings-to S   lowest and highest string that may sound (1..6)
  --open-below F  open strings only while the fret window starts fewer than F frets
                  above the capo; default 0 (no open strings)
  --max-pressed N most strings pressed above the capo
  --fret-diff D   width of the fret window (1..5)
  --start-fret F, --top-fret F       lowest window start and highest fret used
  --allow-mutes   allow strings left out between sounding strings

Output lists each fingering with its frets, lowest string first (string 1 on the
left), "x" for a string not played, and a small chord chart: strings left to right from
the lowest, "o" open, "x" not played, "*" a pressed fret, the fret numbers on the right.
Exit status: 0 done, 1 the search failed, 2 bad arguments.
)";
}

Command ParseCommandLine(std::span<const std::string_view> args)
{
    if (args.empty())
        return Bad("no command given");
    const std::string_view command = args.front();
    if (command == "--help" || command == "-h" || command == "help")
        return HelpRequest{};
    if (command == "find")
        return ParseFind(args.subspan(1));
    return Bad("unknown command \"" + std::string(command) + "\"");
}

} // namespace tbnchords
