#include "chordtools.h"

#include "designchordclass.h"
#include "storedchordclass.h"
#include "taskswitcher.h"
#include "unknownchordclass.h"

std::unique_ptr<Tool> MakeChordTool(int task, ChordToolParts parts, ChordToolsHost &host)
{
    switch (task) {
    case Task::Designer: return std::make_unique<DesignChordClass>(parts, host);
    case Task::Matcher: return std::make_unique<UnknownChordClass>(parts, host);
    case Task::Stored: return std::make_unique<StoredChordClass>(parts, host);
    default: return nullptr;
    }
}

void RegisterChordTools(TaskSwitcher &switcher, std::function<ChordToolParts()> parts, ChordToolsHost &host)
{
    ChordToolsHost *h = &host;
    for (int task : {Task::Designer, Task::Matcher, Task::Stored})
        switcher.registerTool(task, [task, parts, h] { return MakeChordTool(task, parts(), *h); });
}
