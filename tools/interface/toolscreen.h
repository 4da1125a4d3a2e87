#pragma once

#include <QString>

#include <cstdint>

// The main window's controls that the chord tools show, hide, enable and disable together.
struct ToolScreenSetUp
{
    // Buttons and lists: shown, and enabled.
    bool showDeleteAll = false, showDeleter = false, showBacker = false, showSaver = false;
    bool showFoundList = false, showMelodyList = false;
    bool enableDeleteAll = false, enableDeleter = false, enableBacker = false, enableSaver = false;
    bool enableFoundList = false;
    // Menu items of the Edit menu.
    bool enableDeleteAllM = false, enableDeleteM = false, enableRestartM = false, enableStoreM = false;
    // Chord-type and root choice, the chord picture chooser with the Filter button, and the task,
    // file, set-up and edit choices.
    bool chordChoice = false, rootChoice = false, chooserShown = false, otherChoices = true;
};

// What a chord tool needs from the main window beyond the shared models: its controls, its
// menus and its secondary windows. The main window implements it.
class ToolScreen
{
public:
    virtual ~ToolScreen() = default;

    // The screen set-up of a tool (the mute box stays hidden and disabled in every tool).
    virtual void applySetUp(const ToolScreenSetUp &setUp) = 0;
    // Tool tip or caption of a named control ("Saver", "strummerButton" ...).
    virtual void setControlToolTip(const QString &name, const QString &text) = 0;
    virtual void setControlCaption(const QString &name, const QString &text) = 0;
    // The tool tip of every stored-chord picture: string-table entry n.
    virtual void setStoredPictureTips(int n) = 0;
    // Saver's left edge aligned with the mute box's.
    virtual void alignSaverWithMute() = 0;
    // Presses the selected root's button again so that the current tool rebuilds its chord.
    virtual void actionRoot() = 0;
    // Whether the first entry of the tuning list (the standard tuning) is selected.
    virtual bool standardTuningSelected() const = 0;
    virtual bool maximised() const = 0;
    // Enables a menu item or control when `on` and its work is in place.
    virtual void enableCommand(const QString &name, bool on) = 0;
    // Switches the main window to a task (1..5) as a tab click does.
    virtual void chooseTask(int16_t task) = 0;
    // The sequence selection back to its start.
    virtual void initialiseSequence() = 0;
    // The chord filter window: sets it up and shows it; reads its values back.
    virtual void openChordFilter() = 0;
    virtual void chordFilterReadBack() = 0;
    // The chord picture chooser enabled or not.
    virtual void enableChooser(bool on) = 0;
};

class ChordChooser;
class ChordFiler;
class ChordGraphics;
class ChordObject;
class ChordPlayer;
class DialogueService;
class ExpertClass;
class Guitar;
class StringTable;
class clsChordSeeker;
struct TaskState;

// The models every tool is handed: the string table, the chord model and the chord-type table,
// the chord finder, the tutorial panel's model, the dialogue service (null: nothing is asked) and
// the task state.
struct ToolModels
{
    const StringTable &strings;
    ChordObject &chords;
    ChordFiler &filer;
    clsChordSeeker &finder;
    ExpertClass &tutorial;
    DialogueService *dialogues;
    TaskState &tasks;
};

// The parts a chord tool works with: its models, the chord pictures, the fretboard, the main
// window and the player (null while there is no sound).
struct ChordToolParts : ToolModels
{
    ChordGraphics &graphics;
    ChordChooser &chooser;
    Guitar &guitar;
    ToolScreen &screen;
    ChordPlayer *player = nullptr;
};
