#pragma once

#include "sequencer.h"
#include "sequencerhost.h"
#include "tool.h"

#include <QObject>
#include <QPointer>

#include <memory>

struct AppContext;
class MDIForm1;
class ProgramParts;
class ToolScreen;

// The Sequencer task in the running program: the Sequencer window made for each visit of the
// task (as its tool), and the main window's side of it: its controls, the stored-chord strip, the
// fretboard, the pick list, the player and the tutorial panel. Made once with the program's parts.
class SequencerParts : public QObject, public SequencerHost
{
    Q_OBJECT
public:
    SequencerParts(AppContext &context, MDIForm1 &window, ProgramParts &parts, ToolScreen &screen);
    ~SequencerParts() override;

    // The tool of the Sequencer task: it loads the window, and unloads it when released.
    std::unique_ptr<Tool> makeTool();
    // The Sequencer window while its task is active.
    Sequencer *sequencer() const { return m_sequencer; }
    // Before a song is read while the Sequencer is open: every cell of the grid is deleted.
    void clearGrid();
    // A song was read or made new while the Sequencer is open: it is prepared for the song once
    // the event being handled is over (unless the task has been left meanwhile).
    void songReplaced();

    // SequencerHost
    SequenceClass *song() override;
    bool fileLoading() const override;
    bool strummerOpen() const override;
    bool practiceActive() const override;
    void setSequencerVisible(bool visible) override;
    QWidget *innerArea() override;
    void enableControl(const QString &name, bool on) override;
    bool controlEnabled(const QString &name) const override;
    void showControl(const QString &name, bool shown) override;
    void setControlCaption(const QString &name, const QString &text) override;
    void setControlToolTip(const QString &name, const QString &text) override;
    void applySequencerScreen() override;
    void setLayoutControlsShown(bool shown) override;
    bool seqDispPressed() const override;
    void setSeqDisp(bool pressed) override;
    void setSequencerColours(bool on, const QColor &gridColour) override;
    void sendAction(int16_t code) override;
    void popUpEditMenu(const QPoint &globalPosition) override;
    void setMuteBox(Qt::CheckState state) override;
    Qt::CheckState muteBox() const override;
    void setMuteMenuChecked(bool checked) override;
    void fillPickList() override;
    void clearPickList() override;
    int pickCount() const override;
    int32_t pickKey(int row) const override;
    int32_t selectedPick() const override;
    int pickRow(int32_t key) const override;
    void selectPickQuietly(int row) override;
    QSize storedPictureSize() const override;
    QPixmap storedPicture(int index) const override;
    void setStoredPictureTips(int entry) override;
    void showGuitar(int offset) override;
    void hideGuitar() override;
    void setStringControls(bool on) override;
    void enableStringButtons(bool on) override;
    void clearFretboard() override;
    void loadStoredChord(int16_t chord) override;
    void showCellChord(int16_t chord) override;
    void quickDisplay(int cell) override;
    void setPracticeButton(bool enabled, bool driven) override;
    void pressPractice() override;
    void practisePick(int32_t key) override;
    void setWholeSongSelected(bool whole) override;
    void silenceOutput() override;
    void setTips(const QString &tipList, int context) override;
    void mainMessage(const QString &text, bool roll) override;
    void rollHelp(int from) override;
    void showNotes(const QString &notes) override;

private:
    class SequencerTool;

    void wireCommands();
    // The layout toggle changed: the Sequencer is laid out again.
    void layoutToggled();

    AppContext &m_context;
    MDIForm1 &m_window;
    ProgramParts &m_parts;
    ToolScreen &m_screen;
    QPointer<Sequencer> m_sequencer;
    // Set while the program itself sets the mute box: it is not the user's click.
    bool m_settingMuteBox = false;
};
