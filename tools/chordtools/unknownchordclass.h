#pragma once

#include "chordtoolbase.h"

// The Chord matcher tool. In chord mode the user clicks notes on the fretboard and the tool lists
// every chord with exactly those notes (and, failing that, the chords of the notes above the
// lowest string with that string as a bass); in melody mode the clicked notes are a melody and
// the tool lists the chords that hold it, whose notes lie in it, or both (List1). A listed chord
// becomes the current chord; Store opens the melody and unknown-chord editor.
class UnknownChordClass : public ChordToolBase
{
public:
    UnknownChordClass(ChordToolParts parts, ChordToolsHost &host);
    ~UnknownChordClass() override;

    void Exec(int16_t action) override;
    void Help() override;
    void reset() override;
    void Initialize() override;

    static ToolScreenSetUp screenSetUp();

    // The last identification found the chord from all sounding strings.
    bool success() const { return m_success; }

private:
    void startAgain();
    void foundChordChosen();
    void store();
    void identify();

    bool m_success = false;
};
