#pragma once

#include <cstdint>

// The 32-bit tag that travels with every queued MIDI message and comes back with MessageSent:
// what the screen is to show when the message sounds.
//
//   bits 0-5    the strings sounding (bit s - 1 for string s)
//   bit 6       a chord change; bits 8-22 hold the sequence position now starting (0..32767)
//   bit 7       a pick step; bits 23-30 hold the step index (in the melody editor: note index - 1)
//   bit 31      set (a negative tag): progress of a MIDI export, not a display tag
//
// Fifteen bits for the position, so that every cell of the longest song can be told apart.
namespace MessageTags {

constexpr int32_t StringMask = 63;
constexpr int32_t ChordChange = 64;
constexpr int32_t PickStep = 128;

constexpr int PositionShift = 8;
constexpr int32_t PositionMask = 0x7FFF;
constexpr int StepShift = 23;
constexpr int32_t StepMask = 0xFF;

// The bits of a chord change to the sequence position.
constexpr int32_t chordChange(int position)
{
    return ((int32_t(position) & PositionMask) << PositionShift) | ChordChange;
}
// The bits of a pick step with its index.
constexpr int32_t pickStep(int step)
{
    return ((int32_t(step) & StepMask) << StepShift) | PickStep;
}
constexpr int position(int32_t tag)
{
    return int((tag >> PositionShift) & PositionMask);
}
constexpr int step(int32_t tag)
{
    return int((tag >> StepShift) & StepMask);
}

static_assert(chordChange(32767) + pickStep(255) + StringMask > 0, "a display tag is never negative");
static_assert(position(chordChange(32767) | pickStep(255)) == 32767);
static_assert(step(chordChange(32767) | pickStep(255)) == 255);

} // namespace MessageTags
