/*
 * Builds the sequencer's grid and strum picture, ties the grid's signals to editing, and sends
 * every outside effect through the host. Exec turns the main window's action codes into the task's
 * steps: opening (Initialize), leaving, picks, copy, paste, insert and delete. It then shows the
 * help for that action. Edits go through SequenceEditor, which reads the host's song. afterEdit
 * then redraws every cell, selects the whole song again and turns the edit commands off. sizeGrid
 * works out the columns from the stored-picture width, and the strum frame follows a cell by being
 * placed again whenever the grid scrolls.
 */
#include "sequencer.h"

#include "helpers.h"
#include "sequenceclass.h"
#include "sequencegrid.h"
#include "sequencerhost.h"
#include "stringtable.h"

#include <QFrame>
#include <QScrollBar>

#include <algorithm>

namespace {

// Text entries of the window.
constexpr int kGridTip = 255;
constexpr int kPickListTip = 435;
constexpr int kStoredPictureTip = 263;
constexpr int kSaverTip = 312;
constexpr int kInsertTip = 313;
constexpr int kDeleterTip = 314;
constexpr int kPlayTip = 259;
constexpr int kBackerTip = 315;
constexpr int kGuitarAndSequence = 437;
constexpr int kSequencerOnly = 253;
constexpr int kShowSequencerTip = 439;
constexpr int kShowGuitarTip = 236;
constexpr int kPasteCaption = 309;
constexpr int kCopyCaption = 310;
constexpr int kInsertCaption = 274;
constexpr int kInsertMenu = 295;
constexpr int kRestartCaption = 224;
constexpr int kStoreCaption = 127;
constexpr int kFlushCaption = 225;
constexpr int kFlushMenu = 296;
constexpr int kDragHere = 256;
constexpr int kPickApplied = 289;
constexpr int kClickToPaste = 349;
constexpr int kHowToInsert = 290;
constexpr int kSongFull = 1130;
constexpr int kHelpContext = 50;
// Handed to the host with kHelpContext when Help shows the opening help (action 1).
const char *const kTips = "291 050 292 023 022";

// The stored-chord picture as designed, when the strip has none yet.
const QSize kDesignedPicture(47, 78);

// The controls that a selection within the song enables.
const char *const kRunControls[] = {"lstMain", "DeleteAll", "DeleteAllM", "Deleter", "DeleteM",
                                    "Backer",  "Copy2M",    "chkMute",    "MuteM"};

} // namespace

// Used as the window's background, and passed to the host when the sequencer opens and when it
// closes.
const QColor Sequencer::GridColour(0xd8, 0xd0, 0xc2);

// The editor gets a function rather than a song, so each of its calls reads whatever song the host
// holds at that moment.
Sequencer::Sequencer(SequencerHost &host, const StringTable &strings)
    : QWidget(host.innerArea()), m_host(host), m_strings(strings), m_editor([this] { return song(); })
{
    setObjectName(QStringLiteral("Sequencer"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, GridColour);
    setPalette(palette);

    m_grid = new SequenceGrid(this);
    m_grid->setToolTip(text(kGridTip));
    m_grid->setGap(GridGap);
    // The grid asks for each square's picture while painting, so a refresh alone shows changes to
    // the song.
    m_grid->setPictureSource([this](int cell) { return cellPicture(cell); });
    // The grid's selection is pushed to the song first; the general help then rolls on unless the
    // strummer is open.
    connect(m_grid, &SequenceGrid::selectionApplied, this, [this] {
        applySelection();
        if (!m_host.strummerOpen()) {
            Help(0);
        }
    });
    connect(m_grid, &SequenceGrid::editMenuRequested, this, [this](const QPoint &at) {
        m_host.popUpEditMenu(at);
        if (!m_host.strummerOpen()) {
            Help(0);
        }
    });
    connect(m_grid, &SequenceGrid::keyCommanded, this, &Sequencer::gridKey);
    connect(m_grid, &SequenceGrid::chordDropped, this, &Sequencer::chordDropped);
    // Scrolling moves the rows under the strum frame, so the frame is placed again against the new
    // top row.
    connect(m_grid, &SequenceGrid::scrolled, this, [this] { placeStrumPicture(); });

    m_strum = new QFrame(this);
    m_strum->setObjectName(QStringLiteral("Picture2"));
    m_strum->setFixedSize(StrumPictureSize, StrumPictureSize);
    m_strum->setStyleSheet(QStringLiteral("background: black; border: 1px solid white;"));
    // The frame lets clicks through to the grid. It starts hidden and below the grid, and only
    // Exec(1) and showStrumPicture raise it.
    m_strum->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_strum->hide();
    m_strum->stackUnder(m_grid);

    m_host.setControlToolTip(QStringLiteral("lstMain"), text(kPickListTip));
    m_host.setStoredPictureTips(kStoredPictureTip);
    m_host.setControlToolTip(QStringLiteral("Saver"), text(kSaverTip));
    m_host.setControlToolTip(QStringLiteral("DeleteAll"), text(kInsertTip));
    m_host.setControlToolTip(QStringLiteral("Deleter"), text(kDeleterTip));
    m_host.setControlToolTip(QStringLiteral("strummerButton"), text(kPlayTip));
    m_host.setControlToolTip(QStringLiteral("Backer"), text(kBackerTip));
    m_host.setControlCaption(QStringLiteral("SeqM"), text(kGuitarAndSequence));
    m_host.setSequencerColours(true, GridColour);
    m_host.enableControl(QStringLiteral("CopyCartouche"), false);
    m_host.clearPickList();

    const QSize picture = m_host.storedPictureSize();
    // An invalid or empty size from the host falls back to the designed 47 x 78 picture, and the
    // row height follows the picture's height.
    m_pictureSize = picture.isValid() && !picture.isEmpty() ? picture : kDesignedPicture;
    m_rowHeight = m_pictureSize.height();
    if (SequenceClass *s = song()) {
        // The pick of cell 0 is kept here so that leave can put it back.
        m_rememberedPick = s->StrumFromPointer(0);
    }
    move(0, 0);
    show();
}

// Undoes what opening the task changed on the host: string controls back, colours and
// CopyCartouche restored, the practice button reset and output silenced.
Sequencer::~Sequencer()
{
    m_host.setSequencerVisible(false);
    m_host.enableControl(QStringLiteral("SeqM"), false);
    m_host.setStringControls(true);
    m_host.setSequencerColours(false, GridColour);
    m_host.enableControl(QStringLiteral("CopyCartouche"), true);
    m_host.setPracticeButton(true, false);
    m_host.setWholeSongSelected(false);
    m_host.silenceOutput();
}

SequenceClass *Sequencer::song() const
{
    return m_host.song();
}

QString Sequencer::text(int entry) const
{
    return m_strings.text(entry);
}

QPixmap Sequencer::cellPicture(int cell) const
{
    const SequenceClass *s = song();
    // An empty cell (LimitAt <= 0) or a chord number below 1 gives a null picture, which the grid
    // draws as an empty square.
    if (!s || s->LimitAt(cell) <= 0) {
        return {};
    }
    const int chord = s->ChordPointer(cell);
    // Chord numbers count from 1 and stored pictures from 0, so chord 3 shows stored picture 2.
    return chord >= 1 ? m_host.storedPicture(chord - 1) : QPixmap();
}

// ---- The tool calls -------------------------------------------------------------------------------

void Sequencer::Exec(int16_t action)
{
    switch (action) {
    // Opens the task. The buttons take their editing captions, and the pick list is filled after
    // Initialize. The strum frame is raised above the grid, and every cell is drawn.
    case 1:
        m_host.showControl(QStringLiteral("SSPanel1"), false);
        m_host.setControlCaption(QStringLiteral("Saver"), text(kPasteCaption));
        m_host.setControlCaption(QStringLiteral("Backer"), text(kCopyCaption));
        m_host.setControlCaption(QStringLiteral("DeleteAll"), text(kInsertCaption));
        m_host.setControlCaption(QStringLiteral("DeleteAllM"), text(kInsertMenu));
        Initialize();
        m_host.fillPickList();
        m_strum->raise();
        drawAllCells();
        break;
    case 2: leave(); break;
    case 5:
        // A negative key means no pick is chosen, and then nothing changes.
        if (const int32_t key = m_host.selectedPick(); key >= 0) {
            m_editor.givePick(key);
            m_grid->refresh();
        }
        break;
    case 17: Copy(); break;
    case 18: DeleteChords(); break;
    case 20: Paste(); break;
    case 23: InsertChords(); break;
    default: break;
    }
    // Help follows every nonzero code, unknown ones included. m_disableHelp starts true and
    // becomes false only in reset or through setDisableHelp.
    if (action != 0 && !m_disableHelp) {
        Help(action);
    }
}

void Sequencer::Initialize()
{
    // The order matters here. The edit commands go off before the whole song is selected, and
    // sequenceGuitar(false) sets the geometry and visible rows before any drawing. reset comes
    // last, just before the window is made visible.
    m_host.enableControl(QStringLiteral("SeqM"), true);
    m_host.setStringControls(false);
    disableEditCommands();
    selectWholeSong();
    m_grid->setGridLinesShown(true);
    const SequenceClass *s = song();
    const bool lesson = s && s->bLessonChoice;
    m_host.setSeqDisp(lesson);
    sequenceGuitar(false);
    // While a file is loading, the pick list and cells are filled from the song just read.
    if (m_host.fileLoading()) {
        m_host.fillPickList();
        drawAllCells();
    }
    m_host.clearFretboard();
    if (lesson) {
        m_host.pressPractice();
    }
    reset();
    m_host.setSequencerVisible(true);
}

void Sequencer::reset()
{
    // Turns help back on before calling Help(1), so the opening help shows and later actions show
    // theirs.
    selectWholeSong();
    m_host.applySequencerScreen();
    m_host.setLayoutControlsShown(true);
    m_disableHelp = false;
    Help(1);
}

void Sequencer::Help(int16_t action)
{
    const SequenceClass *s = song();
    // A lesson song always shows its notes instead of any action's message.
    if (s && s->bLessonChoice) {
        m_host.showNotes(s->Comments);
        return;
    }
    switch (action) {
    case 1:
        m_host.setTips(QString::fromLatin1(kTips), kHelpContext);
        m_host.mainMessage(text(kDragHere), true);
        break;
    case 5: m_host.mainMessage(text(kPickApplied), true); break;
    case 17: m_host.mainMessage(text(kClickToPaste), true); break;
    case 18: m_host.mainMessage(text(kHowToInsert), true); break;
    case 20: m_host.rollHelp(2); break;
    case 23: m_host.mainMessage(text(kDragHere), true); break;
    default: m_host.rollHelp(); break;
    }
}

void Sequencer::leave()
{
    // Puts the main window's own layout back. The captions return to their non-sequencer texts,
    // the edit controls go off, and the strum frame is hidden.
    m_host.showControl(QStringLiteral("SSPanel1"), true);
    m_host.setLayoutControlsShown(false);
    m_host.enableControl(QStringLiteral("lstMain"), false);
    m_host.clearPickList();
    if (SequenceClass *s = song()) {
        s->Initialise();
        s->setStrumChoice(m_rememberedPick); // cell 0 is current after Initialise
    }
    m_host.setControlCaption(QStringLiteral("Backer"), text(kRestartCaption));
    m_host.setControlCaption(QStringLiteral("Saver"), text(kStoreCaption));
    m_host.setControlCaption(QStringLiteral("DeleteAll"), text(kFlushCaption));
    m_host.setControlCaption(QStringLiteral("DeleteAllM"), text(kFlushMenu));
    disableEditCommands();
    m_host.setSequencerVisible(false);
    showStrumPicture(false);
    m_host.showGuitar(0);
}

// ---- Editing --------------------------------------------------------------------------------------

void Sequencer::Copy()
{
    // Once something is copied, the edit buttons and menus are enabled, paste among them; RestartM
    // and StoreM stay off.
    m_editor.Copy();
    for (const char *name :
         {"DeleteAll", "Deleter", "Backer", "Saver", "DeleteAllM", "DeleteM", "PasteM", "Copy2M", "chkMute", "MuteM"}) {
        m_host.enableControl(QLatin1String(name), true);
    }
    m_host.enableControl(QStringLiteral("RestartM"), false);
    m_host.enableControl(QStringLiteral("StoreM"), false);
}

void Sequencer::Paste()
{
    SequenceClass *s = song();
    // Worked out before Paste changes the song. Take a target of 95, a copy of 10..20 and a
    // MaxCell of 100: 95 + 10 = 105 > 100, so the song-full message shows whether or not Paste
    // returns true.
    const bool cut = s && m_editor.hasCopy() &&
                     m_editor.pasteTarget() + (m_editor.copyEnd() - m_editor.copyStart()) > GridCells::MaxCell;
    if (m_editor.Paste()) {
        afterEdit();
    }
    if (cut) {
        m_host.mainMessage(text(kSongFull), false);
    }
}

void Sequencer::InsertChords()
{
    if (m_editor.InsertChords()) {
        afterEdit();
    } else if (SequenceClass *s = song(); s && s->Last + s->finish() - s->Start() + 1 > GridCells::MaxCell) {
        m_host.mainMessage(text(kSongFull), false);
    }
}

void Sequencer::DeleteChords()
{
    // The cells are redrawn whatever the delete did.
    m_editor.DeleteChords();
    afterEdit();
}

void Sequencer::afterEdit()
{
    // drawAllCells sets the song's start back to 1 before the whole song is selected again.
    drawAllCells();
    selectWholeSong();
    disableEditCommands();
}

void Sequencer::disableEditCommands()
{
    // Mute stays usable after an edit, while everything that needs a selection waits for
    // applySelection to enable it.
    for (const char *name : {"DeleteAll", "Deleter", "Backer", "Saver", "DeleteAllM", "DeleteM", "RestartM", "StoreM",
                             "PasteM", "Copy2M", "lstMain"}) {
        m_host.enableControl(QLatin1String(name), false);
    }
    m_host.enableControl(QStringLiteral("chkMute"), true);
    m_host.enableControl(QStringLiteral("MuteM"), true);
}

void Sequencer::selectWholeSong()
{
    m_editor.selectWholeSong();
    m_host.setWholeSongSelected(true);
    showRun();
}

void Sequencer::showRun()
{
    const SequenceClass *s = song();
    // When there is no song, or when Start <= 1 and finish >= Last, the run sent is 0..-1, which
    // the grid leaves unshaded.
    const bool whole = !s || (s->Start() <= 1 && s->finish() >= s->Last);
    m_grid->setRun(whole ? 0 : s->Start(), whole ? -1 : s->finish());
}

void Sequencer::gridKey(SequenceGrid::Key key)
{
    struct Binding
    {
        SequenceGrid::Key key;
        const char *control;
        int16_t action;
    };
    // A key only acts while its button is enabled, and it goes through sendAction like a button
    // press. With Deleter enabled, Delete sends 18, which reaches DeleteChords through Exec.
    static const Binding bindings[] = {{SequenceGrid::Key::Delete, "Deleter", 18},
                                       {SequenceGrid::Key::Paste, "Saver", 20},
                                       {SequenceGrid::Key::Insert, "DeleteAll", 23},
                                       {SequenceGrid::Key::Copy, "Backer", 17}};
    for (const Binding &b : bindings) {
        if (b.key == key && m_host.controlEnabled(QLatin1String(b.control))) {
            m_host.sendAction(b.action);
        }
    }
}

// ---- Selection and dropping ---------------------------------------------------------------------------

void Sequencer::applySelection()
{
    SequenceClass *s = song();
    if (!s) {
        return;
    }
    // Keeps muteClicked from writing to the song while the mute box is set below from the
    // selection.
    m_muteSuppressed = true;
    // The editor reports whether the selection is editable, which turns the run controls on or
    // off, and whether it is a single cell.
    const SequenceEditor::Applied applied = m_editor.applySelection(m_grid->selection(), m_columns);
    for (const char *name : kRunControls) {
        m_host.enableControl(QLatin1String(name), applied.editable);
    }
    if (applied.single) {
        const int cell = s->SequencerPointer();
        const bool mute = s->MuteAt(cell);
        const int32_t pick = s->StrumFromPointer(cell);
        // An empty cell counts as chord 0, so the fretboard is cleared instead of showing a chord.
        const int16_t chord = s->LimitAt(cell) > 0 ? s->ChordPointer(cell) : int16_t(0);
        m_host.setMuteBox(mute ? Qt::Checked : Qt::Unchecked);
        m_host.setMuteMenuChecked(mute);
        if (m_host.strummerOpen()) {
            m_host.loadStoredChord(chord);
            s->Initialise();
        }
        if (m_host.seqDispPressed() && chord >= 1) {
            m_host.showCellChord(chord);
            m_host.enableStringButtons(true);
        } else {
            if (m_host.seqDispPressed()) {
                m_host.clearFretboard();
            }
            m_host.enableStringButtons(false);
        }
        m_host.selectPickQuietly(m_host.pickRow(pick));
    } else {
        // Several cells may differ, so the mute box shows partly checked and no pick is selected.
        m_host.setMuteBox(Qt::PartiallyChecked);
        m_host.setMuteMenuChecked(false);
        m_host.selectPickQuietly(-1);
        m_host.clearFretboard();
        m_host.enableStringButtons(false);
    }
    if (m_host.practiceActive()) {
        m_host.practisePick(s->StrumFromPointer(s->SequencerPointer()));
    }
    m_muteSuppressed = false;
    // Here the whole song needs Start == 1 exactly, whereas showRun accepts Start <= 1.
    m_host.setWholeSongSelected(s->Start() == 1 && s->finish() == s->Last);
    showRun();
}

void Sequencer::chordDropped(int row, int column, int pictureIndex)
{
    // The dropped chord gets the pick list's second key when there are at least two entries, and 1
    // otherwise.
    const int32_t pick = m_host.pickCount() >= 2 ? m_host.pickKey(1) : 1;
    // The picture index counts from 0 and the chord number from 1, the reverse of cellPicture.
    if (!m_editor.dropChord(GridCells::cellAt(row, column, m_columns), int16_t(pictureIndex + 1), pick)) {
        return;
    }
    // A drop past the end makes the song longer, so the grid's last cell and its rows are brought
    // up to date before repainting.
    m_grid->setLastCell(song()->Last);
    addRowsIfNeeded();
    showRun();
    m_grid->refresh();
    m_host.setWholeSongSelected(song()->Start() == 1 && song()->finish() == song()->Last);
    if (!m_host.strummerOpen()) {
        Help(0);
    }
}

// ---- Mute -----------------------------------------------------------------------------------------------

void Sequencer::muteClicked()
{
    SequenceClass *s = song();
    if (m_muteSuppressed || !s) {
        return;
    }
    // The box's new state is written to the selection, and the menu item shows the current cell's
    // mute.
    s->setMute(m_host.muteBox() == Qt::Checked);
    m_host.setMuteMenuChecked(s->MuteAt(s->SequencerPointer()));
}

void Sequencer::muteMenuChosen()
{
    // The menu flips the box and then takes the same path as a click.
    m_host.setMuteBox(m_host.muteBox() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    muteClicked();
}

// ---- Layout ---------------------------------------------------------------------------------------------

void Sequencer::sequenceGuitar(bool drawCells)
{
    const QWidget *area = m_host.innerArea();
    const int width = area->width();
    const int pitch = GridGap + m_rowHeight;
    // SeqDisp pressed leaves a one-row strip with the guitar below it. Otherwise the grid fills
    // the area: a height of 400 with a pitch of 80 gives 5 rows and a grid 2 + 5 * 80 = 402 high.
    if (m_host.seqDispPressed()) {
        m_host.setControlCaption(QStringLiteral("SeqM"), text(kSequencerOnly));
        m_host.setControlToolTip(QStringLiteral("SeqDisp"), text(kShowSequencerTip));
        m_visibleRows = 1;
        setGeometry(0, 0, width, GridGap + m_rowHeight);
        m_grid->setGeometry(0, 0, width, GridGap + m_rowHeight);
        m_host.showGuitar(pitch / 2);
        m_host.setPracticeButton(true, false);
    } else {
        m_host.setControlCaption(QStringLiteral("SeqM"), text(kGuitarAndSequence));
        m_host.setControlToolTip(QStringLiteral("SeqDisp"), text(kShowGuitarTip));
        m_host.hideGuitar();
        setGeometry(0, 0, width, area->height());
        m_visibleRows = std::max(1, area->height() / pitch);
        m_grid->setGeometry(0, 0, width, GridGap + m_visibleRows * pitch);
        m_host.setPracticeButton(false, true);
    }
    sizeGrid();
    if (drawCells) {
        drawAllCells();
    }
    m_grid->setTopRow(0);
    placeStrumPicture();
    raise();
}

void Sequencer::sizeGrid()
{
    // The width less the scroll bar is shared among columns. From 500 pixels and 47-wide pictures,
    // 500 / 49 gives 10 columns with a pitch of 50, so squares are 48 wide.
    const int available = std::max(1, m_host.innerArea()->width() - m_grid->verticalScrollBar()->sizeHint().width());
    m_columns = std::max(1, available / (m_pictureSize.width() + GridGap));
    const int pitch = available / m_columns;
    m_grid->setColumns(m_columns);
    m_grid->setSquareSize(pitch - GridGap, m_rowHeight);
    const SequenceClass *s = song();
    const int cells = s ? std::max(0, s->Last - s->Start()) : 0;
    // The grid has the song's cells over the columns plus two rows, passed through MadeInteger,
    // but never fewer than fit the view.
    m_grid->setRows(std::max<int>(m_visibleRows, int(MadeInteger(double(cells) / m_columns + 2))));
    m_columnWidth = pitch;
}

void Sequencer::addRowsIfNeeded()
{
    const SequenceClass *s = song();
    if (!s) {
        return;
    }
    bool added = false;
    // The grid grows two rows at a time while Last reaches its cell count, and stops once it holds
    // MaxCell cells. With 10 columns and 5 rows, Last 50 gives 7 rows.
    while (s->Last >= m_grid->rows() * m_columns && m_grid->rows() * m_columns < GridCells::MaxCell) {
        m_grid->addRows(2);
        added = true;
    }
    // When rows were added and the row two below the current cell is out of view but inside the
    // grid, the view moves down two rows.
    const int below = RowFromPointer(std::max<int>(s->SequencerPointer(), 1)) + 2;
    if (added && below >= m_grid->topRow() + m_visibleRows && below < m_grid->rows()) {
        m_grid->setTopRow(m_grid->topRow() + 2);
    }
}

void Sequencer::drawAllCells()
{
    SequenceClass *s = song();
    if (!s) {
        return;
    }
    // Starting at 1 keeps the cell count in sizeGrid and the whole-song tests consistent after a
    // redraw.
    s->setStart(1);
    m_grid->setLastCell(s->Last);
    addRowsIfNeeded();
    m_grid->refresh();
}

// ---- The strum picture ------------------------------------------------------------------------------------

int Sequencer::scrollTopFor(int row) const
{
    // With 20 rows and 5 in view, row 17 gives 20 - 17 = 3 < 5, so the top is 15; row 10 gives a
    // top of 10.
    const bool nearEnd = m_grid->rows() - row < m_visibleRows;
    return nearEnd ? m_grid->rows() - m_visibleRows : row;
}

void Sequencer::PositionStrumPicture(int p)
{
    const SequenceClass *s = song();
    if (!s || p < 1) {
        return;
    }
    m_strumCell = p;
    const int r = RowFromPointer(p);
    if (m_host.seqDispPressed()) {
        m_host.quickDisplay(p);
    }
    const int top = m_grid->topRow();
    // True when the bottom of row r falls below the viewport.
    const bool below = (r - top + 1) * (GridGap + m_rowHeight) > m_grid->viewport()->height();
    // The grid scrolls when p is the run's start or when its row is below or above the view.
    if (p == s->Start() || below || r < top) {
        m_grid->setTopRow(scrollTopFor(r));
    }
    placeStrumPicture();
}

void Sequencer::placeStrumPicture()
{
    if (m_strumCell < 1) {
        return;
    }
    const int r = RowFromPointer(m_strumCell);
    const int top = m_grid->topRow();
    const int y = GridGap + (r - top) * (GridGap + m_rowHeight);
    // With a column width of 50, column 3 and a 13-pixel frame, x is 50 * 3 - 13 = 137.
    const int x = int(m_columnWidth * ColumnFromPointer(m_strumCell)) - m_strum->width();
    // The frame is a child of the Sequencer, so viewport coordinates are mapped into the
    // Sequencer's own.
    m_strum->move(m_grid->viewport()->mapTo(this, QPoint(x, y)));
    const bool inView = r >= top && r < top + m_grid->visibleRows();
    m_strum->setVisible(m_strumShown && inView);
}

void Sequencer::showStrumPicture(bool shown)
{
    m_strumShown = shown;
    if (shown) {
        m_strum->raise();
    }
    placeStrumPicture();
    // Hiding comes after placing, because placeStrumPicture may have shown the frame.
    if (!shown) {
        m_strum->hide();
    }
}
