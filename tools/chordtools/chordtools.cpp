/*
 * Builds the chord tool for a task number; the caller owns the result and must handle null for any
 * other task.
 */
#include "chordtools.h"

#include "designchordclass.h"
#include "storedchordclass.h"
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
