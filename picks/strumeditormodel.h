#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class PickSequenceClass;

// The pick editor's table without its window: one entry per step of the working pick (key 0),
// in time order, each a pluck (string 1..6) or an interval end (string 0) at a time counted from
// the start of the pick. Every change is written back to the working pick at once, so that the
// play button plays what is shown; the stored pick changes only when the groups manager takes the
// working pick over.
class StrumEditorModel
{
public:
    static constexpr int32_t Deleted = 100001;   // time of a deleted entry
    static constexpr int32_t ShownLength = 1536; // two 4/4 bars
    static constexpr int MaxPicksPerBar = 48;
    static constexpr int DefaultPicksPerBar = 12;

    struct Entry
    {
        int32_t time = 0;
        int16_t volume = 0; // 0..127 for a pluck, 0 for an interval end
        int16_t string = 0; // 1..6 for a pluck, 0 for an interval end
        bool isBar() const { return string == 0; }
        bool live() const { return time != Deleted; }
    };

    struct TimeSignature
    {
        int text; // string-table number of its name ("4/4")
        int32_t barLength;
        int beats; // the signature's first digit
    };
    static const QList<TimeSignature> &timeSignatures();
    static constexpr int DefaultTimeSignature = 3; // 4/4
    // The guide-line counts a bar can take: multiples h of the beats while bar length / h is a
    // whole number, stopping when bar length / h falls below 20.
    static QList<int> guideLineChoices(int32_t barLength, int beats);
    // "Picks per bar" as typed: empty, 0 or negative gives 6, more than 48 gives 48.
    static int checkedPicksPerBar(const QString &typed);

    explicit StrumEditorModel(PickSequenceClass &picks);

    // Starts editing the pick `key`: it is copied to the working pick (which then shares its
    // steps until the first write-back gives it its own) and the table loaded from it.
    void Edit(int32_t key);
    // The table from the working pick's steps, then written back.
    void load();
    const std::vector<Entry> &entries() const { return m_entries; }
    int liveCount() const;
    int barCount() const;
    // Index of the last live interval end, -1 when none.
    int lastBar() const;
    int16_t savedAttack() const { return m_savedAttack; }
    int32_t editedKey() const { return m_editedKey; }

    // The moves, each followed by sort and write-back. A pluck stays at 0 or after and one unit
    // before the last interval end; the last interval end stays two units after the last pluck.
    // Both return the entry's index after sorting.
    int moveDot(int index, int32_t time, int16_t string);
    int moveBar(int index, int32_t time);
    int addBar(int32_t time);
    int addNote(int32_t time, int16_t string);
    // A pluck goes when another entry is left; an interval end when there are two or more and it
    // is not the last. False when nothing was deleted.
    bool deleteEntry(int index);
    void setVolume(int index, int16_t volume);
    // Attack: applied to the working pick at once (kept above 0).
    void setAttack(int16_t attack);
    // A regular pattern: for each bar `picksPerBar` plucks on strings 1..6 in turn, each
    // bar length / picksPerBar - 2 units (made integer) after the previous, then the bar's end.
    void newPattern(int32_t barLength, int bars, int picksPerBar);

    // Cancel: the attack as it was, and the pick edited current again.
    void cancel();

    void sort();
    void writeBack();

private:
    // The move rules for entry `index`, then sort and write-back; its index after sorting.
    int place(int index, bool wasLastBar);

    PickSequenceClass &m_picks;
    std::vector<Entry> m_entries;
    int16_t m_savedAttack = 128;
    int32_t m_editedKey = 1;
};
