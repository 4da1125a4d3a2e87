/*
 * Enters and leaves the main window's tasks. tabChosen filters tab clicks. CheckTaskAllowed
 * refuses the Stored and Sequencer tasks while no chord is stored. changeTo records PreviousTask
 * and calls SwitchTask twice, first to leave the old task and then to enter the new one.
 * SwitchTask builds the task's tool from its registered factory on entering and releases it on
 * leaving, so each visit gets a fresh tool. m_switching drops tab clicks that arrive while a
 * switch is under way, for instance while the host processes events.
 */
#include "taskswitcher.h"

#include "dialogueservice.h"
#include "stringtable.h"

TaskSwitcher::TaskSwitcher(TaskState &tasks, const StringTable &strings, DialogueService *const &dialogues,
                           TaskHost &host)
    : m_tasks(tasks), m_strings(strings), m_dialogues(dialogues), m_host(host)
{}

void TaskSwitcher::registerTool(int task, Factory factory)
{
    // Tasks outside 1..5 are dropped silently; m_factories has Count + 1 entries so that it can be
    // indexed by task number, with entry 0 unused.
    if (task >= Task::Library && task <= Task::Sequencer)
        m_factories[size_t(task)] = std::move(factory);
}

bool TaskSwitcher::hasTool(int task) const
{
    return task >= Task::Library && task <= Task::Sequencer && bool(m_factories[size_t(task)]);
}

void TaskSwitcher::SwitchTask(int16_t code)
{
    TaskState &c = m_tasks;
    // ActionCode holds the switch code even for a rejected code, and is set back to None on every
    // path out.
    c.ActionCode = code;
    if (code != Action::Enter && code != Action::Leave) {
        c.ActionCode = Action::None;
        return;
    }
    const int task = c.CurrentTask;
    if (code == Action::Leave)
        m_host.unloadTaskWindows();
    m_host.setBusy(true);

    // For task None, toolSlot gives -1, which is clamped to slot 0; `known` stays false then, so
    // that slot is neither filled on Enter nor reset on Leave.
    std::unique_ptr<Tool> &slot =
        task == Task::Sequencer ? c.SequencerTool : c.ToolObjects[size_t(std::max(0, TaskState::toolSlot(task)))];
    const bool known = task >= Task::Library && task <= Task::Sequencer;

    if (code == Action::Enter) {
        // No tool is current while the factory runs.
        c.CurrentTool = nullptr;
        if (known && !slot && m_factories[size_t(task)])
            slot = m_factories[size_t(task)]();
        c.CurrentTool = known ? slot.get() : nullptr;
        // The output is silenced and the fretboard cleared before the new tool's Enter runs.
        m_host.QuietAll();
        c.runAction(Action::Enter);
    } else if (known) {
        // The sequencer window hears that it is left before it goes; a chord tool just goes.
        if (task == Task::Sequencer && slot)
            c.runAction(slot.get(), Action::Leave);
        // CurrentTool is dropped before the reset, so it never points at a released tool.
        if (c.CurrentTool == slot.get())
            c.CurrentTool = nullptr;
        slot.reset();
    }

    m_host.processEvents();
    m_host.setBusy(false);
    c.ActionCode = Action::None;
}

bool TaskSwitcher::CheckTaskAllowed(int tab)
{
    TaskState &c = m_tasks;
    // Tab i selects task i + 1; any stored chord, or any tab other than Stored and Sequencer,
    // passes.
    const int chosen = tab + 1;
    if (c.storedChords() > 0 || (chosen != Task::Sequencer && chosen != Task::Stored))
        return true;
    const StringTable &s = m_strings;
    int backTo = c.CurrentTask;
    if (chosen == Task::Sequencer) {
        if (m_dialogues)
            m_dialogues->message(s.text(281), s.text(282), DialogueService::Buttons::Ok,
                                 DialogueService::Icon::Warning);
        // Example: current Library, previous Stored, tab 4 clicked: Sequencer is refused and
        // Designer (tab 1) is entered instead of staying on Library.
        if (c.PreviousTask == Task::Stored)
            backTo = Task::Designer;
    } else {
        if (m_dialogues)
            m_dialogues->message(s.text(61), s.text(62), DialogueService::Buttons::Ok,
                                 DialogueService::Icon::Information);
    }
    // When staying on the current task, only the strip is set back to its tab and no switch runs.
    if (backTo == c.CurrentTask || backTo < Task::Library)
        m_host.showTab(c.CurrentTask - 1);
    else
        changeTo(backTo - 1); // the tab and the task must agree: Designer chords is really entered
    return false;
}

void TaskSwitcher::tabChosen(int tab)
{
    // Clicks before startup, during a switch, or outside 0..Count-1 are ignored, and so is a click
    // on the tab of the current task.
    if (!m_tasks.StartupDone || m_switching || tab < 0 || tab >= Task::Count)
        return;
    if (tab + 1 == m_tasks.CurrentTask)
        return;
    if (!CheckTaskAllowed(tab))
        return;
    changeTo(tab);
}

void TaskSwitcher::changeTo(int tab)
{
    TaskState &c = m_tasks;
    m_switching = true;
    // PreviousTask takes the old task before Leave, because SwitchTask always acts on CurrentTask
    // and must leave the old task before CurrentTask changes.
    m_host.showTab(tab);
    c.PreviousTask = c.CurrentTask;
    SwitchTask(Action::Leave);
    c.CurrentTask = int16_t(tab + 1);
    // The chord selector is kept only for Library and Designer; the chord filter is hidden only
    // when Designer is entered while a filter search is active.
    if (c.CurrentTask == Task::Library || c.CurrentTask == Task::Designer) {
        if (m_host.filterSearchActive() && c.CurrentTask == Task::Designer)
            m_host.hideChordFilter();
    } else {
        m_host.unloadChordSelector();
    }
    SwitchTask(Action::Enter);
    m_switching = false;
}

void TaskSwitcher::reenterCurrentTask()
{
    // With no task current there is nothing to leave or re-enter.
    if (m_tasks.CurrentTask < Task::Library)
        return;
    SwitchTask(Action::Leave);
    SwitchTask(Action::Enter);
}
