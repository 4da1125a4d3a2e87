/*
 * Tests how a pick turns written delays into played ones and back, and how PickSequenceClass
 * manages its picks: keys, defaults for missing picks or steps, growth on write, deletion,
 * copying, flushing and saving against a FakeSequence, and groups in a PickOutline. makePick
 * builds step lists in which a negative delay closes an interval. applyAttack scales plucks by
 * StrumAttack/128, and each interval end absorbs the difference so the interval keeps its length.
 * The PickCollection fixture adds picks through addToStrumCollection, which makes the new pick
 * current, so later setters act on it.
 */
#include "fakesequence.h"
#include "helpers.h"
#include "pickoutline.h"
#include "picksequence.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a pick from written delays: a negative delay is an interval end.
clsPicks makePick(const std::vector<int32_t> &delays, int16_t attack)
{
    // Clearing first drops any steps a new clsPicks may start with, so the pick holds exactly the
    // given delays.
    clsPicks p;
    p.colPick->clear();
    p.StrumAttack = attack;
    int16_t string = 1;
    for (int32_t d : delays) {
        // Interval ends take string 1 and volume 0; plucks play at volume 100.
        p.addPick(d < 0 ? 1 : string, d < 0 ? 0 : 100, d);
        // The string cycles 1..6 and also advances on interval ends, so {0, 48, -768, 5} plucks
        // strings 1 and 2, then 4 after the end.
        string = int16_t(string % 6 + 1);
    }
    return p;
}

std::vector<int32_t> played(const clsPicks &p)
{
    std::vector<int32_t> out;
    for (const clsPick &s : *p.colPick)
        out.push_back(s.StrumDelayOut);
    return out;
}

std::vector<int32_t> written(const clsPicks &p)
{
    std::vector<int32_t> out;
    for (const clsPick &s : *p.colPick)
        out.push_back(s.StrumDelay);
    return out;
}

struct AttackCase
{
    const char *what;
    std::vector<int32_t> delays;
    int16_t attack;
    std::vector<int32_t> expected;
};

void PrintTo(const AttackCase &c, std::ostream *os)
{
    *os << c.what;
}

class AttackRule : public ::testing::TestWithParam<AttackCase>
{
};

TEST_P(AttackRule, WrittenToPlayed)
{
    const AttackCase &c = GetParam();
    clsPicks p = makePick(c.delays, c.attack);
    applyAttack(p, false);
    EXPECT_EQ(played(p), c.expected) << c.what;
}

TEST_P(AttackRule, PlayedBackToWrittenKeepsEveryIntervalLength)
{
    const AttackCase &c = GetParam();
    clsPicks p = makePick(c.delays, c.attack);
    applyAttack(p, false);
    for (clsPick &s : *p.colPick)
        s.StrumDelay = 12345; // forget the written delays, as a song file does
    applyAttack(p, true);
    const std::vector<int32_t> back = written(p);
    ASSERT_EQ(back.size(), c.delays.size());
    // An attack below 1 behaves as 128, as the "attack 0" case shows, so the tolerance uses that
    // effective scale.
    const int32_t attack = c.attack < 1 ? 128 : c.attack;
    for (size_t i = 0; i < back.size(); ++i) {
        // Interval ends must come back exactly: at attack 64, played {0, 24, 24, -720} gives back
        // 720 + 24 + 24 = 768.
        if (c.delays[i] < 0) {
            EXPECT_EQ(back[i], c.delays[i]) << c.what << " interval end " << i;
        } else {
            // A pluck comes back up to the rounding of its played delay.
            EXPECT_GE(back[i], 0) << c.what;
            // Only plucks that were scaled without clamping are compared, because a clamped 800
            // played as 767 cannot return to 400. The tolerance 128/attack + 1 is 3 for attack 64
            // and 1 for attack 256.
            if (c.expected[i] == MadeInteger(double(c.delays[i]) * attack / 128.0)) {
                EXPECT_LE(std::abs(back[i] - c.delays[i]), 128 / attack + 1) << c.what << " pluck " << i;
            }
        }
    }
}

// Each interval end plays as its length minus the played plucks before it: 48 halved twice gives
// 24 + 24, so -768 plays -720. A pluck that would reach the end is cut to stop one unit before it,
// later plucks get 0, and the end plays -1. For example, at attack 256 the written 400 becomes
// 800, is cut to 767, and the next pluck plays 0. Halves round to even: 1.5 and 2.5 both become 2.
// Plucks after the last end are only scaled.
INSTANTIATE_TEST_SUITE_P(
    Picks, AttackRule,
    ::testing::Values(
        AttackCase{"128 plays as written", {0, 12, 12, -768}, 128, {0, 12, 12, -744}},
        AttackCase{"64 halves plucks, interval keeps its length", {0, 48, 48, -768}, 64, {0, 24, 24, -720}},
        AttackCase{"256 doubles plucks", {0, 48, 48, -768}, 256, {0, 96, 96, -576}},
        AttackCase{"halves round to even", {0, 3, 5, -100}, 64, {0, 2, 2, -96}},
        AttackCase{"sum restarts after every interval end", {10, -100, 20, -200}, 64, {5, -95, 10, -190}},
        AttackCase{"only an interval end", {-768}, 32, {-768}},
        AttackCase{"stretched plucks stay inside their interval", {0, 400, 400, -768}, 256, {0, 767, 0, -1}},
        AttackCase{
            "plucks reaching the interval end stop one unit before", {0, 384, 384, -768}, 128, {0, 384, 383, -1}},
        AttackCase{"attack 0 plays as written", {0, 50, -192}, 0, {0, 50, -142}},
        AttackCase{"plucks after the last interval end", {0, -192, 10, 20}, 64, {0, -192, 5, 10}}));

TEST(AttackRuleFromFile, ReadsPlayedDelaysBack)
{
    // Four blank steps are used, so only the played delays set below decide the result.
    clsPicks p = makePick({0, 0, 0, 0}, 64);
    const int32_t out[] = {0, 24, 24, -720};
    for (int i = 0; i < 4; ++i)
        (*p.colPick)[size_t(i)].StrumDelayOut = out[i];
    // Reading back at attack 64 doubles the plucks to 48 and turns -720 into -(720 + 24 + 24) =
    // -768.
    applyAttack(p, true);
    EXPECT_EQ(written(p), (std::vector<int32_t>{0, 48, 48, -768}));
}

class PickCollection : public ::testing::Test
{
protected:
    PickSequenceClass picks;
    // The fake is bound to the same picks object. It records calls made on it in calls and exposes
    // cells and pointer for the tests to set.
    FakeSequence sequence{picks};

    // Adds a pick with the given written delays; returns its key.
    int32_t add(const std::vector<int32_t> &delays, bool inSong = false)
    {
        const int32_t key = picks.addToStrumCollection();
        // Only the step collection of the built pick is handed over; this call does not pass its
        // attack.
        picks.setPicks(makePick(delays, 128).colPick);
        picks.setInSequence(inSong);
        return key;
    }
};

TEST_F(PickCollection, NewPickHoldsOneBlankPluck)
{
    // Keys start at 1. Limit is the last step index, so a single blank step reads 0.
    EXPECT_EQ(picks.addToStrumCollection(), 1);
    EXPECT_EQ(picks.CurrentPointer(), 1);
    EXPECT_EQ(picks.Limit(), 0);
    EXPECT_EQ(picks.Strings(0), 1);
    EXPECT_EQ(picks.Delay(0), 0);
    EXPECT_EQ(picks.EditVolume(0), 0);
    EXPECT_EQ(picks.attack(), 128);
    EXPECT_EQ(picks.pick(1)->key, QStringLiteral("1"));
}

TEST_F(PickCollection, MissingPicksAndStepsReadAsDefaults)
{
    // With the pointer on a key that has no pick, the current-pick readers return defaults: string
    // 1, Limit 6, delays and volume 0. The FromKey readers return 0 throughout.
    picks.setCurrentPointer(42);
    EXPECT_EQ(picks.Strings(0), 1);
    EXPECT_EQ(picks.Delay(3), 0);
    EXPECT_EQ(picks.DelayOut(3), 0);
    EXPECT_EQ(picks.volume(3), 0);
    EXPECT_EQ(picks.Limit(), 6);
    EXPECT_FALSE(picks.inSequence());
    EXPECT_EQ(picks.LimitFromKey(42), 0);
    EXPECT_EQ(picks.StringsFromKey(42, 0), 0);
    EXPECT_EQ(picks.DelayFromKey(42, 0), 0);
    EXPECT_EQ(picks.TotalDelayFromKey(42), 0);
    picks.setStrings(0, 3); // writes to a missing pick are ignored
    EXPECT_EQ(picks.count(), 0);

    add({0, 10, -768});
    // Out-of-range step indexes on the current pick read as string 1, while StringsFromKey reads 0
    // in the same case.
    EXPECT_EQ(picks.Strings(-1), 1);
    EXPECT_EQ(picks.Strings(99), 1);
    EXPECT_EQ(picks.StringsFromKey(1, 99), 0);
}

TEST_F(PickCollection, WritesGrowThePickStepByStep)
{
    add({0});
    // The pick has one step (Limit 0), so writing at index 1 appends a blank step.
    picks.setDelay(1, 40); // index n of a pick of n steps grows it by one
    EXPECT_EQ(picks.Limit(), 1);
    EXPECT_EQ(picks.EditVolume(1), 0);
    EXPECT_EQ(picks.Strings(1), 1); // a blank step's string 0 reads as 1
    EXPECT_EQ(picks.pick(1)->colPick->at(1).StrumString, 0);
    // setVolume at index 4 with Limit 1 creates the steps up to 4, while setDelayOut below ignores
    // an index past the end.
    picks.setVolume(4, 90);
    EXPECT_EQ(picks.Limit(), 4);
    EXPECT_EQ(picks.EditVolume(4), 90);
    picks.setDelayOut(9, 5); // a missing step is ignored by this one
    EXPECT_EQ(picks.Limit(), 4);
    picks.setStrings(PickSequenceClass::MaxSteps, 2); // beyond a 16-bit limit: ignored
    EXPECT_EQ(picks.Limit(), 4);
}

TEST_F(PickCollection, VolumeIsScaledByTheGuitarVolume)
{
    add({0, 0, 0, 0});
    picks.setVolume(0, 127);
    picks.setVolume(1, 64);
    picks.setVolume(2, 300); // out of range in memory: the velocity still fits MIDI
    picks.GuitarVol = 100;
    // Volume is scaled by GuitarVol/127 and capped at 127: 64 * 100 / 127 = 50.39 reads 50, and
    // 300 * 100 / 127 = 236 reads 127.
    EXPECT_EQ(picks.volume(0), 100);
    EXPECT_EQ(picks.volume(1), 50); // 50.39
    EXPECT_EQ(picks.volume(2), 127);
    EXPECT_EQ(picks.EditVolume(1), 64);
    picks.GuitarVol = 127;
    EXPECT_EQ(picks.volume(1), 64);
}

TEST_F(PickCollection, TotalLengthIsTheSumOfIntervalEnds)
{
    // Only interval ends count, by magnitude: 576 + 192 = 768, with plucks 20 and 5 ignored. Two
    // ends of -30000 make 60000, which is capped at 32767.
    const int32_t k = add({-768});
    EXPECT_EQ(picks.TotalDelayFromKey(k), 768); // plays no note, lasts a bar
    const int32_t k2 = add({0, 20, -576, 5, -192});
    EXPECT_EQ(picks.TotalDelayFromKey(k2), 768);
    const int32_t k3 = add({-30000, -30000});
    EXPECT_EQ(picks.TotalDelayFromKey(k3), 32767);
}

TEST_F(PickCollection, KeysAreNeverReused)
{
    picks.setSequenceLink(&sequence);
    EXPECT_EQ(add({0}), 1);
    EXPECT_EQ(add({0}), 2);
    // DeleteStrum removes the current pick, key 2, yet the next add takes key 3.
    picks.DeleteStrum();
    EXPECT_FALSE(picks.contains(2));
    EXPECT_EQ(add({0}), 3);
    // Key 4 is created by the copy, so the next add skips to 5.
    picks.transferPick(1, 4); // a key taken by a copy is passed over
    EXPECT_EQ(add({0}), 5);
    EXPECT_EQ(picks.keys(), (QList<int32_t>{1, 3, 4, 5}));
}

TEST_F(PickCollection, DeleteStrumSparesTheDefaultAndWorkingPicks)
{
    int silenced = 0;
    // silenceOutput runs on every DeleteStrum call, including the two below, which delete nothing
    // because they target key 1 and the working key 0.
    picks.silenceOutput = [&] { ++silenced; };
    picks.setSequenceLink(&sequence);
    add({0});
    picks.transferPick(1, 0);
    picks.setCurrentPointer(1);
    picks.DeleteStrum();
    picks.setCurrentPointer(0);
    picks.DeleteStrum();
    EXPECT_TRUE(picks.contains(1));
    EXPECT_TRUE(picks.contains(0));
    EXPECT_EQ(silenced, 2);

    const int32_t k = add({0});
    sequence.calls.clear();
    // Deleting an ordinary pick moves the current pointer back to key 1 and tells the sequence to
    // choose it.
    picks.DeleteStrum();
    EXPECT_FALSE(picks.contains(k));
    EXPECT_EQ(picks.CurrentPointer(), 1);
    EXPECT_EQ(sequence.calls, QStringList{QStringLiteral("choice 1")});
}

TEST_F(PickCollection, TransferPickSharesTheStepCollection)
{
    picks.setSequenceLink(&sequence);
    const int32_t src = add({0, 12, -768}, true);
    picks.setStrumName(QStringLiteral("Down"));
    picks.setAttack(90);
    const int32_t old = add({5, -10});
    picks.setStrumName(QStringLiteral("Old"));
    sequence.calls.clear();

    // Copying onto an existing key removes it and re-adds it at the end, and the sequence receives
    // "pointer 0" then "choice 2". The copy takes the source's name, attack and song flag, and it
    // starts unchanged.
    ASSERT_TRUE(picks.transferPick(src, old));
    EXPECT_EQ(sequence.calls, (QStringList{QStringLiteral("pointer 0"), QStringLiteral("choice 2")}));
    EXPECT_EQ(picks.CurrentPointer(), old);
    EXPECT_EQ(picks.keys(), (QList<int32_t>{src, old})); // the copy goes to the end
    EXPECT_EQ(picks.StrumName(), QStringLiteral("Down"));
    EXPECT_EQ(picks.attack(), 90);
    EXPECT_TRUE(picks.inSequence());
    EXPECT_FALSE(picks.changed());

    // Both keys hold the same step collection, so a step edit through either key shows in the
    // other, while the name stays separate for each pick.
    picks.setDelay(1, 99); // editing the copy edits the source's steps too
    EXPECT_EQ(picks.DelayFromKey(src, 1), 99);
    picks.setStrumName(QStringLiteral("Renamed")); // but not its name
    EXPECT_EQ(picks.pick(src)->StrumName, QStringLiteral("Down"));

    // A missing source returns false and creates no destination.
    EXPECT_FALSE(picks.transferPick(77, 0)); // a missing source changes nothing
    EXPECT_FALSE(picks.contains(0));
    EXPECT_TRUE(picks.transferPick(src, src)); // onto itself: moved to the end, steps kept
    EXPECT_EQ(picks.keys(), (QList<int32_t>{old, src}));
    EXPECT_EQ(picks.DelayFromKey(src, 1), 99);
}

TEST_F(PickCollection, FlushUnusedKeepsTheFirstPickAndThoseInCells)
{
    picks.setSequenceLink(&sequence);
    // Only first and used appear in the cells; unused is in the song but no cell refers to it.
    const int32_t first = add({0, 10, -768}, true); // 3 steps
    const int32_t used = add({0, -192}, true);      // 2 steps
    const int32_t unused = add({0, 1, 2, -768}, true);
    const int32_t notInSong = add({0, -1});
    sequence.cells = {first, first, used, used};
    sequence.pointer = 2;
    // flushUnused clears the song flag of picks that no cell uses. The song then has 3 + 2 = 5
    // steps, and songStepTotal reports the last index, 4.
    picks.flushUnused();
    EXPECT_EQ(picks.songStepTotal(), 3 + 2 - 1);
    EXPECT_TRUE(picks.pick(first)->inSequence);
    EXPECT_TRUE(picks.pick(used)->inSequence);
    EXPECT_FALSE(picks.pick(unused)->inSequence);
    EXPECT_FALSE(picks.pick(notInSong)->inSequence);
    EXPECT_EQ(sequence.pointer, 2); // looking through the cells does not move the sequence
    // Ordinals are note offsets into the song's steps: first starts at 0 and used at 3, after
    // first's three steps. A pick outside the song reads 5, the count of song steps.
    EXPECT_EQ(picks.getPickOrdinal(first), 0);
    EXPECT_EQ(picks.getPickOrdinal(used), 3);
    EXPECT_EQ(picks.getPickOrdinal(notInSong), 5);

    // Save lays the song picks' steps end to end, so note 4 is used's second step. The second
    // saved pick records ordinal 2, first note 3 and marker -1.
    const PickSongSection section = picks.Save(400);
    EXPECT_EQ(section.highestNoteIndex, 4);
    EXPECT_EQ(section.tempo, 400);
    ASSERT_EQ(section.notes.size(), 5);
    EXPECT_EQ(section.notes[4].delayOut, picks.pick(used)->colPick->at(1).StrumDelayOut);
    ASSERT_EQ(section.picks.size(), 2);
    EXPECT_EQ(section.picks[1].ordinal, 2);
    EXPECT_EQ(section.picks[1].firstNote, 3);
    EXPECT_EQ(section.picks[1].marker, -1);
}

TEST_F(PickCollection, PickListHoldsTheSongsPicksButNotTheWorkingOne)
{
    picks.setSequenceLink(&sequence);
    add({0}, true);
    picks.setStrumName(QStringLiteral("Default"));
    // Key 0 is the working copy. It takes key 1's song flag but stays out of the list, as does key
    // 2, which is not in the song.
    picks.transferPick(1, 0);
    add({0}, false);
    add({0}, true);
    picks.setStrumName(QStringLiteral("Song pick"));
    int signalled = 0;
    QObject::connect(&picks, &PickSequenceClass::pickListChanged, [&] { ++signalled; });
    picks.FillList();
    EXPECT_EQ(signalled, 1);
    ASSERT_EQ(picks.pickList().size(), 2);
    EXPECT_EQ(picks.pickList()[0].text, QStringLiteral("Default"));
    EXPECT_EQ(picks.pickList()[1].key, 3);
    // SetListIndexFromPointer maps a key to its list row; a key that is not listed gives the last
    // row.
    EXPECT_EQ(picks.SetListIndexFromPointer(3), 1);
    EXPECT_EQ(picks.SetListIndexFromPointer(2), 1); // not listed: the last index
}

TEST_F(PickCollection, NewSequenceDropsTheSongGroup)
{
    PickOutline outline;
    picks.setOutline(&outline);
    const int32_t def = add({0}, true);
    picks.transferPick(def, 0);
    const int32_t other = add({0}, true);
    // Items with 1 as the third argument are headers, and items with 2 are pick rows that carry
    // the key. The header built below marks the song group that newSequence removes together with
    // its picks.
    outline.AddItem(QStringLiteral("TEST STRUM"), -1, 1, 0);
    outline.AddItem(QStringLiteral("Default"), -1, 2, def);
    outline.AddItem(QStringLiteral("SEQUENCE PICKS") + QString(32, QLatin1Char(' ')) + QStringLiteral("|\\/|"), -1, 1,
                    0);
    const int32_t song1 = add({0}, true);
    outline.AddItem(QStringLiteral("a"), -1, 2, song1);
    const int32_t song2 = add({0}, true);
    outline.AddItem(QStringLiteral("b"), -1, 2, song2);
    outline.AddItem(QStringLiteral("FOLK"), -1, 1, 0);
    outline.AddItem(QStringLiteral("c"), -1, 2, other);

    // song1, song2 and their outline rows are deleted. def keeps its song flag while 0 and other
    // lose theirs, and the current pointer returns to 1.
    picks.newSequence();
    EXPECT_EQ(picks.keys(), (QList<int32_t>{def, 0, other}));
    ASSERT_EQ(outline.ListCount(), 4);
    EXPECT_EQ(outline.List(2), QStringLiteral("FOLK"));
    EXPECT_TRUE(picks.pick(def)->inSequence);
    EXPECT_FALSE(picks.pick(0)->inSequence);
    EXPECT_FALSE(picks.pick(other)->inSequence);
    EXPECT_EQ(picks.CurrentPointer(), 1);

    picks.newSequence(); // without a song group only the flags are cleared
    EXPECT_EQ(outline.ListCount(), 4);
}

TEST_F(PickCollection, RemoveGroupKeepsPicksOfTheSong)
{
    PickOutline outline;
    picks.setOutline(&outline);
    picks.setSequenceLink(&sequence);
    add({0}, true);
    outline.AddItem(QStringLiteral("TEST STRUM"), -1, 1, 0);
    outline.AddItem(QStringLiteral("Default"), -1, 2, 1);
    outline.AddItem(QStringLiteral("FOLK"), -1, 1, 0);
    const int32_t a = add({0});
    outline.AddItem(QStringLiteral("a"), -1, 2, a);
    const int32_t b = add({0}, true);
    outline.AddItem(QStringLiteral("b"), -1, 2, b);
    outline.AddItem(QStringLiteral("ROCK"), -1, 1, 0);
    const int32_t c = add({0});
    outline.AddItem(QStringLiteral("c"), -1, 2, c);

    // Removing the group at row 2 drops its header and both pick rows, but deletes only pick a; b
    // stays because it is in the song.
    picks.removeGroup(2);
    EXPECT_FALSE(picks.contains(a));
    EXPECT_TRUE(picks.contains(b));
    EXPECT_TRUE(picks.contains(c));
    ASSERT_EQ(outline.ListCount(), 4);
    EXPECT_EQ(outline.List(2), QStringLiteral("ROCK"));
    EXPECT_EQ(outline.List(3), QStringLiteral("c"));
}

} // namespace
