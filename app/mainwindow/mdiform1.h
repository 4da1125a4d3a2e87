#pragma once

#include "taskswitcher.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

struct AppContext;
class ChordTypeMenus;
class QAction;
class QLabel;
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

// Work that later parts of the program plug into the main window. Every hook is optional; an
// empty hook means that part is not there and its step does nothing.
struct ShellHooks
{
    std::function<void()> silenceOutput;       // everything that sounds stops
    std::function<void()> clearFretboard;      // all note marks of the guitar hidden
    std::function<void()> initialiseSequence;  // the sequence selection reset
    std::function<void()> unloadTaskWindows;   // melody editor, MIDI, guitar picture, MIDI export windows
    std::function<void()> hideChordFilter;     // the chord filter window
    std::function<void()> unloadChordSelector; // the chord selector window
    std::function<void()> mainWindowRestored;  // no longer minimised: child windows shown again
    std::function<void()> closeOutputDevice;   // at exit
    std::function<bool()> testSave;            // offers to save; false: the user cancelled
    std::function<void()> closeStrummer;       // the pick set-up panel, after a resize
    std::function<void()> redrawStoredChords;  // the stored-chord pictures, after a resize
    std::function<void()> redisplayGuitar;     // the guitar picture, after a resize
    // A root button was pressed or a chord type chosen: the chord model takes them over before
    // the current tool hears action code 4.
    std::function<void(int16_t selectedRoot, int16_t root, int16_t transposition)> rootChosen;
    std::function<void(int16_t type)> chordTypeChosen;
    // A stored-chord picture was clicked outside the sequencer (stored chord 1..105): the chord
    // model takes it over before the current tool hears action code 21.
    std::function<void(int16_t slot)> storedChordChosen;
    // The fretboard window was placed in its area: it sets its own height position.
    std::function<void()> guitarPlaced;
};

// The main window: menus, the task tabs, the guitar area and the panels around it. It turns
// commands into action codes for the current tool and leaves each panel to a class of its own.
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
    ShellHooks hooks;

    // The named control, menu or menu item (objectName as the program names it).
    template <typename T = QWidget> T *control(const QString &name) const { return findChild<T *>(name); }
    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const;

    // The main window's controls in their order, for scaling and the layout capture.
    const QList<QWidget *> &controls() const { return m_controls; }
    QWidget *clientArea() const { return m_client; }

    // Commands whose work lives in a later part of the program stay disabled until that part
    // provides the handler. Controls and menu items are named as the program names them.
    void provideCommand(const QString &name, std::function<void()> handler);
    bool isAvailable(const QString &name) const;
    // Enables a control or menu item when on and it is available.
    void enableIfAvailable(const QString &name, bool on);

    RootPanel *rootPanel() const { return m_roots; }
    StringPanel *stringPanel() const { return m_strings; }
    TempoSoundPanel *tempoPanel() const { return m_tempo; }
    StoredChordPanel *storedStrip() const { return m_stored; }
    ChordTypeMenus *chordTypeMenus() const { return m_chordTypes; }
    TbnPlayer::tbxPlayButton *PlayButton() const { return m_play; }
    shapeDeck::chdPics *ChordPictures() const { return m_chdPics; }
    QTabBar *taskTabs() const { return m_tabs; }
    QPlainTextEdit *tutorialPanel() const { return m_label2; }
    // The fretboard window (a placeholder until the real one is installed) and the area of the
    // client that shows it.
    QWidget *guitar() const { return m_guitar; }
    QWidget *guitarArea() const { return m_guitarArea; }
    void setGuitarView(QWidget *view);
    QTimer *resizeTimer() const { return m_timer4; }

    // Asks the current tool to carry out an action (TaskState::runAction).
    void sendAction(int16_t code);
    // Help context of the window (the tutorial panel sets it).
    int helpContext() const { return m_helpContext; }
    // Set while the program itself moves the chord picture chooser or the mute box.
    bool RemoteScroll = false;
    // Left position kept for the guitar window.
    int GuitarLeft = 0;
    // The stored chord last clicked (1-based) and the chooser picture last clicked.
    int16_t storedChordPointer = 0;
    int chooserIndex = 0;
    // The chooser state shared with the chord pictures, when they are in place.
    ChooserState *chooserState = nullptr;

    // Window caption: the program title followed by "-".
    void setTitleCaption();
    // Places the guitar area (normal state, right-handed or left-handed) and the string panel
    // SSPanel5 on the guitar's body side: at the right for a right-handed guitar, at the left with
    // the string lines turned towards the guitar for a left-handed one.
    void PositionGuitar();
    // The string panel's buttons and lines back in their right-handed places, in which the
    // layout is captured and restored.
    void unflipStringPanel();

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

    // Called once the resize timer fires (FormResizeClass.Activate runs there).
    std::function<void()> onResizeSettled;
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

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildMenus();
    void buildPanels();
    void applyDesignGeometry();
    // Swaps the string panel's buttons and lines left for right.
    void flipStringPanel();
    void wireCommands();
    QAction *addItem(QMenu *menu, const QString &name, std::function<void()> handler = {});
    QToolButton *addButton(QWidget *parent, const QString &name, bool checkable = false);
    void registerControl(QWidget *w);
    void trigger(const QString &name);
    void chooseTab(int tab);

    AppContext &m_context;
    TaskSwitcher m_tasks;
    QWidget *m_client = nullptr;
    QList<QWidget *> m_controls;
    QHash<QString, std::function<void()>> m_handlers;
    QHash<QString, bool> m_pending;
    RootPanel *m_roots = nullptr;
    StringPanel *m_strings = nullptr;
    TempoSoundPanel *m_tempo = nullptr;
    StoredChordPanel *m_stored = nullptr;
    ChordTypeMenus *m_chordTypes = nullptr;
    TbnPlayer::tbxPlayButton *m_play = nullptr;
    shapeDeck::chdPics *m_chdPics = nullptr;
    QTabBar *m_tabs = nullptr;
    QPlainTextEdit *m_label2 = nullptr;
    QListWidget *m_lstMain = nullptr;
    QListWidget *m_list1 = nullptr;
    QWidget *m_guitar = nullptr;
    QWidget *m_guitarArea = nullptr;
    QTimer *m_timer4 = nullptr;
    int m_busy = 0;
    int m_helpContext = 0;
    bool m_closing = false;
};
