#pragma once

#include "chordtoolshost.h"

#include <QObject>

struct AppContext;
class ChordObject;
class MDIForm1;
class PickSequenceClass;
class ProgramParts;

// The main window as the Designer chords, Chord matcher and Stored chords tools see it: the
// fretboard's click switch, the lists lstMain and List1, the stored-chord strip, the song and the
// working state that goes back to its defaults when the last stored chord is deleted.
class ChordToolsParts : public QObject, public ChordToolsHost
{
    Q_OBJECT
public:
    ChordToolsParts(AppContext &context, MDIForm1 &window, ProgramParts &parts, PickSequenceClass &picks);

    // The chord model's melody flags for a line of List1 (0 chord notes, 1 melody in chord,
    // 2 chord in melody, 3 both).
    static void applyMelodyMode(ChordObject &chords, int row);

    void setFretboardEnabled(bool on) override;
    void WriteNotes(bool known) override;
    bool mainWindowEnabled() const override;

    void clearFoundList() override;
    int foundListIndex() const override;
    int foundListCount() const override;
    void selectFoundLine(int row) override;

    int melodyModeIndex() const override;
    void selectMelodyMode(int row) override;

    void showAnonChords(bool pValidChord, bool pEditMelody, bool pChordOnly) override;

    void setStoredPictureBorder(int index, bool outlined) override;
    void removeStoredPicture(int index, bool unload) override;
    void setBankSliderValue(int bank) override;
    int16_t storedChordPointer() const override;
    void setStoredChordPointer(int16_t slot) override;

    int16_t sequenceLast() const override;
    int16_t sequenceChordPointer(int cell) const override;
    void removeChordFromSequence(int16_t chord) override;
    void saveSong() override;

    void releaseSequenceAndPlayer() override;
    void reloadMidiSettings() override;
    void setTempo(double tempo) override;
    void refreshTuningLabels() override;
    void releaseGuitarTuning() override;
    bool demoLoading() const override;
    void enableFileChoice(bool on) override;
    void enableHelp(bool on) override;
    void resetRootChoice() override;
    void resetScaleChoice() override;
    void resetMelodyModeList() override;
    void releasePracticeButton() override;

private:
    AppContext &m_context;
    MDIForm1 &m_window;
    ProgramParts &m_parts;
    PickSequenceClass &m_picks;
};
