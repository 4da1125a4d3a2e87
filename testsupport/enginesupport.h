/*
 * Builds a fixture that wires the player (MCIClass) to a MIDIOutput over a recording catalogue,
 * the playback fakes, the shipped string table and scripted dialogues. SetUp assembles everything
 * and logs the player's sleeps and signals into vectors. A test must call open() before reading
 * records, since recorder stays null until then. drainQueue advances the recording device's clock
 * and turns its queued records back into delay units, and only() filters those by status and
 * velocity.
 */
#pragma once

#include "coreapplication.h"
#include "mciclass.h"
#include "midioutput.h"
#include "playbackfakes.h"
#include "recordingbackend.h"
#include "scripteddialogues.h"
#include "sequenceclass.h"
#include "shippeddata.h"
#include "stringtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

// A fixture that runs the player on the recording device with its manual clock.

// A queued message as the player meant it: time in delay units.
struct Queued
{
    double units;
    int status;
    int data1;
    int data2;
    int32_t tag;
};

class Engine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testApplication();
        ASSERT_TRUE(strings.load(shippedFile(QStringLiteral("Strings.txt"))));
        auto catalogue = std::make_unique<tbn::playback::RecordingCatalogue>(2);
        // The catalogue moves into the output on the next line, so devices is a non-owning pointer
        // that open() uses to reach the device handed out.
        devices = catalogue.get();
        output = std::make_unique<MIDIOutput>(std::move(catalogue));
        mci = std::make_unique<MCIClass>(*output, strings, &dialogues);
        // Sleeps are only recorded, never taken, so tests do not wait and can check the requested
        // milliseconds.
        mci->setSleeper([this](int ms) { slept.push_back(ms); });
        // A fixed seed makes the player's random choices repeat from run to run.
        mci->seedRandom(12345);
        mci->setChords(&chords);
        mci->setPicks(&picks);
        mci->setEnvironment(&env);
        // The picks' default current key is 1, so the player starts on a six-string strum 4 units
        // apart that ends in a 768-unit interval.
        picks.picks[1] = strum(4);
        sequence = std::make_unique<SequenceClass>(&chords, &picks, strings);
        mci->setSequence(sequence.get());
        QObject::connect(mci.get(), &MCIClass::stringLinesChanged, [this](int m) { lines.push_back(m); });
        QObject::connect(mci.get(), &MCIClass::strumPicturePositioned, [this](int p) { markers.push_back(p); });
        QObject::connect(mci.get(), &MCIClass::playButtonStateRequested,
                         [this](bool playing) { buttonStates.push_back(playing); });
    }

    void open()
    {
        mci->OpenOutputDevice();
        ASSERT_TRUE(mci->MIDIError.isEmpty()) << mci->MIDIError.toStdString();
        // The catalogue's last device is taken as the one just opened, and its records are cleared
        // so a test sees only what follows the opening.
        recorder = devices->last();
        ASSERT_NE(recorder, nullptr);
        recorder->clearRecords();
    }

    // Lets the manual clock run until everything queued has gone out; the queued messages in
    // time order (immediate ones left out).
    std::vector<Queued> drainQueue()
    {
        recorder->advance(1e7);
        std::vector<Queued> out;
        for (const auto &r : recorder->records()) {
            // Immediate messages are skipped. For a queued one whose due time divides to
            // 11.9999999996 units, rounding to six decimals stores 12.
            if (!r.immediate) {
                // Back to delay units, without the float noise of the millisecond conversion.
                out.push_back({std::round(r.dueMs / MCIClass::kUnitMs * 1e6) / 1e6, r.message.status, r.message.data1,
                               r.message.data2, r.tag});
            }
        }
        return out;
    }
    // Keeps messages of one status whose data2 (the velocity, for note messages) is non-zero or
    // zero as asked. For example, only(all, 0x90, false) keeps the note-ons with velocity 0.
    static std::vector<Queued> only(const std::vector<Queued> &all, int status, bool velocityNonZero)
    {
        std::vector<Queued> out;
        for (const Queued &q : all) {
            if (q.status == status && (q.data2 != 0) == velocityNonZero) {
                out.push_back(q);
            }
        }
        return out;
    }

    FakeChords chords;
    FakePicks picks;
    FakeEnvironment env;
    StringTable strings;
    ScriptedDialogues dialogues;
    tbn::playback::RecordingCatalogue *devices = nullptr;
    // The recorder is owned by the output through the catalogue, and it is valid only while output
    // lives.
    tbn::playback::RecordingBackend *recorder = nullptr;
    std::unique_ptr<MIDIOutput> output;
    std::unique_ptr<MCIClass> mci;
    std::unique_ptr<SequenceClass> sequence;
    // These are filled by the sleeper and the signal connections made in SetUp, in the order the
    // player emits them.
    std::vector<int> slept;
    std::vector<int> lines;
    std::vector<int> markers;
    std::vector<bool> buttonStates;
};
