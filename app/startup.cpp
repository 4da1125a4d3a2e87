#include "startup.h"

#include "appcontext.h"
#include "chordseeker.h"
#include "guitarview.h"
#include "mdiform1.h"
#include "program.h"
#include "starter.h"
#include "systemdevices.h"
#include "wholeprogram.h"
#include "widgetdialogues.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <QFile>

#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

// Only for the case that the string table itself cannot be read.
const char *const kNoTextsMessage =
    "The program's texts (%1) cannot be read: %2\n\nGuitar Tabulon cannot start without them and will now close.";
const char *const kNoTextsTitle = "Guitar Tabulon";

// For --timing: messages go to the error output and are answered with their first button at
// once, so that no window waits for a person and the figures are the program's own.
class UnattendedDialogues : public WidgetDialogues
{
public:
    Answer message(const QString &text, const QString &title, Buttons buttons, Icon) override
    {
        std::fprintf(stderr, "message (answered at once): %s: %s\n", qPrintable(title),
                     qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    }
    Answer detailedMessage(const QString &text, const QString &details, const QString &title, Buttons buttons,
                           Icon icon) override
    {
        return message(text + QStringLiteral(" (") + details + QLatin1Char(')'), title, buttons, icon);
    }
};

// Lets every waiting event run and paints the window and all it shows at once.
void settleAndRepaint(QWidget &window)
{
    QCoreApplication::processEvents();
    window.repaint();
    QCoreApplication::processEvents();
}

// Milliseconds since the kernel started this process (before the libraries were loaded and
// the application object was made), or -1 where that cannot be read.
double processAgeMs()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name may hold blanks: the fields are counted after its closing bracket.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int kStartTimeField = 22 - 3; // field 22 of the whole line
    bool ok = false;
    const double startTicks = fields.value(kStartTimeField).toDouble(&ok);
    timespec now{};
    if (!ok || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

} // namespace

void NameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("fretlark"));
}

int RunApplication(QApplication &app)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    NameApplication();
    QApplication::setStyle(QStringLiteral("Fusion"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption dataRoot(QStringLiteral("data-root"), QStringLiteral("Folder for picks and songs."),
                                QStringLiteral("folder"));
    parser.addOption(dataRoot);
    QCommandLineOption timing(QStringLiteral("timing"),
                              QStringLiteral("Print the start-up time and the time of one root click, then quit."));
    parser.addOption(timing);
    parser.addPositionalArgument(QStringLiteral("song"), QStringLiteral("Song file to open."));
    parser.process(app);

    AppContext context(DataPaths::fromEnvironment(parser.value(dataRoot)));
    const bool timed = parser.isSet(timing);
    std::unique_ptr<WidgetDialogues> dialoguesOwner =
        timed ? std::make_unique<UnattendedDialogues>() : std::make_unique<WidgetDialogues>();
    WidgetDialogues &dialogues = *dialoguesOwner;
    context.dialogues = &dialogues;
    // The finder library's one seeker serves the whole run.
    context.Finder = &clsInit().GetSeeker();
    if (!parser.positionalArguments().isEmpty())
        context.commandLineSong = parser.positionalArguments().constFirst(); // for the song-file reader

    QString error;
    const QString stringsFile = context.paths.shippedFile(QStringLiteral("Strings.txt"));
    if (!context.strings.load(stringsFile, &error)) {
        dialogues.message(QString::fromLatin1(kNoTextsMessage).arg(QDir::toNativeSeparators(stringsFile), error),
                          QString::fromLatin1(kNoTextsTitle), DialogueService::Buttons::Ok,
                          DialogueService::Icon::Critical);
        return 1;
    }
    // Message boxes without a title of their own carry the program's name.
    dialogues.setDefaultTitle(context.strings.text(1094));
    // A first run copies the shipped picks and lessons into the user's data folder; that goes on
    // while the main window and its parts are built, which do not read the folder.
    std::thread seeding([&context] { context.paths.seedUserRoot(); });
    // The machine's own MIDI devices: the built-in synthesizer and the MIDI ports. The synthesizer
    // is made on a thread of its own while the window is built (started after the other thread:
    // loading its library holds up the start of threads); the sound set-up opens it later.
    auto devices = std::make_unique<tbn::playback::SystemDeviceCatalogue>();
    devices->prepareSynth();

    WholeProgram program(context, std::move(devices));
    seeding.join();
    MDIForm1 &window = program.window();
    dialogues.setParent(&window);

    // TBN_SCREENSHOT=file.png: once the start-up has settled the screen is pictured into the file
    // and the program ends (used to look at the window under a virtual display).
    const QString shot = qEnvironmentVariable("TBN_SCREENSHOT");
    bool shotTaken = false;
    QTimer shotTimer;
    int settledPolls = 0;
    if (!shot.isEmpty()) {
        QObject::connect(&shotTimer, &QTimer::timeout, &window, [&] {
            // Messages (the welcome, a missing sound output) are dismissed: the picture shows
            // the window as it is once start-up has settled.
            if (QWidget *modal = QApplication::activeModalWidget()) {
                modal->close();
                settledPolls = 0;
                return;
            }
            if (shotTaken || !context.StartupDone)
                return;
            if (++settledPolls < 3)
                return;
            if (QScreen *screen = QGuiApplication::primaryScreen())
                screen->grabWindow(0).save(shot);
            shotTaken = true;
            QApplication::closeAllWindows();
        });
        shotTimer.start(300);
    }

    // The guitar picture is read while the start-up goes on; the guitar display takes it.
    GuitarView::preloadPicture(program.parts().guitarGraphics());
    // The splash's minimum time is no part of what is measured.
    const bool started = program.start(timed ? 0 : Starter::DefaultMinimumSplashMs);
    // Closed while it started: nothing is left for an event loop to do.
    if (context.Closing)
        return 0;
    if (!started)
        return 1;
    const bool layoutCaptured = program.layoutCaptured();
    if (timed) {
        settleAndRepaint(window);
        const qint64 startupMs = sinceStart.elapsed();
        const double launchMs = processAgeMs();
        auto *rootC = window.findChild<QToolButton *>(QStringLiteral("GroupPush3D1(3)"));
        if (!rootC) {
            std::fprintf(stderr, "timing: the root button C is missing\n");
            return 1;
        }
        QElapsedTimer click;
        click.start();
        rootC->click();
        settleAndRepaint(window);
        const qint64 clickUs = click.nsecsElapsed() / 1000;
        std::fprintf(stderr, "timing: start-up to usable window %lld ms (no minimum splash wait%s)\n",
                     static_cast<long long>(startupMs), layoutCaptured ? ", layout captured" : "");
        if (launchMs >= 0)
            std::fprintf(stderr, "timing: launch (process start) to usable window %.0f ms (clock ticks of %.0f ms)\n",
                         launchMs, 1000.0 / double(sysconf(_SC_CLK_TCK)));
        std::fprintf(stderr, "timing: root click C, chord pictures and fretboard redrawn %.1f ms\n",
                     double(clickUs) / 1000.0);
        return 0;
    }
    if (shotTaken)
        return 0;
    return app.exec();
}
