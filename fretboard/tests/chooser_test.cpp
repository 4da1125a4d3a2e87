// The chord picture chooser run by ChordGraphics against a real chdPics control and the finder.
#include "chdpics.h"
#include "chdpicschooser.h"
#include "chordgraphics.h"
#include "fretfixture.h"

#include <QApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class ChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fx.task = 1; // Library chords
        fx.guitar->setLayout(fx.layout(1, 1));
        graphics = std::make_unique<ChordGraphics>(*fx.chords, fx.filer, fx.finder, *fx.guitar, state, fx.dialogues,
                                                   fx.strings);
        graphics->setTaskSource([this] { return fx.task; });
        control.resize(3360 / 15, 1452 / 15);
        // The main window's handling of a scroll: action 210 shows the next page.
        QObject::connect(&control, &shapeDeck::chdPics::Change, [this] {
            if (graphics->chooserChanged()) {
                ++userScrolls;
                graphics->ShowExperts(chooser, 5);
            }
        });
    }
    shapeDeck::PictureSlot *slot(int k) const { return control.StdImage(k); }
    // The chooser picture fingering `position` (1-based) of the result list should show.
    QImage expectedPicture(int position)
    {
        for (int s = 1; s <= 6; ++s)
            (void)graphics->workingFingering().SetFretHeld(s, fx.finder.EnumExpertResult(position, s));
        return graphics->foundChordPicture(control.pictureGeometry(0).size());
    }
    void expectPage(int offset)
    {
        const int found = fx.finder.NumberExpertChords();
        for (int k = 0; k < ChordGraphics::kPictures; ++k) {
            SCOPED_TRACE(k);
            if (offset + k < found) {
                ASSERT_TRUE(slot(k)->isVisibleTo(&control));
                EXPECT_EQ(slot(k)->Picture().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                          expectedPicture(offset + k + 1));
            } else {
                EXPECT_FALSE(slot(k)->isVisibleTo(&control));
            }
        }
    }
    void expectCurrentChordIs(int position)
    {
        for (int s = 1; s <= 6; ++s) {
            const int f = fx.finder.EnumExpertResult(position, s);
            if (f < 0) {
                EXPECT_EQ(fx.chords->Mute(s), -2) << s;
            } else {
                EXPECT_EQ(fx.chords->Mute(s), 0) << s;
                EXPECT_EQ(fx.chords->Fret(s), f) << s;
                EXPECT_EQ(fx.guitar->HeldMarker(s), fx.guitar->ShapeFromFretString(f, s)) << s;
            }
        }
    }

    FretFixture fx;
    ChooserState state;
    std::unique_ptr<ChordGraphics> graphics;
    shapeDeck::chdPics control;
    ChdPicsChooser chooser{control};
    int userScrolls = 0;
};

// Library chords: the chord book's shapes come first; scrolling past them searches for more.
TEST_F(ChooserTest, BookShapesThenMoreFingeringsPageByPage)
{
    fx.setChord(4, 0); // C major
    QSignalSpy expertButton(graphics.get(), &ChordGraphics::expertButtonShown);
    graphics->SelectAllChordButtons(chooser, true);
    const int book = fx.finder.NumberExpertChords();
    ASSERT_GE(book, 1);
    ASSERT_LE(book, 5);
    EXPECT_EQ(userScrolls, 0) << "the program's own scrolling runs nothing";
    EXPECT_TRUE(fx.finder.ScrollWithoutSearch()) << "book shapes only: no search yet";
    EXPECT_EQ(control.Max(), 2);
    EXPECT_EQ(control.Value(), 2);
    EXPECT_EQ(control.Caption(), fx.strings.text(468));
    ASSERT_FALSE(expertButton.isEmpty());
    EXPECT_TRUE(expertButton.last().at(0).toBool());
    expectPage(0);
    EXPECT_EQ(state.SelectedPicture, 0);
    EXPECT_EQ(slot(0)->BorderStyle(), 1);
    expectCurrentChordIs(1);

    // The user scrolls one page down: a search adds fingerings beyond the book's.
    control.setValue(1);
    EXPECT_EQ(userScrolls, 1);
    EXPECT_FALSE(fx.finder.ScrollWithoutSearch());
    const int found = fx.finder.NumberExpertChords();
    EXPECT_GT(found, book);
    EXPECT_EQ(graphics->LastAutoLimit, fx.finder.MaxAutoChords());
    EXPECT_EQ(control.Max(), int(std::abs(std::nearbyint(found / 5.0))));
    EXPECT_EQ(control.TickCount(), control.Max() + 1);
    EXPECT_EQ(graphics->pageOffset(), std::abs(control.Max() - control.Value()) * 5);
    expectPage(graphics->pageOffset());
    const QString dir = qEnvironmentVariable("TBN_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        control.grab().save(dir + QStringLiteral("/chooser.png"));
        control.grab().scaled(control.size() * 3).save(dir + QStringLiteral("/chooser_x3.png"));
    }
    EXPECT_EQ(state.SelectedPicture, -1);
    EXPECT_EQ(slot(0)->BorderStyle(), 0);

    // A click on picture 3 makes that fingering the current chord and moves the frame.
    state.ClickedPicture = 3;
    graphics->SelectAllChordButtons(chooser, false);
    EXPECT_EQ(state.SelectedPicture, 3);
    EXPECT_EQ(slot(3)->BorderStyle(), 1);
    expectCurrentChordIs(3 + (control.Max() - control.Value()) * 5 + 1);
}

// Without the chord book the first call searches at once.
TEST_F(ChooserTest, WithoutTheBookTheFirstPageIsSearched)
{
    fx.finder.SetIncludeStandards(false);
    fx.setChord(6, fx.type(QStringLiteral("m7"))); // D minor seventh
    graphics->SelectAllChordButtons(chooser, true);
    EXPECT_GE(fx.finder.NumberExpertChords(), 5);
    expectPage(graphics->pageOffset());
    expectCurrentChordIs(graphics->pageOffset() + 1);
}

// The user's limits: one search, the first fingering selected, or a message when none fit.
TEST_F(ChooserTest, UserLimitSearch)
{
    fx.finder.SetExpertFormSearch(true);
    fx.finder.SetIncludeStandards(false);
    fx.setChord(4, 0);
    QSignalSpy title(graphics.get(), &ChordGraphics::filterTitleRefreshRequested);
    graphics->SelectAllChordButtons(chooser, true);
    const int found = fx.finder.NumberExpertChords();
    ASSERT_GT(found, 0);
    EXPECT_EQ(title.count(), 1);
    EXPECT_EQ(control.Max(), std::abs(int(std::nearbyint(found / 5.0 + 0.4)) - 1));
    EXPECT_EQ(control.Value(), control.Max());
    EXPECT_EQ(state.SelectedPicture, 0);
    expectPage(0);
    expectCurrentChordIs(1);

    // Limits nothing fits: three strings for a three-note chord, frets 10..11, no open strings
    // there, and only one string pressed.
    ASSERT_EQ(fx.finder.SetStringsFrom(4), FinderStatus::Ok);
    ASSERT_EQ(fx.finder.SetStringsTo(6), FinderStatus::Ok);
    ASSERT_EQ(fx.finder.SetStartFret(10), FinderStatus::Ok);
    ASSERT_EQ(fx.finder.SetTopFret(11), FinderStatus::Ok);
    ASSERT_EQ(fx.finder.SetMaxFretDiff(1), FinderStatus::Ok);
    ASSERT_EQ(fx.finder.SetMaxPressedStrings(1), FinderStatus::Ok);
    ASSERT_EQ(fx.finder.SetAllowOpenBelow(0), FinderStatus::Ok);
    fx.finder.SetScrollWithoutSearch(false);
    graphics->ShowExperts(chooser, 0);
    ASSERT_EQ(fx.finder.NumberExpertChords(), 0);
    EXPECT_EQ(control.Caption(), fx.strings.text(474));
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(fx.chords->Mute(s), -1);
    expectPage(0);
}

TEST_F(ChooserTest, SevenNotesAreNotSearched)
{
    fx.setChord(4, 0);
    ASSERT_EQ(fx.finder.InitChord(4, 0b10101101101), FinderStatus::Ok); // 7 notes
    ASSERT_GT(fx.finder.NumberNotesInChord(), 6);
    fx.finder.SetScrollWithoutSearch(false);
    graphics->ShowExperts(chooser, 0);
    ASSERT_EQ(fx.dialogues.requests.size(), 1);
    EXPECT_EQ(fx.dialogues.requests[0].text, fx.strings.text(473));
    EXPECT_EQ(fx.finder.NumberExpertChords(), 0);
    expectPage(0);
}

} // namespace

// Pictures drawn while the chooser is still hidden (a window being prepared) have the size the
// slots get when it is shown, so that nothing is stretched.
TEST_F(ChooserTest, PicturesDrawnBeforeTheChooserIsShownFitTheirSlots)
{
    shapeDeck::chdPics hidden;
    hidden.resize(540, 230);
    ChdPicsChooser hiddenChooser{hidden};
    fx.setChord(4, 0); // C major
    graphics->SelectAllChordButtons(hiddenChooser, true);
    hidden.show();
    QCoreApplication::processEvents();
    const shapeDeck::PictureSlot *first = hidden.StdImage(0);
    ASSERT_FALSE(first->Picture().isNull());
    EXPECT_EQ(first->Picture().size(), first->size());
    EXPECT_GT(first->width(), 80);
}
