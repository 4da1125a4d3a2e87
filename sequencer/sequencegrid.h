#pragma once

#include "sequenceeditor.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPixmap>
#include <QTimer>

#include <functional>

// The sequencer's grid Grid1: the song's cells as chord pictures in squares, row after row,
// separated by grid lines of the gap's width. It keeps what a grid control keeps (columns, rows,
// square sizes, the top visible row, a selection rectangle with its anchor) and paints only the
// rows in view, so a song of 32767 cells scrolls like one of 20.
//
// The pictures come from a picture source asked for each square painted. Stored-chord pictures
// dragged from the main window's strip (sources named "Picture1(n)") can be dropped on a square.
class SequenceGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // The drag format of a stored-chord picture: the picture's index as text.
    static inline const QString DragFormat = QStringLiteral("application/x-tabulon-stored-chord");
    // The objectName of a stored-chord picture, with its index.
    static QString pictureName(int index) { return QStringLiteral("Picture1(%1)").arg(index); }
    // The index of a stored-chord picture from its objectName, -1 for any other name.
    static int pictureIndex(const QString &objectName);

    // What a key does in the grid.
    enum class Key { None, Arrow, Delete, Paste, Insert, Copy };
    static Key keyCommand(int key, Qt::KeyboardModifiers modifiers);

    explicit SequenceGrid(QWidget *parent = nullptr);

    // ---- Layout (pixels) ---------------------------------------------------------------------
    void setColumns(int columns);
    int columns() const { return m_columns; }
    // Width of every square (the column width less the gap) and height of every row.
    void setSquareSize(int width, int height);
    int squareWidth() const { return m_squareWidth; }
    int rowHeight() const { return m_rowHeight; }
    // Width of the grid lines.
    void setGap(int gap);
    int gap() const { return m_gap; }
    // The rows the grid has; rows beyond the highest cell are never added.
    void setRows(int rows);
    int rows() const { return m_rows; }
    // Adds rows at the end.
    void addRows(int n) { setRows(m_rows + n); }
    // Rows that fit the height of the grid's view (at least 1).
    int visibleRows() const;
    // The first row in view.
    int topRow() const;
    void setTopRow(int row);
    // The size the grid needs to show `rows` rows of `columns` squares.
    QSize sizeFor(int columns, int rows) const;
    // Square (row, column) in view coordinates.
    QRect squareRect(int row, int column) const;
    // Row and column under a point of the view (row from the top row, either may be beyond the grid).
    QPoint squareAt(const QPoint &viewPoint) const;

    // ---- Content -----------------------------------------------------------------------------
    // The picture of a cell (a null picture: an empty square).
    void setPictureSource(std::function<QPixmap(int cell)> source);
    // The song's last cell: squares beyond it are shown as outside the song.
    void setLastCell(int last);
    int lastCell() const { return m_last; }
    // Repaints the squares (after the song or the pictures changed).
    void refresh();

    // ---- Selection -----------------------------------------------------------------------------
    const GridSelection &selection() const { return m_selection; }
    // Moves the selection (clamped to the grid) and brings its moving corner into view.
    void setSelection(const GridSelection &selection);
    // The cell of the anchor square.
    int currentCell() const { return GridCells::cellAt(m_selection.row, m_selection.col, m_columns); }
    // The run of cells the selection stands for, shaded (none when finish < start).
    void setRun(int start, int finish);
    int runStart() const { return m_runStart; }
    int runFinish() const { return m_runFinish; }

    // A grid display option that draws the gap lines in the grid line colour (off: the squares
    // stand on the grid's background).
    void setGridLinesShown(bool shown);
    bool gridLinesShown() const { return m_linesShown; }

signals:
    // The left button went up in the grid, or an arrow key moved the selection.
    void selectionApplied();
    // Another button went up in the grid.
    void editMenuRequested(const QPoint &globalPosition);
    // An editing key of the grid's keyboard table.
    void keyCommanded(SequenceGrid::Key key);
    // A stored-chord picture (index from 0) was dropped on square (row, column).
    void chordDropped(int row, int column, int pictureIndex);
    // The top row changed.
    void scrolled(int topRow);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The picture index a drag carries, -1 when it does not come from a stored-chord picture.
    static int draggedPicture(const QDropEvent *event);
    // Whether (row, column) is a square of the grid holding a cell number.
    bool holdsCell(int row, int column) const;
    // The square under the pointer becomes the whole selection (while a chord is dragged) or the
    // selection's moving corner (while the button is held); near the top or bottom edge the grid
    // scrolls.
    void track(const QPoint &viewPoint, bool single);
    void autoScroll();
    void updateScrollBar();
    QPixmap scaled(const QPixmap &picture);
    int pitchX() const { return m_squareWidth + m_gap; }
    int pitchY() const { return m_rowHeight + m_gap; }

    int m_columns = 1;
    int m_rows = 1;
    int m_squareWidth = 40;
    int m_rowHeight = 60;
    int m_gap = 1;
    int m_last = 0;
    bool m_linesShown = true;
    GridSelection m_selection;
    int m_runStart = 0;
    int m_runFinish = -1;
    std::function<QPixmap(int)> m_pictures;
    QHash<qint64, QPixmap> m_scaled; // pictures at the square size, by the source picture's key
    // Pointer tracking: a button held in the grid, or a chord dragged over it.
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_trackPoint;
    QTimer m_scrollTimer;
};
