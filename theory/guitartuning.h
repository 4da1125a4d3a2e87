#pragma once

#include "profilevalues.h"
#include "systemlists.h"
#include "tuningpresets.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>

class ChordFiler;
class ChordObject;
class DialogueService;
class StringTable;
class clsChordSeeker;

// The texts that show the tuning and the capo.
struct TuningLabelTexts
{
    QString tuningLetters;    // " E A D G B E": a blank before each string's note, string 1 first
    QString capoFrameCaption; // the frame above the capo slider (Frame3d6)
    QString capoText;         // "no Capo" or "Capo on fret c"
    QString chooserMessage;   // the chord picture chooser's message line while the tuner runs; else empty
    QString tuningSummary;    // for the main window caption and printing
    bool operator==(const TuningLabelTexts &) const = default;
};

// Where the capo marker (Shape1 of the fretboard window) goes, as note markers of the fretboard
// (marker index (string - 1) x (NumberFrets + 1) + fret).
struct CapoMarker
{
    bool visible = false;
    int16_t fret = 0;
    int leftMarker = -1; // its left edge is this marker's left edge (string 1, capo fret)
    int topString = 6;   // the string drawn at the top of the picture
    int topMarker = -1;  // its top is this marker's top less a quarter of the marker size
    bool operator==(const CapoMarker &) const = default;
};

// Labels of the tuning and the capo, computed from the finder's tuning values.
class clsTuningLabels
{
public:
    clsTuningLabels(const clsChordSeeker &Finder, const ChordFiler &filer, const StringTable &strings)
        : m_finder(Finder), m_filer(filer), m_strings(strings)
    {}

    // listTitle: the title of the selected tuning list entry.
    TuningLabelTexts SetTuningLabels(const QString &listTitle, bool tunerRunning) const;
    // mirrored: the guitar is seen as in a mirror (string 1 drawn at the top).
    CapoMarker PositionCapo(bool mirrored) const;
    // The capo's top left corner from the two markers' rectangles and the marker size.
    static QPoint capoTopLeft(const QRect &leftMarker, const QRect &topMarker, int shapeWidth);
    // The main window caption: prefix + song name + " (" + the tuning summary.
    static QString mainWindowCaption(const QString &prefix, const QString &songName, const TuningLabelTexts &labels);

private:
    const clsChordSeeker &m_finder;
    const ChordFiler &m_filer;
    const StringTable &m_strings;
};

// The guitar's tuning and capo: the tuning list (combo1), preset tunings from Tuning.ini, the pegs
// that retune single strings, the capo slider, and the protection of stored chords against a
// tuning or capo change. The values live in the chord finder; windows follow through signals.
class GuitarTuning : public QObject
{
    Q_OBJECT
public:
    // The custom tuning's list position: choosing it keeps the strings and enables the pegs.
    static constexpr int32_t CustomPosition = 1;
    // The tuning number of a tuning retuned with the pegs.
    static constexpr int16_t CustomNumber = 1;
    static constexpr int16_t ListClick = 110;
    static constexpr int16_t CapoChange = 111;
    static constexpr int16_t PegClick = 205;
    static constexpr int MaxCapo = 12;

    GuitarTuning(clsChordSeeker &Finder, ChordObject &chords, const ChordFiler &filer, const StringTable &strings,
                 DialogueService &dialogues, QObject *parent = nullptr);
    ~GuitarTuning() override;

    // The tuning list and the file its presets are read from.
    void setTunings(const TuningList &list, const ProfileValues &file);
    // Reads Tuning.ini: the list and the presets. False with a description on a fault.
    bool loadTuningFile(const QString &fileName, QString *error);
    const TuningList &tuningList() const { return m_list; }

    // The selected list entry (combo1); setting it changes nothing else.
    int32_t ListIndex() const { return m_listIndex; }
    void setListIndex(int32_t index);
    // The user clicked an entry of combo1.
    void combo1Click(int32_t index);

    // Applies the selected list entry. False when a preset cannot be read (reported).
    bool Change();
    // Loads preset n into the finder's open strings and TuningCopy. False on a fault (reported).
    bool ReadPresetTuning(int32_t n);
    // The list position whose tuning number is n, or -1 when none is.
    int32_t FindListIndex(int32_t n) const { return GuitarTuningPresets::FindListIndex(m_list, n); }
    int16_t TuningCopy(int i) const { return m_presets.TuningCopy(i); }

    // Handler of the tuning controls by action code: 110 list click in the tuner, 111 capo change,
    // 205 peg click. Other codes do nothing.
    void Executive(int16_t ActionCode);
    // A peg (library string number 1..6) turned up or down.
    void pegClicked(int16_t pegNumber, bool up);
    bool pegsEnabled() const { return m_pegsEnabled; }
    // The fretboard's pegs on or off (the windows follow through pegsEnabledChanged).
    void SetPegsEnabled(bool enabled);

    // The capo slider moved to value (0..12). With stored chords it is put back.
    void HSliderCapoChange(int value);
    // A capo change waits for Timer1 (one tick) before Executive(111) runs.
    bool capoChangePending() const { return m_timer1.isActive(); }

    bool TunerActive() const { return m_tunerActive; }
    void setTunerActive(bool active) { m_tunerActive = active; }

    // The tuner mode starts: the list entry, the strings and the capo are kept for a Cancel, and
    // from now on list clicks go through Executive.
    void beginTuner();
    // The tuner mode ends. Cancel first puts the strings back, selects the kept list entry again
    // (as a click on it) and puts the capo back. Then a tuning that the pegs changed becomes the custom tuning (number
    // 1); otherwise the list shows the entry of the tuning last read.
    void endTuner(bool cancel);
    int32_t tunerStartIndex() const { return m_tunerStartIndex; }
    int16_t tunerStartCapo() const { return m_tunerStartCapo; }
    // Guitar.Mirror: string 1 drawn at the top.
    void setMirror(bool mirrored) { m_mirrored = mirrored; }

    QString OpenTuningText() const { return m_openTuningText; }
    const TuningLabelTexts &labels() const { return m_labels; }
    void SetTuningLabels();
    void PositionCapo();

signals:
    void listIndexChanged(int32_t index);
    void pegsEnabledChanged(bool enabled);
    // The fretboard shows all notes (Guitar.SeeAllNotes).
    void seeAllNotesRequested();
    // The sequence selects position 0.
    void sequencePositionReset();
    // The fretboard shows the chord notes and holds the strings (SeeChordNotes, AutoHoldString).
    void chordNotesRequested();
    // The string button SSRibbon1(index) is switched on.
    void stringButtonPressed(int index);
    void playOnceRequested();
    // The tutorial panel's main message; rollHelpRequested rolls its tutorial texts instead.
    void mainMessage(const QString &text);
    void rollHelpRequested();
    // The message box Label2: replaced, or appended to.
    void messageBoxText(const QString &text);
    void messageBoxAppended(const QString &text);
    void helpTopic(int topic);
    // The capo slider is to show this value again (its change event is ignored meanwhile).
    void capoSliderReset(int value);
    void tuningLabelsChanged(const TuningLabelTexts &labels);
    void capoMarkerPlaced(const CapoMarker &marker);

private:
    void report(int number, const QString &description);
    void initialiseStringsSilent();
    QString listTitle() const;

    clsChordSeeker &m_finder;
    ChordObject &m_chords;
    const ChordFiler &m_filer;
    const StringTable &m_strings;
    DialogueService &m_dialogues;
    clsTuningLabels m_labelMaker;

    TuningList m_list;
    ProfileValues m_file;
    GuitarTuningPresets m_presets;
    int32_t m_listIndex = 0;
    QString m_openTuningText;
    bool m_pegsEnabled = false;
    bool m_tunerActive = false;
    bool m_mirrored = false;
    bool m_capoGuard = false;
    int32_t m_tunerStartIndex = 0;
    int16_t m_tunerStartCapo = 0;
    std::array<int16_t, 7> m_tunerStartStrings{};
    int16_t m_pegNumber = 6;
    bool m_pegUp = false;
    QTimer m_timer1;
    TuningLabelTexts m_labels;
};
