/*
 * Turns the arguments of tbn-chords into a Command: the first argument picks the subcommand or
 * asks for help, and each subcommand parser has Scan split the rest into options, kept in order,
 * and positional arguments. TakeOptions then hands each option to the shared handling of --json
 * and --data, to the guitar options collected in GuitarArguments, or to the subcommand's own
 * lambda. Once all options are read, the parser checks the positional arguments and the
 * combinations, and FinishGuitarOptions settles tuning, frets and capo. The first fault ends
 * parsing with a UsageError; --help gives HelpRequest.
 */
#include "commandline.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>

namespace tbnchords {

namespace {

constexpr int kMinNote = 0;  // absolute notes of open strings: 8 is the low E of standard tuning
constexpr int kMaxNote = 95; // and stays a MIDI note (note + 32 <= 127)
// Bounds the guitar's frets, the capo (below it) and each fret given to name.
constexpr int kMostFrets = 24;
// The tempo slider's range: a tenth of the reference tempo up to the reference tempo (31.25 to
// 312.5 beats per minute).
constexpr int kSlowestBeats = 32;
constexpr int kFastestBeats = 312;

// Drops one leading "+", which from_chars does not accept, and needs the whole text to be a
// number: "+7" gives 7 and "-3" gives -3, while "7a", "", "+", "++7" and a value beyond int give
// nullopt.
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
    // For example --root 13 gives "--root must be between 1 and 12, not 13".
    if (*value < low || *value > high)
        return Bad(std::string(name) + " must be between " + std::to_string(low) + " and " + std::to_string(high) +
                   ", not " + std::to_string(*value));
    return *value;
}

// Always gives at least one part and keeps empty ones: "" gives one empty part, "a,,b" gives "a",
// "" and "b", and a trailing comma adds an empty last part; each caller refuses empty parts.
std::vector<std::string_view> SplitCommas(std::string_view text)
{
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            return parts;
        text.remove_prefix(comma + 1);
    }
}

std::variant<std::array<int, 6>, UsageError> TuningNotes(std::string_view text)
{
    const std::vector<std::string_view> parts = SplitCommas(text);
    // Five or seven notes fail here; "8,13,,23,27,32" passes the count and fails on its empty
    // note.
    if (parts.size() != 6)
        return Bad("--tuning needs exactly six notes (strings 1..6, lowest first), e.g. 8,13,18,23,27,32");
    std::array<int, 6> tuning{};
    for (std::size_t i = 0; i < 6; ++i) {
        auto note = IntOption("each --tuning note", parts[i], kMinNote, kMaxNote);
        // The first bad note ends the loop with its own number or range message.
        if (auto *error = std::get_if<UsageError>(&note))
            return *error;
        tuning[i] = std::get<int>(note);
    }
    return tuning;
}

// A --tuning value written as numbers (six open-string notes) rather than a tuning's title.
bool LooksLikeNotes(std::string_view text)
{
    // Only digits, commas and signs count as notes, so "Drop D" is a title while a title made only
    // of digits is taken as notes; empty text is not notes.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ',' || c == '+' || c == '-';
    });
}

// ---- The option scanner shared by the subcommands ------------------------------------------

struct OptionSpec
{
    std::string_view Name;
    bool TakesValue;
};

// What Scan returns; an option given twice appears twice in Options.
struct Scanned
{
    bool Help = false;
    std::vector<std::pair<std::string_view, std::string_view>> Options; // in the order given
    std::vector<std::string_view> Positional;
};

// Splits the arguments into options (by the specs; "--name=value" or "--name value") and
// positional arguments. --help or -h anywhere asks for the usage text.
std::variant<Scanned, UsageError> Scan(std::span<const std::string_view> args, std::span<const OptionSpec> specs)
{
    Scanned out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        // Help returns at once, so "--help --bogus" asks for the usage while "--bogus --help"
        // fails on the unknown option first.
        if (name == "--help" || name == "-h") {
            out.Help = true;
            return out;
        }
        // A lone "-" is positional, but every other argument starting with "-", a negative number
        // included, is looked up as an option.
        if (!name.starts_with('-') || name == "-") {
            out.Positional.push_back(name);
            continue;
        }
        std::optional<std::string_view> inlineValue;
        // Only "--" options split at "=", so "-x=1" is looked up whole.
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Names must match exactly; no abbreviation is accepted.
        const auto option =
            std::find_if(specs.begin(), specs.end(), [&](const OptionSpec &s) { return s.Name == name; });
        if (option == specs.end())
            return Bad("unknown option \"" + std::string(args[i]) + "\"");
        if (!option->TakesValue) {
            if (inlineValue)
                return Bad(std::string(name) + " takes no value");
            out.Options.emplace_back(name, std::string_view());
            continue;
        }
        if (!inlineValue) {
            // The next argument becomes the value whatever it looks like: "--max --full" makes
            // "--full" the value of --max.
            if (i + 1 >= args.size())
                return Bad(std::string(name) + " needs a value");
            inlineValue = args[++i];
        }
        out.Options.emplace_back(name, *inlineValue);
    }
    return out;
}

// Scans the arguments of a subcommand. Returns the command to answer at once (a usage error or
// --help); otherwise the scan is in `scanned`.
std::optional<Command> ScanSubcommand(std::span<const std::string_view> args, std::span<const OptionSpec> specs,
                                      Scanned &scanned)
{
    auto result = Scan(args, specs);
    if (auto *error = std::get_if<UsageError>(&result))
        return *error;
    scanned = std::move(std::get<Scanned>(result));
    if (scanned.Help)
        return HelpRequest{};
    return std::nullopt;
}

// The guitar options as given: --capo and --frets are checked as they come, the tuning stays raw
// until the form of the command is known; FinishGuitarOptions settles them.
struct GuitarArguments
{
    // Capo and Frets hold values already range-checked; Tuning is the raw text, which may be
    // empty.
    std::optional<int> Capo;
    std::optional<int> Frets;
    std::optional<std::string_view> Tuning;

    // Used by name, where any guitar option conflicts with --notes.
    bool Given() const { return Capo || Frets || Tuning; }
};

// Takes an integer option within [low, high] into store.
template <typename T>
std::optional<UsageError> TakeInt(std::string_view name, std::string_view value, int low, int high, T &store)
{
    // On an error store keeps its old value; T may be an int or an optional int.
    auto parsed = IntOption(name, value, low, high);
    if (auto *error = std::get_if<UsageError>(&parsed))
        return *error;
    store = std::get<int>(parsed);
    return std::nullopt;
}

// Takes a guitar option: nullopt when the option is not one, else the error it makes (or none).
std::optional<std::optional<UsageError>> ParseGuitarOptions(std::string_view name, std::string_view value,
                                                            GuitarArguments &guitar)
{
    // The bound here is the most frets any guitar has; FinishGuitarOptions then bounds the capo by
    // this guitar's frets.
    if (name == "--capo")
        return TakeInt(name, value, 0, kMostFrets - 1, guitar.Capo);
    if (name == "--frets")
        return TakeInt(name, value, 1, kMostFrets, guitar.Frets);
    // Outer nullopt: not a guitar option; an engaged but empty inner value: taken without error.
    if (name != "--tuning")
        return std::nullopt;
    guitar.Tuning = value;
    return std::optional<UsageError>();
}

// Settles the capo, the frets and the tuning once all options are read. byName: the tuning may
// name a tuning of Tuning.ini.
std::optional<UsageError> FinishGuitarOptions(const GuitarArguments &given, bool byName, GuitarOptions &guitar)
{
    // Frets are settled before the capo is checked, so the order of the options does not matter:
    // --capo 12 --frets 12 fails with "below the number of frets (12)".
    if (given.Frets)
        guitar.Frets = *given.Frets;
    if (given.Tuning) {
        const std::string_view tuning = *given.Tuning;
        // Without byName (find with --root and --mask) a title is parsed as notes and fails with
        // the six-notes message; with byName an empty tuning reaches the name branch and is
        // refused.
        if (byName && !LooksLikeNotes(tuning)) {
            if (tuning.empty())
                return Bad("--tuning needs the name of a tuning");
            guitar.TuningName = std::string(tuning);
        } else {
            auto notes = TuningNotes(tuning);
            if (auto *error = std::get_if<UsageError>(&notes))
                return *error;
            guitar.Tuning = std::get<std::array<int, 6>>(notes);
            guitar.TuningNotesGiven = true;
        }
    }
    // Without --frets the capo is compared with the frets GuitarOptions already holds.
    if (given.Capo) {
        if (*given.Capo >= guitar.Frets)
            return Bad("--capo must be below the number of frets (" + std::to_string(guitar.Frets) + ")");
        guitar.Capo = *given.Capo;
    }
    return std::nullopt;
}

// Takes the options in the order given: the ones every subcommand shares, the guitar options when
// guitar is given, and every other one through own (which returns the error it makes, if any).
// Stops at the first error.
template <typename Own>
std::optional<UsageError> TakeOptions(const Scanned &scanned, CommonOptions &common, GuitarArguments *guitar, Own own)
{
    // Options are taken in the order given, so a repeated option's last value stays.
    for (const auto &[name, value] : scanned.Options) {
        std::optional<UsageError> error;
        if (name == "--json")
            common.Json = true;
        else if (name == "--data")
            common.DataDir = std::string(value);
        else if (auto taken = guitar ? ParseGuitarOptions(name, value, *guitar) : std::nullopt)
            error = *taken;
        else
            error = own(name, value);
        if (error)
            return error;
    }
    return std::nullopt;
}

// Every subcommand whose list is built here also accepts --json and --data.
template <std::size_t N> std::vector<OptionSpec> Specs(const OptionSpec (&own)[N])
{
    std::vector<OptionSpec> specs(std::begin(own), std::end(own));
    specs.push_back({"--json", false});
    specs.push_back({"--data", true});
    return specs;
}

// ---- find --------------------------------------------------------------------------------------

Command ParseFind(std::span<const std::string_view> args)
{
    static constexpr OptionSpec kOwn[] = {
        {"--root", true},         {"--mask", true},         {"--capo", true},       {"--tuning", true},
        {"--frets", true},        {"--max", true},          {"--full", false},      {"--filter", false},
        {"--allow-mutes", false}, {"--strings-from", true}, {"--strings-to", true}, {"--open-below", true},
        {"--max-pressed", true},  {"--fret-diff", true},    {"--start-fret", true}, {"--top-fret", true}};
    // Built once, on the first call, as a function-local static.
    static const std::vector<OptionSpec> kSpecs = Specs(kOwn);
    // Maps each filter limit to its text member of FindOptions, so the lambda stores any of them
    // with one loop; the texts are not checked here.
    static constexpr std::pair<std::string_view, std::optional<std::string> FindOptions::*> kFilterTexts[] = {
        {"--strings-from", &FindOptions::StringsFrom}, {"--strings-to", &FindOptions::StringsTo},
        {"--max-pressed", &FindOptions::MaxPressed},   {"--fret-diff", &FindOptions::FretDiff},
        {"--start-fret", &FindOptions::StartFret},     {"--top-fret", &FindOptions::TopFret}};
    Scanned s;
    if (auto early = ScanSubcommand(args, kSpecs, s))
        return *early;

    FindOptions options;
    bool haveRoot = false;
    bool haveMask = false;
    GuitarArguments guitar;
    auto own = [&](std::string_view name, std::string_view value) {
        std::optional<UsageError> error;
        if (name == "--full") {
            options.Full = true;
        } else if (name == "--filter") {
            options.Filter = true;
        } else if (name == "--allow-mutes") {
            options.AllowMutes = true;
        } else if (name == "--root") {
            error = TakeInt(name, value, 1, 12, options.Root);
            // haveRoot is set even when the value fails, but that error then ends parsing.
            haveRoot = true;
        } else if (name == "--mask") {
            error = TakeInt(name, value, 1, 4095, options.Mask);
            haveMask = true;
        } else if (name == "--open-below") {
            // The range of a 16-bit signed value.
            error = TakeInt(name, value, -32768, 32767, options.OpenBelow);
        } else if (name == "--max") {
            // Kept as text because whether it is a plain count depends on --filter, known only
            // after all options are read.
            options.Max = std::string(value);
        } else {
            // the chord filter's limits, kept as texts
            for (const auto &[option, member] : kFilterTexts)
                if (name == option)
                    options.*member = std::string(value);
        }
        return error;
    };
    if (auto error = TakeOptions(s, options.Common, &guitar, own))
        return *error;

    if (s.Positional.size() > 1)
        return Bad("find takes one chord name, not \"" + std::string(s.Positional[1]) + "\"");
    // A chord name and --root or --mask exclude each other; without a name both numbers are
    // required.
    if (!s.Positional.empty()) {
        if (haveRoot || haveMask)
            return Bad("find takes either a chord name or --root and --mask, not both");
        options.Chord = std::string(s.Positional.front());
    } else {
        if (!haveRoot)
            return Bad("find needs --root (1..12, 1 = A, 4 = C) and --mask, or a chord name (e.g. Am7)");
        if (!haveMask)
            return Bad("find needs --mask (chord-type bits 1..4095, e.g. 145 for a major chord)");
        // Each set bit is one note: 145 is 128 + 16 + 1, three notes, while 4095 has twelve and is
        // refused.
        if (std::popcount(static_cast<unsigned>(options.Mask)) > 7)
            return Bad("--mask " + std::to_string(options.Mask) + " has more than 7 notes");
    }
    // Only a chord name lets --tuning be a title; with --root and --mask it must be six notes.
    if (auto error = FinishGuitarOptions(guitar, options.Chord.has_value(), options.Guitar))
        return *error;
    if (!options.Filter) {
        // without the filter, --max is a plain count
        if (auto error = TakeInt("--max", options.Max, 1, std::numeric_limits<std::int16_t>::max(), options.MaxCount))
            return *error;
        // Any filter limit or --allow-mutes given without --filter is refused, even a valid one.
        const bool filterOnly = options.StringsFrom || options.StringsTo || options.OpenBelow || options.MaxPressed ||
                                options.FretDiff || options.StartFret || options.TopFret || options.AllowMutes;
        if (filterOnly)
            return Bad("the chord filter options need --filter");
    }
    return options;
}

// ---- name ----------------------------------------------------------------------------------------

// Six frets, lowest string first: "x,3,2,0,1,0" or, with single-digit frets, "x32010".
std::variant<std::array<int, 6>, UsageError> ParseFrets(std::string_view text)
{
    const std::string shape = "FRETS needs six values, lowest string first, \"x\" for a string not played "
                              "(e.g. x,3,2,0,1,0 or x32010), not \"" +
                              std::string(text) + "\"";
    std::vector<std::string_view> parts;
    // With a comma the text is split on commas; without one, each character is one fret, so frets
    // above 9 need commas and "x3201" (five characters) fails.
    if (text.find(',') != std::string_view::npos) {
        parts = SplitCommas(text);
    } else {
        for (std::size_t i = 0; i < text.size(); ++i)
            parts.push_back(text.substr(i, 1));
    }
    if (parts.size() != 6)
        return Bad(shape);
    std::array<int, 6> frets{};
    for (std::size_t i = 0; i < 6; ++i) {
        if (parts[i] == "x" || parts[i] == "X") {
            // Stored as -1, which the fret checks in ParseName let through.
            frets[i] = -1;
            continue;
        }
        const std::optional<int> fret = ParseInt(parts[i]);
        if (!fret)
            return Bad(shape);
        // "-1" between commas passes ParseInt and is refused here; without commas it splits into
        // "-" and "1" and fails as a number instead.
        if (*fret < 0 || *fret > kMostFrets)
            return Bad("the fret of string " + std::to_string(i + 1) + " must be between 0 and " +
                       std::to_string(kMostFrets) + ", not " + std::to_string(*fret));
        frets[i] = *fret;
    }
    return frets;
}

Command ParseName(std::span<const std::string_view> args)
{
    static constexpr OptionSpec kOwn[] = {
        {"--capo", true},  {"--tuning", true},           {"--frets", true},
        {"--notes", true}, {"--melody-in-chord", false}, {"--chord-in-melody", false}};
    static const std::vector<OptionSpec> kSpecs = Specs(kOwn);
    Scanned s;
    if (auto early = ScanSubcommand(args, kSpecs, s))
        return *early;

    NameOptions options;
    GuitarArguments guitar;
    // Kept raw until all options are read, because --notes excludes FRETS and the guitar options.
    std::optional<std::string_view> notes;
    auto own = [&](std::string_view name, std::string_view value) {
        if (name == "--notes")
            notes = value;
        else if (name == "--melody-in-chord")
            options.MelodyInChord = true;
        else if (name == "--chord-in-melody")
            options.ChordInMelody = true;
        // Only the three names handled above reach this lambda, since the rest of its list are
        // common or guitar options, so it never fails.
        return std::optional<UsageError>();
    };
    if (auto error = TakeOptions(s, options.Common, &guitar, own))
        return *error;

    if (notes) {
        if (!s.Positional.empty())
            return Bad("name takes either FRETS or --notes, not both");
        if (guitar.Given())
            return Bad("--capo, --tuning and --frets go with FRETS, not with --notes");
        // "C,,G" or a trailing comma yields an empty name and is refused; the names themselves are
        // not checked here.
        for (std::string_view note : SplitCommas(*notes)) {
            if (note.empty())
                return Bad("--notes needs note names separated by commas (e.g. C,E,G), not \"" + std::string(*notes) +
                           "\"");
            options.Notes.emplace_back(note);
        }
        return options;
    }
    if (options.MelodyInChord || options.ChordInMelody)
        return Bad("--melody-in-chord and --chord-in-melody need --notes");
    if (s.Positional.empty())
        return Bad("name needs FRETS (e.g. x32010) or --notes (e.g. C,E,G)");
    if (s.Positional.size() > 1)
        return Bad("name takes one FRETS value, not \"" + std::string(s.Positional[1]) + "\"");
    auto frets = ParseFrets(s.Positional.front());
    if (auto *error = std::get_if<UsageError>(&frets))
        return *error;
    options.FretsHeld = std::get<std::array<int, 6>>(frets);
    // Settled after the frets are parsed, so each fret is checked against the final frets and
    // capo.
    if (auto error = FinishGuitarOptions(guitar, true, options.Guitar))
        return *error;
    for (std::size_t i = 0; i < 6; ++i) {
        const int fret = options.FretsHeld[i];
        // An unplayed string (-1) passes both checks; with --capo 2, frets 0 and 1 are refused,
        // and with --frets 15, fret 16 is refused.
        if (fret > options.Guitar.Frets)
            return Bad("the fret of string " + std::to_string(i + 1) + " (" + std::to_string(fret) +
                       ") is above the guitar's " + std::to_string(options.Guitar.Frets) + " frets");
        if (fret >= 0 && fret < options.Guitar.Capo)
            return Bad("the fret of string " + std::to_string(i + 1) + " (" + std::to_string(fret) +
                       ") lies behind the capo on fret " + std::to_string(options.Guitar.Capo));
    }
    return options;
}

// ---- scale ---------------------------------------------------------------------------------------

Command ParseScale(std::span<const std::string_view> args)
{
    static constexpr OptionSpec kSpecs[] = {{"--json", false}, {"--data", true}};
    Scanned s;
    if (auto early = ScanSubcommand(args, kSpecs, s))
        return *early;
    ScaleOptions options;
    // --json and --data are the only options
    (void)TakeOptions(s, options.Common, nullptr,
                      [](std::string_view, std::string_view) { return std::optional<UsageError>(); });
    // The names are not checked here: "scale major C" stores "major" and "C" as given.
    if (s.Positional.size() != 2)
        return Bad("scale needs a scale name and its root note, e.g. scale major C");
    options.Scale = std::string(s.Positional[0]);
    options.Root = std::string(s.Positional[1]);
    return options;
}

// ---- play ----------------------------------------------------------------------------------------

Command ParsePlay(std::span<const std::string_view> args)
{
    // play takes --data but not --json, which Scan here reports as an unknown option.
    static constexpr OptionSpec kSpecs[] = {
        {"--pick", true},      {"--group", true}, {"--bpm", true},    {"--instrument", true}, {"--wav", true},
        {"--soundfont", true}, {"--capo", true},  {"--tuning", true}, {"--frets", true},      {"--data", true}};
    Scanned s;
    if (auto early = ScanSubcommand(args, kSpecs, s))
        return *early;

    PlayOptions options;
    GuitarArguments guitar;
    auto own = [&](std::string_view name, std::string_view value) {
        std::optional<UsageError> error;
        if (name == "--pick") {
            error = TakeInt(name, value, 1, std::numeric_limits<std::int32_t>::max(), options.Pick);
        } else if (name == "--bpm") {
            error = TakeInt(name, value, kSlowestBeats, kFastestBeats, options.BeatsPerMinute);
        } else if (name == "--instrument") {
            error = TakeInt(name, value, 0, 127, options.Instrument);
        } else if (value.empty()) {
            error = Bad(std::string(name) + " needs a value");
        } else if (name == "--group") {
            options.Group = std::string(value);
        } else if (name == "--wav") {
            options.Wav = std::string(value);
        } else if (name == "--soundfont") {
            options.SoundFont = std::string(value);
        }
        return error;
    };
    if (auto error = TakeOptions(s, options.Common, &guitar, own))
        return *error;
    if (s.Positional.empty())
        return Bad("play needs a chord name, e.g. play Am");
    if (s.Positional.size() > 1)
        return Bad("play takes one chord name, not \"" + std::string(s.Positional[1]) + "\"");
    options.Chord = std::string(s.Positional.front());
    // A chord name is always present by now, so the tuning may be a title.
    if (auto error = FinishGuitarOptions(guitar, true, options.Guitar))
        return *error;
    return options;
}

} // namespace

std::string UsageText()
{
    return R"usage(Usage:
  tbn-chords find CHORD [--capo C] [--tuning NAME] [--frets NF] [--max N] [--full] [--json]
  tbn-chords find --root R --mask M [--capo C] [--tuning N1,N2,N3,N4,N5,N6]
                  [--frets NF] [--max N] [--full] [--json]
  tbn-chords find (CHORD | --root R --mask M) --filter [--strings-from S] [--strings-to S]
                  [--open-below F] [--max-pressed N] [--fret-diff D]
                  [--start-fret F] [--top-fret F] [--max N] [--allow-mutes] [...]
  tbn-chords name FRETS [--capo C] [--tuning NAME] [--frets NF] [--json]
  tbn-chords name --notes N1,N2,... [--melody-in-chord] [--chord-in-melody] [--json]
  tbn-chords scale SCALE ROOT [--json]
  tbn-chords play CHORD [--pick N] [--group NAME] [--bpm B] [--instrument P]
                  [--wav FILE] [--soundfont FILE] [--capo C] [--tuning NAME] [--frets NF]
  tbn-chords --help
Every command also takes --data DIR.

find: playable fingerings of a chord on a six-string guitar.
  CHORD           a root and a chord type's short name from Chords.INI: Am7, F#dim7,
                  Bbmaj7; a root alone (C) is the table's first type, the major chord.
                  Lists the chord book's shapes first (only in the first tuning of
                  Tuning.ini, standard tuning, and not with --filter), then the
                  fingerings the search finds; when fewer than 5 are listed, the search
                  runs again with its widest limits
  --root R        root note 1..12 (1 = A, 2 = A sharp, 3 = B, 4 = C, ... 12 = G sharp)
  --mask M        chord type as interval bits 1..4095: bit n = the note n semitones above
                  the root (145 major, 137 minor, 1169 seventh), at most 7 notes
  --capo C        capo fret, 0 (none) up to frets - 1; default 0
  --tuning NAME   with CHORD or FRETS: a tuning of Tuning.ini by its title ("Drop D");
                  default the first one (standard tuning)
  --tuning ...    six open-string notes 0..95, string 1 (lowest) first, as semitone
                  counts where 8 is the low E; default 8,13,18,23,27,32 (standard)
  --frets NF      frets of the guitar 1..24; default 19
  --max N         most fingerings the search adds (after the chord book's); default 5
  --full          when fewer than 5 were found, search again with the widest limits
  --json          print one JSON object {"fingerings": [[f1,...,f6], ...]}: frets of
                  strings 1..6, -1 not played, -2 outside the string range or not
                  played in a chord book shape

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

name: the chords a set of notes makes.
  FRETS           six frets, lowest string first, "x" for a string not played:
                  x,3,2,0,1,0 or x32010. Named from all sounding strings; when that
                  finds nothing, without the lowest string, which then is the bass
                  ("C major+F#"; such a chord is not counted as found)
  --notes N,...   a melody of note names (C,E,G): the chords with exactly its notes
  --melody-in-chord   also the chords that hold every melody note (">")
  --chord-in-melody   also the chords whose notes all lie in the melody ("<"), when
                  some chord holds the whole melody
scale: every chord of a scale of Chords.INI ("major", "Dorian", "Major (Ionian)") on a
  root, with "=" the scale's own notes, ">" holds the scale, "<" lies in the scale.
  --json          print one JSON object {"success": true|false, "chords": [{"root": ...,
                  "type": long name, "short": short name, "bass": note or "",
                  "relation": "=", ">", "<" or "" (plain naming of frets)}, ...]}
play: plays the first fingering "find CHORD" lists once with a pick, as the program plays
  a chosen chord, through the built-in synthesizer: on the default sound output, or
  with --wav into a WAV file (44.1 kHz, 16-bit stereo; no sound output needed).
  --pick N        the pick's number in its group, 1 (the default pick) upwards
  --group NAME    a pick group of the Picks folder ("Strums four four"); default the
                  default group TEST STRUM
  --bpm B         tempo in beats per minute, 32..312; default 120
  --instrument P  General MIDI program of the guitar, 0..127; default 25 (steel-string)
  --wav FILE      write the sound into FILE instead of playing it
  --soundfont F   the SoundFont (.sf2) to play with (TBN_SOUNDFONT names one too);
                  default the synthesizer's own, else TimGM6mb or FluidR3_GM

Notes are named as in Strings.txt, either spelling of a sharp or flat (F# or Gb).
--data DIR        the folder of Strings.txt, Chords.INI, chords.dat, Tuning.ini and Picks;
                  default the installed data (TBN_DATA_DIR overrides it)
Exit status: 0 done, 1 the search, the output or the sound failed (no sound output),
2 bad arguments or a missing or damaged data file.
)usage";
}

// "help" works only as the first argument, while --help and -h also work after a subcommand
// through Scan; each subcommand parser receives the arguments after the subcommand's name.
Command ParseCommandLine(std::span<const std::string_view> args)
{
    if (args.empty())
        return Bad("no command given");
    const std::string_view command = args.front();
    if (command == "--help" || command == "-h" || command == "help")
        return HelpRequest{};
    if (command == "find")
        return ParseFind(args.subspan(1));
    if (command == "name")
        return ParseName(args.subspan(1));
    if (command == "scale")
        return ParseScale(args.subspan(1));
    if (command == "play")
        return ParsePlay(args.subspan(1));
    return Bad("unknown command \"" + std::string(command) + "\"");
}

} // namespace tbnchords
