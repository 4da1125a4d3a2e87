#pragma once

#include "tool.h"
#include "toolscreen.h"

#include <QString>

// The Library chords tool: the user picks a root and a chord type and sees the chord book's
// shapes (standard tuning only) and further fingerings from the chord finder as chord pictures;
// a picture clicked becomes the current chord, Store keeps it in the stored-chord strip.
class StandardChordClass : public Tool
{
public:
    explicit StandardChordClass(ChordToolParts parts);

    void Exec(int16_t action) override;
    void Help() override;
    void reset() override;
    void Initialize() override;

    // The screen set-up of the tool.
    static ToolScreenSetUp screenSetUp();

private:
    QString chordLabel() const;

    ChordToolParts m;
};
