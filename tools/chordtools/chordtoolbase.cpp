#include "chordtoolbase.h"

#include "appcontext.h"
#include "chordfiler.h"
#include "chordobject.h"
#include "expertclass.h"

ChordToolBase::ChordToolBase(ChordToolParts parts, ChordToolsHost &toolsHost) : m(parts), host(toolsHost) {}

ChordToolBase::~ChordToolBase() = default;

ChordObject &ChordToolBase::chords() const
{
    return m.context.Chords();
}

ChordFiler &ChordToolBase::filer() const
{
    return m.context.Filer();
}

ExpertClass &ChordToolBase::expert() const
{
    return m.context.Expert();
}

QString ChordToolBase::text(int number) const
{
    return m.context.strings.text(number);
}

int16_t ChordToolBase::actionCode() const
{
    return m.context.ActionCode;
}

void ChordToolBase::setActionCode(int16_t code)
{
    m.context.ActionCode = code;
}
