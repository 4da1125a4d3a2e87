#pragma once

#include "anonchordsmodel.h"
#include "chordfiler.h"
#include "chordgraphics.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "chordtoolshost.h"
#include "dialogueservice.h"
#include "expertclass.h"
#include "guitar.h"
#include "scripteddialogues.h"
#include "stringtable.h"
#include "taskstate.h"
#include "taskswitcher.h"
#include "toolscreen.h"

#include <QImage>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// The chord picture chooser chdPics, recorded.
struct FakeChooser : ChordChooser
{
    int max = 0, value = 0, ticks = 0;
    QString caption;
    std::map<int, bool> shown;
    int Max() const override { return max; }
    void setMax(int v) override { max = v; }
    int Value() const override { return value; }
    void setValue(int v) override { value = v; }
    int TickCount() const override { return ticks; }
    void setTickCount(int v) override { ticks = v; }
    QString Caption() const override { return caption; }
    void setCaption(const QString &c) override { caption = c; }
    void Refresh() override {}
    QSize pictureSize() const override { return QSize(60, 80); }
    void showPicture(int index, const QImage &, const ChordDiagram &) override { shown[index] = true; }
    void hidePicture(int index) override { shown[index] = false; }
    void setPictureFrame(int, bool) override {}
};

// The stored-chord buttons as ChordGraphics draws them, recorded.
struct FakeStrip : StoredChordStrip
{
    std::map<int, QString> tags;
    int bank = 0;
    QRectF firstButtonGeometry() const override { return QRectF(60, 30, 705, 650); }
    void placeButton(int index, const QRectF &, const QString &tag) override { tags[index] = tag; }
    void setButtonPicture(int, const QImage &, const ChordDiagram &) override {}
    void setBankSliderValue(int value) override { bank = value; }
};

class ToolFixture;

// The program's shared state as the tools see it, over the shipped tables: the task state, the
// string table, the chord-type table with the standard shapes, the chord model and the tutorial
// panel's model.
struct ToolContext : TaskState
{
    explicit ToolContext(clsChordSeeker &finder);
    ~ToolContext();

    ExpertClass &Expert() { return expert; }

    StringTable strings;
    ChordFiler filer;
    std::unique_ptr<ChordObject> chords;
    ExpertClass expert{strings};
};

// The main window as the chord tools, the task machinery and the melody editor see it: every
// request is recorded, and the lists, the sequence and the editor behave as the window's do.
class FakeWindow : public ToolScreen, public ChordToolsHost, public TaskHost, public AnonChordsHost
{
public:
    explicit FakeWindow(ToolFixture &fx) : f(fx) {}

    QStringList calls;               // everything asked, in order
    std::map<QString, bool> enabled; // enableCommand, by name
    std::map<QString, QString> captions, tips;
    ToolScreenSetUp setUp; // the last screen set-up
    int setUps = 0;
    bool fretboardEnabled = false;
    bool windowEnabled = true;
    bool demo = false;
    QStringList foundLines; // lstMain
    int foundIndex = -1;
    int melodyMode = -1;           // List1
    int16_t pointer = 0;           // stored-chord pointer
    std::vector<int16_t> sequence; // chord of each cell 1..Last
    std::map<int, bool> borders;   // stored-chord picture borders
    std::unique_ptr<AnonChordsModel> editor;

    // ToolScreen
    void applySetUp(const ToolScreenSetUp &s) override;
    void setControlToolTip(const QString &name, const QString &text) override { tips[name] = text; }
    void setControlCaption(const QString &name, const QString &text) override { captions[name] = text; }
    void setStoredPictureTips(int n) override { calls << QStringLiteral("pictureTips %1").arg(n); }
    void alignSaverWithMute() override { calls << QStringLiteral("alignSaver"); }
    void actionRoot() override;
    bool standardTuningSelected() const override { return true; }
    bool maximised() const override { return true; }
    void enableCommand(const QString &name, bool on) override { enabled[name] = on; }
    void chooseTask(int16_t task) override;
    void initialiseSequence() override { calls << QStringLiteral("initialiseSequence"); }
    void openChordFilter() override {}
    void chordFilterReadBack() override {}
    void enableChooser(bool) override {}

    // ChordToolsHost
    void setFretboardEnabled(bool on) override { fretboardEnabled = on; }
    void WriteNotes(bool known) override { calls << QStringLiteral("WriteNotes %1").arg(known); }
    bool mainWindowEnabled() const override { return windowEnabled; }
    void clearFoundList() override;
    int foundListIndex() const override { return foundIndex; }
    int foundListCount() const override { return int(foundLines.size()); }
    void selectFoundLine(int row) override;
    int melodyModeIndex() const override { return melodyMode; }
    void selectMelodyMode(int row) override;
    void showAnonChords(bool pValidChord, bool pEditMelody, bool pChordOnly) override;
    void setStoredPictureBorder(int index, bool outlined) override { borders[index] = outlined; }
    void removeStoredPicture(int index, bool unload) override;
    void setBankSliderValue(int bank) override { calls << QStringLiteral("bank %1").arg(bank); }
    int16_t storedChordPointer() const override { return pointer; }
    void setStoredChordPointer(int16_t slot) override { pointer = slot; }
    int16_t sequenceLast() const override { return int16_t(sequence.size()); }
    int16_t sequenceChordPointer(int cell) const override;
    void removeChordFromSequence(int16_t chord) override { calls << QStringLiteral("RemoveChord %1").arg(chord); }
    void saveSong() override { calls << QStringLiteral("saveSong"); }
    void releaseSequenceAndPlayer() override { calls << QStringLiteral("releaseSequenceAndPlayer"); }
    void reloadMidiSettings() override { calls << QStringLiteral("reloadMidiSettings"); }
    void setTempo(double tempo) override { calls << QStringLiteral("tempo %1").arg(tempo); }
    void resetRootChoice() override { calls << QStringLiteral("resetRootChoice"); }
    void refreshTuningLabels() override { calls << QStringLiteral("refreshTuningLabels"); }
    void releaseGuitarTuning() override { calls << QStringLiteral("releaseGuitarTuning"); }
    bool demoLoading() const override { return demo; }
    void enableFileChoice(bool on) override { calls << QStringLiteral("fileChoice %1").arg(on); }
    void enableHelp(bool on) override { calls << QStringLiteral("help %1").arg(on); }
    void resetScaleChoice() override { calls << QStringLiteral("resetScaleChoice"); }
    void resetMelodyModeList() override { melodyMode = 0; }
    void releasePracticeButton() override { calls << QStringLiteral("releasePracticeButton"); }

    // TaskHost
    void unloadTaskWindows() override {}
    void setBusy(bool) override {}
    void QuietAll() override;
    void processEvents() override {}
    void showTab(int index) override { calls << QStringLiteral("tab %1").arg(index); }
    bool filterSearchActive() const override { return false; }
    void hideChordFilter() override {}
    void unloadChordSelector() override {}

    // AnonChordsHost
    bool lstMainHasSelection() const override { return foundIndex >= 0; }
    bool RemoteScroll() const override { return false; }
    void SelectAllChordButtons(bool all, int clickedPicture) override;
    void ShowExperts(int extra) override;
    void SaveSequenceChord(bool known, int16_t editPointer) override;
    bool StrumPracticeActive() const override { return false; }
    void setStrumPracticeActive(bool) override {}
    void setAnonChordsActive(bool) override {}
    void setMelodySequence(bool) override {}
    void PlayOnce() override {}
    void SilenceOutput() override {}
    void editorOpened() override {}
    void editorClosed() override {}
    void resetCurrentTool() override;

private:
    ToolFixture &f;
};

// The program's shipped data (string table, chord-type table, standard shapes) in a fresh
// tool context, the finder in standard tuning without capo, the real chord model, fretboard
// logic (on the acoustic guitar picture), chord pictures and task machinery with the three tools
// registered; the main window is FakeWindow and the dialogues are scripted.
class ToolFixture
{
public:
    ToolFixture();
    ~ToolFixture();

    // Enters a task (1..5) as a tab click does.
    void enterTask(int task);
    // Sends an action code to the current tool.
    void act(int16_t code);
    // A left (or other) click on the marker of string s (1 = lowest) at fret f.
    void click(int s, int f, bool left = true);
    // Stores slot 0 set to root/type with these frets (-1 not played); returns the slot.
    int storeChord(int root, int type, const std::array<int, 6> &frets);
    // Frees stored slot k as deleting it would.
    void freeSlot(int k);
    // The tutorial panel's text.
    QString panel() { return context.Expert().panelText(); }
    QString text(int n) const { return context.strings.text(n); }
    Tool *tool() const { return context.CurrentTool; }
    // The parts the task machinery hands a chord tool.
    ChordToolParts toolParts();

    clsChordSeeker &finder;
    ScriptedDialogues dialogues;
    DialogueService *dialogueService = &dialogues;
    ToolContext context;
    ChordObject &chords;
    ChordFiler &filer;
    std::unique_ptr<Guitar> guitar;
    ChooserState chooserState;
    FakeChooser chooser;
    FakeStrip strip;
    std::unique_ptr<ChordGraphics> graphics;
    FakeWindow window;
    std::unique_ptr<TaskSwitcher> switcher;
};
