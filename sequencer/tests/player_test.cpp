// The player: picks turned into timed notes and tags, ringing and muted positions, the silent mode,
// repeats, the display, and one chord through the real synthesizer.

#include "enginesupport.h"
#include "messagetag.h"
#include "synthbackend.h"
#include "systemdevices.h"

#include <filesystem>

namespace {

// Guitar note-on and note-off statuses on channel 12.
constexpr int kOn = 144 + 12;
constexpr int kOff = 128 + 12;

// Fixture with chord slots 1 and 2 filled. cell and sequencerMode build a song, and pump delivers
// the queued signals that the display tests read back.
class Player : public Engine
{
protected:
    void SetUp() override
    {
        Engine::SetUp();
        chords.slotTable[1] = FakeChord{};
        chords.slotTable[2] = chordOf({13, 18, 22, 25, 30, 34}, 6);
    }
    // Writes one cell and raises Last to cover it, so cells can be written in any order.
    void cell(int16_t p, int16_t chord, int32_t pick, bool mute)
    {
        sequence->setPointer(p);
        sequence->setChordPtr(chord);
        sequence->setStrumChoice(pick);
        sequence->setMuteValue(mute);
        sequence->Last = std::max(sequence->Last, p);
    }
    // Task 5 with the sequencer flag plays cells from..to rather than a single chord.
    void sequencerMode(int16_t from, int16_t to)
    {
        env.task = 5;
        env.sequencer = true;
        sequence->setStart(from);
        sequence->setFinish(to);
    }
    // Sends posted events first, then processes the rest, so signals raised while the queue plays
    // reach the fixture's lists.
    void pump()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

// The delay between the six plucks, and the string mask each pluck is expected to carry.
struct StrumCase
{
    int32_t delay;
    std::vector<int32_t> masks;
};

class StrumMasks : public Player, public ::testing::WithParamInterface<StrumCase>
{
};

TEST_P(StrumMasks, PlucksComeAtTheirDelaysWithTheStringMask)
{
    // strum(d) plucks the six strings at d, 2d, ..., 6d units.
    picks.picks[1] = strum(GetParam().delay);
    open();
    mci->PlayOnce();
    const auto all = drainQueue();
    const auto ons = only(all, kOn, true);
    ASSERT_EQ(ons.size(), 6u);
    const int notes[6] = {43, 48, 52, 55, 60, 64};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(ons[i].units, GetParam().delay * double(i + 1), 1e-9);
        EXPECT_EQ(ons[i].data1, notes[i]);
        EXPECT_EQ(ons[i].data2, 127);
        // The tag is the mask of strings in the current strum. At 4 units apart the plucks join
        // one strum (1, 3, 7, ...); at 8 apart each pluck starts its own (1, 2, 4, ...).
        EXPECT_EQ(ons[i].tag, GetParam().masks[i]) << i;
    }
    const auto offs = only(all, kOff, false);
    ASSERT_EQ(offs.size(), 6u);
    for (const Queued &q : offs) {
        EXPECT_NEAR(q.units, 768, 1e-9); // the strings sound to the end of the interval
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, StrumMasks,
                         ::testing::Values(StrumCase{4, {1, 3, 7, 15, 31, 63}}, StrumCase{8, {1, 2, 4, 8, 16, 32}}));

// At a slower tempo the same 8-unit gap stays under the threshold, so all six plucks form one
// strum.
TEST_F(Player, TheStrumThresholdFollowsTheTempo)
{
    picks.picks[1] = strum(8);
    mci->setTempo(245.76f / 320.0f); // 240 beats per minute: a new strum needs 16 units
    open();
    mci->PlayOnce();
    const auto ons = only(drainQueue(), kOn, true);
    ASSERT_EQ(ons.size(), 6u);
    EXPECT_EQ(ons[5].tag, 63);
}

TEST_F(Player, AMutedStringOnlyAdvancesTime)
{
    // String 3 of slot 0 does not sound, so its step at 12 units sends nothing, but its time still
    // passes.
    chords.slotTable[0].sounds[2] = false; // string 3
    open();
    mci->PlayOnce();
    const auto ons = only(drainQueue(), kOn, true);
    std::vector<double> times;
    for (const Queued &q : ons) {
        times.push_back(q.units);
    }
    EXPECT_EQ(times, (std::vector<double>{4, 8, 16, 20, 24}));
    // String 3 is not part of the strum, and the gap it leaves starts a new one.
    EXPECT_EQ(ons[1].tag, 1 | 2);
    EXPECT_EQ(ons[2].tag, 8);
    EXPECT_EQ(ons[3].tag, 8 | 16);
}

TEST_F(Player, RepluckingASoundingStringEndsItsOldNoteAtTheSameTime)
{
    // A pick of two strums: the second begins at 768, and its first pluck falls at 772.
    std::vector<Step> twoBars = strum(4);
    const std::vector<Step> second = strum(4);
    twoBars.insert(twoBars.end(), second.begin(), second.end());
    picks.picks[1] = twoBars;
    cell(1, 1, 1, false); // a ringing cell: a muted one silences its strings at each interval
    sequencerMode(1, 1);
    open();
    mci->PlayOnce();
    const auto all = drainQueue();
    // The second interval starts at 768: each string's old note stops as it is plucked again.
    std::vector<Queued> at772;
    for (const Queued &q : all) {
        if (std::abs(q.units - 772) < 1e-9) {
            at772.push_back(q);
        }
    }
    // At 772 there are two messages: a velocity-0 note-on ending the old 43, which carries the
    // chord-change tag, and then the new pluck at velocity 127.
    ASSERT_EQ(at772.size(), 2u);
    EXPECT_EQ(at772[0].status, kOn);
    EXPECT_EQ(at772[0].data1, 43);
    EXPECT_EQ(at772[0].data2, 0);
    EXPECT_EQ(at772[0].tag, MessageTags::chordChange(1));
    EXPECT_EQ(at772[1].data2, 127);
    // Six velocity-0 note-ons, one for each replucked string. The note-offs come only at the end,
    // at 1536.
    EXPECT_EQ(only(all, kOn, false).size(), 6u);
    EXPECT_EQ(only(all, kOff, false).front().units, 1536);
}

TEST_F(Player, ARingingPositionLetsThePreviousChordSoundUntilEachStringIsPluckedAgain)
{
    // Pick 2 plucks string 1 at 4 units and then rests until 768.
    picks.picks[2] = {{1, 4, 127}, {1, -768, 0}};
    cell(1, 1, 1, true);
    // Cell 2 is not muted, so the strings it does not pluck keep sounding.
    cell(2, 2, 2, false);
    sequencerMode(1, 2);
    open();
    mci->PlayOnce();
    const auto all = drainQueue();
    const auto offs = only(all, kOff, false);
    ASSERT_EQ(offs.size(), 6u);
    for (const Queued &q : offs) {
        EXPECT_NEAR(q.units, 1536, 1e-9); // strings 2..6 ring to the end
    }
    const auto silenced = only(all, kOn, false);
    ASSERT_EQ(silenced.size(), 1u); // string 1 is plucked again
    EXPECT_NEAR(silenced[0].units, 772, 1e-9);
    EXPECT_EQ(silenced[0].data1, 43);
    EXPECT_EQ(silenced[0].tag, MessageTags::chordChange(2)); // the chord change travels with the first message
    const auto ons = only(all, kOn, true);
    // The new note on string 1 is 45, carrying mask 1.
    EXPECT_EQ(ons.back().data1, 45);
    EXPECT_EQ(ons.back().tag, 1);
}

// Positions near the top of int16_t, up to 32767, must survive inside a tag together with the step
// index.
TEST_F(Player, EveryCellOfTheLongestSongIsToldApartByItsTags)
{
    // With strum practice on, a tag carries a chord change and a step index together.
    FakePlucks fretboard(7);
    mci->setPluckDisplays(&fretboard, nullptr, nullptr);
    mci->setStrumPracticeActive(true);
    open();
    for (const int16_t first : {int16_t(16383), int16_t(20000), int16_t(32766)}) {
        // 32766 + 1 is 32767, the largest int16_t, so the pair stays in range.
        const int16_t second = int16_t(first + 1);
        cell(first, 1, 1, true);
        cell(second, 2, 1, true);
        sequencerMode(first, second);
        // Clears records and markers before each pair, so the checks see only this pass.
        recorder->clearRecords();
        markers.clear();
        mci->PlayOnce();
        const auto ons = only(drainQueue(), kOn, true);
        ASSERT_EQ(ons.size(), 12u) << first;
        // The second cell's first note announces it.
        EXPECT_EQ(ons[6].tag, MessageTags::chordChange(second) | MessageTags::pickStep(0) | 1) << first;
        // position() reads the cell number back out of the tag.
        EXPECT_EQ(MessageTags::position(ons[6].tag), second);
        for (int i = 1; i < 6; ++i) {
            EXPECT_EQ(MessageTags::step(ons[size_t(6 + i)].tag), i) << first;
            // Only a cell's first note carries the chord-change bit.
            EXPECT_EQ(ons[size_t(6 + i)].tag & MessageTags::ChordChange, 0) << first;
        }
        pump();
        EXPECT_EQ(markers, (std::vector<int>{first, second})); // the marker goes to the cell that plays
    }
}

// When cell 2 is muted, the previous chord's six strings stop at 768 with note-offs rather than
// velocity-0 note-ons.
TEST_F(Player, AMutedPositionSilencesThePreviousChordAtItsFirstPluck)
{
    picks.picks[2] = {{1, 4, 127}, {1, -768, 0}};
    cell(1, 1, 1, true);
    cell(2, 2, 2, true);
    sequencerMode(1, 2);
    open();
    mci->PlayOnce();
    const auto all = drainQueue();
    const auto offs = only(all, kOff, false);
    ASSERT_EQ(offs.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(offs[i].units, 768, 1e-9);
    }
    // The new note's own off comes at the song's end.
    EXPECT_NEAR(offs[6].units, 1536, 1e-9);
    EXPECT_TRUE(only(all, kOn, false).empty());
    const auto ons = only(all, kOn, true);
    // chordChange(2) plus mask 1 for string 1.
    EXPECT_EQ(ons.back().tag, MessageTags::chordChange(2) + 1);
}

TEST_F(Player, TheTagsComeBackToTheDisplayInTimeOrder)
{
    open();
    mci->PlayOnce();
    // Advancing far past the pass releases every message, so each tag reaches the display.
    recorder->advance(1e6);
    pump();
    std::vector<int> strumLines;
    for (int m : lines) {
        if (m != 0) {
            strumLines.push_back(m);
        }
    }
    // Zero entries are dropped, and the remaining string lines grow with the strum.
    EXPECT_EQ(strumLines, (std::vector<int>{1, 3, 7, 15, 31, 63}));
}

// Play sets MidiRequested and queues the pass again each time the queue runs empty. PlayOnce plays
// a single pass and then returns the output to Open.
TEST_F(Player, APlayedChordRepeatsUntilSilencedAndPlayOnceDoesNot)
{
    open();
    mci->Play();
    EXPECT_TRUE(mci->MidiRequested);
    EXPECT_EQ(buttonStates, std::vector<bool>{true});
    ASSERT_EQ(only(drainQueue(), kOn, true).size(), 6u);
    pump(); // QueueEmpty: the pass is queued again
    EXPECT_EQ(output->state(), MIDIOutput::Playing);
    recorder->clearRecords();
    ASSERT_EQ(only(drainQueue(), kOn, true).size(), 6u);
    mci->SilenceOutput();
    pump();
    EXPECT_EQ(output->state(), MIDIOutput::Open);

    recorder->clearRecords();
    mci->PlayOnce();
    EXPECT_FALSE(mci->MidiRequested);
    ASSERT_EQ(only(drainQueue(), kOn, true).size(), 6u);
    pump();
    EXPECT_EQ(output->state(), MIDIOutput::Open);
    EXPECT_FALSE(mci->playOnceActive());
}

TEST_F(Player, PlayAfterPauseStartsAgainFromTheBeginning)
{
    open();
    mci->Play();
    // Pause returns the output to Open, and the following Play queues one fresh pass.
    mci->Pause();
    EXPECT_EQ(output->state(), MIDIOutput::Open);
    mci->Play();
    EXPECT_EQ(only(drainQueue(), kOn, true).size(), 6u); // one pass, not the paused one as well
}

TEST_F(Player, PlayOnceIsIgnoredWhileTheQueuePlays)
{
    open();
    mci->PlayOnce();
    recorder->clearRecords();
    // This PlayOnce arrives while the first pass is still Playing and adds nothing.
    mci->PlayOnce();
    EXPECT_EQ(output->state(), MIDIOutput::Playing);
    recorder->advance(1e6);
    EXPECT_EQ(only(drainQueue(), kOn, true).size(), 6u); // the first pass only
}

// Song length, and how many chords silent mode shows before it stops.
struct SilentCase
{
    int cells;
    int chordsShown;
};

class SilentMode : public Player, public ::testing::WithParamInterface<SilentCase>
{
};

TEST_P(SilentMode, WithMidiOffTheSequenceIsShownUntilNineChordsHaveBeenShown)
{
    for (int16_t p = 1; p <= GetParam().cells; ++p) {
        cell(p, int16_t(p % 2 + 1), 1, true);
    }
    sequencerMode(1, int16_t(GetParam().cells));
    open();
    // With sound off and the MIDI button released, Play animates the song through the sleeper
    // instead of playing it.
    mci->EnableSound(false);
    env.midiButton = false;
    mci->Play();
    // The marker follows the chords (a chord change may be shown twice in a row: once when its
    // first pluck is waited for and once when it sounds).
    std::vector<int> expected;
    // Chords cycle through the cells in order.
    for (int i = 0; i < GetParam().chordsShown; ++i) {
        expected.push_back(i % GetParam().cells + 1);
    }
    // Consecutive duplicates are dropped on both sides, since a chord change may be marked twice.
    auto collapse = [](std::vector<int> v) {
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    EXPECT_EQ(collapse(markers), collapse(expected));
    // Sums the sleeper's waits.
    long total = 0;
    for (int ms : slept) {
        total += ms;
    }
    // Six plucks of 10 ms and the rest of the bar: each chord is shown for its 2000 ms.
    EXPECT_NEAR(double(total), 2000.0 * GetParam().chordsShown, 3.0 * GetParam().chordsShown);
    // The button goes on at Play and off when the silent run ends, and the output ends Closed.
    EXPECT_EQ(buttonStates, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mci->MidiRequested);
    EXPECT_EQ(mci->vNoSound, 0);
    EXPECT_EQ(output->state(), MIDIOutput::Closed);
}

// By these cases, the silent run plays whole passes until at least nine chords are shown: one cell
// nine times, three cells three times, two cells five times (10 chords), and twelve cells once.
INSTANTIATE_TEST_SUITE_P(Songs, SilentMode,
                         ::testing::Values(SilentCase{1, 9}, SilentCase{3, 9}, SilentCase{2, 10}, SilentCase{12, 12}));

// A player whose device fails to open still animates one pass through its sleeper and then stops.
TEST_F(Player, AFailingDeviceAnimatesOnePassAndStops)
{
    auto catalogue = std::make_unique<tbn::playback::RecordingCatalogue>(0, "no sound here");
    MIDIOutput failing(std::move(catalogue));
    // A separate player, so the failing output stays apart from the fixture's player.
    MCIClass player(failing, strings, &dialogues);
    std::vector<int> sleeps;
    player.setSleeper([&](int ms) { sleeps.push_back(ms); });
    player.setChords(&chords);
    player.setPicks(&picks);
    player.setEnvironment(&env);
    player.OpenOutputDevice();
    std::vector<int> shown;
    QObject::connect(&player, &MCIClass::stringLinesChanged, [&](int m) { shown.push_back(m); });
    player.Play();
    EXPECT_EQ(dialogues.requests.size(), 1); // the failure at opening; the retry in Play is hidden
    // The pass ends by silencing the output, which puts out the last chord's lines.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 3, 0, 7, 0, 15, 0, 31, 0, 63, 0}));
    EXPECT_FALSE(player.MidiRequested);
}

TEST_F(Player, WithThePickGroupsManagerOpenNoBackingAndNoExtraTimeIsAdded)
{
    cell(1, 1, 1, true);
    sequencerMode(1, 1);
    mci->JazzSequence = true;
    mci->MelodySequence = true;
    // fullSequenceExtra adds 1536 units, two bars, to the end of a pass.
    mci->setFullSequenceTimeExtra(true);
    EXPECT_EQ(mci->fullSequenceExtra(), 1536);
    // With env.strummer set, the guitar plays alone and the extra time is not added.
    env.strummer = true;
    open();
    mci->PlayOnce();
    auto all = drainQueue();
    for (const Queued &q : all) {
        // The low nibble of the status byte is the channel.
        EXPECT_EQ(q.status & 0x0F, 12) << "only the guitar plays";
    }
    EXPECT_NEAR(only(all, kOff, false).front().units, 768, 1e-9);

    env.strummer = false;
    pump(); // the queue has run empty
    recorder->clearRecords();
    mci->PlayOnce();
    all = drainQueue();
    // With strummer cleared, the first off moves out by 1536 and the backing plays.
    EXPECT_NEAR(only(all, kOff, false).front().units, 768 + 1536, 1e-9);
    bool jazz = false;
    for (const Queued &q : all) {
        jazz = jazz || (q.status & 0x0F) == 13;
    }
    EXPECT_TRUE(jazz);
}

TEST_F(Player, InTheLibraryTaskNoBackingPlays)
{
    // In the library task the fixture starts in, the backing is held back and PlayArpeggio is
    // cleared.
    mci->JazzSequence = true;
    mci->PlayArpeggio = true;
    open();
    mci->PlayOnce();
    for (const Queued &q : drainQueue()) {
        EXPECT_EQ(q.status & 0x0F, 12);
    }
    EXPECT_FALSE(mci->PlayArpeggio);
}

// A step tag lights its pluck blue with a timer, leaves yellow plucks as they are and turns the
// others red.
TEST_F(Player, StrumPracticeLightsThePlucksAsTheyAreReached)
{
    FakePlucks fretboard(4);
    fretboard.colors[1] = PluckDisplay::Yellow;
    mci->setPluckDisplays(&fretboard, nullptr, nullptr);
    mci->setStrumPracticeActive(true);
    // Step 2 with string mask 3.
    mci->ShowGraphics(MessageTags::pickStep(2) + 3);
    EXPECT_EQ(fretboard.colors,
              (std::vector<int32_t>{PluckDisplay::Red, PluckDisplay::Yellow, PluckDisplay::Blue, PluckDisplay::Red}));
    EXPECT_TRUE(fretboard.timers[2]);
    // Each pluck's timer interval is 200.
    EXPECT_EQ(fretboard.intervals, (std::vector<int>{200, 200, 200, 200}));
    mci->ShowGraphics(MessageTags::pickStep(1)); // a yellow pluck stays yellow, its timer off
    EXPECT_EQ(fretboard.colors[1], PluckDisplay::Yellow);
    EXPECT_FALSE(fretboard.timers[1]);
    mci->ShowGraphics(MessageTags::chordChange(5)); // a chord change: back to red
    EXPECT_EQ(fretboard.colors[2], PluckDisplay::Red);
    EXPECT_FALSE(fretboard.timers[2]);
    EXPECT_EQ(markers, std::vector<int>{5});
    mci->ShowGraphics(MessageTags::pickStep(6)); // more steps than plucks: the missing ones are made
    // Step 6 on a four-pluck display adds plucks up to index 6, seven in all.
    EXPECT_EQ(fretboard.count(), 7);
    EXPECT_EQ(fretboard.colors[6], PluckDisplay::Blue);
}

TEST_F(Player, StrumPracticeTagsCarryTheStepIndex)
{
    FakePlucks fretboard(7);
    mci->setPluckDisplays(&fretboard, nullptr, nullptr);
    mci->setStrumPracticeActive(true);
    open();
    mci->PlayOnce();
    const auto ons = only(drainQueue(), kOn, true);
    ASSERT_EQ(ons.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // Masking off the low six bits, the string mask, leaves only the step tag.
        EXPECT_EQ(ons[size_t(i)].tag & ~63, MessageTags::pickStep(i)) << i;
    }
}

// While the pick editor is active, tags light the editor's display and the fretboard stays red;
// once it closes, they light the fretboard again.
TEST_F(Player, ThePickEditorTakesThePluckDisplayAndGivesItBack)
{
    FakePlucks fretboard(2), editor(2);
    mci->setPluckDisplays(&fretboard, &editor, nullptr);
    mci->setPickEditActive(true);
    EXPECT_TRUE(mci->StrumPracticeActive());
    // Tag 128 lights step 0.
    mci->ShowGraphics(128);
    EXPECT_EQ(editor.colors[0], PluckDisplay::Blue);
    EXPECT_EQ(fretboard.colors[0], PluckDisplay::Red);
    mci->setPickEditActive(false);
    mci->ShowGraphics(MessageTags::pickStep(1));
    EXPECT_EQ(fretboard.colors[1], PluckDisplay::Blue);
}

// Each tag lights its note blue and turns the previously blue note red, while a yellow note keeps
// its color.
TEST_F(Player, TheMelodyEditorHighlightsOneNoteAtATime)
{
    FakePlucks notes(3);
    notes.colors[2] = PluckDisplay::Yellow;
    mci->setPluckDisplays(nullptr, nullptr, &notes);
    mci->setAnonChordsActive(true);
    mci->ShowGraphics(128);
    mci->ShowGraphics(MessageTags::pickStep(1));
    EXPECT_EQ(notes.colors, (std::vector<int32_t>{PluckDisplay::Red, PluckDisplay::Blue, PluckDisplay::Yellow}));
    mci->ShowGraphics(MessageTags::pickStep(2));
    EXPECT_EQ(notes.colors, (std::vector<int32_t>{PluckDisplay::Red, PluckDisplay::Red, PluckDisplay::Yellow}));
}

// ---- Through the real synthesizer -----------------------------------------------------------

const char *const kSmallFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Renders 0.6 s offline through a sound font: silence before the first pluck, sound after it, and
// a different waveform for another instrument.
TEST_F(Player, AChordThroughTheSynthesizerIsSilentBeforeItsFirstNoteAndSoundsFromIt)
{
    if (!std::filesystem::exists(kSmallFont)) {
        GTEST_SKIP() << kSmallFont << " is not installed";
    }
    tbn::playback::SynthOptions options;
    options.offline = true;
    options.soundFont = kSmallFont;
    // Loads the font in the foreground so it is ready before the pass starts.
    options.loadInBackground = false;

    std::vector<float> takes[2];
    for (int take = 0; take < 2; ++take) {
        MIDIOutput synthOutput(std::make_unique<tbn::playback::SystemDeviceCatalogue>(options));
        MCIClass player(synthOutput, strings, &dialogues);
        player.setChords(&chords);
        player.setPicks(&picks);
        player.setEnvironment(&env);
        player.setSleeper([](int) {});
        picks.picks[1] = strum(96); // first pluck 96 units = 250 ms after the start
        // Take 0 uses program 25 and take 1 uses program 0.
        player.InstrumentType = take == 0 ? 25 : 0;
        player.OpenOutputDevice();
        ASSERT_TRUE(player.MIDIError.isEmpty()) << player.MIDIError.toStdString();
        auto *synth = dynamic_cast<tbn::playback::SynthBackend *>(synthOutput.backend());
        ASSERT_NE(synth, nullptr);
        ASSERT_TRUE(synth->waitUntilLoaded());
        player.PlayOnce();
        ASSERT_EQ(synthOutput.state(), MIDIOutput::Playing);

        const double rate = synth->sampleRate();
        // 0.6 s covers the onset at 250 ms with room for the note to sound.
        const int frames = int(rate * 0.6);
        std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
        // Renders in blocks of at most kBlockFrames; the last block is shorter when frames is not
        // a multiple of it.
        for (int at = 0; at < frames; at += tbn::playback::SynthBackend::kBlockFrames) {
            const int n = std::min(tbn::playback::SynthBackend::kBlockFrames, frames - at);
            synth->render(left.data() + at, right.data() + at, n);
        }
        long onset = -1;
        // The onset is the first frame above 1e-4 in either channel.
        for (int i = 0; i < frames && onset < 0; ++i) {
            if (std::fabs(left[size_t(i)]) > 1e-4f || std::fabs(right[size_t(i)]) > 1e-4f) {
                onset = i;
            }
        }
        ASSERT_GE(onset, 0) << "no sound";
        const double expectedMs = 96 * MCIClass::kUnitMs;
        EXPECT_NEAR(onset * 1000.0 / rate, expectedMs, 2.0);
        float before = 0, after = 0;
        for (int i = 0; i < frames; ++i) {
            const float level = std::max(std::fabs(left[size_t(i)]), std::fabs(right[size_t(i)]));
            // Frames more than 2 ms before the expected onset count as before; all later frames
            // count as after.
            float &peak = i * 1000.0 / rate < expectedMs - 2.0 ? before : after;
            peak = std::max(peak, level);
        }
        EXPECT_LT(before, 1e-6f);
        EXPECT_GT(after, 0.01f);
        takes[take] = left;
    }
    // The guitar's program change reached the synthesizer: another instrument sounds otherwise.
    EXPECT_NE(takes[0], takes[1]);
}

} // namespace
