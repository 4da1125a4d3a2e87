#pragma once

#include "chordtoolbase.h"

// The Stored chords tool: a stored chord clicked in the strip at the foot of the main window
// becomes the current chord and is shown on the fretboard; the tool deletes one chord, flushes
// the chords the sequence does not use, opens the melody editor for a chord's melody and saves
// the song. When the last stored chord goes, the whole working state goes back to its defaults.
class StoredChordClass : public ChordToolBase
{
public:
    StoredChordClass(ChordToolParts parts, ChordToolsHost &host);

    void Exec(int16_t action) override;
    void Help() override;
    void reset() override;
    void Initialize() override;

    static ToolScreenSetUp screenSetUp();

    // Deletes every stored chord the sequence does not use (every one with pAll); when none is
    // left the working state is reset, which may release this tool (returns false then).
    bool flushUnused(bool pAll);

    // The first slot in use from 1 upwards (0 when none); its bank is shown.
    int16_t firstStoredChord();

private:
    void outline(int index);
    void showSelected();
    void deleteSlot(int slot);
    // Backer ("Edit melody") and RestartM enabled exactly when the slot holds a melody note.
    void enableMelodyEditing(int slot);
    bool inUse(int slot) const;
    // The stored chord the tool works on: the selected slot, or the stored-chord pointer's.
    int workingSlot() const;
};

// Puts the working state back to its defaults after the last stored chord has gone: sequence,
// chord model and player afresh, root, chord type, note names, scale and melody mode at their
// defaults, the Library chords task when a later task was active. May release the current tool.
void ResetWorkingState(ChordToolParts parts, ChordToolsHost &host);
