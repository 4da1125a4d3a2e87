#pragma once

#include "systemlists.h"

#include <QString>

#include <array>
#include <cstdint>

class clsChordSeeker;
class ProfileValues;

// The preset tunings of Tuning.ini and the program's copy of the seven tuning values.
//
// Tuning.ini: [Header] Total=N (entries 0..N); [Titles] i<k>=<tuning number> and
// <tuning number>=<title>; one section per tuning, named by its number, with keys 1..6 giving the
// open note of strings 1 (lowest) to 6.
class GuitarTuningPresets
{
public:
    // TuningCopy(1..6) the open strings, TuningCopy(7) the tuning number; 0 outside 1..7.
    int16_t TuningCopy(int i) const { return i >= 1 && i <= 7 ? m_copy[size_t(i - 1)] : int16_t(0); }

    // The seven values the finder holds now (a tuning applied before this copy was made).
    void takeFromFinder(const clsChordSeeker &Finder);
    // A tuning retuned with the pegs is kept as tuning number n (the custom tuning).
    void setTuningNumber(int16_t n) { m_copy[6] = n; }

    // Loads preset n into the finder's OpenString(1..6), sets OpenString(7) = n and TuningCopy.
    // Every value is read and checked first: on a fault nothing changes and false is returned
    // with a description naming the file, the section and the key.
    bool ReadPresetTuning(const QString &fileName, int32_t n, clsChordSeeker &Finder, QString *error);
    bool ReadPresetTuning(const ProfileValues &file, int32_t n, clsChordSeeker &Finder, QString *error);

    // The list position whose tuning number is n, searched from position 0; -1 when none is.
    static int32_t FindListIndex(const TuningList &list, int32_t n);

private:
    std::array<int16_t, 7> m_copy{};
};
