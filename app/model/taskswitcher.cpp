/*
 * Moves the main window between tasks. A tab click goes through tabChosen, which first refuses the
 * Sequencer and Stored tasks while no chords are stored. changeTo then leaves the old task and
 * enters the new one by setting ActionCode and calling SwitchTask twice. SwitchTask builds a
 * task's tool from its registered factory on entry, keeps it in the context's slot and destroys it
 * on leave.
 */
#include "taskswitcher.h"

#include "appcontext.h"
#include "dialogueservice.h"

TaskSwitcher::TaskSwitcher(AppContext &context, TaskHost &host) : m_context(context), m_host(host) {}

void TaskSwitcher::registerTool(int task, Factory factory)
{
    // Task numbers outside Library..Sequencer are dropped without notice.
    if (task >= Task::Library && task <= Task::Sequencer)
        m_factories[size_t(task)] = std::move(factory);
}

bool TaskSwitcher::hasTool(int task) const
{
    return task >= Task::Library && task <= Task::Sequencer && bool(m_factories[size_t(task)]);
}

void TaskSwitcher::SwitchTask()
{
    AppContext &c = m_context;
    const int16_t code = c.ActionCode;
    // Any other action code is simply cleared to None.
    if (code != Action::Enter && code != Action::Leave) {
        c.ActionCode = Action::None;
        return;
    }
    const int task = c.CurrentTask;
    if (code == Action::Leave)
        m_host.unloadTaskWindows();
    m_host.setBusy(true);

    // A task with a negative tool slot falls back to slot 0, but because `known` is false that
    // slot is neither filled nor reset for it.
    std::unique_ptr<Tool> &slot =
        task == Task::Sequencer ? c.SequencerTool : c.ToolObjects[size_t(std::max(0, AppContext::toolSlot(task)))];
    const bool known = task >= Task::Library && task <= Task::Sequencer;

    if (code == Action::Enter) {
        c.CurrentTool = nullptr;
        // A tool that already exists in its slot is reused; the factory runs only when the slot is
        // empty.
        if (known && !slot && m_factories[size_t(task)])
            slot = m_factories[size_t(task)]();
        c.CurrentTool = known ? slot.get() : nullptr;
        m_host.QuietAll();
        if (c.CurrentTool)
            c.CurrentTool->Exec();
    } else if (known) {
        // The sequencer window hears that it is left before it goes; a chord tool just goes.
        if (task == Task::Sequencer && slot) {
            c.ActionCode = Action::Leave;
            slot->Exec();
        }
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
    AppContext &c = m_context;
    // Tabs are numbered from 0 and tasks from 1, so tab 4 means task 5.
    const int chosen = tab + 1;
    if (c.storedChords() > 0 || (chosen != Task::Sequencer && chosen != Task::Stored))
        return true;
    const StringTable &s = c.strings;
    int backTo = c.CurrentTask;
    if (chosen == Task::Sequencer) {
        if (c.dialogues)
            c.dialogues->message(s.text(281), s.text(282), DialogueService::Buttons::Ok,
                                 DialogueService::Icon::Warning);
        // Refused from Stored, the strip goes back to Designer rather than to the task in hand.
        if (c.PreviousTask == Task::Stored)
            backTo = Task::Designer;
    } else {
        if (c.dialogues)
            c.dialogues->message(s.text(61), s.text(62), DialogueService::Buttons::Ok,
                                 DialogueService::Icon::Information);
    }
    if (backTo == c.CurrentTask || backTo < Task::Library)
        m_host.showTab(c.CurrentTask - 1);
    else
        changeTo(backTo - 1); // the tab and the task must agree: Designer chords is really entered
    return false;
}

void TaskSwitcher::tabChosen(int tab)
{
    // m_switching blocks a nested tab choice while changeTo is still running.
    if (!m_context.StartupDone || m_switching || tab < 0 || tab >= Task::Count)
        return;
    if (tab + 1 == m_context.CurrentTask)
        return;
    if (!CheckTaskAllowed(tab))
        return;
    changeTo(tab);
}

void TaskSwitcher::changeTo(int tab)
{
    AppContext &c = m_context;
    m_switching = true;
    m_host.showTab(tab);
    c.PreviousTask = c.CurrentTask;
    c.ActionCode = Action::Leave;
    SwitchTask();
    // CurrentTask changes only after the leave, so the leave acts on the old task's slot.
    c.CurrentTask = int16_t(tab + 1);
    if (c.CurrentTask == Task::Library || c.CurrentTask == Task::Designer) {
        if (m_host.filterSearchActive() && c.CurrentTask == Task::Designer)
            m_host.hideChordFilter();
    } else {
        m_host.unloadChordSelector();
    }
    c.ActionCode = Action::Enter;
    SwitchTask();
    m_switching = false;
}

void TaskSwitcher::reenterCurrentTask()
{
    if (m_context.CurrentTask < Task::Library)
        return;
    // Leaving resets the tool, so entering again builds a fresh one from its factory.
    m_context.ActionCode = Action::Leave;
    SwitchTask();
    m_context.ActionCode = Action::Enter;
    SwitchTask();
}
