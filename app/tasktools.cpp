/*
 * Registers the chord tasks' tool factories. Library makes a StandardChordClass, and the other
 * three tasks go through MakeChordTool. Each factory calls parts() afresh when invoked.
 */
#include "tasktools.h"

#include "chordtools.h"
#include "standardchordclass.h"
#include "taskswitcher.h"

void RegisterChordTools(TaskSwitcher &switcher, std::function<ChordToolParts()> parts, ChordToolsHost &host)
{
    switcher.registerTool(Task::Library, [parts] { return std::make_unique<StandardChordClass>(parts()); });
    ChordToolsHost *h = &host;
    for (int task : {Task::Designer, Task::Matcher, Task::Stored})
        switcher.registerTool(task, [task, parts, h] { return MakeChordTool(task, parts(), *h); });
}
