/*
 * Keeps the song's row of cells and the pointer into it, and passes chord and pick choices on to
 * the chord and pick sources. setPointer moves the pointer and selects the cell's chord in the
 * chord model, while setSequencerPointer only moves it. setStrumChoice makes the pick current and
 * copies its limit into the cell. The pointer is only moved after grow, so cell() stays within the
 * row, and reads of cells past the row return zeros.
 */
#include "sequenceclass.h"

#include "stringtable.h"

SequenceClass::SequenceClass(ChordSource *chords, PickSource *picks, const StringTable &strings, QObject *parent)
    : SequenceSource(parent), m_chords(chords), m_picks(picks), m_cells(1)
{
    setPointer(0);
    setStrumChoice(1);
    SongName = strings.text(316);
    Filename = kUntitled;
}

SequenceClass::~SequenceClass()
{
    if (m_picks) {
        m_picks->newSequence();
    }
}

void SequenceClass::grow(int index)
{
    // The row only grows: index 5 on a row of 2 gives 6 cells, 0 through 5.
    if (index >= int(m_cells.size())) {
        m_cells.resize(size_t(index) + 1);
    }
}

void SequenceClass::setPointer(int16_t index)
{
    if (index > 0) {
        grow(index);
        m_pointer = index;
        if (m_chords) {
            m_chords->selectChord(cell().chord);
        }
    } else {
        m_pointer = 0;
        m_cells[0].chord = 0;
        if (m_chords) {
            m_chords->selectChord(0);
        }
    }
}

void SequenceClass::setSequencerPointer(int16_t index)
{
    grow(std::max<int>(index, 0));
    m_pointer = std::max<int16_t>(index, 0);
}

void SequenceClass::setChordNumber(int16_t n)
{
    cell().chord = n;
    if (m_chords) {
        m_chords->selectChord(n);
    }
    // The mute flag follows the chord: from cell 2 on, a cell mutes when its chord differs from
    // the previous cell's, so chords 3 then 5 mute the second cell; cell 1 keeps its flag.
    if (m_pointer >= 2) {
        cell().mute = n != m_cells[size_t(m_pointer - 1)].chord;
    }
}

int16_t SequenceClass::ChordPointer(int i) const
{
    return i >= 0 && i < int(m_cells.size()) ? m_cells[size_t(i)].chord : int16_t(0);
}

void SequenceClass::setStrumChoice(int32_t key)
{
    cell().pick = key;
    if (m_picks) {
        m_picks->setCurrentPointer(key);
        // With a pick source, the cell's limit comes from the pick just made current; without one
        // it is 6.
        cell().limit = m_picks->Limit();
    } else {
        cell().limit = 6;
    }
}

int32_t SequenceClass::StrumFromPointer(int i) const
{
    return i >= 0 && i < int(m_cells.size()) ? m_cells[size_t(i)].pick : 0;
}

int16_t SequenceClass::LimitAt(int i) const
{
    return i >= 0 && i < int(m_cells.size()) ? m_cells[size_t(i)].limit : int16_t(0);
}

bool SequenceClass::MuteAt(int i) const
{
    if (i <= 0) {
        return true;
    }
    return i < int(m_cells.size()) ? m_cells[size_t(i)].mute : false;
}

void SequenceClass::setMute(bool value)
{
    if (m_start >= 0) {
        grow(m_finish);
    }
    for (int i = std::max<int>(m_start, 0); i <= m_finish; ++i) {
        m_cells[size_t(i)].mute = value;
    }
    Change = true;
}

void SequenceClass::setStart(int16_t v)
{
    m_start = v;
    emit StartChanged(v);
}

void SequenceClass::setFinish(int16_t v)
{
    m_finish = v;
    emit finishChanged(v);
}

void SequenceClass::Initialise()
{
    setPointer(0);
    setStart(0);
    setFinish(0);
}

void SequenceClass::RemoveChord(int16_t n)
{
    // Cells holding chord n are emptied (limit 0); Last ends at the highest examined cell with
    // another chord, or stays as it was when every cell holds n.
    const int last = std::min<int>(Last, int(m_cells.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        Cell &c = m_cells[size_t(i)];
        if (c.chord == n) {
            c.limit = 0;
        } else {
            Last = int16_t(i);
        }
    }
}

void SequenceClass::processLimits()
{
    if (!m_picks) {
        return;
    }
    // Refreshes the limit of each cell 0..Last that uses the current pick, so those cells match
    // its present step count.
    const int32_t key = m_picks->CurrentPointer();
    const int16_t limit = m_picks->Limit();
    const int last = std::min<int>(Last, int(m_cells.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        if (m_cells[size_t(i)].pick == key) {
            m_cells[size_t(i)].limit = limit;
        }
    }
}
