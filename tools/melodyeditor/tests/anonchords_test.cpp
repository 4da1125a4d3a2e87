/*
 * Drives the AnonChords window over a real AnonChordsModel, ChordObject and the shipped data,
 * clicking and typing into its named child widgets with QTest. The fixture gives the base six
 * sounding strings, root 8, the name "maj" and a four-note melody, and links the recording host to
 * the chords so that OK can store into them. The tests check captions and texts, when the play
 * button is enabled, listeners being connected and destroyed, melody editing by mouse and keys,
 * the naming panel and the window's placement rule.
 */
#include "anonchords.h"
#include "chdpics.h"
#include "editorfixture.h"
#include "qttestenvironment.h"
#include "tbxplaybutton.h"
#include "timeline.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The object is built during static initialisation, before any test runs; its pointer is never
// read afterwards.
[[maybe_unused]] const ::testing::Environment *const qtEnvironment =
    addQtTestEnvironment<QApplication>("melodyeditor_tests");

class AnonChordsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chords = std::make_unique<ChordObject>(data.filer, data.finder, data.strings);
        // Lets the host's SaveSequenceChord store into this ChordObject, which the naming test
        // counts afterwards.
        host.chords = chords.get();
        const int notes[6] = {8, 15, 20, 24, 27, 32};
        for (int s = 1; s <= 6; ++s) {
            chords->setNote(s, int16_t(notes[s - 1]));
            chords->setMute(s, 0);
        }
        chords->setRoot(8);
        chords->setName(QStringLiteral("maj"));
        // Four notes share the 720-unit time line as bars of 180 each: {0,180} {180,180} {360,180}
        // {540,180}.
        for (int16_t pitch : {32, 36, 39, 44})
            chords->getMelodyNotes()->AddNote(pitch, true);
        model = std::make_unique<AnonChordsModel>(*chords, data.filer, data.strings, dialogues, host);
        window = std::make_unique<AnonChords>(*model, data.strings);
    }

    // Finds a child by object name; a missing one is reported as a non-fatal failure and null
    // comes back.
    template <typename T> T *child(const QString &name) const
    {
        T *w = window->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    // Saves a picture of the window when TBN_GRAB_DIR names a folder.
    void grab(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("TBN_GRAB_DIR");
        if (!dir.isEmpty())
            window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    EditorData data;
    ScriptedDialogues dialogues;
    RecordingHost host;
    std::unique_ptr<ChordObject> chords;
    std::unique_ptr<AnonChordsModel> model;
    std::unique_ptr<AnonChords> window;
};

} // namespace

TEST_F(AnonChordsWindow, ControlsCarryTheirNamesAndTexts)
{
    host.lstMainSelected = true;
    // A valid chord with a found-chord selection and no melody editing gives the two-tab editor,
    // so the tabs show and the naming frame Frame1 stays hidden.
    window->ShowForm(true, false, false);
    EXPECT_EQ(child<QPushButton>("ssCommand1")->text(), data.strings.text(200));
    EXPECT_TRUE(child<QPushButton>("ssCommand1")->isDefault());
    EXPECT_EQ(child<QPushButton>("ssCommand2")->text(), data.strings.text(201));
    EXPECT_EQ(child<QLabel>("Label3")->text(), data.strings.text(1020));
    EXPECT_EQ(child<QLabel>("Label2")->text(), data.strings.text(1025));
    EXPECT_EQ(child<QLabel>("Label1")->text(), data.strings.text(270));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(child<QLabel>(QStringLiteral("lblQuant(%1)").arg(i))->text(), data.strings.text(1021 + i));
    auto *tabs = child<QTabWidget>("SSTab1");
    EXPECT_EQ(tabs->tabText(0), chords->ChordLabel(true));
    EXPECT_EQ(tabs->tabText(1), data.strings.text(126));
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_FALSE(child<QWidget>("Frame1")->isVisible());
    EXPECT_DOUBLE_EQ(child<shapeDeck::chdPics>("chdPics1")->ImageFraction(), 0.175f);
    EXPECT_EQ(child<QLineEdit>("txtName")->maxLength(), 8);
    // These are only checked for presence; child() reports any that is missing.
    for (const char *name : {"List1", "CmbRoot", "Image1", "Frame2", "Picture2", "tbxPlayButton1"})
        child<QWidget>(name);
    grab("anonchords-pictures");
}

TEST_F(AnonChordsWindow, PlayButtonWorksOnlyWhenTheHostListens)
{
    auto *play = child<TbnPlayer::tbxPlayButton>("tbxPlayButton1");
    EXPECT_FALSE(play->Enabled());
    // The spy connects to playRequested, yet the button stays off until setPlayerAttached(true) is
    // called.
    QSignalSpy plays(window.get(), &AnonChords::playRequested);
    EXPECT_FALSE(play->Enabled()) << "a listener alone is no player";
    window->setPlayerAttached(true);
    EXPECT_TRUE(play->Enabled());
    QSignalSpy stops(window.get(), &AnonChords::silenceRequested);
    // true emits playRequested and false emits silenceRequested, each once.
    play->setValue(true);
    EXPECT_EQ(plays.count(), 1);
    play->setValue(false);
    EXPECT_EQ(stops.count(), 1);
    play->setProperty("Tag", QStringLiteral("D")); // driven by a demonstration: stop is ignored
    play->setValue(true);
    play->setValue(false);
    EXPECT_EQ(stops.count(), 1);
}

TEST_F(AnonChordsWindow, ListenersComeAndGoWithoutLockingUp)
{
    // Enough receivers that some share the window's lock in the pool Qt keeps for connections:
    // destroying one must not reach back into the window while Qt holds that lock.
    window->setPlayerAttached(true);
    std::vector<std::unique_ptr<QObject>> listeners;
    for (int i = 0; i < 400; ++i) {
        listeners.push_back(std::make_unique<QObject>());
        QObject::connect(window.get(), &AnonChords::playRequested, listeners.back().get(), [] {});
        QObject::connect(window.get(), &AnonChords::silenceRequested, listeners.back().get(), [] {});
    }
    // Destroying every listener drops its connections; the button stays enabled, and reaching this
    // check shows the window did not lock up.
    listeners.clear();
    EXPECT_TRUE(child<TbnPlayer::tbxPlayButton>("tbxPlayButton1")->Enabled());
}

TEST_F(AnonChordsWindow, KeyboardAndMouseEditTheMelody)
{
    window->ShowForm(true, true, false); // the base's melody: tab 1
    // Handles pending events before the widgets are inspected.
    QApplication::processEvents();
    auto *tabs = child<QTabWidget>("SSTab1");
    EXPECT_EQ(tabs->currentIndex(), 1);
    TimeLine *line = window->Picture2();
    // Four melody notes give bars 0 to 3 and nothing at index 4.
    ASSERT_NE(line->bar(3), nullptr);
    EXPECT_EQ(line->bar(4), nullptr);
    EXPECT_EQ(line->bar(0)->objectName(), "Picture1(0)");
    EXPECT_TRUE(line->bar(0)->selected());

    // Clicking a bar selects it; the keys then work on it wherever the focus is.
    QTest::mouseClick(line->bar(1), Qt::LeftButton);
    EXPECT_EQ(model->selectedBar(), 1);
    EXPECT_TRUE(line->bar(1)->selected());
    EXPECT_FALSE(line->bar(0)->selected());
    // Grid 12: one step is 720 / 12 = 60.
    QTest::mouseClick(child<QLabel>("lblQuant(2)"), Qt::LeftButton); // grid 12
    EXPECT_EQ(model->QuantizeCount(), 12);
    const QRect before = line->bar(1)->geometry();
    // Down shrinks bar 1 by a step and snaps: 180 − 60 = 120, already on the grid, so {180,120};
    // the key goes to the OK button, showing the time line needs no focus.
    QTest::keyClick(child<QPushButton>("ssCommand1"), Qt::Key_Down);
    EXPECT_EQ(model->bars()[1], (AnonChordsModel::Bar{180, 120}));
    EXPECT_LT(line->bar(1)->geometry().width(), before.width());
    EXPECT_EQ(line->bar(1)->geometry(), line->barRect(1));
    // Right moves the bar one step: 180 + 60 = 240, and its end 240 + 120 = 360 just touches bar
    // 2's start, so the move is allowed.
    QTest::keyClick(line, Qt::Key_Right);
    EXPECT_EQ(model->bars()[1], (AnonChordsModel::Bar{240, 120}));
    window->noteSounding(2); // the player reports note 3 sounding
    EXPECT_TRUE(line->bar(2)->sounding());
    EXPECT_FALSE(line->bar(1)->sounding());
    grab("anonchords-melody");
    // −1 means no note sounds, which clears the highlight.
    window->noteSounding(-1);
    EXPECT_FALSE(line->bar(2)->sounding());

    // Cancel puts the timing back and hides the window.
    QTest::mouseClick(child<QPushButton>("ssCommand2"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    // Note 2 (1-based, so bar 1) is back at the begin 180 and duration 180 it had before the keys.
    EXPECT_FLOAT_EQ(chords->getMelodyNotes()->Begin(2), 180);
    EXPECT_FLOAT_EQ(chords->getMelodyNotes()->Duration(2), 180);
}

TEST_F(AnonChordsWindow, NamingPanelKeepsTheWindowOpenUntilANameIsGiven)
{
    // Not a valid chord: the naming panel shows instead of the tabs.
    window->ShowForm(false, false, false);
    QApplication::processEvents();
    EXPECT_TRUE(child<QWidget>("Frame1")->isVisible());
    EXPECT_FALSE(child<QTabWidget>("SSTab1")->isVisible());
    auto *list = child<QListWidget>("List1");
    // All six strings sound (mute 0 in SetUp), so there are six rows; row 0 carries note class 8
    // as its item data.
    ASSERT_EQ(list->count(), 6);
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), 8);
    auto *name = child<QLineEdit>("txtName");
    EXPECT_EQ(name->text(), data.strings.text(1026));
    grab("anonchords-naming");

    // Clearing the name and pressing OK leaves the window open and asks for one dialogue.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::mouseClick(child<QPushButton>("ssCommand1"), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogues.requests.size(), 1);

    list->setCurrentRow(2); // G#: the root follows the line
    EXPECT_EQ(child<QComboBox>("CmbRoot")->currentIndex(), 11);
    // txtName's maxLength of 8 cuts the nine typed characters to "m7b5+Xtr".
    QTest::keyClicks(name, QStringLiteral("m7b5+Xtra"));
    EXPECT_EQ(name->text(), "m7b5+Xtr");
    QTest::mouseClick(child<QPushButton>("ssCommand1"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    // With host pointer 0 the host stores the base as a new chord, so slot 1 holds the typed name
    // and root class 12 taken from List1 row 2.
    ASSERT_EQ(chords->Count(), 1);
    EXPECT_EQ(chords->slot(1)->Description(), "m7b5+Xtr");
    EXPECT_EQ(chords->slot(1)->RootNote, 12);
}

TEST(AnonChordsPlacement, CentredAcrossATenthDown)
{
    // Traces: x = 100 + (800 − 400) / 2 = 300 and y = 50 + (600 − 300) / 10 = 80. When the window
    // is larger than the area, x goes negative (−50) while y stays at 0 rather than −10.
    EXPECT_EQ(AnonChords::placement(QRect(100, 50, 800, 600), QSize(400, 300)), QPoint(300, 80));
    EXPECT_EQ(AnonChords::placement(QRect(0, 0, 300, 200), QSize(400, 300)), QPoint(-50, 0));
}
