// Walks the running program through the four chord tasks, the tuner, the guitar picture chooser,
// its secondary windows, song files and the pick tools, and pictures each state into a folder, so
// that the windows can be looked at:
//   screenshot_tour FOLDER [WIDTHxHEIGHT [left]]
// Run it under a virtual display (scripts/screenshots.sh does); messages are answered by
// script and listed on the error output.
#include "anonchords.h"
#include "appcontext.h"
#include "backdrop.h"
#include "chorddiagram.h"
#include "chordseeker.h"
#include "chordselector.h"
#include "chordselectorparts.h"
#include "dialogueservice.h"
#include "filterparts.h"
#include "frmextrachord.h"
#include "guitar.h"
#include "guitargeometry.h"
#include "guitarpictureparts.h"
#include "guitarview.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "melodyparts.h"
#include "midiparts.h"
#include "pickoutline.h"
#include "pickpanel.h"
#include "pickparts.h"
#include "printclass.h"
#include "printparts.h"
#include "program.h"
#include "recordingbackend.h"
#include "rootpanel.h"
#include "scripteddialogues.h"
#include "sequencegrid.h"
#include "sequencer.h"
#include "sequencerparts.h"
#include "shippeddata.h"
#include "sound.h"
#include "storedstrip.h"
#include "strumeditor.h"
#include "wholeprogram.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace {

class Tour
{
public:
    Tour(const QString &folder, const QSize &size)
        : m_folder(folder), m_size(size), m_context(DataPaths(shippedDataFolder().path(), m_user.path()))
    {
        m_context.dialogues = &m_dialogues;
        m_context.strings.load(m_context.paths.shippedFile(QStringLiteral("Strings.txt")));
        m_context.Finder = &clsInit().GetSeeker();
    }

    bool start()
    {
        // A recording device on a clock of the tour's own: the pick practice dots are pictured
        // while a pick is halfway through.
        auto devices = std::make_unique<tbn::playback::RecordingCatalogue>();
        m_devices = devices.get();
        m_program = std::make_unique<WholeProgram>(m_context, std::move(devices));
        m_window = &m_program->window();
        m_parts = &m_program->parts();
        m_parts->sound().player().setSleeper([](int) {});
        if (!m_program->start(0))
            return false;
        m_window->setGeometry(QRect(QPoint(0, 0), m_size));
        m_window->show();
        settle();
        return true;
    }

    void runPrinting()
    {
        root(5);
        printPictures();
    }

    // The pick panel on both tabs, the pick editor on a Travis pattern and its set-up, and pick
    // practice while the pick plays; `hand` ends the names ("right" or "left").
    void runPicks(const char *hand)
    {
        enterTask(Task::Library);
        root(3);
        PickParts &tools = m_parts->pickTools();
        m_window->control<QToolButton>(QStringLiteral("Command3D5"))->click();
        settle();
        PickPanel &panel = tools.panel();
        const int travis = clickOutline(QStringLiteral("TRAVIS PICKING"));
        if (travis >= 0)
            clickOutline(tools.manager().outline().List(travis + 1).trimmed());
        shoot("pick-panel-outline", hand);

        // A group moved to the library and chosen there, then brought back.
        clickOutline(QStringLiteral("WALTZ"));
        panel.button(QStringLiteral("btnPutArchive"))->click();
        panel.tabs()->setCurrentIndex(1);
        settle();
        QListWidget *library = panel.fileList();
        if (library->count() > 0)
            QTest::mouseClick(library->viewport(), Qt::LeftButton, {},
                              library->visualItemRect(library->item(0)).center());
        settle();
        shoot("pick-panel-library", hand);
        panel.button(QStringLiteral("btnGetArchive"))->click();
        panel.tabs()->setCurrentIndex(0);
        settle();

        // The pick editor on the first Travis pick, a dot chosen, then the new-pattern set-up.
        if (travis >= 0)
            clickOutline(tools.manager().outline().List(travis + 1).trimmed());
        panel.button(QStringLiteral("btnEditPick"))->click();
        settle();
        if (StrumEditor *editor = tools.editor()) {
            QTest::mouseClick(editor, Qt::LeftButton, {}, editor->dotCentre(2).toPoint());
            settle();
            shoot("pick-editor-travis", hand);
            editor->findChild<QToolButton *>(QStringLiteral("SSRibbon1(0)"))->click();
            settle();
            shoot("pick-editor-new-pattern", hand);
            editor->findChild<QPushButton *>(QStringLiteral("ssCommand1"))->click();
            // Played from the editor: its dots light as their notes sound.
            playPartly();
            shoot("pick-editor-playing", hand);
            m_parts->sound().SilenceOutput();
            editor->findChild<QPushButton *>(QStringLiteral("ssCancel"))->click();
            settle();
        }

        // Practice on the Travis pick while it plays, with the panel open and closed.
        auto *practice = m_window->control<QToolButton>(QStringLiteral("ssPractise"));
        practice->click();
        settle();
        playPartly();
        shoot("pick-practice-panel-open", hand);
        m_parts->sound().SilenceOutput();
        panel.button(QStringLiteral("ssCmdOkStrum"))->click();
        settle();
        playPartly();
        shoot("pick-practice", hand);
        m_parts->sound().SilenceOutput();
        // The panel opened again while practising: the picking area stays in sight beside it.
        m_window->control<QToolButton>(QStringLiteral("Command3D5"))->click();
        settle();
        shoot("pick-panel-practising", hand);
        tools.close();
        practice->click();
        settle();
    }

    void run()
    {
        // Library chords: C major with its pictures.
        root(3);
        shoot("library-c-major");
        printPictures();

        // The tuner beside the pegs, right-handed, with drop D and a capo chosen.
        tuner(0, "tuner-right");
        // The guitar picture chooser's two tabs, then a left-handed guitar and its tuner.
        m_window->action(QStringLiteral("BackMenu"))->trigger();
        settle();
        shoot("guitar-picture-guitars");
        if (Backdrop *chooser = m_parts->guitarPictures().window()) {
            chooser->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
            chooser->findChild<QRadioButton *>(QStringLiteral("Option8"))->setChecked(true);
            settle();
            shoot("guitar-picture-hand-and-view");
            chooser->findChild<QPushButton *>(QStringLiteral("ssCommand2"))->click();
            settle();
            tuner(1, "tuner-left");
            // Right-handed again for the rest of the tour.
            m_window->action(QStringLiteral("BackMenu"))->trigger();
            chooser->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
            chooser->findChild<QRadioButton *>(QStringLiteral("Option7"))->setChecked(true);
            chooser->findChild<QPushButton *>(QStringLiteral("ssCommand2"))->click();
            settle();
        }
        root(3);
        // The chord filter beside it.
        m_window->control<QPushButton>(QStringLiteral("cmdExpert"))->click();
        settle();
        shoot("library-chord-filter");
        // Closed as its close area does: the chord book's shapes come back.
        if (frmExtraChord *filter = m_parts->chordFilter().window())
            filter->close();
        settle();

        // A few stored chords: C, G, A minor and D7 from the library.
        store();
        root(10);
        store();
        root(0);
        m_window->action(QStringLiteral("Minor(0)"))->trigger();
        settle();
        store();
        root(5);
        m_window->action(QStringLiteral("Major(1)"))->trigger();
        settle();
        store();

        // Designer chords: C major clicked note by note.
        root(3);
        enterTask(Task::Designer);
        clickFrets({{2, 3}, {3, 2}, {4, 0}, {5, 1}, {6, 0}});
        shoot("designer-c-major");

        // Chord matcher: the same notes named.
        enterTask(Task::Matcher);
        clickFrets({{2, 3}, {3, 2}, {4, 0}, {5, 1}, {6, 0}});
        shoot("matcher-x32010");

        // Stored chords: the second stored chord shown.
        enterTask(Task::Stored);
        if (QLabel *picture = m_window->storedStrip()->existingPicture(1)) {
            QTest::mouseClick(picture, Qt::LeftButton);
            settle();
        }
        shoot("stored-chords");

        // The unknown-chord editor over the matcher, and the melody editor.
        enterTask(Task::Matcher);
        clickFrets({{1, 0}, {2, 2}, {3, 2}, {4, 1}});
        m_parts->showAnonChords(false, false, true);
        settle();
        shoot("unknown-chord-editor");
        m_parts->melodyEditor().unload();
        settle();
        // A melody played into the matcher and stored: the editor opens on its notes.
        enterTask(Task::Matcher);
        m_window->control<QListWidget>(QStringLiteral("List1"))->setCurrentRow(1); // melody in chord
        settle();
        clickFrets({{2, 3}, {3, 2}, {4, 0}, {5, 1}, {6, 0}});
        store();
        shoot("melody-editor");
        if (QWidget *editor = m_parts->melodyEditor().window())
            if (auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("SSTab1"))) {
                tabs->setCurrentIndex(1);
                settle();
                shoot("melody-editor-time-line");
            }
        m_parts->melodyEditor().unload();
        settle();

        // Set-up - MIDI: the instruments, then the jazz set-up.
        m_window->action(QStringLiteral("MIDIMenu"))->trigger();
        settle();
        shoot("midi-settings");
        if (MIDI *midi = m_parts->midiWindows().settingsWindow()) {
            midi->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
            settle();
            shoot("midi-settings-device");
            midi->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
            settle();
            shoot("midi-settings-jazz");
            midi->findChild<QPushButton *>(QStringLiteral("ssCommand2"))->click();
            settle();
        }
        // File - Export to Midi File: the save dialogue answered by script, then the export window's
        // three tabs.
        m_dialogues.fileNames << QDir(m_user.path()).filePath(QStringLiteral("tour.mid"));
        m_window->action(QStringLiteral("FileChoice(3)"))->trigger();
        settle();
        shoot("midi-export");
        if (MidiForm *form = m_parts->midiWindows().exportWindow()) {
            auto *tabs = form->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
            tabs->setCurrentIndex(0);
            settle();
            shoot("midi-export-timing");
            tabs->setCurrentIndex(1);
            settle();
            shoot("midi-export-channels");
            form->findChild<QPushButton *>(QStringLiteral("ssCommand6"))->click();
            settle();
        }
        // The stored chords saved as a song (File - Save asks for its name, notes and file), a
        // new song started, and the song opened again.
        const QString song = m_context.paths.userPath(QStringLiteral("Sequences/tour.tbn"));
        m_dialogues.inputs = {QStringLiteral("Tour song"), QStringLiteral("Strum it slowly, then faster.")};
        m_dialogues.fileNames = {song};
        m_window->action(QStringLiteral("FileChoice(1)"))->trigger();
        settle();
        shoot("song-saved");
        m_window->action(QStringLiteral("NewM"))->trigger();
        settle();
        shoot("song-new");
        m_dialogues.fileNames = {song};
        m_window->action(QStringLiteral("FileChoice(0)"))->trigger();
        settle();
        shoot("song-opened");

        // The Sequencer with a song of 40 cells (the stored chords in turn, two empty cells), a
        // run selected, alone and under the guitar with the strum picture on a played cell.
        enterTask(Task::Sequencer);
        if (Sequencer *sequencer = m_parts->sequencer().sequencer()) {
            SequenceGrid *grid = sequencer->grid();
            const int columns = sequencer->GridColumns();
            const int stored = std::max(1, m_context.storedChords());
            for (int cell = 1; cell <= 40; ++cell)
                if (cell != 9 && cell != 10)
                    emit grid->chordDropped((cell - 1) / columns, (cell - 1) % columns, (cell - 1) % stored);
            grid->setSelection({0, 2, 1, 4});
            emit grid->selectionApplied();
            settle();
            shoot("sequencer-40-cells");
            printSequence();
            m_window->control<QToolButton>(QStringLiteral("SeqDisp"))->click();
            settle();
            sequencer->showStrumPicture(true);
            sequencer->PositionStrumPicture(3);
            settle();
            shoot("sequencer-with-guitar");
        }
    }

    // Edit - Copy screen and Copy chord as the clipboard gets them, the printed page, and the
    // stored-chord strip's foot notes.
    void printPictures()
    {
        PrintParts &printing = m_parts->printing();
        printing.copyScreen();
        save(QGuiApplication::clipboard()->image(), "copy-screen");
        printing.copyChord();
        save(QGuiApplication::clipboard()->image(), "copy-chord");
        const GuitarPage page = printing.guitarPage();
        savePrinted(
            page.size, [&page](QPainter &p, double scale) { PrintClass::drawGuitarPage(p, page, scale); },
            "print-page");
        printToPdf("print-page");

        // The stored-chord strip's foot notes, with no scale and with a scale chosen in the chord
        // selector.
        QFrame *strip = m_window->storedStrip()->strip();
        save(strip->grab().toImage(), "stored-strip");
        ChordSelector &selector = m_parts->chordSelector().selector();
        m_parts->chordSelector().show();
        settle();
        const int majorScale = selector.scaleCombo()->findData(2741 * 4097);
        if (majorScale > 0) {
            selector.scaleCombo()->setCurrentIndex(majorScale);
            selector.rootCombo()->setCurrentIndex(3);
            selector.Combo2Click();
            settle();
            save(strip->grab().toImage(), "stored-strip-scale");
            selector.scaleCombo()->setCurrentIndex(0);
            selector.Combo1Click();
        }
        selector.close();
        settle();
    }

    // The song's cells as Edit - Copy screen gets them and as File - Print draws them.
    void printSequence()
    {
        PrintParts &printing = m_parts->printing();
        printing.copyScreen();
        save(QGuiApplication::clipboard()->image(), "copy-sequence");
        const SequencePage page = printing.sequencePage();
        savePrinted(
            page.size, [&page](QPainter &p, double scale) { PrintClass::drawSequencePage(p, page, scale); },
            "print-sequence");
        printToPdf("print-sequence");
    }

    // File - Print into a PDF file of the tour's folder.
    void printToPdf(const char *name)
    {
        QPrinter &printer = m_parts->printing().printer();
        const QString file = QDir(m_folder).filePath(QStringLiteral("tour-%1.pdf").arg(QLatin1String(name)));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        if (m_parts->printing().print())
            std::printf("%s\n", qPrintable(file));
        else
            std::fprintf(stderr, "cannot print %s\n", qPrintable(file));
    }

    // A page as a 150-dpi landscape A4 printer draws it (the same drawing as File - Print).
    void savePrinted(const QSizeF &page, const std::function<void(QPainter &, double)> &draw, const char *name)
    {
        QImage paper(1754, 1240, QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter p(&paper);
        const QTransform fit = PrintClass::fitToPaper(page, QRectF(59, 59, 1636, 1122));
        p.setTransform(fit);
        draw(p, fit.m11());
        p.end();
        save(paper, name);
    }

    void finish()
    {
        m_program.reset();
        for (const ScriptedDialogues::Request &r : std::as_const(m_dialogues.requests))
            std::fprintf(stderr, "message answered by script: %s: %s\n", qPrintable(r.title), qPrintable(r.text));
    }

private:
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(20);
        }
    }

    // Clicks the outline item showing `text` as the user does; its index in the outline, or -1.
    int clickOutline(const QString &text)
    {
        QTreeWidget *tree = m_parts->pickTools().panel().outline();
        const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty()) {
            std::fprintf(stderr, "no pick outline item %s\n", qPrintable(text));
            return -1;
        }
        if (QTreeWidgetItem *parent = found.first()->parent())
            parent->setExpanded(true);
        tree->scrollToItem(found.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
        settle();
        return found.first()->data(0, Qt::UserRole).toInt();
    }

    // The current pick played and its clock run on to the middle of its first bar, so that the
    // note sounding lights its dot.
    void playPartly()
    {
        m_parts->sound().PlayOnce();
        if (tbn::playback::RecordingBackend *device = m_devices->last())
            device->advance(700);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Starts the tuner, chooses drop D and capo `capo`, pictures it and cancels it.
    void tuner(int capo, const char *name)
    {
        m_window->action(QStringLiteral("TuningMenu"))->trigger();
        settle();
        auto *tunings = m_window->control<QComboBox>(QStringLiteral("combo1"));
        const int dropD = tunings->findData(2);
        tunings->setCurrentIndex(dropD);
        emit tunings->activated(dropD);
        m_window->control<QSlider>(QStringLiteral("HSliderCapo"))->setValue(capo);
        settle();
        shoot(name);
        m_window->control<QPushButton>(QStringLiteral("Command1"))->click();
        settle();
    }

    void root(int index)
    {
        m_window->rootPanel()->button(index)->click();
        settle();
    }

    void store()
    {
        m_window->control<QPushButton>(QStringLiteral("Saver"))->click();
        settle();
    }

    void enterTask(int task)
    {
        m_window->tasks().tabChosen(task - 1);
        settle();
    }

    // Left clicks on the fretboard at (string, fret), string 1 being the lowest.
    void clickFrets(std::initializer_list<std::pair<int, int>> notes)
    {
        Guitar &g = m_parts->guitar();
        for (auto [s, f] : notes) {
            const Guitar::Shape m = g.Shape2(g.ShapeFromFretString(f, s));
            const QPointF twips = g.layout()->toWindow(m.onWindow.centre());
            QTest::mouseClick(m_parts->guitarView(), Qt::LeftButton, {}, (twips / 15.0).toPoint());
        }
        settle();
    }

    // The whole screen under a display, or the main window and its open windows otherwise.
    void shoot(const char *name)
    {
        QImage picture;
        if (QScreen *screen = QGuiApplication::primaryScreen();
            screen && QGuiApplication::platformName() != "offscreen")
            picture = screen->grabWindow(0).toImage();
        if (picture.isNull())
            picture = m_window->grab().toImage();
        save(picture, name);
    }

    void shoot(const char *name, const char *hand)
    {
        shoot(QStringLiteral("%1-%2").arg(QLatin1String(name), QLatin1String(hand)).toLatin1().constData());
    }

    void save(const QImage &picture, const char *name)
    {
        const QString file = QDir(m_folder).filePath(QStringLiteral("tour-%1.png").arg(QLatin1String(name)));
        if (picture.save(file))
            std::printf("%s\n", qPrintable(file));
        else
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    }

    QString m_folder;
    QSize m_size;
    QTemporaryDir m_user;
    ScriptedDialogues m_dialogues;
    AppContext m_context;
    tbn::playback::RecordingCatalogue *m_devices = nullptr;
    std::unique_ptr<WholeProgram> m_program;
    MDIForm1 *m_window = nullptr;
    ProgramParts *m_parts = nullptr;
};

// The chord diagrams at the chord chooser's and the stored-chord buttons' sizes, enlarged six
// times: an open chord and a barre chord in the chooser, a labelled one on a button.
void drawDiagrams(const QString &folder)
{
    const DiagramPainter painter;
    auto save = [&folder](const QImage &picture, const char *name) {
        const QString file = QDir(folder).filePath(QStringLiteral("diagram-%1.png").arg(QLatin1String(name)));
        if (picture.scaled(picture.size() * 6).save(file))
            std::printf("%s\n", qPrintable(file));
        else
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    };
    QImage chooser(39, 36, QImage::Format_ARGB32_Premultiplied);
    painter.draw(chooser, BankColour(1), {-1, 3, 2, 0, 1, 0}, 0, 0, QString());
    save(chooser, "chooser-c");
    painter.draw(chooser, BankColour(1), {5, 7, 7, 6, 5, 5}, 0, 0, QString());
    save(chooser, "chooser-barre");
    QImage button(47, 43, QImage::Format_ARGB32_Premultiplied);
    painter.draw(button, BankColour(2), {-1, 3, 2, 0, 1, 0}, 0, labelBandHeight(1), QStringLiteral("Cmaj"));
    save(button, "button-c");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: screenshot_tour FOLDER [WIDTHxHEIGHT]\n");
        return 2;
    }
    QSize size(1280, 800);
    if (args.size() > 2) {
        const QStringList wh = args.at(2).split(QLatin1Char('x'));
        if (wh.size() == 2)
            size = QSize(wh[0].toInt(), wh[1].toInt());
    }
    // Settings of its own: the tour never touches the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QDir().mkpath(args.at(1));

    // "left": a left-handed guitar, and only the printed and copied pictures and the pick tools.
    const bool left = args.size() > 3 && args.at(3) == QLatin1String("left");
    if (left)
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("fretlark"), QStringLiteral("fretlark"))
            .setValue(QStringLiteral("Guitar size/Left handed"), QStringLiteral("-1"));
    drawDiagrams(args.at(1));
    Tour tour(args.at(1), size);
    if (!tour.start()) {
        std::fprintf(stderr, "the program did not start\n");
        tour.finish();
        return 1;
    }
    if (left) {
        tour.runPrinting();
        tour.runPicks("left");
    } else {
        tour.run();
        tour.runPicks("right");
    }
    tour.finish();
    return 0;
}
