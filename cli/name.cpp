// tbn-chords name: the chords that frets or a melody make, as the Chord matcher names them.
#include "chordseeker.h"
#include "commands.h"
#include "render.h"

#include <QObject>

namespace tbnchords {

namespace {

constexpr int kMatcherTask = 3; // the Chord matcher's list names a separate bass note

std::string Join(const QStringList &parts, const char *separator)
{
    return parts.join(QString::fromLatin1(separator)).toStdString();
}

} // namespace

int RunName(const NameOptions &o)
{
    clsChordSeeker &seeker = clsInit().GetSeeker();
    const bool melody = !o.Notes.empty();
    int status = kDone;
    const std::unique_ptr<ChordData> data =
        LoadData(o.Common, NeedChordTable | (melody ? 0u : unsigned(NeedTunings)), seeker, &status);
    if (!data)
        return status;
    const ChordFiler &filer = data->Filer();
    ChordObject &chords = data->Chords();
    chords.setTaskSource([] { return kMatcherTask; });
    QStringList lines;
    QObject::connect(&chords, &ChordObject::foundChordListChanged, [&lines](const QStringList &l) { lines = l; });

    std::string heading;
    if (melody) {
        QStringList names;
        std::vector<int> notes;
        for (const std::string &name : o.Notes) {
            const std::optional<int> note = data->NoteByName(QString::fromStdString(name));
            if (!note)
                return Fail(kBadArguments,
                            "unknown note \"" + name + "\" in --notes; the notes are " + Join(data->NoteNames(), ", "));
            notes.push_back(*note);
            names.append(filer.Notes(*note));
        }
        if (o.MelodyInChord && o.ChordInMelody)
            chords.setMelodyInChordOrChordInMelody(true);
        else if (o.MelodyInChord)
            chords.setMelodyInChord(true);
        else if (o.ChordInMelody)
            chords.setChordInMelody(true);
        else
            chords.setLeadNotes(true);
        for (int note : notes)
            chords.addTestNote(int16_t(note));
        heading = "Melody " + Join(names, " ") + ": chords with exactly its notes (=)";
        if (o.MelodyInChord)
            heading += ", chords that hold the whole melody (>)";
        if (o.ChordInMelody)
            heading += ", chords whose notes all lie in the melody (<)";
    } else {
        auto guitar = SetUpGuitar(o.Guitar, data.get(), seeker);
        if (const int *failed = std::get_if<int>(&guitar))
            return *failed;
        QStringList frets;
        QStringList names;
        for (int s = 1; s <= 6; ++s) {
            const int fret = o.FretsHeld[size_t(s - 1)];
            frets.append(fret < 0 ? QStringLiteral("x") : QString::number(fret));
            chords.setFret(s, int16_t(fret));
            if (fret < 0) {
                chords.setMute(s, -2);
                continue;
            }
            FinderStatus noteStatus = FinderStatus::Ok;
            const int16_t note = seeker.FretboardNote(s, fret, &noteStatus);
            if (noteStatus != FinderStatus::Ok)
                return Fail(kRunFailed, "could not find the note of string " + std::to_string(s) + " at fret " +
                                            std::to_string(fret) + ": " + FinderStatusText(noteStatus));
            chords.setNote(s, note);
            chords.setMute(s, 0);
            names.append(filer.Notes(note));
        }
        const GuitarSetUp &setUp = std::get<GuitarSetUp>(guitar);
        heading = "Frets " + Join(frets, " ") + " (strings 1..6, lowest first; " + setUp.TuningTitle;
        if (o.Guitar.Capo > 0)
            heading += ", capo on fret " + std::to_string(o.Guitar.Capo);
        heading += "): notes " + (names.isEmpty() ? std::string("none") : Join(names, " "));
    }

    // As the Chord matcher: all sounding strings first, then without the lowest one.
    QString message;
    bool success = false;
    chords.FindChord(message, success, false);
    if (!success)
        chords.FindChord(message, success, true);

    const std::vector<clsFoundChord> &found = chords.foundChords();
    if (o.Common.Json) {
        std::vector<FoundChordRow> rows;
        for (const clsFoundChord &f : found) {
            rows.push_back({filer.Notes(f.Root).toStdString(), filer.LongName(f.ChordType).toStdString(),
                            filer.ShortName(f.ChordType).toStdString(),
                            f.Bass != 0 ? filer.Notes(f.Bass).toStdString() : std::string(),
                            melody ? std::string(1, f.relation) : std::string()});
        }
        return Print(RenderFoundJson(success, rows));
    }
    std::string out = heading + '\n';
    if (found.empty())
        out += melody ? "No chord matches this melody.\n" : "No chord has exactly these notes.\n";
    else if (!success)
        out += "No chord has exactly these notes; without the lowest string, over that bass note:\n";
    for (const QString &line : lines) {
        QString shown = line;
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        out += "  " + shown.toStdString() + '\n';
    }
    return Print(out);
}

} // namespace tbnchords
