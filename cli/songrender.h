// Output of tbn-song show: the song as the program holds it after reading the file, as one JSON
// object or as a readable summary.
#pragma once

#include <QString>

#include <string>

class ChordFiler;
class SongWorkspace;

namespace tbnsong {

struct SongView
{
    SongWorkspace &workspace;
    const ChordFiler &filer; // note names
    QString fileVersion;     // as read from the file
};

// {"name", "notes", "layout", "capo", "tuning", "openStrings", "lastChord", "chordCount",
//  "chords", "voiceMask", "tempo", "cells", "playback"} on one line.
std::string RenderSongJson(const SongView &song);

std::string RenderSongText(const SongView &song);

} // namespace tbnsong
