// The pick tools in the running program: the pick set-up panel, the pick editor driven with the
// mouse, and pick practice, on a recording MIDI device.
#include "chordobject.h"
#include "guitar.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "midioutput.h"
#include "pickoutline.h"
#include "pickpanel.h"
#include "pickparts.h"
#include "picksetup.h"
#include "pluckmarkers.h"
#include "program.h"
#include "programfixture.h"
#include "recordingbackend.h"
#include "sequencer.h"
#include "sequencerparts.h"
#include "sound.h"
#include "stringpanel.h"
#include "stringtable.h"
#include "strumeditor.h"
#include "tool.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <tuple>
#include <vector>

namespace {

using tbn::playback::RecordingBackend;
using tbn::playback::RecordingCatalogue;

constexpr int kGuitarChannel = 12;

class PickTools : public RunningProgramTest
{
protected:
    void SetUp() override
    {
        auto devices = std::make_unique<RecordingCatalogue>(0, std::string());
        catalogue = devices.get();
        startProgram(std::move(devices), [this] { parts->sound().player().setSleeper([](int) {}); });
        ASSERT_TRUE(started);
        window->resize(1280, 800);
        window->show();
        QCoreApplication::processEvents();
    }

    PickParts &tools() { return parts->pickTools(); }
    PickOutline &outline() { return tools().manager().outline(); }
    PickSequenceClass &picks() { return parts->picks(); }
    QWidget *panel() { return window->control(QStringLiteral("SSPanel5")); }
    QPushButton *button(const char *name) { return tools().panel().button(QLatin1String(name)); }

    void openPanel()
    {
        window->control<QToolButton>(QStringLiteral("Command3D5"))->click();
        QCoreApplication::processEvents();
    }
    // A click on outline item `text` as the user clicks it.
    void clickItem(const QString &text)
    {
        QTreeWidget *tree = tools().panel().outline();
        const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        if (found.first()->parent())
            found.first()->parent()->setExpanded(true);
        tree->scrollToItem(found.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.first()).center());
    }
    int indexOf(const QString &text)
    {
        for (int i = 0; i < outline().ListCount(); ++i)
            if (outline().List(i).trimmed() == text)
                return i;
        return -1;
    }
    // Chooses the first pick of the shipped Travis group in the open panel and presses Edit Pick;
    // returns the editor, null (with a failure noted) when it did not open.
    StrumEditor *editFirstTravisPick()
    {
        const int heading = indexOf(QStringLiteral("TRAVIS PICKING"));
        EXPECT_GE(heading, 0);
        if (heading < 0)
            return nullptr;
        clickItem(outline().List(heading + 1).trimmed());
        button("btnEditPick")->click();
        StrumEditor *editor = tools().editor();
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    void drag(QWidget *w, QPointF from, QPointF to)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, from.toPoint());
        QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, {}, to.toPoint());
    }

    RecordingCatalogue *catalogue = nullptr;
};

TEST_F(PickTools, ThePanelOpensOnTheOutlineAndSelectChoosesThePick)
{
    const int closedWidth = panel()->width();
    openPanel();
    EXPECT_TRUE(c.context.StrummerOpen);
    EXPECT_GT(panel()->width(), closedWidth);
    EXPECT_TRUE(tools().panel().tabs()->isEnabled());
    QTreeWidget *tree = tools().panel().outline();
    ASSERT_GT(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("TEST STRUM"));
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)->child(0));
    // The default pick can be chosen but not edited.
    EXPECT_TRUE(button("ssCmdOkStrum")->isEnabled());
    EXPECT_FALSE(button("btnEditPick")->isEnabled());

    const QString group = tree->topLevelItem(1)->text(0);
    const QString pick = tree->topLevelItem(1)->child(0)->text(0);
    clickItem(pick);
    EXPECT_TRUE(button("btnEditPick")->isEnabled());
    EXPECT_EQ(picks().CurrentPointer(), outline().ItemData(indexOf(pick)));

    // The group goes to the library and shows on the library tab.
    clickItem(group);
    ASSERT_TRUE(button("btnPutArchive")->isEnabled());
    button("btnPutArchive")->click();
    EXPECT_EQ(indexOf(group), -1);
    tools().panel().tabs()->setCurrentIndex(1);
    QListWidget *library = tools().panel().fileList();
    ASSERT_EQ(library->count(), 1);
    EXPECT_EQ(library->item(0)->text(), group);
    EXPECT_FALSE(button("btnGetArchive")->isEnabled());
    QTest::mouseClick(library->viewport(), Qt::LeftButton, {}, library->visualItemRect(library->item(0)).center());
    ASSERT_TRUE(button("btnGetArchive")->isEnabled());
    button("btnGetArchive")->click();
    EXPECT_EQ(library->count(), 0);
    EXPECT_GE(indexOf(group), 0);

    tools().panel().tabs()->setCurrentIndex(0);
    clickItem(pick);
    button("ssCmdOkStrum")->click();
    EXPECT_FALSE(c.context.StrummerOpen);
    EXPECT_EQ(panel()->width(), closedWidth);
    EXPECT_FALSE(tools().panel().tabs()->isEnabled());
}

TEST_F(PickTools, TheEditorIsDrivenWithTheMouseAndOkStoresAndPlaysThePick)
{
    openPanel();
    const int heading = indexOf(QStringLiteral("TRAVIS PICKING"));
    ASSERT_GE(heading, 0);
    const QString name = outline().List(heading + 1).trimmed();
    const int32_t key = outline().ItemData(heading + 1);
    clickItem(name);
    button("btnEditPick")->click();
    StrumEditor *editor = tools().editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    QCoreApplication::processEvents();

    // A dot dragged half a beat later.
    picks().setCurrentPointer(PickSequenceClass::WorkingPickKey);
    const int32_t before = picks().Delay(1);
    const QPointF dot = editor->dotCentre(1);
    drag(editor, dot, dot + QPointF(96 * editor->scale(), 0));
    picks().setCurrentPointer(PickSequenceClass::WorkingPickKey);
    EXPECT_NEAR(picks().Delay(1), before + 96, 2);
    EXPECT_EQ(picks().pick(key)->colPick->at(1).StrumDelay, before); // stored only at OK

    // A bar added with the interval tool, then deleted again.
    auto *addInterval = editor->findChild<QToolButton *>(QStringLiteral("SSRibbon1(1)"));
    auto *remove = editor->findChild<QToolButton *>(QStringLiteral("SSRibbon1(3)"));
    const int steps = picks().Limit();
    addInterval->click();
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPointF(editor->timeToX(300), editor->dotCentre(0).y()).toPoint());
    picks().setCurrentPointer(PickSequenceClass::WorkingPickKey);
    EXPECT_EQ(picks().Limit(), steps + 1);
    ASSERT_GE(editor->selectedEntry(), 0);
    remove->click();
    picks().setCurrentPointer(PickSequenceClass::WorkingPickKey);
    EXPECT_EQ(picks().Limit(), steps);

    // OK stores the pick in its group file.
    picks().setCurrentPointer(PickSequenceClass::WorkingPickKey);
    std::vector<int32_t> edited;
    for (int i = 0; i <= picks().Limit(); ++i)
        edited.push_back(picks().Delay(i));
    editor->findChild<QPushButton *>(QStringLiteral("ssOK"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(tools().editor(), nullptr);
    picks().setCurrentPointer(key);
    for (int i = 0; i <= picks().Limit(); ++i)
        EXPECT_EQ(picks().Delay(i), edited[size_t(i)]) << i;
    PickSequenceClass reread;
    PickOutline readOutline;
    const PicksFolders folders{c.context.PicksFolder, c.context.PicksBackupFolder, c.context.PicksLibraryFolder};
    loadPicks(reread, readOutline, folders);
    for (int i = 0; i < readOutline.ListCount(); ++i) {
        if (readOutline.List(i).trimmed() == name) {
            reread.setCurrentPointer(readOutline.ItemData(i));
            EXPECT_EQ(reread.Delay(1), edited[1]);
        }
    }

    // The chord plays with the new timing.
    RecordingBackend &device = *catalogue->last();
    device.clearRecords();
    parts->sound().PlayOnce();
    device.advance(60000);
    QCoreApplication::processEvents();
    std::vector<double> expected;
    int32_t time = 0, intervalStart = 0;
    picks().setCurrentPointer(key);
    for (int i = 0; i <= picks().Limit(); ++i) {
        const int32_t d = picks().DelayOut(i);
        if (d < 0) {
            intervalStart -= d;
            time = intervalStart;
            continue;
        }
        time += d;
        if (chords().Mute(picks().Strings(i)) == 0 && picks().volume(i) > 0)
            expected.push_back(time * MCIClass::kUnitMs);
    }
    std::vector<double> played;
    for (const auto &r : device.records())
        if (r.message.status == 144 + kGuitarChannel && r.message.data2 > 0)
            played.push_back(r.dueMs);
    ASSERT_EQ(played.size(), expected.size());
    for (size_t k = 0; k < played.size(); ++k)
        EXPECT_NEAR(played[k], expected[k], 1e-6) << k;
}

// The editor lies over the upper part of the window: each dot on the height of its string's
// button, the time line beside the buttons, which stay in sight, for either hand.
TEST_F(PickTools, TheEditorsStringRowsLineUpWithTheStringButtonsOnEitherHand)
{
    for (const bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        if (leftHanded) {
            c.context.settings.save(QStringLiteral("Guitar size"), QStringLiteral("Left handed"), QStringLiteral("-1"));
            window->PositionGuitar();
        }
        openPanel();
        StrumEditor *editor = editFirstTravisPick();
        ASSERT_NE(editor, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(editor->mapToGlobal(QPoint(0, 0)), window->clientArea()->mapToGlobal(QPoint(0, 0)));

        picks().setCurrentPointer(PickSequenceClass::WorkingPickKey);
        std::vector<bool> seen(6, false);
        for (int k = 0; k <= picks().Limit(); ++k) {
            if (picks().Delay(k) < 0)
                continue;
            const int string = picks().Strings(k);
            const QWidget *b = window->stringPanel()->button(string - 1);
            const QPoint row = editor->mapToGlobal(editor->dotCentre(k).toPoint());
            EXPECT_NEAR(row.y(), b->mapToGlobal(b->rect().center()).y(), 1) << "string " << string;
            seen[size_t(string - 1)] = true;
        }
        EXPECT_GE(std::count(seen.begin(), seen.end(), true), 4);

        // Two bars of time line, clear of the string buttons, which show through the editor.
        const QWidget *first = window->stringPanel()->button(0);
        const QRect buttons(first->mapToGlobal(QPoint(0, 0)), first->size());
        const int start = editor->mapToGlobal(QPointF(editor->timeToX(0), 0).toPoint()).x();
        const int end = editor->mapToGlobal(QPointF(editor->timeToX(StrumEditorModel::ShownLength), 0).toPoint()).x();
        if (leftHanded)
            EXPECT_GT(start, buttons.right());
        else
            EXPECT_LT(end, buttons.left());
        EXPECT_FALSE(editor->mask().contains(editor->mapFromGlobal(buttons.center())));
        EXPECT_TRUE(editor->mask().contains(QPointF(editor->timeToX(0), editor->dotCentre(0).y()).toPoint()));
        editor->findChild<QPushButton *>(QStringLiteral("ssCancel"))->click();
        tools().close();
    }
}

// Editing from a task with a chord of its own goes to Library chords first; the panel keeps the
// window held, the guitar picture is put away while the editor is open, and practice stays at hand.
TEST_F(PickTools, EditingFromTheDesignerGoesToLibraryChordsFirst)
{
    window->tasks().tabChosen(Task::Designer - 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(c.context.CurrentTask, Task::Designer);
    openPanel();
    EXPECT_TRUE(window->control(QStringLiteral("ssPractise"))->isEnabled());
    ASSERT_NE(editFirstTravisPick(), nullptr);
    EXPECT_EQ(c.context.CurrentTask, Task::Library);
    EXPECT_TRUE(c.context.StrummerOpen);
    EXPECT_FALSE(window->menu(QStringLiteral("mnuSetup"))->isEnabled());
    EXPECT_FALSE(window->taskTabs()->isEnabled());
    EXPECT_FALSE(window->guitar()->isVisible());

    tools().editor()->findChild<QPushButton *>(QStringLiteral("ssCancel"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->guitar()->isVisible());
    EXPECT_TRUE(c.context.StrummerOpen);
    EXPECT_TRUE(window->control(QStringLiteral("ssPractise"))->isEnabled());
}

// Beside the Sequencer the editor puts its window away and brings it back as it was.
TEST_F(PickTools, TheSequencerIsPutAwayWhileEditing)
{
    window->control<QPushButton>(QStringLiteral("Saver"))->click();
    window->tasks().tabChosen(Task::Sequencer - 1);
    QCoreApplication::processEvents();
    ASSERT_TRUE(c.context.SequencerVisible);
    QWidget *sequencer = parts->sequencer().sequencer();
    ASSERT_NE(sequencer, nullptr);
    ASSERT_TRUE(sequencer->isVisible());
    openPanel();
    ASSERT_NE(editFirstTravisPick(), nullptr);
    EXPECT_EQ(c.context.CurrentTask, Task::Sequencer);
    EXPECT_FALSE(sequencer->isVisible());
    tools().editor()->findChild<QPushButton *>(QStringLiteral("ssOK"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sequencer->isVisible());
}

// The tool buttons say what they do and their tips tell more. Over a dot or a bar the pointer
// turns to the left-right arrow and the read-outs tell what lies under it; over the bare time line
// the pointer and the editor's own tip come back.
TEST_F(PickTools, TheEditorsToolsAreNamedAndItsDotsAndBarsAnswerThePointer)
{
    openPanel();
    StrumEditor *editor = editFirstTravisPick();
    ASSERT_NE(editor, nullptr);
    QCoreApplication::processEvents();
    const StringTable &strings = c.context.strings;

    const struct
    {
        int caption, tip;
    } ribbons[] = {{1315, 338}, {1316, 348}, {1317, 336}, {1318, 337}};
    for (int i = 0; i < 4; ++i) {
        auto *ribbon = editor->findChild<QToolButton *>(QStringLiteral("SSRibbon1(%1)").arg(i));
        ASSERT_NE(ribbon, nullptr) << i;
        EXPECT_EQ(ribbon->text(), strings.text(ribbons[i].caption)) << i;
        EXPECT_EQ(ribbon->toolTip(), strings.text(ribbons[i].tip)) << i;
    }

    // Each step's time from the start of the pick, and the first dot and bar.
    picks().setCurrentPointer(PickSequenceClass::WorkingPickKey);
    std::vector<int32_t> times;
    int32_t barTime = 0, offset = 0;
    int dot = -1, bar = -1, barNumber = 0;
    for (int k = 0; k <= picks().Limit(); ++k) {
        const int32_t d = picks().Delay(k);
        if (d < 0) {
            barTime -= d;
            offset = 0;
            times.push_back(barTime);
            if (bar < 0) {
                bar = k;
                ++barNumber;
            }
        } else {
            offset += d;
            times.push_back(barTime + offset);
            if (dot < 0 && k > 0)
                dot = k;
        }
    }
    ASSERT_GE(dot, 1);
    ASSERT_GE(bar, 0);

    auto *label = editor->findChild<QLabel *>(QStringLiteral("Label1"));
    auto *volume = editor->findChild<QLabel *>(QStringLiteral("VolLabel"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(volume, nullptr);
    QSignalSpy lines(editor, &StrumEditor::messageLine);
    // Before the first dot, on its string: nothing there.
    const QPointF bare(editor->timeToX(0) - editor->dotSize(), editor->dotCentre(0).y());
    const auto hover = [editor](QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, editor->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &move);
    };

    hover(editor->dotCentre(dot));
    EXPECT_EQ(editor->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(label->text(), strings.text(1069) + QString::number(dot) + QStringLiteral("= ") +
                                 QString::number(times[size_t(dot)]));
    EXPECT_EQ(volume->text(), strings.text(1070) + QString::number(picks().EditVolume(dot)));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last().at(0).toString(), strings.text(335));

    hover(bare);
    EXPECT_EQ(editor->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(editor->toolTip(), strings.text(1073));

    hover(editor->dotCentre(bar));
    EXPECT_EQ(editor->cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(label->text(), strings.text(1071) + QString::number(barNumber) + QStringLiteral("= ") +
                                 QString::number(times[size_t(bar)]));
    EXPECT_EQ(editor->toolTip(), strings.text(333));

    hover(bare);
    EXPECT_EQ(editor->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(editor->toolTip(), strings.text(1073));

    // A dot chosen: the arrow key and the nudge buttons move it by one unit, the slider sets its
    // volume; a bar moves the same way.
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->dotCentre(dot).toPoint());
    ASSERT_EQ(editor->selectedEntry(), dot);
    const int32_t dotDelay = picks().Delay(dot), barDelay = picks().Delay(bar);
    QTest::keyClick(editor, Qt::Key_Right);
    picks().setCurrentPointer(PickSequenceClass::WorkingPickKey);
    EXPECT_EQ(picks().Delay(dot), dotDelay + 1);
    editor->findChild<QToolButton *>(QStringLiteral("ssComMove(0)"))->click();
    picks().setCurrentPointer(PickSequenceClass::WorkingPickKey);
    EXPECT_EQ(picks().Delay(dot), dotDelay);
    auto *slider = editor->findChild<QSlider *>(QStringLiteral("HSlider1"));
    ASSERT_TRUE(slider->isEnabled());
    slider->setValue(50);
    picks().setCurrentPointer(PickSequenceClass::WorkingPickKey);
    EXPECT_EQ(picks().EditVolume(dot), 50);
    EXPECT_EQ(volume->text(), strings.text(1070) + QStringLiteral("50"));
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->dotCentre(bar).toPoint());
    ASSERT_EQ(editor->selectedEntry(), bar);
    EXPECT_FALSE(slider->isEnabled());
    editor->findChild<QToolButton *>(QStringLiteral("ssComMove(1)"))->click();
    picks().setCurrentPointer(PickSequenceClass::WorkingPickKey);
    EXPECT_EQ(picks().Delay(bar), barDelay - 1);
}

// A dot the player lights turns red again when its timer tmPicks(k) fires, and the timer stops.
TEST_F(PickTools, TheEditorsLitDotsTurnBackWhenTheirTimersFire)
{
    openPanel();
    StrumEditor *editor = editFirstTravisPick();
    ASSERT_NE(editor, nullptr);
    editor->ensure(3);
    auto *timer = editor->findChild<QTimer *>(QStringLiteral("tmPicks(3)"));
    ASSERT_NE(timer, nullptr);
    editor->setColor(3, PluckDisplay::Blue);
    editor->setColor(2, PluckDisplay::Blue);
    editor->setTimerInterval(3, -5); // taken as 0
    editor->setTimerEnabled(3, true);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 0);
    EXPECT_TRUE(QTest::qWaitFor([editor] { return editor->color(3) == PluckDisplay::Red; }, 2000));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(editor->color(2), PluckDisplay::Blue);
    editor->setTimerEnabled(9, true); // no such dot: nothing happens
}

TEST_F(PickTools, CancelLeavesTheStoredPickAndItsAttack)
{
    openPanel();
    const int heading = indexOf(QStringLiteral("TRAVIS PICKING"));
    ASSERT_GE(heading, 0);
    const int32_t key = outline().ItemData(heading + 1);
    clickItem(outline().List(heading + 1).trimmed());
    const int16_t attack = picks().pick(key)->StrumAttack;
    const PickStepsPtr steps = picks().pick(key)->colPick;
    // What the steps hold: the working pick starts out sharing them.
    const auto written = [](const PickSteps &s) {
        std::vector<std::tuple<int16_t, int32_t, int16_t>> out;
        for (const clsPick &step : s)
            out.emplace_back(step.StrumString, step.StrumDelay, step.StrumVolume);
        return out;
    };
    const auto before = written(*steps);
    button("btnEditPick")->click();
    StrumEditor *editor = tools().editor();
    ASSERT_NE(editor, nullptr);
    editor->findChild<QSlider *>(QStringLiteral("sldAttack"))->setValue(attack / 2);
    drag(editor, editor->dotCentre(0), editor->dotCentre(0) + QPointF(40 * editor->scale(), 0));
    const clsPicks *working = picks().pick(PickSequenceClass::WorkingPickKey);
    ASSERT_NE(working, nullptr);
    ASSERT_NE(written(*working->colPick), before); // the drag changed the working pick
    ASSERT_NE(working->StrumAttack, attack);
    editor->findChild<QPushButton *>(QStringLiteral("ssCancel"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(tools().editor(), nullptr);
    EXPECT_EQ(picks().pick(key)->StrumAttack, attack);
    EXPECT_EQ(picks().pick(key)->colPick, steps);
    EXPECT_EQ(written(*picks().pick(key)->colPick), before);
    // Cancel put the saved attack back on the working pick, which the chord tools play.
    working = picks().pick(PickSequenceClass::WorkingPickKey);
    ASSERT_NE(working, nullptr);
    EXPECT_EQ(working->StrumAttack, attack);
    EXPECT_EQ(picks().CurrentPointer(), key);
}

// Opening the panel narrows the guitar's room, leaving the picture where it lies (the panel's
// side of a right-handed picture, its body, goes out of sight). While practising, the picking
// area with its dots is brought back into sight beside the panel, open or closed, either hand.
TEST_F(PickTools, PracticeKeepsThePickingAreaInSightWhenThePanelOpensAndCloses)
{
    // A window narrower than the picture with the panel open.
    window->resize(1000, 700);
    QCoreApplication::processEvents();
    for (const bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        c.context.settings.save(QStringLiteral("Guitar size"), QStringLiteral("Left handed"),
                                leftHanded ? QStringLiteral("-1") : QStringLiteral("1"));
        window->PositionGuitar();
        QWidget *guitar = window->guitar();
        QWidget *area = window->guitarArea();
        const int screenX = guitar->mapToGlobal(QPoint(0, 0)).x();
        openPanel();
        ASSERT_GT(guitar->width(), area->width());
        EXPECT_EQ(guitar->mapToGlobal(QPoint(0, 0)).x(), screenX);
        tools().close();

        auto *practice = window->control<QToolButton>(QStringLiteral("ssPractise"));
        PluckMarkers *plucks = parts->sound().fretboardPlucks();
        ASSERT_NE(plucks, nullptr);
        // Every dot shown lies inside the guitar's room.
        const auto dotsInSight = [&] {
            int shown = 0;
            for (int k = 0; k < plucks->count(); ++k) {
                const QWidget *dot = plucks->pluck(k);
                if (!dot->isVisibleTo(guitar))
                    continue;
                ++shown;
                const QRect onArea(dot->mapTo(area, QPoint(0, 0)), dot->size());
                EXPECT_TRUE(area->rect().contains(onArea)) << "dot " << k;
            }
            return shown;
        };
        practice->click();
        ASSERT_TRUE(practice->isChecked());
        EXPECT_GT(dotsInSight(), 0);
        openPanel();
        EXPECT_GT(dotsInSight(), 0);
        tools().close();
        EXPECT_GT(dotsInSight(), 0);
        practice->click();
    }
}

TEST_F(PickTools, PracticeDotsFollowThePickAndGoWhenPracticeEnds)
{
    auto *practice = window->control<QToolButton>(QStringLiteral("ssPractise"));
    ASSERT_NE(practice, nullptr);
    ASSERT_TRUE(practice->isEnabled());
    practice->click();
    EXPECT_TRUE(parts->sound().player().StrumPracticeActive());
    PluckMarkers *plucks = parts->sound().fretboardPlucks();
    ASSERT_NE(plucks, nullptr);
    picks().setCurrentPointer(PickSequenceClass::DefaultPickKey);
    int shown = 0, plucked = 0;
    for (int k = 0; k < plucks->count(); ++k)
        shown += plucks->pluck(k)->isVisibleTo(plucks->pluck(k)->parentWidget()) ? 1 : 0;
    for (int i = 0; i <= picks().Limit(); ++i)
        plucked += picks().Delay(i) >= 0 ? 1 : 0;
    EXPECT_EQ(shown, plucked);
    practice->click();
    for (int k = 0; k < plucks->count(); ++k)
        EXPECT_FALSE(plucks->pluck(k)->isVisibleTo(plucks->pluck(k)->parentWidget())) << k;
}

} // namespace
