#pragma once

#include "chordtoolbase.h"

// The Designer chords tool: the user picks a root and a chord type, the fretboard shows every
// position of the chord's notes coloured by chord tone, all strings start silent and the user
// clicks at least one note of each colour. After every click the tool tells which intervals the
// strings already sound and, once all do, announces the chord. Store keeps the chord; an
// incomplete one only after a warning.
class DesignChordClass : public ChordToolBase
{
public:
    DesignChordClass(ChordToolParts parts, ChordToolsHost &host);

    void Exec(int16_t action) override;
    void Help() override;
    void reset() override;
    void Initialize() override;

    static ToolScreenSetUp screenSetUp();

    // The last check found every interval of the chord type on some string.
    bool complete() const { return m_complete; }
    // Consecutive checks that found the chord complete / incomplete.
    int16_t completions() const { return m_completions; }
    int16_t incompletes() const { return m_incompletes; }

private:
    // Fretboard clicks on, and the selected root pressed again (the chord is rebuilt).
    void makeFretboardUsable();
    void store();

    bool m_complete = false;
    int16_t m_completions = 0;
    int16_t m_incompletes = 0;
};
