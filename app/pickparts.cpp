#include "pickparts.h"

#include "appcontext.h"
#include "expertclass.h"
#include "guiclass.h"
#include "guitar.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "pickoutline.h"
#include "pickpanel.h"
#include "picksequence.h"
#include "pluckmarkers.h"
#include "screenscale.h"
#include "sound.h"
#include "stringpanel.h"
#include "strumeditor.h"
#include "tool.h"
#include "windowscaler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwips = 15.0;

} // namespace

PickParts::PickParts(AppContext &context, MDIForm1 &window, PickSequenceClass &picks, PickOutline &outline,
                     SoundParts &sound, Guitar &guitar)
    : QObject(&window), m_context(context), m_window(window), m_picks(picks), m_outline(outline), m_sound(sound),
      m_guitar(guitar), m_editorModel(picks), m_practice(picks)
{
    m_manager = std::make_unique<StrummerClass>(picks, outline, PicksFolders{}, *context.dialogues, context.strings);
    m_manager->sequencerShown = [this] { return m_context.SequencerVisible; };
    m_manager->practiceOn = [this] { return m_practiceButton && m_practiceButton->isChecked(); };
    auto *tabs = window.control<QTabWidget>(QStringLiteral("SSTabStrums"));
    m_panel = new PickPanel(tabs, context.strings, this);

    // The practice toggle beside the set-up buttons.
    m_practiceButton = window.control<QToolButton>(QStringLiteral("ssPractise"));
    if (m_practiceButton) {
        m_practiceButton->setText(context.strings.text(363));
        m_practiceButton->setToolTip(context.strings.text(363));
    }
    wirePanel();

    window.provideCommand(QStringLiteral("Command3D5"), [this] { open(); });
    window.provideCommand(QStringLiteral("StrumMenu"), [this] { open(); });
    window.provideCommand(QStringLiteral("SSTabStrums"), [] {});
    window.provideCommand(QStringLiteral("ssPractise"), [] {});
    tabs->setEnabled(false);
    connect(&window, &MDIForm1::strummerCloseRequested, this, [this] {
        if (m_manager->StrummerOpen())
            close();
    });
    sound.practicePicks = [this](int32_t key) { showPractice(key); };
}

PickParts::~PickParts()
{
    m_sound.practicePicks = nullptr;
    if (m_editor)
        stopEditor();
}

void PickParts::wirePanel()
{
    StrummerClass *m = m_manager.get();
    PickPanel *p = m_panel;
    connect(&m_outline, &PickOutline::itemsChanged, p, [this] { m_panel->showOutline(m_outline); });
    connect(&m_outline, &PickOutline::listIndexChanged, p, &PickPanel::showSelection);
    connect(&m_outline, &PickOutline::expandChanged, p, &PickPanel::showExpanded);
    connect(m, &StrummerClass::buttonsChanged, p, [this] { m_panel->showButtons(m_manager->buttons()); });
    connect(m, &StrummerClass::libraryChanged, p, [this] { m_panel->showLibrary(m_manager->libraryList()); });
    connect(m, &StrummerClass::scrollToEnd, p, &PickPanel::scrollToEnd);
    connect(m, &StrummerClass::practiceRequested, this, &PickParts::showPractice);
    connect(m, &StrummerClass::messageLine, this,
            [this](const QString &text) { m_context.Expert().MainMessage(text, false); });
    connect(p, &PickPanel::outlineClicked, this, [this](int index) {
        m_outline.setListIndex(index);
        m_manager->outlineClick();
        m_context.Expert().RollHelp();
    });
    connect(p, &PickPanel::libraryClicked, m, &StrummerClass::libraryClick);
    connect(p, &PickPanel::buttonClicked, this, &PickParts::buttonClicked);
    connect(p->tabs(), &QTabWidget::currentChanged, this, &PickParts::setStrumGui);
    if (m_practiceButton)
        connect(m_practiceButton, &QToolButton::toggled, this, &PickParts::practiceToggled);
}

void PickParts::buttonClicked(const QString &name)
{
    StrummerClass &m = *m_manager;
    if (name == QLatin1String("btnEditPick") || name == QLatin1String("btnNewPick"))
        openEditor(name == QLatin1String("btnNewPick"));
    else if (name == QLatin1String("btnRenamePick"))
        m.rename();
    else if (name == QLatin1String("btnDeletePick"))
        m.Delete();
    else if (name == QLatin1String("btnNewGroup"))
        m.addGroup();
    else if (name == QLatin1String("btnGetArchive"))
        m.getArchive();
    else if (name == QLatin1String("btnPutArchive"))
        m.putArchive();
    else if (name == QLatin1String("btnAddStrum"))
        m.addOneStrum();
    else if (name == QLatin1String("ssCmdOkStrum")) {
        if (m.setPick())
            close();
        else if (pickListChanged)
            pickListChanged();
    } else if (name == QLatin1String("ssCmdCancelStrum"))
        close();
}

// ---- the panel ------------------------------------------------------------------------------------

void PickParts::sizePanel(bool open)
{
    QWidget *panel = m_window.control(QStringLiteral("SSPanel5"));
    QWidget *tabs = m_panel->tabs();
    constexpr int kMargin = 4;
    panel->resize(open ? tabs->x() + tabs->width() + kMargin : tabs->x(), panel->height());
    m_window.PositionGuitar();
    // The window's layout puts the picture back where it lies without practice: while practising,
    // the picking area is brought into sight again beside the panel, open or closed.
    if (m_practiceButton && m_practiceButton->isChecked())
        positionGuitar();
}

void PickParts::open()
{
    if (m_manager->StrummerOpen())
        return;
    m_window.setBusy(true);
    m_panel->tabs()->setEnabled(true);
    m_panel->showCancel(m_context.SequencerVisible);
    m_context.StrummerOpen = true;
    scaleText(m_panel->tabs());
    m_panel->showOutline(m_outline);
    sizePanel(true);
    holdMainWindow();
    m_manager->setFolders(
        PicksFolders{m_context.PicksFolder, m_context.PicksBackupFolder, m_context.PicksLibraryFolder});
    // The song of the moment (a new song makes a new one): a chosen pick becomes its cell's pick.
    m_manager->setSequenceLink(m_sound.sequenceLink());
    m_manager->Init();
    m_panel->showLibrary(m_manager->libraryList());
    m_panel->tabs()->setCurrentIndex(0);
    setStrumGui(0);
    m_panel->showButtons(m_manager->buttons());
    m_panel->outline()->setFocus();
    m_window.setBusy(false);
}

void PickParts::holdMainWindow()
{
    if (m_context.CurrentTool)
        m_context.CurrentTool->setDisableHelp(true);
    const int task = m_context.CurrentTask;
    const bool chordChoice = task == Task::Library || task == Task::Designer;
    GUIClass(m_window).childFormControl(false, false, chordChoice, chordChoice, false, false, chordChoice, true);
}

void PickParts::setStrumGui(int tab)
{
    m_manager->libraryClick(QString());
    if (tab == 1) {
        m_panel->showLibrary(m_manager->libraryList());
        m_context.Expert().Init(QStringLiteral("670 669 137 668"), 150);
    } else {
        m_context.Expert().Init(QStringLiteral("367 366 356 105"), 70);
    }
    m_context.Expert().RollHelp();
    m_panel->showButtons(m_manager->buttons());
}

void PickParts::close()
{
    if (m_editor)
        stopEditor();
    m_manager->closeStrummer();
    m_context.StrummerOpen = false;
    sizePanel(false);
    m_panel->tabs()->setCurrentIndex(0);
    m_panel->tabs()->setEnabled(false);
    const int task = m_context.CurrentTask;
    if (task != Task::Library && task != Task::Designer && task != Task::Matcher)
        GUIClass(m_window).childFormControl(true, true, true, true, true, true, true, true);
    if (Tool *tool = m_context.CurrentTool) {
        tool->setDisableHelp(false);
        tool->reset();
    }
}

// ---- the editor -----------------------------------------------------------------------------------

void PickParts::openEditor(bool addStrum)
{
    const int selected = m_outline.ListIndex();
    if (!m_manager->editable() || m_outline.ItemData(selected) <= 0)
        return;
    m_sound.setPracticeTempo(1.0);
    // The editor plays the working pick with the chord of Library chords: from the tasks that show
    // a chord of their own the main window goes there first, and stays held by the panel.
    const int task = m_context.CurrentTask;
    if (task == Task::Designer || task == Task::Matcher || task == Task::Stored) {
        m_window.tasks().tabChosen(Task::Library - 1);
        if (m_context.CurrentTask != Task::Library)
            return;
        holdMainWindow();
    }
    if (!m_editor) {
        // A window of its own: its controls keep the names they have in the program without
        // being taken for the main window's controls of the same names.
        m_editor = new StrumEditor(m_editorModel, m_context.strings);
        // Laid over the main window in its own pixels, its text grown by scaleText.
        WindowScaler::leaveAlone(m_editor);
        connect(m_editor, &StrumEditor::messageLine, this,
                [this](const QString &text) { m_context.Expert().MainMessage(text, false); });
        connect(m_editor, &StrumEditor::accepted, this, [this](bool addNew, const QString &name) {
            m_manager->endEdit(addNew, name);
            stopEditor();
        });
        connect(m_editor, &StrumEditor::cancelled, this, [this] {
            stopEditor();
            m_manager->outlineClick();
        });
    }
    m_editor->AddStrum = addStrum;
    m_editor->groupName = m_manager->groupName();
    m_sound.setPickEditorDisplay(m_editor);
    m_sound.player().setPickEditActive(true);
    // The panel shows only the strings while the editor is open; the Sequencer and the guitar
    // picture are put away under it.
    sizePanel(false);
    m_panel->tabs()->setEnabled(false);
    if (m_context.SequencerVisible && sequencerShown)
        sequencerShown(false);
    m_window.guitar()->hide();
    scaleText(m_editor);
    placeEditor();
    m_editor->Edit(m_outline.ItemData(selected), m_outline.List(selected));
    m_editor->show();
    m_editor->raise();
    m_editor->activateWindow();
    if (m_practiceButton)
        m_practiceButton->hide();
    m_context.Expert().Init(QStringLiteral("355 356 357 358 359"), 110);
    m_context.Expert().RollHelp();
}

void PickParts::scaleText(QWidget *root) const
{
    // On a screen larger than designed the text grows as the main window's does. Under the main
    // window's style sheet a font set on a widget is not handed down: the size is a rule.
    const double factor = ScreenScale(m_window).fontScale();
    if (factor <= 1.0)
        return;
    const double points = QApplication::font().pointSizeF() > 0 ? QApplication::font().pointSizeF() : 9.0;
    root->setStyleSheet(QStringLiteral("* { font-size: %1pt; }").arg(points * factor, 0, 'f', 1));
}

void PickParts::placeEditor()
{
    QWidget *client = m_window.clientArea();
    QWidget *panel = m_window.control(QStringLiteral("SSPanel5"));
    StringPanel *strings = m_window.stringPanel();
    const bool leftHanded = panel->x() < client->width() / 2;
    // Over the whole upper part of the window, down to the panel's bottom; the string buttons
    // show through beside the time line.
    const int height = panel->geometry().bottom() + 1;
    m_editor->setGeometry(QRect(client->mapToGlobal(QPoint(0, 0)), QSize(client->width(), height)));
    m_editor->setShowThrough(panel->geometry());
    std::array<double, 6> rows{};
    for (int s = 0; s < 6; ++s) {
        const QWidget *b = strings->button(s);
        rows[size_t(s)] = b->mapTo(client, QPoint(0, b->height() / 2)).y();
    }
    // The set-up panel on the neck's side, away from the strings' buttons.
    m_editor->setRows(rows, 3, !leftHanded);
}

void PickParts::stopEditor()
{
    if (!m_editor)
        return;
    m_sound.setPracticeTempo(1.0);
    const bool practising = m_practiceButton && m_practiceButton->isChecked();
    m_sound.player().setPickEditActive(false);
    m_sound.player().setStrumPracticeActive(practising);
    m_sound.setPickEditorDisplay(nullptr);
    m_sound.SilenceOutput();
    m_editor->hide();
    m_editor->deleteLater();
    m_editor = nullptr;
    // Beside the Sequencer it decides whether the guitar picture shows.
    if (m_context.SequencerVisible && sequencerShown)
        sequencerShown(true);
    else
        m_window.guitar()->show();
    if (m_practiceButton)
        m_practiceButton->show();
    if (m_manager->StrummerOpen()) {
        sizePanel(true);
        m_panel->tabs()->setEnabled(true);
        m_panel->showSelection(m_outline.ListIndex());
    }
    m_window.activateWindow();
}

// ---- practice -------------------------------------------------------------------------------------

void PickParts::practiceToggled(bool on)
{
    const StringTable &t = m_context.strings;
    m_sound.player().setStrumPracticeActive(on);
    if (on) {
        m_practiceButton->setToolTip(t.text(328));
        showPractice(m_picks.CurrentPointer());
        positionGuitar();
    } else {
        m_practiceButton->setToolTip(t.text(363));
        if (PluckMarkers *plucks = m_sound.fretboardPlucks())
            plucks->hideAll();
        m_window.PositionGuitar();
    }
    if (!m_context.SequencerVisible) {
        m_context.Expert().Init(QStringLiteral("369 370"), 60);
        m_context.Expert().RollHelp();
    }
}

void PickParts::positionGuitar()
{
    QWidget *guitar = m_window.guitar();
    const QWidget *area = m_window.guitarArea();
    PluckMarkers *plucks = m_sound.fretboardPlucks();
    const auto &layout = m_guitar.layout();
    if (!plucks || !layout || guitar->width() <= area->width())
        return;
    // Where two 4/4 bars of dots lie on the picture, with two string spreads to spare on the
    // picking side; the picture is moved just far enough for them to show.
    clsPickPractice::Area dotSize;
    dotSize.dotWidth = plucks->pluck(0)->width() * kTwips;
    const double dots = StrumEditorModel::ShownLength * clsPickPractice::scale(dotSize);
    const double spare = 2 * m_guitar.vStringSpread();
    const double start = layout->toWindow(QPointF(m_guitar.vRight(), 0)).x() / kTwips;
    // The dots run on from vRight in the picture's own direction, whichever hand.
    const double end = layout->toWindow(QPointF(m_guitar.vRight() + dots + spare, 0)).x() / kTwips;
    const double low = std::min(start, end), high = std::max(start, end);
    int x = guitar->x();
    if (x + high > area->width())
        x = int(std::floor(area->width() - high));
    if (x + low < 0)
        x = int(std::ceil(-low));
    x = std::clamp(x, area->width() - guitar->width(), 0);
    guitar->move(x, guitar->y());
}

void PickParts::showPractice(int32_t key)
{
    PluckMarkers *plucks = m_sound.fretboardPlucks();
    const auto &layout = m_guitar.layout();
    if (!plucks || !layout || !m_practiceButton || !m_practiceButton->isChecked())
        return;
    plucks->hideAll();
    plucks->ensure(0);
    const double size = plucks->pluck(0)->width() * kTwips;
    clsPickPractice::Area area;
    area.vRight = m_guitar.vRight();
    // Heights are taken down by the picture's vertical adjustment, as the note markers' are.
    area.vPickBottom = m_guitar.vPickBottom() - m_guitar.VerticalAdjust();
    area.vStringSpread = m_guitar.vStringSpread();
    area.Orientation = m_guitar.Orientation();
    area.Mirror = m_guitar.Mirror();
    area.dotWidth = area.dotHeight = size;
    for (const clsPickPractice::Dot &dot : m_practice.GetPicks(key, area)) {
        plucks->ensure(dot.step);
        plucks->place(dot.step, layout->toWindow(QPointF(dot.left, dot.top)) / kTwips);
    }
}
