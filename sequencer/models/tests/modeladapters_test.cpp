// The player with the program's own chord model, pick collection and sequence.

#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "enginesupport.h"
#include "modeladapters.h"
#include "picksequence.h"

namespace {

// Builds the real chord model, pick collection and song around a player whose output records its
// messages instead of sending them, so each test can read back what was played.
class RealModels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testApplication();
        ASSERT_TRUE(strings.load(shippedFile(QStringLiteral("Strings.txt"))));
        // The chord class integer 0x91 is what TheChordModelGivesTheTypeMaskAndTheMelody reads
        // back as the type mask.
        filer.setChordClassInteger(0, 0x91);
        const int16_t notes[6] = {11, 16, 20, 23, 28, 32};
        for (int s = 1; s <= 6; ++s) {
            chords.setNote(s, notes[s - 1]);
            chords.setMute(s, 0);
        }
        chords.setRoot(4);
        chords.setChordType(0);

        // The first pick added gets key 1, the key that the song's cells and TotalDelayFromKey use
        // below.
        ASSERT_EQ(picks.addToStrumCollection(), 1);
        // Steps 0..5 play strings 1..6, eight units apart, at volume 100; step 6 is a silent
        // seventh step, so the pick's limit (step count minus one) is 6.
        for (int i = 0; i < 6; ++i) {
            picks.setStrings(i, int16_t(i + 1));
            picks.setDelay(i, 8);
            picks.setVolume(i, 100);
        }
        picks.setStrings(6, 1);
        picks.setDelay(6, -768);
        picks.setVolume(6, 0);
        picks.processAttack(false);

        sequence = std::make_unique<SequenceClass>(&chordSource, &pickSource, strings);
        link = std::make_unique<SequencePickLink>(*sequence);
        picks.setSequenceLink(link.get());
        auto catalogue = std::make_unique<tbn::playback::RecordingCatalogue>();
        // The raw pointer is taken before the catalogue moves into the output, which then owns it;
        // it stays valid while output lives.
        devices = catalogue.get();
        output = std::make_unique<MIDIOutput>(std::move(catalogue));
        player = std::make_unique<MCIClass>(*output, strings);
        // A sleeper that returns at once keeps playback from waiting in real time.
        player->setSleeper([](int) {});
        player->setChords(&chordSource);
        player->setPicks(&pickSource);
        player->setSequence(sequence.get());
    }

    StringTable strings;
    clsChordSeeker &seeker = clsInit().GetSeeker();
    ChordFiler filer{seeker};
    ChordObject chords{filer, seeker, strings};
    PickSequenceClass picks;
    ChordObjectSource chordSource{chords, filer};
    PickCollectionSource pickSource{picks};
    // Declared after the sources, so it is destroyed before them: its destructor calls newSequence
    // on the pick source.
    std::unique_ptr<SequenceClass> sequence;
    std::unique_ptr<SequencePickLink> link;
    tbn::playback::RecordingCatalogue *devices = nullptr;
    std::unique_ptr<MIDIOutput> output;
    std::unique_ptr<MCIClass> player;
};

TEST_F(RealModels, TheWorkingChordPlaysWithTheDefaultPick)
{
    // With string 6 muted, only five note-ons are expected.
    chords.setMute(6, -2);
    player->OpenOutputDevice();
    ASSERT_TRUE(player->MIDIError.isEmpty());
    player->PlayOnce();
    // Moves the recording device's clock far past the pick, so every scheduled message is due.
    devices->last()->advance(1e7);
    std::vector<std::pair<double, int>> ons;
    for (const auto &r : devices->last()->records()) {
        if (!r.immediate && r.message.status == 144 + 12 && r.message.data2 > 0) {
            ons.push_back({std::round(r.dueMs / MCIClass::kUnitMs), r.message.data1});
            EXPECT_EQ(r.message.data2, 100);
        }
    }
    // Each time is 8 units after the one before, one step delay each; each pitch is the string's
    // note plus 32 (11 gives 43, 16 gives 48 and so on).
    EXPECT_EQ(ons, (std::vector<std::pair<double, int>>{{8, 43}, {16, 48}, {24, 52}, {32, 55}, {40, 60}}));
}

TEST_F(RealModels, TheChordModelGivesTheTypeMaskAndTheMelody)
{
    EXPECT_EQ(chordSource.typeMask(), 0x91);
    EXPECT_EQ(chordSource.root(), 4);
    // hasChordNotes stays false until melody notes are put in.
    EXPECT_FALSE(chordSource.hasChordNotes());
    auto melody = std::make_shared<clsNotes>();
    melody->AddNote(20, true);
    melody->AddNote(24, true);
    chords.putMelodyNotes(melody);
    EXPECT_TRUE(chordSource.hasChordNotes());
    const auto notes = chordSource.melody();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].Pitch, 24);
    // The second note starts where the first, 360 long, ends.
    EXPECT_EQ(notes[1].Begin, 360.0f);
    EXPECT_EQ(notes[1].Duration, 360.0f);
    chordSource.selectChord(200); // refused by the chord model
    EXPECT_EQ(chordSource.selectedChord(), 0);
}

TEST_F(RealModels, ACellTakesItsPicksLimitThroughTheCollection)
{
    sequence->setPointer(1);
    sequence->setStrumChoice(1);
    // The limit of pick 1, 6, was copied into the cell when the strum choice was set.
    EXPECT_EQ(sequence->Limit(), 6);
    sequence->setStrumChoice(42);
    EXPECT_EQ(sequence->Limit(), 6); // no such pick
    EXPECT_EQ(pickSource.TotalDelayFromKey(1), 768);
}

} // namespace
