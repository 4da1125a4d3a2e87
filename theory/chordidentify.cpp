#include "chordidentify.h"

#include "chordfiler.h"

#include <array>

QString clsFoundChord::Subset() const
{
    switch (relation) {
    case '>': return QStringLiteral(" >");
    case '<': return QStringLiteral(" <");
    default: return QStringLiteral(" =");
    }
}

std::vector<clsFoundChord> MatchChordTypes(int reference, int32_t doubledMask, const ChordFiler &types, bool scale,
                                           IdentifyMode mode)
{
    std::vector<clsFoundChord> found;
    const int count = types.usableTypes();
    // The set as seen from each of the 12 notes above the reference: bits c..c+11 of the mask.
    // A chord type T at offset c compares with window c exactly as T shifted by c compares with
    // the mask's bits c..c+11, so the windows are taken once and compared unshifted.
    uint32_t window[12];
    for (int c = 0; c < 12; ++c)
        window[c] = (uint32_t(doubledMask) >> c) & 4095u;

    // Harmony (some chord type holds every note of the set) only matters for "chord in melody".
    bool harmony = false;
    if (!scale && mode.melody && mode.chordInMelody) {
        for (int t = 0; t < count && !harmony; ++t) {
            const uint32_t T = uint16_t(types.ChordClassInteger(t));
            for (int c = 0; c < 12 && !harmony; ++c)
                harmony = (T & window[c]) == window[c];
        }
    }
    const bool wantGreater = scale || (mode.melody && mode.melodyInChord);
    const bool wantSmaller = scale || (mode.chordInMelody && harmony && mode.melody);

    for (int t = 0; t < count; ++t) {
        const ChordTypeClass &type = *types.record(t);
        const uint32_t T = uint16_t(type.TypeInteger);
        for (int c = 0; c < 12; ++c) {
            const uint32_t f = window[c];
            const uint32_t common = T & f;
            char relation = 0;
            if (T == f)
                relation = '=';
            else if (common == f && wantGreater)
                relation = '>';
            else if (common == T && wantSmaller)
                relation = '<';
            if (relation)
                found.push_back(clsFoundChord{int16_t(reference + c), int16_t(t), 0, relation, &type.LongName, {}});
        }
    }
    return found;
}

std::vector<clsFoundChord> IdentifyChords(const std::vector<int> &notes, const ChordFiler &types, IdentifyMode mode)
{
    std::array<bool, 13> present{};
    for (int note : notes)
        present[size_t(ChordFiler::foldNote(note))] = true;
    // The set upwards from its lowest note class.
    int lowest = 0;
    int32_t set = 0;
    for (int n = 1; n <= 12; ++n) {
        if (present[size_t(n)]) {
            if (lowest == 0)
                lowest = n;
            set |= 1 << (n - lowest);
        }
    }
    return MatchChordTypes(lowest, set + set * 4096, types, false, mode);
}

void AddSeparateBass(std::vector<clsFoundChord> &found, int16_t bass, const ChordFiler &types)
{
    for (clsFoundChord &f : found) {
        f.Bass = bass;
        if (bass != 0)
            f.suffix += QStringLiteral("+") + types.Notes(bass);
    }
}

QString FoundChordLine(const clsFoundChord &found, const ChordFiler &types, bool melody)
{
    const QString longName = types.LongName(found.ChordType);
    const bool blank = !longName.isEmpty() && longName.at(0) > QLatin1Char('9');
    QString line =
        types.Notes(found.Root) + (blank ? QStringLiteral(" ") : QString()) + found.Name() + QStringLiteral("  ");
    if (melody)
        line += found.Subset();
    return line;
}
