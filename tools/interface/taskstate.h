#pragma once

#include "actiongate.h"
#include "tool.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// The main window's task state as the tools and the task machinery share it: the task shown, the
// tool objects, and the action the current tool is carrying out. The application context is one.
struct TaskState
{
    TaskState() = default;
    // Tools may still reach the state while they are released.
    ~TaskState();
    TaskState(const TaskState &) = delete;
    TaskState &operator=(const TaskState &) = delete;

    // The action being carried out, Action::None between actions. A tool's help reads it; a tool
    // sets it to None to end its action without help.
    int16_t ActionCode = Action::None;
    int16_t CurrentTask = Task::None;
    int16_t PreviousTask = Task::None;
    Tool *CurrentTool = nullptr;
    // Tool objects of the chord tasks, in the order Designer, Library, Matcher, Stored; a slot
    // holds its tool while the task is the current one and is emptied when the task is left.
    std::array<std::unique_ptr<Tool>, 4> ToolObjects;
    // The sequencer window serving as the tool of task 5 while it is the current task.
    std::unique_ptr<Tool> SequencerTool;
    // The ToolObjects slot of a chord task (1..4), or -1.
    static int toolSlot(int task);

    bool StartupDone = false;
    bool FileLoading = false;
    bool Closing = false;

    // Number of stored chords; the chord model answers it once it is in place.
    std::function<int()> StoredChordCount;
    int storedChords() const { return StoredChordCount ? StoredChordCount() : 0; }

    // The one way an action reaches a tool: the current tool (or `tool`) carries out `action`,
    // with ActionCode holding it while the tool runs and back at None afterwards. Without a tool
    // nothing happens. The tool may be released while it runs (a task switch it asks for).
    void runAction(int16_t action) { runAction(CurrentTool, action); }
    void runAction(Tool *tool, int16_t action);
    // Whether a tool is carrying out an action (nested actions counted).
    bool actionRunning() const { return gate.busy(); }
    // Counts every action while it runs. Task switches, re-entries and releases that arrive while
    // one runs (its tool letting events run) wait here until none runs.
    ActionGate gate;
};
