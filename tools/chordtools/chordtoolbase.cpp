/*
 * Forwards string lookups and the action code to the parts each chord tool was built with.
 */
#include "chordtoolbase.h"

#include "stringtable.h"
#include "taskstate.h"

ChordToolBase::ChordToolBase(ChordToolParts parts, ChordToolsHost &toolsHost) : m(parts), host(toolsHost) {}

ChordToolBase::~ChordToolBase() = default;

QString ChordToolBase::text(int number) const
{
    return m.strings.text(number);
}

int16_t ChordToolBase::actionCode() const
{
    // Kept in the shared task state rather than in the tool.
    return m.tasks.ActionCode;
}

void ChordToolBase::setActionCode(int16_t code)
{
    m.tasks.ActionCode = code;
}
