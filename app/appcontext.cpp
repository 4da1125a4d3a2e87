/*
 * Holds the application-wide context. The destructor clears the current-tool pointer before it
 * releases the tools, toolSlot maps a task to its tool slot, and the expert object is made from
 * the string table when first asked for.
 */
#include "appcontext.h"

#include "expertclass.h"

AppContext::AppContext(DataPaths dataPaths) : paths(std::move(dataPaths)) {}

AppContext::~AppContext()
{
    // Tools may still reach the context while they are released.
    CurrentTool = nullptr;
    SequencerTool.reset();
    for (auto &slot : ToolObjects)
        slot.reset();
}

int AppContext::toolSlot(int task)
{
    switch (task) {
    case Task::Designer: return 0;
    case Task::Library: return 1;
    case Task::Matcher: return 2;
    case Task::Stored: return 3;
    // Any other task has no slot.
    default: return -1;
    }
}

QString AppContext::ProgramVersion()
{
    return QStringLiteral("^4.3l");
}

ExpertClass &AppContext::Expert()
{
    // Made on the first call and kept, so later calls return the same object.
    if (!m_expert)
        m_expert = std::make_unique<ExpertClass>(strings);
    return *m_expert;
}
