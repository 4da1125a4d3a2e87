#pragma once

#include "tool.h"

#include <array>
#include <functional>
#include <memory>

struct AppContext;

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

    TaskSwitcher(AppContext &context, TaskHost &host);

    // The factory of a task's tool (1..5); a task without one shows nothing but the shell.
    void registerTool(int task, Factory factory);
    bool hasTool(int task) const;

    // Enters (ActionCode 1) or leaves (ActionCode 2) the task CurrentTask; ActionCode ends at 0.
    void SwitchTask();
    // Whether the tab may be chosen; a refusal is shown and the tab strip goes back.
    bool CheckTaskAllowed(int tab);
    // The handling of a click on the task tab strip (also used by the Builder menu).
    void tabChosen(int tab);
    // Leaves and re-enters the current task (after a resize, a song file ...).
    void reenterCurrentTask();

private:
    void changeTo(int tab);

    AppContext &m_context;
    TaskHost &m_host;
    std::array<Factory, Task::Count + 1> m_factories;
    bool m_switching = false;
};
