#pragma once

#include "taskstate.h"
#include "tool.h"

#include <array>
#include <functional>
#include <memory>

class DialogueService;
class StringTable;

// What the task machinery needs from the main window.
class TaskHost
{
public:
    virtual ~TaskHost() = default;
    // Unloads the windows that belong to one visit of a task (melody editor, MIDI settings,
    // guitar picture chooser, MIDI export).
    virtual void unloadTaskWindows() = 0;
    // Busy (hourglass) or normal pointer.
    virtual void setBusy(bool busy) = 0;
    // Silences the output and clears the fretboard and the sequence selection.
    virtual void QuietAll() = 0;
    virtual void processEvents() = 0;
    // Shows tab index of the task tab strip without acting on it.
    virtual void showTab(int index) = 0;
    // Whether the chord finder runs the chord filter's search (Finder.ExpertFormSearch).
    virtual bool filterSearchActive() const = 0;
    virtual void hideChordFilter() = 0;
    // Unloads the chord selector window and clears the hover look of the selected root's button.
    virtual void unloadChordSelector() = 0;
};

// Entering and leaving the tasks of the main window: the tool objects, CurrentTool,
// CurrentTask, PreviousTask and the refusals of tasks that need stored chords.
class TaskSwitcher
{
public:
    using Factory = std::function<std::unique_ptr<Tool>()>;

    // dialogues: the slot of the program's dialogue service, read when a refusal is shown (null:
    // refusals are silent).
    TaskSwitcher(TaskState &tasks, const StringTable &strings, DialogueService *const &dialogues, TaskHost &host);

    // The factory of a task's tool (1..5); a task without one shows nothing but the shell.
    void registerTool(int task, Factory factory);
    bool hasTool(int task) const;

    // Enters (Action::Enter) or leaves (Action::Leave) the task CurrentTask; any other code does
    // nothing. ActionCode ends at 0.
    void SwitchTask(int16_t code);
    // Whether the tab may be chosen; a refusal is shown and the tab strip goes back.
    bool CheckTaskAllowed(int tab);
    // The handling of a click on the task tab strip (also used by the Builder menu).
    void tabChosen(int tab);
    // Leaves and re-enters the current task (after a resize, a song file ...).
    void reenterCurrentTask();

private:
    void changeTo(int tab);

    TaskState &m_tasks;
    const StringTable &m_strings;
    DialogueService *const &m_dialogues;
    TaskHost &m_host;
    std::array<Factory, Task::Count + 1> m_factories;
    bool m_switching = false;
};
