/*
 * Shared helpers of the subcommands: reporting a fault as an exit status, printing to stdout,
 * choosing and loading the data folder, and setting up the finder's guitar. LoadData and
 * SetUpGuitar report their own faults through Fail and hand back only the status, so a caller
 * returns it unchanged. A tuning from Tuning.ini needs the data that LoadData returned.
 * SetUpGuitar then sets frets, open strings, fretboard notes and capo on the finder, in that
 * order.
 */
#include "commands.h"

#include "chordseeker.h"
#include "datapaths.h"
#include "tuningpresets.h"

#include <QDir>

#include <cstdio>

namespace tbnchords {

int Fail(int status, const std::string &message)
{
    std::fprintf(stderr, "tbn-chords: %s\n", message.c_str());
    // Only bad arguments get the --help hint; a run failure prints the message alone.
    if (status == kBadArguments)
        std::fprintf(stderr, "Try 'tbn-chords --help'.\n");
    return status;
}

int Fail(int status, const QString &message)
{
    return Fail(status, message.toStdString());
}

int Print(const std::string &text)
{
    std::fputs(text.c_str(), stdout);
    // fputs sets the stream's error flag, so checking it as well as the flush turns a failed write
    // into kRunFailed even when the flush itself succeeds.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kDone : kRunFailed;
}

QString DataFolder(const CommonOptions &common)
{
    // A given path is only cleaned, not checked here: "data/../x/" becomes "x".
    return common.DataDir.empty() ? DataPaths::fromEnvironment().shippedDir()
                                  : QDir::cleanPath(QString::fromStdString(common.DataDir));
}

std::unique_ptr<ChordData> LoadData(const CommonOptions &common, unsigned needs, clsChordSeeker &finder, int *status)
{
    const QString folder = DataFolder(common);
    auto data = std::make_unique<ChordData>(finder);
    QString error;
    // On failure the status goes out through `status` and nullptr comes back, so callers test the
    // pointer.
    if (!data->Load(folder, needs, &error)) {
        *status = Fail(kBadArguments, error);
        return nullptr;
    }
    return data;
}

std::variant<GuitarSetUp, int> SetUpGuitar(const GuitarOptions &guitar, ChordData *data, clsChordSeeker &finder)
{
    GuitarSetUp setUp;
    // The status is carried on: each later finder step runs only while it is Ok, and the first
    // failure picks the message at the end.
    FinderStatus status = finder.SetNumberFrets(guitar.Frets);
    if (data && !guitar.TuningNotesGiven) {
        const TuningList &list = data->Tunings();
        // Without a --tuning name the first tuning of the list, position 0, is used.
        int position = 0;
        if (guitar.TuningName) {
            position = data->FindTuning(QString::fromStdString(*guitar.TuningName));
            if (position < 0)
                return Fail(kBadArguments, "unknown tuning \"" + *guitar.TuningName + "\"; " +
                                               data->TuningFile().toStdString() + " has " +
                                               list.titles.join(QStringLiteral(", ")).toStdString());
        }
        // Checked after the name lookup, since position 0 would index an empty list.
        if (list.numbers.isEmpty())
            return Fail(kBadArguments, data->TuningFile() + QStringLiteral(": the file lists no tunings"));
        GuitarTuningPresets presets;
        QString error;
        if (!presets.ReadPresetTuning(data->TuningFile(), list.numbers[position], finder, &error))
            return Fail(kBadArguments, error);
        // The chord book's shapes are for the first tuning of the list only.
        setUp.StandardTuning = position == 0;
        setUp.TuningTitle = list.titles[position].toStdString() + " tuning";
    } else {
        for (int s = 1; s <= 6 && status == FinderStatus::Ok; ++s)
            status = finder.SetOpenString(s, guitar.Tuning[size_t(s - 1)]);
        setUp.TuningTitle = "tuning";
        for (int s = 0; s < 6; ++s) {
            setUp.TuningTitle += s == 0 ? ' ' : ',';
            setUp.TuningTitle += std::to_string(guitar.Tuning[size_t(s)]);
        }
    }
    if (status == FinderStatus::Ok)
        status = finder.SetFretboardNotes();
    if (status == FinderStatus::Ok)
        status = finder.SetCapoFretPosition(guitar.Capo);
    // After a Tuning.ini tuning the failure is blamed on the file, as a bad argument; with six
    // notes given it is a run failure.
    if (status != FinderStatus::Ok && data && !guitar.TuningNotesGiven)
        return Fail(kBadArguments, data->TuningFile().toStdString() + ": the " + setUp.TuningTitle +
                                       " does not fit the guitar (" + FinderStatusText(status) + ")");
    if (status != FinderStatus::Ok)
        return Fail(kRunFailed, std::string("could not set up the guitar: ") + FinderStatusText(status));
    return setUp;
}

} // namespace tbnchords
