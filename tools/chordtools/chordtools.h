#pragma once

#include "chordtoolshost.h"
#include "tool.h"
#include "toolscreen.h"

#include <memory>

// A fresh Designer chords (task 2), Chord matcher (task 3) or Stored chords (task 4) tool; null
// for any other task.
std::unique_ptr<Tool> MakeChordTool(int task, ChordToolParts parts, ChordToolsHost &host);
