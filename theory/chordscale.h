#pragma once

#include "chordfiler.h"
#include "chordobject.h"

#include <QList>

#include <cstdint>
#include <memory>

// The chords of a scale for the chord selector's scale mode, as data.
class clsChordScale
{
public:
    clsChordScale(ChordObject &chords, const ChordFiler &filer) : m_chords(chords), m_filer(filer) {}

    // Lists every chord type at every root whose notes all lie in the scale (" <"), that holds
    // the whole scale (" >") or has exactly its notes (" ="). scaleItemData is the scale list's
    // item data (mask * 4097); the root is ChordObject::ScaleRoot + 1.
    QList<ScaleMatchLine> SelectRoot(int32_t scaleItemData);

    // Makes the listed chord with this item data the current chord (type in the low 16 bits,
    // root above them, folded). False for item data that names no chord type of the table.
    bool SelectScaleChord(int32_t itemData);

    // The scale as a melody, one note per scale note upwards from the root (list index
    // rootIndex) an octave up, evenly timed.
    static std::shared_ptr<clsNotes> ScaleMelody(int32_t scaleItemData, int rootIndex, int oneOctave = 12);
    // Selects the base and gives it the scale melody.
    void setScaleMelody(int32_t scaleItemData, int oneOctave = 12);

private:
    ChordObject &m_chords;
    const ChordFiler &m_filer;
};
