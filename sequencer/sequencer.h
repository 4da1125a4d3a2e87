#pragma once

#include "sequenceeditor.h"
#include "sequencegrid.h"

#include <QWidget>

#include <cstdint>

class QFrame;
class SequenceClass;
class SequencerHost;
class StringTable;

// The Sequencer window: the fifth task of the main window. It lays the song out as a grid of
// stored-chord pictures (Grid1), lets the user drop stored chords into it, select runs with the
// mouse or the arrow keys, copy, paste, insert and delete them, give them a pick and set their
// mute flag, and moves the strum picture (Picture2) over the cell being played.
//
// While its task is active it is the main window's current tool (Exec with an action code,
// Initialize, reset, Help, Copy, Paste); everything it changes outside itself goes through
// SequencerHost.
class Sequencer : public QWidget
{
    Q_OBJECT
public:
    // Width of the grid lines in pixels.
    static constexpr int GridGap = 2;
    // The strum picture: 200 x 200 twips.
    static constexpr int StrumPictureSize = 13;
    // The grid's background colour (also the task tab strip's while the Sequencer is open).
    static const QColor GridColour;

    // Loads the window into the host's inner area.
    Sequencer(SequencerHost &host, const StringTable &strings);
    ~Sequencer() override;

    // ---- The tool calls ---------------------------------------------------------------------------
    // Carries out an action code of the main window; then, unless help is disabled or the code
    // is 0, shows the help message of the action.
    void Exec(int16_t action);
    void Initialize();
    void reset();
    void Help(int16_t action);
    void Copy();
    void Paste();
    void InsertChords();
    void DeleteChords();
    bool DisableHelp() const { return m_disableHelp; }
    void setDisableHelp(bool disable) { m_disableHelp = disable; }

    // Lays out the grid (and the guitar) for the layout toggle SeqDisp; draws all cells when asked.
    void sequenceGuitar(bool drawCells);
    // Moves the strum picture to the top right corner of cell p and scrolls the grid to it.
    void PositionStrumPicture(int p);
    // Shows (in front of the grid) or hides the strum picture.
    void showStrumPicture(bool shown);
    // Every cell drawn from the song afresh (after a chord picture or the song changed).
    void drawAllCells();

    // The mute box was clicked; Edit - Hold off toggles the box.
    void muteClicked();
    void muteMenuChosen();

    int RowFromPointer(int p) const { return GridCells::RowFromPointer(p, m_columns); }
    int ColumnFromPointer(int p) const { return GridCells::ColumnFromPointer(p, m_columns); }

    SequenceGrid *grid() const { return m_grid; }
    QFrame *strumPicture() const { return m_strum; }
    int GridColumns() const { return m_columns; }
    double ColumnWidth() const { return m_columnWidth; }
    int ChordRowHeight() const { return m_rowHeight; }
    int visibleRows() const { return m_visibleRows; }
    const SequenceEditor &editor() const { return m_editor; }

private:
    SequenceClass *song() const;
    QString text(int entry) const;
    // The pictures the grid shows: a cell's stored chord, none for an empty cell.
    QPixmap cellPicture(int cell) const;
    void sizeGrid();
    // Adds rows when the song has reached the end of the grid.
    void addRowsIfNeeded();
    void selectWholeSong();
    // The grid shades the selected run, unless the whole song is selected.
    void showRun();
    // All edit buttons and menu items off, the mute box on, the pick list off.
    void disableEditCommands();
    void afterEdit();
    void applySelection();
    void chordDropped(int row, int column, int pictureIndex);
    void gridKey(SequenceGrid::Key key);
    void leave();
    // The top row that brings row r into view (near the end: the last full view).
    int scrollTopFor(int row) const;
    void placeStrumPicture();

    SequencerHost &m_host;
    const StringTable &m_strings;
    SequenceEditor m_editor;
    SequenceGrid *m_grid = nullptr;
    QFrame *m_strum = nullptr;
    int m_columns = 1;
    double m_columnWidth = 0;
    int m_rowHeight = 1;
    QSize m_pictureSize;
    int m_visibleRows = 1;
    bool m_disableHelp = true;
    bool m_muteSuppressed = false;
    int32_t m_rememberedPick = 1;
    int m_strumCell = 0;
    bool m_strumShown = false;
};
