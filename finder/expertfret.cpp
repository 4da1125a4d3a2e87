#include "expertfret.h"

#include "seekerdata.h"

#include <algorithm>
#include <bit>

namespace finder {

namespace {

// number of strings in a string set
constexpr std::uint8_t kStringCount[64] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 1, 2, 2, 3, 2, 3,
                                           3, 4, 2, 3, 3, 4, 3, 4, 4, 5, 1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4,
                                           3, 4, 4, 5, 2, 3, 3, 4, 3, 4, 4, 5, 3, 4, 4, 5, 4, 5, 5, 6};

} // namespace

FinderStatus clsExpertFret::Search(clsChordSeeker::Data &seeker)
{
    Seeker = &seeker;
    Failure = FinderStatus::Ok;
    LastTestMask = static_cast<unsigned>(seeker.TestMask);
    ResultCount = seeker.Results.Count();
    MaxAutoChords = seeker.MaxAutoChords;
    TopFret = seeker.TopFret;
    PrepareSearch();

    if (seeker.ExpertFormSearch) {
        const Pass pass{seeker.MaxFretDiff, seeker.StringsFrom,       seeker.StringsTo, seeker.AllowOpenBelow,
                        seeker.AllowMutes,  seeker.MaxPressedStrings, seeker.StartFret};
        RunPass(pass);
    } else {
        // From compact to stretched shapes: fret window 2, 3, 4; first with at most as many fretted
        // strings as the chord has notes, then any; open strings first only near the capo.
        static constexpr struct
        {
            bool OpenAnywhere;
            int MaxFretDiff;
            bool AllowMutes;
            bool PressedByNotes;
        } kPasses[10] = {{false, 2, false, true},  {false, 3, false, true},  {false, 4, false, true},
                         {false, 2, false, false}, {false, 3, false, false}, {false, 4, false, false},
                         {true, 2, false, false},  {true, 3, false, false},  {true, 4, false, false},
                         {true, 4, true, false}};
        for (const auto &p : kPasses) {
            const Pass pass{p.MaxFretDiff,
                            1,
                            6,
                            p.OpenAnywhere ? seeker.NumberFrets : 5,
                            p.AllowMutes,
                            p.PressedByNotes ? seeker.NumberNotesInChord : 6,
                            seeker.Capo};
            if (RunPass(pass) != Flow::Next)
                break;
        }
    }
    seeker.TestMask = static_cast<std::int32_t>(LastTestMask);
    return Failure;
}

void clsExpertFret::PrepareSearch()
{
    const clsChordSeeker::Data &m = *Seeker;
    ChordMask = static_cast<unsigned>(m.ChordMask);
    TonesWithinChord = true;
    for (int f = 0; f <= kLastFret; ++f) {
        FretMask[f] = static_cast<std::uint8_t>(m.FretMask[f] & 0x3F);
        unsigned stringTone[6];
        for (int s = 0; s < 6; ++s) {
            const int k = m.ChordNote[s + 1][f];
            stringTone[s] = k > 0 ? 1u << (k - 1) : 0u;
            if ((stringTone[s] & ~ChordMask) != 0)
                TonesWithinChord = false;
        }
        ToneBits[f][0] = 0;
        for (unsigned x = 1; x < 64; ++x) {
            const int low = std::countr_zero(x);
            ToneBits[f][x] = static_cast<std::uint16_t>(ToneBits[f][x & (x - 1)] | stringTone[low]);
        }
    }
    int next = kLastFret + 1;
    for (int f = kLastFret; f >= 0; --f) {
        if (FretMask[f] != 0)
            next = f;
        NextChordFret[f] = static_cast<std::uint8_t>(next);
    }
}

clsExpertFret::Flow clsExpertFret::RunPass(const Pass &pass)
{
    MaxFretDiff = pass.MaxFretDiff;
    StringsFrom = pass.StringsFrom;
    StringsTo = pass.StringsTo;
    AllowMutes = pass.AllowMutes;
    MaxPressed = pass.MaxPressed;

    InRangeMask = 0;
    for (int s = 1; s <= 6; ++s)
        if (s >= StringsFrom && s <= StringsTo)
            InRangeMask |= 1u << (s - 1);
    Capo = Seeker->Capo;
    if (Capo < 0 || Capo > kLastFret) {
        Failure = FinderStatus::SubscriptOutOfRange;
        return Flow::Failed;
    }
    OpenMask = FretMask[Capo] & InRangeMask;
    // Whole subtrees that cannot yield a fingering may be skipped when the pass cannot fail inside
    // them (every fret scanned lies on the grid) and never places strings on the capo fret there.
    Prunable = TonesWithinChord && pass.FirstBaseFret >= Capo && TopFret <= kLastFret;

    for (BaseFret = pass.FirstBaseFret; BaseFret <= TopFret; ++BaseFret) {
        OpenSet = 0;
        OpenAlive = false;
        const bool prunable = Prunable && BaseFret > Capo; // no string goes on the capo fret
        if (!(prunable && Hopeless(0, BaseFret, 0, 0, 0)) && !ExtendFrom(0, BaseFret, 0, 0, 0, 0))
            return Flow::Failed;
        if (BaseFret - Capo < pass.OpenLimit) {
            for (unsigned x = OpenMask; x != 0; x = (x - 1) & OpenMask) {
                if (ResultCount >= MaxAutoChords)
                    return Flow::EndSearch;
                OpenSet = x;
                OpenAlive = true;
                OpenTones = ToneBits[Capo][x];
                Offer(0, 0, 0, 0);
                if (prunable && Hopeless(x, BaseFret, 0, 0, 0))
                    continue;
                if (!ExtendFrom(x, BaseFret, 0, 0, 0, 0))
                    return Flow::Failed;
            }
        }
        if (BaseFret == INT16_MAX) {
            Failure = FinderStatus::Overflow;
            return Flow::Failed;
        }
    }
    return Flow::Next;
}

// Extends the candidate by string sets on frets f and above inside the window; sound, tones and
// pressed describe the levels placed so far (without the open strings). False on failure.
bool clsExpertFret::ExtendFrom(unsigned used, int f, unsigned sound, unsigned tones, int pressed, int depth)
{
    for (;;) {
        if (f - BaseFret >= MaxFretDiff || f > TopFret)
            return true;
        // next fret with a chord tone, or TopFret when there is none up to it
        if (f < 0 || f > kLastFret) {
            Failure = FinderStatus::SubscriptOutOfRange;
            return false;
        }
        const int found = NextChordFret[f];
        unsigned mask = 0;
        if (found <= kLastFret && found <= TopFret) {
            f = found;
            mask = FretMask[found];
        } else if (TopFret > kLastFret) {
            Failure = FinderStatus::SubscriptOutOfRange; // the scan ran past the last fret
            return false;
        } else {
            f = TopFret;
        }
        if (f - BaseFret >= MaxFretDiff)
            return true;

        const unsigned avail = mask & ~used & InRangeMask;
        // a deeper call that would return at once is not made
        const bool deeper = f + 1 - BaseFret < MaxFretDiff && f + 1 <= TopFret;
        const bool fretted = f > Capo;
        const std::uint16_t *toneBits = ToneBits[f];
        for (unsigned x = avail; x != 0; x = (x - 1) & avail) {
            if (ResultCount >= MaxAutoChords)
                return true;
            if (f == Capo)
                OpenAlive = false; // placing on the capo fret replaces whatever was held there
            LevelFret[depth] = f;
            LevelSet[depth] = x;
            const unsigned nowSound = sound | x;
            const unsigned nowTones = tones | toneBits[x];
            const int nowPressed = pressed + (fretted ? kStringCount[x] : 0);
            Offer(nowSound, nowTones, nowPressed, depth + 1);
            if (!deeper)
                continue;
            if (Prunable && Hopeless(used | x, f + 1, nowSound, nowTones, nowPressed))
                continue;
            if (!ExtendFrom(used | x, f + 1, nowSound, nowTones, nowPressed, depth + 1))
                return false;
        }
        ++f;
        if (f - BaseFret >= MaxFretDiff)
            return true;
    }
}

// True when no candidate of ExtendFrom(used, f, ...) can be accepted: a chord tone cannot be
// reached any more, too many strings would be pressed, or (without mutes) a string that must sound
// cannot be placed. Skipping such a subtree changes nothing but the chord-test mask it would leave,
// which is set here to that of the subtree's last candidate. Only called on prunable passes, where
// f > capo and every fret up to the window's end lies on the grid.
bool clsExpertFret::Hopeless(unsigned used, int f, unsigned sound, unsigned tones, int pressed)
{
    if (OpenAlive) {
        sound |= OpenSet;
        tones |= OpenTones;
    }
    const int last = std::min(BaseFret + MaxFretDiff - 1, TopFret);
    unsigned reachableStrings = 0;
    unsigned reachableTones = tones;
    int lastFret = -1;
    unsigned lastAvail = 0;
    for (int g = f; g <= last; ++g) {
        const unsigned avail = FretMask[g] & ~used & InRangeMask;
        if (avail != 0) {
            reachableStrings |= avail;
            reachableTones |= ToneBits[g][avail];
            lastFret = g;
            lastAvail = avail;
        }
    }
    bool hopeless = reachableTones != ChordMask || pressed >= MaxPressed;
    if (!hopeless && !AllowMutes && sound != 0) {
        const unsigned lowest = sound & (0u - sound);
        const unsigned needed = InRangeMask & ~(lowest - 1) & ~sound;
        hopeless = (needed & ~reachableStrings) != 0;
    }
    if (hopeless && lastFret >= 0 && ResultCount < MaxAutoChords) {
        // the subtree's last candidate: the lowest string of the last fret with a free chord tone
        LastTestMask = tones | ToneBits[lastFret][lastAvail & (0u - lastAvail)];
    }
    return hopeless;
}

// Chord test and acceptance rules for the current candidate (depth levels placed).
inline void clsExpertFret::Offer(unsigned sound, unsigned tones, int pressed, int depth)
{
    if (OpenAlive) {
        sound |= OpenSet;
        tones |= OpenTones;
    }
    LastTestMask = tones;
    if (TonesWithinChord) {
        if (tones != ChordMask)
            return;
    } else if (!CompleteInStringOrder(depth)) {
        return;
    }
    if (!AllowMutes) {
        // every string in range from the lowest sounding one upwards must sound
        const unsigned lowest = sound & (0u - sound);
        if (sound != (InRangeMask & ~(lowest - 1)))
            return;
    }
    if (pressed > MaxPressed)
        return;
    std::int16_t frets[6];
    BuildFrets(depth, frets);
    if (Seeker->Results.Add(frets))
        ++ResultCount;
}

void clsExpertFret::BuildFrets(int depth, std::int16_t (&frets)[6]) const
{
    for (int s = 0; s < 6; ++s)
        frets[s] = (InRangeMask >> s) & 1u ? -1 : -2;
    if (OpenAlive)
        for (int s = 0; s < 6; ++s)
            if ((OpenSet >> s) & 1u)
                frets[s] = static_cast<std::int16_t>(Capo);
    for (int level = 0; level < depth; ++level)
        for (int s = 0; s < 6; ++s)
            if ((LevelSet[level] >> s) & 1u)
                frets[s] = static_cast<std::int16_t>(LevelFret[level]);
}

// The chord test string by string, as a caller of TestChord sees it: complete when the collected
// tones equal the chord's at some sounding string.
bool clsExpertFret::CompleteInStringOrder(int depth) const
{
    std::int16_t frets[6];
    BuildFrets(depth, frets);
    unsigned collected = 0;
    for (int s = 1; s <= 6; ++s) {
        if (frets[s - 1] < 0)
            continue;
        const int k = Seeker->ChordNote[s][frets[s - 1]];
        if (k <= 0)
            continue;
        collected |= 1u << (k - 1);
        if (collected == ChordMask)
            return true;
    }
    return false;
}

} // namespace finder
