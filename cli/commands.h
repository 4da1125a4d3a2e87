// The subcommands of tbn-chords and what they share: exit status, messages, the data folder and
// the guitar set-up.
#pragma once

#include "chorddata.h"
#include "commandline.h"
#include "render.h"

#include <QString>

#include <memory>
#include <string>
#include <variant>

class clsChordSeeker;

namespace tbnchords {

constexpr int kDone = 0;
constexpr int kRunFailed = 1;    // the search or the output failed
constexpr int kBadArguments = 2; // bad arguments, or a missing or damaged data file

// Prints "tbn-chords: message" on stderr (with a hint at --help for bad arguments) and returns
// the status.
int Fail(int status, const std::string &message);
int Fail(int status, const QString &message);

// Writes the text to stdout; kRunFailed when it could not be written.
int Print(const std::string &text);

// The data tables from --data or the shipped data folder. nullptr after reporting the fault.
std::unique_ptr<ChordData> LoadData(const CommonOptions &common, unsigned needs, clsChordSeeker &finder, int *status);

// What SetUpGuitar chose.
struct GuitarSetUp
{
    bool StandardTuning = false; // the first tuning of the list: the chord book's shapes fit
    std::string TuningTitle;     // for headings
};

// Sets up the finder's fretboard: frets, open strings (a tuning of Tuning.ini from `data`, or the
// six notes of the options), fretboard notes and capo. Without `data` the notes of the options
// are used. On a fault returns the exit status after reporting it.
std::variant<GuitarSetUp, int> SetUpGuitar(const GuitarOptions &guitar, ChordData *data, clsChordSeeker &finder);

// The fingerings "find" lists for the options, in its order, with what it read and set up to
// find them; the finder keeps them as its last result. On a fault the exit status after
// reporting it.
struct FoundFingerings
{
    std::unique_ptr<ChordData> Data; // only for a chord given by name
    std::optional<ChordName> Chord;
    GuitarSetUp SetUp;
    std::vector<Fingering> Found;
    int BookCount = 0; // the first BookCount are the chord book's shapes
    std::string Title; // for a chord by name: its name, the tuning and the counts
};
std::variant<FoundFingerings, int> FindFingerings(const FindOptions &options, clsChordSeeker &finder);

// The data folder of --data, or the shipped one (TBN_DATA_DIR overrides it).
QString DataFolder(const CommonOptions &common);

int RunFind(const FindOptions &options);
int RunName(const NameOptions &options);
int RunScale(const ScaleOptions &options);
int RunPlay(const PlayOptions &options);

} // namespace tbnchords
