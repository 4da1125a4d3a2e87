/*
 * Keeps search results in order of first addition and rejects repeats. Add packs the sounding
 * frets into a 64-bit key and looks it up in an open-addressing table with linear probing; frets
 * of 255 or more use a text key in a separate set instead. Only new fingerings are appended to
 * Entries. The table doubles once more than half its slots are used.
 */
#include "resultlist.h"

#include <algorithm>

namespace finder {

namespace {

// Must be a power of two, because SlotOf masks with size - 1 and Grow doubles it.
constexpr std::size_t kInitialSlots = 1024;

inline std::size_t SlotOf(std::uint64_t key, std::size_t mask)
{
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<std::size_t>(key) & mask;
}

} // namespace

ResultList::ResultList() : Slots(kInitialSlots, kEmptySlot) {}

bool ResultList::Add(const std::int16_t (&frets)[6])
{
    std::uint64_t key = 0;
    bool packed = true;
    for (int s = 0; s < 6; ++s) {
        const int fret = frets[s];
        if (fret < 0)
            continue;
        if (fret >= 255)
            packed = false;
        // Storing fret + 1 keeps fret 0 apart from a silent string's 0 byte; string 2 on fret 3
        // adds 4 << 8.
        key |= static_cast<std::uint64_t>(fret + 1) << (8 * s);
    }
    bool added;
    if (packed) {
        added = InsertNumeric(key);
    } else {
        std::string text;
        for (int s = 0; s < 6; ++s)
            if (frets[s] >= 0)
                text += std::to_string(s + 1) + ':' + std::to_string(frets[s]) + ',';
        added = LongKeys.insert(text).second;
    }
    if (added) {
        clsExpertChord chord;
        std::copy(std::begin(frets), std::end(frets), chord.Frets);
        Entries.push_back(chord);
    }
    return added;
}

bool ResultList::InsertNumeric(std::uint64_t key)
{
    const std::size_t mask = Slots.size() - 1;
    std::size_t i = SlotOf(key, mask);
    // The loop ends because Grow keeps at least half the slots empty.
    while (Slots[i] != kEmptySlot) {
        if (Slots[i] == key)
            return false;
        i = (i + 1) & mask;
    }
    Slots[i] = key;
    UsedSlots.push_back(static_cast<std::uint32_t>(i));
    if (UsedSlots.size() * 2 > Slots.size())
        Grow();
    return true;
}

void ResultList::Grow()
{
    std::vector<std::uint64_t> old(Slots.size() * 2, kEmptySlot);
    old.swap(Slots);
    UsedSlots.clear();
    const std::size_t mask = Slots.size() - 1;
    for (std::uint64_t key : old) {
        if (key == kEmptySlot)
            continue;
        // The old keys are distinct, so they are reinserted without a duplicate check, and
        // UsedSlots records their new positions.
        std::size_t i = SlotOf(key, mask);
        while (Slots[i] != kEmptySlot)
            i = (i + 1) & mask;
        Slots[i] = key;
        UsedSlots.push_back(static_cast<std::uint32_t>(i));
    }
}

void ResultList::Clear()
{
    Entries.clear();
    LongKeys.clear();
    // When fewer than one slot in eight is used, resetting just those slots costs less than
    // refilling the whole table.
    if (UsedSlots.size() * 8 < Slots.size()) {
        for (std::uint32_t i : UsedSlots)
            Slots[i] = kEmptySlot;
    } else {
        std::fill(Slots.begin(), Slots.end(), kEmptySlot);
    }
    UsedSlots.clear();
}

} // namespace finder
