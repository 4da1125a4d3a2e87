// tbn-chords name: the chords that frets or a melody make, as the Chord matcher names them.
#include "chordfiler.h"
#include "chordidentify.h"
#include "chordseeker.h"
#include "commands.h"
#include "render.h"

namespace tbnchords {

namespace {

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
    // A melody needs only the chord table; naming frets also needs the tunings for SetUpGuitar.
    const std::unique_ptr<ChordData> data =
        LoadData(o.Common, NeedChordTable | (melody ? 0u : unsigned(NeedTunings)), seeker, &status);
    if (!data)
        return status;
    const ChordFiler &filer = data->Filer();

    std::string heading;
    IdentifyMode mode;
    std::vector<int> notes;      // what is identified: the melody, or the sounding strings
    std::vector<int> upperNotes; // the sounding strings above the lowest string
    int16_t lowestNote = 0;      // the lowest string's note when it sounds
    if (melody) {
        QStringList names;
        for (const std::string &name : o.Notes) {
            // The first unknown name stops the run with the list of known note names.
            const std::optional<int> note = data->NoteByName(QString::fromStdString(name));
            if (!note)
                return Fail(kBadArguments,
                            "unknown note \"" + name + "\" in --notes; the notes are " + Join(data->NoteNames(), ", "));
            notes.push_back(*note);
            // The heading shows the filer's spelling of each note, not the text as typed.
            names.append(filer.Notes(*note));
        }
        // The heading names the relations asked for: exact (=) always, > and < only with their
        // options.
        mode = IdentifyMode{true, o.MelodyInChord, o.ChordInMelody};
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
        // A muted string shows as x but adds no note: frets -1 3 2 0 1 0 sound five notes and
        // leave lowestNote at 0.
        for (int s = 1; s <= 6; ++s) {
            const int fret = o.FretsHeld[size_t(s - 1)];
            frets.append(fret < 0 ? QStringLiteral("x") : QString::number(fret));
            if (fret < 0)
                continue;
            FinderStatus noteStatus = FinderStatus::Ok;
            const int16_t note = seeker.FretboardNote(s, fret, &noteStatus);
            if (noteStatus != FinderStatus::Ok)
                return Fail(kRunFailed, "could not find the note of string " + std::to_string(s) + " at fret " +
                                            std::to_string(fret) + ": " + FinderStatusText(noteStatus));
            notes.push_back(note);
            // String 1 is the lowest; its note is kept apart as the bass of the retry, the other
            // sounding strings fill upperNotes.
            if (s == 1)
                lowestNote = note;
            else
                upperNotes.push_back(note);
            names.append(filer.Notes(note));
        }
        const GuitarSetUp &setUp = std::get<GuitarSetUp>(guitar);
        heading = "Frets " + Join(frets, " ") + " (strings 1..6, lowest first; " + setUp.TuningTitle;
        if (o.Guitar.Capo > 0)
            heading += ", capo on fret " + std::to_string(o.Guitar.Capo);
        // With every string muted the notes read "none".
        heading += "): notes " + (names.isEmpty() ? std::string("none") : Join(names, " "));
    }

    // As the Chord matcher: all sounding strings first, then those above the lowest string, over
    // its note as a separate bass.
    std::vector<clsFoundChord> found = IdentifyChords(notes, filer, mode);
    // success records whether the exact search found anything, before the retry may replace found.
    const bool success = !found.empty();
    // Only frets get the retry: the chords of the strings above the lowest, each with the lowest
    // string's note added as bass.
    if (!success && !melody) {
        found = IdentifyChords(upperNotes, filer, mode);
        AddSeparateBass(found, lowestNote, filer);
    }
    if (o.Common.Json) {
        std::vector<FoundChordRow> rows;
        for (const clsFoundChord &f : found) {
            // A bass of 0 gives an empty text, and the relation character is filled only for a
            // melody.
            rows.push_back({filer.Notes(f.Root).toStdString(), filer.LongName(f.ChordType).toStdString(),
                            filer.ShortName(f.ChordType).toStdString(),
                            f.Bass != 0 ? filer.Notes(f.Bass).toStdString() : std::string(),
                            melody ? std::string(1, f.relation) : std::string()});
        }
        return Print(RenderFoundJson(success, rows));
    }
    std::string out = heading + '\n';
    // Three cases: nothing found, only the retry found chords (success is false), or exact matches
    // that need no note.
    if (found.empty())
        out += melody ? "No chord matches this melody.\n" : "No chord has exactly these notes.\n";
    else if (!success)
        out += "No chord has exactly these notes; without the lowest string, over that bass note:\n";
    for (const clsFoundChord &f : found) {
        QString shown = FoundChordLine(f, filer, melody);
        // Trailing spaces of each FoundChordLine are cut so no output line ends in blanks.
        while (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        out += "  " + shown.toStdString() + '\n';
    }
    return Print(out);
}

} // namespace tbnchords
