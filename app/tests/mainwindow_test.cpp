/*
 * Tests the main window's menus, buttons, tabs, panels and command enabling. The fixture builds
 * the window on a test context and loads its captions from the string table. It registers a
 * logging tool for every task and enters the library task, so each test can check clicks and menu
 * items by the action codes they leave. Tests reach widgets through the window's menu, action and
 * control lookups and compare captions with string-table entries. The last test checks the caption
 * fitter on a lone button outside the fixture.
 */
#include "captionfitter.h"
#include "chordtypemenus.h"
#include "guiclass.h"
#include "language.h"
#include "mdiform1.h"
#include "programfixture.h"
#include "rootpanel.h"
#include "shapes.h"
#include "storedstrip.h"
#include "tbxplaybutton.h"
#include "temposound.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// Logs the action codes it is asked to carry out.
class CodeTool : public Tool
{
public:
    // Keeps references to the context and to the fixture's code list, so both must outlive the
    // tool.
    CodeTool(AppContext &c, QList<int> &codes) : m_c(c), m_codes(codes) {}
    // Logs the context's ActionCode as it stands when Exec runs and ignores the argument, so a
    // test sees the code the window set before it dispatched to the tool.
    void Exec(int16_t) override { m_codes << m_c.ActionCode; }
    // The other overrides do nothing, so only Exec leaves a trace in the log.
    void Help() override {}
    void reset() override {}
    void Initialize() override {}

private:
    AppContext &m_c;
    QList<int> &m_codes;
};

class MainWindowTest : public ::testing::Test
{
protected:
    // Captions are loaded before anything else so every widget text comes from the table. Entering
    // the task runs the registered tool, and the log is cleared afterwards so each test starts
    // empty.
    void SetUp() override
    {
        Language::MDIForm(window, c.context.strings);
        c.context.CurrentTask = Task::Library;
        c.context.StartupDone = true;
        // Registers a factory for each task value from Library through Sequencer inclusive, so the
        // loop relies on the task values being consecutive integers.
        for (int task = Task::Library; task <= Task::Sequencer; ++task)
            window.tasks().registerTool(task, [this] { return std::make_unique<CodeTool>(c.context, codes); });
        window.tasks().SwitchTask(Action::Enter);
        codes.clear();
    }
    // Caption at index n of the context's string table, used to compare widget texts.
    QString text(int n) const { return c.context.strings.text(n); }

    QList<int> codes;
    TestContext c;
    // Declared after codes and c, so the window is built after them and destroyed before them, and
    // its reference to c.context stays valid.
    MDIForm1 window{c.context};
};

} // namespace

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrderWithCaptionsFromTheTable)
{
    // One menu's object name, the table index of its title, and the object names expected of its
    // non-separator entries, in order.
    struct MenuCase
    {
        const char *menu;
        int title;
        QStringList items;
    };
    const MenuCase menus[] = {
        {"mnuFile",
         231,
         {"NewM", "FileChoice(0)", "FileChoice(1)", "FileChoice(2)", "FileChoice(3)", "PrintChoice(0)",
          "PrintChoice(1)", "ExitChoice"}},
        {"mnuEdit",
         293,
         {"CopyM", "CopyCartouche", "Copy2M", "PasteM", "DeleteAllM", "DeleteM", "MuteM", "RestartM", "StoreM"}},
        {"mnuBuilder", 241, {"TaskMenu(0)", "TaskMenu(1)", "TaskMenu(2)", "TaskMenu(3)", "TaskMenu(4)"}},
        {"mnuPlay", 301, {"StrumM", "SoundMenu"}},
        {"mnuSetup", 235, {"MIDIMenu", "StrumMenu", "TuningMenu", ""}},
        {"mnuHelp",
         246,
         {"HelpContents", "HelpSearch", "Lessons", "JazzHelp", "melodyHelp", "DemoHelp", "HelpAbout", "HelpWeb"}},
    };
    for (const MenuCase &m : menus) {
        QMenu *menu = window.menu(QLatin1String(m.menu));
        ASSERT_NE(menu, nullptr) << m.menu;
        EXPECT_EQ(menu->title(), text(m.title));
        QStringList names;
        // Separators are skipped and a submenu entry becomes an empty string, so the "" listed
        // under mnuSetup stands for a submenu in fourth place.
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                names << (a->menu() ? QString() : a->objectName());
        EXPECT_EQ(names, m.items) << m.menu;
    }
    EXPECT_EQ(window.action(QStringLiteral("FileChoice(3)"))->text(), text(376));
    // The mute item's caption gets a leading "&" mnemonic that the table entry lacks.
    EXPECT_EQ(window.action(QStringLiteral("MuteM"))->text(), QStringLiteral("&") + text(379));
    // This caption is two table entries joined together, and the window title is a table entry
    // followed by " -".
    EXPECT_EQ(window.action(QStringLiteral("melodyHelp"))->text(), text(128) + text(459));
    EXPECT_EQ(window.action(QStringLiteral("key(3)"))->text(), QStringLiteral("C"));
    EXPECT_EQ(window.action(QStringLiteral("Trans(11)"))->text(), QStringLiteral("Ab"));
    EXPECT_EQ(window.windowTitle(), text(1094) + QStringLiteral(" -"));
}

TEST_F(MainWindowTest, TheLookComesFromTheStyleSheetResource)
{
    // Finding the MDIClient selector in the window's style sheet is taken as proof that the style
    // sheet resource was read and applied.
    EXPECT_TRUE(window.styleSheet().contains(QStringLiteral("QWidget#MDIClient"))) << "mainwindow.qss was not read";
}

TEST_F(MainWindowTest, CommandsOfLaterPartsArePresentAndDisabledUntilProvided)
{
    // None of these commands has a handler yet, so each action must be disabled and isAvailable
    // must agree.
    for (const char *name : {"NewM", "FileChoice(0)", "FileChoice(3)", "PrintChoice(0)", "CopyM", "StrumM", "SoundMenu",
                             "MIDIMenu", "TuningMenu", "BackMenu", "SeqM", "Lessons", "DemoHelp", "mScales"}) {
        QAction *a = window.action(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->isEnabled()) << name;
        EXPECT_FALSE(window.isAvailable(QLatin1String(name)));
    }
    for (const char *name : {"strummerButton", "Sound", "Command3D2", "SSRibbon1(0)"})
        EXPECT_FALSE(window.control(QLatin1String(name))->isEnabled()) << name;
    GUIClass gui(window);
    // Enabling the open and print group does not turn on FileChoice(0) while no handler has been
    // provided for it.
    gui.EnableOpenPrint(true);
    EXPECT_FALSE(window.action(QStringLiteral("FileChoice(0)"))->isEnabled());

    int opened = 0;
    // Once a handler is provided, the same group call enables the item. Triggering it runs the
    // handler exactly once, and disabling the group turns it off again.
    window.provideCommand(QStringLiteral("FileChoice(0)"), [&] { ++opened; });
    gui.EnableOpenPrint(true);
    EXPECT_TRUE(window.action(QStringLiteral("FileChoice(0)"))->isEnabled());
    window.action(QStringLiteral("FileChoice(0)"))->trigger();
    EXPECT_EQ(opened, 1);
    gui.EnableOpenPrint(false);
    EXPECT_FALSE(window.action(QStringLiteral("FileChoice(0)"))->isEnabled());
}

TEST_F(MainWindowTest, ButtonsAndMenusSendTheirActionCodes)
{
    GUIClass gui(window);
    // The buttons are made visible and enabled first so the clicks below reach them.
    gui.VisibleControls(true, true, true, true, false, false, false);
    gui.EnableControls(true, true, true, true, true, true, true, true, false, false, false);
    // Each button and its menu counterpart below must log the same single code. The log is cleared
    // per case, so a stray or doubled code fails the test.
    const std::pair<const char *, int> buttons[] = {{"Saver", 20}, {"Backer", 17}, {"Deleter", 18}, {"DeleteAll", 23}};
    for (auto [name, code] : buttons) {
        codes.clear();
        QTest::mouseClick(window.control<QPushButton>(QLatin1String(name)), Qt::LeftButton);
        EXPECT_EQ(codes, QList<int>{code}) << name;
    }
    const std::pair<const char *, int> items[] = {
        {"StoreM", 20}, {"RestartM", 17}, {"DeleteM", 18}, {"DeleteAllM", 23}};
    for (auto [name, code] : items) {
        codes.clear();
        window.action(QLatin1String(name))->trigger();
        EXPECT_EQ(codes, QList<int>{code}) << name;
    }
    codes.clear();
    window.control<QPushButton>(QStringLiteral("cmdExpert"))->click();
    // The expert button logs 211, and afterwards the context's ActionCode is back at Action::None.
    EXPECT_EQ(codes, QList<int>{211});
    EXPECT_EQ(c.context.ActionCode, Action::None);
}

TEST_F(MainWindowTest, TabsCarryTooltipsAndSwitchTasks)
{
    QTabBar *tabs = window.taskTabs();
    // Tooltip and caption table indices for the five tabs, matched by index.
    const int tips[] = {98, 99, 100, 101, 266};
    const int captions[] = {230, 229, 228, 227, 254};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tabs->tabToolTip(i), text(tips[i]));
        EXPECT_EQ(tabs->tabText(i), text(captions[i]));
    }
    // Choosing TaskMenu(1) switches to the Designer, moves the tab bar to index 1, and the
    // Designer's tool logs code 1.
    window.action(QStringLiteral("TaskMenu(1)"))->trigger();
    EXPECT_EQ(c.context.CurrentTask, Task::Designer);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(codes, (QList<int>{1}));
    // no stored chords: the Stored chords tab is refused and the tab goes back
    window.action(QStringLiteral("TaskMenu(3)"))->trigger();
    EXPECT_EQ(c.context.CurrentTask, Task::Designer);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // The refused switch is reported through exactly one dialogue request, whose text is table
    // entry 61.
    ASSERT_EQ(c.dialogues.requests.size(), 1);
    EXPECT_EQ(c.dialogues.requests[0].text, text(61));
}

TEST_F(MainWindowTest, RootButtonsAndTransposition)
{
    RootPanel *roots = window.rootPanel();
    // Buttons are zero-based but roots are one-based: button(3) selects root 4, and key(3) names
    // that root.
    QTest::mouseClick(roots->button(3), Qt::LeftButton); // C
    EXPECT_EQ(codes, QList<int>{4});
    EXPECT_EQ(roots->SelectedRoot(), 4);
    EXPECT_EQ(roots->Root(), 4);
    EXPECT_TRUE(window.action(QStringLiteral("key(3)"))->isChecked());
    // With no transposition, the transpose menu title is the plain text followed by "...".
    const QString plain = text(279) + QStringLiteral(" C") + text(60);
    EXPECT_EQ(window.menu(QStringLiteral("mnuTranspose"))->title(), plain + QStringLiteral("..."));

    // Trans(k) also names root k+1. The panel keeps the interval from the selected root, so
    // Trans(7) on C gives 8, and the shift of 4 carries over to D: 6 + 4 = 10.
    window.action(QStringLiteral("Trans(7)"))->trigger(); // to E
    EXPECT_EQ(roots->Root(), 8);
    EXPECT_EQ(window.menu(QStringLiteral("mnuTranspose"))->title(), plain + QStringLiteral("E"));
    EXPECT_TRUE(window.action(QStringLiteral("Trans(7)"))->isChecked());
    QTest::mouseClick(roots->button(5), Qt::LeftButton); // D, still up a major third: F#
    EXPECT_EQ(roots->Root(), 10);
    window.action(QStringLiteral("Trans(5)"))->trigger(); // back to D itself
    // Choosing the selected root's own entry stores a transposition of 12 rather than 0, and the
    // menu title drops the note name.
    EXPECT_EQ(roots->Transposition(), 12);
    EXPECT_EQ(window.menu(QStringLiteral("mnuTranspose"))->title(), text(279));
    // The two root clicks and the two transpositions each log one code.
    EXPECT_EQ(codes.size(), 4);
}

TEST_F(MainWindowTest, WriteNotesPlacesSwatchesAboveTheRootButtons)
{
    RootPanel *roots = window.rootPanel();
    // Seven note slots where zero means unused, so only the first three swatches are placed and
    // the rest stay hidden.
    roots->WriteNotes(QStringLiteral("C major"), {4, 8, 11, 0, 0, 0, 0});
    EXPECT_EQ(roots->chordNamePanel()->text(), QStringLiteral("C major"));
    for (int k = 0; k < 3; ++k) {
        const int note = std::array{4, 8, 11}[size_t(k)];
        EXPECT_FALSE(roots->swatch(k)->isHidden());
        // Each swatch is centred over the button of its note: the button's x plus half a button
        // width minus half the swatch width.
        EXPECT_EQ(roots->swatch(k)->x(),
                  roots->button(note - 1)->x() + roots->button(0)->width() / 2 - roots->swatch(k)->width() / 2);
    }
    for (int k = 3; k < 7; ++k)
        EXPECT_TRUE(roots->swatch(k)->isHidden());
    // Swatch colours belong to the slot and do not depend on the notes written.
    const QColor colours[] = {Qt::yellow, Qt::green, Qt::red, Qt::white, Qt::magenta, Qt::cyan, QColor(128, 128, 255)};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(roots->swatch(k)->FillColor(), colours[k]) << k;
}

TEST_F(MainWindowTest, TempoSliderShowsBeatsPerMinute)
{
    TempoSoundPanel *tempo = window.tempoPanel();
    tempo->setValue(TempoSoundPanel::StartValue);
    // The label does not show the raw slider value: StartValue reads as 120, and a slider value of
    // 240 reads as 234.
    EXPECT_DOUBLE_EQ(tempo->Tempo(), 0.384);
    EXPECT_EQ(tempo->label()->text(), text(383) + QStringLiteral("-120") + text(476));
    tempo->setValue(240.0);
    EXPECT_EQ(tempo->label()->text(), text(383) + QStringLiteral("-234") + text(476));
}

TEST_F(MainWindowTest, StoredChordStripBanksAndPictures)
{
    // Positions 15 and 16 map to 15 and 1, so a bank holds 15 pictures and numbering wraps after
    // the fifteenth.
    EXPECT_EQ(StoredChordPanel::positionInBank(15), 15);
    EXPECT_EQ(StoredChordPanel::positionInBank(16), 1);
    EXPECT_EQ(StoredChordPanel::pictureLeft(16, 4, 40), 4);
    // The first picture of a bank sits at the margin, 4. The fifteenth sits after 15 gaps of 4 and
    // 14 pictures of 40, which is 620.
    EXPECT_EQ(StoredChordPanel::pictureLeft(15, 4, 40), 15 * 4 + 14 * 40);
    EXPECT_EQ(window.storedStrip()->picture(105), nullptr);
    QLabel *p = window.storedStrip()->picture(2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->objectName(), QStringLiteral("Picture1(2)"));
    // The picture is given a size so the click lands inside it. Clicking index 2 logs code 21 and
    // sets the stored chord pointer to 3, one more than the index.
    p->setGeometry(10, 10, 30, 30);
    QTest::mouseClick(p, Qt::LeftButton);
    EXPECT_EQ(codes, QList<int>{21});
    EXPECT_EQ(window.storedChordPointer(), 3);
}

TEST_F(MainWindowTest, MelodyListAndChordTypeMenus)
{
    auto *list1 = window.control<QListWidget>(QStringLiteral("List1"));
    ASSERT_EQ(list1->count(), 4);
    EXPECT_EQ(list1->item(3)->text(), text(416));
    int mode = -1;
    QObject::connect(&window, &MDIForm1::melodyModeChosen, [&](int m) { mode = m; });
    // Choosing row 2 emits melodyModeChosen with that row and logs code 17.
    list1->setCurrentRow(2);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(codes, QList<int>{17});

    codes.clear();
    int16_t chosen = -1;
    QObject::connect(window.chordTypeMenus(), &ChordTypeMenus::chordTypeChosen, [&](int16_t t) { chosen = t; });
    window.chordTypeMenus()->setChordTypes({{ChordTypeEntry::Major, QStringLiteral("major")},
                                            {ChordTypeEntry::Major, QStringLiteral("6")},
                                            {ChordTypeEntry::Minor, QStringLiteral("minor")},
                                            {ChordTypeEntry::Augmented, QStringLiteral("aug")},
                                            {ChordTypeEntry::Diminished, QStringLiteral("dim")}});
    // Actions are named by category and index within it, but the emitted value is the entry's
    // position in the whole list: Minor(0) is entry 2 and Diminished(0) is entry 4.
    ASSERT_NE(window.action(QStringLiteral("Minor(0)")), nullptr);
    window.action(QStringLiteral("Minor(0)"))->trigger();
    EXPECT_EQ(chosen, 2);
    window.action(QStringLiteral("Diminished(0)"))->trigger();
    EXPECT_EQ(chosen, 4);
    // Each chord type choice logs code 4.
    EXPECT_EQ(codes, (QList<int>{4, 4}));
}

TEST_F(MainWindowTest, GuiClassGroups)
{
    GUIClass gui(window);
    window.rootPanel()->press(2);
    // Disabling root choice also unchecks the pressed root button and disables the transpose menu.
    gui.EnableRootChoice(false);
    EXPECT_FALSE(window.rootPanel()->button(0)->isEnabled());
    EXPECT_FALSE(window.rootPanel()->button(2)->isChecked());
    EXPECT_FALSE(window.menu(QStringLiteral("mnuTranspose"))->isEnabled());
    gui.EnableChordChoice(false);
    EXPECT_TRUE(window.rootPanel()->chordNamePanel()->text().isEmpty());
    gui.EnableFileChoice(true);
    EXPECT_FALSE(window.action(QStringLiteral("FileChoice(1)"))->isEnabled()); // nothing stored
    // Only the fifth and seventh groups are visible here, so lstMain shows while the Saver button
    // is hidden.
    gui.VisibleControls(false, false, false, false, true, false, true);
    EXPECT_FALSE(window.control(QStringLiteral("lstMain"))->isHidden());
    EXPECT_TRUE(window.control(QStringLiteral("Saver"))->isHidden());
    gui.EnableControls(false, false, false, false, false, false, false, false, true, true, false);
    EXPECT_FALSE(window.action(QStringLiteral("PasteM"))->isEnabled()); // a chord tool has no clipboard
}

TEST(CaptionFitterTest, ALongCaptionShrinksTheFontAndAShortOneBringsItBack)
{
    QPushButton button;
    QFont font = button.font();
    font.setPointSizeF(10);
    button.setFont(font);
    // Room for the long caption at about 85 % of the laid-out size.
    const double whole = QFontMetricsF(font).horizontalAdvance(QStringLiteral("Flush unused"));
    button.resize(int(whole * 0.85) + 12, 24);
    CaptionFitter fitter;
    fitter.watch(&button);
    auto fits = [&] { return QFontMetricsF(button.font()).horizontalAdvance(button.text()) <= button.width() - 12; };

    button.setText(QStringLiteral("Flush unused"));
    CaptionFitter::fit(&button);
    // The font must shrink below 10 points but stay at or above 7.5, and the caption must then
    // fit.
    EXPECT_LT(button.font().pointSizeF(), 10.0);
    EXPECT_GE(button.font().pointSizeF(), 7.5) << "never below three quarters";
    EXPECT_TRUE(fits());

    button.setText(QStringLiteral("Store"));
    CaptionFitter::fit(&button);
    // A short caption brings the font back to the full laid-out size.
    EXPECT_DOUBLE_EQ(button.font().pointSizeF(), 10.0);

    // A wider button (a new layout) lets the long caption keep the laid-out size.
    button.setText(QStringLiteral("Flush unused"));
    button.resize(int(whole) + 40, 24);
    // No explicit fit call is made here: watching the button makes the fitter react to the resize
    // once events are processed.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(button.font().pointSizeF(), 10.0);
}
