/*
 * Builds and runs the main window. The constructor creates the menus, then the panels, applies the
 * designed layout, places the guitar, connects the controls and sets the caption, in that order,
 * because each step finds objects by name or pointer that an earlier step created. Menu items and
 * buttons either pass an action code to the AppContext through sendAction or are registered with
 * the CommandRegistry as pending names that other parts provide. Task switches, settled resizes
 * and minimise/restore handling wait on the context's gate until no action runs. The window
 * answers the rest of the program mainly through signals.
 */
#include "mdiform1.h"

#include "appcontext.h"
#include "captionfitter.h"
#include "chdpics.h"
#include "chordgraphics.h"
#include "chordseeker.h"
#include "chordtypemenus.h"
#include "expertclass.h"
#include "rootpanel.h"
#include "shapes.h"
#include "shellicons.h"
#include "storedstrip.h"
#include "stringpanel.h"
#include "tbxplaybutton.h"
#include "temposound.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// The style sheet of the main window (mainwindow.qss, a resource of the program).
QString mainWindowStyleSheet()
{
    // A missing or unreadable resource gives an empty style sheet.
    QFile file(QStringLiteral(":/mainwindow/mainwindow.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

MDIForm1::MDIForm1(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context), m_tasks(context, context.strings, context.dialogues, *this)
{
    setObjectName(QStringLiteral("MDIForm1"));
    m_clientArea = new QWidget(this);
    m_clientArea->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(m_clientArea);
    setStyleSheet(mainWindowStyleSheet());

    // buildMenus creates the RootPanel whose buttons buildPanels re-parents, so it must run first.
    buildMenus();
    buildPanels();
    // Must run before PositionGuitar, which reads the designed middle panel's bottom and the side
    // panels' widths.
    m_layout.applyDesign();
    PositionGuitar();
    wireCommands();
    setTitleCaption();
    // The tools give these buttons captions longer than the one they were laid out for.
    auto *fitter = new CaptionFitter(this);
    for (const char *name : {"Saver", "Backer", "Deleter", "DeleteAll"})
        fitter->watch(control<QPushButton>(QLatin1String(name)));

    // Each resizeEvent restarts this single-shot timer, so it fires only once 500 ms pass without
    // another resize.
    m_resizeTimer = new QTimer(this);
    m_resizeTimer->setObjectName(QStringLiteral("Timer4"));
    m_resizeTimer->setSingleShot(true);
    m_resizeTimer->setInterval(500);
    connect(m_resizeTimer, &QTimer::timeout, this, [this] {
        // Overdue while an action runs (its events let run): the re-layout and the re-entry of the
        // task wait until it is over, so that the tool carrying it out is not released under it.
        m_context.gate.whenIdle([this] {
            emit resizeSettled();
            // The window is moved to the screen's corner only in the normal state, not when
            // maximised, minimised or full screen.
            if (windowState() == Qt::WindowNoState)
                move(0, 0);
        });
    });

    // The design size is set last, once the timer exists, because resizeEvent may start it.
    resize(DesignWidth, DesignHeight);
}

MDIForm1::~MDIForm1()
{
    // Unwinds any outstanding busy requests so the override cursor pushed by setBusy(true) is
    // restored.
    while (m_busy > 0)
        setBusy(false);
}

QAction *MDIForm1::action(const QString &name) const
{
    // findChild searches all descendants by objectName and gives null when nothing matches.
    return findChild<QAction *>(name);
}

QMenu *MDIForm1::menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

QToolButton *MDIForm1::addButton(QWidget *parent, const QString &name, bool checkable)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setCheckable(checkable);
    b->setAutoRaise(false);
    // Registered controls are the ones controls() hands out for scaling and layout capture.
    registerControl(b);
    return b;
}

void MDIForm1::registerControl(QWidget *w)
{
    m_controls << w;
}

void MDIForm1::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Menus are created with empty titles and named so that menu() can find them.
    auto newMenu = [&](QMenu *parentMenu, const char *name) {
        QMenu *m = parentMenu ? parentMenu->addMenu(QString()) : bar->addMenu(QString());
        m->setObjectName(QLatin1String(name));
        return m;
    };
    // pending adds the named item with no handler of its own; act adds it with its handler; code
    // wraps an action code into a handler.
    auto pending = [this](QMenu *m, const QString &name) { return m_commands.addItem(m, name); };
    auto act = [this](QMenu *m, const QString &name, std::function<void()> f) {
        return m_commands.addItem(m, name, std::move(f));
    };
    auto code = [this](int16_t c) { return [this, c] { sendAction(c); }; };

    QMenu *file = newMenu(nullptr, "mnuFile");
    pending(file, QStringLiteral("NewM"));
    for (int i = 0; i < 4; ++i)
        pending(file, QStringLiteral("FileChoice(%1)").arg(i));
    file->addSeparator();
    pending(file, QStringLiteral("PrintChoice(0)"));
    pending(file, QStringLiteral("PrintChoice(1)"));
    file->addSeparator();
    act(file, QStringLiteral("ExitChoice"), [this] { close(); });

    QMenu *edit = newMenu(nullptr, "mnuEdit");
    pending(edit, QStringLiteral("CopyM"));
    pending(edit, QStringLiteral("CopyCartouche"));
    edit->addSeparator();
    act(edit, QStringLiteral("Copy2M"), [this] {
        if (m_context.CurrentTool)
            m_context.CurrentTool->Copy();
    });
    act(edit, QStringLiteral("PasteM"), [this] {
        if (m_context.CurrentTool)
            m_context.CurrentTool->Paste();
    });
    act(edit, QStringLiteral("DeleteAllM"), code(Action::FlushOrInsert));
    act(edit, QStringLiteral("DeleteM"), code(Action::Delete));
    pending(edit, QStringLiteral("MuteM"));
    act(edit, QStringLiteral("RestartM"), code(Action::Restart));
    act(edit, QStringLiteral("StoreM"), [this] {
        processEvents();
        sendAction(Action::Store);
    });
    // These items start disabled.
    for (const char *n : {"Copy2M", "PasteM", "DeleteAllM", "DeleteM", "RestartM", "StoreM"})
        action(QLatin1String(n))->setEnabled(false); // each tool enables its own

    QMenu *root = newMenu(nullptr, "mnuRoot");
    QMenu *chord = newMenu(nullptr, "mnuChord");
    pending(chord, QStringLiteral("mScales"));

    QMenu *builder = newMenu(nullptr, "mnuBuilder");
    // One item per task, with the same index the task tabs use.
    for (int i = 0; i < Task::Count; ++i)
        act(builder, QStringLiteral("TaskMenu(%1)").arg(i), [this, i] { chooseTab(i); });

    QMenu *play = newMenu(nullptr, "mnuPlay");
    pending(play, QStringLiteral("StrumM"));
    pending(play, QStringLiteral("SoundMenu"));

    QMenu *setup = newMenu(nullptr, "mnuSetup");
    pending(setup, QStringLiteral("MIDIMenu"));
    pending(setup, QStringLiteral("StrumMenu"));
    pending(setup, QStringLiteral("TuningMenu"));
    QMenu *display = newMenu(setup, "mnuDisplay");
    pending(display, QStringLiteral("BackMenu"));
    pending(display, QStringLiteral("SeqM"));

    QMenu *transpose = newMenu(nullptr, "mnuTranspose");

    QMenu *help = newMenu(nullptr, "mnuHelp");
    act(help, QStringLiteral("HelpContents"), [this] { emit helpRequested(1); });
    act(help, QStringLiteral("HelpSearch"), [this] { emit helpRequested(2); });
    help->addSeparator();
    pending(help, QStringLiteral("Lessons"));
    pending(help, QStringLiteral("JazzHelp"));
    pending(help, QStringLiteral("melodyHelp"));
    pending(help, QStringLiteral("DemoHelp"));
    help->addSeparator();
    act(help, QStringLiteral("HelpAbout"), [this] { emit aboutRequested(); });
    act(help, QStringLiteral("HelpWeb"), [this] { emit internetHelpRequested(); });

    // The root and transpose menus go to the RootPanel and the chord menu to ChordTypeMenus.
    m_rootPanel = new RootPanel(nullptr, m_context.strings, this); // buttons are re-parented below
    m_rootPanel->attachMenus(root, transpose);
    m_chordTypeMenus = new ChordTypeMenus(chord, this);
}

void MDIForm1::buildPanels()
{
    auto panel = [this](QWidget *parent, const char *name) {
        auto *f = new QFrame(parent);
        f->setObjectName(QLatin1String(name));
        registerControl(f);
        return f;
    };
    QFrame *top = panel(m_clientArea, "SSPanel1");
    // The twelve root buttons and seven swatches move into the top panel, and the swatches start
    // hidden.
    for (int i = 0; i < 12; ++i) {
        m_rootPanel->button(i)->setParent(top);
        registerControl(m_rootPanel->button(i));
    }
    for (int k = 0; k < 7; ++k) {
        m_rootPanel->swatch(k)->setParent(top);
        m_rootPanel->swatch(k)->hide();
        registerControl(m_rootPanel->swatch(k));
    }
    m_rootPanel->chordNamePanel()->setParent(top);
    registerControl(m_rootPanel->chordNamePanel());

    // In the design the two lists share the chord pictures' place (lstMain at 226..416, chdPics at
    // 226..526), so both start hidden.
    QFrame *middle = panel(m_clientArea, "SSPanel2");
    m_tutorialPanel = new QPlainTextEdit(middle);
    m_tutorialPanel->setObjectName(QStringLiteral("Label2"));
    m_tutorialPanel->setReadOnly(true);
    registerControl(m_tutorialPanel);
    m_chordPictures = new shapeDeck::chdPics(middle);
    m_chordPictures->setObjectName(QStringLiteral("chdPics"));
    registerControl(m_chordPictures);
    m_foundList = new QListWidget(middle);
    m_foundList->setObjectName(QStringLiteral("lstMain"));
    m_foundList->hide();
    registerControl(m_foundList);
    m_melodyModeList = new QListWidget(middle);
    m_melodyModeList->setObjectName(QStringLiteral("List1"));
    m_melodyModeList->hide();
    registerControl(m_melodyModeList);

    QFrame *buttons = panel(middle, "SSPanel4");
    m_playButton = new TbnPlayer::tbxPlayButton(buttons);
    m_playButton->setObjectName(QStringLiteral("strummerButton"));
    registerControl(m_playButton);
    // Names added with addPending are controls whose command another part provides later; each
    // starts disabled.
    m_commands.addPending(QStringLiteral("strummerButton"));
    m_playButton->setEnabled(false);
    for (const char *n : {"Saver", "Backer", "Deleter", "DeleteAll"}) {
        auto *b = new QPushButton(buttons);
        b->setObjectName(QLatin1String(n));
        b->hide();
        b->setEnabled(false);
        registerControl(b);
    }
    auto *mute = new QCheckBox(buttons);
    mute->setObjectName(QStringLiteral("chkMute"));
    mute->hide();
    mute->setEnabled(false);
    registerControl(mute);
    m_commands.addPending(QStringLiteral("chkMute"));
    for (const char *n : {"Command3D2", "Command3d4", "Command3D5", "BackGrndButton"}) {
        addButton(buttons, QLatin1String(n))->setEnabled(false);
        m_commands.addPending(QLatin1String(n));
    }
    addButton(buttons, QStringLiteral("SeqDisp"), true)->setEnabled(false);
    m_commands.addPending(QStringLiteral("SeqDisp"));
    // The practice toggle under the tempo slider.
    QToolButton *practice = addButton(buttons, QStringLiteral("ssPractise"), true);
    // ssPractise is not in the design table, so applyDesign leaves this geometry alone.
    practice->setGeometry(140, 100, 124, 20);
    practice->setEnabled(false);
    m_commands.addPending(QStringLiteral("ssPractise"));
    auto *expert = new QPushButton(buttons);
    expert->setObjectName(QStringLiteral("cmdExpert"));
    expert->hide();
    registerControl(expert);
    m_commands.addPending(QStringLiteral("cmdExpert")); // the chord filter provides it
    m_tempoPanel = new TempoSoundPanel(buttons, m_context.strings, this);
    registerControl(m_tempoPanel->soundButton());
    m_tempoPanel->soundButton()->setEnabled(false);
    m_commands.addPending(QStringLiteral("Sound"));
    registerControl(m_tempoPanel->label());
    registerControl(m_tempoPanel->slider());

    m_taskTabs = new QTabBar(middle);
    m_taskTabs->setObjectName(QStringLiteral("SSTab1"));
    m_taskTabs->setDrawBase(false);
    m_taskTabs->setExpanding(false);
    // One empty tab per task. Tab index = task number - 1, as chooseTab relies on.
    for (int i = 0; i < Task::Count; ++i)
        m_taskTabs->addTab(QString());
    registerControl(m_taskTabs);

    QFrame *left = panel(m_clientArea, "SSPanel3");
    // Starts hidden, so placeGuitar first gives the tuning panel no width.
    left->hide();
    auto *tunings = new QComboBox(left);
    tunings->setObjectName(QStringLiteral("combo1"));
    registerControl(tunings);
    auto *capoLabel = new QLabel(left);
    capoLabel->setObjectName(QStringLiteral("Frame3d6"));
    registerControl(capoLabel);
    auto *capo = new QSlider(Qt::Horizontal, left);
    capo->setObjectName(QStringLiteral("HSliderCapo"));
    capo->setRange(0, 12);
    registerControl(capo);
    auto *rateLabel = new QLabel(left);
    rateLabel->setObjectName(QStringLiteral("SSFrame1"));
    registerControl(rateLabel);
    auto *rate = new QSlider(Qt::Horizontal, left);
    rate->setObjectName(QStringLiteral("HSlTunerTimer"));
    registerControl(rate);
    for (const char *n : {"Command1", "Command3D6"}) {
        auto *b = new QPushButton(left);
        b->setObjectName(QLatin1String(n));
        registerControl(b);
    }

    QFrame *pick = panel(m_clientArea, "SSPanel5");
    // The plectrum beside the strings: a right-click picks it up.
    auto *plectrum = new QLabel(pick);
    plectrum->setObjectName(QStringLiteral("Picture3"));
    // The plectrum is not registered as a control; placeGuitar moves it beside string button 0.
    plectrum->setPixmap(ShellIcons::plectrum().pixmap(24, 24));
    plectrum->setAlignment(Qt::AlignCenter);
    plectrum->setGeometry(14, 258, 26, 26);
    m_stringPanel = new StringPanel(pick, m_context.strings, this);
    for (int i = 0; i < 6; ++i) {
        registerControl(m_stringPanel->button(i));
        m_stringPanel->button(i)->setEnabled(false);
        // Each string button's command is pending under SSRibbon1(0) to SSRibbon1(5).
        m_commands.addPending(QStringLiteral("SSRibbon1(%1)").arg(i));
    }
    auto *pickTabs = new QTabWidget(pick);
    pickTabs->setObjectName(QStringLiteral("SSTabStrums"));
    pickTabs->addTab(new QWidget(pickTabs), QString());
    pickTabs->addTab(new QWidget(pickTabs), QString());
    pickTabs->setEnabled(false);
    registerControl(pickTabs);
    m_commands.addPending(QStringLiteral("SSTabStrums"));

    m_storedStrip = new StoredChordPanel(m_clientArea, this);
    registerControl(m_storedStrip->strip());
    registerControl(m_storedStrip->bankSlider());

    auto *guitarArea = new QFrame(m_clientArea);
    guitarArea->setObjectName(QStringLiteral("GuitarArea"));
    m_guitarArea = guitarArea;
    // Until the fretboard window is installed a plain frame holds its place.
    auto *placeholder = new QFrame(guitarArea);
    placeholder->setObjectName(QStringLiteral("Guitar"));
    placeholder->setFrameShape(QFrame::StyledPanel);
    m_fretboardWindow = placeholder;
    // The guitar area is lowered so the panels of the client area stay on top of it; it is not
    // registered as a control.
    guitarArea->lower();
}

void MDIForm1::wireCommands()
{
    // Buttons shared by all tasks.
    auto wire = [this](const char *name, int16_t code) {
        connect(control<QPushButton>(QLatin1String(name)), &QPushButton::clicked, this, [this, code] {
            // Store, from this button as from the StoreM item, lets pending events run before the
            // action is sent.
            if (code == Action::Store)
                processEvents();
            sendAction(code);
        });
    };
    wire("Saver", Action::Store);
    wire("Backer", Action::Restart);
    wire("Deleter", Action::Delete);
    wire("DeleteAll", Action::FlushOrInsert);
    // The chord filter's part remembers that the window is wanted before the tool opens it.
    connect(control<QPushButton>(QStringLiteral("cmdExpert")), &QPushButton::clicked, this, [this] {
        m_commands.trigger(QStringLiteral("cmdExpert"));
        sendAction(Action::Filter);
    });
    connect(m_foundList, &QListWidget::itemClicked, this, [this] {
        // A click does nothing while the list's Tag property is "D" or no row is current.
        if (m_foundList->property("Tag").toString() == QLatin1String("D") || m_foundList->currentRow() < 0)
            return;
        sendAction(Action::FoundChord);
    });
    connect(m_melodyModeList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1, for example when the list is emptied, chooses no mode.
        if (row < 0)
            return;
        emit melodyModeChosen(row);
        sendAction(Action::Restart);
    });
    connect(m_chordPictures, &shapeDeck::chdPics::stdClick, this, [this](qint16 index) {
        // The clicked index goes into the shared chooser state before the action, so the tool can
        // read it; without a state only the action is sent.
        if (m_chooserState)
            m_chooserState->ClickedPicture = index;
        sendAction(Action::PictureClick);
    });
    connect(m_chordPictures, &shapeDeck::chdPics::Change, this, [this] {
        // A scroll made with the chooser state's RemoteScroll set sends no action.
        if (m_chooserState && m_chooserState->RemoteScroll)
            return;
        if (m_context.Finder)
            m_context.Finder->SetScrollWithoutSearch(m_context.Finder->ExpertFormSearch());
        sendAction(Action::Scroll);
    });
    connect(m_storedStrip, &StoredChordPanel::pictureClicked, this, [this](int index) {
        if (m_context.CurrentTask == Task::Sequencer)
            return; // the sequencer drags stored chords instead
        // The 0-based picture index becomes a 1-based slot: picture 0 is slot 1. The signal goes
        // out before the pointer is stored and the action is sent.
        emit storedChordChosen(int16_t(index + 1));
        m_storedChordPointer = int16_t(index + 1);
        sendAction(Action::StoredClick);
    });
    connect(m_rootPanel, &RootPanel::rootChosen, this, [this](int16_t selected, int16_t root, int16_t transposition) {
        emit rootChosen(selected, root, transposition);
        sendAction(Action::RootOrType);
    });
    connect(m_chordTypeMenus, &ChordTypeMenus::chordTypeChosen, this, [this](int16_t type) {
        emit chordTypeChosen(type);
        sendAction(Action::RootOrType);
    });
    connect(m_taskTabs, &QTabBar::tabBarClicked, this, [this](int tab) { chooseTab(tab); });
    connect(m_stringPanel, &StringPanel::stringToggled, this, [this](int string, bool pressed) {
        m_context.Expert().MainMessage(m_context.strings.text(436), false);
        emit stringPlayed(string, pressed);
    });
    connect(&m_context.Expert(), &ExpertClass::panelTextChanged, m_tutorialPanel, &QPlainTextEdit::setPlainText);
    connect(&m_context.Expert(), &ExpertClass::helpContextChanged, this, [this](int c) { m_helpContext = c; });
    // Clicks on these buttons trigger the command registered under the button's object name.
    auto pendingButton = [this](QAbstractButton *b) {
        const QString name = b->objectName();
        connect(b, &QAbstractButton::clicked, this, [this, name] { m_commands.trigger(name); });
    };
    for (const char *n : {"Command3D2", "Command3d4", "Command3D5", "BackGrndButton", "SeqDisp", "Sound", "chkMute"})
        pendingButton(control<QAbstractButton>(QLatin1String(n)));
}

void MDIForm1::chooseTab(int tab)
{
    // The strip shows the task in charge until the switch has been made (at once, or once the
    // action that runs has ended: the switch releases the tool carrying it out).
    showTab(m_context.CurrentTask - 1);
    // Before start-up ends a click only resets the strip; no task switch happens.
    if (!m_context.StartupDone)
        return;
    m_context.gate.whenIdle([this, tab] {
        m_tasks.tabChosen(tab);
        // After the switch, the strip shows whichever task is now in charge, which may not be the
        // clicked one.
        if (m_context.CurrentTask >= 1)
            showTab(m_context.CurrentTask - 1);
    });
    // A click moves the strip to the clicked tab after this handler: it is put right afterwards.
    QMetaObject::invokeMethod(
        this, [this] { showTab(m_context.CurrentTask - 1); }, Qt::QueuedConnection);
}

void MDIForm1::sendAction(int16_t code)
{
    m_context.runAction(code);
}

bool MDIForm1::actionRunning() const
{
    return m_context.actionRunning();
}

ActionGate &MDIForm1::gate()
{
    return m_context.gate;
}

void MDIForm1::setTitleCaption()
{
    setWindowTitle(m_context.strings.text(1094) + QStringLiteral(" -"));
}

void MDIForm1::PositionGuitar()
{
    // Null only before buildPanels has installed the placeholder.
    if (!m_fretboardWindow)
        return;
    const bool leftHanded =
        m_context.settings.get(QStringLiteral("Guitar size"), QStringLiteral("Left handed")) == QLatin1String("-1");
    // guitarPlaced is sent only for a fixed-size picture.
    if (m_layout.placeGuitar(leftHanded))
        emit guitarPlaced();
}

void MDIForm1::unflipStringPanel()
{
    m_layout.unflipStringPanel();
}

void MDIForm1::announceRelayout()
{
    emit guitarRedisplayRequested();
    emit strummerCloseRequested();
    // The stored-chord redraw is asked for only when chords are stored.
    if (m_context.storedChords() > 0)
        emit storedChordsRedrawRequested();
}

void MDIForm1::setGuitarView(QWidget *view)
{
    // A null view or the view already shown is ignored.
    if (!view || view == m_fretboardWindow)
        return;
    QWidget *old = m_fretboardWindow;
    view->setParent(m_guitarArea);
    view->setProperty("fixedPicture", true);
    m_fretboardWindow = view;
    // Only the placeholder from buildPanels (named Guitar, without fixedPicture) is deleted.
    // deleteLater keeps it alive for the hide() on the next line. Views installed earlier are only
    // hidden and stay children of the area.
    if (old && old->objectName() == QLatin1String("Guitar") && !old->property("fixedPicture").toBool())
        old->deleteLater();
    old->hide();
    view->show();
    PositionGuitar();
}

void MDIForm1::setBusy(bool busy)
{
    if (busy) {
        // Nested requests are counted: the first true sets the wait cursor and the balancing false
        // restores it. So true, true, false keeps it, and the next false restores it. A false at
        // count 0 is ignored.
        if (m_busy++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busy > 0) {
        if (--m_busy == 0)
            QApplication::restoreOverrideCursor();
    }
}

void MDIForm1::unloadTaskWindows()
{
    emit taskWindowsUnloadRequested();
}

void MDIForm1::QuietAll()
{
    // The play button hears nothing of the program's own silencing.
    m_playButton->setProperty("Tag", QStringLiteral("D"));
    emit silenceRequested();
    m_playButton->setProperty("Tag", QString());
    emit fretboardClearRequested();
    emit sequenceResetRequested();
}

void MDIForm1::processEvents()
{
    QCoreApplication::processEvents();
}

void MDIForm1::showTab(int index)
{
    // The blocker keeps setCurrentIndex from emitting the tab bar's signals; an index out of range
    // leaves the strip as it is.
    const QSignalBlocker block(m_taskTabs);
    if (index >= 0 && index < m_taskTabs->count())
        m_taskTabs->setCurrentIndex(index);
}

bool MDIForm1::filterSearchActive() const
{
    // False when no Finder exists.
    return m_context.Finder && m_context.Finder->ExpertFormSearch();
}

void MDIForm1::hideChordFilter()
{
    emit chordFilterHideRequested();
}

void MDIForm1::unloadChordSelector()
{
    emit chordSelectorUnloadRequested();
}

bool MDIForm1::unloadHandling()
{
    // Saving is offered only when chords are stored; a listener setting keepOpen cancels the
    // close.
    if (m_context.storedChords() > 0) {
        bool keepOpen = false;
        emit saveOffered(&keepOpen);
        if (keepOpen)
            return false;
    }
    emit closing();
    // The closing flags are set before the child windows go. m_closing makes later close events
    // accept without asking again and makes resizeEvent place the guitar at once.
    m_context.Closing = true;
    m_closing = true;
    unloadChordSelector();
    hideChordFilter();
    processEvents();
    return true;
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    if (m_closing || unloadHandling())
        event->accept();
    else
        event->ignore();
}

void MDIForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Only the last of a series of resizes counts, and only once start-up is over.
    if (m_context.StartupDone && !m_closing)
        m_resizeTimer->start();
    else
        PositionGuitar();
}

void MDIForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Windows are unloaded and shown again once no action runs in them.
    if (windowState() & Qt::WindowMinimized) {
        // Deferred until no action runs. The restore branch checks the state again when it runs,
        // since the window may have been minimised again while it waited.
        m_context.gate.whenIdle([this] {
            emit minimised();
            hideChordFilter();
        });
    } else {
        m_context.gate.whenIdle([this] {
            if (!(windowState() & Qt::WindowMinimized))
                emit restored();
        });
    }
    // The standard chords demonstration needs the whole screen.
    if (!(windowState() & Qt::WindowMaximized))
        enableIfAvailable(QStringLiteral("DemoHelp"), false);
}
