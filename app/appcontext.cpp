#include "appcontext.h"

AppContext::AppContext(DataPaths dataPaths) : paths(std::move(dataPaths)) {}

QString AppContext::ProgramVersion()
{
    return QStringLiteral("^4.3l");
}
