#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ChordFiler;
class ChordObject;
class DialogueService;
class StringTable;
class clsNotes;
struct clsNote;

// What the melody and unknown-chord editor needs from the rest of the program: the main window,
// the stored-chord code, the player and the current tool. The main window implements it.
class AnonChordsHost
{
public:
    virtual ~AnonChordsHost() = default;

    // A line of the Chord matcher's found-chords list is selected.
    virtual bool lstMainHasSelection() const = 0;
    // The stored chord whose melody "Edit melody" works on (1..105).
    virtual int16_t storedChordPointer() const = 0;
    // The main window is scrolling the editor's chord pictures itself.
    virtual bool RemoteScroll() const = 0;

    // Fills the editor's chord pictures (all true) or shows the fingering of the clicked picture.
    virtual void SelectAllChordButtons(bool all, int clickedPicture) = 0;
    // Adds fingerings from the chord finder to the editor's chord pictures.
    virtual void ShowExperts(int extra) = 0;
    // Stores the base: over stored chord editPointer, or as a new chord when it is 0.
    virtual void SaveSequenceChord(bool known, int16_t editPointer) = 0;
    // Rewrites the main window's chord caption.
    virtual void WriteNotes(bool known) = 0;

    // The player.
    virtual bool StrumPracticeActive() const = 0;
    virtual void setStrumPracticeActive(bool active) = 0;
    virtual void setAnonChordsActive(bool active) = 0;
    virtual void setMelodySequence(bool melody) = 0;
    virtual void PlayOnce() = 0;
    virtual void SilenceOutput() = 0;

    // While the editor is open the main window's file, edit, root, chord-name, chord-builder,
    // set-up and chord-picture choices are off and the editor's play button is the current one.
    virtual void editorOpened() = 0;
    // The editor has closed: fretboard clicks back on, the main play button current again.
    virtual void editorClosed() = 0;
    // The current chord tool restores its screen set-up (its reset).
    virtual void resetCurrentTool() = 0;
};

// The melody and unknown-chord editor without its window.
//
// Two faces: a naming panel for a chord the matcher could not name (root from the sounding
// strings, a name of up to 8 characters), or a two-tab editor whose tab 1 shows the chord's
// melody as bars on a time line of 720 units; the selected bar moves and stretches with the arrow
// keys on a chosen grid. OK stores the chord or puts the edited melody back; Cancel undoes.
class AnonChordsModel : public QObject
{
    Q_OBJECT
public:
    static constexpr double TimeLine = 720.0;
    static constexpr int MaxNameLength = 8;
    // Grid counts of the labels lblQuant(0..3).
    static constexpr std::array<int, 4> GridCounts{16, 32, 12, 24};

    enum class Face { Naming, Editor };
    enum class ArrowKey { Left, Right, Up, Down };
    enum class OkResult { Closed, NameMissing };

    struct Bar
    {
        double left = 0;
        double width = 0;
        bool operator==(const Bar &) const = default;
    };
    // A line of List1: "(String k) note", item data the note class.
    struct StringLine
    {
        QString text;
        int16_t note = 0;
    };

    AnonChordsModel(ChordObject &chords, const ChordFiler &filer, const StringTable &strings,
                    DialogueService &dialogues, AnonChordsHost &host, QObject *parent = nullptr);
    ~AnonChordsModel() override;

    // The window is loaded: output silenced, main window choices off, grid label 0, bar 0.
    void Load();
    // Prepares both faces (arguments as 16-bit booleans would give them).
    void ShowForm(bool pValidChord, bool pEditMelody, bool pChordOnly);
    // The window closes (after OK, Cancel or its close box). Runs once per Load.
    void Unload();
    bool isLoaded() const { return m_loaded; }

    Face face() const { return m_face; }
    bool known() const { return m_known; }
    bool editMelody() const { return m_editMelody; }
    bool chordOnly() const { return m_chordOnly; }
    bool editingClosed() const { return m_editingClosed; }

    // ---- Naming panel ---------------------------------------------------------------------------
    const QList<StringLine> &List1() const { return m_list1; }
    int List1Index() const { return m_list1Index; }
    // A List1 line clicked: its note is selected in CmbRoot.
    void clickList1(int row);
    // CmbRoot holds Notes(1..12), item data 1..12.
    QStringList CmbRootItems() const;
    int CmbRootIndex() const { return m_rootIndex; }
    int16_t CmbRootNote() const { return m_rootIndex >= 0 ? int16_t(m_rootIndex + 1) : int16_t(0); }
    // The user chose a root: the chord is no longer known.
    void setCmbRootIndex(int index);
    QString txtName() const { return m_name; }
    // The user typed a name (cut to 8 characters): the chord is no longer known.
    void setTxtName(const QString &name);

    // ---- Tabs -------------------------------------------------------------------------------------
    QString tab0Caption() const { return m_tab0Caption; }
    QString tab1Caption() const;
    bool tab1Visible() const { return !m_chordOnly; }
    int currentTab() const { return m_currentTab; }
    // A switch of tabs by the user (or by ShowForm).
    void setCurrentTab(int tab);
    // Tab 0 was the last tab shown.
    bool picturesShown() const { return m_pictures; }

    // Tab 0: a chord picture clicked, the pictures scrolled.
    void pictureClicked(int index);
    void picturesScrolled();

    // ---- Time line -------------------------------------------------------------------------------
    int QuantizeCount() const { return m_gridCount; }
    double gridStep() const { return TimeLine / m_gridCount; }
    int gridLabel() const { return m_gridLabel; }
    // lblQuant(index) clicked.
    void setGridLabel(int index);
    // The nearest grid point at or below x, or the next one when x is at least half a step on.
    double Snap(double x) const;

    const std::vector<Bar> &bars() const { return m_bars; }
    int selectedBar() const { return m_selected; }
    void selectBar(int index);
    // Moves (Left, Right) or resizes (Down, Up) the selected bar; only on tab 1 while editing is
    // open. True when a bar was edited.
    bool arrowKey(ArrowKey key);

    // The melody edited live (the base's melody; during "Edit melody" the stored chord's own).
    const std::shared_ptr<clsNotes> &liveMelody() const { return m_live; }
    // The name of note index + 1 of the melody ("" when there is none).
    QString noteName(int index) const;

    // ---- OK and Cancel -----------------------------------------------------------------------------
    OkResult ok();
    void cancel();

signals:
    void namingChanged();
    void barsChanged();
    void selectedBarChanged(int index);
    void gridChanged(int count);
    void currentTabChanged(int tab);
    // The window is to hide and unload.
    void closeRequested();

private:
    void fillNamingPanel();
    void takeMelody();
    void writeBar(int index);

    ChordObject &m_chords;
    const ChordFiler &m_filer;
    const StringTable &m_strings;
    DialogueService &m_dialogues;
    AnonChordsHost &m_host;

    bool m_loaded = false;
    Face m_face = Face::Editor;
    bool m_validChord = false;
    bool m_editMelody = false;
    bool m_chordOnly = false;
    bool m_known = false;
    bool m_editingClosed = true;
    bool m_pictures = false;
    bool m_savedStrumPractice = false;
    int16_t m_editPointer = 0;

    QList<StringLine> m_list1;
    int m_list1Index = -1;
    int m_rootIndex = -1;
    QString m_name;
    QString m_tab0Caption;
    int m_currentTab = 0;

    int m_gridCount = GridCounts[0];
    int m_gridLabel = 0;
    std::vector<Bar> m_bars;
    int m_selected = 0;
    std::shared_ptr<clsNotes> m_live;
    std::vector<clsNote> m_copy;
};
