// FinderTbn: the chord finder library.
//
// One fretboard model per process (tuning, capo, the absolute note at every string and fret, the
// current chord and the positions that sound a chord tone), a chord test and the fingering search.
// The main program reaches it through clsInit::GetSeeker() and keeps the returned seeker for the
// whole run.
//
// Numbering (used by every caller):
//   strings 1..6, string 1 the lowest-pitched; shown to the user as 7 - n (TransposeStringNumber);
//   frets 0..24, fret 0 the nut; with a capo on fret c, fret c is the open position;
//   an absolute note is a semitone count; a pitch class is 1..12 (1 = A, NoteOneToTwelve);
//   an interval value is 1 + semitones above the root (1 root, 5 major third, 8 fifth).
//
// Error status. The library never throws and never shows anything. Every member that can fail
// reports a FinderStatus:
//   - operations and writes return it ([[nodiscard]]);
//   - reads return the value and take an optional FinderStatus* that receives the status.
// A failed read yields 0 (EnumExpertResult yields -2, NumberExpertChords 0); a failed write changes
// nothing; a multi-step operation (SetFretboardNotes, InitChord, SetFretboardChordNotes, Search,
// FullSearch) stops where it failed and keeps what it had already written.
//   SubscriptOutOfRange: an index outside the array it addresses (string, fret above 24 or below 0,
//                        note slot 0..8, OpenString 1..7, a NumberFrets above 24 reaching a grid
//                        operation, a chord integer with more than 8 set bits).
//   Overflow:            a value or a result that does not fit a signed 16-bit integer (values are
//                        passed as int or double and checked, never silently truncated).
// Search limits never fail on range: they are corrected as documented at their setters.
//
// Threading: none. All calls come from one thread; the seeker holds no locks.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#if defined(_WIN32)
#if defined(FINDERTBN_BUILDING)
#define FINDERTBN_EXPORT __declspec(dllexport)
#else
#define FINDERTBN_EXPORT __declspec(dllimport)
#endif
#else
#define FINDERTBN_EXPORT __attribute__((visibility("default")))
#endif

enum class FinderStatus : std::uint8_t {
    Ok = 0,
    SubscriptOutOfRange = 9, // numbered as the error reports number them
    Overflow = 6,
};

// Short English description of a status ("Subscript out of range", "Overflow", "").
FINDERTBN_EXPORT const char *FinderStatusText(FinderStatus status);

// A fingering: per string 1..6 a fret (>= 0 sounds; equal to the capo fret = open string),
// -1 not played, -2 outside the string range of the search. A new one holds six zeros.
class clsExpertChord
{
public:
    clsExpertChord() = default;

    // Read: the fret of string Strng 1..6; 0 with SubscriptOutOfRange outside 1..6.
    std::int16_t FretHeld(int Strng, FinderStatus *status = nullptr) const
    {
        if (Strng < 1 || Strng > 6) {
            if (status)
                *status = FinderStatus::SubscriptOutOfRange;
            return 0;
        }
        if (status)
            *status = FinderStatus::Ok;
        return Frets[Strng - 1];
    }

    // Write: SubscriptOutOfRange outside 1..6, Overflow when the value does not fit 16 bits.
    [[nodiscard]] FinderStatus SetFretHeld(int Strng, int NewFret)
    {
        if (Strng < 1 || Strng > 6)
            return FinderStatus::SubscriptOutOfRange;
        if (NewFret < INT16_MIN || NewFret > INT16_MAX)
            return FinderStatus::Overflow;
        Frets[Strng - 1] = static_cast<std::int16_t>(NewFret);
        return FinderStatus::Ok;
    }

    friend bool operator==(const clsExpertChord &, const clsExpertChord &) = default;

    std::int16_t Frets[6] = {0, 0, 0, 0, 0, 0};
};

// Anything with a readable FretHeld(Strng) for strings 1..6 can be added to the result list.
template <typename T>
concept FretHolder = requires(const T &holder)
{
    {
        holder.FretHeld(1)
        } -> std::convertible_to<long long>;
};

class clsInit;

class FINDERTBN_EXPORT clsChordSeeker
{
public:
    clsChordSeeker(const clsChordSeeker &) = delete;
    clsChordSeeker &operator=(const clsChordSeeker &) = delete;
    ~clsChordSeeker();

    // ---- Switches, stored without checks -------------------------------------------------------
    // Open strings are allowed while the search window starts fewer than this many frets above the
    // capo (user-limit pass).
    std::int16_t AllowOpenBelow() const;
    [[nodiscard]] FinderStatus SetAllowOpenBelow(int value); // Overflow outside 16 bits
    // true: one pass under the user's limits; false: the automatic passes.
    bool ExpertFormSearch() const;
    void SetExpertFormSearch(bool value);
    // Kept for the main program only; the library never reads it.
    bool ScrollWithoutSearch() const;
    void SetScrollWithoutSearch(bool value);
    // Muted strings between sounding strings allowed in the user-limit pass.
    bool AllowMutes() const;
    void SetAllowMutes(bool value);
    // Kept for the main program only; the library never reads it.
    bool IncludeStandards() const;
    void SetIncludeStandards(bool value);
    // Highest fret of the guitar in use (at most 24 for the grid operations to work).
    std::int16_t NumberFrets() const;
    [[nodiscard]] FinderStatus SetNumberFrets(int value);
    // Number of notes of the current chord, set by InitChord.
    std::int16_t NumberNotesInChord() const;
    [[nodiscard]] FinderStatus SetNumberNotesInChord(int value);

    // ---- Tuning, capo and note grid --------------------------------------------------------------
    // OpenString(1..6): absolute note of each open string (without capo); OpenString(7): the
    // tuning number of the tuning list. Writing recomputes nothing.
    std::int16_t OpenString(int Strng, FinderStatus *status = nullptr) const;
    [[nodiscard]] FinderStatus SetOpenString(int Strng, int NewTuning);
    // Capo fret, 0 = no capo. Writing also sets StartFret to v + 1 (no range check; Overflow and
    // nothing changed when v + 1 does not fit 16 bits).
    std::int16_t CapoFretPosition() const;
    [[nodiscard]] FinderStatus SetCapoFretPosition(int value);
    // Absolute note at string 1..6, fret 0..24.
    std::int16_t FretboardNote(int Strng, int Fret, FinderStatus *status = nullptr) const;
    [[nodiscard]] FinderStatus SetFretboardNote(int Strng, int Fret, int NewNote);
    // note(s, 0) = OpenString(s), note(s, f) = note(s, f - 1) + 1 for f = 1..NumberFrets.
    [[nodiscard]] FinderStatus SetFretboardNotes();

    // ---- Current chord -------------------------------------------------------------------------
    // Pitch class of chord tone Note 0..8 (1 = the root; the list ends at the first entry below 1).
    std::int16_t RelativeChordNote(int Note, FinderStatus *status = nullptr) const;
    [[nodiscard]] FinderStatus SetRelativeChordNote(int Note, int NewValue);
    // Interval value of chord tone Note 0..8.
    std::int16_t ChordTypeInterval(int Note, FinderStatus *status = nullptr) const;
    [[nodiscard]] FinderStatus SetChordTypeInterval(int Note, int NewValue);
    // Defines the current chord from a root 1..12 and a chord-type bit set (bit n = n semitones
    // above the root). More than 8 set bits: SubscriptOutOfRange.
    [[nodiscard]] FinderStatus InitChord(int Root, int ChordInteger);
    // Rebuilds the chord-tone grid and the fret masks from the note grid, the capo and the chord.
    [[nodiscard]] FinderStatus SetFretboardChordNotes();
    // 0, or the chord-tone index k (1..7) sounded at string 0..6 (0 is never marked), fret 0..24.
    std::int16_t FretboardChordNote(int Strng, int Fret, FinderStatus *status = nullptr) const;
    // Per fret 0..24: bit s-1 set when string s sounds a chord tone there.
    std::int16_t GetFretMask(int Fret, FinderStatus *status = nullptr) const;
    // Bit k-1 set for every chord tone k of the current chord.
    std::int32_t ChordMask() const;
    // Chord-tone bits collected by TestChord since InitChordTest.
    std::int32_t TestMask() const;

    // ---- Note arithmetic -----------------------------------------------------------------------
    // Remainder by 12 with the sign of Note, 0 becoming 12: 13 -> 1, 24 -> 12, 0 -> 12, -1 -> -1.
    static std::int16_t NoteOneToTwelve(int Note);
    // Interval value of that note in the current chord (the last matching tone wins), or 0.
    std::int16_t NoteInterval(int Note) const;

    // ---- Chord test ------------------------------------------------------------------------------
    void InitChordTest();
    // Adds one sounding position; true exactly when all chord tones have now been collected.
    bool TestChord(int Strng, int Fret, FinderStatus *status = nullptr);

    // Library string numbering <-> display numbering: 7 - value after 0 -> 1 and above 6 -> 6
    // (negative values stay). A number is made integer (half to even); an empty or unreadable text
    // counts as 0. Overflow (result 0) when the value does not fit 16 bits.
    std::int16_t TransposeStringNumber(double Strng, FinderStatus *status = nullptr) const;
    std::int16_t TransposeStringNumber(std::string_view Strng, FinderStatus *status = nullptr) const;

    // ---- Search limits ---------------------------------------------------------------------------
    // Reads return the stored value. A write first makes the value an integer (a number rounded
    // half to even; an empty text or a text that is not a number becomes 0; Overflow and nothing
    // changed when it does not fit 16 bits), then corrects it against the other limits as they
    // stand, then stores it:
    //   MaxFretDiff        above 5 -> 5; else below 1 -> 1
    //   StringsFrom        below 1 -> 1; else 6 or more -> 5
    //   StringsTo          above 6 -> 6; else below StringsFrom -> StringsFrom + 1; then when
    //                      value - StringsFrom + 1 < NumberNotesInChord: value = 6 and
    //                      StringsFrom = 7 - NumberNotesInChord (1 when the chord has 7 or more)
    //   MaxPressedStrings  above 6 -> 6; else below 1 -> 1; then at most StringsTo - StringsFrom + 1
    //   StartFret          at or below CapoFretPosition -> capo + 1; else at or above
    //                      NumberFrets -> NumberFrets - 1
    //   TopFret            above NumberFrets -> NumberFrets; else at or below StartFret ->
    //                      StartFret + 1
    //   MaxAutoChords      below 1 -> 1
    // Defaults: MaxFretDiff 4, StringsFrom 1, StringsTo 6, MaxPressedStrings 6, StartFret 0,
    // TopFret 12, MaxAutoChords 0.
    std::int16_t MaxFretDiff() const;
    [[nodiscard]] FinderStatus SetMaxFretDiff(double value);
    [[nodiscard]] FinderStatus SetMaxFretDiff(std::string_view value);
    std::int16_t StringsFrom() const;
    [[nodiscard]] FinderStatus SetStringsFrom(double value);
    [[nodiscard]] FinderStatus SetStringsFrom(std::string_view value);
    std::int16_t StringsTo() const;
    [[nodiscard]] FinderStatus SetStringsTo(double value);
    [[nodiscard]] FinderStatus SetStringsTo(std::string_view value);
    std::int16_t MaxPressedStrings() const;
    [[nodiscard]] FinderStatus SetMaxPressedStrings(double value);
    [[nodiscard]] FinderStatus SetMaxPressedStrings(std::string_view value);
    std::int16_t StartFret() const;
    [[nodiscard]] FinderStatus SetStartFret(double value);
    [[nodiscard]] FinderStatus SetStartFret(std::string_view value);
    std::int16_t TopFret() const;
    [[nodiscard]] FinderStatus SetTopFret(double value);
    [[nodiscard]] FinderStatus SetTopFret(std::string_view value);
    std::int16_t MaxAutoChords() const;
    [[nodiscard]] FinderStatus SetMaxAutoChords(double value);
    [[nodiscard]] FinderStatus SetMaxAutoChords(std::string_view value);

    // ---- Search and results ----------------------------------------------------------------------
    // Appends the fingerings of the current chord to the result list (not cleared first), in the
    // order of first discovery, until the list holds MaxAutoChords. With ExpertFormSearch one pass
    // under the limits; otherwise ten automatic passes from compact to stretched shapes. Does
    // nothing when StringsTo - StringsFrom + 1 < NumberNotesInChord.
    // Preconditions: NumberFrets, tuning + SetFretboardNotes, capo, InitChord, SetFretboardChordNotes.
    [[nodiscard]] FinderStatus Search();
    // Nothing when MaxFretDiff is 4 and StringsFrom 1; otherwise sets both (through the limit
    // rules) and runs Search.
    [[nodiscard]] FinderStatus FullSearch();
    // Empties the result list.
    void InitExpertResult();
    // Number of fingerings in the result list.
    std::int32_t NumberExpertChords() const;
    // FretHeld(Strng) of the fingering at 1-based position Index; -2 when Index or Strng is out of
    // range (never fails).
    std::int16_t EnumExpertResult(std::int32_t Index, int Strng) const;
    // Copies the six frets to the end of the result list unless the same fingering is there already
    // (the same strings sounding on the same frets; -1 and -2 alike do not sound); a duplicate is
    // dropped silently. Overflow (nothing added) when a fret does not fit 16 bits.
    [[nodiscard]] FinderStatus AddExpertChord(const clsExpertChord &NewExpertChord);
    template <FretHolder T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, clsExpertChord>) [[nodiscard]] FinderStatus
        AddExpertChord(const T &NewExpertChord)
    {
        clsExpertChord copy;
        for (int s = 1; s <= 6; ++s) {
            const long long fret = static_cast<long long>(NewExpertChord.FretHeld(s));
            if (fret < INT16_MIN || fret > INT16_MAX)
                return FinderStatus::Overflow;
            copy.Frets[s - 1] = static_cast<std::int16_t>(fret);
        }
        return AddExpertChord(copy);
    }

    struct Data; // the seeker's state, private to the library

private:
    friend class clsInit;
    friend struct SeekerTestAccess; // defined only by the library's own tests (fresh seekers)
    clsChordSeeker();
    std::unique_ptr<Data> d;
};

// Entry class: no state. GetSeeker returns the one seeker of the process, creating it on first
// use; every call returns the same object.
class FINDERTBN_EXPORT clsInit
{
public:
    clsChordSeeker &GetSeeker();
};
