#pragma once

#include "chordidentify.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ChordFiler;
class clsChordSeeker;
class StringTable;

// One note of a melody. Begin and Duration are in 720ths of the chord's length.
struct clsNote
{
    int16_t Pitch = 0; // absolute note number
    float Begin = 0.0f;
    float Duration = 0.0f;
};

// A melody: an ordered list of notes, numbered from 1.
class clsNotes
{
public:
    int numberNotes() const { return int(m_notes.size()); }
    // Reads outside 1..numberNotes give 0; writes there do nothing.
    int16_t Pitch(int i) const;
    float Begin(int i) const;
    void setBegin(int i, float value);
    float Duration(int i) const;
    void setDuration(int i, float value);
    // Appends a note; with pAutoTime every note is re-timed evenly: duration = whole part of
    // 720 / count, note i begins at (i - 1) * duration.
    void AddNote(int16_t pNote, bool pAutoTime);
    void DeleteLastNote();
    // A note's timing for a chord of length pInterval: whole part of pInterval * value / 720.
    int32_t fBegin(int i, double pInterval) const;
    int32_t fDuration(int i, double pInterval) const;

private:
    bool valid(int i) const { return i >= 1 && i <= numberNotes(); }
    std::vector<clsNote> m_notes;
};

// One chord slot: six strings (1 = the lowest-pitched), root, type, name and an optional melody.
class clsChord
{
public:
    int16_t RootNote = 0;
    int16_t ChordType = 0;

    // An empty name frees the slot (and drops its melody).
    const QString &Description() const { return m_description; }
    void setDescription(const QString &value);

    // Strings 1..6; reads outside give 0, writes outside do nothing.
    int16_t Notes(int s) const { return get(m_notes, s); }
    void setNotes(int s, int16_t v) { set(m_notes, s, v); }
    int16_t Frets(int s) const { return get(m_frets, s); }
    void setFrets(int s, int16_t v) { set(m_frets, s, v); }
    int16_t Intervals(int s) const { return get(m_intervals, s); }
    void setIntervals(int s, int16_t v) { set(m_intervals, s, v); }
    int16_t Fingers(int s) const { return get(m_fingers, s); }
    void setFingers(int s, int16_t v) { set(m_fingers, s, v); }
    // 0 sounds, -1 silenced (not yet chosen), -2 muted (not played).
    int16_t Mutes(int s) const { return get(m_mutes, s); }
    void setMutes(int s, int16_t v) { set(m_mutes, s, v); }

    bool hasChordNotes() const { return m_hasChordNotes; }
    // The melody, created empty on first request.
    std::shared_ptr<clsNotes> getNotes();
    // Refers to the given melody (not a copy); hasChordNotes when it holds a note.
    void putNotes(std::shared_ptr<clsNotes> pNoteObject);
    const std::shared_ptr<clsNotes> &melody() const { return m_melody; }
    void Init();

private:
    using Strings = std::array<int16_t, 6>;
    static int16_t get(const Strings &a, int s) { return s >= 1 && s <= 6 ? a[size_t(s - 1)] : int16_t(0); }
    static void set(Strings &a, int s, int16_t v)
    {
        if (s >= 1 && s <= 6)
            a[size_t(s - 1)] = v;
    }

    QString m_description;
    Strings m_notes{}, m_frets{}, m_intervals{}, m_fingers{}, m_mutes{};
    bool m_hasChordNotes = false;
    std::shared_ptr<clsNotes> m_melody;
};

// A line of the chord selector's list in scale mode.
struct ScaleMatchLine
{
    QString text;
    int32_t itemData = 0; // ChordType + 65536 * Root
};

// The program's chords: slot 0 is the chord being worked on (the base), slots 1..105 the stored
// chords, shown in banks of 15. Every per-chord property works on the selected slot.
//
// Windows follow the model through its signals; the model never touches a window.
class ChordObject : public QObject
{
    Q_OBJECT
public:
    static constexpr int16_t GetLimit = 105;
    static constexpr int BankSize = 15;

    ChordObject(ChordFiler &filer, clsChordSeeker &Finder, const StringTable &strings, QObject *parent = nullptr);

    // Where the model learns the current task (1..5); the Chord matcher is 3.
    void setTaskSource(std::function<int()> source) { m_taskSource = std::move(source); }

    // ---- Per-chord properties (selected slot) -----------------------------------------------
    int16_t Root() const { return cur().RootNote; }
    void setRoot(int value); // folded to 1..12
    int16_t ChordType() const { return cur().ChordType; }
    void setChordType(int16_t value) { cur().ChordType = value; }
    QString Name() const { return cur().Description(); }
    void setName(const QString &value) { cur().setDescription(value); }
    int16_t Note(int s) const { return cur().Notes(s); }
    void setNote(int s, int16_t v) { cur().setNotes(s, v); }
    int16_t Fret(int s) const { return cur().Frets(s); }
    void setFret(int s, int16_t v) { cur().setFrets(s, v); }
    int16_t Interval(int s) const { return cur().Intervals(s); }
    void setInterval(int s, int16_t v) { cur().setIntervals(s, v); }
    int16_t Finger(int s) const { return cur().Fingers(s); }
    void setFinger(int s, int16_t v) { cur().setFingers(s, v); }
    int16_t Mute(int s) const { return cur().Mutes(s); }
    void setMute(int s, int16_t v) { cur().setMutes(s, v); }
    // Slot `pointer` read directly, the selection unchanged; 0 outside 0..105.
    int16_t ChordFret(int pointer, int s) const;
    int16_t ChordMute(int pointer, int s) const;
    const clsChord *slot(int pointer) const;

    // ---- Selection and banks --------------------------------------------------------------------
    int16_t Selection() const { return m_selection; }
    // Selects slot v (0..105; other values are refused with false). Opens banks of 15 up to v.
    bool setSelection(int v);
    // Hands the slot to the sequence model (chordNumberRequested).
    void setPointer(int16_t v) { emit chordNumberRequested(v); }
    int16_t Count() const { return m_count; }
    void setCount(int16_t v) { m_count = v; }
    int16_t LastChord() const { return m_lastChord; }
    void setLastChord(int16_t v) { m_lastChord = v; }
    int16_t Last() const { return m_last; }
    int16_t BankNumber() const { return m_bankNumber; }
    // Shows bank n (kept within the opened banks); ignored while no chord is stored.
    void setBankNumber(int n);

    int16_t SelectedRoot = 1;
    int16_t Transposition = 12; // offset + 12
    int16_t TransposedRoot = 1;
    int16_t OldSelection = 0;
    int16_t ScaleRoot = 0;
    int16_t ScaleType = 0;

    // The model as freshly made: no stored chords, one bank, the default root, type, spellings,
    // melody modes and scale (the program releases it and makes it afresh this way).
    void Renew();

    // ---- Snapshot ----------------------------------------------------------------------------------
    void Store();
    void Restore();

    // ---- Base and stored slots ---------------------------------------------------------------
    void FillStoreFromBase();
    void FillBaseFromStore();
    // Puts the base into the first free slot (or the one after LastChord) and selects slot 0
    // again. Returns the slot used, or 0 when all 105 are in use.
    int16_t StoreBase();

    // ---- Chord finder links --------------------------------------------------------------------
    // Tells the finder the selected slot's root and chord-type notes. False on a finder fault.
    bool SetNotes();
    // Takes fingering pointer + 1 of the finder's last search into the selected slot.
    void GetChordObject(int32_t pointer);

    // ---- Melody ----------------------------------------------------------------------------------
    std::shared_ptr<clsNotes> getMelodyNotes() { return cur().getNotes(); }
    void putMelodyNotes(std::shared_ptr<clsNotes> pNotes) { cur().putNotes(std::move(pNotes)); }
    void clearNotes() { m_slots[0].Init(); }
    bool hasMelody() const;
    bool leadNotes() const { return m_leadNotes; }
    void setLeadNotes(bool v);
    bool MelodyInChord() const { return m_melodyInChord; }
    void setMelodyInChord(bool v);
    bool ChordInMelody() const { return m_chordInMelody; }
    void setChordInMelody(bool v);
    void setMelodyInChordOrChordInMelody(bool v);
    const std::shared_ptr<clsNotes> &workMelody() const { return m_workMelody; }
    void addTestNote(int16_t note) { m_workMelody->AddNote(note, true); }
    void DeleteLastTestNote() { m_workMelody->DeleteLastNote(); }

    // ---- Labels ----------------------------------------------------------------------------------
    QString addBass(int pIndex) const;
    QString ChordLabel(bool pKnown) const;

    // ---- Identification ----------------------------------------------------------------------------
    // The current melody flags as identification reads them.
    IdentifyMode identifyMode() const { return IdentifyMode{m_leadNotes, m_melodyInChord, m_chordInMelody}; }
    // The found chords become those of MatchChordTypes; false when there are none.
    bool MatchChords(int pRootPtr, int32_t pScaleMask, bool pScale);
    // Identifies the sounding strings (without the lowest with pIgnoreSixth) or the melody being
    // tested: the found chords, the tutorial message (31 none; 114, 115 more than one, 116) and,
    // in the Chord matcher, the found-chords list. The first found chord becomes the current one.
    void FindChord(QString &message, bool &success, bool pIgnoreSixth);
    void ChordCompleteness(QString &message, int intervalPointer, bool &success) const;
    QList<ScaleMatchLine> DisplayScaleMatch() const;
    // Makes found chord listIndex + 1 current; false when there is none.
    bool SetFromList(int listIndex);
    const std::vector<clsFoundChord> &foundChords() const { return m_found; }
    int16_t presence(int i) const { return i >= 0 && i <= 12 ? m_presence[size_t(i)] : int16_t(0); }

    // ---- Scales ----------------------------------------------------------------------------------
    void fillScaleArray(int pRootPtr, int32_t pScaleMask);
    int16_t isScaleNote(int pNote) const;
    int16_t scaleNote(int n) const { return n >= 1 && n <= 12 ? m_scaleNotes[size_t(n - 1)] : int16_t(0); }

    // ---- Note spelling -------------------------------------------------------------------------
    int16_t NoteSpelling(int k) const { return k >= 0 && k <= 11 ? m_spelling[size_t(k)] : int16_t(0); }
    // Accidentals take 0 or 2 (any other value is read as 0); naturals stay -2.
    void setNoteSpelling(int k, int value);
    static bool isNatural(int k);
    void KeySharpOrFlat(int index);
    void ChangeSharpOrFlat(int index);
    QString PutRootMessage(int index);

signals:
    // The bank slider's Max and TickCount.
    void bankSliderChanged(int max, int tickCount);
    // Stored-chord picture `index` (0-based) shown in front or hidden at the back.
    void storedChordPictureVisible(int index, bool visible);
    // The sequence model is to select this slot.
    void chordNumberRequested(int16_t slot);
    // The fretboard view is to hide the chord notes.
    void hideChordNotesRequested();
    // The player is to play (or not) the base's melody with the chord.
    void playMelodyRequested(bool play);
    // Lines of the found-chords list lstMain (an empty list clears it).
    void foundChordListChanged(const QStringList &lines);
    // The chord caption is cleared.
    void chordCaptionCleared();
    // The main window rewrites the chord caption and note markers.
    void writeNotesRequested(bool known);
    // The Root menu's tick is taken from this root.
    void rootMenuTickRemoved(int16_t root);
    // Root button `index` shows these picture resources.
    void rootButtonPicturesChanged(int index, int normalResource, int pressedResource);
    // Note `index` (0..11) is now named `name` (root menus, transpose menu, root list).
    void noteNameChanged(int index, const QString &name);
    // Tooltip of root button `index`.
    void rootMessageChanged(int index, const QString &text);

private:
    clsChord &cur() { return m_slots[size_t(m_selection)]; }
    const clsChord &cur() const { return m_slots[size_t(m_selection)]; }

    ChordFiler &m_filer;
    clsChordSeeker &m_finder;
    const StringTable &m_strings;
    std::function<int()> m_taskSource;

    std::array<clsChord, GetLimit + 1> m_slots;
    int16_t m_selection = 0;
    int16_t m_count = 0;
    int16_t m_lastChord = 0;
    int16_t m_last = BankSize;
    int16_t m_bankNumber = 1;

    struct Snapshot
    {
        int16_t root = 0;
        QString name;
        int16_t chordType = 0;
        int16_t selectedRoot = 1;
    } m_snapshot;

    bool m_leadNotes = false;
    bool m_melodyInChord = false;
    bool m_chordInMelody = false;
    std::shared_ptr<clsNotes> m_workMelody;

    std::vector<clsFoundChord> m_found;
    std::array<int16_t, 13> m_presence{};
    std::array<int16_t, 12> m_scaleNotes{};
    std::array<int16_t, 12> m_spelling{};
};
