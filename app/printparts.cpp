/*
 * Serves the main window's print and copy commands by drawing pages gathered from the live
 * windows. print() silences sound, shows a PrintMessage and runs printChord(), which picks the
 * sequence page or the guitar page, fits it to the printer's paper and draws it through
 * PrintClass; stillWanted() lets events run between steps so a cancel is noticed. The printer is
 * created lazily by printer(), and printChord() reads m_printer directly, so it relies on print()
 * having called printer() first. The copy commands draw the same pages, or the chord diagram, into
 * clipboard images.
 */
#include "printparts.h"

#include "appcontext.h"
#include "chdpics.h"
#include "chdpicschooser.h"
#include "chordgraphics.h"
#include "errorclass.h"
#include "guitarview.h"
#include "mdiform1.h"
#include "pictureslot.h"
#include "pluckmarkers.h"
#include "printmessage.h"
#include "program.h"
#include "rootpanel.h"
#include "screenscale.h"
#include "sequenceclass.h"
#include "sequencer.h"
#include "sequencerparts.h"
#include "sound.h"
#include "storedstrip.h"
#include "tuningparts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

// Indices into the string table for the set-up title, the footnote, the other-shapes label and the
// two print error texts.
constexpr int kPrintSetUpTitle = 278;
constexpr int kLegalNotice = 1095;
constexpr int kOtherShapes = 303;
constexpr int kCannotPrint = 1300;
constexpr int kCannotPrintToFile = 1301;
constexpr double kTwips = PrintClass::kTwipsPerPixel;

// Scales every edge by 15 twips per pixel, e.g. pixels (2, 3, 10, 4) become twips (30, 45, 150,
// 60).
QRectF twipsOf(const QRect &pixels)
{
    return QRectF(pixels.x() * kTwips, pixels.y() * kTwips, pixels.width() * kTwips, pixels.height() * kTwips);
}

} // namespace

PrintParts::PrintParts(AppContext &context, MDIForm1 &window, ProgramParts &parts)
    : QObject(&window), m_context(context), m_window(window), m_parts(parts)
{
    // The default opens a modal QPrintDialog over the main window; accepting it writes the choice
    // into `printer`, so later pages use it.
    askPrinter = [this](QPrinter &printer) {
        QPrintDialog dialogue(&printer, &m_window);
        dialogue.setWindowTitle(m_context.strings.text(kPrintSetUpTitle));
        return dialogue.exec() == QDialog::Accepted;
    };
    // Each command is registered by name with the main window and runs the matching member of this
    // object.
    window.provideCommand(QStringLiteral("PrintChoice(0)"), [this] { print(); });
    window.provideCommand(QStringLiteral("PrintChoice(1)"), [this] { setUpPrinter(); });
    window.provideCommand(QStringLiteral("CopyM"), [this] { copyScreen(); });
    window.provideCommand(QStringLiteral("CopyCartouche"), [this] { copyChord(); });
}

PrintParts::~PrintParts() = default;

QPrinter &PrintParts::printer()
{
    // Made when first needed: asking the system for its printers takes a while, and the first
    // window should not wait for it.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

PrintMessage *PrintParts::printMessage() const
{
    return m_message.data();
}

// An empty askPrinter counts as a cancel. printer() is created before asking, so the dialogue
// edits the printer that later jobs use.
bool PrintParts::setUpPrinter()
{
    // A cancel ends quietly; the printer keeps its previous choice.
    return askPrinter && askPrinter(printer());
}

bool PrintParts::print()
{
    // Output is silenced first, even when the file choice that follows is cancelled.
    m_parts.sound().SilenceOutput();
    // Without a printer of the system, pages go to a PDF file: it has to be named first.
    if (printer().outputFormat() == QPrinter::PdfFormat && printer().outputFileName().isEmpty() && !setUpPrinter())
        return false;
    // The dialogue has the main window as parent but is deleted here once the job ends; m_message
    // is a QPointer, so printMessage() reads null again afterwards.
    auto *message = new PrintMessage(m_context.strings, &m_window);
    m_message = message;
    message->show();
    message->raise();
    // Emitted after show(), so a listener already finds printMessage() set and can reach its
    // cancel button.
    emit printingStarted();
    const bool printed = printChord();
    delete message;
    return printed;
}

bool PrintParts::stillWanted() const
{
    // Running events lets a click on cancel, or Escape, reach PrintMessage::reject before the flag
    // is read; with no status window the job always counts as wanted.
    QCoreApplication::processEvents();
    return !m_message || !m_message->cancelRequested();
}

bool PrintParts::printChord()
{
    // The busy state covers the whole job; every return goes through done(), which lets events run
    // and clears it again.
    m_window.setBusy(true);
    const auto done = [this](bool printed) {
        QCoreApplication::processEvents();
        m_window.setBusy(false);
        return printed;
    };
    // Checked before anything is gathered, so a cancel pressed as the window appeared prints
    // nothing.
    if (!stillWanted())
        return done(false);
    // Only the page that will be drawn is gathered; the other stays default-constructed.
    const bool sequence = showsSequence();
    const GuitarPage guitar = sequence ? GuitarPage() : guitarPage();
    const SequencePage cells = sequence ? sequencePage() : SequencePage();
    const QSizeF size = sequence ? cells.size : guitar.size;
    // Orientation follows the page's own shape: a 12000 by 9000 twip page prints landscape, a
    // square or tall one portrait.
    m_printer->setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    // A failed begin() is reported with the output file's name, which is empty for a system
    // printer and then selects the general message.
    if (!painter.begin(m_printer.get())) {
        reportError(m_printer->outputFileName());
        return done(false);
    }
    // The paper is the printable area in device pixels at the printer's resolution, placed at the
    // origin to match the painter's coordinates on the printer.
    const QRectF paper(QPointF(0, 0), m_printer->pageLayout().paintRectPixels(m_printer->resolution()).size());
    const QTransform fit = PrintClass::fitToPaper(size, paper);
    // For this transform without rotation, m11() is the scale, device pixels per twip, which the
    // page drawing needs for its resolution.
    painter.setTransform(fit);
    if (sequence)
        PrintClass::drawSequencePage(painter, cells, fit.m11());
    else
        PrintClass::drawGuitarPage(painter, guitar, fit.m11());
    if (!stillWanted()) {
        // Abandoned: nothing reaches the printer, and no part-written file is left behind.
        m_printer->abort();
        painter.end();
        // Only a PDF target leaves a file behind; its name is the one chosen in the set-up.
        if (m_printer->outputFormat() == QPrinter::PdfFormat)
            QFile::remove(m_printer->outputFileName());
        return done(false);
    }
    // end() finishes the job; false means the page did not reach the printer or the file.
    if (!painter.end()) {
        reportError(m_printer->outputFileName());
        return done(false);
    }
    return done(true);
}

void PrintParts::reportError(const QString &file) const
{
    // With no file the plain message is used; otherwise the file's message has the name filled in
    // with arg().
    const QString text =
        file.isEmpty() ? m_context.strings.text(kCannotPrint) : m_context.strings.text(kCannotPrintToFile).arg(file);
    // Both texts are reported under the number of the plain message.
    const RuntimeError error{kCannotPrint, text};
    ErrorClass(*m_context.dialogues, m_context.strings).ErrorMessage(&error);
}

GuitarPage PrintParts::guitarPage() const
{
    GuitarPage page;
    page.fontScale = ScreenScale(m_window).fontScale();
    page.footNote = m_context.strings.text(kLegalNotice);
    page.otherShapesLabel = m_context.strings.text(kOtherShapes);
    page.chordLabel = m_window.rootPanel()->chordNamePanel()->text().trimmed();
    page.header.tuning = tuningDescription();
    if (GuitarView *view = m_parts.guitarView()) {
        // The part of the fretboard window that the guitar area shows: the window is larger and
        // stands out of the area to centre the strings.
        QRect shown = view->rect();
        // Intersected in the view's coordinates: a 900 by 400 view whose area starts at view point
        // (50, 0) and is 800 by 400 gives shown = (50, 0, 800, 400).
        if (const QWidget *area = view->parentWidget())
            shown &= QRect(view->mapFrom(area, QPoint(0, 0)), area->size());
        // The page is the shown part in twips, e.g. 800 by 400 pixels become 12000 by 6000.
        page.size = QSizeF(shown.size()) * kTwips;
        // The painter is shifted back by the hidden margin so the shown part starts at the page's
        // corner. The view is captured as a plain pointer and must still exist when the page is
        // drawn.
        page.paintGuitar = [view, offset = shown.topLeft()](QPainter &p) {
            p.translate(-offset);
            view->paintGuitar(p);
        };
        // The capo bar is placed only when its shape is visible within the view, and it is moved
        // into the same shown-part coordinates as the fretboard.
        if (CapoBar *capo = m_parts.tuning().capoBar(); capo && capo->shape() && capo->shape()->isVisibleTo(view))
            page.capoBar = twipsOf(capo->shape()->geometry().translated(-shown.topLeft()));
    }
    // A slot counts only when it is a PictureSlot visible within its parent; otherwise a null
    // picture comes back, which the loop below drops.
    const auto pictureOf = [this](int index) {
        const auto *s = qobject_cast<const shapeDeck::PictureSlot *>(m_window.ChordPictures()->StdImage(index));
        if (!s || !s->isVisibleTo(s->parentWidget()))
            return PagePicture();
        return PagePicture{s->Picture().toImage(), m_parts.chooser().diagram(index)};
    };
    if (m_context.CurrentTask == Task::Library) {
        const int chosen = m_parts.chooserState().SelectedPicture;
        // A selection outside the page, such as a negative one, leaves chosen null.
        if (chosen >= 0 && chosen < ChordGraphics::kPageSize)
            page.chosen = pictureOf(chosen);
        for (int i = 0; i < ChordGraphics::kPageSize; ++i) {
            // The chosen shape is skipped so it is not drawn twice among the others.
            if (i == chosen)
                continue;
            const PagePicture other = pictureOf(i);
            if (!other.screen.isNull())
                page.others << other;
        }
    } else if (m_context.CurrentTask == Task::Stored && m_window.storedChordPointer() > 0) {
        // storedChordPointer() counts from 1 and storedPicture() from 0, so pointer 3 gives
        // picture 2; pointer 0 gives no chosen picture.
        page.chosen = storedPicture(m_window.storedChordPointer() - 1);
    }
    return page;
}

PagePicture PrintParts::storedPicture(int index) const
{
    const StoredChordPanel *strip = m_window.storedStrip();
    // A missing label, or a label whose pixmap is empty, gives a null picture.
    const QLabel *stored = strip->existingPicture(index);
    if (!stored || stored->pixmap().isNull())
        return {};
    return {stored->pixmap().toImage(), strip->diagram(index)};
}

QString PrintParts::tuningDescription() const
{
    // A caption "Song (Drop D)" gives "(Drop D)"; a caption without "(" gives an empty string.
    const QString caption = m_window.windowTitle();
    const qsizetype open = caption.indexOf(QLatin1Char('('));
    return open >= 0 ? caption.mid(open) : QString();
}

bool PrintParts::showsSequence() const
{
    // All three must hold: the Sequencer task, its grid created and a song loaded; sequencePage()
    // checks the last two again.
    return m_context.CurrentTask == Task::Sequencer && m_parts.sequencer().sequencer() && m_context.Sequence;
}

SequencePage PrintParts::sequencePage()
{
    SequencePage page;
    const Sequencer *grid = m_parts.sequencer().sequencer();
    SequenceClass *song = m_context.Sequence;
    // Without a grid or a song a default page with no cells comes back.
    if (!grid || !song)
        return page;
    page.fontScale = ScreenScale(m_window).fontScale();
    page.footNote = m_context.strings.text(kLegalNotice);
    page.header.songName = song->SongName;
    page.header.tuning = tuningDescription();
    // The song's row reaches its last cell; the first cell of the run is current afterwards.
    const int16_t start = song->Start();
    // An empty song, Last 0, is not moved.
    if (song->Last > 0) {
        song->setPointer(song->Last);
        song->setPointer(start);
    }
    const QSize picture = m_parts.sequencer().storedPictureSize();
    page.pictureSize = QSizeF(picture) * kTwips;
    const int columns = grid->GridColumns();
    const double rowHeight = grid->ChordRowHeight() * kTwips;
    // The pictures stand side by side, a picture's width apart, so the page is at least as wide
    // as a full row of them.
    const double width = std::max((columns - 1) * grid->ColumnWidth() * kTwips, columns * page.pictureSize.width());
    // Width is the larger of (columns − 1) grid columns and a full row of pictures: 8 columns 40
    // pixels apart with 47-pixel pictures give max(4200, 5640) = 5640 twips. Height is one row per
    // full row of cells plus three: 20 cells in 8 columns with 1200-twip rows give 1200 × (2.5 +
    // 3) = 6600.
    page.size = QSizeF(width, rowHeight * (double(song->Last) / columns + 3));
    for (int cell = 1; cell <= song->Last; ++cell) {
        // An empty cell (limit 0 or less, as the grid shows it) leaves a blank.
        const int chord = song->ChordPointer(cell);
        // Stored chords count from 1, so a chord pointer below 1 means the cell holds none.
        if (song->LimitAt(cell) <= 0 || chord < 1)
            continue;
        const PagePicture picture = storedPicture(chord - 1);
        // A stored chord with no picture on the strip leaves a blank as well.
        if (picture.screen.isNull())
            continue;
        // x steps by the picture's width from the grid's column, counted from 1, so the pictures
        // stand side by side; y takes the grid's row as it counts it.
        const QPointF at(page.pictureSize.width() * (grid->ColumnFromPointer(cell) - 1),
                         grid->RowFromPointer(cell) * rowHeight);
        page.cells.append({at, picture});
    }
    return page;
}

void PrintParts::copyScreen()
{
    m_window.setBusy(true);
    // Pending events run once, so the busy state is shown before the picture is drawn.
    QCoreApplication::processEvents();
    // The same page that print() would choose, drawn at its size on screen.
    QGuiApplication::clipboard()->setImage(showsSequence() ? PrintClass::sequencePicture(sequencePage())
                                                           : PrintClass::guitarPicture(guitarPage()));
    m_window.setBusy(false);
}

void PrintParts::copyChord()
{
    m_window.setBusy(true);
    // Drawn at the stored-chord picture's size, in a format without an alpha channel.
    QImage diagram(m_parts.chordGraphics().storedPictureSize(), QImage::Format_RGB32);
    m_parts.chordGraphics().DrawChord(diagram);
    QGuiApplication::clipboard()->setImage(diagram);
    m_window.setBusy(false);
}
