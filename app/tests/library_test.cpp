#include "chdpics.h"
#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "chordselector.h"
#include "chordselectorparts.h"
#include "chordtypemenus.h"
#include "expertclass.h"
#include "guitar.h"
#include "guitargeometry.h"
#include "guitarview.h"
#include "mdiform1.h"
#include "pictureslot.h"
#include "program.h"
#include "programfixture.h"
#include "rootpanel.h"
#include "sequenceclass.h"
#include "starter.h"
#include "storedstrip.h"
#include "stringpanel.h"
#include "temposound.h"

#include <QAction>
#include <QComboBox>
#include <QEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>

#include <array>

namespace {

std::array<int, 6> bookShape(ChordFiler &filer, int type, int root, int place)
{
    std::array<int, 6> frets{};
    clsExpertChord book;
    filer.GetChordFile(int16_t(type), int16_t(root));
    EXPECT_TRUE(filer.GetChord(place, book));
    for (int s = 1; s <= 6; ++s)
        frets[size_t(s - 1)] = book.FretHeld(s) < 0 ? -1 : book.FretHeld(s);
    return frets;
}

std::array<int, 6> found(const clsChordSeeker &finder, int position)
{
    std::array<int, 6> frets{};
    for (int s = 1; s <= 6; ++s) {
        const int f = finder.EnumExpertResult(position, s);
        frets[size_t(s - 1)] = f < 0 ? -1 : f;
    }
    return frets;
}

} // namespace

// The whole program started in a fresh data root, as a guitarist starts it.
class LibraryChordsTest : public RunningProgramTest
{
protected:
    ChordFiler &filer() { return c.context.Filer(); }
    clsChordSeeker &finder() { return *c.context.Finder; }
    void pressRoot(int index) { window->control<QToolButton>(QStringLiteral("GroupPush3D1(%1)").arg(index))->click(); }
    void chooseType(const QString &item) { window->action(item)->trigger(); }
    std::array<int, 6> currentFrets()
    {
        std::array<int, 6> frets{};
        for (int s = 1; s <= 6; ++s)
            frets[size_t(s - 1)] = chords().Mute(s) < 0 ? -1 : chords().Fret(s);
        return frets;
    }
};

TEST_F(LibraryChordsTest, StartupReachesLibraryChordsWithTheGuitarShown)
{
    ASSERT_TRUE(started);
    EXPECT_EQ(c.context.CurrentTask, Task::Library);
    ASSERT_NE(c.context.CurrentTool, nullptr);
    auto *view = qobject_cast<GuitarView *>(window->guitar());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("Guitar"));
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(view->scaledPicture().isNull());
    EXPECT_EQ(finder().NumberFrets(), parts->guitar().NumberFrets());
    EXPECT_GT(finder().NumberFrets(), 12);
    // The tuning list with the standard tuning chosen, the chord book offered.
    auto *tunings = window->control<QComboBox>(QStringLiteral("combo1"));
    EXPECT_GT(tunings->count(), 1);
    EXPECT_EQ(tunings->currentIndex(), 0);
    EXPECT_TRUE(finder().IncludeStandards());
    // The Chord menu from the chord-type table.
    ASSERT_NE(window->action(QStringLiteral("Major(0)")), nullptr);
    EXPECT_EQ(window->action(QStringLiteral("Major(0)"))->text(), filer().LongName(0));
    EXPECT_EQ(window->action(QStringLiteral("Minor(0)"))->text(), filer().LongName(filer().NumberMajor));
    EXPECT_EQ(window->action(QStringLiteral("Diminished(0)"))->text(), filer().LongName(filer().NumberChordTypes - 1));
    // The first root is shown at once, and the welcome names a right-handed guitar on the lap.
    EXPECT_FALSE(window->rootPanel()->chordNamePanel()->text().isEmpty());
    const StringTable &t = c.context.strings;
    ASSERT_EQ(c.dialogues.requests.size(), 1);
    EXPECT_TRUE(c.dialogues.requests[0].text.startsWith(t.text(18) + t.text(17) + t.text(19)));
    // The picks were read from the seeded user folder.
    EXPECT_TRUE(QFileInfo::exists(c.context.PicksFolder + QStringLiteral("TEST STRUM.INI")));
    EXPECT_TRUE(window->control(QStringLiteral("Saver"))->isVisible());
}

TEST_F(LibraryChordsTest, RootAndChordTypeShowBookShapesThenFinderFingerings)
{
    ASSERT_TRUE(started);
    pressRoot(3); // C
    chooseType(QStringLiteral("Minor(0)"));
    EXPECT_EQ(chords().Root(), 4);
    EXPECT_EQ(chords().ChordType(), filer().NumberMajor);
    EXPECT_EQ(window->rootPanel()->chordNamePanel()->text(), chords().ChordLabel(true));
    EXPECT_TRUE(window->rootPanel()->chordNamePanel()->text().startsWith(filer().Notes(4)));

    // The book's shapes are the first pictures, the first of them the current chord.
    const std::array<int, 6> book = bookShape(filer(), filer().NumberMajor, 4, 1);
    ASSERT_EQ(finder().NumberExpertChords(), 5);
    EXPECT_EQ(found(finder(), 1), book);
    EXPECT_EQ(found(finder(), 2), bookShape(filer(), filer().NumberMajor, 4, 2));
    EXPECT_EQ(currentFrets(), book);
    shapeDeck::chdPics *pics = window->ChordPictures();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(pics->StdImage(i)->isVisibleTo(pics)) << i;
    // The tutorial panel says what to do next.
    EXPECT_EQ(c.context.Expert().panelText().left(20), c.context.strings.text(494).left(20));

    // Scrolling down a page asks the chord finder for more.
    pics->setValue(qint16(pics->Max() - 1));
    EXPECT_GT(finder().NumberExpertChords(), 5);
    EXPECT_EQ(found(finder(), 1), book);
    EXPECT_EQ(c.context.Expert().panelText(), c.context.strings.text(650));
}

TEST_F(LibraryChordsTest, APictureClickedPutsItsFingeringOnTheFretboard)
{
    ASSERT_TRUE(started);
    pressRoot(3);
    chooseType(QStringLiteral("Minor(0)"));
    emit window->ChordPictures()->stdClick(2);
    const std::array<int, 6> third = found(finder(), 3);
    EXPECT_EQ(currentFrets(), third);
    const Guitar &g = parts->guitar();
    for (int s = 1; s <= 6; ++s) {
        if (third[size_t(s - 1)] < 0)
            continue;
        const int marker = g.HeldMarker(s);
        EXPECT_EQ(marker, g.ShapeFromFretString(third[size_t(s - 1)], s)) << s;
        EXPECT_TRUE(g.Shape2(marker).visible) << s;
        EXPECT_TRUE(g.Shape2(marker).filled) << s;
    }
}

TEST_F(LibraryChordsTest, StoreKeepsTheChordInTheStrip)
{
    ASSERT_TRUE(started);
    pressRoot(3);
    chooseType(QStringLiteral("Minor(0)"));
    EXPECT_EQ(c.context.storedChords(), 0);
    ASSERT_NE(c.context.Sequence, nullptr);
    EXPECT_FALSE(c.context.Sequence->Change);
    window->control<QPushButton>(QStringLiteral("Saver"))->click();
    EXPECT_EQ(c.context.storedChords(), 1);
    EXPECT_TRUE(c.context.Sequence->Change) << "the song has changed: leaving it asks to save";
    QLabel *picture = window->storedStrip()->existingPicture(0);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisibleTo(window->storedStrip()->strip()));
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(chords().slot(1)->RootNote, 4);
    EXPECT_EQ(chords().ChordFret(1, 5), chords().ChordFret(0, 5));

    // On a larger window the strip is taller and its pictures grow with it, keeping their shape.
    const QSize small = picture->size();
    QFrame *strip = window->storedStrip()->strip();
    strip->resize(strip->width() * 2, strip->height() * 2);
    window->control<QPushButton>(QStringLiteral("Saver"))->click();
    QLabel *second = window->storedStrip()->existingPicture(1);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->height(), small.height() * 2, 2);
    EXPECT_NEAR(second->width(), small.width() * 2, 2);
    EXPECT_EQ(second->pixmap().size(), second->size());
}

TEST_F(LibraryChordsTest, SelectorInChordModeChangesTheTypeOnlyWhenItDiffers)
{
    ASSERT_TRUE(started);
    pressRoot(3);
    ChordSelector &s = parts->chordSelector().selector();
    parts->chordSelector().show();
    EXPECT_TRUE(c.context.CurrentTool->DisableHelp());
    EXPECT_FALSE(s.scaleMode());
    const QList<QTreeWidgetItem *> lines = s.lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0]->text(0), filer().LongName(0));
    // The first minor type is a heading of its own.
    QTreeWidgetItem *minor = nullptr;
    for (QTreeWidgetItem *l : lines)
        if (l->data(0, Qt::UserRole).toInt() == filer().NumberMajor)
            minor = l;
    ASSERT_NE(minor, nullptr);
    EXPECT_EQ(minor->parent(), nullptr);
    const QString panelBefore = c.context.Expert().panelText();
    s.outline()->setCurrentItem(minor);
    s.Outline1Click();
    EXPECT_EQ(chords().ChordType(), filer().NumberMajor);
    EXPECT_EQ(found(finder(), 1), bookShape(filer(), filer().NumberMajor, 4, 1));
    EXPECT_EQ(c.context.Expert().panelText(), panelBefore); // help is held back while the selector is up

    finder().InitExpertResult();
    s.Outline1Click(); // the same type again: nothing rebuilt
    EXPECT_EQ(finder().NumberExpertChords(), 0);
    s.close();
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(c.context.CurrentTool->DisableHelp());
}

TEST_F(LibraryChordsTest, SelectorInScaleModeListsTheChordsOfTheScale)
{
    ASSERT_TRUE(started);
    ChordSelector &s = parts->chordSelector().selector();
    parts->chordSelector().show();
    const int majorScale = s.scaleCombo()->findData(2741 * 4097);
    ASSERT_GT(majorScale, 0);
    s.scaleCombo()->setCurrentIndex(majorScale);
    s.rootCombo()->setCurrentIndex(3); // C
    s.Combo2Click();
    EXPECT_TRUE(s.scaleMode());
    EXPECT_TRUE(s.rootCombo()->isVisibleTo(&s));
    const QList<QTreeWidgetItem *> lines = s.lines();
    ASSERT_GT(lines.size(), 5);
    // The first line was taken as a click: its chord is current and the root button pressed.
    const int32_t first = lines[0]->data(0, Qt::UserRole).toInt();
    EXPECT_EQ(chords().ChordType(), first & 0xFFFF);
    EXPECT_EQ(chords().Root(), clsChordSeeker::NoteOneToTwelve((first & 0xFFF0000) / 65536));
    EXPECT_TRUE(window->rootPanel()->button(chords().Root() - 1)->isChecked());
    // C major on the fretboard: C the root, D a scale note, C# none.
    EXPECT_EQ(chords().isScaleNote(4), 1);
    EXPECT_EQ(chords().isScaleNote(6), -1);
    EXPECT_EQ(chords().isScaleNote(5), 0);
    // Markers: the scale notes in the scale colour, the chord's root yellow.
    int scaleMarkers = 0, yellow = 0;
    for (int k = 0; k < 12; ++k) {
        const SelectorMarker &m = s.marker(k)->look();
        scaleMarkers += m.fill != QColor(Qt::white) ? 1 : 0;
        yellow += m.fill == QColor(Qt::yellow) ? 1 : 0;
    }
    EXPECT_EQ(scaleMarkers, 7);
    EXPECT_EQ(yellow, 1);

    // Store keeps one fingering of every listed chord.
    s.cmdStoreClick();
    EXPECT_EQ(c.context.storedChords(), lines.size());
    // A second store is refused while chords are stored.
    c.dialogues.requests.clear();
    s.cmdStoreClick();
    ASSERT_EQ(c.dialogues.requests.size(), 1);
    EXPECT_EQ(c.dialogues.requests[0].text, c.context.strings.text(108).toUpper());
    EXPECT_EQ(c.context.storedChords(), lines.size());

    // Back to chord mode: the chord types again, no scale marks left.
    s.scaleCombo()->setCurrentIndex(0);
    s.Combo1Click();
    EXPECT_FALSE(s.scaleMode());
    EXPECT_EQ(s.lines()[0]->text(0), filer().LongName(0));
    EXPECT_EQ(chords().isScaleNote(4), 0);
}

TEST_F(LibraryChordsTest, ANonStandardTuningShowsNoBookShapes)
{
    ASSERT_TRUE(started);
    window->control<QComboBox>(QStringLiteral("combo1"))->setCurrentIndex(2);
    window->tasks().reenterCurrentTask();
    EXPECT_FALSE(finder().IncludeStandards());
    pressRoot(3);
    chooseType(QStringLiteral("Minor(0)"));
    // Only the finder's own search ran: its fingerings, and the flag that scrolling needs no search off.
    EXPECT_FALSE(finder().ScrollWithoutSearch());
    EXPECT_GT(finder().NumberExpertChords(), 0);
}

TEST_F(LibraryChordsTest, ExecWithoutActionOrWithHelpHeldBackLeavesThePanel)
{
    ASSERT_TRUE(started);
    Tool *tool = c.context.CurrentTool;
    const QString before = c.context.Expert().panelText();
    c.context.runAction(tool, Action::None);
    EXPECT_EQ(c.context.Expert().panelText(), before);
    tool->setDisableHelp(true);
    window->sendAction(Action::Scroll);
    EXPECT_EQ(c.context.Expert().panelText(), before);
    tool->setDisableHelp(false);
    window->sendAction(Action::Scroll);
    EXPECT_EQ(c.context.Expert().panelText(), c.context.strings.text(650));
}

TEST_F(LibraryChordsTest, RightClickOnABlackKeySwitchesItsSpellingAndLeavesNaturalsAlone)
{
    ASSERT_TRUE(started);
    const StringTable &t = c.context.strings;
    auto *sharp = window->control<QToolButton>(QStringLiteral("GroupPush3D1(4)"));
    auto *natural = window->control<QToolButton>(QStringLiteral("GroupPush3D1(3)"));
    auto rightClick = [](QToolButton *b) { QTest::mouseClick(b, Qt::RightButton, {}, b->rect().center()); };
    ASSERT_EQ(sharp->text(), t.text(541));
    ASSERT_EQ(filer().Notes(5), t.text(541));
    const int16_t selected = window->rootPanel()->SelectedRoot();

    // Each right-click on C#/Db turns both the caption and the model's name to the other spelling.
    for (const int expected : {543, 541}) {
        rightClick(sharp);
        EXPECT_EQ(sharp->text(), t.text(expected));
        EXPECT_EQ(filer().Notes(5), t.text(expected));
        EXPECT_EQ(window->action(QStringLiteral("key(4)"))->text(), t.text(expected));
        EXPECT_FALSE(sharp->isChecked()); // a right-click does not choose the root
    }
    EXPECT_EQ(window->rootPanel()->SelectedRoot(), selected);

    // C has one spelling: nothing changes, on the button, in the model or among the other names.
    QStringList names;
    for (int n = 1; n <= 12; ++n)
        names << filer().Notes(n);
    rightClick(natural);
    EXPECT_EQ(natural->text(), t.text(531));
    EXPECT_EQ(chords().NoteSpelling(3), -2);
    EXPECT_EQ(chords().NoteSpelling(4), 0);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(filer().Notes(n), names[n - 1]) << n;
    EXPECT_FALSE(natural->isChecked());
    EXPECT_EQ(window->rootPanel()->SelectedRoot(), selected);
}

// The string buttons stand in the order of the guitar's strings, on the body's side of the
// guitar, with the plectrum between them and the guitar, for either hand.
TEST_F(LibraryChordsTest, StringButtonsStandBesideTheirStringsOnTheBodySide)
{
    for (const bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        if (leftHanded) {
            c.context.settings.save(QStringLiteral("Guitar size"), QStringLiteral("Left handed"), QStringLiteral("-1"));
            window->PositionGuitar();
        }
        ASSERT_TRUE(started);
        Guitar &g = parts->guitar();
        auto stringY = [&](int s) {
            return g.layout()->toWindow(g.Shape2(g.ShapeFromFretString(1, s)).onWindow.centre()).y();
        };
        QWidget *lowest = window->stringPanel()->button(0), *highest = window->stringPanel()->button(5);
        EXPECT_EQ(lowest->y() > highest->y(), stringY(1) > stringY(6)) << "buttons in the strings' order";

        const QRect panel = window->control(QStringLiteral("SSPanel5"))->geometry();
        const QRect guitar = window->guitarArea()->geometry();
        const QWidget *plectrum = window->control(QStringLiteral("Picture3"));
        if (leftHanded) {
            EXPECT_LE(panel.right(), guitar.left());
            EXPECT_GT(plectrum->x(), lowest->geometry().right()) << "the plectrum towards the guitar";
        } else {
            EXPECT_GE(panel.left(), guitar.right());
            EXPECT_LT(plectrum->geometry().right(), lowest->x());
        }
    }
}

// With the sound on, each string button takes the colour of the marker held on its string.
TEST_F(LibraryChordsTest, StringButtonsTakeTheColourOfTheNoteHeldOnTheirString)
{
    ASSERT_TRUE(started);
    ASSERT_TRUE(window->tempoPanel()->soundButton()->isChecked());
    pressRoot(3); // C
    emit window->ChordPictures()->stdClick(0);
    Guitar &g = parts->guitar();
    int held = 0;
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE(s);
        QToolButton *button = window->stringPanel()->button(s - 1);
        const QImage look = button->grab().toImage();
        const QColor seen = look.pixelColor(4, look.height() / 2);
        if (chords().Mute(s) < 0 || g.HeldMarker(s) < 0)
            continue;
        ++held;
        EXPECT_EQ(seen.rgb(), g.Shape2(g.HeldMarker(s)).borderColour.rgb());
    }
    EXPECT_GE(held, 4);
}

// Root-button tips are worked out when the pointer comes over a button, so they follow a
// transposition and a switched spelling; the chord selector's root list follows the spelling.
TEST_F(LibraryChordsTest, RootTipsAndTheSelectorsRootListFollowSpellingAndTransposition)
{
    ASSERT_TRUE(started);
    const StringTable &t = c.context.strings;
    RootPanel *roots = window->rootPanel();
    auto hover = [](QWidget *w) {
        QEnterEvent enter(QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(w, &enter);
        return w->toolTip();
    };
    EXPECT_EQ(hover(roots->button(0)), t.text(496) + t.text(501)); // A, no transposition

    pressRoot(3);                                          // C
    window->action(QStringLiteral("Trans(7)"))->trigger(); // up to E: four semitones
    EXPECT_EQ(hover(roots->button(0)), t.text(496) + t.text(541)) << "A up four semitones is C#";
    EXPECT_EQ(hover(roots->button(3)), t.text(496) + t.text(571)) << "C up four semitones is E";

    // The Bb button says which other name it could take; a right-click takes it, and the tip
    // (the pointer still over the button) and the selector's root list change with it.
    QToolButton *bb = roots->button(1);
    EXPECT_EQ(hover(bb), t.text(498) + t.text(513) + t.text(499) + t.text(497));
    QComboBox *selectorRoots = parts->chordSelector().selector().rootCombo();
    ASSERT_GT(selectorRoots->count(), 1);
    EXPECT_EQ(selectorRoots->itemText(1), t.text(511));
    QTest::mouseClick(bb, Qt::RightButton, {}, bb->rect().center());
    EXPECT_EQ(bb->toolTip(), t.text(498) + t.text(511) + t.text(499) + t.text(497));
    EXPECT_EQ(selectorRoots->itemText(1), t.text(513));
    // C# spelt Db: the tip of A, which names the transposed root, says so at once.
    QToolButton *cSharp = roots->button(4);
    QTest::mouseClick(cSharp, Qt::RightButton, {}, cSharp->rect().center());
    EXPECT_EQ(roots->button(0)->toolTip(), t.text(496) + t.text(543));
}

// Tool handlers let window events run part-way (the fretboard holding the strings): a task switch
// or a re-entry that arrives meanwhile waits until the action is over, so that the tool carrying
// it out is not released under it.
TEST_F(LibraryChordsTest, ATabClickDuringARootActionSwitchesOnceTheActionIsOver)
{
    ASSERT_TRUE(started);
    QTabBar *tabs = window->taskTabs();
    const Tool *library = c.context.CurrentTool;
    bool clickedInside = false;
    QTimer::singleShot(0, window, [&] {
        clickedInside = window->actionRunning();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(Task::Designer - 1).center());
    });
    pressRoot(3);
    ASSERT_TRUE(clickedInside) << "the click came while the root action let events run";
    EXPECT_EQ(c.context.CurrentTool, library) << "the tool carrying out the action stayed";
    EXPECT_EQ(c.context.CurrentTask, Task::Library);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.context.CurrentTask, Task::Designer);
    EXPECT_EQ(tabs->currentIndex(), Task::Designer - 1);
}

TEST_F(LibraryChordsTest, AnOverdueResizeTimerDuringARootActionReentersOnceTheActionIsOver)
{
    ASSERT_TRUE(started);
    SettingsStore &settings = c.context.settings;
    settings.save(QStringLiteral("Window"), QStringLiteral("WindowState"), QStringLiteral("9"));
    const Tool *library = c.context.CurrentTool;
    bool firedInside = false;
    QObject::connect(window->resizeTimer(), &QTimer::timeout, window,
                     [&] { firedInside = window->actionRunning(); });
    window->resizeTimer()->start(0); // overdue: it fires as soon as events run
    pressRoot(3);
    ASSERT_TRUE(firedInside) << "the timer fired while the root action let events run";
    EXPECT_EQ(c.context.CurrentTool, library) << "the tool carrying out the action stayed";
    EXPECT_EQ(settings.get(QStringLiteral("Window"), QStringLiteral("WindowState")), QStringLiteral("9"));
    QCoreApplication::processEvents();
    EXPECT_NE(settings.get(QStringLiteral("Window"), QStringLiteral("WindowState")), QStringLiteral("9"))
        << "the window settled afterwards";
    EXPECT_EQ(c.context.CurrentTask, Task::Library);
    EXPECT_NE(c.context.CurrentTool, nullptr);
}

// The chord selector asks the tool directly: a tab click arriving meanwhile unloads it only once
// its handler is over.
TEST_F(LibraryChordsTest, ATabClickWhileTheSelectorSetsAChordTypeUnloadsItAfterwards)
{
    ASSERT_TRUE(started);
    pressRoot(3);
    parts->chordSelector().show();
    QPointer<ChordSelector> selector = &parts->chordSelector().selector();
    QTreeWidgetItem *minor = nullptr;
    for (QTreeWidgetItem *l : selector->lines())
        if (l->data(0, Qt::UserRole).toInt() == filer().NumberMajor)
            minor = l;
    ASSERT_NE(minor, nullptr);
    QTabBar *tabs = window->taskTabs();
    bool clickedInside = false;
    QTimer::singleShot(0, window, [&] {
        clickedInside = window->actionRunning();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(Task::Matcher - 1).center());
    });
    selector->outline()->setCurrentItem(minor);
    selector->Outline1Click();
    ASSERT_TRUE(clickedInside);
    EXPECT_EQ(chords().ChordType(), filer().NumberMajor);
    EXPECT_EQ(c.context.CurrentTask, Task::Library);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.context.CurrentTask, Task::Matcher);
    EXPECT_FALSE(parts->chordSelector().loaded()) << "the Chord matcher unloads the selector";
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(selector.isNull());
}

// Minimising unloads the chord selector; restoring the window brings it back, unless the user
// had closed it.
TEST_F(LibraryChordsTest, TheChordSelectorComesBackWhenTheWindowIsRestored)
{
    ASSERT_TRUE(started);
    parts->chordSelector().show();
    ASSERT_TRUE(parts->chordSelector().selector().isVisible());
    const Qt::WindowStates opened = window->windowState();
    auto minimiseAndRestore = [&] {
        window->setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        EXPECT_FALSE(parts->chordSelector().loaded());
        window->setWindowState(opened);
        QCoreApplication::processEvents();
    };
    minimiseAndRestore();
    ASSERT_TRUE(parts->chordSelector().loaded());
    EXPECT_TRUE(parts->chordSelector().selector().isVisible());

    parts->chordSelector().selector().close();
    minimiseAndRestore();
    EXPECT_FALSE(parts->chordSelector().loaded());
}
