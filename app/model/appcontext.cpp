/*
 * Holds the program's shared state and makes its chord services on first use: the expert helper,
 * the chord filer and the chord object built on that filer. The filer needs a Finder to be
 * installed beforehand. Teardown releases the tools first, then the chord object, and the filer it
 * depends on last.
 */
#include "appcontext.h"

#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "expertclass.h"

#include <stdexcept>

AppContext::AppContext(DataPaths dataPaths) : paths(std::move(dataPaths)) {}

AppContext::~AppContext()
{
    // Tools may still reach the context while they are released.
    CurrentTool = nullptr;
    SequencerTool.reset();
    for (auto &slot : ToolObjects)
        slot.reset();
    // StoredChordCount captures m_chords, so it is dropped before the chord object goes.
    StoredChordCount = nullptr;
    m_chords.reset();
    m_filer.reset();
}

QString AppContext::ProgramVersion()
{
    return QStringLiteral("^4.3l");
}

ExpertClass &AppContext::Expert()
{
    if (!m_expert)
        m_expert = std::make_unique<ExpertClass>(strings);
    return *m_expert;
}

ChordFiler &AppContext::Filer()
{
    if (!m_filer) {
        // Chords reaches this check through Filer() before it dereferences Finder, so a missing
        // finder throws here rather than being dereferenced.
        if (!Finder)
            throw std::logic_error("no chord finder has been installed in the context");
        m_filer = std::make_unique<ChordFiler>(*Finder);
    }
    return *m_filer;
}

ChordObject &AppContext::Chords()
{
    if (!m_chords) {
        m_chords = std::make_unique<ChordObject>(Filer(), *Finder, strings);
        m_chords->setTaskSource([this] { return int(CurrentTask); });
        StoredChordCount = [this] { return int(m_chords->Count()); };
    }
    return *m_chords;
}
