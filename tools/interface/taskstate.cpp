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
    ActionCode = action;
    ++m_actionDepth;
    if (tool)
        tool->Exec(action);
    --m_actionDepth;
    ActionCode = Action::None;
}
