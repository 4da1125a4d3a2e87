// Jazz backing and melody: rhythm choice, slotTable, chord tones, melody timing.

#include "enginesupport.h"
#include "messagetag.h"
#include "scaleplayer.h"

namespace {

// Status bytes of standard MIDI messages: 144 is a note-on and 128 a note-off, plus the zero-based
// channel. The backing therefore uses channel 13 and the melody channel 14, next to the guitar's
// channel 12.
constexpr int kJazz = 144 + 13;
constexpr int kMelodyOn = 144 + 14;
constexpr int kMelodyOff = 128 + 14;

// Fixture for the backing and melody tests. It fills chord slots 1 and 2, makes every string of
// every slot sound, selects the sequencer task and switches the backing on, so each test only
// writes a song and plays one pass.
class Jazz : public Engine
{
protected:
    void SetUp() override
    {
        Engine::SetUp();
        // The tests expect a backing root of 56 plus the root value: 60 for this slot and 62 for
        // slot 2.
        chords.slotTable[1] = FakeChord{};                          // root C (4)
        chords.slotTable[2] = chordOf({13, 18, 22, 25, 30, 34}, 6); // root D (6)
        // Every string sounds, so muted strings play no part in what the backing tests measure.
        for (auto &[slot, chord] : chords.slotTable) {
            chord.sounds.fill(true);
        }
        // Task 5 with the sequencer flag makes the pass play the song's cells rather than a single
        // chord.
        env.task = 5;
        env.sequencer = true;
        mci->JazzSequence = true;
    }
    // Writes cells 1..n in order, each with a chord slot, the pick `pick` and the mute flag, then
    // sets Last, start and finish to cover the whole song. For {1, 2}, cell 1 plays slot 1 and
    // cell 2 plays slot 2.
    void song(const std::vector<int16_t> &chordsInCells, int32_t pick = 1)
    {
        for (size_t i = 0; i < chordsInCells.size(); ++i) {
            const auto p = int16_t(i + 1);
            sequence->setPointer(p);
            sequence->setChordNumber(chordsInCells[i]); // selects the chord, as the grid does
            sequence->setStrumChoice(pick);
            sequence->setMuteValue(true);
        }
        sequence->Last = int16_t(chordsInCells.size());
        sequence->setStart(1);
        sequence->setFinish(sequence->Last);
    }
    // Gives all four patterns the same mask, so the rhythm does not depend on which pattern the
    // random choice lands on.
    void allMasks(int32_t mask)
    {
        for (int k = 0; k < 4; ++k) {
            mci->setNoteMask(k, mask);
        }
    }
    // Opens the output, plays one pass and returns every message that pass queued.
    std::vector<Queued> play()
    {
        open();
        mci->PlayOnce();
        return drainQueue();
    }
    // Keeps the messages with the given status, and `on` chooses between note starts and note
    // ends.
    static std::vector<Queued> channel(const std::vector<Queued> &all, int status, bool on)
    {
        return only(all, status, on);
    }
};

TEST_F(Jazz, WithRootChanceZeroEveryChordsLineStartsOnItsRoot)
{
    // Slot 2 sits in cells 2, 4 and 5, which are chords 1, 3 and 4 when counted from zero below.
    song({1, 2, 1, 2, 2, 1});
    // Several seeds are tried, since the line is random after its first note.
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        mci->seedRandom(seed);
        const auto ons = channel(play(), kJazz, true);
        ASSERT_FALSE(ons.empty());
        for (int chord = 0; chord < 6; ++chord) {
            // Each cell lasts one bar of 768 units, so chord k starts at k * 768.
            const double start = chord * 768.0;
            auto first = std::find_if(ons.begin(), ons.end(), [&](const Queued &q) { return q.units >= start; });
            ASSERT_NE(first, ons.end());
            // The expected first note is 60 for slot 1 and 62 for slot 2.
            EXPECT_EQ(first->data1, 56 + (chord == 1 || chord == 3 || chord == 4 ? 6 : 4)) << "seed " << seed;
        }
        // Silences the output, delivers pending events and clears the recorder, so the next seed's
        // pass is measured on its own.
        mci->SilenceOutput();
        QCoreApplication::processEvents();
        recorder->clearRecords();
    }
}

// Mask 85 is bits 0, 2, 4 and 6. With eight slots of 96 units in a 768-unit bar, notes start at 0,
// 192, 384 and 576.
TEST_F(Jazz, OneBarOfEightSlotsWithMask85)
{
    song({1});
    allMasks(85);
    const auto all = play();
    const auto ons = channel(all, kJazz, true);
    std::vector<double> starts;
    for (const Queued &q : ons) {
        starts.push_back(q.units);
        EXPECT_EQ(q.data2, 100);
    }
    EXPECT_EQ(starts, (std::vector<double>{0, 192, 384, 576}));
    // The unmasked slots are rests, so each note lasts until the next start and the last one until
    // the bar ends at 768.
    const auto ends = channel(all, kJazz, false);
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_EQ(ends.back().units, 768);
    EXPECT_EQ(ends.back().data1, ons.back().data1);
}

// One case: the pick's length in units, the number of slots per bar, and how many backing notes
// the pass should start.
struct SlotCase
{
    int32_t length;
    int16_t perBar;
    size_t notes;
};

class JazzSlots : public Jazz, public ::testing::WithParamInterface<SlotCase>
{
};

TEST_P(JazzSlots, ShortPicksPlayHalfTheSlots)
{
    // Pick 3 is one step of velocity 100 at 0, followed by a step with a negative delay whose size
    // is the pick's length in units.
    picks.picks[3] = {{1, 0, 100}, {1, -GetParam().length, 0}};
    song({1}, 3);
    // numberNotes sets the slots per bar, and mask 255 below lets all of them play.
    mci->numberNotes = GetParam().perBar;
    allMasks(255);
    const auto all = play();
    // By the cases, eight slots give 4 notes at 387 units and all 8 at 388. At 200 units, six
    // slots give 3 notes and seven give 4.
    EXPECT_EQ(channel(all, kJazz, true).size(), GetParam().notes);
    EXPECT_EQ(channel(all, kJazz, false).back().units, GetParam().length); // the rest goes to the end
}

INSTANTIATE_TEST_SUITE_P(Lengths, JazzSlots,
                         ::testing::Values(SlotCase{387, 8, 4}, SlotCase{388, 8, 8}, SlotCase{768, 6, 6},
                                           SlotCase{200, 6, 3}, SlotCase{200, 7, 4}));

TEST_F(Jazz, RestsKeepTheNoteSoundingUntilTheNextStart)
{
    song({1});
    // Slot 3 starts at 3 * 96 = 288 units.
    allMasks(1 | 8); // slotTable 0 and 3
    const auto all = play();
    std::vector<std::pair<double, int>> jazz;
    // Gathers starts and ends together as pairs of time and velocity; an end shows as velocity 0.
    for (const Queued &q : all) {
        if (q.status == kJazz) {
            jazz.push_back({q.units, q.data2});
        }
    }
    // The first note ends at 288 just before the second starts there, and the second holds until
    // 768.
    EXPECT_EQ(jazz, (std::vector<std::pair<double, int>>{{0, 100}, {288, 0}, {288, 100}, {768, 0}}));
}

// The chance table holds one entry per point of weight, filled pattern by pattern, and a uniform
// draw from it chooses the pattern.
TEST_F(Jazz, WeightsChooseThePatternAndAllZeroFallsBackToTheFirst)
{
    ScalePlayerClass &scale = mci->scalePlayer();
    EXPECT_EQ(scale.chanceTableLength(), 4); // before SetMonteCarlo: one place each
    scale.setNoteMaskProb(0, 100);
    for (int k = 1; k < 4; ++k) {
        scale.setNoteMaskProb(k, 0);
    }
    // Rebuilds the table from the current weights; the test calls this after every change of
    // weights.
    scale.SetMonteCarlo();
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(scale.pickRandomPattern(), 0);
    }
    for (int k = 0; k < 4; ++k) {
        scale.setNoteMaskProb(k, 50);
    }
    scale.SetMonteCarlo();
    // Entries count from 1. With four weights of 50, pattern 0 fills entries 1..50 and pattern 3
    // ends at entry 200.
    EXPECT_EQ(scale.chanceTableLength(), 200);
    EXPECT_EQ(scale.chanceTableEntry(1), 0);
    EXPECT_EQ(scale.chanceTableEntry(50), 0);
    EXPECT_EQ(scale.chanceTableEntry(51), 1);
    EXPECT_EQ(scale.chanceTableEntry(200), 3);
    std::array<int, 4> seen{};
    // With 2000 draws, a pattern holding a quarter of the weight is all but certain to appear at
    // least once.
    for (int i = 0; i < 2000; ++i) {
        ++seen[size_t(scale.pickRandomPattern())];
    }
    for (int n : seen) {
        EXPECT_GT(n, 0);
    }
    for (int k = 0; k < 4; ++k) {
        scale.setNoteMaskProb(k, 0);
    }
    // With every weight at zero, the choice falls back to pattern 0.
    scale.SetMonteCarlo();
    EXPECT_EQ(scale.pickRandomPattern(), 0);
}

// Each backing note's interval above its chord's root must be in the chord's type mask and also in
// the filter mask 1169, which is bits 0, 4, 7 and 10.
TEST_F(Jazz, EveryNoteIsAnAllowedChordTone)
{
    song({1, 2, 1, 2});
    allMasks(255);
    mci->ScaleChance = 1.0f;              // never the root by the first rule
    chords.slotTable[1].typeMask = 0x490; // major third, fifth, minor seventh: no root
    // 0x091 is bits 0, 4 and 7: root, major third and fifth.
    chords.slotTable[2].typeMask = 0x091;
    const auto ons = channel(play(), kJazz, true);
    // Four bars of eight slots each, all played under mask 255.
    ASSERT_EQ(ons.size(), 32u);
    for (const Queued &q : ons) {
        // Odd bars play slot 2, whose root is 6.
        const bool onD = (int(q.units) / 768) % 2 == 1;
        // Adding 12 before the second modulo keeps the interval in 0..11 for notes below the root.
        const int interval = ((q.data1 - 56 - (onD ? 6 : 4)) % 12 + 12) % 12;
        const int32_t allowed = (onD ? 0x091 : 0x490) & 1169;
        EXPECT_TRUE(allowed & (1 << interval)) << q.units << " " << q.data1;
    }
}

// 0x002 & 1169 is 0, so no tone passes the filter and each of the eight notes falls back to 56 +
// 4.
TEST_F(Jazz, AChordWithoutAnyAllowedToneFallsBackToItsRoot)
{
    song({1});
    allMasks(255);
    mci->ScaleChance = 1.0f;
    chords.slotTable[1].typeMask = 0x002; // only the minor second, which the filter never lets through
    const auto ons = channel(play(), kJazz, true);
    ASSERT_EQ(ons.size(), 8u);
    for (const Queued &q : ons) {
        EXPECT_EQ(q.data1, 56 + 4);
    }
}

TEST_F(Jazz, TheSameSeedGivesTheSameLine)
{
    song({1, 2, 1, 2});
    // A chance of 0.5 leaves both choices open, so two equal lines show that the seed alone
    // decides them.
    mci->ScaleChance = 0.5f;
    std::vector<int> lines[2];
    for (auto &line : lines) {
        mci->seedRandom(7);
        for (const Queued &q : channel(play(), kJazz, true)) {
            // Packs pitch and start time into one number. Starts stay below 10000 because four
            // bars end at 3072.
            line.push_back(q.data1 * 10000 + int(q.units));
        }
        mci->SilenceOutput();
        recorder->clearRecords();
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_FALSE(lines[0].empty());
}

TEST_F(Jazz, MelodyNotesAreTimedIn720thsOfTheChord)
{
    // Melody times are in 720ths of the chord's 768 units. Start 360 maps to 384 and 600 to 640;
    // lengths 180 and 60 map to 192 and 64.
    chords.slotTable[1].melody = {{20, 360.0f, 180.0f}, {24, 600.0f, 60.0f}};
    song({1});
    mci->JazzSequence = false;
    mci->MelodySequence = true;
    const auto all = play();
    const auto ons = channel(all, kMelodyOn, true);
    ASSERT_EQ(ons.size(), 2u);
    EXPECT_EQ(ons[0].units, 384);
    // The melody note number is sounded 44 above.
    EXPECT_EQ(ons[0].data1, 20 + 44);
    EXPECT_EQ(ons[0].data2, 100);
    EXPECT_EQ(ons[1].units, 640);
    const auto offs = channel(all, kMelodyOff, false);
    // Two notes produce three ends: one at each note's own end and one more at the chord's end.
    ASSERT_EQ(offs.size(), 3u);
    EXPECT_EQ(offs[0].units, 384 + 192);
    EXPECT_EQ(offs[1].units, 640 + 64);
    EXPECT_EQ(offs[2].units, 768); // the last note is ended at the end of the chord
    // JazzSequence is off, so no backing sounds.
    EXPECT_TRUE(channel(all, kJazz, true).empty());
}

TEST_F(Jazz, AChordWithoutMelodyGetsAnImprovisedLineOnTheMelodyChannel)
{
    // A chord with no melody of its own gets a generated line that starts at 0.
    song({1});
    mci->JazzSequence = false;
    mci->MelodySequence = true;
    const auto ons = channel(play(), kMelodyOn, true);
    ASSERT_FALSE(ons.empty());
    EXPECT_EQ(ons[0].data1, 44 + 12 + 4); // the melody's base is an octave above the setting
    EXPECT_EQ(ons[0].units, 0);
}

// With the melody editor active, the first melody note carries tag 128 and later notes carry the
// step tag of their index, which ShowGraphics uses to light the note as it sounds.
TEST_F(Jazz, TheMelodyEditorSeesEachNoteAsItSounds)
{
    chords.slotTable[1].melody = {{20, 0.0f, 360.0f}, {24, 360.0f, 360.0f}};
    song({1});
    mci->JazzSequence = false;
    mci->MelodySequence = true;
    mci->setAnonChordsActive(true);
    const auto ons = channel(play(), kMelodyOn, true);
    ASSERT_EQ(ons.size(), 2u);
    EXPECT_EQ(ons[0].tag, 128);
    EXPECT_EQ(ons[1].tag, MessageTags::pickStep(1));
}

} // namespace

namespace {

TEST_F(Jazz, JazzOnlyLeavesTheGuitarSilentAndThePaceUnchanged)
{
    // Task 1 without the sequencer plays a single chord of one 768-unit bar.
    env.task = 1;
    env.sequencer = false;
    mci->setupActive = true; // the MIDI settings window's jazz tab
    mci->JazzOnly = true;
    const auto all = play();
    ASSERT_FALSE(all.empty());
    for (const Queued &q : all) {
        EXPECT_EQ(q.status, kJazz) << "no guitar message, not even a note-off";
    }
    EXPECT_EQ(channel(all, kJazz, false).back().units, 768);
    // slept records the sleeper's waits: there is either none or one wait of 1 ms.
    EXPECT_TRUE(slept.empty() || slept == std::vector<int>{1});
}

// Records each event the file pass writes, as status, data1, data2 and delta.
struct FileSink : MidiFileSink
{
    std::vector<std::array<int, 4>> events;
    void writeEvent(uint8_t status, uint8_t data1, uint8_t data2, int32_t delta) override
    {
        events.push_back({status, data1, data2, delta});
    }
};

TEST_F(Jazz, AFilePassWritesEveryEventToTheFileAndNothingToTheDevice)
{
    FileSink sink;
    mci->setMidiFileSink(&sink);
    // Two cells of six strings give 12 guitar note-ons.
    song({1, 2});
    open();
    mci->MidiRequested = true;
    mci->PlayArpeggio = true; // the export sets the parts itself
    mci->PlaySequence(true);
    // Nothing reaches the device queue.
    EXPECT_TRUE(drainQueue().empty());
    ASSERT_FALSE(sink.events.empty());
    long sum = 0;
    int guitar = 0, jazz = 0;
    for (const auto &e : sink.events) {
        // The deltas add up to the pass's length: 1536 units at 2.604 ms each come to about
        // 3999.7, and the total must be 4000.
        sum += e[3];
        // Events with velocity 0 are note ends and are not counted.
        guitar += e[0] == 144 + 12 && e[2] > 0;
        jazz += e[0] == kJazz && e[2] > 0;
    }
    EXPECT_EQ(guitar, 12);
    EXPECT_GT(jazz, 0);
    EXPECT_EQ(sum, 4000); // two bars of 768 units at 2.604 ms, without drift
    EXPECT_TRUE(mci->MidiFileOut);
}

} // namespace
