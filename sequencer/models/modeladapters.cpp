/*
 * Forwards each call of the player's chord and sequence interfaces to the chord model, the
 * chord-type table or the sequence, adding only small conversions. Chord queries read whichever
 * slot the chord model has selected at the time.
 */
#include "modeladapters.h"

#include "chordfiler.h"
#include "chordobject.h"
#include "sequenceclass.h"

void ChordObjectSource::selectChord(int16_t slot)
{
    m_chords.setSelection(slot);
}

int16_t ChordObjectSource::selectedChord() const
{
    return m_chords.Selection();
}

int16_t ChordObjectSource::note(int s) const
{
    return m_chords.Note(s);
}

bool ChordObjectSource::sounds(int s) const
{
    // A string sounds only when its mute value is 0.
    return m_chords.Mute(s) == 0;
}

int16_t ChordObjectSource::root() const
{
    return m_chords.Root();
}

int32_t ChordObjectSource::typeMask() const
{
    // Only the low twelve bits of the type's integer are kept, bits 0..11.
    return m_filer.ChordClassInteger(m_chords.ChordType()) & 0xFFF;
}

bool ChordObjectSource::hasChordNotes() const
{
    const clsChord *slot = m_chords.slot(m_chords.Selection());
    return slot != nullptr && slot->hasChordNotes();
}

std::vector<MelodyNote> ChordObjectSource::melody() const
{
    std::vector<MelodyNote> notes;
    const clsChord *slot = m_chords.slot(m_chords.Selection());
    // No selected slot, or a slot without melody, gives an empty list.
    if (slot == nullptr || !slot->melody()) {
        return notes;
    }
    const clsNotes &melody = *slot->melody();
    // Melody notes are read by index from 1 through numberNotes().
    for (int i = 1; i <= melody.numberNotes(); ++i) {
        notes.push_back({melody.Pitch(i), melody.Begin(i), melody.Duration(i)});
    }
    return notes;
}

void SequencePickLink::setSequencePointer(int16_t cell)
{
    m_sequence.setPointer(cell);
}

void SequencePickLink::setStrumChoice(int32_t key)
{
    m_sequence.setStrumChoice(key);
}

int16_t SequencePickLink::lastCell() const
{
    return m_sequence.Last;
}

int32_t SequencePickLink::strumFromPointer(int16_t cell) const
{
    return m_sequence.StrumFromPointer(cell);
}

void SequencePickLink::initialiseSequence()
{
    m_sequence.Initialise();
}

void SequencePickLink::processLimits()
{
    m_sequence.processLimits();
}
