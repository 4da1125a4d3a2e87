/*
 * Runs the program's start-up in numbered stages: the splash, a check of the shipped data files,
 * window placement and scaling, captions, the data loaded through hooks, and the window shown
 * while disabled and with painting held back. It continues with the guitar, MIDI and picks, the
 * Library chords task, a minimum splash time and finally a song or the welcome message. After each
 * stage that lets events run, closedMeanwhile() ends the run without a message if the user has
 * closed the window. A hook failure goes through fail(), which reports the fault unless the hook
 * has already done so. placeWindow() decides through m_capture whether the layout is saved again
 * later. The destructor re-enables the UI on every way out.
 */
#include "starter.h"

#include "aboutform.h"
#include "appcontext.h"
#include "dialogueservice.h"
#include "expertclass.h"
#include "guiclass.h"
#include "language.h"
#include "mdiform1.h"
#include "rootpanel.h"
#include "screenscale.h"
#include "shapes.h"
#include "tbxplaybutton.h"
#include "temposound.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>

namespace {

// Rounds half away from zero before formatting: 2.5 gives "3" and −2.5 gives "-3".
QString num(double v)
{
    return QString::number(qint64(v + (v < 0 ? -0.5 : 0.5)));
}

} // namespace

Starter::Starter(AppContext &context, MDIForm1 &window, StartupHooks hooks)
    : m_context(context), m_window(window), m_hooks(std::move(hooks))
{
    // The default is the system locale's name, such as "en_US"; it is stored and compared to
    // detect a change of language.
    languageId = [] { return QLocale::system().name(); };
}

Starter::~Starter()
{
    // Because this runs on every return from Application, a failed or cancelled start-up never
    // leaves the window disabled.
    GUIClass gui(m_window);
    gui.EnableSetup(true);
    gui.EnableTaskChoice(true);
    m_window.setEnabled(true);
    if (m_splash)
        m_splash->hide();
}

const QStringList &Starter::requiredFiles()
{
    // A function-local static, built once on first use; the files are checked in this order.
    static const QStringList files = {QStringLiteral("Chords.INI"), QStringLiteral("chords.dat"),
                                      QStringLiteral("Tuning.ini")};
    return files;
}

bool Starter::checkDataFiles(const AppContext &context, QString *message)
{
    for (const QString &name : requiredFiles()) {
        const QFileInfo info(context.paths.shippedFile(name));
        QString reason;
        // A missing file gets text 1098; a file that exists but is not a regular file, is
        // unreadable or is empty gets text 1099. The check stops at the first such file.
        if (!info.exists())
            reason = context.strings.text(1098);
        else if (!info.isFile() || !info.isReadable() || info.size() == 0)
            reason = context.strings.text(1099);
        if (!reason.isEmpty()) {
            // message may be null, in which case only the result is given.
            if (message)
                *message = context.strings.text(1096).arg(QDir::toNativeSeparators(info.filePath()), reason);
            return false;
        }
    }
    return true;
}

bool Starter::fail(const QString &file, const QString &reason)
{
    if (m_splash)
        m_splash->hide();
    QApplication::restoreOverrideCursor();
    m_window.setBusy(false);
    // An empty reason means the hook has already reported the fault, so only the busy state and
    // the cursor are reset.
    if (m_context.dialogues && !reason.isEmpty())
        m_context.dialogues->message(m_context.strings.text(1096).arg(QDir::toNativeSeparators(file), reason),
                                     m_context.strings.text(1097), DialogueService::Buttons::Ok,
                                     DialogueService::Icon::Critical);
    return false;
}

bool Starter::closedMeanwhile()
{
    if (!m_context.Closing)
        return false;
    // The user closed the window while start-up let events run: it ends here, without a word.
    if (m_splash)
        m_splash->hide();
    m_window.setBusy(false);
    return true;
}

namespace {

// Maximised, also where no window manager places the window (a bare virtual display).
void maximise(QWidget &window)
{
    if (const QScreen *screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(Qt::WindowMaximized);
}

} // namespace

void Starter::placeWindow()
{
    SettingsStore &s = m_context.settings;
    // When the window has no screen yet, 800×600 pixels is assumed.
    const QSize screen = m_window.screen() ? m_window.screen()->size() : QSize(800, 600);
    const double tx = ScreenScale::twipsPerPixelX(&m_window), ty = ScreenScale::twipsPerPixelY(&m_window);
    // The screen size is compared in twips as rounded strings; for example, 1920 pixels at 15
    // twips per pixel gives "28800".
    const QString scrWidth = num(screen.width() * tx), scrHeight = num(screen.height() * ty);
    const QString window = QStringLiteral("Window");
    if (s.get(window, QStringLiteral("ScrWidth")) == scrWidth &&
        s.get(window, QStringLiteral("ScrHeight")) == scrHeight) {
        const QString lang = s.get(QStringLiteral("Locale"), QStringLiteral("LangID"));
        const QString version = s.get(QStringLiteral("Version"), QStringLiteral("Number"));
        // The screen is the same but the language or the program version has changed, so the
        // window is maximised and the layout is captured again.
        if (lang != languageId() || version != AppContext::ProgramVersion()) {
            maximise(m_window);
            m_capture = true;
        } else {
            // A stored state of 0 restores the saved size, 1 minimises the window, and any other
            // value maximises it.
            const int state = s.get(window, QStringLiteral("WindowState")).toInt();
            if (state == 0) {
                m_window.setWindowState(Qt::WindowNoState);
                // The stored size in twips is converted back to pixels and rounded, so 12000 twips
                // at 15 per pixel gives 800; the result is kept to at least 200×150.
                const int w = int(s.get(window, QStringLiteral("FormWidth")).toDouble() / tx + 0.5);
                const int h = int(s.get(window, QStringLiteral("FormHeight")).toDouble() / ty + 0.5);
                m_window.setGeometry(0, 0, std::max(w, 200), std::max(h, 150));
            } else {
                if (state == 1)
                    m_window.setWindowState(Qt::WindowMinimized);
                else
                    maximise(m_window);
            }
        }
    } else {
        // A different screen size is remembered, and the window is maximised with a fresh capture.
        s.save(window, QStringLiteral("ScrWidth"), scrWidth);
        s.save(window, QStringLiteral("ScrHeight"), scrHeight);
        maximise(m_window);
        m_capture = true;
    }
    if (m_capture) {
        // The maximised width: the screen's available width when the window is not shown yet.
        const QScreen *sc = m_window.screen();
        const int width = sc ? sc->availableGeometry().width() : m_window.width();
        s.save(window, QStringLiteral("FullFormWidth"), num(width * tx));
        s.save(window, QStringLiteral("FormWidth"), num(width * tx));
        s.save(QStringLiteral("Locale"), QStringLiteral("LangID"), languageId());
        s.save(QStringLiteral("Version"), QStringLiteral("Number"), AppContext::ProgramVersion());
    }
    // A missing key reads as "2".
    m_context.FullFormWidth = int32_t(s.get(window, QStringLiteral("FullFormWidth"), QStringLiteral("2")).toDouble());
    m_context.FormWidth = int32_t(s.get(window, QStringLiteral("FormWidth"), QStringLiteral("2")).toDouble());
}

namespace {

// The main window is painted once, when it is set up: every paint on the way would wait for the
// display server to take the one before, and meanwhile the user watches the splash.
class PaintHold
{
public:
    // While this exists the window does not repaint; release() can be called more than once, and
    // the destructor restores painting on every early return.
    explicit PaintHold(QWidget &window) : m_window(window) { m_window.setUpdatesEnabled(false); }
    ~PaintHold() { release(); }
    PaintHold(const PaintHold &) = delete;
    PaintHold &operator=(const PaintHold &) = delete;
    void release()
    {
        if (m_held)
            m_window.setUpdatesEnabled(true);
        m_held = false;
    }

private:
    QWidget &m_window;
    bool m_held = true;
};

} // namespace

bool Starter::Application()
{
    AppContext &c = m_context;
    MDIForm1 &w = m_window;
    GUIClass gui(w);

    // 1. The splash.
    m_splash = std::make_unique<Aboutform>(c.strings);
    m_splash->setCursor(Qt::WaitCursor);
    WindowPosClass::BringToFront(m_splash.get());
    m_splash->show();
    // Pumping events here paints the splash and lets a close by the user be seen straight away.
    QCoreApplication::processEvents();
    QElapsedTimer started;
    started.start();
    if (closedMeanwhile())
        return false;

    // The data the program cannot run without.
    QString problem;
    // The message from the file check is already complete, so it is shown directly instead of
    // going through fail().
    if (!checkDataFiles(c, &problem)) {
        m_splash->hide();
        if (c.dialogues)
            c.dialogues->message(problem, c.strings.text(1097), DialogueService::Buttons::Ok,
                                 DialogueService::Icon::Critical);
        return false;
    }

    // 2-6. Window placement and scale.
    placeWindow();
    const ScreenScale scale(w);
    // Controls are resized only when the scale differs from 1 on an axis.
    if (scale.X() != 1.0 || scale.Y() != 1.0)
        scale.ResizeControlsOn(w);

    // 7. Captions.
    Language::MDIForm(w, c.strings);
    // Busy is cleared again by fail(), by closedMeanwhile() and at the end of a successful run.
    w.setBusy(true);

    // 8. Tunings and chord types.
    QString error, file;
    // An empty hook skips its step; file and error are shared by every hook and are read only when
    // that hook returns false.
    if (m_hooks.fillTuningTypes && !m_hooks.fillTuningTypes(&file, &error))
        return fail(file, error);
    if (closedMeanwhile())
        return false;
    if (m_hooks.fillChordData && !m_hooks.fillChordData(&file, &error))
        return fail(file, error);
    if (closedMeanwhile())
        return false;

    // 9. The pick panel shows only the strings until the pick set-up opens it.
    if (QWidget *pickPanel = w.control(QStringLiteral("SSPanel5")))
        if (QWidget *pickTabs = w.control(QStringLiteral("SSTabStrums")))
            pickPanel->resize(pickTabs->x(), pickPanel->height());

    // 10-11. The window, disabled while it is set up.
    w.setEnabled(false);
    // Painting stays held until stage 24 releases it, or until any earlier return does.
    PaintHold paintHold(w);
    c.Expert().Init(QStringLiteral("304"), 0);
    c.Expert().RollHelp();
    QCoreApplication::processEvents();
    if (closedMeanwhile())
        return false;
    w.show();
    QCoreApplication::processEvents();
    if (closedMeanwhile())
        return false;

    // 12. Note colours for the guitar.
    std::array<QColor, 7> colours;
    for (int k = 0; k < 7; ++k)
        colours[size_t(k)] = w.rootPanel()->swatch(k)->FillColor();
    if (m_hooks.setNoteColours)
        m_hooks.setNoteColours(colours);

    // 13.
    w.guitar()->raise();
    c.ActionCode = Action::None;
    c.Expert().Init(QStringLiteral("041"), 0);
    c.Expert().RollHelp();
    QCoreApplication::processEvents();
    if (closedMeanwhile())
        return false;

    // 14-15. The maximised width and the layout capture.
    const double tx = ScreenScale::twipsPerPixelX(&w);
    // For a maximised window, the widths derived from the screen in placeWindow are replaced by
    // the window's actual width in twips.
    if (w.windowState() & Qt::WindowMaximized) {
        c.FullFormWidth = c.FormWidth = int32_t(w.width() * tx + 0.5);
        c.settings.save(QStringLiteral("Window"), QStringLiteral("FullFormWidth"), QString::number(c.FullFormWidth));
        c.settings.save(QStringLiteral("Window"), QStringLiteral("FormWidth"), QString::number(c.FormWidth));
    }
    // The layout is captured only when placeWindow found a new screen, language or version.
    if (m_capture)
        ScreenScale::captureLayout(w, c.settings);

    // 16-17. Scales and the guitar picture.
    if (m_hooks.addScales && !m_hooks.addScales(&file, &error))
        return fail(file, error);
    if (closedMeanwhile())
        return false;
    if (m_hooks.displayGuitar && !m_hooks.displayGuitar(&file, &error))
        return fail(file, error);
    if (closedMeanwhile())
        return false;
    // Only the stored value "-1" mirrors the window.
    if (c.settings.get(QStringLiteral("Guitar File"), QStringLiteral("Mirror")) == QLatin1String("-1"))
        ScreenScale::Mirror(w, true);
    w.guitar()->show();
    w.PositionGuitar();

    // 18-20. MIDI, the picks folders and the picks.
    if (m_hooks.initMidi)
        m_hooks.initMidi();
    if (closedMeanwhile())
        return false;
    c.PicksFolder = c.paths.userPath(QStringLiteral("Picks/"));
    c.PicksBackupFolder = c.paths.userPath(QStringLiteral("Picks/backup/"));
    c.PicksLibraryFolder = c.paths.userPath(QStringLiteral("Picks/library/"));
    if (m_hooks.initPicks)
        m_hooks.initPicks();
    if (closedMeanwhile())
        return false;

    // 21-22. Tempo and the first tuning.
    w.tempoPanel()->setValue(TempoSoundPanel::StartValue);
    // Without the hook, the first entry of the tuning combo is selected, if the combo exists and
    // has entries.
    if (m_hooks.selectFirstTuning)
        m_hooks.selectFirstTuning();
    else if (auto *tunings = w.control<QComboBox>(QStringLiteral("combo1")); tunings && tunings->count() > 0)
        tunings->setCurrentIndex(0);
    if (closedMeanwhile())
        return false;

    // 23. The Library chords task.
    c.CurrentTask = Task::Library;
    if (m_hooks.resetChordType)
        m_hooks.resetChordType();
    w.showTab(0);
    w.tasks().SwitchTask(Action::Enter);
    c.PreviousTask = Task::Designer;
    if (QAction *key0 = w.action(QStringLiteral("key(0)")))
        key0->setChecked(false);
    if (closedMeanwhile())
        return false;

    // 24. The splash stays up at least the minimum time in all.
    paintHold.release();
    // With the 1000 ms default and 400 ms already spent, a local event loop runs for 600 ms so the
    // UI stays responsive; nothing is waited for once the minimum has passed.
    const qint64 left = minimumSplashMs - started.elapsed();
    if (left > 0) {
        QCoreApplication::processEvents();
        QEventLoop wait;
        QTimer::singleShot(int(left), &wait, &QEventLoop::quit);
        wait.exec();
        QCoreApplication::processEvents();
    }
    m_splash->hide();
    m_splash.reset();
    if (closedMeanwhile())
        return false;

    // 25. A song from the command line, or the welcome message.
    if (!c.commandLineSong.isEmpty()) {
        // StartupDone is raised before openSong runs, as well as at the end.
        c.StartupDone = true;
        if (m_hooks.openSong)
            m_hooks.openSong(c.commandLineSong);
    } else {
        const bool maximised = w.windowState() & Qt::WindowMaximized;
        // The demonstration item is enabled only for a maximised window, which matches the welcome
        // text's mention of it.
        if (maximised)
            w.enableIfAvailable(QStringLiteral("DemoHelp"), true);
        if (c.dialogues)
            c.dialogues->message(welcomeMessage(maximised), c.strings.text(1094), DialogueService::Buttons::Ok,
                                 DialogueService::Icon::Information);
    }

    // 26.
    w.setEnabled(true);
    // The play button follows whether strummerButton is available.
    w.PlayButton()->setEnabled(w.isAvailable(QStringLiteral("strummerButton")));
    c.StartupDone = true;
    w.setBusy(false);
    return true;
}

QString Starter::welcomeMessage(bool maximised) const
{
    const StringTable &s = m_context.strings;
    // A hook, when present, takes precedence over the stored setting.
    const bool rightHanded = m_hooks.guitarOrientation
                                 ? m_hooks.guitarOrientation() == 1
                                 : m_context.settings.get(QStringLiteral("Guitar size"),
                                                          QStringLiteral("Left handed")) == QLatin1String("1");
    const bool lap = m_hooks.guitarMirror ? m_hooks.guitarMirror() == 1
                                          : m_context.settings.get(QStringLiteral("Guitar File"),
                                                                   QStringLiteral("Mirror")) == QLatin1String("1");
    // The message is text 18, then 17 or 16 for the orientation, then 19 or 42 for the view.
    QString text = s.text(18) + s.text(rightHanded ? 17 : 16) + s.text(lap ? 19 : 42);
    // The lessons and the demonstrations are pointed at only where their menu items work.
    if (m_window.isAvailable(QStringLiteral("Lessons")))
        text += QStringLiteral("\n\n") + s.text(320);
    if (maximised && m_window.isAvailable(QStringLiteral("DemoHelp")))
        text += QStringLiteral("\n\n") + s.text(20);
    return text;
}
