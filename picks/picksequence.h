#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PickOutline;

// One step of a pick: a pluck (StrumDelay >= 0) or the end of an interval (StrumDelay < 0,
// minus the interval's length in delay units).
struct clsPick
{
    int16_t StrumString = 1;   // 1..6, string 1 the thickest; 0 reads as 1
    int32_t StrumDelay = 0;    // written delay (attack 128), or -interval length
    int16_t StrumVolume = 0;   // 0..127, relative to the guitar volume
    int32_t StrumDelayOut = 0; // the delay actually played, after the attack rule
};

// The steps of a pick. Picks copied with transferPick share one collection object.
using PickSteps = std::vector<clsPick>;
using PickStepsPtr = std::shared_ptr<PickSteps>;

// A pick: a named strum or picking pattern.
class clsPicks
{
public:
    clsPicks(); // one step: string 1, delay 0, volume 0

    QString key; // decimal text of the pick's number
    QString StrumName;
    int16_t StrumAttack = 128;
    bool inSequence = false;
    bool changed = false;
    PickStepsPtr colPick;

    int32_t number() const { return key.toInt(); }
    void addPick(int16_t pString, int16_t pVolume, int32_t pDelay);
    int stepCount() const { return colPick ? int(colPick->size()) : 0; }
};

// The attack rule. Written -> played (fromFile false): a pluck plays StrumDelay * attack / 128
// (made integer); an interval end plays minus the time left in the interval after its plucks.
// Played -> written (fromFile true): the reverse, for picks read from a song file.
// Intervals keep their length either way; plucks stretched past their interval end are held
// one delay unit before it, so the end always reads as an end. An attack below 1 counts as 128.
void applyAttack(clsPicks &pick, bool fromFile);

// What the sequence model offers the picks (the sequence is the program's SequenceClass).
class PickSequenceLink
{
public:
    virtual ~PickSequenceLink() = default;
    // Pointer set: makes the cell current.
    virtual void setSequencePointer(int16_t cell) = 0;
    // StrumChoice set on the current cell: stores the key and makes that pick current.
    virtual void setStrumChoice(int32_t key) = 0;
    virtual int16_t lastCell() const = 0;
    virtual int32_t strumFromPointer(int16_t cell) const = 0;
    // Initialise: pointer, start and finish 0.
    virtual void initialiseSequence() = 0;
    // The cells that use the current pick take its step count afresh (after it was edited).
    virtual void processLimits() {}
};

// The song file's pick section, as PickSequenceClass::Save gives it to the song writer.
struct PickSongSection
{
    struct Note
    {
        int16_t string = 1;
        int32_t delayOut = 0;
        int16_t volume = 0;
    };
    struct Pick
    {
        int32_t ordinal = 0;
        int32_t firstNote = 0;
        int16_t marker = -1;
        int16_t attack = 128;
        QString name;
    };
    int32_t highestNoteIndex = -1; // total notes of the listed picks - 1 (from flushUnused)
    double tempo = 0;              // the pick tempo slider's value
    QList<Note> notes;
    QList<Pick> picks;
};

// One entry of the main window's pick list (lstMain): text and item data.
struct PickListEntry
{
    QString text;
    int32_t key = 0;
};

// All picks known to the program, keyed by number, in order of insertion. Key 1 is the default
// pick and key 0 the working pick of the chord tools and the editor. Step indexes start at 0.
class PickSequenceClass : public QObject
{
    Q_OBJECT
public:
    static constexpr int32_t DefaultPickKey = 1;
    static constexpr int32_t WorkingPickKey = 0;
    // Steps a pick may hold (its Limit is a 16-bit number).
    static constexpr int MaxSteps = 32767;

    explicit PickSequenceClass(QObject *parent = nullptr);
    ~PickSequenceClass() override;
    // Back to a fresh collection: no picks, no keys handed out, current key 1.
    void clear();

    // Outside parts, all optional: the sequence, the pick outline, the silencer of all sound.
    void setSequenceLink(PickSequenceLink *link) { m_link = link; }
    void setOutline(PickOutline *outline) { m_outline = outline; }
    std::function<void()> silenceOutput;
    // The guitar volume (MCIClass.GuitarVol) used by volume(i).
    uint8_t GuitarVol = 127;

    // ---- the current pick
    int32_t CurrentPointer() const { return m_current; }
    void setCurrentPointer(int32_t key) { m_current = key; }

    QString StrumName() const;
    void setStrumName(const QString &name);
    int16_t attack() const;
    void setAttack(int16_t attack);
    bool changed() const;
    void setChanged(bool changed);
    bool inSequence() const; // false for a missing pick
    void setInSequence(bool value);
    void setPicks(PickStepsPtr steps); // replaces the step collection

    int16_t Strings(int i) const;  // 1 when 0 or missing
    int32_t Delay(int i) const;    // 0 when missing
    int32_t DelayOut(int i) const; // 0 when missing
    int16_t volume(int i) const;   // StrumVolume * GuitarVol / 127, made integer (0..127)
    int16_t EditVolume(int i) const;
    // Writes grow the pick with blank steps (string 0, volume 0, delay 0) up to index i.
    void setStrings(int i, int16_t value);
    void setDelay(int i, int32_t value);
    void setVolume(int i, int16_t value);
    void setDelayOut(int i, int32_t value); // a missing step is ignored
    int16_t Limit() const;                  // steps - 1; 6 when the pick is missing

    // ---- by key
    int32_t DelayFromKey(int32_t key, int i) const;   // 0 when missing
    int16_t StringsFromKey(int32_t key, int i) const; // 0 when missing, a stored 0 reads as 1
    int16_t LimitFromKey(int32_t key) const;          // 0 when missing
    int16_t TotalDelayFromKey(int32_t key) const;     // sum of interval lengths, held at 32767

    // ---- the collection
    int32_t addToStrumCollection(); // new pick under a new key, made current; 0 on failure
    bool transferPick(int32_t pSourceKey, int32_t pDestinationKey);
    void DeleteStrum();
    void removeGroup(int pIndex);
    void newSequence();
    void flushUnused();
    int32_t getPickOrdinal(int32_t pKey) const;
    void FillList();
    int SetListIndexFromPointer(int32_t pStrumChoice) const;
    PickSongSection Save(double tempo) const;
    // The attack rule on the current pick.
    void processAttack(bool pFromFile);

    // ---- inspection
    clsPicks *pick(int32_t key);
    const clsPicks *pick(int32_t key) const;
    bool contains(int32_t key) const { return pick(key) != nullptr; }
    int count() const { return int(m_picks.size()); }
    // Keys in collection order.
    QList<int32_t> keys() const;
    int32_t keysHandedOut() const { return m_keyCounter; }
    int32_t songStepTotal() const { return m_songStepTotal; }
    const QList<PickListEntry> &pickList() const { return m_pickList; }

signals:
    // The main window's pick list (lstMain) was refilled by FillList.
    void pickListChanged();

private:
    clsPicks *current() { return pick(m_current); }
    const clsPicks *current() const { return pick(m_current); }
    clsPick *growTo(int i);
    void removeKey(int32_t key);

    std::vector<std::unique_ptr<clsPicks>> m_picks;
    int32_t m_keyCounter = 0;
    int32_t m_current = DefaultPickKey;
    int32_t m_songStepTotal = -1;
    QList<PickListEntry> m_pickList;
    PickSequenceLink *m_link = nullptr;
    PickOutline *m_outline = nullptr;
};
