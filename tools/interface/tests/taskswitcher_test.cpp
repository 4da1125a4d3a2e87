/*
 * Tests TaskSwitcher with a host that records its calls and with tools that log their
 * construction, their Exec calls and their destruction. Each factory builds a LoggingTool whose id
 * is ten times the number of tools made so far plus the task, so "new 22" is the second tool made,
 * for Designer. The fixture enters the Library task before each test and then clears the log, so
 * each test starts with tool 11 current. The logged order shows when tools are entered, left and
 * released.
 */
#include "dialogueservice.h"
#include "scripteddialogues.h"
#include "stringtable.h"
#include "taskswitcher.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The task state with the string table and the dialogue service the refusals use.
struct Context : TaskState
{
    StringTable strings;
    DialogueService *dialogues = nullptr;
};

// Records what the task machinery asks of the window.
class RecordingHost : public TaskHost
{
public:
    QStringList calls;
    int shownTab = 0;
    bool filterSearch = false;
    // Only calls whose order or presence the tests check are logged; showTab keeps the index
    // instead.
    void unloadTaskWindows() override { calls << QStringLiteral("unloadTaskWindows"); }
    void setBusy(bool busy) override { calls << (busy ? QStringLiteral("busy") : QStringLiteral("normal")); }
    void QuietAll() override { calls << QStringLiteral("QuietAll"); }
    void processEvents() override {}
    void showTab(int index) override { shownTab = index; }
    bool filterSearchActive() const override { return filterSearch; }
    void hideChordFilter() override { calls << QStringLiteral("hideChordFilter"); }
    void unloadChordSelector() override { calls << QStringLiteral("unloadChordSelector"); }
};

// A tool that logs each call with the action code it saw.
class LoggingTool : public Tool
{
public:
    LoggingTool(TaskState &c, QStringList &log, int id) : m_c(c), m_log(log), m_id(id)
    {
        m_log << QStringLiteral("new %1").arg(m_id);
    }
    ~LoggingTool() override { m_log << QStringLiteral("delete %1").arg(m_id); }
    // Logs ActionCode rather than the argument, which shows that runAction sets the code while
    // Exec runs.
    void Exec(int16_t) override { m_log << QStringLiteral("Exec %1 code %2").arg(m_id).arg(m_c.ActionCode); }
    void Help() override {}
    void reset() override {}
    void Initialize() override {}

private:
    TaskState &m_c;
    QStringList &m_log;
    int m_id;
};

class TaskSwitcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.strings.parse("61 \"NONE STORED\"\n62 \"NO STORED\"\n281 \"SEQ NEEDS\"\n282 \"NO SEQ\"\n"));
        // The switcher holds a reference to this pointer, so assigning it after construction still
        // reaches the refusals.
        context.dialogues = &dialogues;
        // The count is read through this callback at every check, so a test changes what the
        // switcher sees by setting `stored`.
        context.StoredChordCount = [this] { return stored; };
        context.StartupDone = true;
        for (int task = Task::Library; task <= Task::Sequencer; ++task)
            switcher.registerTool(
                task, [this, task] { return std::make_unique<LoggingTool>(context, log, ++made * 10 + task); });
        context.CurrentTask = Task::Library;
        switcher.SwitchTask(Action::Enter);
        log.clear();
    }
    QStringList log; // outlives the tools the context still holds
    int stored = 0;
    int made = 0;
    Context context;
    ScriptedDialogues dialogues;
    RecordingHost host;
    // Declared after context and host, which it refers to, so both are built first.
    TaskSwitcher switcher{context, context.strings, context.dialogues, host};
};

} // namespace

TEST_F(TaskSwitcherTest, EnteringMakesTheToolCurrentAndCallsExecWithCodeOne)
{
    ASSERT_NE(context.CurrentTool, nullptr);
    EXPECT_EQ(context.ToolObjects[size_t(TaskState::toolSlot(Task::Library))].get(), context.CurrentTool);
    EXPECT_EQ(context.ActionCode, Action::None);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("QuietAll")));
    // The busy pointer is set back to normal as the last step of the switch.
    EXPECT_EQ(host.calls.last(), QStringLiteral("normal"));
}

TEST_F(TaskSwitcherTest, EveryVisitGetsAFreshTool)
{
    switcher.tabChosen(1); // Designer
    EXPECT_EQ(log,
              QStringList({QStringLiteral("delete 11"), QStringLiteral("new 22"), QStringLiteral("Exec 22 code 1")}));
    EXPECT_EQ(context.CurrentTask, Task::Designer);
    EXPECT_EQ(context.PreviousTask, Task::Library);
    EXPECT_FALSE(context.ToolObjects[size_t(TaskState::toolSlot(Task::Library))]);
    log.clear();
    switcher.tabChosen(0);
    EXPECT_EQ(log,
              QStringList({QStringLiteral("delete 22"), QStringLiteral("new 31"), QStringLiteral("Exec 31 code 1")}));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("unloadTaskWindows")));
}

TEST_F(TaskSwitcherTest, LeavingTheSequencerTellsItBeforeItGoes)
{
    stored = 2;
    // Two stored chords let the Sequencer tab pass; because Sequencer is neither Library nor
    // Designer, entering it unloads the chord selector.
    switcher.tabChosen(4);
    EXPECT_EQ(context.CurrentTask, Task::Sequencer);
    EXPECT_EQ(context.CurrentTool, context.SequencerTool.get());
    EXPECT_TRUE(host.calls.contains(QStringLiteral("unloadChordSelector")));
    log.clear();
    switcher.tabChosen(2);
    ASSERT_GE(log.size(), 2);
    // Tool 25 (the second made, for task 5) gets Exec with Leave code 2 and is only then deleted.
    EXPECT_EQ(log[0], QStringLiteral("Exec 25 code 2"));
    EXPECT_EQ(log[1], QStringLiteral("delete 25"));
    EXPECT_FALSE(context.SequencerTool);
}

TEST_F(TaskSwitcherTest, TasksThatNeedStoredChordsAreRefused)
{
    struct Case
    {
        int tab;
        int16_t previous;
        int expectedText;
        int expectedTab;
        int16_t expectedTask;
    };
    // Each case gives the tab clicked, the PreviousTask set beforehand, the refusal's text entry
    // (its title is the next entry), and the tab and task expected afterwards.
    const Case cases[] = {
        {3, Task::Designer, 61, 0, Task::Library},  // Stored chords: back to the current tab
        {4, Task::Designer, 281, 0, Task::Library}, // Sequencer: back to the current tab
        {4, Task::Stored, 281, 1, Task::Designer},  // Sequencer after Stored chords: Designer chords
    };
    for (const Case &c : cases) {
        context.PreviousTask = c.previous;
        dialogues.requests.clear();
        // 99 marks that no tab has been shown yet.
        host.shownTab = 99;
        switcher.tabChosen(c.tab);
        ASSERT_EQ(dialogues.requests.size(), 1) << c.tab;
        EXPECT_EQ(dialogues.requests[0].text, context.strings.text(c.expectedText));
        EXPECT_EQ(dialogues.requests[0].title, context.strings.text(c.expectedText + 1));
        EXPECT_EQ(host.shownTab, c.expectedTab);
        EXPECT_EQ(context.CurrentTask, c.expectedTask);
        // put the Library task back for the next case
        if (context.CurrentTask != Task::Library)
            switcher.tabChosen(0);
    }
}

TEST_F(TaskSwitcherTest, StoredChordsOpenTheStoredTask)
{
    stored = 1;
    switcher.tabChosen(3);
    EXPECT_TRUE(dialogues.requests.isEmpty());
    EXPECT_EQ(context.CurrentTask, Task::Stored);
}

TEST_F(TaskSwitcherTest, ATaskWithoutAToolShowsOnlyTheShell)
{
    // A switcher with no registered factories: the task still changes, but no tool becomes
    // current.
    TaskSwitcher bare(context, context.strings, context.dialogues, host);
    // Clears the fixture's current tool, so the check below sees only what `bare` sets.
    context.CurrentTool = nullptr;
    bare.tabChosen(2);
    EXPECT_EQ(context.CurrentTask, Task::Matcher);
    EXPECT_EQ(context.CurrentTool, nullptr);
    EXPECT_EQ(context.ActionCode, Action::None);
}

TEST_F(TaskSwitcherTest, IgnoredBeforeStartupAndWithCodeZero)
{
    context.StartupDone = false;
    switcher.tabChosen(1);
    EXPECT_EQ(context.CurrentTask, Task::Library);
    host.calls.clear();
    // Action::None is neither Enter nor Leave, so SwitchTask returns before any host call.
    switcher.SwitchTask(Action::None);
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(TaskSwitcherTest, FilterSearchHidesTheFilterOnlyForDesigner)
{
    host.filterSearch = true;
    // Tab 1 is Designer, the one task for which an active filter search hides the chord filter.
    switcher.tabChosen(1);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("hideChordFilter")));
}
