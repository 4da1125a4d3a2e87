// The ordered result list of the chord search: fingerings in order of first addition, unique by
// their text key (string number then fret for every sounding string, e.g. "233240").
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

    // Bytes held by the list (capacities of its containers), for memory estimates.
    std::size_t MemoryUsed() const;

    // The text key of a fingering, as documented above.
    static std::string TextKey(const std::int16_t (&frets)[6]);

private:
    // Keys of up to 19 decimal digits are kept as their numeric value in an open-addressing table
    // (a key never starts with 0, so the value identifies the text); longer keys (frets of five
    // digits) go to a set of texts. The two never collide because their lengths differ.
    bool InsertNumeric(std::uint64_t key);
    void Grow();

    static constexpr std::uint64_t kEmptySlot = ~std::uint64_t{0}; // 20 digits: never a short key
    std::vector<clsExpertChord> Entries;
    std::vector<std::uint64_t> Slots;
    std::vector<std::uint32_t> UsedSlots; // for a clear that touches only the occupied slots
    std::unordered_set<std::string> LongKeys;
};

} // namespace finder
