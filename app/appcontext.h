#pragma once

#include "datapaths.h"
#include "settingsstore.h"
#include "stringtable.h"

#include <memory>

class DialogueService;
class clsChordSeeker;

// The program's application-wide objects, made once at start-up and handed to whoever needs them.
struct AppContext
{
    explicit AppContext(DataPaths paths);

    DataPaths paths;
    StringTable strings;
    SettingsStore settings;
    DialogueService *dialogues = nullptr; // owned by whoever installed it
    clsChordSeeker *Finder = nullptr;     // the finder library's one seeker

    // "^" + major + "." + minor + "l": written into the settings and into song files.
    static QString ProgramVersion();
};
