// Output of tbn-chords: JSON and a readable text chart per fingering.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tbnchords {

using Fingering = std::array<int, 6>; // frets of strings 1..6; negative: not played

// {"fingerings": [[f1, ..., f6], ...]}
std::string RenderJson(const std::vector<Fingering> &fingerings);

// One block per fingering: the frets in a line and a chord chart (strings from the lowest).
std::string RenderText(const std::vector<Fingering> &fingerings, int capo);

} // namespace tbnchords
