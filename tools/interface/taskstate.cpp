/*
 * Releases the task state's tools with CurrentTool cleared first, maps each chord task to its
 * ToolObjects slot, and runs one action with the gate counting it and ActionCode set around the
 * tool's Exec.
 */
#include "taskstate.h"

TaskState::~TaskState()
{
    CurrentTool = nullptr;
    SequencerTool.reset();
    for (auto &slot : ToolObjects)
        slot.reset();
    StoredChordCount = nullptr;
}

int TaskState::toolSlot(int task)
{
    switch (task) {
    case Task::Designer: return 0;
    case Task::Library: return 1;
    case Task::Matcher: return 2;
    case Task::Stored: return 3;
    default: return -1;
    }
}

void TaskState::runAction(Tool *tool, int16_t action)
{
    const ActionGate::Scope running(gate);
    ActionCode = action;
    if (tool)
        tool->Exec(action);
    ActionCode = Action::None;
}
