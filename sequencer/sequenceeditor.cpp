/*
 * Turns grid selections into the song's Start..finish range and edits runs of cells. Each edit
 * reads a cell into a buffer and writes it back through SequenceClass's own setters, so limits,
 * picks and mute flags are worked out again as cells move. The song is fetched through the
 * callback on each call, and an edit does nothing when there is no song. applySelection stores the
 * paste target that Paste later uses, and Copy stores the run that Paste reads.
 */
#include "sequenceeditor.h"

#include "sequenceclass.h"

#include <algorithm>
#include <vector>

namespace {

int16_t cellNumber(int cell)
{
    // Clamping to 0..MaxCell keeps the value within int16_t, since MaxCell is 32767.
    return int16_t(std::clamp(cell, 0, GridCells::MaxCell));
}

} // namespace

CellRun runFromSelection(const GridSelection &s, int columns, int last)
{
    const int anchor = GridCells::cellAt(s.row, s.col, columns);
    if (s.single()) {
        // A single square past the end keeps its cell as the start but ends the run at last.
        return {anchor, anchor > last ? last : anchor};
    }
    const int far = s.col < s.right() ? s.right() : s.left();
    // With 4 columns, anchor (2,3) and corner (0,1) give anchor cell 12 and far column 1; since 4
    // x 3 >= 4 x 3, the run is cell 2 to 12. Anchor (0,1) with corner (2,3) reaches the last
    // return and also gives 2 to 12.
    if ((s.col + 1) * (s.row + 1) >= (s.right() + 1) * (s.bottom() + 1) || s.top() < s.row) {
        return {GridCells::cellAt(s.top(), far, columns), anchor};
    }
    return {anchor, GridCells::cellAt(s.bottom(), far, columns)};
}

SequenceEditor::SequenceEditor(std::function<SequenceClass *()> song) : m_song(std::move(song)) {}

SequenceEditor::Buffer SequenceEditor::read(SequenceClass &song, int cell) const
{
    // Cells outside the row read as zeros, so moving them writes empty cells.
    return {song.LimitAt(cell), song.StrumFromPointer(cell), song.ChordPointer(cell)};
}

void SequenceEditor::write(SequenceClass &song, int cell, const Buffer &buffer) const
{
    // setPointer also selects the cell's chord in the chord model.
    song.setPointer(cellNumber(cell));
    song.setLimit(buffer.limit);
    song.setStrumChoice(buffer.pick);
    song.setChordNumber(buffer.chord);
    // An empty cell stays empty where it goes: its pick would otherwise make it play again.
    if (buffer.limit <= 0) {
        song.setLimit(buffer.limit);
    }
}

SequenceEditor::Applied SequenceEditor::applySelection(const GridSelection &selection, int columns)
{
    Applied applied;
    SequenceClass *song = m_song();
    if (!song) {
        return applied;
    }
    const int last = song->Last;
    const CellRun run = runFromSelection(selection, columns, last);
    int start = std::min(run.start, GridCells::MaxCell);
    int finish = std::min(run.finish, GridCells::MaxCell);
    applied.editable = start <= last;
    // The paste target is taken before clamping, so a selection past the end of the song can still
    // receive a paste there.
    m_pasteTarget = start;
    // With Last 10 and a run of 12..15: editable is false, the paste target is 12, then Start is
    // 1, finish is 10 and wholeSong is true.
    if (start > last) {
        start = 1;
    }
    if (finish > last) {
        finish = last;
    }
    song->setStart(cellNumber(start));
    song->setFinish(cellNumber(finish));
    applied.single = start == finish;
    if (applied.single) {
        song->setSequencerPointer(cellNumber(start));
    }
    applied.wholeSong = start == 1 && finish == last;
    return applied;
}

void SequenceEditor::selectWholeSong()
{
    if (SequenceClass *song = m_song()) {
        song->setStart(1);
        song->setFinish(song->Last);
        song->setSequencerPointer(1);
    }
}

void SequenceEditor::Copy()
{
    if (SequenceClass *song = m_song()) {
        m_copyStart = song->Start();
        m_copyEnd = song->finish();
    }
}

bool SequenceEditor::Paste()
{
    SequenceClass *song = m_song();
    if (!song || !hasCopy() || m_pasteTarget < 1 || m_pasteTarget > GridCells::MaxCell) {
        return false;
    }
    // Cut so that the last written cell is MaxCell: a run of 3 pasted at 32766 writes 2 cells.
    const int n = std::min(m_copyEnd - m_copyStart + 1, GridCells::MaxCell - m_pasteTarget + 1);
    // The run as it was: a target that overlaps it must not read cells already written.
    std::vector<Buffer> copied;
    copied.reserve(size_t(n));
    for (int k = 0; k < n; ++k) {
        copied.push_back(read(*song, m_copyStart + k));
    }
    for (int k = 0; k < n; ++k) {
        write(*song, m_pasteTarget + k, copied[size_t(k)]);
    }
    const int end = m_pasteTarget + n - 1;
    if (end > song->Last) {
        song->Last = cellNumber(end);
    }
    song->setFinish(song->Last);
    song->setStart(cellNumber(m_pasteTarget));
    song->Change = true;
    return true;
}

bool SequenceEditor::InsertChords()
{
    SequenceClass *song = m_song();
    if (!song) {
        return false;
    }
    const int start = song->Start();
    const int n = song->finish() - start + 1;
    const int last = song->Last;
    if (n <= 0 || start < 1 || last + n > GridCells::MaxCell) {
        return false;
    }
    // The inserted cells take the chord of the cell before the run; at cell 1 they take cell 1's
    // own.
    const int16_t carried = song->ChordPointer(start < 2 ? start : start - 1);
    std::vector<Buffer> moved;
    // With Start 3, finish 4 and Last 6, cells 3..6 move to 5..8, cells 3 and 4 become empty cells
    // holding the carried chord, and Last becomes 8.
    for (int i = start; i <= last; ++i) {
        moved.push_back(read(*song, i));
    }
    // Written in the order of the cells, so that each cell's automatic mute flag is worked out
    // against the cell that now comes before it.
    for (int i = start; i < start + n; ++i) {
        song->setPointer(cellNumber(i));
        song->setChordNumber(carried);
        song->setLimit(0);
    }
    for (size_t k = 0; k < moved.size(); ++k) {
        write(*song, start + n + int(k), moved[k]);
    }
    song->Last = cellNumber(last + n);
    song->setFinish(song->Last);
    song->Change = true;
    return true;
}

void SequenceEditor::DeleteChords()
{
    SequenceClass *song = m_song();
    if (!song) {
        return;
    }
    const int start = song->Start();
    const int finish = song->finish();
    const int last = song->Last;
    const int n = finish - start + 1;
    if (n <= 0) {
        return;
    }
    // With Start 2, finish 3 and Last 6, cells 4..6 are read, emptied and written to 2..4, which
    // leaves 5 and 6 empty; Last becomes 4.
    const int newLast = start <= 0 ? 1 : std::max(0, last - n);
    // Removed cells are emptied first, so those that nothing moves into stay empty.
    for (int i = std::max(start, 1); i <= finish; ++i) {
        song->setPointer(cellNumber(i));
        song->setLimit(0);
    }
    for (int i = finish + 1; i <= last; ++i) {
        const Buffer buffer = read(*song, i);
        song->setPointer(cellNumber(i));
        song->setLimit(0);
        write(*song, start + (i - finish - 1), buffer);
    }
    song->Last = cellNumber(newLast);
    song->Change = true;
}

bool SequenceEditor::dropChord(int cell, int16_t chord, int32_t pick)
{
    SequenceClass *song = m_song();
    if (!song || cell < 1 || cell > GridCells::MaxCell) {
        return false;
    }
    if (cell > song->Last) {
        song->Last = cellNumber(cell);
        song->setFinish(song->Last);
    }
    song->setStart(1);
    song->setPointer(cellNumber(cell));
    song->setChordNumber(chord);
    // setStrumChoice also gives the cell the pick's limit.
    song->setStrumChoice(pick);
    // The dropped chord stays the selected stored chord.
    song->setSequencerPointer(1);
    song->Change = true;
    return true;
}

void SequenceEditor::givePick(int32_t pick)
{
    SequenceClass *song = m_song();
    if (!song) {
        return;
    }
    // Cell 0 is skipped; each setStrumChoice also resets the cell's limit from the pick.
    for (int i = std::max<int>(song->Start(), 1); i <= song->finish(); ++i) {
        song->setPointer(cellNumber(i));
        song->setStrumChoice(pick);
    }
    song->Change = true;
}
