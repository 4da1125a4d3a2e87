#pragma once

#include "guitargeometry.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class ChordFiler;
class ChordObject;
class StringTable;
class clsChordSeeker;

// A colour as the window system stores it: &H00BBGGRR.
QColor colourFromBgr(uint32_t bgr);

// The fretboard window's logic, free of widgets: the note markers Shape2(i) with their colours
// and looks, the hit tables, the held notes, the string labels Label1(0..5) and the tuning pegs
// Spin1(0..5). It reads and writes the current chord's per-string state in ChordObject and the
// fretboard's notes in the chord finder. The window (GuitarView) paints what this holds and
// passes mouse actions in; sound, tools and the string buttons are told through signals.
//
// Positions are twips in the window's turned coordinates (see GuitarLayout): x from the left
// edge (right-handed) or the right edge (left-handed), y down from the top (lap view) or up from
// the bottom (mirror view).
class Guitar : public QObject
{
    Q_OBJECT
public:
    // One note marker Shape2(index).
    struct Shape
    {
        int index = -1;
        TwipRect turned;   // left/top as the program computes them (turned coordinates)
        TwipRect onWindow; // the rectangle on the window (twips, origin top left, y down)
        QColor fillColour;
        QColor borderColour;
        bool visible = false;
        bool filled = false; // false: transparent inside
        int borderWidth = 2; // 2 for a clickable note, 1 for a thin outline
    };

    enum class StringMode { Select, Clear };

    static constexpr int kStrings = 6;
    // Chord tools whose clicks on the fretboard are ignored: Library chords and Stored chords.
    static constexpr int kLibraryTask = 1;
    static constexpr int kStoredTask = 4;

    Guitar(ChordObject &chords, clsChordSeeker &finder, const ChordFiler &filer, const StringTable &strings,
           QObject *parent = nullptr);

    // Where the program's state is read: the current task (1..5), the main window's sound switch,
    // and the chord slot of a sequence position (for QuickDisplay).
    void setTaskSource(std::function<int()> source) { m_task = std::move(source); }
    void setSoundSource(std::function<bool()> source) { m_sound = std::move(source); }
    void setSequenceChordSource(std::function<int(int)> source) { m_sequenceChord = std::move(source); }

    // A new picture, size or view (DisplayGuitar): marker sizes and places, pegs and labels.
    // Every marker is hidden and nothing can be clicked until SeeAllNotes or SeeChordNotes.
    // The chord finder learns the guitar's number of frets.
    void setLayout(const GuitarLayout &layout);
    const std::optional<GuitarLayout> &layout() const { return m_layout; }

    // ---- Public values --------------------------------------------------------------------------
    int Mirror() const { return m_layout ? m_layout->mirror() : 1; }
    int Orientation() const { return m_layout ? m_layout->orientation() : 1; }
    int ShapeWidth() const { return m_layout ? m_layout->shapeWidth() : 0; }
    int VerticalAdjust() const { return m_layout ? m_layout->verticalAdjust() : 0; }
    double vStringSpread() const { return m_layout ? m_layout->vStringSpread() : 0; }
    double vRight() const { return m_layout ? m_layout->vRight() : 0; }
    double vPickBottom() const { return m_layout ? m_layout->vPickBottom() : 0; }
    double MiddlePosition() const { return m_layout ? m_layout->middlePosition() : 0; }
    double NutPosition() const { return m_layout ? m_layout->nutPosition() : 0; }
    int NumberFrets() const { return m_layout ? m_layout->numberFrets() : 0; }
    int16_t PegNumber = 6; // library string number of the last peg or string button touched
    bool PegUp = false;
    // One colour per chord-tone index - 1 (start-up copies the main window's swatches here).
    std::array<QColor, 7> NoteColours;

    // ---- Markers --------------------------------------------------------------------------------
    int markerCount() const { return int(m_shapes.size()); }
    // Marker `i`; an index outside the markers gives a Shape with index -1.
    Shape Shape2(int i) const;
    int16_t ShapeFromFretString(int fr, int str) const;
    // Shows or hides marker i as it is (the tuner blinks the open position of the string it repeats).
    void setMarkerVisible(int i, bool visible);
    // The marker shown as held on string s (1..6), -1 for none.
    int HeldMarker(int s) const { return s >= 1 && s <= kStrings ? m_held[size_t(s - 1)] : -1; }

    // Hit tables (twips, turned coordinates); -ShapeWidth where nothing can be clicked.
    double HitX(int f) const;
    double HitY(int f, int s) const;

    // ---- Operations -----------------------------------------------------------------------------
    void SeeAllNotes(int all);
    void SeeChordNotes(bool pVisible);
    void InitialiseStringsSilent(int16_t Silence);
    void AutoHoldString();
    void QuickDisplay(int pointer);
    // Redraws string s for the fret last hit (select or clear).
    void SelectStringFret(int s, StringMode mode);
    void HoldString(int s, int f);
    void OpenStringState(int s);
    void ShowStringState(int s);
    // Top of the window (twips) that centres the string field in a main window of that inner height.
    double setTop(double innerHeight) const;

    // ---- Mouse ----------------------------------------------------------------------------------
    // Hit test at a point in turned twips; true when a marker is under it (the hand cursor).
    bool MouseMove(double x, double y);
    bool hitFound() const { return m_hitFound; }
    int hitFret() const { return m_hitFret; }
    int hitString() const { return m_hitString; }
    // A mouse button pressed where the last move was (left or another button).
    void MouseDown(bool leftButton);

    // ---- String labels Label1(0..5) and pegs Spin1(0..5) ----------------------------------------
    QString labelText(int i) const;
    // Tool tip of a label the pointer moves over (text 110 unless it shows "X").
    QString labelToolTip(int i) const;
    void LabelMouseDown(int i, bool leftButton);
    TwipRect labelRect(int i) const; // on the window
    TwipRect pegRect(int i) const;   // on the window
    // The pointer over peg i at `fraction` (0..1) of its width from its left edge.
    void PegMouseMove(int i, double fraction);
    void PegClick(int i);

    // The melody note timer Timer2 (2000 ms).
    QTimer &Timer2() { return m_timer2; }

signals:
    // Something shown changed: repaint.
    void changed();
    // String button SSRibbon1(index): enabled state, and its colour when `colour` is valid.
    void stringButtonChanged(int index, bool enabled, const QColor &colour);
    void labelChanged(int i, const QString &text);
    // A note to sound or end (MCIClass.PlayNote).
    void playNote(int note, bool on);
    // The current chord tool is to show its help (after a click on the fretboard or a label).
    void helpRequested();
    // A peg was clicked: PegNumber is set; the tuning code runs action 205.
    void pegClicked(int pegNumber);
    void pegDirectionChanged(int i, bool up);
    // A note was held on string s with marker `marker` (printing draws it).
    void noteHeld(int s, int marker);
    // Pending window events may run now.
    void letEventsRun();

private:
    Shape &shape(int i) { return m_shapes[size_t(i)]; }
    bool validMarker(int i) const { return i >= 0 && i < int(m_shapes.size()); }
    int capo() const;
    int16_t fretboardNote(int s, int f) const;
    void setHitX(int f, double v);
    void setHitY(int f, int s, double v);
    void resetHitTables();
    void setHitFromMarker(int f, int s);
    void setLabel(int i, const QString &text);

    ChordObject &m_chords;
    clsChordSeeker &m_finder;
    const ChordFiler &m_filer;
    const StringTable &m_strings;
    std::function<int()> m_task;
    std::function<bool()> m_sound;
    std::function<int(int)> m_sequenceChord;

    std::optional<GuitarLayout> m_layout;
    std::vector<Shape> m_shapes;
    std::vector<double> m_hitX;                // 0..NumberFrets
    std::vector<std::array<double, 6>> m_hitY; // [fret][string - 1]
    std::array<int, kStrings> m_held{-1, -1, -1, -1, -1, -1};
    std::array<QString, kStrings> m_labels;
    bool m_hitFound = false;
    int m_hitFret = 0;
    int m_hitString = 0;
    int m_melodyNote = 0;
    QTimer m_timer2;
};
