#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <cstdint>

class QWidget;
class SequenceClass;

// What the Sequencer window needs from the program around it: the song, the main window's
// controls (named as the program names them), the stored-chord strip, the fretboard, the pick list,
// the player and the tutorial panel. The main window's side of the program implements it.
class SequencerHost
{
public:
    virtual ~SequencerHost() = default;

    // ---- The song and the program's state ----------------------------------------------------
    // The current song (made afresh for every new song).
    virtual SequenceClass *song() = 0;
    // A song file is being read.
    virtual bool fileLoading() const = 0;
    // The pick set-up panel is open.
    virtual bool strummerOpen() const = 0;
    // Pick practice is running.
    virtual bool practiceActive() const = 0;
    // Sets the program's flag that the Sequencer is open (stored-chord pictures can be dragged).
    virtual void setSequencerVisible(bool visible) = 0;

    // ---- The main window ---------------------------------------------------------------------
    // The part of the main window between its panels, where the Sequencer and the guitar live.
    virtual QWidget *innerArea() = 0;
    virtual void enableControl(const QString &name, bool on) = 0;
    virtual bool controlEnabled(const QString &name) const = 0;
    virtual void showControl(const QString &name, bool shown) = 0;
    virtual void setControlCaption(const QString &name, const QString &text) = 0;
    virtual void setControlToolTip(const QString &name, const QString &text) = 0;
    // The main window's set-up for the Sequencer: the chord picture chooser hidden, root and chord
    // name choices off, task, set-up, file choices and Edit menu on, the edit buttons, pick list
    // and mute box shown and the melody list hidden.
    virtual void applySequencerScreen() = 0;
    // The layout toggle SeqDisp (and the background controls beside it) shown or hidden.
    virtual void setLayoutControlsShown(bool shown) = 0;
    virtual bool seqDispPressed() const = 0;
    virtual void setSeqDisp(bool pressed) = 0;
    // The task tab strip in the grid's colour and the main window black (or both back as they were).
    virtual void setSequencerColours(bool on, const QColor &gridColour) = 0;
    // Sends an action code to the current tool as the main window's buttons do.
    virtual void sendAction(int16_t code) = 0;
    // The main window's Edit menu as a pop-up.
    virtual void popUpEditMenu(const QPoint &globalPosition) = 0;

    // ---- The mute box chkMute and Edit - Hold off (MuteM) ----------------------------------------
    virtual void setMuteBox(Qt::CheckState state) = 0;
    virtual Qt::CheckState muteBox() const = 0;
    virtual void setMuteMenuChecked(bool checked) = 0;

    // ---- The pick list lstMain -----------------------------------------------------------------
    // Filled with the song's picks (each entry's data is the pick's key).
    virtual void fillPickList() = 0;
    virtual void clearPickList() = 0;
    virtual int pickCount() const = 0;
    virtual int32_t pickKey(int row) const = 0;
    // Key of the selected entry, or -1.
    virtual int32_t selectedPick() const = 0;
    // The entry of a pick key (the last entry when no entry has it).
    virtual int pickRow(int32_t key) const = 0;
    // Selects an entry (-1: none) without its click being acted on.
    virtual void selectPickQuietly(int row) = 0;

    // ---- The stored-chord strip ----------------------------------------------------------------
    virtual QSize storedPictureSize() const = 0;
    // The picture of stored chord index + 1 (null when there is none).
    virtual QPixmap storedPicture(int index) const = 0;
    virtual void setStoredPictureTips(int entry) = 0;

    // ---- The guitar ----------------------------------------------------------------------------
    // Shown in normal state at its top position, moved down by `offset` pixels.
    virtual void showGuitar(int offset) = 0;
    virtual void hideGuitar() = 0;
    // The string labels shown and the string buttons enabled (off: hidden, disabled and white).
    virtual void setStringControls(bool on) = 0;
    virtual void enableStringButtons(bool on) = 0;
    virtual void clearFretboard() = 0;
    // The chord model takes stored chord `chord` (when the pick set-up panel needs it).
    virtual void loadStoredChord(int16_t chord) = 0;
    // Stored chord `chord` shown on the fretboard and the chord-name panel.
    virtual void showCellChord(int16_t chord) = 0;
    // The chord of cell `cell` shown quickly (white markers) while it plays.
    virtual void quickDisplay(int cell) = 0;

    // ---- Picks, practice and the player ----------------------------------------------------------
    // The practice button ssPractise: enabled, and whether the program drives it (its tag "D").
    virtual void setPracticeButton(bool enabled, bool driven) = 0;
    virtual void pressPractice() = 0;
    // Pick practice takes the pick.
    virtual void practisePick(int32_t key) = 0;
    // The player adds the whole song's extra time at the end of a pass (or no longer does).
    virtual void setWholeSongSelected(bool whole) = 0;
    virtual void silenceOutput() = 0;

    // ---- The tutorial panel ------------------------------------------------------------------------
    virtual void setTips(const QString &tipList, int context) = 0;
    // A main message followed by the tips (roll), or the text alone.
    virtual void mainMessage(const QString &text, bool roll) = 0;
    // Rolls the tips, from tip `from` when it is 0 or more.
    virtual void rollHelp(int from = -1) = 0;
    // The song's notes in the tutorial panel (a lesson song).
    virtual void showNotes(const QString &notes) = 0;
};
