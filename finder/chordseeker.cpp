/*
 * Holds a guitar chord finder's state in a Data block behind a pointer and exposes it through
 * checked getters and setters that return or report a FinderStatus instead of throwing. Values are
 * kept as 16-bit integers: setters refuse anything that doesn't fit with Overflow, and bad indexes
 * with SubscriptOutOfRange. A search follows a fixed order: set frets and open strings,
 * SetFretboardNotes to fill the note grid, InitChord to turn a root and bit mask into chord notes,
 * SetFretboardChordNotes to mark where each chord note lies on each string, then Search. Search
 * hands Data to a clsExpertFret engine created on first use, and results are read with
 * EnumExpertResult. Limit setters take a number or text, convert it with ArgumentToInteger and
 * clamp it against other fields, so the order they are set in matters.
 */
#include "chordseeker.h"

#include "expertfret.h"
#include "seekerdata.h"

#include <charconv>
#include <cmath>
#include <string>

using finder::FitsInt16;
using finder::kLastFret;

namespace finder {

// Turns a numeric argument into a 16-bit integer: NaN becomes 0, other values round to nearest
// with ties to even (2.5 gives 2, 3.5 gives 4), and anything outside −32768..32767 after rounding,
// infinities included, gives no value.
std::optional<std::int16_t> ArgumentToInteger(double value)
{
    if (std::isnan(value))
        return std::int16_t{0};
    const double rounded = std::nearbyint(value); // default rounding: half to even
    if (!(rounded >= INT16_MIN && rounded <= INT16_MAX))
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

// Parses text the same way. Surrounding whitespace is trimmed, one sign is allowed, and the rest
// must be a complete decimal number. Empty, malformed or partly read text gives 0, not an error;
// only a magnitude too large for a double gives no value.
std::optional<std::int16_t> ArgumentToInteger(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only plain decimal numbers ("12", "2.5", ".5", "1e3"); words such as "inf" or "nan" are not.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return std::int16_t{0};
    double value = 0;
    const char *end = text.data() + text.size();
    // from_chars does not take a leading '+', which is why the sign was removed first; a second
    // sign, as in "--5", already returned 0 above.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Trailing characters, as in "12abc", make the whole argument 0.
    if (ptr != end)
        return std::int16_t{0};
    // from_chars reports out-of-range for both overflow and underflow. The text is scanned to tell
    // them apart: when the first nonzero digit before the exponent is followed by an exponent with
    // a minus sign, the value is tiny. So "1e-400" gives 0 and "1e400" gives no value.
    if (ec == std::errc::result_out_of_range) {
        // too large overflows; too small a fraction is 0
        bool tiny = true;
        for (const char *p = text.data(); p != end && *p != 'e' && *p != 'E'; ++p)
            if (*p >= '1' && *p <= '9') {
                const std::string_view rest(p, static_cast<std::size_t>(end - p));
                const auto e = rest.find_first_of("eE");
                tiny = e != std::string_view::npos && rest.find('-', e) != std::string_view::npos;
                break;
            }
        if (tiny)
            return std::int16_t{0};
        return std::nullopt;
    }
    if (ec != std::errc())
        return std::int16_t{0};
    // The sign is applied again here, so "-2.5" rounds as −2.5 to −2.
    return ArgumentToInteger(negative ? -value : value);
}

} // namespace finder

// Message text for each status. Ok maps to an empty string, and a value outside the enum falls
// through to the generic text.
const char *FinderStatusText(FinderStatus status)
{
    switch (status) {
    case FinderStatus::Ok: return "";
    case FinderStatus::SubscriptOutOfRange: return "Subscript out of range";
    case FinderStatus::Overflow: return "Overflow";
    }
    return "Unknown error";
}

clsChordSeeker::Data::Data() = default;

clsChordSeeker::Data::~Data() = default;

// Data is allocated here and owned by the unique_ptr for the seeker's lifetime; the accessors
// below dereference d without a null check.
clsChordSeeker::clsChordSeeker() : d(std::make_unique<Data>()) {}

clsChordSeeker::~clsChordSeeker() = default;

clsChordSeeker &clsInit::GetSeeker()
{
    // A function-local static: it is built on the first call and every caller shares it, so
    // settings left by one user are seen by the next.
    static clsChordSeeker seeker;
    return seeker;
}

namespace {

// The status pointer is optional; with null, the status is simply not reported.
inline void Report(FinderStatus *status, FinderStatus value)
{
    if (status)
        *status = value;
}

inline bool ValidString(int s)
{
    return s >= 1 && s <= 6;
}

inline bool ValidFret(int f)
{
    return f >= 0 && f <= kLastFret;
}

} // namespace

// ---- switches ------------------------------------------------------------------------------------

std::int16_t clsChordSeeker::AllowOpenBelow() const
{
    return d->AllowOpenBelow;
}

FinderStatus clsChordSeeker::SetAllowOpenBelow(int value)
{
    // Setters of this kind store the value unchanged when it fits 16 bits; otherwise they keep the
    // old value and return Overflow.
    if (!FitsInt16(value))
        return FinderStatus::Overflow;
    d->AllowOpenBelow = static_cast<std::int16_t>(value);
    return FinderStatus::Ok;
}

bool clsChordSeeker::ExpertFormSearch() const
{
    return d->ExpertFormSearch;
}

void clsChordSeeker::SetExpertFormSearch(bool value)
{
    d->ExpertFormSearch = value;
}

bool clsChordSeeker::ScrollWithoutSearch() const
{
    return d->ScrollWithoutSearch;
}

void clsChordSeeker::SetScrollWithoutSearch(bool value)
{
    d->ScrollWithoutSearch = value;
}

bool clsChordSeeker::AllowMutes() const
{
    return d->AllowMutes;
}

void clsChordSeeker::SetAllowMutes(bool value)
{
    d->AllowMutes = value;
}

bool clsChordSeeker::IncludeStandards() const
{
    return d->IncludeStandards;
}

void clsChordSeeker::SetIncludeStandards(bool value)
{
    d->IncludeStandards = value;
}

std::int16_t clsChordSeeker::NumberFrets() const
{
    return d->NumberFrets;
}

FinderStatus clsChordSeeker::SetNumberFrets(int value)
{
    if (!FitsInt16(value))
        return FinderStatus::Overflow;
    d->NumberFrets = static_cast<std::int16_t>(value);
    return FinderStatus::Ok;
}

std::int16_t clsChordSeeker::NumberNotesInChord() const
{
    return d->NumberNotesInChord;
}

FinderStatus clsChordSeeker::SetNumberNotesInChord(int value)
{
    if (!FitsInt16(value))
        return FinderStatus::Overflow;
    d->NumberNotesInChord = static_cast<std::int16_t>(value);
    return FinderStatus::Ok;
}

// ---- tuning, capo, note grid -------------------------------------------------------------------

std::int16_t clsChordSeeker::OpenString(int Strng, FinderStatus *status) const
{
    if (Strng < 1 || Strng > 7) {
        Report(status, FinderStatus::SubscriptOutOfRange);
        return 0;
    }
    Report(status, FinderStatus::Ok);
    return d->OpenString[Strng];
}

FinderStatus clsChordSeeker::SetOpenString(int Strng, int NewTuning)
{
    if (Strng < 1 || Strng > 7)
        return FinderStatus::SubscriptOutOfRange;
    if (!FitsInt16(NewTuning))
        return FinderStatus::Overflow;
    d->OpenString[Strng] = static_cast<std::int16_t>(NewTuning);
    return FinderStatus::Ok;
}

std::int16_t clsChordSeeker::CapoFretPosition() const
{
    return d->Capo;
}

FinderStatus clsChordSeeker::SetCapoFretPosition(int value)
{
    // Also checks value + 1 because StartFret becomes the fret above the capo; with 32767 the
    // second check fails and nothing is stored.
    if (!FitsInt16(value) || !FitsInt16(value + 1LL))
        return FinderStatus::Overflow;
    d->Capo = static_cast<std::int16_t>(value);
    // Setting the capo overrides any StartFret set earlier, so set the capo before the start fret.
    d->StartFret = static_cast<std::int16_t>(value + 1);
    return FinderStatus::Ok;
}

std::int16_t clsChordSeeker::FretboardNote(int Strng, int Fret, FinderStatus *status) const
{
    if (!ValidString(Strng) || !ValidFret(Fret)) {
        Report(status, FinderStatus::SubscriptOutOfRange);
        return 0;
    }
    Report(status, FinderStatus::Ok);
    return d->Note[Strng][Fret];
}

FinderStatus clsChordSeeker::SetFretboardNote(int Strng, int Fret, int NewNote)
{
    if (!ValidString(Strng) || !ValidFret(Fret))
        return FinderStatus::SubscriptOutOfRange;
    if (!FitsInt16(NewNote))
        return FinderStatus::Overflow;
    d->Note[Strng][Fret] = static_cast<std::int16_t>(NewNote);
    return FinderStatus::Ok;
}

// Fills each string's row one semitone per fret from its open note, so fret f holds the open note
// plus f: an open note of 8 gives 8, 9, 10 and up to 27 at fret 19. It must follow the open-string
// and fret-count setters and come before SetFretboardChordNotes, which reads these notes.
FinderStatus clsChordSeeker::SetFretboardNotes()
{
    for (int s = 1; s <= 6; ++s) {
        d->Note[s][0] = d->OpenString[s];
        for (int f = 1; f <= d->NumberFrets; ++f) {
            // Fails part-way when NumberFrets exceeds the grid; rows already filled keep their new
            // notes.
            if (f > kLastFret)
                return FinderStatus::SubscriptOutOfRange;
            const int next = d->Note[s][f - 1] + 1;
            if (!FitsInt16(next))
                return FinderStatus::Overflow;
            d->Note[s][f] = static_cast<std::int16_t>(next);
        }
    }
    return FinderStatus::Ok;
}

// ---- current chord -----------------------------------------------------------------------------

std::int16_t clsChordSeeker::RelativeChordNote(int Note, FinderStatus *status) const
{
    if (Note < 0 || Note > 8) {
        Report(status, FinderStatus::SubscriptOutOfRange);
        return 0;
    }
    Report(status, FinderStatus::Ok);
    return d->RelativeNote[Note];
}

FinderStatus clsChordSeeker::SetRelativeChordNote(int Note, int NewValue)
{
    if (Note < 0 || Note > 8)
        return FinderStatus::SubscriptOutOfRange;
    if (!FitsInt16(NewValue))
        return FinderStatus::Overflow;
    d->RelativeNote[Note] = static_cast<std::int16_t>(NewValue);
    return FinderStatus::Ok;
}

std::int16_t clsChordSeeker::ChordTypeInterval(int Note, FinderStatus *status) const
{
    if (Note < 0 || Note > 8) {
        Report(status, FinderStatus::SubscriptOutOfRange);
        return 0;
    }
    Report(status, FinderStatus::Ok);
    return d->Interval[Note];
}

FinderStatus clsChordSeeker::SetChordTypeInterval(int Note, int NewValue)
{
    if (Note < 0 || Note > 8)
        return FinderStatus::SubscriptOutOfRange;
    if (!FitsInt16(NewValue))
        return FinderStatus::Overflow;
    d->Interval[Note] = static_cast<std::int16_t>(NewValue);
    return FinderStatus::Ok;
}

// Builds the current chord from a root and an integer whose set bits name intervals: bit b set
// means interval b + 1. The lowest set bit fills slot 1, which stands for the root; notes are
// derived only for slots 2 to 7. Example: root 4, ChordInteger 5 (bits 0 and 2) gives intervals 1
// and 3, note 2 = 3 + 4 − 1 = 6, ChordMask 3 and two notes.
FinderStatus clsChordSeeker::InitChord(int Root, int ChordInteger)
{
    if (!FitsInt16(Root) || !FitsInt16(ChordInteger))
        return FinderStatus::Overflow;
    for (int k = 1; k <= 7; ++k) {
        d->Interval[k] = 0;
        // Slot 1 of the notes is set to the root below, so only slots 2 to 8 are cleared here.
        d->RelativeNote[k + 1] = 0;
    }
    d->RelativeNote[1] = static_cast<std::int16_t>(Root);
    d->ChordMask = 1;
    d->NumberNotesInChord = 1;

    // Each set bit, lowest first, takes the next interval slot.
    int slot = 1;
    // Bits are read lowest first by halving; a ChordInteger below 1 never enters the loop and
    // leaves a one-note chord.
    for (int rest = ChordInteger, bit = 0; rest >= 1; rest /= 2, ++bit) {
        if (rest & 1) {
            // A ninth set bit fails, with the earlier slots already written.
            if (slot > 8)
                return FinderStatus::SubscriptOutOfRange;
            d->Interval[slot] = static_cast<std::int16_t>(bit + 1);
            ++slot;
        }
    }

    for (int k = 2; k <= 7; ++k) {
        if (d->Interval[k] == 0)
            continue;
        const int t = d->Interval[k] + Root - 1;
        if (!FitsInt16(d->Interval[k] + Root) || !FitsInt16(t))
            return FinderStatus::Overflow;
        // Folds root + interval − 1 into 1..12 with 12 kept as 12: root 4 with interval 10 gives
        // 13, stored as 1.
        d->RelativeNote[k] = static_cast<std::int16_t>(t == 12 ? 12 : t % 12);
        // Bit k − 1 marks that chord note k exists; with the root as bit 0, TestChord compares the
        // gathered bits against this mask.
        d->ChordMask |= 1 << (k - 1);
        d->NumberNotesInChord = static_cast<std::int16_t>(d->NumberNotesInChord + 1);
    }
    return FinderStatus::Ok;
}

FinderStatus clsChordSeeker::SetFretboardChordNotes()
{
    // Marks, on each string, the frets that hold a chord note, storing that note's slot number k
    // and 0 elsewhere. For each string it looks only at the capo fret, the first higher fret with
    // the chord note's pitch class, and the same fret 12 frets up when that still fits. It needs
    // InitChord and SetFretboardNotes first.
    Data &m = *d;
    const int frets = m.NumberFrets;
    // Row 0 is cleared too, though only strings 1 to 6 are marked below.
    for (int s = 0; s <= 6; ++s)
        for (int f = 0; f <= frets; ++f) {
            if (f > kLastFret)
                return FinderStatus::SubscriptOutOfRange;
            m.ChordNote[s][f] = 0;
        }

    // 16-bit arithmetic that fails instead of wrapping
    bool overflow = false;
    auto checked = [&overflow](long long v) {
        if (!FitsInt16(v))
            overflow = true;
        return static_cast<int>(v);
    };
    // Chord notes are walked until the first slot holding 0; if slots 1 to 8 are all filled, the
    // walk goes past slot 8 and fails.
    for (int k = 1;; ++k) {
        if (k > 8)
            return FinderStatus::SubscriptOutOfRange;
        const int tone = m.RelativeNote[k];
        if (tone < 1)
            break;
        for (int s = 1; s <= 6; ++s) {
            const int c = m.Capo;
            if (!ValidFret(c))
                return FinderStatus::SubscriptOutOfRange;
            const int v = clsChordSeeker::NoteOneToTwelve(m.Note[s][c]);
            // Same pitch class at the capo fret: it is marked, and so is the fret 12 above when
            // capo < NumberFrets − 11, that is capo + 12 ≤ NumberFrets.
            if (v == tone) {
                m.ChordNote[s][c] = static_cast<std::int16_t>(k);
                const bool octave = c < checked(frets - 11LL);
                if (overflow)
                    return FinderStatus::Overflow;
                if (octave) {
                    const int f = checked(c + 12LL);
                    if (overflow)
                        return FinderStatus::Overflow;
                    if (!ValidFret(f))
                        return FinderStatus::SubscriptOutOfRange;
                    m.ChordNote[s][f] = static_cast<std::int16_t>(k);
                }
            } else {
                // Frets to climb from the capo note up to the chord note, wrapping past 12: capo
                // note 10 and chord note 3 give 3 + 12 − 10 = 5.
                const int dist = checked(tone > v ? tone - static_cast<long long>(v) : tone + 12LL - v);
                // The first match must lie within the fretboard: dist ≤ NumberFrets − capo.
                const bool first = dist < checked(checked(frets - static_cast<long long>(c)) + 1LL);
                if (overflow)
                    return FinderStatus::Overflow;
                if (first) {
                    const int f = checked(static_cast<long long>(c) + dist);
                    if (overflow)
                        return FinderStatus::Overflow;
                    if (!ValidFret(f))
                        return FinderStatus::SubscriptOutOfRange;
                    m.ChordNote[s][f] = static_cast<std::int16_t>(k);
                    // The octave copy needs dist < NumberFrets − 11 − capo, which keeps capo +
                    // dist + 12 at or below NumberFrets, and also capo < NumberFrets − 12.
                    const bool octave = dist < checked(checked(frets - 11LL) - c) && c < checked(frets - 12LL);
                    if (overflow)
                        return FinderStatus::Overflow;
                    if (octave) {
                        const int f2 = checked(checked(static_cast<long long>(c) + dist) + 12LL);
                        if (overflow)
                            return FinderStatus::Overflow;
                        if (!ValidFret(f2))
                            return FinderStatus::SubscriptOutOfRange;
                        m.ChordNote[s][f2] = static_cast<std::int16_t>(k);
                    }
                }
            }
        }
    }

    // FretMask[f] has bit s − 1 set when string s holds a chord note at fret f: chord notes on
    // strings 1 and 3 at a fret give 5.
    for (int f = 0; f <= kLastFret; ++f) {
        int bits = 0;
        for (int s = 1; s <= 6; ++s)
            if (m.ChordNote[s][f] > 0)
                bits |= 1 << (s - 1);
        m.FretMask[f] = static_cast<std::int16_t>(bits);
    }
    return FinderStatus::Ok;
}

std::int16_t clsChordSeeker::FretboardChordNote(int Strng, int Fret, FinderStatus *status) const
{
    if (Strng < 0 || Strng > 6 || !ValidFret(Fret)) {
        Report(status, FinderStatus::SubscriptOutOfRange);
        return 0;
    }
    Report(status, FinderStatus::Ok);
    return d->ChordNote[Strng][Fret];
}

std::int16_t clsChordSeeker::GetFretMask(int Fret, FinderStatus *status) const
{
    if (!ValidFret(Fret)) {
        Report(status, FinderStatus::SubscriptOutOfRange);
        return 0;
    }
    Report(status, FinderStatus::Ok);
    return d->FretMask[Fret];
}

std::int32_t clsChordSeeker::ChordMask() const
{
    return d->ChordMask;
}

std::int32_t clsChordSeeker::TestMask() const
{
    return d->TestMask;
}

// ---- note arithmetic ---------------------------------------------------------------------------

std::int16_t clsChordSeeker::NoteOneToTwelve(int Note)
{
    const int r = Note % 12; // truncating: keeps the sign of Note
    // Multiples of 12 map to 12 rather than 0, so 24 gives 12 and 13 gives 1; a negative note such
    // as −3 stays −3.
    return static_cast<std::int16_t>(r == 0 ? 12 : r);
}

std::int16_t clsChordSeeker::NoteInterval(int Note) const
{
    // Finds the chord slot whose note has the same pitch class as the given note and returns that
    // slot's interval, the last match winning; 0 means the note is not in the chord.
    const int p = NoteOneToTwelve(Note);
    std::int16_t result = 0;
    for (int k = 1; k <= 7; ++k)
        if (d->RelativeNote[k] == p)
            result = d->Interval[k];
    return result;
}

// ---- chord test ----------------------------------------------------------------------------------

void clsChordSeeker::InitChordTest()
{
    // Call before feeding one fingering's string and fret pairs to TestChord.
    d->TestMask = 0;
}

bool clsChordSeeker::TestChord(int Strng, int Fret, FinderStatus *status)
{
    if (Strng < 0 || Strng > 6 || !ValidFret(Fret)) {
        Report(status, FinderStatus::SubscriptOutOfRange);
        return false;
    }
    Report(status, FinderStatus::Ok);
    // Each chord-note position adds its slot's bit to TestMask, and the call returns true once
    // every chord note has been seen, in any order: ChordMask 3 needs notes 1 and 2. A fret
    // without a chord note returns false but keeps what was gathered.
    const int k = d->ChordNote[Strng][Fret];
    if (k <= 0)
        return false;
    d->TestMask |= 1 << (k - 1);
    return d->TestMask == d->ChordMask;
}

namespace {

// Reverses string numbering, so 1 and 6, 2 and 5, 3 and 4 swap. Zero is taken as 1 and anything
// above 6 as 6, so 0 gives 6 and 9 gives 1; an argument with no 16-bit value reports Overflow and
// gives 0.
std::int16_t Transpose(std::optional<std::int16_t> value, FinderStatus *status)
{
    if (!value) {
        Report(status, FinderStatus::Overflow);
        return 0;
    }
    int v = *value;
    if (v == 0)
        v = 1;
    else if (v > 6)
        v = 6;
    if (!FitsInt16(7LL - v)) {
        Report(status, FinderStatus::Overflow);
        return 0;
    }
    Report(status, FinderStatus::Ok);
    return static_cast<std::int16_t>(7 - v);
}

} // namespace

std::int16_t clsChordSeeker::TransposeStringNumber(double Strng, FinderStatus *status) const
{
    return Transpose(finder::ArgumentToInteger(Strng), status);
}

std::int16_t clsChordSeeker::TransposeStringNumber(std::string_view Strng, FinderStatus *status) const
{
    return Transpose(finder::ArgumentToInteger(Strng), status);
}

// ---- search limits -------------------------------------------------------------------------------

namespace {

// Corrections of the limit properties; each returns the status and stores only on success.
FinderStatus StoreMaxFretDiff(clsChordSeeker::Data &m, int v)
{
    // Clamped to 1..5: 0 stores 1 and 9 stores 5.
    if (v > 5)
        v = 5;
    else if (v < 1)
        v = 1;
    m.MaxFretDiff = static_cast<std::int16_t>(v);
    return FinderStatus::Ok;
}

FinderStatus StoreStringsFrom(clsChordSeeker::Data &m, int v)
{
    // Kept to 1..5, leaving at least one string above it.
    if (v < 1)
        v = 1;
    else if (v >= 6)
        v = 5;
    m.StringsFrom = static_cast<std::int16_t>(v);
    return FinderStatus::Ok;
}

FinderStatus StoreStringsTo(clsChordSeeker::Data &m, int v)
{
    // Caps at 6 and lifts a value below StringsFrom to StringsFrom + 1. If the range then has
    // fewer strings than the chord has notes, it becomes the top strings up to 6, and StringsFrom
    // changes too. Example: StringsFrom 4, value 5 and a four-note chord give 5 − 4 + 1 = 2 < 4,
    // so StringsTo 6 and StringsFrom 3.
    if (v > 6)
        v = 6;
    else if (v < m.StringsFrom)
        v = m.StringsFrom + 1;
    if (v - m.StringsFrom + 1 < m.NumberNotesInChord) {
        v = 6;
        m.StringsFrom = static_cast<std::int16_t>(m.NumberNotesInChord >= 7 ? 1 : 7 - m.NumberNotesInChord);
    }
    m.StringsTo = static_cast<std::int16_t>(v);
    return FinderStatus::Ok;
}

FinderStatus StoreMaxPressedStrings(clsChordSeeker::Data &m, int v)
{
    if (v > 6)
        v = 6;
    else if (v < 1)
        v = 1;
    // Then limited to the number of strings in the current range, so set StringsFrom and StringsTo
    // first.
    const int span = m.StringsTo - m.StringsFrom + 1;
    if (v > span)
        v = span;
    m.MaxPressedStrings = static_cast<std::int16_t>(v);
    return FinderStatus::Ok;
}

FinderStatus StoreStartFret(clsChordSeeker::Data &m, int v)
{
    // Kept above the capo and below NumberFrets: with capo 2 and 19 frets, values fit 3..18.
    if (v <= m.Capo)
        v = m.Capo + 1;
    else if (v >= m.NumberFrets)
        v = m.NumberFrets - 1;
    if (!FitsInt16(v))
        return FinderStatus::Overflow;
    m.StartFret = static_cast<std::int16_t>(v);
    return FinderStatus::Ok;
}

FinderStatus StoreTopFret(clsChordSeeker::Data &m, int v)
{
    // At most NumberFrets and at least StartFret + 1, so set StartFret first: with StartFret 3, a
    // value of 2 stores 4.
    if (v > m.NumberFrets)
        v = m.NumberFrets;
    else if (v <= m.StartFret)
        v = m.StartFret + 1;
    if (!FitsInt16(v))
        return FinderStatus::Overflow;
    m.TopFret = static_cast<std::int16_t>(v);
    return FinderStatus::Ok;
}

FinderStatus StoreMaxAutoChords(clsChordSeeker::Data &m, int v)
{
    if (v < 1)
        v = 1;
    m.MaxAutoChords = static_cast<std::int16_t>(v);
    return FinderStatus::Ok;
}

template <typename Arg>
FinderStatus SetLimit(clsChordSeeker::Data &m, Arg value, FinderStatus (*store)(clsChordSeeker::Data &, int))
{
    // Both argument forms go through ArgumentToInteger, so only an argument with no 16-bit value
    // fails here; the store function then clamps and writes.
    const std::optional<std::int16_t> v = finder::ArgumentToInteger(value);
    if (!v)
        return FinderStatus::Overflow;
    return store(m, *v);
}

} // namespace

// Defines, for each limit, a getter and two setters, one taking a number and one taking text, each
// routed through SetLimit to the matching Store function.
#define TBN_LIMIT(Name)                                                                                                \
    std::int16_t clsChordSeeker::Name() const                                                                          \
    {                                                                                                                  \
        return d->Name;                                                                                                \
    }                                                                                                                  \
    FinderStatus clsChordSeeker::Set##Name(double value)                                                               \
    {                                                                                                                  \
        return SetLimit(*d, value, &Store##Name);                                                                      \
    }                                                                                                                  \
    FinderStatus clsChordSeeker::Set##Name(std::string_view value)                                                     \
    {                                                                                                                  \
        return SetLimit(*d, value, &Store##Name);                                                                      \
    }

TBN_LIMIT(MaxFretDiff)
TBN_LIMIT(StringsFrom)
TBN_LIMIT(StringsTo)
TBN_LIMIT(MaxPressedStrings)
TBN_LIMIT(StartFret)
TBN_LIMIT(TopFret)
TBN_LIMIT(MaxAutoChords)

#undef TBN_LIMIT

// ---- search and results --------------------------------------------------------------------------

FinderStatus clsChordSeeker::Search()
{
    // When the string range holds fewer strings than the chord has notes, nothing is searched, the
    // result list is left as it is, and Ok is still returned.
    if (d->StringsTo - d->StringsFrom + 1 < d->NumberNotesInChord)
        return FinderStatus::Ok;
    // The engine is created on the first search and reused by later ones.
    if (!d->Engine)
        d->Engine = std::make_unique<finder::clsExpertFret>();
    return d->Engine->Search(*d);
}

FinderStatus clsChordSeeker::FullSearch()
{
    // Returns at once, without searching, when both limits already hold these values.
    if (d->MaxFretDiff == 4 && d->StringsFrom == 1)
        return FinderStatus::Ok;
    // Widens the search to a fret difference of 4 and all strings from 1; these limits stay set
    // afterwards.
    FinderStatus status = SetMaxFretDiff(4);
    if (status == FinderStatus::Ok)
        status = SetStringsFrom(1);
    if (status == FinderStatus::Ok)
        status = Search();
    return status;
}

void clsChordSeeker::InitExpertResult()
{
    // Call before a search whose results should start from an empty list; otherwise new fingerings
    // are added to the old ones.
    d->Results.Clear();
}

std::int32_t clsChordSeeker::NumberExpertChords() const
{
    return d->Results.Count();
}

std::int16_t clsChordSeeker::EnumExpertResult(std::int32_t Index, int Strng) const
{
    // Index is 1-based and strings run 1 to 6; either out of range gives −2.
    if (Index < 1 || Index > d->Results.Count() || !ValidString(Strng))
        return -2;
    // The stored fret array is 0-based, hence Strng − 1.
    return d->Results.At(static_cast<std::size_t>(Index - 1)).Frets[Strng - 1];
}

FinderStatus clsChordSeeker::AddExpertChord(const clsExpertChord &NewExpertChord)
{
    // Stores only the chord's fret array; the status is always Ok.
    d->Results.Add(NewExpertChord.Frets);
    return FinderStatus::Ok;
}
