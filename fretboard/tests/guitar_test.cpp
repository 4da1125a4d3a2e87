// The fretboard window's logic: markers, colours, hit testing, clicks, labels and pegs.
#include "fretfixture.h"
#include "guitardesign.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// `orientation` is 1 for right-handed and -1 for left-handed, and `mirror` is 1 for the lap view
// and -1 for the mirror view.
struct View
{
    int orientation;
    int mirror;
    const char *name;
};
const View kViews[] = {{1, 1, "right-handed lap"},
                       {1, -1, "right-handed mirror"},
                       {-1, 1, "left-handed lap"},
                       {-1, -1, "left-handed mirror"}};

class GuitarTest : public ::testing::TestWithParam<View>
{
protected:
    // Each test gets a fresh fixture, so the capo, task and chord changes of one test cannot leak
    // into the next.
    void SetUp() override
    {
        fx = std::make_unique<FretFixture>();
        fx->guitar->setLayout(fx->layout(GetParam().orientation, GetParam().mirror));
    }
    Guitar &guitar() { return *fx->guitar; }
    ChordObject &chords() { return *fx->chords; }
    // The turned point at the centre of marker (s, f), as the window passes a mouse position.
    QPointF centreOf(int s, int f)
    {
        // `ShapeFromFretString` takes the fret first, the reverse of this helper's (string, fret)
        // order.
        const Guitar::Shape m = guitar().Shape2(guitar().ShapeFromFretString(f, s));
        return guitar().layout()->toWindow(m.onWindow.centre());
    }
    bool moveTo(int s, int f)
    {
        const QPointF p = centreOf(s, f);
        // The result is true only when a visible, clickable marker is hit. The hit string and fret
        // it records are what the next `MouseDown` acts on.
        return guitar().MouseMove(p.x(), p.y());
    }
    Guitar::Shape marker(int s, int f) { return guitar().Shape2(guitar().ShapeFromFretString(f, s)); }
    // C major: C E G.
    void cMajor()
    {
        // Root 4 with type 0 is C major. All six strings then start silent, so nothing is held
        // before a click.
        fx->setChord(4, 0);
        guitar().SeeChordNotes(true);
        guitar().InitialiseStringsSilent(-1);
    }

    std::unique_ptr<FretFixture> fx;
};

// In every view and on every shipped picture, marker (s, f) sits on the picture's string s
// (string 1 the lowest, thickest) between fret wires f - 1 and f (on the nut for f = 0).
TEST_P(GuitarTest, MarkersSitOnTheirStringAndFretOfThePicture)
{
    // Runs over every shipped design, not only the default picture the fixture's layout uses.
    for (const QString &name : guitarDesignNames()) {
        SCOPED_TRACE(name.toStdString());
        const GuitarLayout layout = fx->layout(GetParam().orientation, GetParam().mirror, name);
        guitar().setLayout(layout);
        const DesignGeometry drawn = designGeometry(guitarDesign(name));
        const int n = layout.numberFrets();
        ASSERT_EQ(guitar().markerCount(), 6 * (n + 1));
        for (int s = 1; s <= 6; ++s) {
            for (int f = 0; f <= n; ++f) {
                // Markers are numbered string by string. With 20 frets, string 2 fret 3 is 1 * 21
                // + 3 = 24.
                const int index = (s - 1) * (n + 1) + f;
                ASSERT_EQ(guitar().ShapeFromFretString(f, s), index);
                const Guitar::Shape m = guitar().Shape2(index);
                EXPECT_EQ(m.index, index);
                EXPECT_EQ(m.onWindow.width, layout.shapeWidth());
                // The marker centre is mapped back to picture pixels so it can be compared with
                // the design's own string and wire positions, to within one pixel.
                const QPointF p = layout.windowToPicture(m.onWindow.centre());
                EXPECT_NEAR(p.y(), drawn.stringY(s, p.x()), 1.0) << s << "/" << f;
                if (f == 0) {
                    EXPECT_NEAR(p.x(), drawn.wireX(0), 1.0);
                } else {
                    EXPECT_GT(p.x(), drawn.wireX(f - 1));
                    EXPECT_LT(p.x(), drawn.wireX(f));
                }
            }
        }
        // `setLayout` passes the picture's fret count on to the finder.
        EXPECT_EQ(fx->finder.NumberFrets(), n) << "the finder learns the guitar's frets";
    }
    // An index outside 0..markerCount-1 gives a shape whose index is -1.
    EXPECT_EQ(guitar().Shape2(-1).index, -1);
    EXPECT_EQ(guitar().Shape2(guitar().markerCount()).index, -1);
}

TEST_P(GuitarTest, ChordTonesAreOutlinedInTheirColoursAndOnlyTheyCanBeClicked)
{
    // Shows every position first, so the test proves that `cMajor` narrows visibility and clicks
    // to chord tones.
    guitar().SeeAllNotes(-1); // every position clickable first
    cMajor();
    const int n = guitar().NumberFrets();
    for (int s = 1; s <= 6; ++s) {
        for (int f = 0; f <= n; ++f) {
            // A positive value is the chord-tone number, used 1-based to pick the colour from
            // `NoteColours`.
            const int k = fx->finder.FretboardChordNote(s, f);
            const Guitar::Shape m = marker(s, f);
            EXPECT_EQ(m.visible, k > 0) << s << "/" << f;
            EXPECT_EQ(guitar().HitY(f, s) > 0, k > 0) << s << "/" << f;
            EXPECT_EQ(moveTo(s, f), k > 0) << s << "/" << f;
            if (k > 0) {
                EXPECT_EQ(guitar().hitString(), s);
                EXPECT_EQ(guitar().hitFret(), f);
                EXPECT_EQ(m.borderColour, guitar().NoteColours[size_t(k - 1)]);
                EXPECT_FALSE(m.filled);
                EXPECT_EQ(m.borderWidth, 2);
            }
        }
    }
    // String 2 (A) fret 3 is the root C: yellow; string 1 open (E) the third: green.
    EXPECT_EQ(marker(2, 3).borderColour, QColor(255, 255, 0));
    EXPECT_EQ(marker(1, 0).borderColour, QColor(0, 255, 0));
    // Between markers nothing is hit.
    const QPointF between = (centreOf(2, 3) + centreOf(3, 3)) / 2;
    // The midpoint between two adjacent strings at the same fret lies outside both markers.
    EXPECT_FALSE(guitar().MouseMove(between.x(), between.y()));
}

TEST_P(GuitarTest, LeftClickHoldsTheNoteAndThinsTheOtherChordTones)
{
    cMajor();
    QSignalSpy help(&guitar(), &Guitar::helpRequested);
    QSignalSpy buttons(&guitar(), &Guitar::stringButtonChanged);
    ASSERT_TRUE(moveTo(2, 3));
    guitar().MouseDown(true);
    EXPECT_EQ(help.count(), 1);
    EXPECT_EQ(chords().Mute(2), 0);
    EXPECT_EQ(chords().Fret(2), 3);
    EXPECT_EQ(chords().Note(2), fx->finder.FretboardNote(2, 3));
    EXPECT_EQ(chords().Interval(2), 1) << "the root";
    // Labels are 0-based, so label 1 belongs to string 2.
    EXPECT_EQ(guitar().labelText(1), QStringLiteral("C"));
    EXPECT_EQ(guitar().HeldMarker(2), guitar().ShapeFromFretString(3, 2));
    const Guitar::Shape held = marker(2, 3);
    EXPECT_TRUE(held.visible && held.filled);
    EXPECT_EQ(held.fillColour, QColor(255, 255, 0));
    EXPECT_EQ(held.borderWidth, 2);
    // The other chord tones of string 2 (E at fret 7, G at fret 10) are thin outlines.
    for (int f : {7, 10}) {
        EXPECT_TRUE(marker(2, f).visible);
        EXPECT_FALSE(marker(2, f).filled);
        EXPECT_EQ(marker(2, f).borderWidth, 1);
    }
    // The string button takes the marker's colour and is enabled (the sound switch is down).
    ASSERT_FALSE(buttons.isEmpty());
    bool coloured = false;
    // The signal carries the 0-based string, an enabled flag and the colour. The held colour must
    // appear in at least one emission for string 2.
    for (const auto &call : buttons)
        coloured |= call.at(0).toInt() == 1 && call.at(2).value<QColor>() == QColor(255, 255, 0);
    EXPECT_TRUE(coloured);

    // The other button on the same string empties it: "X", open string, outlines of border 2.
    buttons.clear();
    ASSERT_TRUE(moveTo(2, 3));
    // The other button on the held marker clears the string back to the open note.
    guitar().MouseDown(false);
    EXPECT_EQ(chords().Mute(2), -1);
    EXPECT_EQ(chords().Fret(2), 0);
    EXPECT_EQ(chords().Note(2), fx->finder.OpenString(2));
    EXPECT_EQ(guitar().labelText(1), QStringLiteral("X"));
    for (int f : {3, 7, 10}) {
        EXPECT_FALSE(marker(2, f).filled);
        EXPECT_EQ(marker(2, f).borderWidth, 2);
    }
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(buttons.last().at(0).toInt(), 1);
    EXPECT_FALSE(buttons.last().at(1).toBool());
    EXPECT_EQ(buttons.last().at(2).value<QColor>(), QColor(0xC0, 0xC0, 0xC0));
}

TEST_P(GuitarTest, WithACapoLowerFretsShowNothingAndTheCapoFretFillsBlack)
{
    // With capo 3, frets 0 to 2 lie below the capo.
    fx->setCapo(3);
    cMajor();
    for (int s = 1; s <= 6; ++s) {
        for (int f = 0; f < 3; ++f) {
            EXPECT_FALSE(marker(s, f).visible) << s << "/" << f;
            EXPECT_FALSE(moveTo(s, f)) << s << "/" << f;
        }
    }
    // Even with all notes shown, positions below the capo stay hidden and unclickable, while the
    // capo fret itself shows.
    guitar().SeeAllNotes(-1);
    for (int s = 1; s <= 6; ++s) {
        for (int f = 0; f < 3; ++f) {
            EXPECT_FALSE(marker(s, f).visible);
            EXPECT_FALSE(moveTo(s, f));
        }
        EXPECT_TRUE(marker(s, 3).visible);
    }
    // Above the capo a held note takes its chord-tone colour; at the capo fret it is black.
    cMajor();
    ASSERT_TRUE(moveTo(4, 5)); // G string fret 5 = C
    guitar().MouseDown(true);
    EXPECT_EQ(marker(4, 5).fillColour, QColor(255, 255, 0));
    // E string (1) at the capo fret 3 sounds G.
    ASSERT_TRUE(moveTo(1, 3));
    guitar().MouseDown(true);
    EXPECT_TRUE(marker(1, 3).filled);
    EXPECT_EQ(marker(1, 3).fillColour, QColor(Qt::black));
    EXPECT_EQ(chords().Fret(1), 3);
    EXPECT_EQ(guitar().labelText(0), QStringLiteral("G"));
}

TEST_P(GuitarTest, ClicksAreIgnoredInTheLibraryAndStoredChordTasks)
{
    cMajor();
    // Both tasks must leave the chord untouched and request no help.
    for (int task : {Guitar::kLibraryTask, Guitar::kStoredTask}) {
        fx->task = task;
        QSignalSpy help(&guitar(), &Guitar::helpRequested);
        moveTo(2, 3);
        guitar().MouseDown(true);
        guitar().LabelMouseDown(1, true);
        EXPECT_EQ(chords().Mute(2), -1) << task;
        EXPECT_FALSE(marker(2, 3).filled);
        EXPECT_EQ(help.count(), 0);
    }
}

TEST_P(GuitarTest, LabelClicksMuteOrClearTheString)
{
    cMajor();
    ASSERT_TRUE(moveTo(2, 3));
    guitar().MouseDown(true);
    // The tooltip appears only while the string has a held note. It is empty once the string is
    // muted.
    EXPECT_EQ(guitar().labelToolTip(1), fx->strings.text(110));
    guitar().LabelMouseDown(1, true);
    // The label's left button mutes the string (-2) with thin outlines. Its other button clears it
    // (-1) to fret 0, with outlines of border 2 as in the earlier test.
    EXPECT_EQ(chords().Mute(2), -2);
    EXPECT_EQ(guitar().labelText(1), QStringLiteral("X"));
    EXPECT_TRUE(guitar().labelToolTip(1).isEmpty());
    for (int f : {3, 7, 10}) {
        EXPECT_FALSE(marker(2, f).filled) << f;
        EXPECT_EQ(marker(2, f).borderWidth, 1) << f;
    }
    // A left click on one of its notes sounds the string again; the label's other button
    // silences it.
    ASSERT_TRUE(moveTo(2, 7));
    guitar().MouseDown(true);
    EXPECT_EQ(chords().Mute(2), 0);
    EXPECT_EQ(chords().Fret(2), 7);
    EXPECT_EQ(guitar().labelText(1), QStringLiteral("E"));
    guitar().LabelMouseDown(1, false);
    EXPECT_EQ(chords().Mute(2), -1);
    EXPECT_EQ(chords().Fret(2), 0);
    EXPECT_EQ(guitar().labelText(1), QStringLiteral("X"));
}

TEST_P(GuitarTest, ScaleColoursAndHiding)
{
    // Colours here come from the scale array, not from chord tones, because no chord is set.
    chords().ScaleRoot = 3; // C
    chords().fillScaleArray(4, 2741);
    guitar().SeeAllNotes(-1);
    EXPECT_EQ(marker(2, 3).borderColour, QColor(255, 255, 0)) << "the scale's root C is yellow";
    EXPECT_EQ(marker(2, 2).borderColour, QColor(255, 0, 0)) << "B, a scale note, is red";
    EXPECT_EQ(marker(2, 1).borderColour, QColor(255, 255, 255)) << "A sharp, outside the scale, is white";
    EXPECT_TRUE(marker(2, 1).visible);
    EXPECT_FALSE(marker(2, 1).filled);
    // With all notes shown, even the last fret of string 6 can be hit.
    EXPECT_TRUE(moveTo(6, guitar().NumberFrets()));
    // Hiding all notes leaves every marker invisible but filled, and nothing can be hit.
    guitar().SeeAllNotes(0);
    for (int i = 0; i < guitar().markerCount(); ++i) {
        EXPECT_FALSE(guitar().Shape2(i).visible);
        EXPECT_TRUE(guitar().Shape2(i).filled);
    }
    EXPECT_FALSE(moveTo(2, 3));
    EXPECT_EQ(guitar().HitX(3), -guitar().ShapeWidth());
}

TEST_P(GuitarTest, SilentStringsAutoHoldAndQuickDisplay)
{
    fx->setCapo(2);
    // With capo 2, each silenced string rests at fret 2 and sounds its open note plus 2, for
    // example E to F#.
    guitar().InitialiseStringsSilent(-1);
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(chords().Mute(s), -1);
        EXPECT_EQ(chords().Fret(s), 2);
        EXPECT_EQ(chords().Note(s), fx->finder.OpenString(s) + 2);
        EXPECT_EQ(guitar().labelText(s - 1), QStringLiteral("X"));
    }
    // Passing 0 shows each string's note at the capo instead of "X".
    guitar().InitialiseStringsSilent(0);
    const QStringList names = {"F#", "B", "E", "A", "C#", "F#"};
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(guitar().labelText(s - 1), names[s - 1]);

    // A chord in slot 0: strings 2..5 held, 1 and 6 muted.
    fx->setCapo(0);
    fx->setChord(4, 0);
    // Strings 1 and 6 are muted (-2), so only strings 2 to 5 are held: x3201x.
    const int frets[6] = {0, 3, 2, 0, 1, 0};
    for (int s = 1; s <= 6; ++s) {
        chords().setFret(s, int16_t(frets[s - 1]));
        chords().setMute(s, s == 1 || s == 6 ? -2 : 0);
    }
    guitar().AutoHoldString();
    for (int s = 1; s <= 6; ++s) {
        if (s == 1 || s == 6) {
            EXPECT_EQ(guitar().HeldMarker(s), -1);
            EXPECT_EQ(guitar().labelText(s - 1), QStringLiteral("X"));
        } else {
            EXPECT_EQ(guitar().HeldMarker(s), guitar().ShapeFromFretString(frets[s - 1], s));
            EXPECT_TRUE(marker(s, frets[s - 1]).filled);
        }
    }
    // With no capo the capo fret is 0, so held open string 4 is filled black.
    EXPECT_EQ(marker(4, 0).fillColour, QColor(Qt::black)) << "an open string is held at the capo";

    // Sequence position 7 plays stored slot 3: A minor x02210.
    chords().setSelection(3);
    const int am[6] = {-1, 0, 2, 2, 1, 0};
    for (int s = 1; s <= 6; ++s) {
        // Muted strings store fret 0 with mute -2.
        chords().setFret(s, int16_t(am[s - 1] < 0 ? 0 : am[s - 1]));
        chords().setMute(s, am[s - 1] < 0 ? -2 : 0);
    }
    // Slot 0 is reselected, so `QuickDisplay` must find slot 3 through the sequence source, not
    // through the current selection.
    chords().setSelection(0);
    // The source maps sequence pointer 7 to slot 3 and every other pointer to slot 0.
    guitar().setSequenceChordSource([](int pointer) { return pointer == 7 ? 3 : 0; });
    guitar().QuickDisplay(7);
    EXPECT_FALSE(marker(2, 3).visible) << "the chord shown before is hidden";
    EXPECT_EQ(guitar().HeldMarker(1), -1);
    for (int s = 2; s <= 6; ++s) {
        const Guitar::Shape m = marker(s, am[s - 1]);
        EXPECT_TRUE(m.visible && m.filled) << s;
        // A quick display fills and outlines its held markers in white, not in chord-tone colours.
        EXPECT_EQ(m.fillColour, QColor(Qt::white));
        EXPECT_EQ(m.borderColour, QColor(Qt::white));
        EXPECT_EQ(guitar().HeldMarker(s), guitar().ShapeFromFretString(am[s - 1], s));
    }
}

TEST_P(GuitarTest, MelodyNotesSoundUntilTimer2AndTheOtherButtonTakesThemBack)
{
    cMajor();
    chords().setLeadNotes(true);
    // A 5 ms interval makes the note-off arrive quickly. The wait below allows up to two seconds
    // for it.
    guitar().Timer2().setInterval(5);
    QSignalSpy notes(&guitar(), &Guitar::playNote);
    ASSERT_TRUE(moveTo(3, 5)); // D string fret 5 = G
    guitar().MouseDown(true);
    const int g = fx->finder.FretboardNote(3, 5);
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes.at(0).at(0).toInt(), g);
    // The second argument is true for note-on and false for note-off.
    EXPECT_TRUE(notes.at(0).at(1).toBool());
    EXPECT_EQ(chords().workMelody()->numberNotes(), 1);
    ASSERT_TRUE(notes.wait(2000));
    EXPECT_EQ(notes.at(1).at(0).toInt(), g);
    EXPECT_FALSE(notes.at(1).at(1).toBool());
    // The other button takes the melody note back, leaving the working melody empty.
    guitar().MouseDown(false);
    EXPECT_EQ(chords().workMelody()->numberNotes(), 0);
}

TEST_P(GuitarTest, PegsAndTop)
{
    EXPECT_EQ(guitar().PegNumber, 6);
    QSignalSpy direction(&guitar(), &Guitar::pegDirectionChanged);
    QSignalSpy clicked(&guitar(), &Guitar::pegClicked);
    // A point high on peg 2 (0.8) sets `PegUp` and a low one (0.2) clears it. Each change emits
    // `pegDirectionChanged`.
    guitar().PegMouseMove(2, 0.8);
    EXPECT_TRUE(guitar().PegUp);
    guitar().PegMouseMove(2, 0.2);
    EXPECT_FALSE(guitar().PegUp);
    EXPECT_EQ(direction.count(), 2);
    // Peg index 2 is 0-based, while `PegNumber` and the emitted value are 1-based, here 3.
    guitar().PegClick(2);
    EXPECT_EQ(guitar().PegNumber, 3);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 3);
    // An index outside 0..5 leaves `PegNumber` unchanged and emits nothing.
    guitar().PegClick(9); // no such peg
    EXPECT_EQ(guitar().PegNumber, 3);
    // For an inner height of 9000 twips the result is `VerticalAdjust - MiddlePosition + 4500`,
    // half that height.
    EXPECT_DOUBLE_EQ(guitar().setTop(9000), guitar().VerticalAdjust() - guitar().MiddlePosition() + 4500);
    // Each peg button's rectangle must equal the layout's peg position mapped into window
    // coordinates.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(guitar().pegRect(i), guitar().layout()->onWindow(guitar().layout()->peg(i)));
}

// The suffix joins Right or Left with Lap or Mirror, for example RightMirror.
INSTANTIATE_TEST_SUITE_P(FourViews, GuitarTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<View> &info) {
                             return std::string(info.param.orientation == 1 ? "Right" : "Left") +
                                    (info.param.mirror == 1 ? "Lap" : "Mirror");
                         });

} // namespace
