// The ordered result list of the chord search: fingerings in order of first addition, each one
// once. Two fingerings are the same when the same strings sound on the same frets; strings that do
// not sound (-1 or -2 alike) do not count. (A key written as string and fret digits run together,
// "233240", would confuse string 1 on fret 2 with string 2 on fret 22 and string 1 on fret 22 with
// string 2 on fret 2: both read "12222". Such fingerings are both kept.)
#pragma once

#include "chordseeker.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace finder {

class ResultList
{
public:
    ResultList();

    // Adds a copy unless a fingering with the same key is present; true when added.
    bool Add(const std::int16_t (&frets)[6]);
    void Clear();
    std::int32_t Count() const { return static_cast<std::int32_t>(Entries.size()); }
    const clsExpertChord &At(std::size_t index) const { return Entries[index]; }

private:
    // With every sounding fret below 255 the key packs fret + 1 (0 = silent) of each string into a
    // byte and goes to an open-addressing table; other keys (frets a caller may pass) are texts in
    // a set of their own.
    bool InsertNumeric(std::uint64_t key);
    void Grow();

    static constexpr std::uint64_t kEmptySlot = ~std::uint64_t{0}; // six bytes used: never a key
    std::vector<clsExpertChord> Entries;
    std::vector<std::uint64_t> Slots;
    std::vector<std::uint32_t> UsedSlots; // for a clear that touches only the occupied slots
    std::unordered_set<std::string> LongKeys;
};

} // namespace finder
