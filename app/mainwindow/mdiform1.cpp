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

// Where each control sits in the designed 800 x 600 window (pixels of 15 twips, relative to
// its parent). The start-up scales these to the screen; later layouts come from the settings.
struct DesignPlace
{
    const char *name;
    QRect rect;
};

constexpr int ClientHeight = 574; // the designed window less its menu bar

const DesignPlace kDesign[] = {
    {"SSPanel1", {0, 0, 800, 46}},       {"Panel3D3", {528, 6, 264, 34}},   {"SSPanel2", {0, 46, 800, 154}},
    {"Label2", {6, 4, 214, 116}},        {"chdPics", {226, 4, 300, 116}},   {"lstMain", {226, 4, 190, 116}},
    {"List1", {420, 4, 106, 116}},       {"SSPanel4", {532, 0, 268, 122}},  {"strummerButton", {4, 6, 130, 39}},
    {"Saver", {4, 50, 64, 24}},          {"Backer", {70, 50, 64, 24}},      {"Deleter", {4, 78, 64, 24}},
    {"DeleteAll", {70, 78, 64, 24}},     {"chkMute", {4, 104, 130, 16}},    {"Command3D2", {140, 6, 23, 23}},
    {"Command3d4", {165, 6, 23, 23}},    {"Command3D5", {190, 6, 23, 23}},  {"BackGrndButton", {215, 6, 23, 23}},
    {"SeqDisp", {240, 6, 23, 23}},       {"Sound", {140, 34, 36, 24}},      {"cmdExpert", {180, 34, 83, 24}},
    {"Frame2", {140, 64, 124, 18}},      {"HScroll1", {140, 84, 124, 16}},  {"SSTab1", {4, 124, 792, 28}},
    {"SSPanel3", {0, 200, 150, 288}},    {"combo1", {6, 8, 138, 24}},       {"Frame3d6", {6, 40, 138, 18}},
    {"HSliderCapo", {6, 60, 138, 20}},   {"SSFrame1", {6, 92, 138, 18}},    {"HSlTunerTimer", {6, 112, 138, 20}},
    {"Command1", {6, 250, 66, 28}},      {"Command3D6", {78, 250, 66, 28}}, {"SSPanel5", {690, 200, 110, 288}},
    {"SSTabStrums", {110, 4, 220, 280}}, {"Picture2", {0, 488, 800, 86}},   {"VSlBank", {782, 3, 16, 80}},
};

const char *const kStyle = R"(
QWidget#MDIClient { background: #e9e4da; }
QFrame#SSPanel1, QFrame#SSPanel2, QFrame#SSPanel3, QFrame#SSPanel5 {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f8f5ef, stop:1 #ece6db);
    border-bottom: 1px solid #c9bfae; }
QFrame#SSPanel4 { background: transparent; }
QFrame#Picture2 { background: #fbfaf7; border-top: 1px solid #c9bfae; }
QFrame#Guitar { background: #d8d0c2; border: 1px solid #b3a793; border-radius: 6px; }
QToolButton[objectName^="GroupPush3D1"] {
    background: #ffffff; border: 1px solid #bfb5a3; border-radius: 5px; font-weight: 600; color: #3b3328; }
QToolButton[objectName^="GroupPush3D1"]:hover { background: #f7e6d0; }
QToolButton[objectName^="GroupPush3D1"]:checked { background: #d9822b; color: white; border-color: #b7661b; }
QToolButton[objectName^="GroupPush3D1"]:disabled { color: #b0a898; background: #f2eee7; }
QLabel#Panel3D3 { background: #35393f; color: #fff4e0; border-radius: 6px; font-size: 15pt; font-weight: 600; }
QLabel#Panel3D3:disabled { color: #8a8f96; }
QPlainTextEdit#Label2 { background: #fffbea; border: 1px solid #d8cfa8; border-radius: 5px; color: #3b3328; }
QPushButton { background: #ffffff; border: 1px solid #bfb5a3; border-radius: 4px; padding: 2px 4px; color: #3b3328; }
QPushButton:hover { background: #f7e6d0; }
QPushButton:disabled, QToolButton:disabled { color: #b0a898; background: #f2eee7; border-color: #d6cfc2; }
QToolButton { background: #ffffff; border: 1px solid #bfb5a3; border-radius: 4px; }
QToolButton:hover { background: #f7e6d0; }
QToolButton:checked { background: #e8d2b5; }
QTabBar#SSTab1::tab { background: #efe9de; border: 1px solid #c9bfae; border-bottom: none; padding: 4px 16px;
    margin-right: 2px; border-top-left-radius: 6px; border-top-right-radius: 6px; color: #5a5043; }
QTabBar#SSTab1::tab:selected { background: #ffffff; color: #2a241c; font-weight: 600; border-color: #d9822b; }
QTabBar#SSTab1::tab:hover:!selected { background: #f7e6d0; }
QLabel#Frame2, QLabel#Frame3d6, QLabel#SSFrame1 { color: #5a5043; }
)";

} // namespace

MDIForm1::MDIForm1(AppContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context), m_tasks(context, context.strings, context.dialogues, *this)
{
    setObjectName(QStringLiteral("MDIForm1"));
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(m_client);
    setStyleSheet(QString::fromLatin1(kStyle));

    buildMenus();
    buildPanels();
    applyDesignGeometry();
    wireCommands();
    setTitleCaption();
    // The tools give these buttons captions longer than the one they were laid out for.
    auto *fitter = new CaptionFitter(this);
    for (const char *name : {"Saver", "Backer", "Deleter", "DeleteAll"})
        fitter->watch(control<QPushButton>(QLatin1String(name)));

    m_timer4 = new QTimer(this);
    m_timer4->setObjectName(QStringLiteral("Timer4"));
    m_timer4->setSingleShot(true);
    m_timer4->setInterval(500);
    connect(m_timer4, &QTimer::timeout, this, [this] {
        if (onResizeSettled)
            onResizeSettled();
        if (windowState() == Qt::WindowNoState)
            move(0, 0);
    });

    resize(DesignWidth, DesignHeight);
}

MDIForm1::~MDIForm1()
{
    while (m_busy > 0)
        setBusy(false);
}

QAction *MDIForm1::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

QMenu *MDIForm1::menu(const QString &name) const
{
    return findChild<QMenu *>(name);
}

QAction *MDIForm1::addItem(QMenu *menu, const QString &name, std::function<void()> handler)
{
    QAction *a = menu->addAction(QString());
    a->setObjectName(name);
    if (handler)
        m_handlers.insert(name, std::move(handler));
    else
        m_pending.insert(name, true);
    connect(a, &QAction::triggered, this, [this, name] { trigger(name); });
    if (!handler)
        a->setEnabled(false);
    return a;
}

QToolButton *MDIForm1::addButton(QWidget *parent, const QString &name, bool checkable)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setCheckable(checkable);
    b->setAutoRaise(false);
    registerControl(b);
    return b;
}

void MDIForm1::registerControl(QWidget *w)
{
    m_controls << w;
}

void MDIForm1::trigger(const QString &name)
{
    const auto it = m_handlers.constFind(name);
    if (it != m_handlers.constEnd() && *it)
        (*it)();
}

void MDIForm1::provideCommand(const QString &name, std::function<void()> handler)
{
    m_pending.remove(name);
    m_handlers.insert(name, std::move(handler));
    if (QAction *a = action(name))
        a->setEnabled(true);
    else if (QWidget *w = control(name))
        w->setEnabled(true);
}

bool MDIForm1::isAvailable(const QString &name) const
{
    return !m_pending.contains(name);
}

void MDIForm1::enableIfAvailable(const QString &name, bool on)
{
    const bool enabled = on && isAvailable(name);
    if (QAction *a = action(name))
        a->setEnabled(enabled);
    else if (auto *p = control<TbnPlayer::tbxPlayButton>(name))
        p->setEnabled(enabled);
    else if (QWidget *w = control(name))
        w->setEnabled(enabled);
}

void MDIForm1::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto newMenu = [&](QMenu *parentMenu, const char *name) {
        QMenu *m = parentMenu ? parentMenu->addMenu(QString()) : bar->addMenu(QString());
        m->setObjectName(QLatin1String(name));
        return m;
    };
    auto pending = [this](QMenu *m, const QString &name) { return addItem(m, name); };
    auto act = [this](QMenu *m, const QString &name, std::function<void()> f) {
        return addItem(m, name, std::move(f));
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
    for (const char *n : {"Copy2M", "PasteM", "DeleteAllM", "DeleteM", "RestartM", "StoreM"})
        action(QLatin1String(n))->setEnabled(false); // each tool enables its own

    QMenu *root = newMenu(nullptr, "mnuRoot");
    QMenu *chord = newMenu(nullptr, "mnuChord");
    pending(chord, QStringLiteral("mScales"));

    QMenu *builder = newMenu(nullptr, "mnuBuilder");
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

    m_roots = new RootPanel(nullptr, m_context.strings, this); // buttons are re-parented below
    m_roots->attachMenus(root, transpose);
    m_chordTypes = new ChordTypeMenus(chord, this);
}

void MDIForm1::buildPanels()
{
    auto panel = [this](QWidget *parent, const char *name) {
        auto *f = new QFrame(parent);
        f->setObjectName(QLatin1String(name));
        registerControl(f);
        return f;
    };
    QFrame *top = panel(m_client, "SSPanel1");
    for (int i = 0; i < 12; ++i) {
        m_roots->button(i)->setParent(top);
        registerControl(m_roots->button(i));
    }
    for (int k = 0; k < 7; ++k) {
        m_roots->swatch(k)->setParent(top);
        m_roots->swatch(k)->hide();
        registerControl(m_roots->swatch(k));
    }
    m_roots->chordNamePanel()->setParent(top);
    registerControl(m_roots->chordNamePanel());

    QFrame *middle = panel(m_client, "SSPanel2");
    m_label2 = new QPlainTextEdit(middle);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setReadOnly(true);
    registerControl(m_label2);
    m_chdPics = new shapeDeck::chdPics(middle);
    m_chdPics->setObjectName(QStringLiteral("chdPics"));
    registerControl(m_chdPics);
    m_lstMain = new QListWidget(middle);
    m_lstMain->setObjectName(QStringLiteral("lstMain"));
    m_lstMain->hide();
    registerControl(m_lstMain);
    m_list1 = new QListWidget(middle);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->hide();
    registerControl(m_list1);

    QFrame *buttons = panel(middle, "SSPanel4");
    m_play = new TbnPlayer::tbxPlayButton(buttons);
    m_play->setObjectName(QStringLiteral("strummerButton"));
    registerControl(m_play);
    m_pending.insert(QStringLiteral("strummerButton"), true);
    m_play->setEnabled(false);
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
    m_pending.insert(QStringLiteral("chkMute"), true);
    for (const char *n : {"Command3D2", "Command3d4", "Command3D5", "BackGrndButton"}) {
        addButton(buttons, QLatin1String(n))->setEnabled(false);
        m_pending.insert(QLatin1String(n), true);
    }
    addButton(buttons, QStringLiteral("SeqDisp"), true)->setEnabled(false);
    m_pending.insert(QStringLiteral("SeqDisp"), true);
    auto *expert = new QPushButton(buttons);
    expert->setObjectName(QStringLiteral("cmdExpert"));
    expert->hide();
    registerControl(expert);
    m_pending.insert(QStringLiteral("cmdExpert"), true); // until the chord filter is in place
    m_tempo = new TempoSoundPanel(buttons, m_context.strings, this);
    registerControl(m_tempo->soundButton());
    m_tempo->soundButton()->setEnabled(false);
    m_pending.insert(QStringLiteral("Sound"), true);
    registerControl(m_tempo->label());
    registerControl(m_tempo->slider());

    m_tabs = new QTabBar(middle);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    for (int i = 0; i < Task::Count; ++i)
        m_tabs->addTab(QString());
    registerControl(m_tabs);

    QFrame *left = panel(m_client, "SSPanel3");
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

    QFrame *pick = panel(m_client, "SSPanel5");
    // The plectrum beside the strings: a right-click picks it up.
    auto *plectrum = new QLabel(pick);
    plectrum->setObjectName(QStringLiteral("Picture3"));
    plectrum->setPixmap(ShellIcons::plectrum().pixmap(24, 24));
    plectrum->setAlignment(Qt::AlignCenter);
    plectrum->setGeometry(14, 258, 26, 26);
    m_strings = new StringPanel(pick, m_context.strings, this);
    for (int i = 0; i < 6; ++i) {
        registerControl(m_strings->button(i));
        m_strings->button(i)->setEnabled(false);
        m_pending.insert(QStringLiteral("SSRibbon1(%1)").arg(i), true);
    }
    auto *pickTabs = new QTabWidget(pick);
    pickTabs->setObjectName(QStringLiteral("SSTabStrums"));
    pickTabs->addTab(new QWidget(pickTabs), QString());
    pickTabs->addTab(new QWidget(pickTabs), QString());
    pickTabs->setEnabled(false);
    registerControl(pickTabs);
    m_pending.insert(QStringLiteral("SSTabStrums"), true);

    m_stored = new StoredChordPanel(m_client, this);
    registerControl(m_stored->strip());
    registerControl(m_stored->bankSlider());

    auto *guitarArea = new QFrame(m_client);
    guitarArea->setObjectName(QStringLiteral("GuitarArea"));
    m_guitarArea = guitarArea;
    // Until the fretboard window is installed a plain frame holds its place.
    auto *placeholder = new QFrame(guitarArea);
    placeholder->setObjectName(QStringLiteral("Guitar"));
    placeholder->setFrameShape(QFrame::StyledPanel);
    m_guitar = placeholder;
    guitarArea->lower();
}

void MDIForm1::applyDesignGeometry()
{
    for (const DesignPlace &p : kDesign)
        if (QWidget *w = control(QLatin1String(p.name)))
            w->setGeometry(p.rect);
    for (int i = 0; i < 12; ++i)
        m_roots->button(i)->setGeometry(8 + i * 42, 15, 38, 26);
    for (int k = 0; k < 7; ++k)
        m_roots->swatch(k)->setGeometry(8 + 13, 2, 12, 12);
    // In the lap view the lowest string (button 0, "6") is nearest the player: at the bottom,
    // level with its string on the guitar picture.
    for (int i = 0; i < 6; ++i) {
        const int top = 12 + (5 - i) * 45;
        m_strings->button(i)->setGeometry(58, top, 46, 30);
        m_strings->line(i + 1)->setLine(QLineF(6, top + 15, 52, top + 15));
    }
    PositionGuitar();
}

void MDIForm1::wireCommands()
{
    // Buttons shared by all tasks.
    auto wire = [this](const char *name, int16_t code) {
        connect(control<QPushButton>(QLatin1String(name)), &QPushButton::clicked, this, [this, code] {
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
        trigger(QStringLiteral("cmdExpert"));
        sendAction(Action::Filter);
    });
    connect(m_lstMain, &QListWidget::itemClicked, this, [this] {
        if (m_lstMain->property("Tag").toString() == QLatin1String("D") || m_lstMain->currentRow() < 0)
            return;
        sendAction(Action::FoundChord);
    });
    connect(m_list1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        emit melodyModeChosen(row);
        sendAction(Action::Restart);
    });
    connect(m_chdPics, &shapeDeck::chdPics::stdClick, this, [this](qint16 index) {
        chooserIndex = index;
        if (chooserState)
            chooserState->ClickedPicture = index;
        sendAction(Action::PictureClick);
    });
    connect(m_chdPics, &shapeDeck::chdPics::Change, this, [this] {
        if (RemoteScroll || (chooserState && chooserState->RemoteScroll))
            return;
        if (m_context.Finder)
            m_context.Finder->SetScrollWithoutSearch(m_context.Finder->ExpertFormSearch());
        sendAction(Action::Scroll);
    });
    connect(m_stored, &StoredChordPanel::pictureClicked, this, [this](int index) {
        if (m_context.CurrentTask == Task::Sequencer)
            return; // the sequencer drags stored chords instead
        if (hooks.storedChordChosen)
            hooks.storedChordChosen(int16_t(index + 1));
        storedChordPointer = int16_t(index + 1);
        sendAction(Action::StoredClick);
    });
    connect(m_roots, &RootPanel::rootChosen, this, [this](int16_t selected, int16_t root, int16_t transposition) {
        if (hooks.rootChosen)
            hooks.rootChosen(selected, root, transposition);
        sendAction(Action::RootOrType);
    });
    connect(m_chordTypes, &ChordTypeMenus::chordTypeChosen, this, [this](int16_t type) {
        if (hooks.chordTypeChosen)
            hooks.chordTypeChosen(type);
        sendAction(Action::RootOrType);
    });
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int tab) { chooseTab(tab); });
    connect(m_strings, &StringPanel::stringToggled, this, [this](int string, bool pressed) {
        m_context.Expert().MainMessage(m_context.strings.text(436), false);
        emit stringPlayed(string, pressed);
    });
    connect(&m_context.Expert(), &ExpertClass::panelTextChanged, m_label2, &QPlainTextEdit::setPlainText);
    connect(&m_context.Expert(), &ExpertClass::helpContextChanged, this, [this](int c) { m_helpContext = c; });
    auto pendingButton = [this](QAbstractButton *b) {
        const QString name = b->objectName();
        connect(b, &QAbstractButton::clicked, this, [this, name] { trigger(name); });
    };
    for (const char *n : {"Command3D2", "Command3d4", "Command3D5", "BackGrndButton", "SeqDisp", "Sound", "chkMute"})
        pendingButton(control<QAbstractButton>(QLatin1String(n)));
}

void MDIForm1::chooseTab(int tab)
{
    if (!m_context.StartupDone) {
        showTab(m_context.CurrentTask - 1);
        return;
    }
    m_tasks.tabChosen(tab);
    if (m_context.CurrentTask >= 1)
        showTab(m_context.CurrentTask - 1);
}

void MDIForm1::sendAction(int16_t code)
{
    m_context.runAction(code);
}

void MDIForm1::setTitleCaption()
{
    setWindowTitle(m_context.strings.text(1094) + QStringLiteral(" -"));
}

void MDIForm1::PositionGuitar()
{
    if (!m_guitar)
        return;
    QWidget *left = control(QStringLiteral("SSPanel3"));
    QWidget *pick = control(QStringLiteral("SSPanel5"));
    QWidget *middle = control(QStringLiteral("SSPanel2"));
    const int top = middle->geometry().bottom() + 1 + 4;
    const int bottom = m_stored->strip()->y() - 4;
    const bool tuner = left->isVisible();
    const int leftWidth = tuner ? left->width() : 0;
    const int width = std::max(0, m_client->width() - pick->width() - leftWidth - 8);
    const bool leftHanded =
        m_context.settings.get(QStringLiteral("Guitar size"), QStringLiteral("Left handed")) == QLatin1String("-1");
    if (leftHanded != m_strings->linesRightOfButtons())
        flipStringPanel();
    // The plectrum lies beside the string buttons, on the guitar's side.
    if (QWidget *plectrum = control(QStringLiteral("Picture3"))) {
        constexpr int kPlectrumGap = 18;
        const QWidget *button = m_strings->button(0);
        plectrum->move(leftHanded ? button->geometry().right() + 1 + kPlectrumGap
                                  : button->x() - kPlectrumGap - plectrum->width(),
                       plectrum->y());
    }
    pick->move(leftHanded ? leftWidth : m_client->width() - pick->width(), pick->y());
    int x;
    if (leftHanded)
        x = leftWidth + pick->width() + 4;
    else
        x = tuner ? leftWidth + 4 : (GuitarLeft > 0 ? GuitarLeft : 4);
    // The area between the panels shows the fretboard window; a picture larger than the area is
    // clipped on the side away from the nut and centred on the strings vertically.
    m_guitarArea->setGeometry(leftHanded || tuner ? x : 4, top, width, std::max(0, bottom - top));
    if (m_guitar->property("fixedPicture").toBool()) {
        const int gx = leftHanded ? width - m_guitar->width() : (tuner ? 0 : std::max(0, GuitarLeft - 4));
        const int gy = (m_guitarArea->height() - m_guitar->height()) / 2;
        m_guitar->move(gx, gy);
        if (hooks.guitarPlaced)
            hooks.guitarPlaced();
    } else {
        m_guitar->setGeometry(0, 0, width, std::max(0, bottom - top));
    }
    m_guitar->update();
}

void MDIForm1::flipStringPanel()
{
    // The strings' part of the panel ends where the pick tabs begin.
    const QWidget *pickTabs = control(QStringLiteral("SSTabStrums"));
    const int strip = pickTabs ? pickTabs->x() : control(QStringLiteral("SSPanel5"))->width();
    m_strings->flipSides(strip);
}

void MDIForm1::unflipStringPanel()
{
    if (m_strings->linesRightOfButtons())
        flipStringPanel();
}

void MDIForm1::setGuitarView(QWidget *view)
{
    if (!view || view == m_guitar)
        return;
    QWidget *old = m_guitar;
    view->setParent(m_guitarArea);
    view->setProperty("fixedPicture", true);
    m_guitar = view;
    if (old && old->objectName() == QLatin1String("Guitar") && !old->property("fixedPicture").toBool())
        old->deleteLater();
    old->hide();
    view->show();
    PositionGuitar();
}

void MDIForm1::setBusy(bool busy)
{
    if (busy) {
        if (m_busy++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_busy > 0) {
        if (--m_busy == 0)
            QApplication::restoreOverrideCursor();
    }
}

void MDIForm1::unloadTaskWindows()
{
    if (hooks.unloadTaskWindows)
        hooks.unloadTaskWindows();
}

void MDIForm1::QuietAll()
{
    // The play button hears nothing of the program's own silencing.
    m_play->setProperty("Tag", QStringLiteral("D"));
    if (hooks.silenceOutput)
        hooks.silenceOutput();
    m_play->setProperty("Tag", QString());
    if (hooks.clearFretboard)
        hooks.clearFretboard();
    if (hooks.initialiseSequence)
        hooks.initialiseSequence();
}

void MDIForm1::processEvents()
{
    QCoreApplication::processEvents();
}

void MDIForm1::showTab(int index)
{
    const QSignalBlocker block(m_tabs);
    if (index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
}

bool MDIForm1::filterSearchActive() const
{
    return m_context.Finder && m_context.Finder->ExpertFormSearch();
}

void MDIForm1::hideChordFilter()
{
    if (hooks.hideChordFilter)
        hooks.hideChordFilter();
}

void MDIForm1::unloadChordSelector()
{
    if (hooks.unloadChordSelector)
        hooks.unloadChordSelector();
}

bool MDIForm1::unloadHandling()
{
    if (m_context.storedChords() > 0 && hooks.testSave && !hooks.testSave())
        return false;
    if (hooks.closeOutputDevice)
        hooks.closeOutputDevice();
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
        m_timer4->start();
    else
        PositionGuitar();
}

void MDIForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (windowState() & Qt::WindowMinimized) {
        unloadChordSelector();
        hideChordFilter();
    } else if (hooks.mainWindowRestored) {
        hooks.mainWindowRestored();
    }
    // The standard chords demonstration needs the whole screen.
    if (!(windowState() & Qt::WindowMaximized))
        enableIfAvailable(QStringLiteral("DemoHelp"), false);
}
