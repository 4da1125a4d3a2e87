#pragma once

#include "picksequence.h"
#include "playerinterfaces.h"

class ChordFiler;
class ChordObject;
class SequenceClass;

// The program's own models seen through the player's interfaces.

// The chord model (ChordObject) as the player and the sequence read it; the chord type's interval
// mask comes from the chord-type table (ChordFiler).
class ChordObjectSource : public ChordSource
{
public:
    ChordObjectSource(ChordObject &chords, const ChordFiler &filer) : m_chords(chords), m_filer(filer) {}

    // Slots outside 0..105 are refused by the chord model; the selection stays.
    void selectChord(int16_t slot) override;
    int16_t selectedChord() const override;
    int16_t note(int s) const override;
    bool sounds(int s) const override;
    int16_t root() const override;
    int32_t typeMask() const override;
    bool hasChordNotes() const override;
    std::vector<MelodyNote> melody() const override;

private:
    ChordObject &m_chords;
    const ChordFiler &m_filer;
};

// The pick collection (PickSequenceClass) as the player and the sequence read it.
class PickCollectionSource : public PickSource
{
public:
    explicit PickCollectionSource(PickSequenceClass &picks) : m_picks(picks) {}

    int32_t CurrentPointer() const override { return m_picks.CurrentPointer(); }
    void setCurrentPointer(int32_t key) override { m_picks.setCurrentPointer(key); }
    int16_t Strings(int i) const override { return m_picks.Strings(i); }
    int32_t Delay(int i) const override { return m_picks.Delay(i); }
    int32_t DelayOut(int i) const override { return m_picks.DelayOut(i); }
    int16_t EditVolume(int i) const override { return m_picks.EditVolume(i); }
    int16_t Limit() const override { return m_picks.Limit(); }
    int32_t TotalDelayFromKey(int32_t key) const override { return m_picks.TotalDelayFromKey(key); }
    void newSequence() override { m_picks.newSequence(); }

private:
    PickSequenceClass &m_picks;
};

// The sequence (SequenceClass) as the pick collection reaches it.
class SequencePickLink : public PickSequenceLink
{
public:
    explicit SequencePickLink(SequenceClass &sequence) : m_sequence(sequence) {}

    void setSequencePointer(int16_t cell) override;
    void setStrumChoice(int32_t key) override;
    int16_t lastCell() const override;
    int32_t strumFromPointer(int16_t cell) const override;
    void initialiseSequence() override;
    void processLimits() override;

private:
    SequenceClass &m_sequence;
};
