// Printing and clipboard pictures in the running program: File - Print into a PDF file, the
// printer set-up, cancelling in "Printing Status", Edit - Copy screen and Copy chord.
#include "backdrop.h"
#include "chdpics.h"
#include "chorddiagram.h"
#include "chordgraphics.h"
#include "chordselector.h"
#include "chordselectorparts.h"
#include "guitar.h"
#include "guitarpictureparts.h"
#include "guitarview.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "pictureslot.h"
#include "printclass.h"
#include "printmessage.h"
#include "printparts.h"
#include "program.h"
#include "programfixture.h"
#include "rootpanel.h"
#include "sequenceclass.h"
#include "sequencegrid.h"
#include "sequencer.h"
#include "sequencerparts.h"
#include "sound.h"
#include "storedstrip.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

// What a PDF file's page objects say: how many pages and the first page's size in points.
struct PdfPages
{
    int count = 0;
    QSizeF size;
};

PdfPages readPdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(f.readAll());
    PdfPages pages;
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page[^s])"));
    pages.count = int(text.count(page));
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
    if (const QRegularExpressionMatch m = box.match(text); m.hasMatch())
        pages.size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    return pages;
}

// How many pixels of `image` inside `r` are near black.
int darkPixels(const QImage &image, const QRect &r)
{
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
            n += qGray(image.pixel(x, y)) < 40 ? 1 : 0;
    return n;
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 12 && qAbs(qGreen(a) - qGreen(b)) < 12 && qAbs(qBlue(a) - qBlue(b)) < 12;
}

// Pixels of `a` inside `r` that differ clearly from those of `b`.
int changedPixels(const QImage &a, const QImage &b, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 80 ? 1 : 0;
    return n;
}

// Whether `picture` shows `expected` with its top left corner at `at`: most of a sample of its
// pixels agree.
bool showsAt(const QImage &picture, const QImage &expected, const QPoint &at)
{
    if (!picture.rect().contains(QRect(at, expected.size())))
        return false;
    int same = 0, sampled = 0;
    for (int y = 1; y < expected.height() - 1; y += 2)
        for (int x = 1; x < expected.width() - 1; x += 2, ++sampled)
            same += near(picture.pixel(at + QPoint(x, y)), expected.pixel(x, y)) ? 1 : 0;
    return same > sampled * 9 / 10;
}

// Pixels of `image` inside `r` that are not white.
int inkedPixels(const QImage &image, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return n;
}

// Runs of at least `minLength` pixels of about `colour` along row y.
int runsOf(const QImage &image, int y, QRgb colour, int minLength)
{
    int runs = 0, length = 0;
    for (int x = 0; x <= image.width(); ++x) {
        if (x < image.width() && near(image.pixel(x, y), colour)) {
            ++length;
            continue;
        }
        runs += length >= minLength ? 1 : 0;
        length = 0;
    }
    return runs;
}

} // namespace

class PrintingTest : public RunningProgramTest
{
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        ASSERT_TRUE(started);
        // A window of a laptop's screen, laid out again once the resize has settled.
        window->setGeometry(QRect(0, 0, 1280, 800));
        window->show();
        QTest::qWait(700);
        c.dialogues.requests.clear();
        QGuiApplication::clipboard()->clear();
    }

    PrintParts &printing() { return parts->printing(); }
    GuitarView &view() { return *parts->guitarView(); }
    void choose(const char *name) { window->action(QLatin1String(name))->trigger(); }
    void pressRoot(int index) { window->control<QToolButton>(QStringLiteral("GroupPush3D1(%1)").arg(index))->click(); }
    // The printer dialogue answered as a user who prints into `file` (empty: cancels).
    void answerPrinterDialogue(const QString &file)
    {
        printing().askPrinter = [this, file](QPrinter &printer) {
            ++printerDialogues;
            if (file.isEmpty())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        };
    }
    QString userFile(const QString &name) const { return c.context.paths.userPath(name); }
    int messages() const
    {
        return int(std::count_if(c.dialogues.requests.cbegin(), c.dialogues.requests.cend(),
                                 [](const auto &r) { return r.kind == QLatin1String("message"); }));
    }

    int printerDialogues = 0;
};

TEST_F(PrintingTest, PrintAfterSetUpWritesOneLandscapePageOfTheGuitar)
{
    const QString file = userFile(QStringLiteral("page.pdf"));
    answerPrinterDialogue(file);
    pressRoot(5); // D
    choose("PrintChoice(1)");
    EXPECT_EQ(printerDialogues, 1);
    choose("PrintChoice(0)");
    EXPECT_EQ(printerDialogues, 1); // the printer chosen in the set-up is used
    const PdfPages pages = readPdfPages(file);
    EXPECT_EQ(pages.count, 1);
    // The guitar is wider than high: the page is turned, A4 or Letter in points.
    EXPECT_GT(pages.size.width(), pages.size.height());
    EXPECT_NEAR(pages.size.height(), 600, 15);
    EXPECT_EQ(messages(), 0);
    EXPECT_EQ(printing().printMessage(), nullptr);
}

TEST_F(PrintingTest, PrintWithoutAPrinterAsksForOneAndACancelPrintsNothingQuietly)
{
    if (printing().printer().outputFormat() != QPrinter::PdfFormat)
        GTEST_SKIP() << "this machine has a printer of its own";
    answerPrinterDialogue(QString());
    choose("PrintChoice(0)");
    EXPECT_EQ(printerDialogues, 1);
    EXPECT_EQ(messages(), 0);
    choose("PrintChoice(1)");
    EXPECT_EQ(printerDialogues, 2);
    EXPECT_EQ(messages(), 0);
}

TEST_F(PrintingTest, CancellingInPrintingStatusPrintsNothing)
{
    const QString file = userFile(QStringLiteral("cancelled.pdf"));
    answerPrinterDialogue(file);
    choose("PrintChoice(1)");
    QString caption, label;
    QObject::connect(&printing(), &PrintParts::printingStarted, &printing(), [&] {
        PrintMessage *message = printing().printMessage();
        ASSERT_NE(message, nullptr);
        caption = message->windowTitle();
        label = message->findChild<QLabel *>(QStringLiteral("Label1"))->text();
        message->cancelButton()->click();
    });
    EXPECT_FALSE(printing().print());
    EXPECT_EQ(caption, QStringLiteral("Printing Status"));
    EXPECT_EQ(label, c.context.strings.text(467) + QStringLiteral("....."));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(messages(), 0);
}

TEST_F(PrintingTest, APrinterThatCannotWriteIsReported)
{
    answerPrinterDialogue(userFile(QStringLiteral("no such folder/page.pdf")));
    choose("PrintChoice(1)");
    EXPECT_FALSE(printing().print());
    ASSERT_EQ(messages(), 1);
    EXPECT_TRUE(c.dialogues.requests.last().text.contains(QStringLiteral("no such folder/page.pdf")));
}

TEST_F(PrintingTest, CopyScreenInLibraryChordsHoldsGuitarLabelAndShapes)
{
    pressRoot(5); // D
    const GuitarPage page = printing().guitarPage();
    ASSERT_FALSE(page.chosen.screen.isNull());
    ASSERT_GE(page.others.size(), 1);
    EXPECT_LE(page.others.size(), 4);
    EXPECT_FALSE(page.chordLabel.isEmpty());

    choose("CopyM");
    const QImage picture = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), (page.size / PrintClass::kTwipsPerPixel).toSize());
    EXPECT_LE(picture.height(), view().height());

    // The chord label over the top left corner of the guitar.
    GuitarPage bare = page;
    bare.chordLabel.clear();
    bare.header = {};
    bare.chosen = {};
    bare.footNote.clear();
    const QImage guitar = PrintClass::guitarPicture(bare);
    const QRect labelArea(13, 6, 60, 30);
    EXPECT_GT(changedPixels(picture, guitar, labelArea), 100);

    // The chosen shape and every other shape along one row near the bottom, each in the
    // pictures' background colour.
    const QImage &chosen = page.chosen.screen;
    const int pictureHeight = chosen.height();
    const int row = picture.height() - 7 - pictureHeight / 2;
    const int shapes = runsOf(picture, row, BankColour(1).rgb(), 3) - runsOf(guitar, row, BankColour(1).rgb(), 3);
    EXPECT_GE(shapes, int(page.others.size()) + 1);
    // The chosen shape's own pixels at its place.
    const QPoint chosenAt(14, picture.height() - 7 - pictureHeight);
    int same = 0, sampled = 0;
    for (int y = 2; y < pictureHeight - 2; y += 3)
        for (int x = 2; x < chosen.width() - 2; x += 3, ++sampled)
            same += qAbs(qGray(picture.pixel(chosenAt + QPoint(x, y))) - qGray(chosen.pixel(x, y))) < 60 ? 1 : 0;
    EXPECT_GT(same, sampled * 2 / 3);

    // Each shape keeps what it shows, so that a printer can draw it again: drawn at the screen's
    // resolution it is the picture shown.
    for (const PagePicture &shape : QList<PagePicture>{page.chosen} + page.others) {
        ASSERT_TRUE(shape.diagram.has_value());
        EXPECT_EQ(shape.diagram->picture(shape.screen.size()).convertToFormat(QImage::Format_RGB32),
                  shape.screen.convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(PrintingTest, CopyChordPutsTheDiagramOfAStoredChordsSize)
{
    pressRoot(5);
    choose("CopyCartouche");
    const QImage picture = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), parts->chordGraphics().storedPictureSize());
    EXPECT_GT(darkPixels(picture, picture.rect()), 20); // strings, frets and dots
}

// A song of two stored chords over more cells than a grid row holds, one cell left empty, in the
// Sequencer.
class SequencePageTest : public PrintingTest
{
protected:
    static constexpr int kEmptyCell = 4;

    void SetUp() override
    {
        PrintingTest::SetUp();
        for (const int root : {3, 10}) { // C, G
            pressRoot(root);
            emit window->ChordPictures()->stdClick(0);
            window->control<QPushButton>(QStringLiteral("Saver"))->click();
        }
        ASSERT_EQ(c.context.storedChords(), 2);
        window->tasks().tabChosen(Task::Sequencer - 1);
        QCoreApplication::processEvents();
        ASSERT_NE(sequencer(), nullptr);
        last = sequencer()->GridColumns() + 3;
        for (int cell = 1; cell <= last; ++cell)
            if (cell != kEmptyCell)
                emit sequencer()->grid()->chordDropped(sequencer()->RowFromPointer(cell),
                                                       sequencer()->ColumnFromPointer(cell) - 1, chordOf(cell) - 1);
        song().SongName = QStringLiteral("Two chords");
        ASSERT_EQ(song().Last, last);
        ASSERT_EQ(song().LimitAt(kEmptyCell), 0);
        c.dialogues.requests.clear();
    }

    Sequencer *sequencer() const { return parts->sequencer().sequencer(); }
    SequenceClass &song() const { return *c.context.Sequence; }
    static int chordOf(int cell) { return cell % 2 + 1; }
    QImage storedPicture(int chord) const
    {
        return window->storedStrip()->existingPicture(chord - 1)->pixmap().toImage().convertToFormat(
            QImage::Format_RGB32);
    }

    int last = 0;
};

TEST_F(SequencePageTest, CopyScreenIsTheSongsCellsAsAGridOfChordPictures)
{
    choose("CopyM");
    const QImage picture = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());

    // Grid columns less one column pitches wide (but never narrower than a row of pictures),
    // Last / GridColumns + 3 rows high.
    const int columns = sequencer()->GridColumns();
    const QSize cell = storedPicture(1).size();
    const double pitches = (columns - 1) * sequencer()->ColumnWidth();
    EXPECT_NEAR(picture.width(), std::max(pitches, double(columns * cell.width())), 1);
    EXPECT_NEAR(picture.height(), sequencer()->ChordRowHeight() * (double(last) / columns + 3), 1);
    EXPECT_EQ(sequencer()->ChordRowHeight(), cell.height());

    // Cell 1's picture below the header, the others side by side a picture's width apart and the
    // next row a row's height below.
    int top = -1;
    for (int y = 0; y + cell.height() <= picture.height() && top < 0; ++y)
        if (showsAt(picture, storedPicture(chordOf(1)), QPoint(0, y)))
            top = y;
    ASSERT_GT(top, 10) << "the header line first";
    for (int n = 1; n <= last; ++n) {
        SCOPED_TRACE(n);
        const QPoint at(cell.width() * (sequencer()->ColumnFromPointer(n) - 1),
                        top + sequencer()->RowFromPointer(n) * sequencer()->ChordRowHeight());
        if (n == kEmptyCell)
            EXPECT_EQ(inkedPixels(picture, QRect(at, cell).adjusted(1, 1, -1, -1)), 0) << "an empty cell stays blank";
        else
            EXPECT_TRUE(showsAt(picture, storedPicture(chordOf(n)), at));
    }
    // The song's name in the header line, the legal notice at the bottom right.
    EXPECT_GT(darkPixels(picture, QRect(0, 0, picture.width() / 3, top)), 30);
    EXPECT_GT(darkPixels(picture, QRect(picture.width() * 2 / 3, picture.height() - 20, picture.width() / 3, 20)), 10);
    EXPECT_EQ(messages(), 0);

    // Every cell keeps the diagram its stored chord shows.
    const SequencePage page = printing().sequencePage();
    ASSERT_EQ(page.cells.size(), last - 1);
    for (const SequencePage::Cell &c : page.cells) {
        ASSERT_TRUE(c.picture.diagram.has_value());
        EXPECT_EQ(c.picture.diagram->picture(cell).convertToFormat(QImage::Format_RGB32),
                  c.picture.screen.convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(SequencePageTest, CopyScreenLeavesTheFirstCellOfTheRunCurrent)
{
    song().setStart(2);
    song().setPointer(5);
    choose("CopyM");
    EXPECT_EQ(song().Pointer(), 2);
    EXPECT_EQ(song().Last, last);
}

TEST_F(SequencePageTest, PrintWritesOnePageOfTheSong)
{
    const QString file = userFile(QStringLiteral("song.pdf"));
    answerPrinterDialogue(file);
    choose("PrintChoice(1)");
    choose("PrintChoice(0)");
    const PdfPages pages = readPdfPages(file);
    EXPECT_EQ(pages.count, 1);
    // A song of two rows is much wider than high: the page is turned.
    EXPECT_GT(pages.size.width(), pages.size.height());
    EXPECT_NEAR(pages.size.height(), 600, 15);
    EXPECT_EQ(messages(), 0);
}

// The stored-chord strip's foot notes follow the scale played and the guitar's hand and view.
TEST_F(PrintingTest, StripFootNotesNameTheScaleAndTheGuitarsHandAndView)
{
    const StringTable &t = c.context.strings;
    StoredChordPanel &strip = *window->storedStrip();
    EXPECT_EQ(strip.footNotes().scale, t.text(654) + t.text(658));
    EXPECT_EQ(strip.footNotes().guitar, t.text(17) + t.text(19));

    // A scale chosen in the chord selector, then chord mode again.
    ChordSelector &s = parts->chordSelector().selector();
    parts->chordSelector().show();
    const int majorScale = s.scaleCombo()->findData(2741 * 4097);
    ASSERT_GT(majorScale, 0);
    s.scaleCombo()->setCurrentIndex(majorScale);
    s.rootCombo()->setCurrentIndex(3);
    s.Combo2Click();
    const QString scale = parts->sound().player().ScaleName();
    ASSERT_FALSE(scale.isEmpty());
    EXPECT_EQ(strip.footNotes().scale, t.text(654) + scale);
    // Written in red on the strip.
    const QImage shown = strip.strip()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            red += qRed(shown.pixel(x, y)) > 200 && qGreen(shown.pixel(x, y)) < 80 && qBlue(shown.pixel(x, y)) < 80;
    EXPECT_GT(red, 30);
    s.scaleCombo()->setCurrentIndex(0);
    s.Combo1Click();
    EXPECT_EQ(strip.footNotes().scale, t.text(654) + t.text(658));
    s.close();

    // Each hand and view chosen in the guitar picture chooser.
    struct Case
    {
        const char *hand, *view;
        int handEntry, viewEntry;
    };
    for (const Case &k : {Case{"Option8", "Option1", 16, 19}, Case{"Option8", "Option2", 16, 42},
                          Case{"Option7", "Option2", 17, 42}, Case{"Option7", "Option1", 17, 19}}) {
        SCOPED_TRACE(std::string(k.hand) + " " + k.view);
        window->action(QStringLiteral("BackMenu"))->trigger();
        Backdrop *chooser = parts->guitarPictures().window();
        ASSERT_NE(chooser, nullptr);
        chooser->findChild<QRadioButton *>(QLatin1String(k.hand))->setChecked(true);
        chooser->findChild<QRadioButton *>(QLatin1String(k.view))->setChecked(true);
        chooser->findChild<QPushButton *>(QStringLiteral("ssCommand2"))->click();
        EXPECT_EQ(strip.footNotes().guitar, t.text(k.handEntry) + t.text(k.viewEntry));
        EXPECT_EQ(strip.footNotes().scale, t.text(654) + t.text(658));
    }
}

// On a target four times finer than the screen, a chord picture whose diagram is known is drawn
// afresh at that resolution; one known only as a screen picture is enlarged.
TEST(PrintClassTest, ChordDiagramsAreDrawnAtTheTargetsResolution)
{
    const ChordDiagram diagram{{-1, 3, 2, 0, 1, 0}, 0, BankColour(2), double(labelBandHeight(1)), QStringLiteral("C")};
    const QSize pixels(47, 43);
    const QImage sharp = diagram.picture(pixels, 4).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(sharp.size(), pixels * 4);

    // Where the cell's picture is drawn on a finer page: the top of the rows where it matches.
    const auto placeOf = [&](const PagePicture &picture) {
        SequencePage page;
        page.size = QSizeF(pixels.width() * 2, pixels.height() * 4) * PrintClass::kTwipsPerPixel;
        page.pictureSize = QSizeF(pixels) * PrintClass::kTwipsPerPixel;
        page.cells.append({QPointF(0, 0), picture});
        QImage paper((page.size * 4 / PrintClass::kTwipsPerPixel).toSize(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter p(&paper);
        p.scale(4 / PrintClass::kTwipsPerPixel, 4 / PrintClass::kTwipsPerPixel);
        PrintClass::drawSequencePage(p, page, 4 / PrintClass::kTwipsPerPixel);
        p.end();
        for (int y = 0; y + sharp.height() <= paper.height(); ++y) {
            int same = 0;
            for (int j = 0; j < sharp.height(); ++j)
                for (int i = 0; i < sharp.width(); ++i)
                    same += near(paper.pixel(i, y + j), sharp.pixel(i, j)) ? 1 : 0;
            if (same > sharp.width() * sharp.height() * 97 / 100)
                return y;
        }
        return -1;
    };
    const QImage screen = diagram.picture(pixels);
    EXPECT_GE(placeOf(PagePicture{screen, diagram}), 0);
    EXPECT_EQ(placeOf(PagePicture{screen, std::nullopt}), -1);
}

TEST(PrintClassTest, FitToPaperKeepsProportionsAndCentres)
{
    const QTransform t = PrintClass::fitToPaper(QSizeF(12000, 6000), QRectF(0, 0, 1000, 1000));
    EXPECT_DOUBLE_EQ(t.m11(), t.m22());
    EXPECT_EQ(t.mapRect(QRectF(0, 0, 12000, 6000)), QRectF(0, 0, 1000, 500));
    const QTransform tall = PrintClass::fitToPaper(QSizeF(1000, 2000), QRectF(0, 0, 1000, 1000));
    EXPECT_EQ(tall.mapRect(QRectF(0, 0, 1000, 2000)), QRectF(250, 0, 500, 1000));
    EXPECT_TRUE(PrintClass::fitToPaper(QSizeF(), QRectF(0, 0, 10, 10)).isIdentity());
}
