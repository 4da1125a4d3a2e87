// The fret-by-fret search engine behind clsChordSeeker::Search (private to the library).
#pragma once

#include "chordseeker.h"

#include <cstdint>

namespace finder {

class clsExpertFret
{
public:
    // Runs all passes of one search on the seeker's state, appending to its result list.
    FinderStatus Search(clsChordSeeker::Data &seeker);

private:
    struct Pass
    {
        int MaxFretDiff;
        int StringsFrom;
        int StringsTo;
        int OpenLimit;
        bool AllowMutes;
        int MaxPressed;
        int FirstBaseFret;
    };
    enum class Flow { Next, EndSearch, Failed };

    void PrepareSearch();
    Flow RunPass(const Pass &pass);
    bool ExtendFrom(unsigned used, int f, unsigned sound, unsigned tones, int pressed, int depth);
    bool Hopeless(unsigned used, int f, unsigned sound, unsigned tones, int pressed);
    void Offer(unsigned sound, unsigned tones, int pressed, int depth);
    void BuildFrets(int depth, std::int16_t (&frets)[6]) const;
    bool CompleteInStringOrder(int depth) const;

    clsChordSeeker::Data *Seeker = nullptr;

    // for the whole search
    int TopFret = 0;
    int MaxAutoChords = 0;
    unsigned ChordMask = 0;
    bool TonesWithinChord = true; // every marked tone belongs to ChordMask: completeness is one compare
    std::uint8_t FretMask[25] = {};
    std::uint8_t NextChordFret[25] = {}; // first fret >= f with a chord tone, 25 when none
    std::uint16_t ToneBits[25][64] = {}; // chord-tone bits sounded by a string set at a fret

    // for one pass
    int MaxFretDiff = 0;
    int StringsFrom = 1;
    int StringsTo = 6;
    bool AllowMutes = false;
    int MaxPressed = 0;
    int Capo = 0;
    int BaseFret = 0;
    unsigned InRangeMask = 0; // strings StringsFrom..StringsTo
    unsigned OpenMask = 0;
    bool Prunable = false; // hopeless subtrees may be skipped (see Hopeless)

    // the candidate: open strings (at the capo fret) plus one string set per fret level
    unsigned OpenSet = 0;
    unsigned OpenTones = 0;
    bool OpenAlive = false; // false once a placement on the capo fret has replaced the open strings
    int LevelFret[8] = {};
    unsigned LevelSet[8] = {};

    FinderStatus Failure = FinderStatus::Ok;
    int ResultCount = 0;       // entries of the result list; only this search adds to it
    unsigned LastTestMask = 0; // chord-tone bits of the last candidate tested (the seeker's TestMask)
};

} // namespace finder
