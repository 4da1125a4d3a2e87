/*
 * Builds a headless harness for the chord tools. ToolContext loads the shipped strings, chord
 * data, shape file and note names, and owns the chord model. FakeWindow stands in for the main
 * window: it records calls as text and keeps the enabled state of each control for the tests to
 * read, and it feeds choices back as actions through the fixture. ToolFixture sets up a guitar on
 * the acoustic layout, the chord graphics with their strip and a task switcher that builds the
 * Designer, Matcher and Stored tools on demand. Tests drive it through enterTask, act, click and
 * storeChord; on teardown the tools are released while the model they use still exists.
 */
#include "toolfixture.h"

#include "chordtools.h"
#include "guitargeometry.h"
#include "qttestenvironment.h"
#include "shippeddata.h"
#include "standardguitar.h"
#include "systemlists.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// Only the registration's side effect matters: a gtest environment that provides a QGuiApplication
// for every test in the binary.
[[maybe_unused]] const ::testing::Environment *const environment =
    addQtTestEnvironment<QGuiApplication>("chordtools_tests");

// The finder in standard tuning, 20 frets, no capo, limits at their defaults.
clsChordSeeker &toolFinder()
{
    // Twenty frets; the search limits are set to their defaults on every call.
    clsChordSeeker &finder = standardFinder(20);
    setDefaultSearchLimits(finder);
    return finder;
}

GuitarLayout acousticLayout()
{
    const QDir folder(shippedDataFolder().filePath(QStringLiteral("guitar")));
    const QSize size = QImageReader(folder.filePath(QStringLiteral("acoustic1.jpg"))).size();
    // EXPECT is used instead of ASSERT because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(size.isValid());
    const GuitarDescription d = readGuitarDescription(folder.filePath(QStringLiteral("acoustic1")));
    EXPECT_TRUE(d.ok()) << d.error.toStdString();
    return GuitarLayout(d, size.width(), size.height(), 2, ScreenFactors{}, 1, 1);
}

} // namespace

// ---- ToolContext ---------------------------------------------------------------------------------------

ToolContext::ToolContext(clsChordSeeker &finder) : filer(finder)
{
    // The strings are loaded first because the chord data and the default note names both read
    // them, and the chord model is only built once the filer is filled.
    const QDir data = shippedDataFolder();
    QString error;
    EXPECT_TRUE(strings.load(data.filePath(QStringLiteral("Strings.txt")), &error)) << error.toStdString();
    EXPECT_TRUE(SystemLists(strings).FillChordData(filer, data.filePath(QStringLiteral("Chords.INI")), &error))
        << error.toStdString();
    EXPECT_TRUE(filer.OpenShapeFile(data.filePath(QStringLiteral("chords.dat")), &error)) << error.toStdString();
    EXPECT_TRUE(filer.setDefaultNoteNames(strings, &error)) << error.toStdString();
    chords = std::make_unique<ChordObject>(filer, finder, strings);
    // The model reads the current task through this callback, which captures the context, so the
    // context must outlive the model.
    chords->setTaskSource([this] { return int(CurrentTask); });
    StoredChordCount = [this] { return int(chords->Count()); };
}

ToolContext::~ToolContext()
{
    // The tools reach the chord model while they are released.
    CurrentTool = nullptr;
    // Members are destroyed after this body runs, so the tools are released while the chord model
    // they reach still exists, and the count callback is cleared only after them.
    for (auto &slot : ToolObjects)
        slot.reset();
    StoredChordCount = nullptr;
}

// ---- FakeWindow ----------------------------------------------------------------------------------------

void FakeWindow::applySetUp(const ToolScreenSetUp &s)
{
    // The whole set-up is kept and counted, and its enable flags are copied into the map the tests
    // look up by control name.
    setUp = s;
    ++setUps;
    const std::pair<const char *, bool> items[] = {
        {"DeleteAll", s.enableDeleteAll}, {"Deleter", s.enableDeleter},   {"Backer", s.enableBacker},
        {"Saver", s.enableSaver},         {"lstMain", s.enableFoundList}, {"DeleteAllM", s.enableDeleteAllM},
        {"DeleteM", s.enableDeleteM},     {"RestartM", s.enableRestartM}, {"StoreM", s.enableStoreM}};
    for (auto [name, on] : items)
        enabled[QLatin1String(name)] = on;
}

void FakeWindow::actionRoot()
{
    // The selected root's button pressed again.
    ChordObject &c = f.chords;
    c.setSelection(0);
    c.setRoot(c.SelectedRoot + c.Transposition);
    c.TransposedRoot = c.Root();
    f.act(Action::RootOrType);
}

void FakeWindow::chooseTask(int16_t task)
{
    // Recorded with the task number, then passed to the switcher as a zero-based tab: "chooseTask
    // 1" is tab 0, which the reset test checks as Library.
    calls << QStringLiteral("chooseTask %1").arg(task);
    f.switcher->tabChosen(task - 1);
}

void FakeWindow::clearFoundList()
{
    foundLines.clear();
    foundIndex = -1;
}

void FakeWindow::selectFoundLine(int row)
{
    // The row is stored before the FoundChord action runs, so the tool can read it.
    foundIndex = row;
    f.act(Action::FoundChord);
}

void FakeWindow::selectMelodyMode(int row)
{
    melodyMode = row;
    ChordObject &c = f.chords;
    // Rows 1 to 3 each turn on one melody option; any other row turns lead notes off. Restart then
    // runs with the new mode.
    switch (row) {
    case 1: c.setMelodyInChord(true); break;
    case 2: c.setChordInMelody(true); break;
    case 3: c.setMelodyInChordOrChordInMelody(true); break;
    default: c.setLeadNotes(false); break;
    }
    f.act(Action::Restart);
}

void FakeWindow::showAnonChords(bool pValidChord, bool pEditMelody, bool pChordOnly)
{
    // The bools are written as 1 or 0, so a valid chord with melody editing gives "showAnonChords
    // 1 1 0"; each call replaces the previous editor.
    calls << QStringLiteral("showAnonChords %1 %2 %3").arg(pValidChord).arg(pEditMelody).arg(pChordOnly);
    editor = std::make_unique<AnonChordsModel>(f.chords, f.filer, f.context.strings, f.dialogues, *this);
    editor->Load();
    editor->ShowForm(pValidChord, pEditMelody, pChordOnly);
}

void FakeWindow::removeStoredPicture(int index, bool unload)
{
    // Recorded as "hide picture N" or "unload picture N", the texts the delete tests look for.
    calls << QStringLiteral("%1 picture %2").arg(unload ? QStringLiteral("unload") : QStringLiteral("hide")).arg(index);
}

int16_t FakeWindow::sequenceChordPointer(int cell) const
{
    // Cells start at 1; any cell outside the sequence gives 0, so with an empty sequence no slot
    // counts as used.
    return cell >= 1 && cell <= int(sequence.size()) ? sequence[size_t(cell - 1)] : int16_t(0);
}

void FakeWindow::QuietAll()
{
    f.guitar->SeeAllNotes(0);
}

void FakeWindow::SelectAllChordButtons(bool all, int clickedPicture)
{
    // The clicked picture is stored only for a single selection.
    if (!all)
        f.chooserState.ClickedPicture = clickedPicture;
    f.graphics->SelectAllChordButtons(f.chooser, all);
}

void FakeWindow::ShowExperts(int extra)
{
    f.graphics->ShowExperts(f.chooser, extra);
}

void FakeWindow::SaveSequenceChord(bool known, int16_t editPointer)
{
    f.graphics->SaveSequenceChord(known, editPointer);
}

void FakeWindow::resetCurrentTool()
{
    // Does nothing when no tool is current, for example in the Library task.
    if (f.context.CurrentTool)
        f.context.CurrentTool->reset();
}

// ---- ToolFixture ---------------------------------------------------------------------------------------

ToolFixture::ToolFixture()
    : finder(toolFinder()), context(finder), chords(*context.chords), filer(context.filer), window(*this)
{
    // The guitar reads the task from the context, never plays sound, and has seven note colours
    // spread over the hue circle 40 degrees apart.
    guitar = std::make_unique<Guitar>(chords, finder, filer, context.strings);
    guitar->setTaskSource([this] { return int(context.CurrentTask); });
    guitar->setSoundSource([] { return false; });
    guitar->setLayout(acousticLayout());
    for (int k = 0; k < 7; ++k)
        guitar->NoteColours[size_t(k)] = QColor::fromHsv(40 * k, 200, 220);
    // A help request from the fretboard goes to whichever tool is current at the time.
    QObject::connect(guitar.get(), &Guitar::helpRequested, [this] {
        if (context.CurrentTool)
            context.CurrentTool->Help();
    });

    graphics =
        std::make_unique<ChordGraphics>(chords, filer, finder, *guitar, chooserState, dialogues, context.strings);
    graphics->setStrip(&strip);
    graphics->setTaskSource([this] { return int(context.CurrentTask); });

    // The sequence model selects the slot it is handed; lstMain follows the identification.
    QObject::connect(&chords, &ChordObject::chordNumberRequested, [this](int16_t slot) { chords.setSelection(slot); });
    QObject::connect(&chords, &ChordObject::foundChordListChanged, [this](const QStringList &lines) {
        window.foundLines = lines;
        window.foundIndex = -1;
    });

    // Each registered task gets a factory that builds its tool with fresh parts only when the
    // switcher asks for it.
    switcher = std::make_unique<TaskSwitcher>(context, context.strings, dialogueService, window);
    for (int task : {Task::Designer, Task::Matcher, Task::Stored})
        switcher->registerTool(task, [this, task] { return MakeChordTool(task, toolParts(), window); });
    // The fixture starts in Library with startup marked done, so entering a task goes through a
    // real switch.
    context.StartupDone = true;
    context.CurrentTask = Task::Library; // no tool: the Library chords tool is not part of these tests
}

ToolFixture::~ToolFixture()
{
    // The editor holds the model, filer and strings, so it is destroyed first; the tools follow,
    // while the model still exists.
    window.editor.reset();
    context.CurrentTool = nullptr;
    for (auto &slot : context.ToolObjects)
        slot.reset();
}

void ToolFixture::enterTask(int task)
{
    switcher->tabChosen(task - 1);
    EXPECT_EQ(context.CurrentTask, task);
}

ChordToolParts ToolFixture::toolParts()
{
    // The last part is left null.
    return ChordToolParts{{context.strings, chords, filer, finder, context.expert, &dialogues, context},
                          *graphics,
                          chooser,
                          *guitar,
                          window,
                          nullptr};
}

void ToolFixture::act(int16_t code)
{
    context.runAction(code);
}

void ToolFixture::click(int s, int f, bool left)
{
    // Finds the marker at fret f on string s and moves the pointer to the window position of its
    // centre; the assertion fails when nothing clickable is there, and a right click (left false)
    // is used to silence a string.
    const Guitar::Shape m = guitar->Shape2(guitar->ShapeFromFretString(f, s));
    const QPointF p = guitar->layout()->toWindow(m.onWindow.centre());
    ASSERT_TRUE(guitar->MouseMove(p.x(), p.y())) << "no clickable marker at string " << s << " fret " << f;
    guitar->MouseDown(left);
}

int ToolFixture::storeChord(int root, int type, const std::array<int, 6> &frets)
{
    // The chord is built in the working slot 0, with a left-out string stored as fret 0, mute -2
    // and the open-string note; SaveSequenceChord returns the slot it used, for example 1 in an
    // empty model.
    chords.setSelection(0);
    chords.setRoot(root);
    chords.setChordType(int16_t(type));
    chords.setName(filer.ShortName(type));
    for (int s = 1; s <= 6; ++s) {
        const int v = frets[size_t(s - 1)];
        chords.setFret(s, int16_t(v < 0 ? 0 : v));
        chords.setMute(s, int16_t(v < 0 ? -2 : 0));
        chords.setNote(s, finder.FretboardNote(s, v < 0 ? 0 : v));
    }
    return graphics->SaveSequenceChord(true, 0);
}

void ToolFixture::freeSlot(int k)
{
    // Frees slot k by clearing its name and lowering the count by one; its other fields are left
    // as they were, and the selection goes back to the working slot.
    chords.setSelection(k);
    chords.setName(QString());
    chords.setCount(int16_t(chords.Count() - 1));
    chords.setSelection(0);
}
