// The seeker's state and the helpers shared by its sources (private to the library).
#pragma once

#include "chordseeker.h"
#include "resultlist.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace finder {

constexpr int kLastFret = 24;

inline bool FitsInt16(long long v)
{
    return v >= INT16_MIN && v <= INT16_MAX;
}

// A value made integer as the limit properties take it: a number is rounded half to even; an empty
// text or one that is not a number counts as 0. Empty when the result does not fit 16 bits.
std::optional<std::int16_t> ArgumentToInteger(double value);
std::optional<std::int16_t> ArgumentToInteger(std::string_view text);

class clsExpertFret;

} // namespace finder

struct clsChordSeeker::Data
{
    Data();
    ~Data();

    // switches
    std::int16_t AllowOpenBelow = 0;
    bool ExpertFormSearch = false;
    bool ScrollWithoutSearch = false;
    bool AllowMutes = false;
    bool IncludeStandards = false;
    std::int16_t NumberFrets = 0;
    std::int16_t NumberNotesInChord = 0;

    // tuning, capo, grids
    std::int16_t OpenString[8] = {}; // 1..7 used
    std::int16_t Capo = 0;
    std::int16_t Note[7][finder::kLastFret + 1] = {};      // strings 1..6 used
    std::int16_t ChordNote[7][finder::kLastFret + 1] = {}; // strings 0..6
    std::int16_t RelativeNote[9] = {};
    std::int16_t Interval[9] = {};
    std::int16_t FretMask[finder::kLastFret + 1] = {};
    std::int32_t ChordMask = 0;
    std::int32_t TestMask = 0;

    // limits
    std::int16_t MaxFretDiff = 4;
    std::int16_t StringsFrom = 1;
    std::int16_t StringsTo = 6;
    std::int16_t MaxPressedStrings = 6;
    std::int16_t StartFret = 0;
    std::int16_t TopFret = 12;
    std::int16_t MaxAutoChords = 0;

    finder::ResultList Results;
    std::unique_ptr<finder::clsExpertFret> Engine; // created on the first search
};
