#pragma once

#include "playerinterfaces.h"
#include "sequencesource.h"

#include <QString>

#include <cstdint>
#include <vector>

class StringTable;

// The song: a row of cells 1..Last, each one stored chord played with one pick, and the selected
// range Start..finish that the player walks. Cell 0 is the chord tools' placeholder; its mute flag
// always reads as true.
//
// The chord model and the picks are reached through ChordSource and PickSource; every change of
// Start and finish is announced (StartChanged, finishChanged) so the player follows the range.
// The player reads the song through SequenceSource.
class SequenceClass : public SequenceSource
{
    Q_OBJECT
public:
    struct Cell
    {
        int16_t chord = 0; // stored chord number, 0 for none
        int32_t pick = 0;  // pick key
        int16_t limit = 0; // the pick's step count - 1; 0 or less: an empty cell
        bool mute = false; // the strings of the previous cell stop when this cell starts
    };

    SequenceClass(ChordSource *chords, PickSource *picks, const StringTable &strings, QObject *parent = nullptr);
    ~SequenceClass() override;

    int16_t Last = 0;
    QString Filename;
    QString SongName;
    QString Comments;
    bool Change = false;
    bool bLessonChoice = false;
    int16_t OldSequencePointer = 0;

    // Makes cell index current (enlarging the row when needed) and selects its chord; 0 or below
    // selects the chord being worked on and clears cell 0's chord.
    void setPointer(int16_t index) override;
    int16_t Pointer() const { return m_pointer; }
    // Makes the cell current without touching the chord selection.
    void setSequencerPointer(int16_t index);
    int16_t SequencerPointer() const { return m_pointer; }

    int16_t ChordNumber() const { return cell().chord; }
    void setChordNumber(int16_t n);
    void setChordPtr(int16_t n) { cell().chord = n; }
    int16_t ChordPointer(int i) const override;

    int32_t StrumChoice() const { return cell().pick; }
    void setStrumChoice(int32_t key);
    void setStrumNumber(int32_t key) { cell().pick = key; }
    int32_t StrumFromPointer(int i) const override;

    int16_t Limit() const { return cell().limit; }
    void setLimit(int16_t v) { cell().limit = v; }
    int16_t LimitAt(int i) const override;

    bool Mute() const { return MuteAt(m_pointer); }
    bool MuteAt(int i) const override;
    // Sets the mute flag of every cell Start..finish and marks the song changed.
    void setMute(bool value);
    void setMuteValue(bool value) { cell().mute = value; }

    int16_t Start() const override { return m_start; }
    void setStart(int16_t v);
    int16_t finish() const override { return m_finish; }
    void setFinish(int16_t v);

    void Initialise();
    void RemoveChord(int16_t n);
    void processLimits();

    QString songFile() const override { return Filename; }
    int16_t lastCell() const override { return Last; }
    QString songName() const override { return SongName; }

    // Cells held (the row grows on demand); cells beyond it read as empty.
    int cellCount() const { return int(m_cells.size()); }

private:
    Cell &cell() { return m_cells[size_t(m_pointer)]; }
    const Cell &cell() const { return m_cells[size_t(m_pointer)]; }
    void grow(int index);

    ChordSource *m_chords;
    PickSource *m_picks;
    std::vector<Cell> m_cells;
    int16_t m_pointer = 0;
    int16_t m_start = 0;
    int16_t m_finish = 0;
};
