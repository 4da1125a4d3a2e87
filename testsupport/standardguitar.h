// The finder set up as the program starts it, for the tests of the parts built on it: the
// standard tuning and the search limits at their defaults.
#pragma once

#include "chordseeker.h"

#include <gtest/gtest.h>

// Open strings E A D G B E (string 1 the lowest).
inline void setStandardTuning(clsChordSeeker &finder)
{
    const int open[6] = {8, 13, 18, 23, 27, 32};
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(finder.SetOpenString(s, open[s - 1]), FinderStatus::Ok);
}

// The process's one finder in standard tuning with `frets` frets and no capo, its fretboard's
// notes worked out (the search limits are left as they are).
inline clsChordSeeker &standardFinder(int frets)
{
    clsChordSeeker &finder = clsInit().GetSeeker();
    EXPECT_EQ(finder.SetNumberFrets(frets), FinderStatus::Ok);
    setStandardTuning(finder);
    EXPECT_EQ(finder.SetCapoFretPosition(0), FinderStatus::Ok);
    EXPECT_EQ(finder.SetFretboardNotes(), FinderStatus::Ok);
    return finder;
}

// Book shapes first, no user-limit search, the chord filter's defaults, an empty result list.
inline void setDefaultSearchLimits(clsChordSeeker &finder)
{
    finder.SetExpertFormSearch(false);
    finder.SetScrollWithoutSearch(false);
    finder.SetIncludeStandards(true);
    finder.SetAllowMutes(false);
    (void)finder.SetMaxFretDiff(4);
    (void)finder.SetStringsFrom(1);
    (void)finder.SetStringsTo(6);
    (void)finder.SetMaxPressedStrings(6);
    (void)finder.SetTopFret(12);
    (void)finder.SetMaxAutoChords(5);
    finder.InitExpertResult();
}
