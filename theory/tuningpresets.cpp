/*
 * Reads one preset tuning from a profile file into a chord seeker and mirrors the seven values in
 * m_copy. All six open notes are parsed into a local array first. The seeker and the copy are
 * written only after every read has passed.
 */
#include "tuningpresets.h"

#include "chordseeker.h"
#include "profilevalues.h"

bool GuitarTuningPresets::ReadPresetTuning(const QString &fileName, int32_t n, clsChordSeeker &Finder, QString *error)
{
    ProfileValues file;
    if (!file.load(fileName, error))
        return false;
    return ReadPresetTuning(file, n, Finder, error);
}

bool GuitarTuningPresets::ReadPresetTuning(const ProfileValues &file, int32_t n, clsChordSeeker &Finder, QString *error)
{
    const QString section = QString::number(n);
    // Checked before any key is read: 70000 fails here, and the fault is given the section with an
    // empty key.
    if (n < INT16_MIN || n > INT16_MAX) {
        if (error)
            *error = file.fault(section, QString(), QStringLiteral("tuning number %1 does not fit 16 bits").arg(n));
        return false;
    }
    std::array<int16_t, 6> notes{};
    for (int s = 1; s <= 6; ++s) {
        // Open notes are kept to two characters.
        if (!file.int16(section, QString::number(s), &notes[size_t(s - 1)], error, 2))
            return false;
    }
    for (int s = 1; s <= 6; ++s)
        (void)Finder.SetOpenString(s, notes[size_t(s - 1)]); // 1..6 and 16-bit values: cannot fail
    (void)Finder.SetOpenString(7, n);
    // Strings 1 to 6 of the copy are read back from the seeker, so the copy holds what the seeker
    // stored.
    m_copy[6] = int16_t(n);
    for (int s = 1; s <= 6; ++s)
        m_copy[size_t(s - 1)] = Finder.OpenString(s);
    return true;
}

void GuitarTuningPresets::takeFromFinder(const clsChordSeeker &Finder)
{
    for (int i = 1; i <= 7; ++i)
        m_copy[size_t(i - 1)] = Finder.OpenString(i);
}

int32_t GuitarTuningPresets::FindListIndex(const TuningList &list, int32_t n)
{
    const qsizetype at = list.numbers.indexOf(n);
    return at < 0 ? -1 : int32_t(at);
}
