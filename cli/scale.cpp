// tbn-chords scale: the chords of a scale, as the chord selector lists them in scale mode.
#include "chordscale.h"
#include "chordseeker.h"
#include "commands.h"
#include "render.h"

namespace tbnchords {

// Failures are reported through Fail with kBadArguments and output goes through Print; when
// LoadData returns no data, it has already put its own exit status in status.
int RunScale(const ScaleOptions &o)
{
    clsChordSeeker &seeker = clsInit().GetSeeker();
    int status = kDone;
    const std::unique_ptr<ChordData> data = LoadData(o.Common, NeedChordTable, seeker, &status);
    if (!data)
        return status;
    const ChordFiler &filer = data->Filer();

    QStringList candidates;
    const int entry = data->FindScale(QString::fromStdString(o.Scale), &candidates);
    // FindScale returns -2 when the name fits several scales, which it lists in candidates, and
    // another negative value when it fits none.
    if (entry == -2)
        return Fail(kBadArguments, "the scale name \"" + o.Scale + "\" fits " +
                                       candidates.join(QStringLiteral(", ")).toStdString() + "; give the full name");
    if (entry < 0)
        return Fail(kBadArguments, "unknown scale \"" + o.Scale + "\"; Chords.INI has " +
                                       data->ScaleNames().join(QStringLiteral(", ")).toStdString());
    const std::optional<int> root = data->NoteByName(QString::fromStdString(o.Root));
    if (!root)
        return Fail(kBadArguments, "unknown root note \"" + o.Root + "\"; the notes are " +
                                       data->NoteNames().join(QStringLiteral(", ")).toStdString());

    ChordObject &chords = data->Chords();
    // ScaleRoot takes the note number one lower than NoteByName returns, while filer.Notes below
    // takes that number unchanged.
    chords.ScaleRoot = int16_t(*root - 1);
    chords.ScaleType = int16_t(entry);
    // Root and type are stored in the shared chord object before the scale selector is built on it
    // and SelectRoot runs.
    clsChordScale scale(chords, filer);
    const QList<ScaleMatchLine> lines = scale.SelectRoot(data->Scales().itemData[entry]);
    const std::vector<clsFoundChord> &found = chords.foundChords();

    if (o.Common.Json) {
        std::vector<FoundChordRow> rows;
        for (const clsFoundChord &f : found) {
            // The bass stays empty and the relation becomes a one-character string; success is
            // true when at least one chord was found.
            rows.push_back({filer.Notes(f.Root).toStdString(), filer.LongName(f.ChordType).toStdString(),
                            filer.ShortName(f.ChordType).toStdString(), std::string(), std::string(1, f.relation)});
        }
        return Print(RenderFoundJson(!found.empty(), rows));
    }
    std::string out = data->Scales().names[entry].toStdString() + " on " + filer.Notes(*root).toStdString() + ": " +
                      std::to_string(found.size()) +
                      " chords (= the scale's own notes, > holds the whole scale, < lies within the scale)\n";
    // Each match line is printed as SelectRoot formatted it, indented by two spaces.
    for (const ScaleMatchLine &line : lines)
        out += "  " + line.text.toStdString() + '\n';
    return Print(out);
}

} // namespace tbnchords
