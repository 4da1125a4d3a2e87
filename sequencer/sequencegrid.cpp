/*
 * Draws the song as a scrolling grid of fixed-size squares, one per cell as GridCells numbers
 * them. Cells in the song show their pictures, the selected run is shaded and the selection
 * rectangle is outlined. The vertical scroll bar counts rows, so topRow is its value, and
 * squareRect and squareAt convert between rows and viewport pixels relative to it. Mouse presses,
 * arrow keys and drags of stored-chord pictures change m_selection through setSelection, which
 * clamps it and scrolls its moving corner into view; a timer keeps scrolling while a press or drag
 * is held past the top or bottom edge. The grid changes no song itself: it emits selectionApplied,
 * keyCommanded, editMenuRequested and chordDropped for its owner, and takes back the last cell,
 * run and pictures through setters.
 */
#include "sequencegrid.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

const QColor kLines(0x6b, 0x62, 0x56);
const QColor kBackground(0xd8, 0xd0, 0xc2);
const QColor kInSong(0xfb, 0xfa, 0xf7);
const QColor kBeyondSong(0xec, 0xe6, 0xdb);
// The fourth value is alpha, so the run's shade lets pictures show through it.
const QColor kRun(0xd9, 0x82, 0x2b, 70);
const QColor kSelectionEdge(0xd9, 0x82, 0x2b);
const QColor kAnchor(0x8a, 0x4a, 0x10);

constexpr int kScrollInterval = 120; // ms between rows while the pointer is held past an edge

} // namespace

int SequenceGrid::pictureIndex(const QString &objectName)
{
    // Accepts names of the form Picture1(n) with n a non-negative integer: Picture1(7) gives 7,
    // and any other name gives -1.
    static const QString prefix = QStringLiteral("Picture1(");
    if (!objectName.startsWith(prefix) || !objectName.endsWith(QLatin1Char(')'))) {
        return -1;
    }
    bool ok = false;
    const int index = objectName.mid(prefix.size(), objectName.size() - prefix.size() - 1).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

SequenceGrid::Key SequenceGrid::keyCommand(int key, Qt::KeyboardModifiers modifiers)
{
    const bool control = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    // Arrows stay in the grid; Delete and Ctrl+X delete, Ctrl+V and Shift+Insert paste, Insert
    // alone inserts and Ctrl+C copies, while any other key is None.
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: return Key::Arrow;
    case Qt::Key_Delete: return Key::Delete;
    case Qt::Key_X: return control ? Key::Delete : Key::None;
    case Qt::Key_V: return control ? Key::Paste : Key::None;
    case Qt::Key_Insert: return shift ? Key::Paste : Key::Insert;
    case Qt::Key_C: return control ? Key::Copy : Key::None;
    default: return Key::None;
    }
}

SequenceGrid::SequenceGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("Grid1"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(true);
    // Drops arrive at the viewport, so it has to accept them as well as the scroll area.
    viewport()->setAcceptDrops(true);
    // Opaque because paintEvent fills the whole viewport itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // One scroll step is one row, since the bar's value is the top row.
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) { emit scrolled(top); });
    m_scrollTimer.setInterval(kScrollInterval);
    connect(&m_scrollTimer, &QTimer::timeout, this, &SequenceGrid::autoScroll);
}

// ---- Layout ---------------------------------------------------------------------------------------

void SequenceGrid::setColumns(int columns)
{
    m_columns = std::max(1, columns);
    // Clamps the rows and the selection again to the row count that the new column count allows.
    setRows(m_rows);
    refresh();
}

void SequenceGrid::setSquareSize(int width, int height)
{
    m_squareWidth = std::max(1, width);
    m_rowHeight = std::max(1, height);
    // Cached pictures were fitted to the old square size.
    m_scaled.clear();
    updateScrollBar();
    refresh();
}

void SequenceGrid::setGap(int gap)
{
    m_gap = std::max(0, gap);
    updateScrollBar();
    refresh();
}

void SequenceGrid::setRows(int rows)
{
    // The rows needed to hold MaxCell cells, rounding up: with 8 columns, (32767 + 7) / 8 = 4096
    // rows, and the last of them holds cell 32768, which holdsCell and paintEvent leave out.
    const int most = (GridCells::MaxCell + m_columns - 1) / m_columns;
    m_rows = std::clamp(rows, 1, most);
    m_selection.row = std::min(m_selection.row, m_rows - 1);
    m_selection.rowSel = std::min(m_selection.rowSel, m_rows - 1);
    updateScrollBar();
    refresh();
}

int SequenceGrid::visibleRows() const
{
    // Whole rows that fit below the top gap, never fewer than 1.
    return std::max(1, (viewport()->height() - m_gap) / pitchY());
}

int SequenceGrid::topRow() const
{
    return verticalScrollBar()->value();
}

void SequenceGrid::setTopRow(int row)
{
    verticalScrollBar()->setValue(row);
}

QSize SequenceGrid::sizeFor(int columns, int rows) const
{
    // The width includes the scroll bar, which is always shown.
    return {m_gap + columns * pitchX() + verticalScrollBar()->sizeHint().width(), m_gap + rows * pitchY()};
}

QRect SequenceGrid::squareRect(int row, int column) const
{
    // Rows above the top row get a negative y.
    return {m_gap + column * pitchX(), m_gap + (row - topRow()) * pitchY(), m_squareWidth, m_rowHeight};
}

QPoint SequenceGrid::squareAt(const QPoint &viewPoint) const
{
    const int x = viewPoint.x() - m_gap;
    const int y = viewPoint.y() - m_gap;
    // Points in the leading gap give -1, and a point above the viewport gives a row above topRow;
    // callers check the result with holdsCell or clamp it.
    const int column = x < 0 ? -1 : x / pitchX();
    const int row = topRow() + (y < 0 ? -1 : y / pitchY());
    return {column, row};
}

void SequenceGrid::updateScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    const int visible = visibleRows();
    bar->setPageStep(visible);
    // The range stops where the last row sits at the bottom of the viewport.
    bar->setRange(0, std::max(0, m_rows - visible));
}

bool SequenceGrid::holdsCell(int row, int column) const
{
    // The last row can run past MaxCell, so a square there may hold no cell.
    return row >= 0 && row < m_rows && column >= 0 && column < m_columns &&
           GridCells::cellAt(row, column, m_columns) <= GridCells::MaxCell;
}

// ---- Content --------------------------------------------------------------------------------------

void SequenceGrid::setPictureSource(std::function<QPixmap(int cell)> source)
{
    m_pictures = std::move(source);
    refresh();
}

void SequenceGrid::setLastCell(int last)
{
    if (last != m_last) {
        m_last = last;
        refresh();
    }
}

void SequenceGrid::refresh()
{
    viewport()->update();
}

void SequenceGrid::setRun(int start, int finish)
{
    if (start != m_runStart || finish != m_runFinish) {
        m_runStart = start;
        m_runFinish = finish;
        refresh();
    }
}

void SequenceGrid::setGridLinesShown(bool shown)
{
    m_linesShown = shown;
    refresh();
}

QPixmap SequenceGrid::scaled(const QPixmap &picture)
{
    // Pictures that already fit are drawn as they are; larger ones are scaled down keeping their
    // proportions and cached by the pixmap's cache key, so each is scaled once per square size.
    if (picture.width() <= m_squareWidth && picture.height() <= m_rowHeight) {
        return picture;
    }
    auto it = m_scaled.constFind(picture.cacheKey());
    if (it != m_scaled.constEnd()) {
        return *it;
    }
    const QPixmap fitted = picture.scaled(m_squareWidth, m_rowHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_scaled.insert(picture.cacheKey(), fitted);
    return fitted;
}

void SequenceGrid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QRect view = viewport()->rect();
    p.fillRect(view, kBackground);

    const int top = topRow();
    // The last row drawn is the one the viewport's bottom edge reaches, or the grid's own last row
    // if that comes first.
    const int lastRow = std::min(m_rows - 1, top + std::max(0, view.height() - 1 - m_gap) / pitchY());
    const QRect lines(0, 0, m_gap + m_columns * pitchX(), m_gap + (lastRow - top + 1) * pitchY());
    // The squares are drawn over this rectangle, so the gaps between them show as grid lines; with
    // lines hidden, the gaps take the background colour.
    p.fillRect(lines, m_linesShown ? kLines : kBackground);

    for (int row = top; row <= lastRow; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const QRect square = squareRect(row, column);
            const int cell = GridCells::cellAt(row, column, m_columns);
            if (cell > GridCells::MaxCell) {
                p.fillRect(square, kBackground);
                continue;
            }
            p.fillRect(square, cell <= m_last ? kInSong : kBeyondSong);
            // Cells beyond Last get the lighter fill and no picture.
            if (!m_pictures || cell > m_last) {
                continue;
            }
            const QPixmap picture = m_pictures(cell);
            if (picture.isNull()) {
                continue;
            }
            const QPixmap fitted = scaled(picture);
            // The device-independent size centres a high-DPI pixmap by its drawn size rather than
            // by its pixel count.
            const QSize size = fitted.deviceIndependentSize().toSize();
            p.drawPixmap(square.x() + (square.width() - size.width()) / 2,
                         square.y() + (square.height() - size.height()) / 2, fitted);
        }
    }
    // The run of the selection, in the order of the cells.
    const int firstShaded = std::max(m_runStart, GridCells::cellAt(top, 0, m_columns));
    // Only cells on visible rows are shaded: with 4 columns and top row 2, shading starts no
    // earlier than cell 9 and stops at the final square of the last drawn row.
    const int lastShaded = std::min(m_runFinish, GridCells::cellAt(lastRow, m_columns - 1, m_columns));
    for (int cell = firstShaded; cell <= lastShaded; ++cell) {
        const int index = cell - 1;
        // Cell numbers start at 1, so cell - 1 gives the row and the column.
        p.fillRect(squareRect(index / m_columns, index % m_columns), kRun);
    }

    // The selection rectangle, and the anchor square within it.
    const GridSelection &s = m_selection;
    const QRect first = squareRect(s.top(), s.left());
    const QRect last = squareRect(s.bottom(), s.right());
    // The rectangle spans both corners whichever way the selection was made.
    const QRect selected = first.united(last);
    if (selected.intersects(view)) {
        p.setPen(QPen(kSelectionEdge, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(selected.adjusted(1, 1, -1, -1));
        // The anchor's outline is dotted while the grid lacks focus; the focus events repaint so
        // the style follows.
        p.setPen(QPen(kAnchor, 2, hasFocus() ? Qt::SolidLine : Qt::DotLine));
        p.drawRect(squareRect(s.row, s.col).adjusted(3, 3, -3, -3));
    }
}

void SequenceGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes how many rows fit.
    updateScrollBar();
}

// ---- Selection --------------------------------------------------------------------------------------

void SequenceGrid::setSelection(const GridSelection &selection)
{
    auto row = [this](int r) { return std::clamp(r, 0, m_rows - 1); };
    auto column = [this](int c) { return std::clamp(c, 0, m_columns - 1); };
    m_selection = {row(selection.row), column(selection.col), row(selection.rowSel), column(selection.colSel)};
    // rowSel is the corner that moves under the pointer or with Shift+arrows, so that corner is
    // the one kept on screen.
    const int moving = m_selection.rowSel;
    if (moving < topRow()) {
        setTopRow(moving);
    } else if (moving >= topRow() + visibleRows()) {
        setTopRow(moving - visibleRows() + 1);
    }
    refresh();
}

void SequenceGrid::track(const QPoint &viewPoint, bool single)
{
    m_trackPoint = viewPoint;
    const QPoint at = squareAt(viewPoint);
    const int row = std::clamp(at.y(), 0, m_rows - 1);
    const int column = std::clamp(at.x(), 0, m_columns - 1);
    // A drag moves a single square, while a press extends the selection from the existing anchor.
    GridSelection s = single ? GridSelection::square(row, column) : m_selection;
    s.rowSel = row;
    s.colSel = column;
    // Repaints only when the square under the point or the single-square state has changed.
    if (s.rowSel != m_selection.rowSel || s.colSel != m_selection.colSel || single != m_selection.single()) {
        setSelection(s);
    }
    // Past the edge means above the viewport or below the last whole row; the timer runs only
    // then.
    const bool pastEdge = viewPoint.y() < 0 || viewPoint.y() >= visibleRows() * pitchY();
    if (pastEdge && !m_scrollTimer.isActive()) {
        m_scrollTimer.start();
    } else if (!pastEdge) {
        m_scrollTimer.stop();
    }
}

void SequenceGrid::autoScroll()
{
    // The timer stops itself once neither a press nor a drag is going on.
    if (!m_pressed && !m_dragging) {
        m_scrollTimer.stop();
        return;
    }
    // Scrolls one row toward the edge that the point lies past, then tracks again from the stored
    // point so the selection follows the scroll.
    setTopRow(topRow() + (m_trackPoint.y() < 0 ? -1 : 1));
    track(m_trackPoint, m_dragging);
}

// ---- Mouse and keys ---------------------------------------------------------------------------------

void SequenceGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return; // the pop-up acts on the selection as it is
    }
    const QPoint at = squareAt(event->position().toPoint());
    // Presses in gaps or on squares without a cell start nothing, so later moves are not tracked.
    if (!holdsCell(at.y(), at.x())) {
        return;
    }
    m_pressed = true;
    setSelection(GridSelection::square(at.y(), at.x()));
}

void SequenceGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed) {
        track(event->position().toPoint(), false);
    }
}

void SequenceGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    // A left release with no press in the grid is ignored; the release of any other button asks
    // for the edit menu.
    if (left && !m_pressed) {
        return;
    }
    m_pressed = false;
    m_scrollTimer.stop();
    if (left) {
        emit selectionApplied();
    } else {
        emit editMenuRequested(event->globalPosition().toPoint());
    }
}

void SequenceGrid::keyPressEvent(QKeyEvent *event)
{
    const Key key = keyCommand(event->key(), event->modifiers());
    if (key == Key::None) {
        // Unmapped keys are left to the scroll area's own handling.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (key != Key::Arrow) {
        emit keyCommanded(key);
        return;
    }
    const int dr = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    const int dc = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    GridSelection s = m_selection;
    // Shift moves the opposite corner and keeps the anchor; a plain arrow moves the anchor and
    // makes it a single square.
    if (event->modifiers() & Qt::ShiftModifier) {
        s.rowSel += dr;
        s.colSel += dc;
    } else {
        s = GridSelection::square(s.row + dr, s.col + dc);
    }
    // A move off the grid or past MaxCell is dropped as a whole, and the selection stays as it
    // was.
    if (!holdsCell(s.row, s.col) || !holdsCell(s.rowSel, s.colSel)) {
        return;
    }
    setSelection(s);
    emit selectionApplied();
}

void SequenceGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    refresh();
}

void SequenceGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    refresh();
}

// ---- Dragging stored chords -------------------------------------------------------------------------

int SequenceGrid::draggedPicture(const QDropEvent *event)
{
    const QObject *source = event->source();
    const QMimeData *data = event->mimeData();
    if (!source || !data || !data->hasFormat(DragFormat)) {
        return -1;
    }
    const int index = pictureIndex(source->objectName());
    bool ok = false;
    const int carried = QString::fromLatin1(data->data(DragFormat)).toInt(&ok);
    // The source's object name and the carried data must give the same index: a source named
    // Picture1(3) carrying "3" gives 3, and a mismatch gives -1.
    return ok && carried == index ? index : -1;
}

void SequenceGrid::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggedPicture(event) < 0) {
        event->ignore();
        return;
    }
    // Marks the drag so that autoScroll keeps scrolling while the pointer is held past an edge.
    m_dragging = true;
    event->acceptProposedAction();
}

void SequenceGrid::dragMoveEvent(QDragMoveEvent *event)
{
    if (draggedPicture(event) < 0) {
        event->ignore();
        return;
    }
    m_dragging = true;
    const QPoint point = event->position().toPoint();
    // The square under the pointer becomes the single selection while dragging.
    track(point, true);
    const QPoint at = squareAt(point);
    // Accepted only over a square that holds a cell.
    if (holdsCell(at.y(), at.x())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void SequenceGrid::dragLeaveEvent(QDragLeaveEvent *)
{
    // Ends the drag, so autoScroll would stop on its next tick; the timer is stopped at once as
    // well.
    m_dragging = false;
    m_scrollTimer.stop();
}

void SequenceGrid::dropEvent(QDropEvent *event)
{
    m_dragging = false;
    m_scrollTimer.stop();
    const int index = draggedPicture(event);
    const QPoint at = squareAt(event->position().toPoint());
    if (index < 0 || !holdsCell(at.y(), at.x())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drop square becomes the selection before chordDropped carries its row, column and
    // picture index.
    setSelection(GridSelection::square(at.y(), at.x()));
    emit chordDropped(at.y(), at.x(), index);
}
