#pragma once

class MDIForm1;

// Groups of the main window's controls shown, hidden, enabled and disabled together. A command
// whose work no part of the program provides stays disabled whatever is asked.
class GUIClass
{
public:
    explicit GUIClass(MDIForm1 &window) : w(window) {}

    void EnableChordChoice(bool on);
    void EnableRootChoice(bool on);
    void EnableTaskChoice(bool on);
    void EnableSetup(bool on, bool sound = false);
    // With `on` the File menu; Save, Save As, Export and New only while chords are stored and no
    // song read in part locks them (AppContext::FileChoicesLocked).
    void EnableFileChoice(bool on);
    void EnableOpenPrint(bool on);
    void enableEdit(bool on);
    void enableHelp(bool on);
    void ShowAllChordButtons(bool on);
    void VisibleControls(bool insert, bool del, bool copy, bool paste, bool foundList, bool mute, bool melodyList);
    void EnableControls(bool insert, bool del, bool restart, bool store, bool insertMenu, bool deleteMenu,
                        bool restartMenu, bool storeMenu, bool pasteMenu, bool copyMenu, bool mute);
    void childFormControl(bool file, bool edit, bool root, bool chordName, bool builder, bool setup, bool chordPics,
                          bool play);
    void PositionGuitar();

    // Whether the tuner runs (its panel is shown).
    bool tunerActive() const;

private:
    MDIForm1 &w;
};
