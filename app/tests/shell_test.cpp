/*
 * Tests for the program's shell: screen-scale factors and how they rescale secondary windows,
 * message boxes and the main window's layout, the application name, message boxes, the resize
 * timer, the tutorial panel, file dialogues, the help window and the Starter's start-up sequence.
 * Most tests build a TestContext whose dialogue service records each request in `requests` and
 * answers from queued `fileNames`, so checks read that list instead of showing real boxes.
 * RunningProgramTest starts the whole program first, while ShellTest and StarterTest build only
 * the main window on a fresh context. The Starter tests pass hooks or settings so that each
 * start-up branch can be driven on its own.
 */
#include "aboutform.h"
#include "dialogueclass.h"
#include "expertclass.h"
#include "helpwindow.h"
#include "language.h"
#include "mdiform1.h"
#include "programfixture.h"
#include "screenscale.h"
#include "shapes.h"
#include "starter.h"
#include "startup.h"
#include "stringpanel.h"
#include "temposound.h"
#include "widgetdialogues.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

TEST(ScreenScaleTest, FactorsFromScreenAndWidth)
{
    // Identical design and screen sizes with equal pixel sizes give factors of 1 on every axis.
    const ScreenScale design(12000, 9000, 5000, 5000, 15, 15);
    EXPECT_DOUBLE_EQ(design.X(), 1.0);
    EXPECT_DOUBLE_EQ(design.Y(), 1.0);
    EXPECT_DOUBLE_EQ(design.PixelX(), 1.0);
    // Worked: ratio 9600/19200 = 0.5, X = 19200/12000 × 0.5 = 0.8, Y = 12000 × 0.5 / 9000, and
    // PixelX = 15/12 = 1.25.
    const ScreenScale half(19200, 12000, 9600, 19200, 12, 15);
    EXPECT_DOUBLE_EQ(half.ratio(), 0.5);
    EXPECT_DOUBLE_EQ(half.X(), 0.8);
    EXPECT_DOUBLE_EQ(half.Y(), 12000 * 0.5 / 9000);
    EXPECT_DOUBLE_EQ(half.PixelX(), 1.25);
    // A zero fourth argument falls back to a ratio of 1 rather than dividing by it.
    const ScreenScale unknown(12000, 9000, 2, 0, 0, 0); // a width never stored cannot divide by zero
    EXPECT_DOUBLE_EQ(unknown.ratio(), 1.0);
}

// Secondary windows are rescaled once, by the main window's factors: sizes and places by X and
// Y, fonts by the font scale; a control's own font too, without counting the window's twice.
TEST(ScreenScaleTest, ASecondaryWindowsControlsAndFontsFollowTheFactors)
{
    // A Qt::Tool widget with no parent is its own top-level window, as a secondary form is.
    QWidget window(nullptr, Qt::Tool);
    QFont designed = window.font();
    designed.setPointSizeF(8);
    window.setFont(designed);
    window.resize(200, 100);
    auto *placed = new QLabel(QStringLiteral("placed"), &window);
    placed->setGeometry(10, 20, 100, 30);
    auto *bold = new QLabel(QStringLiteral("bold"), &window);
    QFont boldFont = bold->font();
    boldFont.setBold(true);
    bold->setFont(boldFont);
    auto *fixed = new QFrame(&window);
    fixed->setFixedSize(40, 20);
    auto *list = new QListWidget(&window); // a composite control: its inner parts are its own
    list->setGeometry(0, 0, 50, 50);
    const QRect viewport = list->viewport()->geometry();

    // X = 2 and Y = 1.5 here, so 200×100 becomes 400×150, the label at (10,20,100,30) becomes
    // (20,30,200,45), and the 8-point font becomes 12.
    ScreenScale(12000 * 2, 9000 * 1.5, 1, 1, 15, 15).ResizeControlsOn(window);
    EXPECT_EQ(window.size(), QSize(400, 150));
    EXPECT_EQ(placed->geometry(), QRect(20, 30, 200, 45));
    // A fixed size is scaled through both its minimum and its maximum, so the frame stays fixed at
    // the new size.
    EXPECT_EQ(fixed->minimumSize(), QSize(80, 30));
    EXPECT_EQ(fixed->maximumSize(), QSize(80, 30));
    EXPECT_DOUBLE_EQ(window.font().pointSizeF(), 12);
    EXPECT_DOUBLE_EQ(placed->font().pointSizeF(), 12);
    // The bold label carries its own font, yet it ends at 12 points rather than 18, so the
    // window's factor is not applied to it a second time; its bold weight is kept.
    EXPECT_DOUBLE_EQ(bold->font().pointSizeF(), 12);
    EXPECT_TRUE(bold->font().bold());
    // Widgets inside a composite control such as the list's viewport are not resized directly; the
    // control lays them out itself.
    EXPECT_EQ(list->viewport()->geometry().size(), viewport.size()) << "left to the list until it is laid out";

    // Factors of 1 leave a window as it was designed.
    QWidget unchanged(nullptr, Qt::Tool);
    unchanged.setFont(designed);
    unchanged.resize(200, 100);
    ScreenScale(12000, 9000, 1, 1, 15, 15).ResizeControlsOn(unchanged);
    EXPECT_EQ(unchanged.size(), QSize(200, 100));
    EXPECT_DOUBLE_EQ(unchanged.font().pointSizeF(), 8);
}

// In the program every secondary window and message box is rescaled when it is first shown, once;
// menus and the main window are left alone.
TEST_F(RunningProgramTest, SecondaryWindowsAndMessageBoxesTakeTheScreenFactorsOnce)
{
    ASSERT_TRUE(started);
    // Doubling the form width against the full width forces factors above 1, whatever screen the
    // test runs on.
    c.context.FormWidth = 2 * c.context.FullFormWidth; // factors other than 1 on any screen
    const ScreenScale scale(*window);
    ASSERT_GT(scale.fontScale(), 1.0);
    const double windowFont = window->font().pointSizeF();

    // Parented to the main window but flagged Qt::Tool, so it is shown as a separate window and
    // goes through the first-show rescale.
    QWidget secondary(window, Qt::Tool);
    auto *label = new QLabel(QStringLiteral("text"), &secondary);
    const double designed = label->font().pointSizeF();
    secondary.show();
    EXPECT_NEAR(label->font().pointSizeF(), designed * scale.fontScale(), 0.01);
    secondary.hide();
    // Hiding and showing again must not scale the font a second time.
    secondary.show();
    EXPECT_NEAR(label->font().pointSizeF(), designed * scale.fontScale(), 0.01) << "scaled once";

    // A window placed near the foot of the screen that grows with the factors is moved back onto
    // the screen's free area, and is never larger than it.
    const QRect free = window->screen()->availableGeometry();
    QWidget low(window, Qt::Tool);
    low.resize(free.width() * 2 / 3, free.height() / 3);
    low.move(free.right() - 40, free.bottom() - 30);
    low.show();
    // The window system may move the window after show(), so the check waits for those events
    // before reading its frame.
    QCoreApplication::processEvents(); // the second look, once the window system has placed it
    EXPECT_TRUE(free.contains(low.frameGeometry()))
        << "free " << free.width() << "x" << free.height() << ", frame " << low.frameGeometry().x() << ","
        << low.frameGeometry().y() << " " << low.frameGeometry().width() << "x" << low.frameGeometry().height();
    EXPECT_LE(low.width(), free.width());
    EXPECT_LE(low.height(), free.height());

    double boxFont = 0;
    // The message below runs its own modal loop; this zero-delay timer fires inside that loop,
    // records the visible box's font and accepts it so that message() can return.
    QTimer::singleShot(0, window, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                boxFont = box->font().pointSizeF();
                box->accept();
            }
    });
    WidgetDialogues(window).message(QStringLiteral("A message"), QString(), DialogueService::Buttons::Ok,
                                    DialogueService::Icon::Information);
    EXPECT_NEAR(boxFont, designed * scale.fontScale(), 0.01);
    // Rescaling secondary windows must leave the main window's own font untouched.
    EXPECT_DOUBLE_EQ(window->font().pointSizeF(), windowFont);
}

// Qt appends an application display name, when one is given, to the title of every window; the
// main window's title starts with the program's name, so none is given.
TEST(ProgramNameTest, TheWindowSystemIsGivenNoSecondProgramNameForTitles)
{
    // The application name is global to the process, so it is saved here and put back at the end
    // to keep later tests unaffected.
    const QString before = QCoreApplication::applicationName();
    NameApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("fretlark"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCoreApplication::setApplicationName(before);
}

namespace {

// Runs a dialogue and reads the message box it shows, then answers it with OK.
struct ShownBox
{
    QString title, text, details;
};

// show() blocks in a modal loop; a 5 ms poll timer, running inside that loop, waits for the active
// modal widget to be a QMessageBox, copies its title, text and details, and closes it with Ok. The
// timer is destroyed when the function returns, so it never fires after the box has gone.
template <typename Show> ShownBox readMessageBox(Show show)
{
    ShownBox seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The first ticks may come before the box is shown; they do nothing.
        if (!box)
            return;
        seen = {box->windowTitle(), box->text(), box->detailedText()};
        box->done(QMessageBox::Ok);
    });
    poll.start();
    show();
    return seen;
}

} // namespace

TEST(WidgetDialoguesTest, ABoxWithoutATitleNamesTheProgramAndKeepsTheDetailsBehindItsButton)
{
    WidgetDialogues dialogues;
    // Used only when a call passes an empty title, as the first message below does.
    dialogues.setDefaultTitle(QStringLiteral("Guitar Tabulon"));
    const ShownBox plain = readMessageBox([&] {
        dialogues.message(QStringLiteral("Stored."), QString(), DialogueService::Buttons::Ok,
                          DialogueService::Icon::Information);
    });
    EXPECT_EQ(plain.title, QStringLiteral("Guitar Tabulon"));
    EXPECT_EQ(plain.text, QStringLiteral("Stored."));
    EXPECT_TRUE(plain.details.isEmpty());
    const ShownBox detailed = readMessageBox([&] {
        // An explicit title, here the third argument, takes precedence over the default one, and
        // the second argument ends up as the box's detailed text.
        dialogues.detailedMessage(QStringLiteral("No sound."), QStringLiteral("alsa: cannot open"),
                                  QStringLiteral("Sound"), DialogueService::Buttons::Ok,
                                  DialogueService::Icon::Warning);
    });
    EXPECT_EQ(detailed.title, QStringLiteral("Sound"));
    EXPECT_EQ(detailed.text, QStringLiteral("No sound."));
    EXPECT_EQ(detailed.details, QStringLiteral("alsa: cannot open"));
}

class ShellTest : public ::testing::Test
{
protected:
    // Each test starts with the window's texts set from the string table.
    void SetUp() override { Language::MDIForm(window, c.context.strings); }
    TestContext c;
    MDIForm1 window{c.context};
};

TEST_F(ShellTest, CapturedLayoutIsRestoredTimesTheRatio)
{
    // Positions are stored in twips: 11Top is button 11's y in pixels times the twips per pixel.
    ScreenScale::captureLayout(window, c.context.settings);
    EXPECT_EQ(c.context.settings.get(QStringLiteral("Root"), QStringLiteral("11Top")).toDouble(),
              window.control(QStringLiteral("GroupPush3D1(11)"))->y() * ScreenScale::twipsPerPixelY(&window));
    EXPECT_NE(c.context.settings.get(QStringLiteral("WindowWidth"), QStringLiteral("chdPics")), QStringLiteral("0"));
    // A zero here shows that root buttons are not written to the WindowWidth section.
    EXPECT_EQ(c.context.settings.get(QStringLiteral("WindowWidth"), QStringLiteral("GroupPush3D1(0)")),
              QStringLiteral("0")); // root buttons keep to their own section
    const QRect saver = window.control(QStringLiteral("Saver"))->geometry();
    const QRect root = window.control(QStringLiteral("GroupPush3D1(4)"))->geometry();
    const QLineF line = window.stringPanel()->line(2)->line();

    // A full width of 12000 and a form width of 6000 give a ratio of one half.
    c.context.FullFormWidth = 12000;
    c.context.FormWidth = 6000;
    ScreenScale(window).ResizeMDIForm(window);
    auto half = [](const QRect &r) {
        // Rounds halves up: an x of 15 becomes int(7.5 + 0.5) = 8, the rounding the resized
        // geometry is expected to match.
        auto h = [](int v) { return int(v / 2.0 + 0.5); };
        return QRect(h(r.x()), h(r.y()), h(r.width()), h(r.height()));
    };
    EXPECT_EQ(window.control(QStringLiteral("Saver"))->geometry(), half(saver));
    EXPECT_EQ(window.control(QStringLiteral("GroupPush3D1(4)"))->geometry(), half(root));
    // String-panel lines are doubles, so their ends are halved exactly, with no rounding.
    EXPECT_DOUBLE_EQ(window.stringPanel()->line(2)->line().x2(), line.x2() / 2);
}

TEST_F(ShellTest, MirrorSwapsTheStringsAndTwiceRestores)
{
    const int top0 = window.stringPanel()->button(0)->y(), top5 = window.stringPanel()->button(5)->y();
    const double y1 = window.stringPanel()->line(1)->line().y1(), y6 = window.stringPanel()->line(6)->line().y1();
    ScreenScale::Mirror(window, true);
    EXPECT_EQ(window.stringPanel()->button(0)->y(), top5);
    EXPECT_EQ(window.stringPanel()->button(5)->y(), top0);
    EXPECT_DOUBLE_EQ(window.stringPanel()->line(1)->line().y1(), y6);
    EXPECT_EQ(c.context.settings.get(QStringLiteral("Guitar File"), QStringLiteral("Mirror")), QStringLiteral("-1"));
    ScreenScale::Mirror(window, false);
    EXPECT_EQ(window.stringPanel()->button(0)->y(), top0);
    EXPECT_DOUBLE_EQ(window.stringPanel()->line(1)->line().y1(), y1);
}

TEST_F(ShellTest, ASeriesOfResizesActsOnce)
{
    int ran = 0;
    QObject::connect(&window, &MDIForm1::resizeSettled, [&] { ++ran; });
    window.show();
    // Start-up is marked done before the resizes so that they are treated as user resizes.
    c.context.StartupDone = true;
    for (int i = 0; i < 4; ++i)
        window.resize(700 + 10 * i, 500);
    QTest::qWait(50);
    // After 50 ms the timer is still pending, because each of the four resizes restarted it, and
    // nothing has run yet.
    EXPECT_TRUE(window.resizeTimer()->isActive());
    // Waits up to 3 s for the single settled signal, then a further 100 ms to show that no second
    // one follows.
    QTRY_COMPARE_WITH_TIMEOUT(ran, 1, 3000);
    QTest::qWait(100);
    EXPECT_EQ(ran, 1);
}

TEST_F(ShellTest, ResizeActivateStoresTheWindowAndReentersTheTask)
{
    window.show();
    window.resize(640, 480);
    // A full width equal to the window's own width, in twips at 15 per pixel.
    c.context.FullFormWidth = 640 * 15;
    FormResizeClass::Activate(window);
    // The stored FormWidth is the window width converted to twips and rounded to the nearest whole
    // number.
    EXPECT_EQ(c.context.settings.get(QStringLiteral("Window"), QStringLiteral("FormWidth")),
              QString::number(int(window.width() * ScreenScale::twipsPerPixelX(&window) + 0.5)));
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(ShellTest, TutorialPanelShowsTheRolledMessages)
{
    // Initialising with message 304 and help context 10, then rolling, puts that text in the panel
    // and that context on the window.
    c.context.Expert().Init(QStringLiteral("304"), 10);
    c.context.Expert().RollHelp();
    EXPECT_EQ(window.tutorialPanel()->toPlainText(), c.context.strings.text(304));
    EXPECT_EQ(window.helpContext(), 10);
    EXPECT_EQ(window.tutorialPanel()->toolTip(), c.context.strings.text(95));
    // a string button's message goes to the panel without rolling
    window.provideCommand(QStringLiteral("SSRibbon1(2)"), [] {});
    window.stringPanel()->button(2)->click();
    EXPECT_EQ(window.tutorialPanel()->toPlainText(), c.context.strings.text(436));
    EXPECT_FALSE(window.stringPanel()->line(3)->isHidden());
}

TEST_F(ShellTest, RoundCornersShapesTheWindow)
{
    QWidget w;
    w.resize(200, 100);
    // With the last argument true all four corners are cut out of the mask: the top-left and
    // bottom-right pixels fall outside it and the centre stays inside.
    WindowPosClass::roundCorners(&w, 3, true);
    EXPECT_FALSE(w.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(w.mask().contains(QPoint(100, 50)));
    EXPECT_FALSE(w.mask().contains(QPoint(199, 99)));
    WindowPosClass::roundCorners(&w, 3, false); // only the top corners
    EXPECT_TRUE(w.mask().contains(QPoint(199, 99)));
    Aboutform about(c.context.strings);
    EXPECT_EQ(about.windowTitle(), c.context.strings.text(1009));
    EXPECT_TRUE(
        Aboutform::versionText(c.context.strings).startsWith(c.context.strings.text(1010) + QStringLiteral("4.3.")));
}

TEST_F(ShellTest, FileDialogueAndOutsideLaunches)
{
    DialogueClass d(c.dialogues, c.context.strings);
    // The "|" between description and pattern becomes a space and the pattern is put in
    // parentheses, the form Qt's file dialogues take.
    EXPECT_EQ(DialogueClass::dialogueFilter(QStringLiteral("Sequences(*.tbn)|*.tbn")),
              QStringLiteral("Sequences(*.tbn) (*.tbn)"));
    int err = -1;
    QString name = QStringLiteral("song.tbn"), title;
    // Mode 2 asks for a save dialogue; with no file name queued the request is answered as
    // cancelled.
    d.FileDialogue(QStringLiteral("t"), 2, err, QStringLiteral("S|*.tbn"), QStringLiteral("/tmp"), name, title);
    EXPECT_EQ(err, DialogueClass::Cancelled);
    ASSERT_EQ(c.dialogues.requests.size(), 1);
    EXPECT_EQ(c.dialogues.requests[0].kind, QStringLiteral("save"));
    c.dialogues.fileNames << QStringLiteral("/tmp/x/chosen.tbn");
    name.clear();
    // Mode 1 with a queued answer returns the full path in name and just the file name in title.
    d.FileDialogue(QStringLiteral("t"), 1, err, QStringLiteral("S|*.tbn"), QStringLiteral("/tmp"), name, title);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(name, QStringLiteral("/tmp/x/chosen.tbn"));
    EXPECT_EQ(title, QStringLiteral("chosen.tbn"));

    // a missing document is reported; an existing one goes to the desktop as a file address
    c.dialogues.requests.clear();
    // The missing file is reported through one dialogue request and the call returns false.
    EXPECT_FALSE(RunAppClass::OpenApp(&window, QStringLiteral("/no/such/tbx.htm"), c.dialogues, c.context.strings));
    EXPECT_EQ(c.dialogues.requests.size(), 1);
}

TEST_F(ShellTest, HelpPagesContentsContextsAndSearch)
{
    HelpWindow help(c.context.paths.shippedFile(QStringLiteral("Help")));
    // The help folder holds at least 11 pages; page 1 is the index, and context 10 opens the
    // library page.
    EXPECT_GE(help.pages().size(), 11);
    help.Choose(1);
    EXPECT_TRUE(help.currentFile().endsWith(QStringLiteral("index.htm")));
    help.showContext(10);
    EXPECT_TRUE(help.currentFile().endsWith(QStringLiteral("library.htm")));
    // Mixed-case words still find the page titled Tuning and capo, and a word found nowhere gives
    // an empty result.
    EXPECT_TRUE(help.search(QStringLiteral("capo TUNING")).contains(QStringLiteral("Tuning and capo")));
    EXPECT_FALSE(help.search(QStringLiteral("capo tuning")).contains(QStringLiteral("Keyboard")));
    EXPECT_TRUE(help.search(QStringLiteral("zzqx")).isEmpty());
    help.close();
}

class StarterTest : public ::testing::Test
{
protected:
    TestContext c;
    MDIForm1 window{c.context};
};

TEST_F(StarterTest, FirstRunCapturesTheLayoutAndWelcomes)
{
    {
        // Scoped so that the starter is destroyed before its stored settings are read back.
        Starter starter(c.context, window);
        // No minimum splash time, so the test does not wait, and a fixed language id so the stored
        // LangID is known.
        starter.minimumSplashMs = 0;
        starter.languageId = [] { return QStringLiteral("xx_YY"); };
        ASSERT_TRUE(starter.Application());
        EXPECT_TRUE(starter.layoutCaptured());
    }
    SettingsStore &s = c.context.settings;
    for (auto [section, key] : {std::pair{"Window", "ScrWidth"}, {"Window", "FullFormWidth"}, {"Window", "FormWidth"}})
        EXPECT_NE(s.get(QLatin1String(section), QLatin1String(key), QString()), QString()) << key;
    EXPECT_EQ(s.get(QStringLiteral("Locale"), QStringLiteral("LangID")), QStringLiteral("xx_YY"));
    EXPECT_EQ(s.get(QStringLiteral("Version"), QStringLiteral("Number")), AppContext::ProgramVersion());
    EXPECT_NE(s.get(QStringLiteral("Root"), QStringLiteral("11Top")), QStringLiteral("0"));
    EXPECT_TRUE(c.context.StartupDone);
    EXPECT_EQ(c.context.CurrentTask, Task::Library);
    // A first run ends in the Library task, with Designer recorded as the previous task.
    EXPECT_EQ(c.context.PreviousTask, Task::Designer);
    EXPECT_TRUE(window.isEnabled());
    ASSERT_EQ(c.dialogues.requests.size(), 1);
    const StringTable &t = c.context.strings;
    // On a first run the only dialogue is the welcome, built from texts 18, 17 and 19 under title
    // 1094.
    EXPECT_EQ(c.dialogues.requests[0].text, t.text(18) + t.text(17) + t.text(19));
    EXPECT_EQ(c.dialogues.requests[0].title, t.text(1094));
    // The tempo panel is set to 122.88 by start-up.
    EXPECT_EQ(window.tempoPanel()->value(), 122.88);
}

TEST_F(StarterTest, SameScreenLanguageAndVersionKeepsTheLayout)
{
    {
        Starter first(c.context, window);
        first.minimumSplashMs = 0;
        first.languageId = [] { return QStringLiteral("xx_YY"); };
        ASSERT_TRUE(first.Application());
    }
    // A second window and starter on the same context see the screen, language and version the
    // first run stored, so the layout is not captured again.
    MDIForm1 again(c.context);
    Starter second(c.context, again);
    second.minimumSplashMs = 0;
    second.languageId = [] { return QStringLiteral("xx_YY"); };
    // A song given on the command line suppresses the welcome message.
    c.context.commandLineSong = QStringLiteral("/tmp/some.tbn"); // kept for the song reader: no welcome
    c.dialogues.requests.clear();
    ASSERT_TRUE(second.Application());
    EXPECT_FALSE(second.layoutCaptured());
    EXPECT_TRUE(c.dialogues.requests.isEmpty());
}

TEST_F(StarterTest, WelcomeMessageFollowsTheGuitarSettings)
{
    Starter starter(c.context, window);
    const StringTable &t = c.context.strings;
    // With left handed and mirror both set to -1, the welcome uses texts 16 and 42 in place of 17
    // and 19.
    c.context.settings.save(QStringLiteral("Guitar size"), QStringLiteral("Left handed"), QStringLiteral("-1"));
    c.context.settings.save(QStringLiteral("Guitar File"), QStringLiteral("Mirror"), QStringLiteral("-1"));
    const QString guitar = t.text(18) + t.text(16) + t.text(42);
    // Lessons and demonstrations are mentioned only once their menu items work.
    EXPECT_EQ(starter.welcomeMessage(true), guitar);
    // Once Lessons has a command, text 320 is added whatever the argument; DemoHelp's text 20 is
    // added only when the argument is true.
    window.provideCommand(QStringLiteral("Lessons"), [] {});
    EXPECT_EQ(starter.welcomeMessage(false), guitar + QStringLiteral("\n\n") + t.text(320));
    EXPECT_EQ(starter.welcomeMessage(true), guitar + QStringLiteral("\n\n") + t.text(320));
    window.provideCommand(QStringLiteral("DemoHelp"), [] {});
    EXPECT_EQ(starter.welcomeMessage(true),
              guitar + QStringLiteral("\n\n") + t.text(320) + QStringLiteral("\n\n") + t.text(20));
    EXPECT_EQ(starter.welcomeMessage(false), guitar + QStringLiteral("\n\n") + t.text(320));
}

// The window is shown before start-up is over and lets events run: a user who closes it then
// ends the start-up at its next step, so that no hidden program is left waiting for events.
TEST(StarterCloseTest, ACloseDuringStartupEndsItAtTheNextStep)
{
    // Each pass closes the window in a different start-up step, with a fresh context and window,
    // to show that start-up stops there and runs no later step.
    const QStringList steps = {QStringLiteral("fillTuningTypes"), QStringLiteral("addScales"),
                               QStringLiteral("displayGuitar"),   QStringLiteral("initMidi"),
                               QStringLiteral("initPicks"),       QStringLiteral("selectFirstTuning")};
    for (const QString &closeIn : steps) {
        SCOPED_TRACE(closeIn.toStdString());
        TestContext c;
        MDIForm1 window(c.context);
        QStringList ran;
        auto step = [&](const QString &name) {
            ran << name;
            if (name == closeIn)
                window.close();
        };
        auto dataStep = [&](const QString &name) {
            // The returned hook outlives dataStep's call, so the name is captured by copy; step is
            // captured by reference and lives for the whole loop pass.
            return [&, name](QString *, QString *) {
                step(name);
                return true;
            };
        };
        StartupHooks hooks;
        hooks.fillTuningTypes = dataStep(QStringLiteral("fillTuningTypes"));
        hooks.addScales = dataStep(QStringLiteral("addScales"));
        hooks.displayGuitar = dataStep(QStringLiteral("displayGuitar"));
        hooks.initMidi = [&] { step(QStringLiteral("initMidi")); };
        hooks.initPicks = [&] { step(QStringLiteral("initPicks")); };
        hooks.selectFirstTuning = [&] { step(QStringLiteral("selectFirstTuning")); };
        Starter starter(c.context, window, hooks);
        starter.minimumSplashMs = 0;
        // Application reports failure, the context is marked closing and start-up is left
        // unfinished.
        EXPECT_FALSE(starter.Application());
        EXPECT_EQ(ran.last(), closeIn) << "no step after the close";
        EXPECT_TRUE(c.context.Closing);
        EXPECT_FALSE(c.context.StartupDone);
        EXPECT_TRUE(c.dialogues.requests.isEmpty()) << "no welcome";
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(StarterTest, AMissingDataFileEndsStartupWithAClearMessage)
{
    // A shipped-data folder holding the real Chords.INI beside an empty chords.dat; user data
    // comes from the fixture's own folder.
    QTemporaryDir shipped;
    QFile::copy(c.context.paths.shippedFile(QStringLiteral("Chords.INI")),
                shipped.filePath(QStringLiteral("Chords.INI")));
    QFile(shipped.filePath(QStringLiteral("chords.dat"))).open(QIODevice::WriteOnly); // empty: damaged
    AppContext other(DataPaths(shipped.path(), c.user.path()));
    // The strings are copied so that the error text can be compared with the fixture's table.
    other.strings = c.context.strings;
    QString message;
    // The data-file check fails on its own, and its message names the damaged file and includes
    // text 1099.
    EXPECT_FALSE(Starter::checkDataFiles(other, &message));
    EXPECT_TRUE(message.contains(QStringLiteral("chords.dat")));
    EXPECT_TRUE(message.contains(c.context.strings.text(1099)));

    // Routing the other context's dialogues to the fixture's recorder lets the failed start-up's
    // message be read, with title 1097.
    other.dialogues = &c.dialogues;
    MDIForm1 w(other);
    Starter starter(other, w);
    EXPECT_FALSE(starter.Application());
    ASSERT_EQ(c.dialogues.requests.size(), 1);
    EXPECT_EQ(c.dialogues.requests[0].title, c.context.strings.text(1097));
    EXPECT_FALSE(other.StartupDone);
}
