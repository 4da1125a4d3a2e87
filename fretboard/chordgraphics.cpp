/*
 * Connects the chord library, the filer, the finder and the guitar to the chooser pictures and the
 * stored-chord buttons. Every picture is drawn from m_working, a six-string fingering that is
 * filled from the current chord, a book fingering or a finder result just before each draw. Saved
 * chords are numbered from 1, while their buttons and pictures are indexed from 0. The chooser is
 * paged kPageSize chords at a time, and the page is Max - Value, so Value == Max shows the first
 * page. Signals carry menu, busy and help state out, and m_state.RemoteScroll marks scroll changes
 * made from code.
 */
#include "chordgraphics.h"

#include "chordfiler.h"
#include "chordobject.h"
#include "dialogueservice.h"
#include "guitar.h"
#include "helpers.h"
#include "stringtable.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr int kChordMatcherTask = 3;

// Text numbers of the string table.
constexpr int kNoNotesText = 340, kNoNotesTitle = 341;
constexpr int kSpanText = 45, kSpanTitle = 46;
constexpr int kTooManyText = 47, kTooManyTitle = 48, kTooManyTail = 306;
constexpr int kMoreThanSix = 473;
constexpr int kNoChordsFound = 474;
constexpr int kScrollForMore = 468;
constexpr int kHelpTopic = 180;

// At least one pixel for a length in twips.
int pixels(double twips)
{
    // Example: 700 twips gives 46.67, rounded to 47 pixels; 5 twips rounds to 0 and is raised to
    // 1.
    const long v = std::lround(twips / kTwipsPerPixel);
    return v < 1 ? 1 : int(v);
}

int roundedPages(double v)
{
    return int(std::abs(MadeInteger(v)));
}

} // namespace

ChordGraphics::ChordGraphics(ChordObject &chords, ChordFiler &filer, clsChordSeeker &finder, Guitar &guitar,
                             ChooserState &state, DialogueService &dialogues, const StringTable &strings,
                             QObject *parent)
    : QObject(parent), m_chords(chords), m_filer(filer), m_finder(finder), m_guitar(guitar), m_state(state),
      m_dialogues(dialogues), m_strings(strings)
{}

std::array<int, 6> ChordGraphics::workingFrets() const
{
    std::array<int, 6> frets{};
    for (int s = 1; s <= 6; ++s)
        frets[size_t(s - 1)] = m_working.FretHeld(s);
    return frets;
}

FretRangeResult ChordGraphics::FretRange() const
{
    return ::FretRange(workingFrets(), capo());
}

// The current chord into the library and its frets and mutes into the working fingering.
void ChordGraphics::readCurrentChord()
{
    m_chords.SetNotes();
    // A string whose Mute is negative is stored as fret -1, which the diagram draws as a muted
    // cross.
    for (int s = 1; s <= 6; ++s)
        (void)m_working.SetFretHeld(s, m_chords.Mute(s) < 0 ? -1 : m_chords.Fret(s));
}

QString ChordGraphics::label() const
{
    // The label is the root's note text followed by the chord's own name, or by the type's short
    // name when the name is blank.
    const QString name = m_chords.Name().trimmed();
    return m_filer.Notes(m_chords.Root()).trimmed() +
           (name.isEmpty() ? m_filer.ShortName(m_chords.ChordType()).trimmed() : name);
}

void ChordGraphics::DrawChord(QImage &picture, const QColor &background)
{
    readCurrentChord();
    m_painter.draw(picture, background, workingFrets(), capo(), labelBandHeight(m_painter.screenY), label());
}

QSize ChordGraphics::storedPictureSize() const
{
    // Without a strip, pictures fall back to 47 x 43 pixels.
    if (!m_strip)
        return QSize(47, 43);
    const QRectF first = m_strip->firstButtonGeometry();
    return QSize(pixels(first.width()), pixels(first.height()));
}

QImage ChordGraphics::DrawChordWithLabel(int index)
{
    // The index is 0-based: indexes 0 to kBankSize - 1 are bank 1, the next kBankSize are bank 2,
    // and so on. The slider moves so that the strip shows that bank.
    const int bank = index / kBankSize + 1;
    m_chords.setBankNumber(bank);
    if (m_strip)
        m_strip->setBankSliderValue(bank);
    readCurrentChord();
    ChordDiagram diagram = foundChordDiagram();
    diagram.background = BankColour(bank);
    diagram.labelBand = labelBandHeight(m_painter.screenY);
    diagram.label = label();
    const QImage picture = diagram.picture(storedPictureSize());
    if (m_strip)
        m_strip->setButtonPicture(index, picture, diagram);
    return picture;
}

ChordDiagram ChordGraphics::foundChordDiagram() const
{
    return ChordDiagram{workingFrets(), capo(), BankColour(1), 0, QString(), m_painter.screenY};
}

QImage ChordGraphics::foundChordPicture(QSize size) const
{
    return foundChordDiagram().picture(size.isValid() && !size.isEmpty() ? size : QSize(39, 36));
}

void ChordGraphics::DrawFoundChord(ChordChooser &chooser, int index)
{
    chooser.showPicture(index, foundChordPicture(chooser.pictureSize()), foundChordDiagram());
}

// ---- Stored chords --------------------------------------------------------------------------------

QRectF ChordGraphics::storedButtonGeometry(int ptr, const QRectF &first)
{
    // ptr is 1-based, and c is its column in the bank; a multiple of kBankSize takes the last
    // column instead of 0. With the first button at left 2 and width 47, column 1 sits at 2 and
    // column 2 at 2 x 2 + 47 = 51, one width plus one gap further on.
    int c = ptr % kBankSize;
    if (c == 0)
        c = kBankSize;
    return {c * first.left() + first.width() * (c - 1), first.top(), first.width(), first.height()};
}

void ChordGraphics::PlaceStoredButton(int ptr)
{
    if (!m_strip || ptr < 1)
        return;
    // The button index and its text are both ptr - 1.
    m_strip->placeButton(ptr - 1, storedButtonGeometry(ptr, m_strip->firstButtonGeometry()), QString::number(ptr - 1));
}

void ChordGraphics::CreateSavedChord(int ptr, bool pKnownType)
{
    if (ptr < 1 || ptr > ChordObject::GetLimit)
        return;
    PlaceStoredButton(ptr);
    // The selection is switched to ptr so the chord reads as that slot, then restored so the
    // caller's selection is unchanged.
    const int before = m_chords.Selection();
    m_chords.setSelection(ptr);
    if (pKnownType)
        m_chords.setName(m_filer.ShortName(m_chords.ChordType()));
    DrawChordWithLabel(ptr - 1);
    m_chords.setSelection(before);
}

bool ChordGraphics::CheckSavedChord()
{
    // A chord can be saved once any string has Mute 0; otherwise the user is warned and nothing is
    // saved.
    for (int s = 1; s <= 6; ++s) {
        if (m_chords.Mute(s) == 0)
            return true;
    }
    m_dialogues.message(m_strings.text(kNoNotesText), m_strings.text(kNoNotesTitle), DialogueService::Buttons::Ok,
                        DialogueService::Icon::Warning);
    return false;
}

int ChordGraphics::SaveSequenceChord(bool known, int pEditPtr)
{
    int stored = 0;
    const bool editing = pEditPtr >= 1 && pEditPtr <= ChordObject::GetLimit;
    // Replacing a stored chord needs no free slot.
    if (editing || m_chords.Count() < ChordObject::GetLimit) {
        std::array<int, 6> frets{};
        for (int s = 1; s <= 6; ++s)
            frets[size_t(s - 1)] = m_chords.ChordMute(0, s) < 0 ? -1 : m_chords.ChordFret(0, s);
        const FretRangeResult range = ::FretRange(frets, capo());
        bool store = true;
        // Example: frets {1,3,6,-1,-1,-1} with capo 0 give B 0 and r 6; 6 > 4, so the user is
        // asked and the chord is stored only on Yes.
        if (range.r - range.B > 4)
            store = m_dialogues.message(m_strings.text(kSpanText), m_strings.text(kSpanTitle),
                                        DialogueService::Buttons::YesNo,
                                        DialogueService::Icon::Warning) == DialogueService::Answer::Yes;
        if (store) {
            int n = pEditPtr;
            if (!editing) {
                n = 0;
                // A new chord takes the first slot up to LastChord whose description is empty, or
                // else the slot after LastChord, which raises LastChord. Count grows only for a
                // new slot.
                for (int k = 1; k <= m_chords.LastChord(); ++k) {
                    const clsChord *slot = m_chords.slot(k);
                    if (slot && slot->Description().isEmpty()) {
                        n = k;
                        break;
                    }
                }
                if (n == 0)
                    n = m_chords.LastChord() + 1;
                if (n > m_chords.LastChord())
                    m_chords.setLastChord(int16_t(n));
                m_chords.setCount(int16_t(m_chords.Count() + 1));
            }
            // The store step runs with slot n selected, and the selection goes back to 0 both
            // before and after drawing the button.
            m_chords.setSelection(n);
            m_chords.FillStoreFromBase();
            m_chords.setSelection(0);
            CreateSavedChord(n, known);
            m_chords.setSelection(0);
            emit menusEnabled();
            stored = n;
        }
    } else {
        m_dialogues.message(
            m_strings.text(kTooManyText) + QString::number(m_chords.Last()) + m_strings.text(kTooManyTail),
            m_strings.text(kTooManyTitle), DialogueService::Buttons::Ok, DialogueService::Icon::Warning);
    }
    // songChanged is emitted on every path, including a refusal; the return value is 0 when
    // nothing was stored.
    emit songChanged();
    return stored;
}

// ---- Chooser ----------------------------------------------------------------------------------------

bool ChordGraphics::AddBookFingering(int p)
{
    clsExpertChord book;
    // Book page p is read as chord p + 1.
    if (!m_filer.GetChord(p + 1, book))
        return false;
    int lowest = 128, highest = -1;
    for (int s = 1; s <= 6; ++s) {
        const int v = book.FretHeld(s);
        if (v < 0)
            continue;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    if (highest < 0)
        return false;
    const int frets = m_finder.NumberFrets();
    // A shape that lands below the capo is played an octave higher when the guitar has the frets.
    if (lowest < capo() && lowest + 12 >= capo() && highest + 12 <= frets) {
        for (int s = 1; s <= 6; ++s) {
            const int v = book.FretHeld(s);
            if (v >= 0)
                (void)book.SetFretHeld(s, v + 12);
        }
        lowest += 12;
        highest += 12;
    }
    if (lowest < capo() || highest > frets)
        return false;
    // m_working keeps the accepted shape so that the next DrawFoundChord shows it.
    m_working = book;
    return m_finder.AddExpertChord(book) == FinderStatus::Ok;
}

void ChordGraphics::GetStandardsToBeSaved()
{
    m_filer.GetChordFile(m_chords.ChordType(), m_chords.Root());
    for (int p = 0; p < kPageSize; ++p) {
        // Stops at the first book page the guitar can play.
        if (AddBookFingering(p))
            return;
    }
}

void ChordGraphics::SelectFoundChord(ChordChooser &chooser, int offset, int index)
{
    // Example: offset 2, Max 3 and Value 1 give chord 2 + 2 x kPageSize.
    const int position = offset + (chooser.Max() - chooser.Value()) * kPageSize;
    m_chords.GetChordObject(position);
    chooser.setPictureFrame(index, true);
}

bool ChordGraphics::chooserChanged()
{
    // Changes that this class makes itself under RemoteScroll are ignored.
    if (m_state.RemoteScroll)
        return false;
    m_finder.SetScrollWithoutSearch(m_finder.ExpertFormSearch());
    return true;
}

void ChordGraphics::SelectAllChordButtons(ChordChooser &chooser, bool all)
{
    if (all) {
        m_chords.SetNotes();
        m_guitar.SeeChordNotes(false);
        emit notesPanelRequested();
        emit letEventsRun();
        m_finder.InitExpertResult();
        // RemoteScroll brackets the scroll changes below, so chooserChanged does not act on them;
        // a Value of 2 equal to Max shows the first page.
        m_state.RemoteScroll = true;
        chooser.setMax(2);
        chooser.setTickCount(3);
        chooser.setValue(2);
        chooser.Refresh();
        m_state.RemoteScroll = false;
        if (m_finder.IncludeStandards() && !m_finder.ExpertFormSearch()) {
            m_filer.GetChordFile(m_chords.ChordType(), m_chords.Root());
            bool first = true;
            for (int p = 0; p < kPageSize; ++p) {
                if (AddBookFingering(p)) {
                    DrawFoundChord(chooser, p);
                    // The first book fingering accepted becomes both the selected and the clicked
                    // picture.
                    if (first) {
                        m_state.SelectedPicture = p;
                        m_state.ClickedPicture = p;
                        first = false;
                    }
                } else {
                    chooser.hidePicture(p);
                }
            }
        }
        if (!m_finder.ExpertFormSearch()) {
            (void)m_finder.SetMaxAutoChords(5);
            LastAutoLimit = 0;
        }
        m_finder.SetScrollWithoutSearch(!m_finder.ExpertFormSearch() && m_finder.IncludeStandards());
        ShowExperts(chooser, 0);
        if (m_finder.NumberExpertChords() > 0) {
            m_state.SelectedPicture = 0;
            m_state.ClickedPicture = 0;
            SelectFoundChord(chooser, 0, 0);
        } else {
            m_guitar.InitialiseStringsSilent(-1);
        }
    } else if (m_state.ClickedPicture != m_state.SelectedPicture) {
        if (m_state.SelectedPicture >= 0)
            chooser.setPictureFrame(m_state.SelectedPicture, false);
        SelectFoundChord(chooser, m_state.ClickedPicture, m_state.ClickedPicture);
        m_state.SelectedPicture = m_state.ClickedPicture;
    }
    m_guitar.AutoHoldString();
}

void ChordGraphics::ShowExperts(ChordChooser &chooser, int add_extra)
{
    m_state.RemoteScroll = true;
    emit busy(true);
    // No picture counts as selected while the page is redrawn.
    m_state.SelectedPicture = -1;
    const bool scrollOnly = m_finder.ScrollWithoutSearch();
    const bool expert = m_finder.ExpertFormSearch();
    if (!scrollOnly) {
        emit saverEnabled(false);
        emit standardChordMenuEnabled(false);
        // An expert-form search starts a fresh result on the first page, and add_extra is ignored.
        if (expert) {
            LastAutoLimit = -1;
            m_finder.InitExpertResult();
            m_pageOffset = 0;
            chooser.setValue(chooser.Max());
            add_extra = 0;
        } else if ((chooser.Max() - chooser.Value()) * kPageSize >= m_finder.NumberExpertChords()) {
            chooser.setMax(roundedPages(m_finder.NumberExpertChords() / double(kPageSize)));
            chooser.setTickCount(chooser.Max() + 1);
            (void)m_finder.SetMaxAutoChords(double(m_finder.MaxAutoChords()) + add_extra);
        }
        if (m_finder.NumberNotesInChord() > 6) {
            m_dialogues.message(m_strings.text(kMoreThanSix), QString(), DialogueService::Buttons::Ok,
                                DialogueService::Icon::Information);
        } else if (LastAutoLimit <= m_finder.NumberExpertChords()) {
            (void)m_finder.Search();
            if (!expert && m_finder.NumberExpertChords() < kPageSize)
                (void)m_finder.FullSearch();
            chooser.setMax(roundedPages(m_finder.NumberExpertChords() / double(kPageSize)));
            chooser.setTickCount(chooser.Max() + 1);
            // The value moves up by one when the search found more chords than the last limit.
            if (LastAutoLimit < m_finder.NumberExpertChords())
                chooser.setValue(chooser.Value() + 1);
            LastAutoLimit = m_finder.MaxAutoChords();
        }
    }
    if (m_finder.NumberExpertChords() > 0)
        emit saverEnabled(true);
    if (scrollOnly || !expert)
        m_pageOffset = std::abs(chooser.Max() - chooser.Value()) * kPageSize;

    chooser.setCaption(QString());
    const int32_t found = m_finder.NumberExpertChords();
    for (int k = 0; k < kPictures; ++k) {
        const int32_t position = m_pageOffset + k;
        if (position < found) {
            for (int s = 1; s <= 6; ++s)
                (void)m_working.SetFretHeld(s, m_finder.EnumExpertResult(position + 1, s));
            DrawFoundChord(chooser, k);
        } else {
            chooser.hidePicture(k);
        }
    }

    if (!scrollOnly && expert) {
        emit filterTitleRefreshRequested();
        chooser.setMax(std::abs(int(MadeInteger(found / double(kPageSize) + 0.4)) - 1));
        chooser.setTickCount(chooser.Max() + 1);
        // A Value equal to Max shows the first page of the new result.
        chooser.setValue(chooser.Max());
        if (found > 0) {
            SelectFoundChord(chooser, 0, 0);
            m_state.SelectedPicture = 0;
            m_state.ClickedPicture = 0;
        } else {
            m_guitar.InitialiseStringsSilent(-1);
            chooser.setCaption(m_strings.text(kNoChordsFound));
        }
        m_guitar.AutoHoldString();
    }
    m_state.RemoteScroll = false;

    // Without a task callback, the task counts as 0.
    const int task = m_task ? m_task() : 0;
    if (!expert && task != kChordMatcherTask) {
        // Outside expert-form searches and the chord-matcher task, the expert button and the
        // scroll hint are shown only when every chord found fits on one page.
        if (found > kPageSize) {
            emit expertButtonShown(false);
        } else {
            emit expertButtonShown(true);
            chooser.setCaption(m_strings.text(kScrollForMore));
        }
    }
    emit helpTopic(kHelpTopic);
    emit busy(false);
}
