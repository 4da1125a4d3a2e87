#pragma once

#include <cstdint>
#include <functional>

class SequenceClass;

// The song laid out row after row in a grid of `columns` squares: row r and column c (both from
// 0) hold cell r x columns + c + 1.
namespace GridCells {
// The highest cell number a song can have.
constexpr int MaxCell = 32767;

inline int cellAt(int row, int column, int columns)
{
    return row * columns + column + 1;
}
// Grid row (from 0) of cell p.
inline int RowFromPointer(int p, int columns)
{
    return columns > 0 ? (p - 1) / columns : 0;
}
// Column of cell p counted from 1 (the grid column is one less).
inline int ColumnFromPointer(int p, int columns)
{
    if (columns <= 0) {
        return 1;
    }
    const int c = p % columns;
    return c == 0 ? columns : c;
}
} // namespace GridCells

// A rectangle of grid squares as the user made it: the anchor square (where the selection began,
// the grid's current cell) and the square at its opposite corner.
struct GridSelection
{
    int row = 0, col = 0;       // the anchor
    int rowSel = 0, colSel = 0; // the opposite corner

    int top() const { return row < rowSel ? row : rowSel; }
    int bottom() const { return row > rowSel ? row : rowSel; }
    int left() const { return col < colSel ? col : colSel; }
    int right() const { return col > colSel ? col : colSel; }
    bool single() const { return row == rowSel && col == colSel; }
    static GridSelection square(int row, int col) { return {row, col, row, col}; }
};

// The run of cells a grid selection stands for, read in the order of the cells.
struct CellRun
{
    int start = 0;
    int finish = 0;
};
// The anchor ends the run when it is the later corner in reading order; otherwise it starts it.
// The far column is the rectangle's column on the other side of the anchor.
CellRun runFromSelection(const GridSelection &selection, int columns, int last);

// The edits the sequencer grid makes to the song: runs of cells copied, pasted, inserted and
// deleted, chords dropped into squares, picks given to a run and the selection rule that turns a
// grid selection into the song's selected range. QtCore only: the grid window draws the result.
class SequenceEditor
{
public:
    // The song is asked for on every edit: a new song replaces the old one.
    explicit SequenceEditor(std::function<SequenceClass *()> song);

    // What a grid selection made of the song's range.
    struct Applied
    {
        bool editable = false; // the run starts within the song: the edit controls are on
        bool single = false;   // one cell (Start = finish), now the current cell
        bool wholeSong = false;
    };
    // Applies a grid selection: sets Start and finish (clamped to the song), remembers the paste
    // target and, for a single cell, makes it current without touching the chord selection.
    Applied applySelection(const GridSelection &selection, int columns);
    // Start 1, finish Last, cell 1 current.
    void selectWholeSong();

    // Remembers Start..finish as the run that Paste writes.
    void Copy();
    // Writes the copied run, as it was when pasting began, into the cells from the paste target on,
    // extending the song when it runs past the end. Cells past the highest cell number are left
    // out. Returns false when nothing was copied or the target lies outside the song's range.
    bool Paste();
    // Opens Start..finish as empty cells carrying the chord of the cell before the run; the rest
    // of the song moves back. Returns false (the song unchanged) when the song would grow past
    // the highest cell number.
    bool InsertChords();
    // Removes Start..finish; the rest of the song moves up.
    void DeleteChords();
    // A stored chord (1-based) dropped into cell `cell` with pick `pick`: the song grows to the cell
    // when it lies beyond the end. Returns false for a cell outside 1..MaxCell.
    bool dropChord(int cell, int16_t chord, int32_t pick);
    // Gives every cell Start..finish the pick.
    void givePick(int32_t pick);

    int copyStart() const { return m_copyStart; }
    int copyEnd() const { return m_copyEnd; }
    bool hasCopy() const { return m_copyStart >= 1 && m_copyEnd >= m_copyStart; }
    int pasteTarget() const { return m_pasteTarget; }
    void setPasteTarget(int cell) { m_pasteTarget = cell; }

private:
    // One cell while cells are moved.
    struct Buffer
    {
        int16_t limit = 0;
        int32_t pick = 0;
        int16_t chord = 0;
    };
    Buffer read(SequenceClass &song, int cell) const;
    // Limit, then pick (which sets the limit again from the pick), then chord (which sets the
    // automatic mute flag).
    void write(SequenceClass &song, int cell, const Buffer &buffer) const;

    std::function<SequenceClass *()> m_song;
    int m_copyStart = 0;
    int m_copyEnd = 0;
    int m_pasteTarget = 0;
};
