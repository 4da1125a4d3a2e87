#include "songcommands.h"

#include "chorddata.h"
#include "chordseeker.h"
#include "datapaths.h"
#include "pickfiles.h"
#include "songrender.h"
#include "songworkspace.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <vector>

namespace tbnsong {

namespace {

UsageError Bad(std::string message)
{
    return UsageError{std::move(message)};
}

// The arguments after the subcommand: files in order, the options by name.
struct Arguments
{
    std::vector<std::string> Files;
    CommonOptions Common;
    bool Json = false;
};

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
        const DataPaths paths = DataPaths::fromEnvironment(QString::fromStdString(m_common.DataRoot));
        const QString dataFolder =
            m_common.DataDir.empty() ? paths.shippedDir() : QDir::cleanPath(QString::fromStdString(m_common.DataDir));
        QString error;
        if (!m_data.Load(dataFolder, tbnchords::NeedChordTable, &error)) {
            *status = Fail(kFileFailed, error.toStdString());
            return false;
        }
        // The user's picks when there are any, else the shipped ones; neither is written to.
        QString picks = paths.userPath(QStringLiteral("Picks"));
        if (!QFileInfo::exists(QDir(picks).filePath(PickFiles::DefaultGroupFile)))
            picks = QDir(dataFolder).filePath(QStringLiteral("Picks"));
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
        const bool read = saver.Retrieve(QDir::cleanPath(QString::fromStdString(file)));
        m_fileVersion = saver.fileVersion();
        if (read)
            return true;
        *status = Fail(kFileFailed, saver.lastError() ? saver.lastError()->description.toStdString()
                                                      : "the song file " + file + " could not be read");
        return false;
    }

    SongWorkspace &workspace() { return *m_workspace; }
    const QString &fileVersion() const { return m_fileVersion; }
    const StringTable &strings() const { return m_data.Strings(); }
    ChordFiler &filer() { return m_data.Filer(); }

private:
    CommonOptions m_common;
    clsChordSeeker &m_finder = clsInit().GetSeeker();
    tbnchords::ChordData m_data;
    std::unique_ptr<SongWorkspace> m_workspace;
    QString m_fileVersion;
};

} // namespace

SongCommand ParseSongCommandLine(std::span<const std::string_view> args)
{
    if (args.empty())
        return Bad("no command given: show or save");
    const std::string_view command = args.front();
    if (command == "--help" || command == "-h" || command == "help")
        return HelpRequest{};
    const auto rest = args.subspan(1);
    for (std::string_view arg : rest) {
        if (arg == "--help" || arg == "-h")
            return HelpRequest{};
    }
    if (command != "show" && command != "save")
        return Bad("unknown command \"" + std::string(command) + "\": show or save");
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
           "\n"
           "Options:\n"
           "  --data DIR        the program's data tables (default: the installed ones)\n"
           "  --data-root DIR   the user's data folder, whose picks are used (default: as the program)\n"
           "  --help            this text\n"
           "\n"
           "Exit status: 0 done, 1 a file could not be read or written (or is damaged), 2 bad arguments.\n";
}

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
    workspace.sequence().Filename = QFileInfo(QString::fromStdString(options.Out)).absoluteFilePath();
    SequenceSaverClass saver = workspace.saver();
    if (!saver.Save())
        return Fail(kFileFailed, saver.lastError() ? saver.lastError()->description.toStdString()
                                                   : "the song could not be written to " + options.Out);
    return kDone;
}

} // namespace tbnsong
