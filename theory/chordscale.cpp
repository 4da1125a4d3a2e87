/*
 * Connects the scale list's item data to ChordObject: chords are matched and listed through
 * MatchChords and DisplayScaleMatch, a listed chord sets the selected slot's type and root, and
 * the scale becomes the base's melody.
 */
#include "chordscale.h"

QList<ScaleMatchLine> clsChordScale::SelectRoot(int32_t scaleItemData)
{
    m_chords.MatchChords(m_chords.ScaleRoot + 1, scaleItemData, true);
    return m_chords.DisplayScaleMatch();
}

bool clsChordScale::SelectScaleChord(int32_t itemData)
{
    // Item data 196613 = 5 + 65536 * 3 splits into type 5 and root 3.
    const int type = int(uint32_t(itemData) & 0xFFFFu);
    const int root = int((uint32_t(itemData) & 0xFFF0000u) / 65536u);
    if (type >= m_filer.usableTypes() || root < 1)
        return false;
    m_chords.setChordType(int16_t(type));
    m_chords.setRoot(root);
    return true;
}

std::shared_ptr<clsNotes> clsChordScale::ScaleMelody(int32_t scaleItemData, int rootIndex, int oneOctave)
{
    auto melody = std::make_shared<clsNotes>();
    // Mask * 4097 keeps the mask in its low 12 bits; each set bit k gives note rootIndex + k +
    // oneOctave + 1.
    const int mask = int(uint32_t(scaleItemData) & 4095u);
    for (int k = 0; k < 12; ++k) {
        if (mask & (1 << k))
            melody->AddNote(int16_t(rootIndex + k + oneOctave + 1), true);
    }
    return melody;
}

void clsChordScale::setScaleMelody(int32_t scaleItemData, int oneOctave)
{
    m_chords.setSelection(0);
    m_chords.putMelodyNotes(ScaleMelody(scaleItemData, m_chords.ScaleRoot, oneOctave));
}
