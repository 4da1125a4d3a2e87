/*
 * Tests ExtraChordFilter against a real chord seeker and a recording host, then frmExtraChord as a
 * real widget. The fixture sets the seeker to 19 frets and a three-note chord and makes a fresh
 * filter. Tests that loop call SetUp again for each case so that every case starts from these
 * settings. RecordingHost writes each call it gets as text, so a test can check both which host
 * calls happen and their order. ScriptedDialogues collects warning requests instead of showing
 * them.
 */
#include "chordseeker.h"
#include "dialogueservice.h"
#include "extrachordfilter.h"
#include "frmextrachord.h"
#include "qttestenvironment.h"
#include "scripteddialogues.h"
#include "shippeddata.h"
#include "stringtable.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using B = ExtraChordFilter::Box;

// Lets gtest print QString values in failure messages as quoted text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Made at static initialisation, before any test runs; the widget tests below need a QApplication.
[[maybe_unused]] const ::testing::Environment *const qtEnvironment =
    addQtTestEnvironment<QApplication>("chordfilter_tests");

const StringTable &strings()
{
    // Loaded once on first use; a load fault is reported as a test failure, and the table is still
    // returned.
    static const StringTable table = [] {
        StringTable t;
        QString error;
        EXPECT_TRUE(t.load(shippedFile(QStringLiteral("Strings.txt")), &error)) << error.toStdString();
        return t;
    }();
    return table;
}

class RecordingHost : public ChordFilterHost
{
public:
    QStringList calls;
    QString help = QStringLiteral("old help");
    bool closing = false;
    clsChordSeeker *finder = nullptr;
    int fingeringsFound = 0; // what a search of the current tool adds

    void execCurrentTool(int16_t actionCode) override
    {
        // Each call records whether filter mode was on at that moment. This shows it on during a
        // search (210) and off for the default chords (4).
        calls << QStringLiteral("Exec %1 filter %2").arg(actionCode).arg(finder->ExpertFormSearch());
        if (actionCode == 210) {
            // A search adds fingeringsFound chords, each made with a different value k, for the
            // count line to report.
            for (int k = 0; k < fingeringsFound; ++k) {
                clsExpertChord chord;
                (void)chord.SetFretHeld(1, k);
                (void)finder->AddExpertChord(chord);
            }
            // Stands for the search replacing the help text, before cmdFindClick puts the count in
            // front of it.
            help = QStringLiteral("search help");
        }
    }
    void setFilterButtonVisible(bool visible) override { calls << QStringLiteral("cmdExpert %1").arg(visible); }
    void clearChooserCaption() override { calls << QStringLiteral("caption cleared"); }
    QString helpText() const override { return help; }
    void setHelpText(const QString &text) override { help = text; }
    void setHelpContext(int context) override { calls << QStringLiteral("context %1").arg(context); }
    void setBusy(bool busy) override { calls << QStringLiteral("busy %1").arg(busy); }
    bool applicationClosing() const override { return closing; }
};

class ChordFilter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clsChordSeeker &f = finder;
        ASSERT_EQ(f.SetNumberFrets(19), FinderStatus::Ok);
        ASSERT_EQ(f.SetCapoFretPosition(0), FinderStatus::Ok);
        ASSERT_EQ(f.InitChord(4, 145), FinderStatus::Ok); // C major: three notes
        ASSERT_EQ(f.SetAllowOpenBelow(4), FinderStatus::Ok);
        // The title test expects no chords counted right after this.
        f.InitExpertResult();
        host.finder = &f;
        // A new filter each time, so the box texts start from their defaults.
        filter = std::make_unique<ExtraChordFilter>(f, strings(), dialogues, host);
    }

    void type(const std::initializer_list<std::pair<B, const char *>> &texts)
    {
        for (const auto &[box, text] : texts)
            filter->setText(box, QString::fromLatin1(text));
    }

    clsChordSeeker &finder = clsInit().GetSeeker();
    ScriptedDialogues dialogues;
    RecordingHost host;
    std::unique_ptr<ExtraChordFilter> filter;
};

} // namespace

TEST_F(ChordFilter, BoxesStartWithTheirDefaultsAndLengthsAndLoadingTakesTheGuitarsLastFret)
{
    const char *defaults[] = {"1", "12", "1", "6", "6", "4", "4", "15"};
    const int lengths[] = {2, 2, 1, 1, 1, 1, 2, 4};
    for (int b = 0; b < ExtraChordFilter::BoxCount; ++b) {
        EXPECT_EQ(filter->text(B(b)), defaults[b]) << ExtraChordFilter::boxName(B(b));
        EXPECT_EQ(ExtraChordFilter::maxLength(B(b)), lengths[b]);
    }
    EXPECT_FALSE(filter->chkMutes());
    filter->setText(B(8), "x"); // no such box
    EXPECT_EQ(filter->text(B(8)), QString());
    EXPECT_STREQ(ExtraChordFilter::boxName(B(-1)), "");
    EXPECT_EQ(ExtraChordFilter::maxLength(B(8)), 0);
    filter->setText(B::txtNumber, "123456"); // cut to the box's length
    EXPECT_EQ(filter->text(B::txtNumber), "1234");
    filter->setUnloadChoice(true);
    // Load is called with UnloadChoice set to check that it clears it; txtFretTo becomes the
    // fixture's 19 frets.
    filter->Load();
    EXPECT_EQ(filter->text(B::txtFretTo), "19");
    EXPECT_FALSE(filter->UnloadChoice());
    EXPECT_TRUE(filter->isLoaded());
}

TEST_F(ChordFilter, ValuesReachTheFinderInOrderAndComeBackCorrected)
{
    struct Case
    {
        const char *what;
        std::vector<std::pair<B, const char *>> typed;
        std::vector<std::pair<B, const char *>> shown;
        int stringsFrom, stringsTo;
    };
    // stringsFrom and stringsTo are the seeker's own values. In the second case SetStringsFrom
    // gets the conversion of "1" and SetStringsTo gets that of "6". The seeker ends at 4 to 6,
    // which ReadBack shows as 1 to 3.
    const Case cases[] = {
        {"defaults",
         {{B::txtFrom, "1"}, {B::txtTo, "6"}, {B::txtFretFrom, "1"}, {B::txtFretTo, "19"}},
         {{B::txtFrom, "1"}, {B::txtTo, "6"}, {B::txtMaxStrings, "6"}, {B::txtFretFrom, "1"}, {B::txtFretTo, "19"}},
         1,
         6},
        {"strings 6 to 1: the conversions are swapped, the finder widens the range for three notes",
         {{B::txtFrom, "6"}, {B::txtTo, "1"}},
         {{B::txtFrom, "1"}, {B::txtTo, "3"}, {B::txtMaxStrings, "3"}},
         4,
         6},
        {"strings 1 to 3: held strings are limited after the range is set",
         {{B::txtFrom, "1"}, {B::txtTo, "3"}, {B::txtMaxStrings, "5"}},
         {{B::txtFrom, "1"}, {B::txtTo, "3"}, {B::txtMaxStrings, "3"}},
         4,
         6},
        {"frets 12 to 5: the top fret follows the start fret set just before",
         {{B::txtFretFrom, "12"}, {B::txtFretTo, "5"}},
         {{B::txtFretFrom, "12"}, {B::txtFretTo, "13"}},
         1,
         6},
        {"fret 0 is below the open position; 30 above the guitar",
         {{B::txtFretFrom, "0"}, {B::txtFretTo, "30"}},
         {{B::txtFretFrom, "1"}, {B::txtFretTo, "19"}},
         1,
         6},
        {"texts that are no numbers count as 0 and are corrected",
         {{B::txtFretSpread, "x"}, {B::txtNumber, "many"}, {B::txtMaxStrings, "?"}},
         {{B::txtFretSpread, "1"}, {B::txtNumber, "1"}, {B::txtMaxStrings, "1"}},
         1,
         6},
        {"spread above 5, fractions made integer",
         {{B::txtFretSpread, "9"}, {B::txtNumber, "2.5"}},
         {{B::txtFretSpread, "5"}, {B::txtNumber, "2"}},
         1,
         6},
    };
    for (const Case &c : cases) {
        // SetUp resets the seeker and replaces the filter, so no case sees the corrections left by
        // the one before.
        SetUp();
        type({{B::txtFrom, "1"}, {B::txtTo, "6"}, {B::txtMaxStrings, "6"}, {B::txtFretSpread, "4"}});
        for (const auto &[box, text] : c.typed)
            filter->setText(box, QString::fromLatin1(text));
        filter->SetParameters();
        EXPECT_TRUE(finder.ExpertFormSearch());
        EXPECT_FALSE(finder.ScrollWithoutSearch());
        EXPECT_EQ(finder.StringsFrom(), c.stringsFrom) << c.what;
        EXPECT_EQ(finder.StringsTo(), c.stringsTo) << c.what;
        for (const auto &[box, text] : c.shown)
            EXPECT_EQ(filter->text(box), text) << c.what << ": " << ExtraChordFilter::boxName(box);
        // txtOpenBelow keeps its default "4", so no case raises the warning.
        EXPECT_TRUE(dialogues.requests.isEmpty()) << c.what;
    }
}

TEST_F(ChordFilter, MutesTravelBothWays)
{
    filter->setChkMutes(true);
    filter->SetParameters();
    EXPECT_TRUE(finder.AllowMutes());
    // Set in the seeker directly, to show that ReadBack carries the flag back as well.
    finder.SetAllowMutes(false);
    filter->ReadBack();
    EXPECT_FALSE(filter->chkMutes());
}

TEST_F(ChordFilter, OpenStringsAboveFretNeedsAWholeNumber)
{
    struct Case
    {
        const char *typed;
        int16_t kept;
        bool message;
    };
    // The cases share one filter and seeker, so a rejected text keeps the value from the case
    // before: "a" and "" keep -1, and "x9" keeps 2.
    const Case cases[] = {{"7", 7, false}, {" 5", 5, false}, {"-1", -1, false}, {"a", -1, true},
                          {"", -1, true},  {"2.", 2, false}, {"x9", 2, true}};
    for (const Case &c : cases) {
        dialogues.requests.clear();
        filter->setText(B::txtOpenBelow, QString::fromLatin1(c.typed));
        filter->SetParameters(); // no exception, no conversion error: the other limits still go in
        EXPECT_EQ(finder.AllowOpenBelow(), c.kept) << c.typed;
        // The box is rewritten with the kept number rather than left as typed.
        EXPECT_EQ(filter->text(B::txtOpenBelow), QString::number(c.kept)) << c.typed;
        ASSERT_EQ(dialogues.requests.size(), c.message ? 1 : 0) << c.typed;
        if (c.message) {
            EXPECT_EQ(dialogues.requests[0].text, strings().text(1103).arg(QString::fromLatin1(c.typed)));
            EXPECT_EQ(dialogues.requests[0].title, strings().text(1027));
        }
        EXPECT_TRUE(finder.ExpertFormSearch());
    }
}

TEST_F(ChordFilter, TitleCountsTheChordsFound)
{
    filter->SetTitle();
    EXPECT_EQ(filter->titlePart1(), strings().text(469));
    EXPECT_EQ(filter->titlePart2(), strings().text(470) + strings().text(479));
    clsExpertChord chord;
    // The same chord object is added twice and changed between the adds; the count line then shows
    // 2.
    ASSERT_EQ(finder.AddExpertChord(chord), FinderStatus::Ok);
    ASSERT_EQ(chord.SetFretHeld(2, 3), FinderStatus::Ok);
    ASSERT_EQ(finder.AddExpertChord(chord), FinderStatus::Ok);
    filter->SetTitle();
    EXPECT_EQ(filter->titlePart2(), "2" + strings().text(479));
}

TEST_F(ChordFilter, FilterUpToSearchesAndPutsTheCountBeforeTheHelp)
{
    struct Case
    {
        int found;
        QString count;
    };
    for (const Case &c : {Case{0, strings().text(470)}, Case{3, "3"}}) {
        SetUp();
        host.calls.clear();
        host.fingeringsFound = c.found;
        filter->cmdFindClick();
        // setHelpText and helpText are not recorded, so the list holds only busy and the search;
        // SetParameters makes no host calls.
        EXPECT_EQ(host.calls, (QStringList{"busy 1", "Exec 210 filter 1", "busy 0"}));
        // The count line goes in front of the help text that the search left.
        EXPECT_EQ(host.help, strings().text(469) + c.count + strings().text(479) + "search help");
        EXPECT_TRUE(finder.ScrollWithoutSearch());
        EXPECT_TRUE(finder.ExpertFormSearch());
    }
}

TEST_F(ChordFilter, ClosingReturnsTheDefaultChordsAndHidesUnlessReallyUnloaded)
{
    filter->Load();
    filter->Activate();
    // Activate makes exactly these three host calls, in this order.
    EXPECT_EQ(host.calls, (QStringList{"cmdExpert 0", "caption cleared", "context 180"}));
    filter->SetParameters();
    host.calls.clear();
    EXPECT_EQ(filter->QueryUnload(), ExtraChordFilter::UnloadResult::Hidden);
    EXPECT_FALSE(finder.ExpertFormSearch());
    // Filter mode was on, and QueryUnload turns it off before it runs the default chords, as the
    // recorded flag shows.
    EXPECT_EQ(host.calls, (QStringList{"Exec 4 filter 0", "cmdExpert 1"}));
    EXPECT_TRUE(filter->isLoaded());
    filter->setUnloadChoice(true);
    EXPECT_EQ(filter->QueryUnload(), ExtraChordFilter::UnloadResult::Unloaded);
    EXPECT_FALSE(filter->isLoaded());

    // While the program closes nothing else is touched.
    filter->Load();
    filter->SetParameters();
    host.calls.clear();
    host.closing = true;
    EXPECT_EQ(filter->QueryUnload(), ExtraChordFilter::UnloadResult::Unloaded);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(finder.ExpertFormSearch());
}

TEST(ChordFilterWindowGeometry, CloseAreaIsTheRightmostTwentieth)
{
    EXPECT_FALSE(ExtraChordFilter::inCloseArea(284.9, 300));
    // For width 300 the close area starts at x 285.
    EXPECT_TRUE(ExtraChordFilter::inCloseArea(285, 300));
    EXPECT_EQ(frmExtraChord::initialPosition(QRect(100, 40, 800, 600), 30, 420), QPoint(130, 460));
}

TEST_F(ChordFilter, WindowClosedByItsCloseAreaHidesAndComesBackWhenWanted)
{
    frmExtraChord window(*filter, strings());
    EXPECT_EQ(window.windowTitle(), strings().text(1027));
    EXPECT_EQ(window.findChild<QLabel *>("lblOpenBelow")->text(), strings().text(21));
    EXPECT_EQ(window.findChild<QLabel *>("lblMaxStrings(1)")->text(), strings().text(272));
    EXPECT_EQ(window.cmdFind()->text(), strings().text(57));
    EXPECT_EQ(window.cmdFind()->toolTip(), strings().text(486));
    EXPECT_EQ(window.box(B::txtOpenBelow)->toolTip(), strings().text(484));
    EXPECT_EQ(window.box(B::txtNumber)->maxLength(), 4);

    filter->setFilterWanted(true);
    filter->SetParameters();
    window.showFilter();
    EXPECT_EQ(window.box(B::txtFretTo)->text(), "19");
    QTest::keyClicks(window.box(B::txtFrom), "6"); // replaces nothing: max length 1 holds "1"
    window.box(B::txtFrom)->selectAll();
    // After selectAll the typed digit replaces the text and reaches the filter through textEdited.
    QTest::keyClicks(window.box(B::txtFrom), "6");
    window.box(B::txtTo)->selectAll();
    QTest::keyClicks(window.box(B::txtTo), "1");
    // Find runs SetParameters, whose ReadBack signals the window; the boxes then show the seeker's
    // corrected 1 to 3.
    QTest::mouseClick(window.cmdFind(), Qt::LeftButton);
    EXPECT_EQ(window.box(B::txtFrom)->text(), "1");
    EXPECT_EQ(window.box(B::txtTo)->text(), "3");
    // A picture of the window is saved only when TBN_GRAB_DIR is set.
    const QString grabs = qEnvironmentVariable("TBN_GRAB_DIR");
    if (!grabs.isEmpty())
        window.grab().save(grabs + "/frmextrachord.png");

    // Dragging the background moves the window.
    const QPoint start = window.pos();
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(20, 10));
    // A move event with the left button held, sent directly. Its global point comes from the
    // window's current place, so the step from the press at (20, 10) is (30, 20).
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 30), window.mapToGlobal(QPointF(50, 30)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(window.pos(), start + QPoint(30, 20));

    host.calls.clear();
    // Load in showFilter cleared UnloadChoice, so QueryUnload answers Hidden and the filter stays
    // loaded.
    QTest::mouseClick(&window, Qt::LeftButton, {}, window.closeArea().center());
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(filter->filterWanted());
    EXPECT_FALSE(finder.ExpertFormSearch());
    EXPECT_EQ(host.calls, (QStringList{"Exec 4 filter 0", "cmdExpert 1"}));
    EXPECT_TRUE(filter->isLoaded()); // hidden, not unloaded

    window.mainWindowRestored(); // not wanted any more: stays hidden
    EXPECT_FALSE(window.isVisible());
    filter->setFilterWanted(true);
    // closeEvent remembered the dragged place, and showEvent moves the window back to it.
    window.mainWindowRestored();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), start + QPoint(30, 20)); // where the user left it
}

// Its first place is over the stored-chord strip; on a small screen it is moved up and in so
// that the whole window stays on the screen.
TEST_F(ChordFilter, WindowStaysOnTheScreen)
{
    frmExtraChord window(*filter, strings());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // setInitialPosition marks the window as placed, so showEvent moves it here first and
    // keepOnScreen then pulls it inside the screen's free area.
    window.setInitialPosition(screen.bottomRight() - QPoint(40, 30));
    filter->SetParameters();
    window.showFilter();
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << "screen " << screen.width() << "x" << screen.height();
    // close() goes through QueryUnload, which with UnloadChoice false only hides the window.
    window.close();
}
