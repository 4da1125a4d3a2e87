/*
 * Holds the state behind the unknown-chord and melody window: which face shows, the open-string
 * list, the root and name typed by the user, the current tab and the melody's bars. A session runs
 * Load, ShowForm, user edits, then ok or cancel, which emit closeRequested; Unload then gives the
 * host back its settings. Work is done on the chord object's base slot 0, and on a stored slot
 * when a stored chord's melody is edited. Melody timing is kept three ways: m_live (the chord
 * object's notes, changed at once by the arrow keys), m_bars (doubles for the time line) and
 * m_copy (the opening values that cancel puts back).
 */
#include "anonchordsmodel.h"

#include "chordfiler.h"
#include "chordobject.h"
#include "dialogueservice.h"
#include "stringtable.h"

#include <algorithm>
#include <cmath>

namespace {
// Note class 1..12 of an absolute note (negative notes fold upwards too).
int16_t noteClass(int note)
{
    // Example: -1 gives ((-1 % 12) + 12) % 12 = 11; 24 gives 0, which is returned as 12, so
    // classes run 1 to 12.
    const int r = ((note % 12) + 12) % 12;
    return int16_t(r == 0 ? 12 : r);
}

bool storedSlot(int pointer)
{
    // Slot 0 is the base chord; only 1 to GetLimit are stored chords.
    return pointer >= 1 && pointer <= ChordObject::GetLimit;
}
} // namespace

AnonChordsModel::AnonChordsModel(ChordObject &chords, const ChordFiler &filer, const StringTable &strings,
                                 DialogueService &dialogues, AnonChordsHost &host, QObject *parent)
    : QObject(parent), m_chords(chords), m_filer(filer), m_strings(strings), m_dialogues(dialogues), m_host(host)
{}

AnonChordsModel::~AnonChordsModel() = default;

void AnonChordsModel::Load()
{
    m_loaded = true;
    m_editingClosed = true;
    m_gridLabel = 0;
    m_gridCount = GridCounts[0];
    m_selected = 0;
    // Strum practice is saved so that Unload can restore it.
    m_savedStrumPractice = m_host.StrumPracticeActive();
    m_host.SilenceOutput();
    m_host.editorOpened();
}

void AnonChordsModel::ShowForm(bool pValidChord, bool pEditMelody, bool pChordOnly)
{
    m_validChord = pValidChord;
    m_editMelody = pEditMelody;
    m_chordOnly = pChordOnly;
    m_known = pValidChord;
    bool valid = pValidChord;
    // Without a selection in the host's main list, a valid chord reaches the editor only in
    // melody-edit mode; otherwise the naming face is shown.
    if (!m_host.lstMainHasSelection())
        valid = valid && pEditMelody;

    m_bars.clear();
    m_copy.clear();
    m_live.reset();
    m_list1.clear();
    m_list1Index = -1;
    m_pictures = false;
    m_currentTab = 0;

    if (!valid) {
        m_face = Face::Naming;
        fillNamingPanel();
        emit namingChanged();
        return;
    }

    m_face = Face::Editor;
    if (pEditMelody) {
        m_editPointer = m_host.storedChordPointer();
        // A stored chord is copied into the base only when its pointer is in range and the
        // selection succeeds.
        if (storedSlot(m_editPointer) && m_chords.setSelection(m_editPointer))
            m_chords.FillBaseFromStore();
    } else {
        m_editPointer = 0;
    }
    // The base now holds the chord (a stored one has just been copied into it).
    m_chords.setPointer(0);
    m_chords.setSelection(0);
    m_tab0Caption = m_chords.ChordLabel(true);
    // Saved again here because it is switched off next; Unload restores this value.
    m_savedStrumPractice = m_host.StrumPracticeActive();
    m_host.setStrumPracticeActive(false);
    // Outside melody editing, the window is in picture mode, which ok uses to decide whether to
    // save the sequence chord.
    if (!pEditMelody) {
        m_host.SelectAllChordButtons(true, -1);
        m_pictures = true;
    }

    if (!pChordOnly) {
        takeMelody();
        m_gridLabel = 0;
        m_gridCount = GridCounts[0];
        emit gridChanged(m_gridCount);
    }
    m_editingClosed = false;
    // A chord-only window stays on tab 0; melody editing opens on the time-line tab.
    if (pChordOnly)
        setCurrentTab(0);
    else if (pEditMelody)
        setCurrentTab(1);
    emit namingChanged();
    emit barsChanged();
    emit selectedBarChanged(m_selected);
}

void AnonChordsModel::fillNamingPanel()
{
    const clsChord *base = m_chords.slot(0);
    // Row k is guitar string k, read from slot index 7 - k; muted strings are skipped, so the list
    // can have fewer than six rows.
    for (int k = 1; k <= 6; ++k) {
        const int s = 7 - k; // the guitar's string k
        if (base->Mutes(s) != 0)
            continue;
        const int16_t note = noteClass(base->Notes(s));
        m_list1.append({m_strings.text(321) + QString::number(k) + QStringLiteral(") ") + m_filer.Notes(note), note});
    }
    m_rootIndex = noteClass(base->RootNote) - 1;
    const auto &found = m_chords.foundChords();
    // With no bass in the first found chord (or no found chord) and an unknown chord, the first
    // row sets the root and the name defaults to text 1026; otherwise the short name plus the bass
    // suffix is used.
    const bool noBass = found.empty() || found.front().Bass == 0;
    if (noBass && !m_known) {
        if (!m_list1.isEmpty())
            clickList1(0);
        m_name = m_strings.text(1026).left(MaxNameLength);
    } else {
        m_name = (m_filer.ShortName(base->ChordType) + m_chords.addBass(1)).left(MaxNameLength);
    }
}

void AnonChordsModel::takeMelody()
{
    m_live = m_chords.getMelodyNotes();
    // Melody notes are numbered from 1, bars from 0: note i becomes bar i - 1.
    for (int i = 1; i <= m_live->numberNotes(); ++i) {
        m_copy.push_back({m_live->Pitch(i), m_live->Begin(i), m_live->Duration(i)});
        m_bars.push_back({double(m_live->Begin(i)), double(m_live->Duration(i))});
    }
    m_selected = 0;
}

void AnonChordsModel::Unload()
{
    // A second Unload does nothing, so finish after a close is harmless.
    if (!m_loaded)
        return;
    m_loaded = false;
    m_editingClosed = true;
    m_host.SilenceOutput();
    m_host.setAnonChordsActive(false);
    m_host.setStrumPracticeActive(m_savedStrumPractice);
    m_host.resetCurrentTool();
    m_host.editorClosed();
}

// ---- Naming panel ---------------------------------------------------------------------------------

void AnonChordsModel::clickList1(int row)
{
    if (row < 0 || row >= m_list1.size())
        return;
    m_list1Index = row;
    // Row notes 1 to 12 become root indexes 0 to 11. Each naming edit clears m_known, so ok writes
    // name, root and type.
    m_rootIndex = m_list1[row].note - 1;
    m_known = false;
    emit namingChanged();
}

QStringList AnonChordsModel::CmbRootItems() const
{
    QStringList items;
    for (int n = 1; n <= 12; ++n)
        items.append(m_filer.Notes(n));
    return items;
}

void AnonChordsModel::setCmbRootIndex(int index)
{
    if (index < 0 || index > 11 || index == m_rootIndex)
        return;
    m_rootIndex = index;
    m_known = false;
    emit namingChanged();
}

void AnonChordsModel::setTxtName(const QString &name)
{
    const QString cut = name.left(MaxNameLength);
    if (cut == m_name)
        return;
    m_name = cut;
    m_known = false;
    emit namingChanged();
}

// ---- Tabs -------------------------------------------------------------------------------------------

QString AnonChordsModel::tab1Caption() const
{
    return m_strings.text(126);
}

// Only tabs 0 and 1 are accepted, and tab 1 is refused in chord-only mode; the host's
// unknown-chord mode is on only while tab 1 shows.
void AnonChordsModel::setCurrentTab(int tab)
{
    if (tab != 0 && tab != 1)
        return;
    if (tab == 1 && m_chordOnly)
        return;
    m_currentTab = tab;
    if (tab == 0)
        m_host.SelectAllChordButtons(true, -1);
    m_pictures = tab == 0;
    m_host.setAnonChordsActive(tab == 1);
    emit currentTabChanged(tab);
}

void AnonChordsModel::pictureClicked(int index)
{
    m_host.SelectAllChordButtons(false, index);
    m_host.PlayOnce();
}

void AnonChordsModel::picturesScrolled()
{
    if (!m_host.RemoteScroll())
        m_host.ShowExperts(20);
}

// ---- Time line ------------------------------------------------------------------------------------

void AnonChordsModel::setGridLabel(int index)
{
    if (index < 0 || index >= int(GridCounts.size()))
        return;
    m_gridLabel = index;
    m_gridCount = GridCounts[size_t(index)];
    emit gridChanged(m_gridCount);
}

double AnonChordsModel::Snap(double x) const
{
    // Rounds to the nearest grid multiple, halves going up. Example with a step of 0.25: 0.6 gives
    // c = 0.5 and stays 0.5; 0.63 gives 0.75.
    const double w = gridStep();
    const double c = std::floor(x / w) * w;
    return x - c >= w / 2 ? c + w : c;
}

void AnonChordsModel::selectBar(int index)
{
    if (index < 0 || index >= int(m_bars.size()) || index == m_selected)
        return;
    m_selected = index;
    emit selectedBarChanged(index);
}

bool AnonChordsModel::arrowKey(ArrowKey key)
{
    // Arrow keys act only on the time-line tab of an open, non-chord-only session with a bar
    // selected.
    if (m_currentTab != 1 || m_editingClosed || m_chordOnly)
        return false;
    const int n = int(m_bars.size());
    if (m_selected < 0 || m_selected >= n)
        return false;
    const double w = gridStep();
    double L = m_bars[size_t(m_selected)].left;
    double W = m_bars[size_t(m_selected)].width;
    const Bar *next = m_selected + 1 < n ? &m_bars[size_t(m_selected) + 1] : nullptr;
    const Bar *previous = m_selected > 0 ? &m_bars[size_t(m_selected) - 1] : nullptr;

    switch (key) {
    case ArrowKey::Right:
        // Example: step 0.25, L 1.0, W 0.5, next bar at 1.6: Snap(1.25) = 1.25, but 1.75 > 1.6, so
        // L becomes 1.1 and the bar ends against the next.
        L = Snap(L + w);
        if (L + W > TimeLine)
            L = TimeLine - W;
        if (next && L + W > next->left)
            L = next->left - W;
        break;
    case ArrowKey::Left:
        L = std::max(0.0, Snap(L - w));
        if (previous && previous->left + previous->width > L)
            L = previous->left + previous->width;
        break;
    case ArrowKey::Down: W = Snap(W - w); break;
    case ArrowKey::Up:
        W = Snap(W + w);
        if (L + W > TimeLine)
            W = TimeLine - L;
        if (next && L + W > next->left)
            W = next->left - L;
        break;
    }
    W = std::max(W, w);
    m_bars[size_t(m_selected)] = {L, W};
    // The change goes to the live melody at once, which is why cancel has to restore it from
    // m_copy.
    writeBar(m_selected);
    emit barsChanged();
    return true;
}

QString AnonChordsModel::noteName(int index) const
{
    // index is zero-based; the live notes are numbered from 1.
    if (!m_live || index < 0 || index >= m_live->numberNotes())
        return QString();
    return m_filer.Notes(noteClass(m_live->Pitch(index + 1)));
}

void AnonChordsModel::writeBar(int index)
{
    if (!m_live)
        return;
    const Bar &bar = m_bars[size_t(index)];
    m_live->setBegin(index + 1, float(bar.left));
    m_live->setDuration(index + 1, float(bar.width));
}

// ---- OK and Cancel ----------------------------------------------------------------------------------

AnonChordsModel::OkResult AnonChordsModel::ok()
{
    // An edited name is required: an empty or blank name gives a warning and leaves the window
    // open. The root comes from the combo when set, and the chord type is looked up from the name.
    if (!m_known) {
        const QString name = m_name.trimmed();
        if (name.isEmpty()) {
            m_dialogues.message(m_strings.text(271), m_strings.text(270), DialogueService::Buttons::Ok,
                                DialogueService::Icon::Warning);
            return OkResult::NameMissing;
        }
        m_chords.setSelection(0);
        m_chords.setName(name);
        m_chords.setRoot(CmbRootNote() > 0 ? CmbRootNote() : m_chords.Root());
        m_chords.setChordType(m_filer.ChrdTypeByStr(name));
    }
    m_editingClosed = true;
    m_host.WriteNotes(false);
    // When editing a stored chord's melody, the sequence chord is saved only in picture mode, then
    // the live melody goes into the stored slot; otherwise the sequence chord is saved from the
    // base.
    if (m_editMelody && m_face == Face::Editor && storedSlot(m_editPointer)) {
        if (m_pictures)
            m_host.SaveSequenceChord(m_known, m_editPointer);
        m_chords.setPointer(m_editPointer);
        if (m_chords.setSelection(m_editPointer) && m_live)
            m_chords.putMelodyNotes(m_live);
    } else {
        m_host.SaveSequenceChord(m_known, 0);
    }
    m_host.setMelodySequence(m_chords.hasMelody());
    emit closeRequested();
    return OkResult::Closed;
}

void AnonChordsModel::cancel()
{
    // The arrow keys changed the live melody: give it its opening timing back.
    if (m_live) {
        for (size_t i = 0; i < m_copy.size(); ++i) {
            m_live->setBegin(int(i) + 1, m_copy[i].Begin);
            m_live->setDuration(int(i) + 1, m_copy[i].Duration);
        }
    }
    if (m_editMelody && m_face == Face::Editor && storedSlot(m_editPointer)) {
        // The stored slot gets a new note list rebuilt from the opening values, so none of the
        // arrow-key edits survive there.
        auto copy = std::make_shared<clsNotes>();
        for (size_t i = 0; i < m_copy.size(); ++i) {
            copy->AddNote(m_copy[i].Pitch, false);
            copy->setBegin(int(i) + 1, m_copy[i].Begin);
            copy->setDuration(int(i) + 1, m_copy[i].Duration);
        }
        m_chords.setPointer(m_editPointer);
        if (m_chords.setSelection(m_editPointer))
            m_chords.putMelodyNotes(copy);
    }
    m_editingClosed = true;
    emit closeRequested();
}
