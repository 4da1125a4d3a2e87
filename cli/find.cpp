// tbn-chords find: fingerings of a chord, as the Library chords task lists them.
#include "chordseeker.h"
#include "commands.h"
#include "render.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tbnchords {

namespace {

// The chord pictures show at most five chord-book shapes, and search again with the widest
// limits while fewer than five fingerings are listed.
constexpr int kBookPlaces = 5;
// When a full search applies, FullSearch runs while fewer than this many fingerings are listed.
constexpr int kFewFingerings = 5;
// The most notes a six-string fingering can sound; a named chord with more skips the search.
constexpr int kMostNotesSearched = 6;

// Chord-book shape `place` (0..4) of the chord: added to the result list when it lies between the
// capo and the last fret. The shape file's current record is the chord's.
bool AddBookFingering(int place, const ChordFiler &filer, clsChordSeeker &finder)
{
    clsExpertChord book;
    // Shape records count from 1, so place 0 reads record 1; a missing record adds nothing.
    if (!filer.GetChord(place + 1, book))
        return false;
    // 128 and -1 lie outside any fret, so a shape with every string muted keeps highest at -1 and
    // is rejected.
    int lowest = 128;
    int highest = -1;
    for (int s = 1; s <= 6; ++s) {
        const int fret = book.FretHeld(s);
        if (fret >= 0) {
            lowest = std::min(lowest, fret);
            highest = std::max(highest, fret);
        }
    }
    // Open strings count as fret 0 here: with capo 3 a shape holding fret 0 or 2 is dropped, and
    // with 19 frets so is one reaching fret 20.
    if (highest < 0 || lowest < finder.CapoFretPosition() || highest > finder.NumberFrets())
        return false;
    return finder.AddExpertChord(book) == FinderStatus::Ok;
}

} // namespace

std::variant<FoundFingerings, int> FindFingerings(const FindOptions &o, clsChordSeeker &seeker)
{
    int status = kDone;
    std::unique_ptr<ChordData> data;
    if (o.Chord) {
        // Only a chord by name needs the data files; the Root/Mask form runs on the finder alone
        // and data stays null.
        data = LoadData(o.Common, NeedChordTable | NeedShapes | NeedTunings, seeker, &status);
        if (!data)
            return status;
    }
    std::optional<ChordName> chord;
    if (o.Chord) {
        chord = data->ChordByName(QString::fromStdString(*o.Chord));
        if (!chord)
            return Fail(kBadArguments, "unknown chord \"" + *o.Chord + "\": give a root (" +
                                           data->NoteNames().join(QStringLiteral(", ")).toStdString() +
                                           ") followed by a chord type's short name from Chords.INI (m7, dim7, maj7)");
    }

    // With null data SetUpGuitar takes the six tuning notes of the options.
    auto guitar = SetUpGuitar(o.Guitar, data.get(), seeker);
    if (const int *failed = std::get_if<int>(&guitar))
        return *failed;
    const GuitarSetUp &setUp = std::get<GuitarSetUp>(guitar);

    FinderStatus finderStatus = FinderStatus::Ok;
    std::string title;
    if (chord) {
        ChordObject &chords = data->Chords();
        // The chord model gets root and type before SetNotes; a failing SetNotes becomes a finder
        // status so one check below covers both forms.
        chords.setRoot(chord->Root);
        chords.setChordType(int16_t(chord->Type));
        if (!chords.SetNotes())
            finderStatus = FinderStatus::SubscriptOutOfRange;
        const ChordFiler &filer = data->Filer();
        title = (filer.Notes(chord->Root) + QLatin1Char(' ') + filer.LongName(chord->Type) + QStringLiteral(" (") +
                 filer.Notes(chord->Root) + filer.ShortName(chord->Type) + QStringLiteral("), "))
                    .toStdString() +
                setUp.TuningTitle;
        if (o.Guitar.Capo > 0)
            title += ", capo on fret " + std::to_string(o.Guitar.Capo);
    } else {
        // Without a chord name the finder is set up from Root and Mask instead of the chord model.
        finderStatus = seeker.InitChord(o.Root, o.Mask);
    }
    if (finderStatus == FinderStatus::Ok)
        finderStatus = seeker.SetFretboardChordNotes();
    if (finderStatus != FinderStatus::Ok)
        return Fail(kRunFailed, std::string("could not set up the chord: ") + FinderStatusText(finderStatus));
    seeker.InitExpertResult();

    // The chord book's shapes come first, in the standard tuning and without the chord filter.
    int bookCount = 0;
    // Book shapes need a named chord, the first tuning, no --filter, and a shape record for this
    // type and root; GetChordFile makes that record current for AddBookFingering.
    if (chord && setUp.StandardTuning && !o.Filter &&
        data->Filer().GetChordFile(int16_t(chord->Type), int16_t(chord->Root))) {
        for (int place = 0; place < kBookPlaces; ++place)
            (void)AddBookFingering(place, data->Filer(), seeker);
        // Shapes outside the capo..last fret range are skipped, so the count is read back from the
        // finder and can be below five.
        bookCount = seeker.NumberExpertChords();
    }

    // the limits, one after another as the chord filter sets them
    struct Limit
    {
        const char *option;
        FinderStatus status;
    };
    // Every setter runs at once and its status is kept; after all have run, the first failure in
    // this order is reported.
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
    } else if (bookCount > 0) {
        // --max counts the fingerings the search adds after the chord book's (parsed: 1..32767)
        const int most = std::min<int>(o.MaxCount + bookCount, INT16_MAX);
        // The finder's limit also counts the book shapes, so it is raised by them: --max 5 with 3
        // book shapes sets 8, capped at INT16_MAX.
        limits.push_back({"--max", seeker.SetMaxAutoChords(std::to_string(most))});
    } else {
        limits.push_back({"--max", seeker.SetMaxAutoChords(o.Max)});
    }
    for (const Limit &limit : limits)
        if (limit.status != FinderStatus::Ok)
            return Fail(kBadArguments,
                        std::string(limit.option) + " is out of range (" + FinderStatusText(limit.status) + ")");

    // A chord of more than six notes has no fingering to search for.
    if (!chord || seeker.NumberNotesInChord() <= kMostNotesSearched) {
        // A Root/Mask chord is not checked against the note count and is always searched.
        finderStatus = seeker.Search();
        // The chord pictures search again, widest, while fewer than five are listed.
        const bool full = o.Full || (chord && !o.Filter);
        // Without a chord name the full search needs --full; a named chord without --filter always
        // gets it when fewer than five are listed.
        if (finderStatus == FinderStatus::Ok && full && seeker.NumberExpertChords() < kFewFingerings)
            finderStatus = seeker.FullSearch();
        if (finderStatus != FinderStatus::Ok)
            return Fail(kRunFailed, std::string("the search failed: ") + FinderStatusText(finderStatus));
    }

    std::vector<Fingering> found;
    // Results and strings count from 1; string s of result i goes to index s-1 of its row.
    for (int i = 1; i <= seeker.NumberExpertChords(); ++i) {
        Fingering f{};
        for (int s = 1; s <= 6; ++s)
            f[size_t(s - 1)] = seeker.EnumExpertResult(i, s);
        found.push_back(f);
    }
    FoundFingerings result;
    result.Title = title;
    if (chord) {
        // E.g. 3 book shapes and 10 results give ": 3 from the chord book, 7 found by the search".
        result.Title += ": " + std::to_string(bookCount) + " from the chord book";
        if (seeker.NumberNotesInChord() > kMostNotesSearched)
            result.Title +=
                "; the chord has more than " + std::to_string(kMostNotesSearched) + " notes, so none is searched";
        else
            result.Title += ", " + std::to_string(found.size() - size_t(bookCount)) + " found by the search";
    }
    // The data moves into the result so its chord model and filer outlive this call for the
    // caller.
    result.Data = std::move(data);
    result.Chord = chord;
    result.SetUp = setUp;
    result.Found = std::move(found);
    result.BookCount = bookCount;
    return result;
}

int RunFind(const FindOptions &o)
{
    // The finder comes from clsInit, and FindFingerings leaves its results there as well.
    auto outcome = FindFingerings(o, clsInit().GetSeeker());
    if (const int *failed = std::get_if<int>(&outcome))
        return *failed;
    const FoundFingerings &f = std::get<FoundFingerings>(outcome);
    // JSON lists only the fingerings; the text form also gets the capo, the title and how many
    // leading rows are book shapes.
    return Print(o.Common.Json ? RenderJson(f.Found)
                               : RenderText(f.Found, o.Guitar.Capo, f.Title, size_t(f.BookCount)));
}

} // namespace tbnchords
