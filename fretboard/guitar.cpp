/*
 * Holds the fretboard's markers, hit tables, held notes, string labels and pegs, and keeps them in
 * step with the current chord's per-string state in ChordObject and the fretboard notes in the
 * chord finder. setLayout rebuilds the markers hidden and empties the hit tables. SeeAllNotes or
 * SeeChordNotes then colours the markers and fills the tables for those that can be clicked.
 * MouseMove finds the fret and string under the pointer in those tables, and MouseDown or
 * LabelMouseDown sets the string's mute state and calls SelectStringFret. That in turn holds the
 * note (HoldString) or reopens the string (OpenStringState) and refreshes its button and label
 * (ShowStringState).
 */
#include "guitar.h"

#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "stringtable.h"

#include <algorithm>

namespace {

const QColor kRed = colourFromBgr(0x000000FF);
const QColor kYellow = colourFromBgr(0x0000FFFF);
const QColor kWhite = colourFromBgr(0x00FFFFFF);
const QColor kBlack = colourFromBgr(0x00000000);
const QColor kGrey = colourFromBgr(0x00C0C0C0);

// String-table entry used as the tool tip of a label that does not show "X".
constexpr int kMuteTip = 110;

} // namespace

// The low byte is red, the next is green and the third is blue; the top byte is ignored. For
// example 0x0000FFFF gives red 255, green 255, blue 0.
QColor colourFromBgr(uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

Guitar::Guitar(ChordObject &chords, clsChordSeeker &finder, const ChordFiler &filer, const StringTable &strings,
               QObject *parent)
    : QObject(parent), m_chords(chords), m_finder(finder), m_filer(filer), m_strings(strings)
{
    // One swatch per NoteColours entry, in chord-tone order; the loop runs over
    // NoteColours.size(), which is 7.
    const uint32_t swatches[7] = {0x0000FFFF, 0x0000FF00, 0x000000FF, 0x00FFFFFF, 0x00FF00FF, 0x00FFFF00, 0x00FF8080};
    for (size_t k = 0; k < NoteColours.size(); ++k)
        NoteColours[k] = colourFromBgr(swatches[k]);
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    m_timer2.setInterval(2000);
    m_timer2.setSingleShot(true);
    // Single shot: two seconds after MouseDown starts a melody note, the note is ended and
    // cleared, so a later click does not end it a second time.
    connect(&m_timer2, &QTimer::timeout, this, [this] {
        if (m_melodyNote != 0)
            emit playNote(m_melodyNote, false);
        m_melodyNote = 0;
    });
}

// The finder learns the fret count before the markers are rebuilt, because fretboardNote and the
// chord-note lookups read the finder's fretboard.
void Guitar::setLayout(const GuitarLayout &layout)
{
    m_layout = layout;
    (void)m_finder.SetNumberFrets(layout.numberFrets());
    (void)m_finder.SetFretboardNotes();
    // assign discards the old markers; every new Shape starts hidden and unfilled with invalid
    // colours.
    m_shapes.assign(size_t(layout.markerCount()), Shape{});
    for (int i = 0; i < markerCount(); ++i) {
        Shape &m = shape(i);
        m.index = i;
        m.turned = layout.markerByIndex(i);
        m.onWindow = layout.onWindow(m.turned);
        m.borderWidth = 2;
    }
    // Held indices referred to the old markers, so they are forgotten rather than hidden.
    m_held.fill(-1);
    m_hitFound = false;
    resetHitTables();
    emit changed();
}

Guitar::Shape Guitar::Shape2(int i) const
{
    // Returns a copy; an index outside the markers yields a default Shape with index -1.
    return validMarker(i) ? m_shapes[size_t(i)] : Shape{};
}

int16_t Guitar::ShapeFromFretString(int fr, int str) const
{
    // The index depends on NumberFrets, so it is only meaningful for the current layout.
    return int16_t(GuitarLayout::markerIndex(str, fr, NumberFrets()));
}

void Guitar::setMarkerVisible(int i, bool visible)
{
    // No signal when nothing changes, so there is no needless repaint.
    if (!validMarker(i) || shape(i).visible == visible)
        return;
    shape(i).visible = visible;
    emit changed();
}

int Guitar::capo() const
{
    // Clamped so that loops starting at the capo stay inside the hit tables; with no layout it is
    // 0.
    return std::clamp<int>(m_finder.CapoFretPosition(), 0, NumberFrets());
}

int16_t Guitar::fretboardNote(int s, int f) const
{
    return m_finder.FretboardNote(s, f);
}

double Guitar::HitX(int f) const
{
    // A fret outside the table reads as the same -ShapeWidth used for "nothing clickable".
    return f >= 0 && f < int(m_hitX.size()) ? m_hitX[size_t(f)] : -ShapeWidth();
}

double Guitar::HitY(int f, int s) const
{
    // s is 1-based, while the inner array is indexed s - 1.
    if (f < 0 || f >= int(m_hitY.size()) || s < 1 || s > kStrings)
        return -ShapeWidth();
    return m_hitY[size_t(f)][size_t(s - 1)];
}

void Guitar::setHitX(int f, double v)
{
    if (f >= 0 && f < int(m_hitX.size()))
        m_hitX[size_t(f)] = v;
}

void Guitar::setHitY(int f, int s, double v)
{
    if (f >= 0 && f < int(m_hitY.size()) && s >= 1 && s <= kStrings)
        m_hitY[size_t(f)][size_t(s - 1)] = v;
}

// One entry per fret 0..NumberFrets; with 12 frets each table has 13 rows, all set to -ShapeWidth.
void Guitar::resetHitTables()
{
    const double none = -ShapeWidth();
    m_hitX.assign(size_t(NumberFrets() + 1), none);
    std::array<double, 6> column;
    column.fill(none);
    m_hitY.assign(size_t(NumberFrets() + 1), column);
}

// The hit rectangle of marker (s, f): its left (less ShapeWidth when left-handed) and its top
// (less ShapeWidth in the mirror view), so that a point hits when it lies within ShapeWidth
// after both.
void Guitar::setHitFromMarker(int f, int s)
{
    const Shape &m = m_shapes[size_t(ShapeFromFretString(f, s))];
    const double sw = ShapeWidth();
    // A left-handed layout subtracts the width, e.g. left 1000 and ShapeWidth 200 store 800.
    setHitX(f, m.turned.left - (Orientation() == -1 ? sw : 0.0));
    setHitY(f, s, m.turned.top - (Mirror() == -1 ? sw : 0.0));
}

// With all == -1, every marker from the capo up is shown hollow, clickable and coloured by its
// scale status: -1 red, 1 yellow, otherwise white. Any other value starts at fret 0, hides every
// marker filled and clears the string rows.
void Guitar::SeeAllNotes(int all)
{
    if (!m_layout)
        return;
    const int start = all == -1 ? capo() : 0;
    const int frets = NumberFrets();
    const double none = -ShapeWidth();
    for (int s = 1; s <= kStrings; ++s) {
        // Below the capo nothing is shown or clickable.
        for (int f = 0; f < start; ++f) {
            shape(ShapeFromFretString(f, s)).visible = false;
            setHitY(f, s, none);
        }
        for (int f = start; f <= frets; ++f) {
            Shape &m = shape(ShapeFromFretString(f, s));
            const int16_t scale = m_chords.isScaleNote(fretboardNote(s, f));
            const QColor c = scale == -1 ? kRed : scale == 1 ? kYellow : kWhite;
            m.fillColour = c;
            m.borderColour = c;
            m.borderWidth = 2;
            if (all == -1) {
                m.visible = true;
                m.filled = false;
                setHitFromMarker(f, s);
            } else {
                m.visible = false;
                m.filled = true;
                setHitY(f, s, none);
            }
        }
    }
    // Each fret's x entry is taken from the string 1 marker; below the capo, or when hiding, the
    // fret cannot be hit at all.
    for (int f = 0; f <= frets; ++f) {
        if (all == -1 && f >= start)
            setHitFromMarker(f, 1);
        else
            setHitX(f, none);
    }
    emit changed();
}

// The finder first marks the chord tones; an index k in 1..7 colours the marker NoteColours[k - 1]
// (k = 3 gives entry 2). Other markers are hidden and, after the reset, cannot be clicked.
void Guitar::SeeChordNotes(bool pVisible)
{
    if (!m_layout)
        return;
    (void)m_finder.SetFretboardChordNotes();
    // The hit tables are rebuilt: only the chord tones can be clicked, the other markers go.
    resetHitTables();
    for (int s = 1; s <= kStrings; ++s) {
        for (int f = 0; f <= NumberFrets(); ++f) {
            Shape &m = shape(ShapeFromFretString(f, s));
            const int k = m_finder.FretboardChordNote(s, f);
            if (k <= 0 || k > int(NoteColours.size())) {
                m.visible = false;
                continue;
            }
            m.visible = pVisible;
            m.fillColour = NoteColours[size_t(k - 1)];
            m.borderColour = m.fillColour;
            m.filled = false;
            m.borderWidth = 2;
            setHitFromMarker(f, s);
        }
    }
    emit changed();
    emit letEventsRun();
}

// Sets the string to sound open over the capo: note = capo + open-string note, fret = capo,
// interval and finger 0. The mute state is left untouched.
void Guitar::OpenStringState(int s)
{
    const int c = m_finder.CapoFretPosition();
    m_chords.setNote(s, int16_t(c + m_finder.OpenString(s)));
    m_chords.setFret(s, int16_t(c));
    m_chords.setInterval(s, 0);
    m_chords.setFinger(s, 0);
}

void Guitar::setLabel(int i, const QString &text)
{
    // Unchanged text emits nothing.
    if (i < 0 || i >= kStrings || m_labels[size_t(i)] == text)
        return;
    m_labels[size_t(i)] = text;
    emit labelChanged(i, text);
    emit changed();
}

void Guitar::ShowStringState(int s)
{
    if (s < 1 || s > kStrings)
        return;
    // Mute -1 or -2 greys and disables the button and shows "X"; otherwise the button follows the
    // sound switch, the invalid colour keeps its colour, and the label names the note.
    if (m_chords.Mute(s) < 0) {
        emit stringButtonChanged(s - 1, false, kGrey);
        setLabel(s - 1, QStringLiteral("X"));
    } else {
        emit stringButtonChanged(s - 1, m_sound && m_sound(), QColor());
        setLabel(s - 1, m_filer.Notes(clsChordSeeker::NoteOneToTwelve(m_chords.Note(s))).trimmed());
    }
}

void Guitar::HoldString(int s, int f)
{
    if (!m_layout || s < 1 || s > kStrings || f < 0 || f > NumberFrets())
        return;
    const int16_t note = fretboardNote(s, f);
    m_chords.setNote(s, note);
    m_chords.setInterval(s, m_finder.NoteInterval(note));
    const int index = ShapeFromFretString(f, s);
    Shape &m = shape(index);
    if (!m.borderColour.isValid()) {
        // A marker never coloured takes its chord-tone colour.
        const int k = m_finder.FretboardChordNote(s, f);
        m.borderColour = k > 0 && k <= int(NoteColours.size()) ? NoteColours[size_t(k - 1)] : kWhite;
    }
    // A note held at the capo fret is filled black; any other is filled with its border colour.
    m.fillColour = f == m_finder.CapoFretPosition() ? kBlack : m.borderColour;
    m.filled = true;
    m.borderWidth = 2;
    m.visible = true;
    if (m_sound && m_sound())
        emit stringButtonChanged(s - 1, true, m.borderColour);
    // Remembered so that AutoHoldString and QuickDisplay can hide this marker before drawing the
    // next one.
    m_held[size_t(s - 1)] = index;
    emit noteHeld(s, index);
    emit changed();
}

// Only frets with a positive hit entry from the capo up are touched. Select holds the last hit
// fret unless the string is muted -2, and every other marker gets a thin outline. Clear outlines
// them at width 2, reopens the string and mutes it -1, keeping -2.
void Guitar::SelectStringFret(int s, StringMode mode)
{
    if (!m_layout || s < 1 || s > kStrings)
        return;
    const int fc = m_hitFret;
    for (int f = capo(); f <= NumberFrets(); ++f) {
        if (HitY(f, s) <= 0)
            continue;
        Shape &m = shape(ShapeFromFretString(f, s));
        if (mode == StringMode::Select) {
            if (f == fc && m_chords.Mute(s) > -2) {
                HoldString(s, f);
                m_chords.setFret(s, int16_t(fc));
                m_chords.setMute(s, 0);
            } else {
                m.filled = false;
                m.borderWidth = 1;
            }
        } else {
            m.filled = false;
            m.borderWidth = 2;
        }
        m.visible = true;
    }
    if (mode == StringMode::Clear) {
        OpenStringState(s);
        if (m_chords.Mute(s) != -2)
            m_chords.setMute(s, -1);
    }
    ShowStringState(s);
    emit changed();
}

// Every string is reopened over the capo and given mute state Silence, then its button and label
// are redrawn.
void Guitar::InitialiseStringsSilent(int16_t Silence)
{
    for (int s = 1; s <= kStrings; ++s) {
        OpenStringState(s);
        m_chords.setMute(s, Silence);
        ShowStringState(s);
    }
}

// The previous held marker is hidden first, then each sounding string is held again at the fret
// stored in ChordObject.
void Guitar::AutoHoldString()
{
    for (int s = 1; s <= kStrings; ++s) {
        const int held = m_held[size_t(s - 1)];
        if (validMarker(held))
            shape(held).visible = false;
        if (m_chords.Mute(s) >= 0)
            HoldString(s, m_chords.Fret(s));
        ShowStringState(s);
    }
    emit changed();
    emit letEventsRun();
}

// Shows a chord slot in white without changing the current chord. The slot comes from the sequence
// source when one is set, else pointer itself; slots outside 0..GetLimit, muted strings and frets
// off the board get no marker.
void Guitar::QuickDisplay(int pointer)
{
    if (!m_layout)
        return;
    const int slot = m_sequenceChord ? m_sequenceChord(pointer) : pointer;
    for (int s = 1; s <= kStrings; ++s) {
        int &held = m_held[size_t(s - 1)];
        if (validMarker(held))
            shape(held).visible = false;
        if (slot < 0 || slot > ChordObject::GetLimit || m_chords.ChordMute(slot, s) < 0)
            continue;
        const int f = m_chords.ChordFret(slot, s);
        if (f < 0 || f > NumberFrets())
            continue;
        held = ShapeFromFretString(f, s);
        Shape &m = shape(held);
        m.fillColour = kWhite;
        m.borderColour = kWhite;
        m.filled = true;
        m.borderWidth = 2;
        m.visible = true;
    }
    emit changed();
}

// Example: VerticalAdjust 100, MiddlePosition 3000 and inner height 8000 give 100 - 3000 + 4000 =
// 1100.
double Guitar::setTop(double innerHeight) const
{
    return VerticalAdjust() - MiddlePosition() + innerHeight / 2;
}

// In the Library and Stored tools the previous result is returned unchanged.
bool Guitar::MouseMove(double x, double y)
{
    const int task = m_task ? m_task() : 0;
    if (task == kLibraryTask || task == kStoredTask)
        return m_hitFound;
    const double sw = ShapeWidth();
    m_hitFound = false;
    // Only the first fret whose x range contains x is searched; the outer loop ends after it
    // whether or not a string matched. Both bounds are exclusive: with hx 1000 and width 200, x
    // must lie strictly between 1000 and 1200.
    for (int f = 0; f < int(m_hitX.size()); ++f) {
        const double hx = m_hitX[size_t(f)];
        if (!(x > hx && x < hx + sw))
            continue;
        for (int s = 1; s <= kStrings; ++s) {
            const double hy = m_hitY[size_t(f)][size_t(s - 1)];
            if (y > hy && y < hy + sw) {
                m_hitFound = true;
                m_hitFret = f;
                m_hitString = s;
                break;
            }
        }
        break;
    }
    return m_hitFound;
}

void Guitar::MouseDown(bool leftButton)
{
    const int task = m_task ? m_task() : 0;
    if (task == kLibraryTask || task == kStoredTask || !m_hitFound)
        return;
    const int s = m_hitString;
    if (leftButton) {
        // Unmuted before SelectStringFret so that its Mute > -2 test passes and a string muted
        // from its label can be held again.
        m_chords.setMute(s, 0);
        SelectStringFret(s, StringMode::Select);
        if (m_chords.leadNotes()) {
            const int16_t note = fretboardNote(s, m_hitFret);
            m_chords.addTestNote(note);
            // A note still sounding from the last click is ended before the new one starts and the
            // timer restarts.
            if (m_melodyNote != 0 && m_timer2.isActive())
                emit playNote(m_melodyNote, false);
            m_melodyNote = note;
            emit playNote(note, true);
            m_timer2.start();
        }
    } else {
        // Another button undoes the last test note, mutes the string -1 and reopens it.
        if (m_chords.leadNotes())
            m_chords.DeleteLastTestNote();
        m_chords.setMute(s, -1);
        SelectStringFret(s, StringMode::Clear);
    }
    emit helpRequested();
}

QString Guitar::labelText(int i) const
{
    return i >= 0 && i < kStrings ? m_labels[size_t(i)] : QString();
}

QString Guitar::labelToolTip(int i) const
{
    // A label showing "X" has no tool tip.
    if (i < 0 || i >= kStrings || m_labels[size_t(i)] == QLatin1String("X"))
        return QString();
    return m_strings.text(kMuteTip);
}

void Guitar::LabelMouseDown(int i, bool leftButton)
{
    const int task = m_task ? m_task() : 0;
    if (task == kLibraryTask || task == kStoredTask || i < 0 || i >= kStrings)
        return;
    const int s = i + 1;
    if (leftButton) {
        // Mute -2 makes SelectStringFret hold nothing, so the string shows "X" and only thin
        // outlines.
        m_chords.setMute(s, -2);
        SelectStringFret(s, StringMode::Select);
    } else {
        m_chords.setMute(s, -1);
        SelectStringFret(s, StringMode::Clear);
    }
    emit helpRequested();
}

TwipRect Guitar::labelRect(int i) const
{
    if (!m_layout || i < 0 || i >= kStrings)
        return {};
    // Converted from turned coordinates to the window's top-left, y-down rectangle.
    return m_layout->onWindow(m_layout->label(i));
}

TwipRect Guitar::pegRect(int i) const
{
    if (!m_layout || i < 0 || i >= kStrings)
        return {};
    return m_layout->onWindow(m_layout->peg(i));
}

void Guitar::PegMouseMove(int i, double fraction)
{
    if (i < 0 || i >= kStrings)
        return;
    // The right half of the peg means up: a fraction of 0.7 sets PegUp.
    PegUp = fraction > 0.5;
    emit pegDirectionChanged(i, PegUp);
}

void Guitar::PegClick(int i)
{
    if (i < 0 || i >= kStrings)
        return;
    // PegNumber is 1-based: peg 0 is string 1.
    PegNumber = int16_t(i + 1);
    emit pegClicked(PegNumber);
}
