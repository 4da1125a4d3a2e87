#pragma once

#include "chordtoolshost.h"
#include "tool.h"
#include "toolscreen.h"

#include <functional>
#include <memory>

class TaskSwitcher;

// A fresh Designer chords (task 2), Chord matcher (task 3) or Stored chords (task 4) tool; null
// for any other task.
std::unique_ptr<Tool> MakeChordTool(int task, ChordToolParts parts, ChordToolsHost &host);

// Registers the three tools with the task machinery. Each visit of a task makes a fresh tool from
// the parts `parts` gives at that moment (so a player installed later is used). The host must
// outlive the switcher's use of the factories.
void RegisterChordTools(TaskSwitcher &switcher, std::function<ChordToolParts()> parts, ChordToolsHost &host);
