#pragma once

#include "commandregistry.h"
#include "mainwindowlayout.h"
#include "taskswitcher.h"

#include <QMainWindow>

#include <functional>

struct AppContext;
class ActionGate;
class ChordTypeMenus;
class QAction;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTabBar;
class QTimer;
class QToolButton;
class RootPanel;
class StoredChordPanel;
class StringPanel;
class TempoSoundPanel;
struct ChooserState;
namespace TbnPlayer {
class tbxPlayButton;
}
namespace shapeDeck {
class chdPics;
}

// The main window: menus, the task tabs, the guitar area and the panels around it. It turns
// commands into actions for the current tool and leaves each panel to a class of its own, its
// commands to a CommandRegistry and the places of its controls to a MainWindowLayout. What the
// rest of the program does in answer to the window (silencing, clearing the fretboard, unloading
// windows, ...) it learns from the window's signals; a part that is not connected does nothing.
class MDIForm1 : public QMainWindow, public TaskHost
{
    Q_OBJECT
public:
    // Size of the window as designed: 12000 x 9000 twips.
    static constexpr int DesignWidth = 800;
    static constexpr int DesignHeight = 600;

    explicit MDIForm1(AppContext &context, QWidget *parent = nullptr);
    ~MDIForm1() override;

    AppContext &context() const { return m_context; }
    TaskSwitcher &tasks() { return m_tasks; }

    // The named control, menu or menu item (objectName as the program names it).
    template <typename T = QWidget> T *control(const QString &name) const { return findChild<T *>(name); }
    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const;

    // The main window's controls in their order, for scaling and the layout capture.
    const QList<QWidget *> &controls() const { return m_controls; }
    QWidget *clientArea() const { return m_clientArea; }

    // The commands of the menus and controls (see CommandRegistry).
    CommandRegistry &commands() { return m_commands; }
    void provideCommand(const QString &name, std::function<void()> handler) { m_commands.provide(name, handler); }
    bool isAvailable(const QString &name) const { return m_commands.isAvailable(name); }
    void enableIfAvailable(const QString &name, bool on) { m_commands.enableIfAvailable(name, on); }

    RootPanel *rootPanel() const { return m_rootPanel; }
    StringPanel *stringPanel() const { return m_stringPanel; }
    TempoSoundPanel *tempoPanel() const { return m_tempoPanel; }
    StoredChordPanel *storedStrip() const { return m_storedStrip; }
    ChordTypeMenus *chordTypeMenus() const { return m_chordTypeMenus; }
    TbnPlayer::tbxPlayButton *PlayButton() const { return m_playButton; }
    shapeDeck::chdPics *ChordPictures() const { return m_chordPictures; }
    QTabBar *taskTabs() const { return m_taskTabs; }
    QPlainTextEdit *tutorialPanel() const { return m_tutorialPanel; }
    // The fretboard window (a placeholder until the real one is installed) and the area of the
    // client that shows it.
    QWidget *guitar() const { return m_fretboardWindow; }
    QWidget *guitarArea() const { return m_guitarArea; }
    void setGuitarView(QWidget *view);
    // Runs out 500 ms after the last of a series of resizes (Timer4).
    QTimer *resizeTimer() const { return m_resizeTimer; }

    // Asks the current tool to carry out an action (TaskState::runAction).
    void sendAction(int16_t code);
    // Whether a tool is carrying out an action (nested actions counted).
    bool actionRunning() const;
    // Where task switches, re-entries and releases wait while an action runs (TaskState::gate).
    ActionGate &gate();
    // Help context of the window (the tutorial panel sets it).
    int helpContext() const { return m_helpContext; }
    // The stored chord last clicked (1-based), 0 for none.
    int16_t storedChordPointer() const { return m_storedChordPointer; }
    void setStoredChordPointer(int16_t slot) { m_storedChordPointer = slot; }
    // The chooser state shared with the chord pictures, once they are in place (null: none).
    void setChooserState(ChooserState *state) { m_chooserState = state; }

    // Window caption: the program title followed by "-".
    void setTitleCaption();
    // Places the guitar area and the string panel for the guitar shown (MainWindowLayout).
    void PositionGuitar();
    // The string panel's buttons and lines back in their right-handed places, in which the
    // layout is captured and restored.
    void unflipStringPanel();
    // After the window was laid out afresh: the guitar, the pick set-up panel and the stored
    // chords follow (see the signals below).
    void announceRelayout();

    // Busy pointer, counted so that nested requests balance.
    void setBusy(bool busy) override;

    // TaskHost
    void unloadTaskWindows() override;
    void QuietAll() override;
    void processEvents() override;
    void showTab(int index) override;
    bool filterSearchActive() const override;
    void hideChordFilter() override;
    void unloadChordSelector() override;

    // Runs the unload handling; returns false when the user kept the window open.
    bool unloadHandling();

signals:
    // A string button was pressed or released (string 1..6).
    void stringPlayed(int string, bool pressed);
    // The melody-match list chose mode 0..3.
    void melodyModeChosen(int mode);
    // The help window should show the page of a help context, or the contents (0).
    void helpRequested(int command);
    void aboutRequested();
    void internetHelpRequested();

    // A root button was pressed or a chord type chosen: the chord model takes them over before
    // the current tool hears action 4.
    void rootChosen(int16_t selectedRoot, int16_t root, int16_t transposition);
    void chordTypeChosen(int16_t type);
    // A stored-chord picture was clicked outside the sequencer (stored chord 1..105): the chord
    // model takes it over before the current tool hears action 21.
    void storedChordChosen(int16_t slot);

    // Everything that sounds stops; the fretboard's note marks are hidden; the sequence
    // selection goes back to its start (QuietAll, in this order).
    void silenceRequested();
    void fretboardClearRequested();
    void sequenceResetRequested();
    // The windows of one visit of a task go (melody editor, MIDI settings, guitar picture
    // chooser, MIDI export).
    void taskWindowsUnloadRequested();
    void chordFilterHideRequested();
    void chordSelectorUnloadRequested();
    // Minimised: the child windows are unloaded until the window is restored.
    void minimised();
    // No longer minimised: the child windows are shown again.
    void restored();
    // The program is closing: the output device is closed.
    void closing();
    // Before closing with stored chords: a listener offers to save and sets *keepOpen when the
    // user cancelled.
    void saveOffered(bool *keepOpen);
    // The series of resizes has settled (the resize timer ran out).
    void resizeSettled();
    // After a new layout: the guitar picture is displayed again, the pick set-up panel closes
    // and the stored-chord pictures are drawn again.
    void guitarRedisplayRequested();
    void strummerCloseRequested();
    void storedChordsRedrawRequested();
    // The fretboard window was placed in its area: it sets its own height position.
    void guitarPlaced();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildMenus();
    void buildPanels();
    void wireCommands();
    QToolButton *addButton(QWidget *parent, const QString &name, bool checkable = false);
    void registerControl(QWidget *w);
    void chooseTab(int tab);

    AppContext &m_context;
    TaskSwitcher m_tasks;
    CommandRegistry m_commands{*this};
    MainWindowLayout m_layout{*this};
    QWidget *m_clientArea = nullptr;
    QList<QWidget *> m_controls;
    RootPanel *m_rootPanel = nullptr;
    StringPanel *m_stringPanel = nullptr;
    TempoSoundPanel *m_tempoPanel = nullptr;
    StoredChordPanel *m_storedStrip = nullptr;
    ChordTypeMenus *m_chordTypeMenus = nullptr;
    TbnPlayer::tbxPlayButton *m_playButton = nullptr;
    shapeDeck::chdPics *m_chordPictures = nullptr;
    QTabBar *m_taskTabs = nullptr;
    QPlainTextEdit *m_tutorialPanel = nullptr;
    QListWidget *m_foundList = nullptr;
    QListWidget *m_melodyModeList = nullptr;
    QWidget *m_fretboardWindow = nullptr;
    QWidget *m_guitarArea = nullptr;
    QTimer *m_resizeTimer = nullptr;
    ChooserState *m_chooserState = nullptr;
    int16_t m_storedChordPointer = 0;
    int m_busy = 0;
    int m_helpContext = 0;
    bool m_closing = false;
};
