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
// With a title, it heads the list; the first bookCount fingerings are marked as the chord book's.
std::string RenderText(const std::vector<Fingering> &fingerings, int capo, const std::string &title = {},
                       std::size_t bookCount = 0);

// A chord that a set of notes makes, with names as the data tables give them (UTF-8).
struct FoundChordRow
{
    std::string Root;     // note name
    std::string Type;     // the chord type's long name
    std::string Short;    // its short name
    std::string Bass;     // note name of a separate bass, empty for none
    std::string Relation; // "=", ">", "<", or empty where none is shown
};

// {"success": ..., "chords": [{"root": ..., "type": ..., "short": ..., "bass": ..., "relation": ...}]}
std::string RenderFoundJson(bool success, const std::vector<FoundChordRow> &chords);

} // namespace tbnchords
