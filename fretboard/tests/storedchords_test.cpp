// Storing the current chord and drawing the stored-chord buttons; chord-book fingerings with a capo.
#include "chordgraphics.h"
#include "fretfixture.h"

#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

namespace {

// The strip as the main window would hold it, recorded.
struct RecordingStrip : StoredChordStrip
{
    // Geometry handed out as the first button's place; the storing test expects button 1 at left 2
    // * 60 + 705 = 825, so the 60 gap and 705 width set each later position.
    QRectF first{60, 30, 705, 650};
    // One recorded button; placeButton fills geometry and tag, setButtonPicture fills picture, so
    // either can arrive first and a later call for the same index overwrites only its own fields.
    struct Button
    {
        QRectF geometry;
        QString tag;
        QImage picture;
    };
    // Keyed by button index, so only the indices actually placed or pictured appear, which the
    // tests check with count(0) and empty().
    std::map<int, Button> buttons;
    // Last value passed to setBankSliderValue; it starts at 0 so a test can tell a bank was never
    // set.
    int bank = 0;

    QRectF firstButtonGeometry() const override { return first; }
    void placeButton(int index, const QRectF &geometry, const QString &tag) override
    {
        buttons[index].geometry = geometry;
        buttons[index].tag = tag;
    }
    // The chord diagram is ignored; only the finished picture is kept for pixel checks.
    void setButtonPicture(int index, const QImage &picture, const ChordDiagram &) override
    {
        buttons[index].picture = picture;
    }
    void setBankSliderValue(int value) override { bank = value; }
};

// Builds a ChordGraphics over the fixture's chords, filer, finder, guitar, dialogues and strings,
// with the recording strip as its button strip.
class StoredChordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The guitar gets orientation 1, mirror 1 before ChordGraphics is built over it.
        fx.guitar->setLayout(fx.layout(1, 1));
        graphics = std::make_unique<ChordGraphics>(*fx.chords, fx.filer, fx.finder, *fx.guitar, state, fx.dialogues,
                                                   fx.strings);
        graphics->setStrip(&strip);
    }
    // Slot 0: C major with these frets (-1 not played).
    void base(const std::array<int, 6> &frets)
    {
        // setChord(4, 0) is C major; each string is then overwritten from frets.
        fx.setChord(4, 0);
        for (int s = 1; s <= 6; ++s) {
            const int v = frets[size_t(s - 1)];
            // A muted string (-1) is put at the capo fret with mute -2 and the note of the open
            // string; e.g. {-1, 3, ...} gives string 1 fret CapoFretPosition, mute -2, note
            // FretboardNote(1, 0), and string 2 fret 3, mute 0, note FretboardNote(2, 3).
            fx.chords->setFret(s, int16_t(v < 0 ? fx.finder.CapoFretPosition() : v));
            fx.chords->setMute(s, int16_t(v < 0 ? -2 : 0));
            fx.chords->setNote(s, fx.finder.FretboardNote(s, v < 0 ? 0 : v));
        }
        fx.chords->setName(QStringLiteral("maj"));
    }

    FretFixture fx;
    ChooserState state;
    RecordingStrip strip;
    // Declared after strip and state, so it is destroyed before them and its pointer to strip
    // stays valid for its whole life.
    std::unique_ptr<ChordGraphics> graphics;
};

struct SpanCase
{
    const char *name;
    std::array<int, 6> frets;
    int capo;
    // Whether saving this chord must first ask a yes/no question.
    bool asks;
};

class FingerSpanTest : public StoredChordsTest, public ::testing::WithParamInterface<SpanCase>
{
};

TEST_P(FingerSpanTest, WideChordsAskBeforeStoring)
{
    const SpanCase &c = GetParam();
    fx.setCapo(c.capo);
    base(c.frets);
    // Only one answer is queued; a No stops the save before anything is stored.
    fx.dialogues.answers = {DialogueService::Answer::No};
    const int slot = graphics->SaveSequenceChord(false, 0);
    if (c.asks) {
        ASSERT_EQ(fx.dialogues.requests.size(), 1);
        EXPECT_EQ(fx.dialogues.requests[0].text, fx.strings.text(45));
        EXPECT_EQ(fx.dialogues.requests[0].title, fx.strings.text(46));
        EXPECT_EQ(fx.dialogues.requests[0].buttons, DialogueService::Buttons::YesNo);
        EXPECT_EQ(slot, 0) << "No stores nothing";
        EXPECT_EQ(fx.chords->Count(), 0);
        fx.dialogues.answers = {DialogueService::Answer::Yes};
        // After a Yes the same chord goes into slot 1, the first free one.
        EXPECT_EQ(graphics->SaveSequenceChord(false, 0), 1);
    } else {
        EXPECT_TRUE(fx.dialogues.requests.isEmpty());
        EXPECT_EQ(slot, 1);
    }
    EXPECT_EQ(fx.chords->Count(), 1);
}

// The cases place the limit between a span of 5 to 8 (no question) and 5 to 9 (question); in
// OpenUpToFour and CapoThreeOpenUpToSeven the open strings, the frets at the capo and the muted
// strings are expected not to widen the span.
INSTANTIATE_TEST_SUITE_P(Cases, FingerSpanTest,
                         ::testing::Values(SpanCase{"FiveToNine", {5, 7, 7, 6, 9, 5}, 0, true},
                                           SpanCase{"FiveToEight", {5, 7, 7, 6, 8, 5}, 0, false},
                                           SpanCase{"OpenUpToFour", {0, 2, 4, 4, 0, -1}, 0, false},
                                           SpanCase{"CapoThreeOpenUpToSeven", {3, 5, 7, 7, 3, -1}, 3, false},
                                           SpanCase{"CapoThreeFourToNine", {4, 6, 9, -1, -1, -1}, 3, true}),
                         [](const ::testing::TestParamInfo<SpanCase> &info) { return std::string(info.param.name); });

TEST_F(StoredChordsTest, StoringFillsSlotsInOrderAndDrawsTheButtons)
{
    base({-1, 3, 2, 0, 1, 0});
    QSignalSpy changed(graphics.get(), &ChordGraphics::songChanged);
    QSignalSpy menus(graphics.get(), &ChordGraphics::menusEnabled);
    // With true the slot is described by the filer's short name for chord type 0, with false by
    // the working chord's own name, "maj", as the checks below show.
    EXPECT_EQ(graphics->SaveSequenceChord(true, 0), 1);
    EXPECT_EQ(graphics->SaveSequenceChord(false, 0), 2);
    EXPECT_EQ(fx.chords->Count(), 2);
    EXPECT_EQ(fx.chords->LastChord(), 2);
    EXPECT_EQ(fx.chords->Selection(), 0);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(menus.count(), 2);
    EXPECT_EQ(fx.chords->slot(1)->Description(), fx.filer.ShortName(0)) << "known: named by its chord type";
    EXPECT_EQ(fx.chords->slot(2)->Description(), QStringLiteral("maj"));
    for (int s = 1; s <= 6; ++s) {
        // The stored slot copies slot 0's frets and mutes string by string.
        EXPECT_EQ(fx.chords->ChordFret(2, s), fx.chords->ChordFret(0, s));
        EXPECT_EQ(fx.chords->ChordMute(2, s), fx.chords->ChordMute(0, s));
    }
    // Button 0 shows the working chord; it is drawn alongside the stored ones.
    ASSERT_EQ(strip.buttons.count(0), 1u);
    EXPECT_EQ(strip.buttons[0].tag, QStringLiteral("0"));
    EXPECT_EQ(strip.buttons[1].tag, QStringLiteral("1"));
    EXPECT_EQ(strip.buttons[0].geometry, QRectF(60, 30, 705, 650));
    EXPECT_EQ(strip.buttons[1].geometry, QRectF(2 * 60 + 705, 30, 705, 650));
    // A button picture is 47 by 43 pixels; pixel (46, 1), at its top right, carries the bank
    // colour.
    EXPECT_EQ(strip.buttons[1].picture.size(), QSize(47, 43));
    EXPECT_EQ(strip.buttons[1].picture.pixel(46, 1), BankColour(1).rgb()) << "bank 1's colour in the label band";
    EXPECT_EQ(strip.bank, 1);

    // A freed slot is used again before a new one.
    fx.chords->setSelection(1);
    // Clearing slot 1's name while it is selected frees it; the count drops to 1 while LastChord
    // stays 2, so the next save must find slot 1 rather than take slot 3.
    fx.chords->setName(QString());
    fx.chords->setSelection(0);
    fx.chords->setCount(1);
    EXPECT_EQ(graphics->SaveSequenceChord(false, 0), 1);
    EXPECT_EQ(fx.chords->LastChord(), 2);
    EXPECT_EQ(fx.chords->Count(), 2);

    // Editing overwrites its own slot and keeps the count.
    base({3, 3, 5, 5, 5, 3});
    // A non-zero second argument overwrites that slot and returns it; the count stays 2 and string
    // 3 now reads the new fret 5.
    EXPECT_EQ(graphics->SaveSequenceChord(false, 2), 2);
    EXPECT_EQ(fx.chords->Count(), 2);
    EXPECT_EQ(fx.chords->ChordFret(2, 3), 5);
}

TEST_F(StoredChordsTest, ButtonSixteenOpensBankTwo)
{
    // Index 15 sits at 15 * 60 + 14 * 705 = 10770; indices repeat every 15, so 16 lands where 1
    // does and 30 where 15 does.
    EXPECT_EQ(ChordGraphics::storedButtonGeometry(15, strip.first).left(), 15 * 60 + 14 * 705.0);
    EXPECT_EQ(ChordGraphics::storedButtonGeometry(16, strip.first),
              ChordGraphics::storedButtonGeometry(1, strip.first));
    EXPECT_EQ(ChordGraphics::storedButtonGeometry(30, strip.first),
              ChordGraphics::storedButtonGeometry(15, strip.first));
    base({-1, 3, 2, 0, 1, 0});
    // The sixteenth stored chord moves the strip to bank 2 and its button is placed at the strip's
    // start, left 60.
    for (int n = 1; n <= 16; ++n)
        ASSERT_EQ(graphics->SaveSequenceChord(false, 0), n);
    EXPECT_EQ(strip.bank, 2);
    EXPECT_EQ(fx.chords->BankNumber(), 2);
    EXPECT_EQ(strip.buttons[15].tag, QStringLiteral("15"));
    EXPECT_EQ(strip.buttons[15].geometry.left(), 60);
    EXPECT_EQ(strip.buttons[15].picture.pixel(46, 1), BankColour(2).rgb());
}

TEST_F(StoredChordsTest, TheLimitStoresNothingButMarksTheSong)
{
    base({-1, 3, 2, 0, 1, 0});
    // Selecting the limit opens every bank; selection then returns to the working slot 0 with
    // count and last chord both at the limit.
    fx.chords->setSelection(ChordObject::GetLimit); // opens every bank
    fx.chords->setSelection(0);
    fx.chords->setCount(ChordObject::GetLimit);
    fx.chords->setLastChord(ChordObject::GetLimit);
    QSignalSpy changed(graphics.get(), &ChordGraphics::songChanged);
    // With no free slot the save returns 0, shows one message built from texts 47 and 306 around
    // the count, and draws no button, yet still signals the song as changed once.
    EXPECT_EQ(graphics->SaveSequenceChord(false, 0), 0);
    ASSERT_EQ(fx.dialogues.requests.size(), 1);
    EXPECT_EQ(fx.dialogues.requests[0].text, fx.strings.text(47) + QStringLiteral("105") + fx.strings.text(306));
    EXPECT_EQ(fx.dialogues.requests[0].title, fx.strings.text(48));
    EXPECT_EQ(fx.chords->Count(), ChordObject::GetLimit);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(strip.buttons.empty());
    // Replacing a stored chord needs no free slot.
    EXPECT_EQ(graphics->SaveSequenceChord(false, 7), 7);
    EXPECT_EQ(fx.chords->Count(), ChordObject::GetLimit);
}

TEST_F(StoredChordsTest, AChordWithoutNotesIsNotStored)
{
    // All six strings muted: no note sounds.
    base({-1, -1, -1, -1, -1, -1});
    EXPECT_FALSE(graphics->CheckSavedChord());
    ASSERT_EQ(fx.dialogues.requests.size(), 1);
    EXPECT_EQ(fx.dialogues.requests[0].text, fx.strings.text(340));
    EXPECT_EQ(fx.dialogues.requests[0].title, fx.strings.text(341));
    // Unmuting string 4 alone is enough to pass, and no further message is shown.
    fx.chords->setMute(4, 0);
    EXPECT_TRUE(graphics->CheckSavedChord());
    EXPECT_EQ(fx.dialogues.requests.size(), 1);
}

// Chord-book fingerings with a capo: a shape that lands below the capo is taken an octave higher
// when the guitar has the frets for it, and left out otherwise.
TEST_F(StoredChordsTest, BookShapesBelowTheCapoMoveUpAnOctave)
{
    // Capo at fret 5: any book shape of A with a held fret below 5 lands under the capo.
    fx.setCapo(5);
    fx.setChord(1, 0); // A major
    ASSERT_TRUE(fx.filer.GetChordFile(0, 1));
    int below = -1;
    // Searches book places 1 to 5 (GetChord counts from 1) for the first shape whose lowest held
    // fret is below 5; 128 stands above any fret, so a shape with no held fret is never chosen.
    clsExpertChord shape;
    for (int p = 0; p < 5 && below < 0; ++p) {
        ASSERT_TRUE(fx.filer.GetChord(p + 1, shape));
        int lowest = 128;
        for (int s = 1; s <= 6; ++s)
            if (shape.FretHeld(s) >= 0)
                lowest = std::min<int>(lowest, shape.FretHeld(s));
        if (lowest < 5)
            below = p;
    }
    ASSERT_GE(below, 0) << "a shape of A lands below capo 5 (the open A shape)";
    fx.finder.InitExpertResult();
    // AddBookFingering takes the zero-based place, one less than GetChord's.
    ASSERT_TRUE(graphics->AddBookFingering(below));
    ASSERT_EQ(fx.finder.NumberExpertChords(), 1);
    for (int s = 1; s <= 6; ++s) {
        const int v = shape.FretHeld(s);
        // Held frets come back 12 higher (a fret 2 becomes 14) in both the finder's result and the
        // working fingering; muted strings keep their negative value.
        EXPECT_EQ(fx.finder.EnumExpertResult(1, s), v < 0 ? v : v + 12) << s;
        EXPECT_EQ(graphics->workingFingering().FretHeld(s), v < 0 ? v : v + 12) << s;
    }
    // Without the frets for it the shape is left out.
    fx.finder.InitExpertResult();
    ASSERT_EQ(fx.finder.SetNumberFrets(12), FinderStatus::Ok);
    // With only 12 frets the raised shape does not fit, so nothing is added.
    EXPECT_FALSE(graphics->AddBookFingering(below));
    EXPECT_EQ(fx.finder.NumberExpertChords(), 0);
    // A place without a shape record reports false.
    EXPECT_FALSE(graphics->AddBookFingering(7));

    // GetStandardsToBeSaved adds exactly the first usable one.
    ASSERT_EQ(fx.finder.SetNumberFrets(20), FinderStatus::Ok);
    fx.finder.InitExpertResult();
    // With 20 frets again, exactly one usable shape is added.
    graphics->GetStandardsToBeSaved();
    EXPECT_EQ(fx.finder.NumberExpertChords(), 1);
}

} // namespace
