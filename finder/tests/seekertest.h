// Helpers shared by the chord finder tests: fresh seekers, standard set-up, result dumps and a
// literal reference of the fret-by-fret search used to cross-check the library's order.
#pragma once

#include "chordseeker.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <vector>

// Prints both the numeric value and the text, so gtest failure messages identify the status. For
// Ok the text part is empty, as the FinderStatusText test checks.
inline std::ostream &operator<<(std::ostream &out, FinderStatus status)
{
    return out << "FinderStatus(" << static_cast<int>(status) << " " << FinderStatusText(status) << ")";
}

// The library's own tests may make seekers of their own, so that every test starts from creation.
struct SeekerTestAccess
{
    // Each call builds a separate seeker. A test therefore sees no state left by another test,
    // unlike clsInit::GetSeeker, which hands out one shared seeker.
    static std::unique_ptr<clsChordSeeker> Make() { return std::unique_ptr<clsChordSeeker>(new clsChordSeeker()); }
};

namespace findertest {

using Fingering = std::array<int, 6>;
using Tuning = std::array<int, 6>;

// These are the open-string note numbers for strings 1..6, index 0 being string 1. After
// SetFretboardNotes, FretboardNote(s, f) equals kStandard[s - 1] + f.
inline constexpr Tuning kStandard{8, 13, 18, 23, 27, 32};

// Tuning, capo and chord in the order the main program uses.
inline void PrepareChord(clsChordSeeker &seeker, int root, int mask, int capo = 0, const Tuning &tuning = kStandard,
                         int frets = 19)
{
    // The order matters: the fret count comes before the note grid is filled, and the capo and
    // chord come before the chord grid. A failing ASSERT_EQ here returns only from this helper, so
    // the calling test keeps running.
    ASSERT_EQ(seeker.SetNumberFrets(frets), FinderStatus::Ok);
    for (int s = 1; s <= 6; ++s)
        ASSERT_EQ(seeker.SetOpenString(s, tuning[s - 1]), FinderStatus::Ok);
    ASSERT_EQ(seeker.SetFretboardNotes(), FinderStatus::Ok);
    ASSERT_EQ(seeker.SetCapoFretPosition(capo), FinderStatus::Ok);
    ASSERT_EQ(seeker.InitChord(root, mask), FinderStatus::Ok);
    ASSERT_EQ(seeker.SetFretboardChordNotes(), FinderStatus::Ok);
}

// Results are numbered from 1 to NumberExpertChords(). Element 0 of each fingering holds string 1.
inline std::vector<Fingering> Results(const clsChordSeeker &seeker)
{
    std::vector<Fingering> out;
    for (int i = 1; i <= seeker.NumberExpertChords(); ++i) {
        Fingering f{};
        for (int s = 1; s <= 6; ++s)
            f[s - 1] = seeker.EnumExpertResult(i, s);
        out.push_back(f);
    }
    return out;
}

// The search exactly as the program describes it, step by step on a six-string candidate and
// through the seeker's public members only. Slow, plain and independent of the library's engine.
class ReferenceSearch
{
public:
    explicit ReferenceSearch(clsChordSeeker &seeker) : S(seeker) {}

    // If the string range has fewer strings than the chord has notes, the search returns Ok
    // without running any pass. Otherwise it returns Failure, which stays Ok unless GetFretMask or
    // TestChord reported a status.
    FinderStatus Search()
    {
        if (S.StringsTo() - S.StringsFrom() + 1 < S.NumberNotesInChord())
            return FinderStatus::Ok;
        MaxAuto = S.MaxAutoChords();
        Top = S.TopFret();
        if (S.ExpertFormSearch()) {
            Pass(S.MaxFretDiff(), S.StringsFrom(), S.StringsTo(), S.AllowOpenBelow(), S.AllowMutes(),
                 S.MaxPressedStrings(), S.StartFret());
        } else {
            const int notes = S.NumberNotesInChord();
            const int frets = S.NumberFrets();
            // Each row is {open limit, fret width, mutes allowed, max pressed}. The rows run
            // strings 1..6 from the capo fret and ignore StringsFrom/To. The first six rows allow
            // open strings only while the base fret is less than 5 above the capo. Only the last
            // row allows mutes. The loop stops at the first pass that returns nonzero.
            const int table[10][4] = {{5, 2, 0, notes}, {5, 3, 0, notes}, {5, 4, 0, notes}, {5, 2, 0, 6},
                                      {5, 3, 0, 6},     {5, 4, 0, 6},     {frets, 2, 0, 6}, {frets, 3, 0, 6},
                                      {frets, 4, 0, 6}, {frets, 4, 1, 6}};
            for (const auto &row : table)
                if (Pass(row[1], 1, 6, row[0], row[2] != 0, row[3], S.CapoFretPosition()) != 0)
                    break;
        }
        return Failure;
    }

private:
    // 0 next pass, 1 search ended, 2 failed
    int Pass(int maxFretDiff, int from, int to, int openLimit, bool allowMutes, int maxPressed, int firstBase)
    {
        // In one pass, strings outside From..To hold -2 and strings inside hold -1. InRange has
        // bit s-1 set for each string in range. For example, From 2 and To 4 give excluded
        // 0b111001 and InRange 0b11000110.
        W = maxFretDiff;
        From = from;
        To = to;
        Mutes = allowMutes;
        MaxPressed = maxPressed;
        int excluded = 0;
        for (int s = 1; s <= 6; ++s) {
            if (s < From || s > To) {
                Set(s, -2);
                excluded |= 1 << (s - 1);
            } else {
                Set(s, -1);
            }
        }
        InRange = ~excluded & 0xFF;
        Capo = S.CapoFretPosition();
        FinderStatus st;
        // openMask marks the in-range strings whose capo fret is a chord tone.
        const int openMask = S.GetFretMask(Capo, &st) & InRange;
        if (st != FinderStatus::Ok)
            return Fail(st);
        // For each base fret, candidates with no open strings are tried first. Then each nonempty
        // subset of openMask is tried, but only while Base - Capo < openLimit.
        for (Base = firstBase; Base <= Top; ++Base) {
            ClearRangeStrings();
            if (!ExtendFrom(0, Base))
                return 2;
            // Counting x down and keeping only the values with (x & openMask) == x lists the
            // subsets in descending order. For openMask 0b101 these are 5, 4 and 1.
            for (int x = openMask; x >= 1; --x) {
                if ((x & openMask) != x || !(Base - Capo < openLimit))
                    continue;
                // Returning 1 also ends the ten-row loop in Search. With MaxAuto at 0, this stops
                // before any candidate is accepted.
                if (S.NumberExpertChords() >= MaxAuto)
                    return 1;
                ClearRangeStrings();
                PlaceStrings(Capo, x);
                bool complete = false;
                if (!CandidateComplete(complete))
                    return 2;
                if (complete)
                    AcceptCandidate();
                if (!ExtendFrom(x, Base))
                    return 2;
            }
        }
        return 0;
    }

    // The search covers frets Base..Base+W-1 and never goes past Top; for example, Base 3 and W 4
    // give frets 3..6. It returns false only after a status failure, and true for a normal end or
    // once the result limit is reached.
    bool ExtendFrom(int used, int f)
    {
        for (;;) {
            if (f - Base >= W || f > Top)
                return true;
            // Frets whose mask is empty are skipped. The f -= 1 undoes the last step, so f is the
            // first fret that has chord tones.
            int m = 0;
            do {
                FinderStatus st;
                m = S.GetFretMask(f, &st);
                if (st != FinderStatus::Ok)
                    return Fail(st) == 0;
                f += 1;
            } while (!(m != 0 || f > Top));
            f -= 1;
            if (f - Base >= W || f > Top)
                return true;
            // Each subset of the strings free at this fret is placed and tested. The recursion
            // then continues from the next fret with these strings marked used. ReleaseFret mutes
            // them again before the next subset is tried.
            const int avail = m & ~used & InRange;
            for (int x = avail; x >= 1; --x) {
                if ((x & avail) != x)
                    continue;
                if (S.NumberExpertChords() >= MaxAuto)
                    return true;
                PlaceStrings(f, x);
                bool complete = false;
                if (!CandidateComplete(complete))
                    return false;
                if (complete)
                    AcceptCandidate();
                if (!ExtendFrom(used | x, f + 1))
                    return false;
                ReleaseFret(f);
            }
            f += 1;
            if (!(f - Base < W))
                return true;
        }
    }

    void ClearRangeStrings()
    {
        for (int s = From; s <= To; ++s)
            Set(s, -1);
    }
    // Strings already at fret f are cleared first, so the previous subset at the same fret is
    // replaced rather than added to.
    void PlaceStrings(int f, int x)
    {
        for (int s = From; s <= To; ++s) {
            if (Candidate.FretHeld(s) == f)
                Set(s, -1);
            if (x & (1 << (s - 1)))
                Set(s, f);
        }
    }
    void ReleaseFret(int f)
    {
        for (int s = From; s <= To; ++s)
            if (Candidate.FretHeld(s) == f)
                Set(s, -1);
    }
    // The test mask is reset, then every held string is fed to TestChord. Since the mask only
    // grows, complete becomes true once every tone has been seen.
    bool CandidateComplete(bool &complete)
    {
        S.InitChordTest();
        complete = false;
        for (int s = From; s <= To; ++s) {
            if (Candidate.FretHeld(s) < 0)
                continue;
            FinderStatus st;
            if (S.TestChord(s, Candidate.FretHeld(s), &st))
                complete = true;
            if (st != FinderStatus::Ok)
                return Fail(st) == 0;
        }
        return true;
    }
    // Only frets above the capo count as pressed. innerMute is set when a string in range is
    // unheld after an earlier held one; for example, strings 1..6 holding {-1, 2, 2, -1, 0, 0} set
    // it.
    void AcceptCandidate()
    {
        bool seen = false, innerMute = false;
        int pressed = 0;
        for (int s = From; s <= To; ++s) {
            const int fret = Candidate.FretHeld(s);
            if (fret >= 0) {
                seen = true;
                if (fret > Capo)
                    pressed += 1;
            } else if (seen && s != From) {
                innerMute = true;
            }
        }
        if ((Mutes || !innerMute) && pressed <= MaxPressed) {
            EXPECT_EQ(S.AddExpertChord(Candidate), FinderStatus::Ok);
        }
    }
    // EXPECT records a failure but lets the search go on.
    void Set(int s, int fret) { EXPECT_EQ(Candidate.SetFretHeld(s, fret), FinderStatus::Ok); }
    // Fail returns 2, the pass code for failure.
    int Fail(FinderStatus st)
    {
        Failure = st;
        return 2;
    }

    clsChordSeeker &S;
    clsExpertChord Candidate;
    FinderStatus Failure = FinderStatus::Ok;
    // MaxAuto and Top are read once per Search. W, From, To, MaxPressed, Mutes, InRange and Capo
    // are reset by each pass. Base is the current base fret.
    int MaxAuto = 0, Top = 0, W = 0, From = 1, To = 6, MaxPressed = 0, Base = 0, Capo = 0, InRange = 0;
    bool Mutes = false;
};

} // namespace findertest
