#pragma once

#include "chordtoolshost.h"
#include "toolscreen.h"

#include <functional>

class TaskSwitcher;

// The tools of the four chord tasks, registered with the task machinery: each visit of a task
// makes a fresh tool from the parts `parts` gives at that moment (so a player installed later is
// used). The host must outlive the switcher's use of the factories. The tool of a further task
// is registered beside these, with TaskSwitcher::registerTool.
void RegisterChordTools(TaskSwitcher &switcher, std::function<ChordToolParts()> parts, ChordToolsHost &host);
