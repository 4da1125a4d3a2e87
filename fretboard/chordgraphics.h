#pragma once

#include "chorddiagram.h"
#include "chordseeker.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class ChordFiler;
class ChordObject;
class DialogueService;
class Guitar;
class StringTable;

// The chord picture chooser as ChordGraphics drives it (the chdPics control behind it).
class ChordChooser
{
public:
    virtual ~ChordChooser() = default;
    virtual int Max() const = 0;
    virtual void setMax(int value) = 0;
    virtual int Value() const = 0;
    virtual void setValue(int value) = 0;
    virtual int TickCount() const = 0;
    virtual void setTickCount(int value) = 0;
    virtual QString Caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;
    virtual void Refresh() = 0;
    // StdImage(0)'s size in pixels.
    virtual QSize pictureSize() const = 0;
    // StdImage(index): shown without a frame with this picture of `diagram`; hidden; framed or not.
    virtual void showPicture(int index, const QImage &picture, const ChordDiagram &diagram) = 0;
    virtual void hidePicture(int index) = 0;
    virtual void setPictureFrame(int index, bool framed) = 0;
};

// The stored-chord strip Picture2 of the main window with its buttons Picture1(0..).
class StoredChordStrip
{
public:
    virtual ~StoredChordStrip() = default;
    // Picture1(0): left, top, width and height in twips.
    virtual QRectF firstButtonGeometry() const = 0;
    // Button Picture1(index) created when it does not exist, tagged, shown without a border at
    // `geometry` (twips).
    virtual void placeButton(int index, const QRectF &geometry, const QString &tag) = 0;
    // The button's picture, showing `diagram`.
    virtual void setButtonPicture(int index, const QImage &picture, const ChordDiagram &diagram) = 0;
    // The bank slider VSlBank.
    virtual void setBankSliderValue(int bank) = 0;
};

// The main window's shared chooser state.
struct ChooserState
{
    int SelectedPicture = -1;  // picture framed, -1 none
    int ClickedPicture = 0;    // last picture clicked
    bool RemoteScroll = false; // chooser Change events come from the program, not the user
};

// Chord diagrams and the chord picture chooser: fingerings of the current chord from the chord
// finder, drawn into the chooser's pictures and paged as the user scrolls; the clicked picture
// becomes the current chord. It also stores the current chord and draws the stored-chord buttons.
// Each user (chord tools, melody editor, printing) has its own; the chooser state is shared.
class ChordGraphics : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPictures = 10;
    static constexpr int kPageSize = 5;
    static constexpr int kBankSize = 15;

    ChordGraphics(ChordObject &chords, ChordFiler &filer, clsChordSeeker &finder, Guitar &guitar, ChooserState &state,
                  DialogueService &dialogues, const StringTable &strings, QObject *parent = nullptr);

    void setTaskSource(std::function<int()> source) { m_task = std::move(source); }
    void setStrip(StoredChordStrip *strip) { m_strip = strip; }
    // ScreenScale.Y: font sizes and the label band.
    void setScreenY(double y) { m_painter.screenY = y; }

    // ---- Diagrams ---------------------------------------------------------------------------------
    clsExpertChord &workingFingering() { return m_working; }
    std::array<int, 6> workingFrets() const;
    FretRangeResult FretRange() const;
    // The current chord, with its label, on `picture` (cleared to `background` first).
    void DrawChord(QImage &picture, const QColor &background = Qt::white);
    // The current chord as stored-chord button `index` (0-based): the bank of the button is shown
    // and the picture (drawn in the bank's colour, the size of Picture1(0)) goes to the button.
    QImage DrawChordWithLabel(int index);
    // A stored-chord button's picture size in pixels (Picture1(0)'s).
    QSize storedPictureSize() const;
    // The working fingering on chooser picture `index`, unframed.
    void DrawFoundChord(ChordChooser &chooser, int index);
    // The working fingering as a chooser picture of that size (pixels), and what it shows.
    QImage foundChordPicture(QSize size) const;
    ChordDiagram foundChordDiagram() const;

    // ---- Stored chords ----------------------------------------------------------------------------
    // Button ptr (1-based) placed in its column of the strip.
    void PlaceStoredButton(int ptr);
    static QRectF storedButtonGeometry(int ptr, const QRectF &first);
    // Places and draws button ptr for stored slot ptr; with pKnownType the slot is named by its
    // chord type's short name.
    void CreateSavedChord(int ptr, bool pKnownType);
    // Stores the current chord (slot 0) in slot pEditPtr, or in the next free slot when 0.
    // Returns the slot used, 0 when nothing was stored.
    int SaveSequenceChord(bool known, int pEditPtr);
    // True when any string of the current chord sounds; otherwise a warning.
    bool CheckSavedChord();

    // ---- Chooser ----------------------------------------------------------------------------------
    void SelectAllChordButtons(ChordChooser &chooser, bool all);
    void ShowExperts(ChordChooser &chooser, int add_extra);
    void SelectFoundChord(ChordChooser &chooser, int offset, int index);
    bool AddBookFingering(int p);
    void GetStandardsToBeSaved();
    int32_t LastAutoLimit = 0;
    int pageOffset() const { return m_pageOffset; }
    // A chooser Change event: false while the program scrolls; otherwise the next page is to be
    // shown without a search unless user limits are on (the tool then runs action 210).
    bool chooserChanged();

signals:
    void saverEnabled(bool enabled);             // the main window's Saver button
    void standardChordMenuEnabled(bool enabled); // menu entry DemoHelp
    void expertButtonShown(bool shown);          // cmdExpert
    void notesPanelRequested();                  // the notes panel is to be written
    void filterTitleRefreshRequested();          // the chord filter window's title
    void busy(bool on);                          // hourglass
    void helpTopic(int topic);
    void songChanged();  // SequenceClass.Change
    void menusEnabled(); // help and file menus after storing
    void letEventsRun();

private:
    void readCurrentChord();
    int capo() const { return m_finder.CapoFretPosition(); }
    QString label() const;

    ChordObject &m_chords;
    ChordFiler &m_filer;
    clsChordSeeker &m_finder;
    Guitar &m_guitar;
    ChooserState &m_state;
    DialogueService &m_dialogues;
    const StringTable &m_strings;
    StoredChordStrip *m_strip = nullptr;
    std::function<int()> m_task;
    DiagramPainter m_painter;
    clsExpertChord m_working;
    int m_pageOffset = 0;
};
