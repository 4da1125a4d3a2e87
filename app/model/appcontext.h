#pragma once

#include "datapaths.h"
#include "settingsstore.h"
#include "stringtable.h"
#include "taskstate.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class ChordFiler;
class ChordObject;
class DialogueService;
class ExpertClass;
class MCIClass;
class SequenceClass;
class clsChordSeeker;

// The program's application-wide objects and global state, made once at start-up and handed to
// whoever needs them. Its task state (TaskState) is what the tools are handed of it.
struct AppContext : TaskState
{
    explicit AppContext(DataPaths paths);
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    DataPaths paths;
    StringTable strings;
    SettingsStore settings;
    DialogueService *dialogues = nullptr; // owned by whoever installed it
    clsChordSeeker *Finder = nullptr;     // the finder library's one seeker

    // Last main-window width and its width when maximised, in twips (read from the settings).
    int32_t FormWidth = 1;
    int32_t FullFormWidth = 1;

    // A song file was read only in part: Save, Save As, Export and New stay off until a song is
    // read whole (the part read must not be saved over a file).
    bool FileChoicesLocked = false;
    // The Sequencer window is open (stored-chord pictures can be dragged into it), and the pick
    // set-up panel is open.
    bool SequencerVisible = false;
    bool StrummerOpen = false;

    // The song file named on the command line, kept for the song-file reader.
    QString commandLineSong;

    // The tutorial panel's model, made on first use.
    ExpertClass &Expert();
    // The chord-type table and the chord model, made on first use (the finder must be set by
    // then). StoredChordCount answers from the chord model once it exists.
    ChordFiler &Filer();
    ChordObject &Chords();
    bool hasChordModel() const { return m_chords != nullptr; }

    // The player and the song, while the sound part of the program is in place (it owns them;
    // the song is made afresh for every new song).
    MCIClass *Player = nullptr;
    SequenceClass *Sequence = nullptr;

    // Folders of the pick groups (user data root + "/Picks/" ...).
    QString PicksFolder, PicksBackupFolder, PicksLibraryFolder;

    // "^" + major + "." + minor + "l": written into the settings and into song files.
    static QString ProgramVersion();

private:
    std::unique_ptr<ExpertClass> m_expert;
    std::unique_ptr<ChordFiler> m_filer;
    std::unique_ptr<ChordObject> m_chords;
};
