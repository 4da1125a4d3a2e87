#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

// The song as the player and the MIDI settings see it: a row of cells (0 the chord tools'
// placeholder, 1..Last the song), each one stored chord played with one pick, and the selected
// range Start..finish that a pass walks. The sequencer's SequenceClass is the program's one.
//
// Every change of the range is announced, so that the player follows it.
class SequenceSource : public QObject
{
    Q_OBJECT
public:
    // The file name of a song that was never saved.
    static inline const QString kUntitled = QStringLiteral("Untitled.tbn");

    using QObject::QObject;

    // Makes cell index current and selects its chord in the chord model (0 or below: the chord
    // being worked on).
    virtual void setPointer(int16_t index) = 0;
    // Stored chord number of cell i (0 for none or beyond the row).
    virtual int16_t ChordPointer(int i) const = 0;
    // Pick key of cell i.
    virtual int32_t StrumFromPointer(int i) const = 0;
    // Index of the last step of cell i's pick; 0 or less marks an empty cell.
    virtual int16_t LimitAt(int i) const = 0;
    // The notes of the previous cell stop when cell i starts; always true for cell 0.
    virtual bool MuteAt(int i) const = 0;
    virtual int16_t Start() const = 0;
    virtual int16_t finish() const = 0;
    // The last cell of the song (0: no cells).
    virtual int16_t lastCell() const = 0;
    virtual QString songName() const = 0;
    // The song file's path; kUntitled for a new song.
    virtual QString songFile() const = 0;

signals:
    void StartChanged(int16_t start);
    void finishChanged(int16_t finish);
};
