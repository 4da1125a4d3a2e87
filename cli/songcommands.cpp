/*
 * Parses the tbn-song command line into the show, save or export options, a help request or a
 * usage error, and runs each command. Scan reads the files and the data-folder options; ScanExport
 * first takes out the export options and hands what is left to Scan. Each Run function builds a
 * Session, which loads the chord tables and builds a song workspace over them, and then reads the
 * song before showing, saving or exporting it. Failures are reported on stderr through Fail, which
 * returns the exit status, and output goes through Print.
 */
#include "songcommands.h"

#include "chorddata.h"
#include "chordseeker.h"
#include "datapaths.h"
#include "exporttiming.h"
#include "pickfiles.h"
#include "realtimemidi.h"
#include "songrender.h"
#include "songworkspace.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <vector>

namespace tbnsong {

namespace {

// Wraps a message as a UsageError so the scanners can return it directly as their variant result.
UsageError Bad(std::string message)
{
    return UsageError{std::move(message)};
}

// The arguments after the subcommand: files in order, the options by name.
struct Arguments
{
    // Every argument that does not start with "--", and a lone "--" as well, in the order given.
    std::vector<std::string> Files;
    CommonOptions Common;
    // Set only by --json, which Scan accepts only when jsonAllowed is true.
    bool Json = false;
};

// An option takes its value either as "--name=value" or from the next argument, and a repeated
// option keeps its last value. Example: "--data=/d x --data-root /r" gives DataDir "/d", DataRoot
// "/r" and the one file "x". With jsonAllowed false, --json falls through to "unknown option".
std::variant<Arguments, UsageError> Scan(std::span<const std::string_view> args, bool jsonAllowed)
{
    Arguments out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (!arg.starts_with("--") || arg == "--") {
            out.Files.emplace_back(arg);
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (name == "--json" && jsonAllowed) {
            if (value)
                return Bad("--json takes no value");
            out.Json = true;
            continue;
        }
        if (name != "--data" && name != "--data-root")
            return Bad("unknown option " + std::string(name));
        if (!value) {
            if (i + 1 >= args.size())
                return Bad(std::string(name) + " needs a folder");
            // The next argument is taken even when it starts with "--", so "--data --json" reads
            // "--json" as the folder.
            value = args[++i];
        }
        if (value->empty())
            return Bad(std::string(name) + " needs a folder");
        (name == "--data" ? out.Common.DataDir : out.Common.DataRoot) = std::string(*value);
    }
    return out;
}

int Print(const std::string &text)
{
    std::fputs(text.c_str(), stdout);
    // A write fault on stdout, seen at the flush, turns into kFileFailed instead of kDone.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kDone : kFileFailed;
}

// The program's tables and a song workspace over them, as tbn-song reads songs.
class Session
{
public:
    explicit Session(const CommonOptions &common) : m_common(common), m_data(m_finder) {}

    // False after reporting the fault (*status holds the exit status).
    bool load(int *status)
    {
        // Without --data the shipped folder from the environment's paths is used, otherwise the
        // cleaned --data path; the folder is kept in m_dataFolder for dataFile.
        const DataPaths paths = DataPaths::fromEnvironment(QString::fromStdString(m_common.DataRoot));
        const QString dataFolder = m_dataFolder =
            m_common.DataDir.empty() ? paths.shippedDir() : QDir::cleanPath(QString::fromStdString(m_common.DataDir));
        QString error;
        if (!m_data.Load(dataFolder, tbnchords::NeedChordTable, &error)) {
            *status = Fail(kFileFailed, error.toStdString());
            return false;
        }
        // The user's picks when there are any, else the shipped ones; neither is written to.
        QString picks = paths.userPath(QStringLiteral("Picks"));
        // The user's folder counts only when it holds the default group file, not merely when the
        // folder exists.
        if (!QFileInfo::exists(QDir(picks).filePath(PickFiles::DefaultGroupFile)))
            picks = QDir(dataFolder).filePath(QStringLiteral("Picks"));
        // Sequences and lessons always point to the user's folders, whichever picks folder was
        // taken.
        m_workspace =
            std::make_unique<SongWorkspace>(m_data.Strings(), m_data.Filer(), m_data.Chords(), m_finder,
                                            SongWorkspace::Folders{picks, paths.userPath(QStringLiteral("Sequences")),
                                                                   paths.userPath(QStringLiteral("Lessons"))});
        m_workspace->setScaleNames(m_data.Scales().names);
        return true;
    }

    // Reads the song; false after reporting why not.
    bool read(const std::string &file, int *status)
    {
        SequenceSaverClass saver = m_workspace->saver();
        // The file version is kept even when reading fails; the saver's own error text is
        // preferred over the generic one.
        const bool read = saver.Retrieve(QDir::cleanPath(QString::fromStdString(file)));
        m_fileVersion = saver.fileVersion();
        if (read)
            return true;
        *status = Fail(kFileFailed, saver.lastError() ? saver.lastError()->description.toStdString()
                                                      : "the song file " + file + " could not be read");
        return false;
    }

    // Valid only after load has returned true; until then m_workspace is null.
    SongWorkspace &workspace() { return *m_workspace; }
    const QString &fileVersion() const { return m_fileVersion; }
    const StringTable &strings() const { return m_data.Strings(); }
    ChordFiler &filer() { return m_data.Filer(); }
    // Only meaningful after load, which sets the folder.
    QString dataFile(const QString &name) const { return QDir(m_dataFolder).filePath(name); }

private:
    CommonOptions m_common;
    // m_data is built over m_finder, so m_finder must stay declared before m_data, because members
    // are initialised in declaration order.
    clsChordSeeker &m_finder = clsInit().GetSeeker();
    tbnchords::ChordData m_data;
    std::unique_ptr<SongWorkspace> m_workspace;
    QString m_fileVersion;
    QString m_dataFolder;
};

// ---- export ------------------------------------------------------------------------------------

template <typename T> bool WholeNumber(std::string_view text, T *value)
{
    // Accepts only text that is wholly a number of type T: "12x", " 12", "+12" and the empty
    // string fail, as do values outside T's range, so "-1" fails for an unsigned T.
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, *value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Reads the value of one export option into the options; an error message, or nothing.
std::optional<std::string> ExportOption(std::string_view name, std::string_view value, ExportOptions &o)
{
    using namespace ExportTiming;
    const std::string n(name);
    if (name == "--tracks") {
        // Each --tracks replaces the whole selection, so "--tracks jazz,melody" turns guitar off;
        // an empty item, as in "guitar,,jazz", is rejected.
        o.Guitar = o.Jazz = o.Melody = false;
        std::string_view rest = value;
        while (true) {
            const std::size_t comma = rest.find(',');
            const std::string_view track = rest.substr(0, comma);
            bool *flag = track == "guitar"   ? &o.Guitar
                         : track == "jazz"   ? &o.Jazz
                         : track == "melody" ? &o.Melody
                                             : nullptr;
            if (!flag)
                return "--tracks takes guitar, jazz and melody, separated by commas, not \"" + std::string(track) +
                       "\"";
            *flag = true;
            if (comma == std::string_view::npos)
                break;
            rest = rest.substr(comma + 1);
        }
        return std::nullopt;
    }
    if (name == "--ticks" || name == "--ticks-per-frame") {
        const int largest = name == "--ticks" ? kMaxTicksPerQuarterNote : kMaxTicksPerFrame;
        // Both options write the same o.Ticks; whether they fit with --smpte is checked only after
        // all options are read, in ScanExport.
        if (!WholeNumber(value, &o.Ticks) || o.Ticks < 1 || o.Ticks > largest)
            return n + " must be a whole number between 1 and " + std::to_string(largest);
        return std::nullopt;
    }
    if (name == "--smpte") {
        int frames = 0;
        if (WholeNumber(value, &frames)) {
            // Entry 0 of kTimingFormats is never matched, so --smpte picks one of the later
            // entries; the stored index is what reaches the export.
            for (std::size_t i = 1; i < kTimingFormats.size(); ++i) {
                if (kTimingFormats[i].framesPerSecond() == frames) {
                    o.TimingFormat = int(i);
                    return std::nullopt;
                }
            }
        }
        return "--smpte takes 30, 29, 25 or 24 frames per second";
    }
    if (name == "--time-signature") {
        const std::size_t slash = value.find('/');
        int numerator = 0;
        int denominator = 0;
        if (slash != std::string_view::npos && WholeNumber(value.substr(0, slash), &numerator) &&
            WholeNumber(value.substr(slash + 1), &denominator)) {
            // findTimeSignature returns a negative index for a pair that is not in its table, and
            // that case falls through to the error.
            o.TimeSignature = findTimeSignature(numerator, denominator);
            if (o.TimeSignature >= 0)
                return std::nullopt;
        }
        return "--time-signature takes 2/2, 2/4, 3/4, 4/4, 5/4, 7/4, 7/8, 9/8 or 12/8";
    }
    if (name == "--tempo") {
        long long tempo = 0;
        // The value is parsed as long long and clamped to kTempoLimit, so huge values still reach
        // tempoOnLeave; only negatives and non-numbers are refused.
        if (!WholeNumber(value, &tempo) || tempo < 0)
            return "--tempo needs microseconds per quarter note, a whole number";
        // As the export window's tempo box takes it.
        o.Tempo = int32_t(tempoOnLeave(QString::number(std::min<long long>(tempo, kTempoLimit))).toInt());
        return std::nullopt;
    }
    if (name == "--range") {
        const std::size_t dash = value.find('-');
        int first = 0;
        int last = 0;
        // The upper bound 32767 keeps both cells within int16_t, as RunExport casts them; "2-5"
        // gives cells 2 to 5, while "5-2", "0-3" and "-3-5" are refused.
        if (dash == std::string_view::npos || !WholeNumber(value.substr(0, dash), &first) ||
            !WholeNumber(value.substr(dash + 1), &last) || first < 1 || last < first || last > 32767)
            return "--range takes the first and the last cell, such as 2-5";
        o.Range = std::make_pair(first, last);
        return std::nullopt;
    }
    if (name == "--seed") {
        uint32_t seed = 0;
        // A uint32_t cannot hold a sign or anything above 4294967295, so such input fails in
        // WholeNumber.
        if (!WholeNumber(value, &seed))
            return "--seed needs a whole number from 0 to 4294967295";
        o.Seed = seed;
        return std::nullopt;
    }
    return "unknown option " + n;
}

// Export's own options taken out of args; what is left goes to Scan.
std::variant<ExportOptions, UsageError> ScanExport(std::span<const std::string_view> args)
{
    // rest collects every argument that is not an export option, for Scan; the Seen flags record
    // which timing options were given, so their combination is checked after the loop whatever the
    // order.
    ExportOptions o;
    std::vector<std::string_view> rest;
    bool smpteSeen = false;
    bool ticksSeen = false;
    bool ticksPerFrameSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Only arguments that start with "--" are split at "=", so a file name containing "="
        // stays whole.
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        static constexpr std::string_view kValued[] = {"--tracks",         "--ticks", "--smpte", "--ticks-per-frame",
                                                       "--time-signature", "--tempo", "--range", "--seed"};
        if (name == "--sustain") {
            if (value)
                return Bad("--sustain takes no value");
            o.Sustain = true;
            continue;
        }
        if (std::find(std::begin(kValued), std::end(kValued), name) == std::end(kValued)) {
            rest.push_back(arg);
            // A data option's folder goes into rest together with the option, so the folder is
            // never read as an export option.
            if (arg == "--data" || arg == "--data-root") {
                if (i + 1 < args.size())
                    rest.push_back(args[++i]);
            }
            continue;
        }
        if (!value) {
            // Unlike Scan, a following argument that starts with "--" is not taken as a value, so
            // "--seed --sustain" reports a missing value.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--"))
                return Bad(std::string(name) + " needs a value");
            value = args[++i];
        }
        if (auto error = ExportOption(name, *value, o))
            return Bad(*error);
        smpteSeen |= name == "--smpte";
        ticksSeen |= name == "--ticks";
        ticksPerFrameSeen |= name == "--ticks-per-frame";
    }
    // Example: "--smpte 25" alone gets the default ticks per frame; "--smpte 25 --ticks 100" is
    // refused, and so is "--ticks-per-frame 40" without --smpte. Any --tempo, even 0, is refused
    // with --smpte, because o.Tempo is then set.
    if (smpteSeen && ticksSeen)
        return Bad("--ticks counts ticks per quarter note: with --smpte use --ticks-per-frame");
    if (ticksPerFrameSeen && !smpteSeen)
        return Bad("--ticks-per-frame needs --smpte");
    if (smpteSeen && o.Tempo)
        return Bad("--tempo works with ticks per quarter note only, not with --smpte");
    if (smpteSeen && !ticksPerFrameSeen)
        o.Ticks = ExportTiming::kDefaultTicksPerFrame;
    // Checked on the final selection, so "--tracks melody" alone fails here.
    if (!o.Guitar && !o.Jazz)
        return Bad("--tracks needs guitar or jazz: the melody goes with one of them");
    // Scan runs with jsonAllowed false, so --json and any other leftover option are reported as
    // unknown for export.
    auto scanned = Scan(rest, false);
    if (auto *error = std::get_if<UsageError>(&scanned))
        return *error;
    Arguments &a = std::get<Arguments>(scanned);
    if (a.Files.size() != 2)
        return Bad("export needs the song file to read and the MIDI file to write");
    o.Common = a.Common;
    o.In = a.Files[0];
    o.Out = a.Files[1];
    return o;
}

// Joins the chosen names as "guitar, jazz and melody tracks" or "guitar track"; the list must not
// be empty, which ScanExport's guitar-or-jazz check ensures.
std::string TrackList(const ExportOptions &o)
{
    std::vector<std::string> names;
    for (auto [on, name] : {std::pair{o.Guitar, "guitar"}, {o.Jazz, "jazz"}, {o.Melody, "melody"}}) {
        if (on)
            names.emplace_back(name);
    }
    std::string text = names.front();
    for (std::size_t i = 1; i < names.size(); ++i)
        text += (i + 1 == names.size() ? " and " : ", ") + names[i];
    return text + (names.size() == 1 ? " track" : " tracks");
}

} // namespace

// A help flag anywhere after the command wins over every other error, even where it would be an
// option's value; "help" works only as the command itself.
SongCommand ParseSongCommandLine(std::span<const std::string_view> args)
{
    if (args.empty())
        return Bad("no command given: show, save or export");
    const std::string_view command = args.front();
    if (command == "--help" || command == "-h" || command == "help")
        return HelpRequest{};
    const auto rest = args.subspan(1);
    for (std::string_view arg : rest) {
        if (arg == "--help" || arg == "-h")
            return HelpRequest{};
    }
    if (command == "export") {
        auto scanned = ScanExport(rest);
        if (auto *error = std::get_if<UsageError>(&scanned))
            return *error;
        return std::get<ExportOptions>(scanned);
    }
    if (command != "show" && command != "save")
        return Bad("unknown command \"" + std::string(command) + "\": show, save or export");
    // Only show accepts --json; show takes one file and save takes two, in the order read then
    // write.
    auto scanned = Scan(rest, command == "show");
    if (auto *error = std::get_if<UsageError>(&scanned))
        return *error;
    Arguments &a = std::get<Arguments>(scanned);
    if (command == "show") {
        if (a.Files.size() != 1)
            return Bad("show needs one song file");
        return ShowOptions{a.Common, a.Files[0], a.Json};
    }
    if (a.Files.size() != 2)
        return Bad("save needs the song file to read and the file to write");
    return SaveOptions{a.Common, a.Files[0], a.Files[1]};
}

std::string SongUsageText()
{
    return "Usage:\n"
           "  tbn-song show FILE [--json]   what a song file holds, as the program reads it\n"
           "  tbn-song save IN OUT          reads IN and writes it to OUT in the current layout\n"
           "  tbn-song export IN OUT.mid    exports the song IN as a standard MIDI file\n"
           "\n"
           "Options:\n"
           "  --data DIR        the program's data tables (default: the installed ones)\n"
           "  --data-root DIR   the user's data folder, whose picks are used (default: as the program)\n"
           "  --help            this text\n"
           "\n"
           "Export options (the export window's defaults when left out):\n"
           "  --tracks LIST               guitar, jazz, melody, separated by commas (default: guitar); jazz and\n"
           "                              melody only when the song has them, the melody with guitar or jazz\n"
           "  --ticks N                   time ticks per quarter note, 1 to 32767 (default 500)\n"
           "  --smpte FPS                 SMPTE timing at 30, 29, 25 or 24 frames per second\n"
           "  --ticks-per-frame N         with --smpte: time ticks per frame, 1 to 255 (default 40)\n"
           "  --time-signature N/D        2/2, 2/4, 3/4, 4/4, 5/4, 7/4, 7/8, 9/8 or 12/8 (default 4/4)\n"
           "  --sustain                   a bar of the time signature at the end, for the sound to fade\n"
           "  --tempo MICROSECONDS        per quarter note (default: the song's tempo); 0 counts as 240000,\n"
           "                              8388608 or more as 2000000\n"
           "  --range FIRST-LAST          the cells to export (default: the whole song)\n"
           "  --seed N                    fixes the random choices of the jazz and melody lines\n"
           "\n"
           "Exit status: 0 done, 1 a file could not be read or written (or is damaged), 2 bad arguments.\n";
}

// Returns status unchanged so callers can return Fail(...) directly; only bad arguments add the
// hint about --help.
int Fail(int status, const std::string &message)
{
    std::fprintf(stderr, "tbn-song: %s\n", message.c_str());
    if (status == kBadArguments)
        std::fprintf(stderr, "Try 'tbn-song --help'.\n");
    return status;
}

int RunShow(const ShowOptions &options)
{
    Session session(options.Common);
    int status = kDone;
    // The || stops at the first failure, so the song is read only after the tables have loaded,
    // and status holds the exit code of the step that failed.
    if (!session.load(&status) || !session.read(options.File, &status))
        return status;
    const SongView view{session.workspace(), session.filer(), session.fileVersion()};
    return Print(options.Json ? RenderSongJson(view) : RenderSongText(view));
}

int RunSave(const SaveOptions &options)
{
    Session session(options.Common);
    int status = kDone;
    if (!session.load(&status) || !session.read(options.In, &status))
        return status;
    SongWorkspace &workspace = session.workspace();
    // The OUT path, made absolute against the current folder, goes into the sequence's Filename
    // before the saver is taken and Save runs without a path of its own.
    workspace.sequence().Filename = QFileInfo(QString::fromStdString(options.Out)).absoluteFilePath();
    SequenceSaverClass saver = workspace.saver();
    if (!saver.Save())
        return Fail(kFileFailed, saver.lastError() ? saver.lastError()->description.toStdString()
                                                   : "the song could not be written to " + options.Out);
    return kDone;
}

int RunExport(const ExportOptions &options)
{
    Session session(options.Common);
    int status = kDone;
    if (!session.load(&status) || !session.read(options.In, &status))
        return status;
    SongWorkspace &workspace = session.workspace();
    SequenceClass &song = workspace.sequence();
    MCIClass &player = workspace.player();
    // Tracks the song cannot supply and a range past song.Last count as bad arguments, and they
    // are checked before anything on the player changes.
    if (options.Jazz && !player.JazzSequence)
        return Fail(kBadArguments, "the song " + options.In + " has no jazz backing: --tracks cannot take jazz");
    if (options.Melody && !player.MelodySequence)
        return Fail(kBadArguments, "the song " + options.In + " has no melody: --tracks cannot take melody");
    if (options.Range && options.Range->second > song.Last)
        return Fail(kBadArguments, "--range ends after the last cell of the song, " + std::to_string(song.Last));

    // As the export window does it: the player's tempo from the song, its settings kept.
    player.setTempo(float(workspace.tempoSliderValue() / 320.0));
    if (options.Seed)
        player.seedRandom(*options.Seed);
    // Store is called after the tempo and seed are set; Restore and clearing the export-running
    // flag follow MidiFileSave whether it succeeded or not.
    player.Store();
    workspace.setExportRunning(true);

    RealTimeMIDIClass midi(player, song, session.strings(), session.dataFile(QStringLiteral("PATCH.INI")));
    midi.InitMidi();
    // The range fits int16_t because ExportOption limits the last cell to 32767.
    if (options.Range)
        midi.selectRange(int16_t(options.Range->first), int16_t(options.Range->second));
    else
        midi.selectWholeSong();
    MidiExportChoices choices;
    choices.guitar = options.Guitar;
    choices.jazz = options.Jazz;
    choices.melody = options.Melody;
    choices.timingFormat = options.TimingFormat;
    choices.ticks = options.Ticks;
    choices.timeSignature = options.TimeSignature;
    choices.sustainLastBar = options.Sustain;
    // Without --tempo, the tempo comes from the player's beats per minute, which was set from the
    // song's tempo slider above.
    choices.tempo = options.Tempo.value_or(ExportTiming::tempoForBeatsPerMinute(player.BeatsPerMinute));
    midi.applyChoices(choices);
    midi.ApplyChanges();
    const QString out = QDir::cleanPath(QString::fromStdString(options.Out));
    const bool saved = midi.MidiFileSave(out);
    workspace.setExportRunning(false);
    player.Restore();
    if (!saved)
        return Fail(kFileFailed, midi.lastError()->description.toStdString());

    const ExportTiming::TimeSignature &signature = ExportTiming::kTimeSignatures[size_t(options.TimeSignature)];
    // Under SMPTE timing the ticks per frame come from the options; otherwise the ticks and the
    // tempo are read back from the MIDI object after the export.
    std::string timing = midi.SMPTETime ? std::to_string(midi.FrameRate) + " frames per second, " +
                                              std::to_string(options.Ticks) + " ticks per frame"
                                        : std::to_string(midi.DeltaTime) + " ticks per quarter note, " +
                                              std::to_string(midi.Tempo) + " microseconds per quarter note";
    return Print("Exported cells " + std::to_string(player.Start) + " to " + std::to_string(player.finish) + " of \"" +
                 song.SongName.toStdString() + "\" as the " + TrackList(options) + " to " + out.toStdString() + ": " +
                 timing + ", " + std::to_string(signature.numerator) + "/" + std::to_string(signature.denominator()) +
                 (options.Sustain ? ", the last bar sustained" : "") + "\n");
}

} // namespace tbnsong
