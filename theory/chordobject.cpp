/*
 * Holds the chord being worked on and the stored chord slots: slot 0 is the base that the finder
 * and identification work on, and slots from 1 up are stored chords shown in banks of BankSize
 * pictures. ChordObject links the chord-type table (ChordFiler), the fretboard finder
 * (clsChordSeeker) and the string table for messages and note names, and reports changes to the
 * window through signals. Identification collects either the sounding strings or the working
 * melody, runs IdentifyChords or MatchChordTypes, keeps the result in m_found and adopts its first
 * entry. SetFromList, the labels and DisplayScaleMatch then read that same list. clsNotes holds a
 * melody and clsChord the data of one slot.
 */
#include "chordobject.h"

#include "chordfiler.h"
#include "chordseeker.h"
#include "stringtable.h"

#include <cmath>

namespace {
// Note class 1..12 of any absolute note; for notes >= 0 the same as the finder's NoteOneToTwelve.
int noteClass(int n)
{
    // foldNote also folds negative numbers, which callers passing differences such as Root() -
    // Transposition depend on.
    return ChordFiler::foldNote(n);
}

// FindChord emits the list lines only when m_taskSource reports this task number.
constexpr int kMatcherTask = 3;
} // namespace

// ---- clsNotes ---------------------------------------------------------------------------------

int16_t clsNotes::Pitch(int i) const
{
    // Notes are 1-based; outside the range the result is 0.
    return valid(i) ? m_notes[size_t(i - 1)].Pitch : int16_t(0);
}

float clsNotes::Begin(int i) const
{
    return valid(i) ? m_notes[size_t(i - 1)].Begin : 0.0f;
}

void clsNotes::setBegin(int i, float value)
{
    if (valid(i))
        m_notes[size_t(i - 1)].Begin = value;
}

float clsNotes::Duration(int i) const
{
    return valid(i) ? m_notes[size_t(i - 1)].Duration : 0.0f;
}

void clsNotes::setDuration(int i, float value)
{
    if (valid(i))
        m_notes[size_t(i - 1)].Duration = value;
}

void clsNotes::AddNote(int16_t pNote, bool pAutoTime)
{
    m_notes.push_back(clsNote{pNote, 0.0f, 0.0f});
    if (!pAutoTime)
        return;
    const int n = numberNotes();
    // Auto time shares the 720-unit span evenly after integer division: seven notes get 102 each,
    // starting at 0, 102, 204, and so on. n is at least 1 after the push.
    const float d = float(720 / n);
    for (int i = 0; i < n; ++i) {
        m_notes[size_t(i)].Duration = d;
        m_notes[size_t(i)].Begin = float(i) * d;
    }
}

void clsNotes::DeleteLastNote()
{
    if (!m_notes.empty())
        m_notes.pop_back();
}

int32_t clsNotes::fBegin(int i, double pInterval) const
{
    // Converts 720 units into pInterval, rounding down: Begin 360 with interval 1000 gives 500.
    return int32_t(std::floor(pInterval * double(Begin(i)) / 720.0));
}

int32_t clsNotes::fDuration(int i, double pInterval) const
{
    return int32_t(std::floor(pInterval * double(Duration(i)) / 720.0));
}

// ---- clsChord -----------------------------------------------------------------------------------

void clsChord::setDescription(const QString &value)
{
    m_description = value;
    // An empty description marks an unused slot (StoreBase looks for one), so clearing it also
    // drops the melody.
    if (value.isEmpty())
        Init();
}

std::shared_ptr<clsNotes> clsChord::getNotes()
{
    // Created on first use, so callers always get a melody object.
    if (!m_melody)
        m_melody = std::make_shared<clsNotes>();
    return m_melody;
}

void clsChord::putNotes(std::shared_ptr<clsNotes> pNoteObject)
{
    m_melody = std::move(pNoteObject);
    // The flag reflects the notes present when putNotes is called; null or an empty melody clears
    // it.
    m_hasChordNotes = m_melody && m_melody->numberNotes() > 0;
}

void clsChord::Init()
{
    m_melody.reset();
    m_hasChordNotes = false;
}

// ---- ChordObject: slots, selection, banks -------------------------------------------------------

ChordObject::ChordObject(ChordFiler &filer, clsChordSeeker &Finder, const StringTable &strings, QObject *parent)
    : QObject(parent), m_filer(filer), m_finder(Finder), m_strings(strings), m_workMelody(std::make_shared<clsNotes>())
{
    m_slots[0].ChordType = 0;
    m_slots[0].RootNote = 1;
    m_slots[1].RootNote = 1;
    // Natural indices hold -2; the others hold the spelling choice 0 or 2 that KeySharpOrFlat
    // toggles.
    for (int k = 0; k < 12; ++k)
        m_spelling[size_t(k)] = isNatural(k) ? int16_t(-2) : int16_t(0);
    // Gives Restore a snapshot from the very start.
    Store();
}

void ChordObject::Renew()
{
    // Brings back the state of a new object, with one bank open and no stored chords.
    m_slots.fill(clsChord{});
    m_slots[0].RootNote = 1;
    m_slots[1].RootNote = 1;
    m_selection = 0;
    m_count = 0;
    m_lastChord = 0;
    m_last = BankSize;
    m_bankNumber = 1;
    SelectedRoot = 1;
    Transposition = 12;
    TransposedRoot = 1;
    OldSelection = 0;
    ScaleRoot = 0;
    ScaleType = 0;
    m_leadNotes = false;
    m_melodyInChord = false;
    m_chordInMelody = false;
    m_workMelody = std::make_shared<clsNotes>();
    m_found.clear();
    m_presence.fill(0);
    m_scaleNotes.fill(0);
    for (int k = 0; k < 12; ++k)
        m_spelling[size_t(k)] = isNatural(k) ? int16_t(-2) : int16_t(0);
    m_snapshot = Snapshot{};
    Store();
    emit bankSliderChanged(1, 1);
    emit foundChordListChanged({});
}

void ChordObject::setRoot(int value)
{
    // The root is stored folded to 1..12.
    cur().RootNote = int16_t(noteClass(value));
}

const clsChord *ChordObject::slot(int pointer) const
{
    return pointer >= 0 && pointer <= GetLimit ? &m_slots[size_t(pointer)] : nullptr;
}

int16_t ChordObject::ChordFret(int pointer, int s) const
{
    const clsChord *c = slot(pointer);
    return c ? c->Frets(s) : int16_t(0);
}

int16_t ChordObject::ChordMute(int pointer, int s) const
{
    const clsChord *c = slot(pointer);
    return c ? c->Mutes(s) : int16_t(0);
}

bool ChordObject::setSelection(int v)
{
    if (v < 0 || v > GetLimit)
        return false;
    // Banks open 15 at a time, always far enough to hold the selected slot.
    while (v > m_last && m_last < GetLimit)
        m_last = int16_t(m_last + BankSize);
    m_selection = int16_t(v);
    const int max = m_last / BankSize;
    emit bankSliderChanged(max, max);
    return true;
}

void ChordObject::setBankNumber(int n)
{
    // With no stored chord, no picture is shown or hidden.
    if (m_count <= 0)
        return;
    const int banks = m_last / BankSize;
    n = std::clamp(n, 1, banks);
    m_bankNumber = int16_t(n);
    for (int b = 1; b <= banks; ++b) {
        for (int k = 0; k < BankSize; ++k) {
            // Picture indices run over all banks from 0 and show slot picture + 1, since slot 0 is
            // the base; only the chosen bank's non-empty slots are visible.
            const int picture = (b - 1) * BankSize + k;
            emit storedChordPictureVisible(picture, b == n && !m_slots[size_t(picture + 1)].Description().isEmpty());
        }
    }
}

// ---- Snapshot -------------------------------------------------------------------------------------

void ChordObject::Store()
{
    // Only root, name, type and selected root are kept; frets, notes and the melody are not
    // restored.
    m_snapshot.root = cur().RootNote;
    m_snapshot.name = cur().Description();
    m_snapshot.chordType = cur().ChordType;
    m_snapshot.selectedRoot = SelectedRoot;
}

void ChordObject::Restore()
{
    cur().RootNote = m_snapshot.root;
    // Setting an empty name here also clears the slot's melody.
    cur().setDescription(m_snapshot.name);
    cur().ChordType = m_snapshot.chordType;
    SelectedRoot = m_snapshot.selectedRoot;
}

// ---- Base and stored slots ------------------------------------------------------------------------

void ChordObject::FillStoreFromBase()
{
    clsChord &target = cur();
    const clsChord &base = m_slots[0];
    // When the selection is 0 the current slot is the base, and copying onto itself is skipped.
    if (&target == &base)
        return;
    for (int s = 1; s <= 6; ++s) {
        target.setNotes(s, base.Notes(s));
        target.setFrets(s, base.Frets(s));
        target.setMutes(s, base.Mutes(s));
    }
    target.RootNote = base.RootNote;
    target.setDescription(base.Description());
    target.ChordType = base.ChordType;
    target.putNotes(base.melody());
}

void ChordObject::FillBaseFromStore()
{
    emit hideChordNotesRequested();
    // Take everything from the source first: the source may be the base itself.
    const clsChord source = cur();
    clsChord &base = m_slots[0];
    // The root class 1..12 is the reference for every distance below.
    const int r = noteClass(source.RootNote);

    (void)m_finder.SetRelativeChordNote(1, r);
    m_presence.fill(0);
    m_presence[0] = int16_t(r);

    // Clearing the description first runs Init, so the base's old melody is dropped before the
    // source's is set.
    base.setDescription(QString());
    base.setDescription(source.Description());
    base.putNotes(source.melody());
    emit playMelodyRequested(source.hasChordNotes());

    for (int s = 1; s <= 6; ++s) {
        (void)m_finder.SetRelativeChordNote(s + 1, 0);
        base.setNotes(s, source.Notes(s));
        base.setFrets(s, source.Frets(s));
        base.setMutes(s, source.Mutes(s));
        if (source.Mutes(s) == 0) {
            const int n = noteClass(source.Notes(s));
            // Distance above the root, 0..11: with root 10, note 3 gives 5. The root's own class
            // lands in index 0 with the same value r.
            const int i = n < r ? n - r + 12 : n - r;
            m_presence[size_t(i)] = int16_t(n);
        }
    }
    base.RootNote = source.RootNote;
    base.ChordType = source.ChordType;

    // Root first, then every other sounding note class once, by its distance above the root.
    // Six strings give at most six classes, so k stays within the finder's slots 2..7.
    int k = 2;
    // Index 0 is skipped because the root already sits in finder slot 1.
    for (int i = 1; i <= 11; ++i) {
        if (m_presence[size_t(i)] > 0 && k <= 8)
            (void)m_finder.SetRelativeChordNote(k++, m_presence[size_t(i)]);
    }
}

int16_t ChordObject::StoreBase()
{
    // No room once the count reaches GetLimit.
    if (m_count >= GetLimit)
        return 0;
    int target = 0;
    // The first emptied slot up to m_lastChord is reused; only when there is none is the chord
    // appended after it.
    for (int k = 1; k <= m_lastChord && k <= GetLimit; ++k) {
        if (m_slots[size_t(k)].Description().isEmpty()) {
            target = k;
            break;
        }
    }
    if (target == 0) {
        if (m_lastChord >= GetLimit)
            return 0;
        target = m_lastChord + 1;
        m_lastChord = int16_t(target);
    }
    m_count = int16_t(m_count + 1);
    // The selection moves to the target so that cur() in FillStoreFromBase is the new slot, and
    // back to the base afterwards; setSelection also opens enough banks.
    setSelection(target);
    FillStoreFromBase();
    setSelection(0);
    return int16_t(target);
}

// ---- Chord finder links -----------------------------------------------------------------------

bool ChordObject::SetNotes()
{
    return m_finder.InitChord(cur().RootNote, m_filer.ChordClassInteger(cur().ChordType)) == FinderStatus::Ok;
}

void ChordObject::GetChordObject(int32_t pointer)
{
    for (int s = 1; s <= 6; ++s) {
        // Finder results are 1-based; a negative fret mutes the string and leaves its note as it
        // was.
        const int16_t f = m_finder.EnumExpertResult(pointer + 1, s);
        setFret(s, f);
        if (f < 0) {
            setMute(s, -2);
        } else {
            setMute(s, 0);
            setNote(s, m_finder.FretboardNote(s, f));
        }
    }
}

// ---- Melody -------------------------------------------------------------------------------------

bool ChordObject::hasMelody() const
{
    for (const clsChord &c : m_slots) {
        if (c.hasChordNotes())
            return true;
    }
    return false;
}

void ChordObject::setLeadNotes(bool v)
{
    m_leadNotes = v;
    // Each change of mode starts with an empty working melody.
    m_workMelody = std::make_shared<clsNotes>();
}

void ChordObject::setMelodyInChord(bool v)
{
    m_melodyInChord = v;
    // These two setters make the modes exclusive; only setMelodyInChordOrChordInMelody sets both.
    m_chordInMelody = false;
    setLeadNotes(true);
}

void ChordObject::setChordInMelody(bool v)
{
    m_chordInMelody = v;
    m_melodyInChord = false;
    setLeadNotes(true);
}

void ChordObject::setMelodyInChordOrChordInMelody(bool v)
{
    m_melodyInChord = v;
    m_chordInMelody = v;
    setLeadNotes(true);
}

// ---- Labels --------------------------------------------------------------------------------------

QString ChordObject::addBass(int pIndex) const
{
    if (pIndex < 1 || size_t(pIndex) > m_found.size())
        return QString();
    const int16_t b = m_found[size_t(pIndex - 1)].Bass;
    return b != 0 ? QStringLiteral("+") + m_filer.Notes(b) : QString();
}

QString ChordObject::ChordLabel(bool pKnown) const
{
    if (pKnown)
        return m_filer.Notes(Root()) + QLatin1Char(' ') + m_filer.LongName(ChordType()) + addBass(m_selection + 1);
    return m_filer.Notes(Root()) + QLatin1Char(' ') + Name();
}

// ---- Identification -------------------------------------------------------------------------------

bool ChordObject::MatchChords(int pRootPtr, int32_t pScaleMask, bool pScale)
{
    m_found = MatchChordTypes(pRootPtr, pScaleMask, m_filer, pScale, identifyMode());
    return !m_found.empty();
}

void ChordObject::FindChord(QString &message, bool &success, bool pIgnoreSixth)
{
    std::vector<int> notes;
    // Lead mode takes the working melody's pitches; otherwise the unmuted strings, leaving out
    // string 1 when pIgnoreSixth is set.
    if (m_leadNotes) {
        for (int i = 1; i <= m_workMelody->numberNotes(); ++i)
            notes.push_back(m_workMelody->Pitch(i));
    } else {
        for (int s = pIgnoreSixth ? 2 : 1; s <= 6; ++s)
            if (Mute(s) == 0)
                notes.push_back(Note(s));
    }
    m_found = IdentifyChords(notes, m_filer, identifyMode());
    if (m_found.empty()) {
        emit foundChordListChanged(QStringList());
        emit chordCaptionCleared();
        // No match clears the list and caption and reports string 31.
        message = m_strings.text(31);
        success = false;
        return;
    }
    message = m_strings.text(114);
    if (m_found.size() > 1)
        message += m_strings.text(115);
    message += m_strings.text(116);
    success = true;

    if (m_taskSource && m_taskSource() == kMatcherTask) {
        // In the matcher task with string 1 left out, that string's note becomes a separate bass
        // of every found chord.
        if (pIgnoreSixth)
            AddSeparateBass(m_found, Note(1), m_filer);
        QStringList lines;
        lines.reserve(qsizetype(m_found.size()));
        for (const clsFoundChord &found : m_found)
            lines.append(FoundChordLine(found, m_filer, m_leadNotes));
        emit foundChordListChanged(lines);
    }

    const clsFoundChord &first = m_found.front();
    setRoot(first.Root);
    // Root 5 with Transposition 12 gives noteClass(17) = 5.
    SelectedRoot = int16_t(noteClass(Root() - Transposition + 24));
    setChordType(first.ChordType);
    setName(first.Name());
    (void)SetNotes();
    emit writeNotesRequested(false);
    // With pIgnoreSixth the result is false even when chords were found.
    success = !pIgnoreSixth;
}

void ChordObject::ChordCompleteness(QString &message, int intervalPointer, bool &success) const
{
    // Each interval of the chord type in turn: the strings (numbered as the player sees them) on
    // which it sounds. The finder's interval list ends at its first 0 (or its last slot).
    for (int p = intervalPointer; p >= 0 && p <= 8; ++p) {
        const int16_t v = m_finder.ChordTypeInterval(p);
        if (v == 0)
            break;
        bool any = false;
        for (int u = 1; u <= 6; ++u) {
            // String u as the player numbers it is internal string 7 - u, so u = 1 reads
            // Interval(6).
            if (Interval(7 - u) == v) {
                if (!any)
                    message += m_filer.IntervalName(v) + m_strings.text(53);
                any = true;
                message += QString::number(u) + QLatin1Char(',');
            }
        }
        // An interval heard on no string makes success false; success is never set true here, so
        // the caller sets it first.
        if (!any)
            success = false;
        message += QStringLiteral("  ");
    }
    // Trimming drops the final two blanks and chop drops the last comma: "...1,2,  " becomes
    // "...1,2.  ".
    message = message.trimmed();
    if (!message.isEmpty()) {
        message.chop(1);
        message += QStringLiteral(".  ");
    }
}

QList<ScaleMatchLine> ChordObject::DisplayScaleMatch() const
{
    QList<ScaleMatchLine> lines;
    lines.reserve(qsizetype(m_found.size()));
    for (const clsFoundChord &found : m_found) {
        // The key keeps the type in the low 16 bits and the root above them: root 5, type 3 gives
        // 327683.
        lines.append(ScaleMatchLine{m_filer.Notes(found.Root) + QLatin1Char(' ') + m_filer.LongName(found.ChordType) +
                                        found.Subset(),
                                    int32_t(found.ChordType) + 65536 * int32_t(found.Root)});
    }
    return lines;
}

bool ChordObject::SetFromList(int listIndex)
{
    if (listIndex < 0 || size_t(listIndex) >= m_found.size())
        return false;
    // A copy, so the values stay fixed while the setters and signals below run.
    const clsFoundChord found = m_found[size_t(listIndex)];
    setRoot(found.Root);
    setChordType(found.ChordType);
    setName(found.Name());
    // The old SelectedRoot is reported before it is recomputed.
    emit rootMenuTickRemoved(SelectedRoot);
    SelectedRoot = int16_t(noteClass(Root() - Transposition + 24));
    TransposedRoot = Root();
    if (m_leadNotes) {
        // In lead mode the working melody is attached to the chord and played.
        putMelodyNotes(m_workMelody);
        emit playMelodyRequested(true);
    }
    return true;
}

// ---- Scales ---------------------------------------------------------------------------------------

void ChordObject::fillScaleArray(int pRootPtr, int32_t pScaleMask)
{
    m_scaleNotes.fill(0);
    for (int i = 0; i < 12; ++i) {
        // Bit i marks note class i + pRootPtr: with root 10, bit 3 marks foldNote(13) = 1.
        if (pScaleMask & (1 << i))
            m_scaleNotes[size_t(noteClass(i + pRootPtr) - 1)] = -1;
    }
}

int16_t ChordObject::isScaleNote(int pNote) const
{
    const int n = noteClass(pNote);
    if (m_scaleNotes[size_t(n - 1)] == 0)
        return 0;
    // 1 for the scale root (ScaleRoot is 0-based, hence + 1), -1 for any other scale note, 0
    // outside the scale.
    return n == noteClass(ScaleRoot + 1) ? int16_t(1) : int16_t(-1);
}

// ---- Note spelling ------------------------------------------------------------------------------

bool ChordObject::isNatural(int k)
{
    // Seven of the twelve indices count as natural and have a single spelling.
    switch (k) {
    case 0:
    case 2:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10: return true;
    default: return false;
    }
}

void ChordObject::setNoteSpelling(int k, int value)
{
    if (k < 0 || k > 11 || isNatural(k))
        return;
    // Only 2 is kept as given; any other value stores 0.
    m_spelling[size_t(k)] = value == 2 ? int16_t(2) : int16_t(0);
}

void ChordObject::KeySharpOrFlat(int index)
{
    if (index < 0 || index > 11 || isNatural(index))
        return;
    // Toggles the spelling between 0 and 2.
    m_spelling[size_t(index)] = int16_t(2 - m_spelling[size_t(index)]);
    ChangeSharpOrFlat(index);
}

void ChordObject::ChangeSharpOrFlat(int index)
{
    if (index < 0 || index > 11 || isNatural(index))
        return;
    const int a = m_spelling[size_t(index)];
    // Index 1 with spelling 2 gives pictures 13 and 14.
    emit rootButtonPicturesChanged(index, 10 * index + a + 1, 10 * index + a + 2);
    // Index 1 gives text 511 for spelling 0 and 513 for spelling 2, the name of note index + 1.
    m_filer.setNotes(index + 1, m_strings.text(10 * index + a + 501));
    emit noteNameChanged(index, m_filer.Notes(index + 1));
}

QString ChordObject::PutRootMessage(int index)
{
    if (index < 0 || index > 11)
        return QString();
    QString text;
    if (isNatural(index)) {
        // Index 0 with Transposition 12 names note noteClass(13) = 1.
        text = m_strings.text(496) + m_filer.Notes(noteClass(index + Transposition + 1));
    } else {
        const int a = m_spelling[size_t(index)];
        // The text is 10*index - a + 503, the spelling opposite to the one ChangeSharpOrFlat sets:
        // index 1 gives 513 for spelling 0 and 511 for spelling 2.
        text = m_strings.text(498) + m_strings.text(10 * index - a + 503) + m_strings.text(499) + m_strings.text(497);
    }
    emit rootMessageChanged(index, text);
    return text;
}
