#pragma once

#include <cstdint>

// What the Designer chords, Chord matcher and Stored chords tools need from the main window
// beyond ToolScreen: the fretboard's click switch, the chord caption, the found-chords list
// lstMain, the melody-match list List1, the stored-chord strip, the melody editor, the sequence
// and song, and the pieces of the working state that go back to their defaults when the last
// stored chord is deleted. The main window implements it (forwarding to its panels, the sequence
// model and the player).
class ChordToolsHost
{
public:
    virtual ~ChordToolsHost() = default;

    // ---- Main window --------------------------------------------------------------------------------
    // Clicks on the fretboard window accepted (on) or not.
    virtual void setFretboardEnabled(bool on) = 0;
    // The chord caption Panel3D3 and the note swatches (ChordObject.ChordLabel(known)).
    virtual void WriteNotes(bool known) = 0;
    // False while the main window is disabled (the chord selector stores a scale's chords).
    virtual bool mainWindowEnabled() const = 0;

    // ---- Found-chords list lstMain ------------------------------------------------------------------
    virtual void clearFoundList() = 0;
    // The selected line, -1 for none; the number of lines.
    virtual int foundListIndex() const = 0;
    virtual int foundListCount() const = 0;
    // Selects a line as a click does (ActionCode 5 and CurrentTool.Exec run before this returns).
    virtual void selectFoundLine(int row) = 0;

    // ---- Melody-match list List1 --------------------------------------------------------------------
    // The selected line (0 chord notes, 1 melody in chord, 2 chord in melody, 3 both), -1 for none.
    virtual int melodyModeIndex() const = 0;
    // Selects a line as a click does: the chord model's melody flags are set, then ActionCode 17
    // and CurrentTool.Exec run before this returns.
    virtual void selectMelodyMode(int row) = 0;

    // ---- Melody and unknown-chord editor ------------------------------------------------------------
    // Loads the editor AnonChords, prepares it (ShowForm) and brings it to the front.
    virtual void showAnonChords(bool pValidChord, bool pEditMelody, bool pChordOnly) = 0;

    // ---- Stored-chord strip --------------------------------------------------------------------------
    // Picture1(index) with a single border (outlined) or none; a picture that does not exist is skipped.
    virtual void setStoredPictureBorder(int index, bool outlined) = 0;
    // Picture1(index) hidden (unload false: the picture made with the window) or unloaded.
    virtual void removeStoredPicture(int index, bool unload) = 0;
    // The bank slider VSlBank moved to a bank (1..7) without acting on it.
    virtual void setBankSliderValue(int bank) = 0;
    // The application-wide stored-chord pointer: the stored chord last clicked, 0 for none.
    virtual int16_t storedChordPointer() const = 0;
    virtual void setStoredChordPointer(int16_t slot) = 0;

    // ---- Sequence and song -----------------------------------------------------------------------------
    // SequenceClass.Last and ChordPointer(cell).
    virtual int16_t sequenceLast() const = 0;
    virtual int16_t sequenceChordPointer(int cell) const = 0;
    // SequenceClass.RemoveChord(chord).
    virtual void removeChordFromSequence(int16_t chord) = 0;
    // Saves the song (File - Save).
    virtual void saveSong() = 0;

    // ---- Working state back to its defaults (the last stored chord has gone) -------------------------
    // The sequence model and the player released and made afresh on next use.
    virtual void releaseSequenceAndPlayer() = 0;
    // MIDI settings read again; player Tempo and the tempo slider HScroll1 (320 x tempo).
    virtual void reloadMidiSettings() = 0;
    virtual void setTempo(double tempo) = 0;
    // Tuning labels refreshed; the guitar-tuning object released.
    virtual void refreshTuningLabels() = 0;
    virtual void releaseGuitarTuning() = 0;
    // A demonstration is being loaded (a song file being opened is AppContext.FileLoading).
    virtual bool demoLoading() const = 0;
    // GUIClass.EnableFileChoice and enableHelp.
    virtual void enableFileChoice(bool on) = 0;
    virtual void enableHelp(bool on) = 0;
    // The root buttons and the Root and Transpose menus follow the chord model's default root
    // (SelectedRoot, Transposition) again; the next root action presses that root.
    virtual void resetRootChoice() = 0;
    // The chord selector's scale list Combo1 back to entry 0 (no scale).
    virtual void resetScaleChoice() = 0;
    // List1 back to line 0 (chord mode) without acting on the change.
    virtual void resetMelodyModeList() = 0;
    // The pick-practice button ssPractise released.
    virtual void releasePracticeButton() = 0;
};
