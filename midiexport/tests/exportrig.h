/*
 * Sets up fixtures for the MIDI export tests. FakeSong gives the player its cells through
 * SequenceSource, reading chords and picks from FakeChords and FakePicks. ExportRig loads the
 * shipped strings and puts the player on a recording output device. It gives the player two chords
 * and one pick, points it at the song, and builds a RealTimeMIDIClass over the whole setup. The
 * fakes are declared before the player that is handed pointers to them.
 */
#pragma once

#include "mciclass.h"
#include "midioutput.h"
#include "playbackfakes.h"
#include "realtimemidi.h"
#include "recordingbackend.h"
#include "sequencesource.h"
#include "shippeddata.h"
#include "stringtable.h"

#include <memory>
#include <vector>

// A song of cells, each a stored chord played with a pick, for the player to export.
class FakeSong : public SequenceSource
{
public:
    // A chord number, a pick number and whether the cell is muted.
    struct Cell
    {
        int16_t chord = 0;
        int32_t pick = 1;
        bool mute = true;
    };

    FakeSong(FakeChords &chords, FakePicks &picks) : m_chords(chords), m_picks(picks) {}

    // Entry 0 is a placeholder, so the song's cells are numbered from 1 and lastCell() is 0 for an
    // empty song.
    std::vector<Cell> cells{Cell{}}; // cell 0 and the song's cells 1..
    QString name = QStringLiteral("Test song");
    int16_t start = 0;
    int16_t last = 0; // the selection's end

    void add(int16_t chord, int32_t pick = 1, bool mute = true) { cells.push_back({chord, pick, mute}); }

    // Index 0 or below selects chord 0 rather than reading a cell.
    void setPointer(int16_t index) override { m_chords.selectChord(index > 0 ? ChordPointer(index) : 0); }
    int16_t ChordPointer(int i) const override { return valid(i) ? cells[size_t(i)].chord : 0; }
    int32_t StrumFromPointer(int i) const override { return valid(i) ? cells[size_t(i)].pick : 1; }
    // The index of the pick's last step, or 0 when the cell's pick is not in FakePicks.
    int16_t LimitAt(int i) const override
    {
        auto it = m_picks.picks.find(StrumFromPointer(i));
        return it == m_picks.picks.end() ? int16_t(0) : int16_t(it->second.size() - 1);
    }
    // Cell 0 and negative indexes count as muted; a positive index past the end does not.
    bool MuteAt(int i) const override { return i <= 0 || (valid(i) && cells[size_t(i)].mute); }
    int16_t Start() const override { return start; }
    int16_t finish() const override { return last; }
    int16_t lastCell() const override { return int16_t(cells.size() - 1); }
    QString songName() const override { return name; }
    QString songFile() const override { return kUntitled; }

private:
    bool valid(int i) const { return i >= 0 && i < int(cells.size()); }
    FakeChords &m_chords;
    FakePicks &m_picks;
};

// The player on the recording device with a song of fake chords and picks, and the export over it.
// `ready` is false when the shipped string table could not be read.
class ExportRig
{
public:
    ExportRig()
    {
        // Tests assert `ready` first, since the window's texts come from this table.
        ready = strings.load(shippedFile(QStringLiteral("Strings.txt")));
        auto catalogue = std::make_unique<tbn::playback::RecordingCatalogue>();
        // Kept before ownership of the catalogue moves into the output, so tests can reach the
        // recording devices for as long as `output` lives.
        devices = catalogue.get();
        output = std::make_unique<MIDIOutput>(std::move(catalogue));
        player = std::make_unique<MCIClass>(*output, strings);
        // A sleeper that returns at once, so playing the song never waits in real time.
        player->setSleeper([](int) {});
        // A fixed seed makes the player's random choices repeat on every run.
        player->seedRandom(7);
        player->setChords(&chords);
        player->setPicks(&picks);
        env.exportOpen = true;
        player->setEnvironment(&env);
        chords.slotTable[1] = chordOf({11, 16, 20, 23, 28, 32}, 4); // C
        chords.slotTable[2] = chordOf({8, 13, 20, 25, 28, 32}, 1);  // Am
        picks.picks[1] = strum(48);
        player->setSequence(&song);
        midi = std::make_unique<RealTimeMIDIClass>(*player, song, strings, shippedFile(QStringLiteral("PATCH.INI")));
    }
    // Clears the player's sequence before any member is destroyed.
    ~ExportRig() { player->setSequence(nullptr); }
    ExportRig(const ExportRig &) = delete;
    ExportRig &operator=(const ExportRig &) = delete;

    bool ready = false;
    FakeChords chords;
    FakePicks picks;
    FakeEnvironment env;
    FakeSong song{chords, picks};
    StringTable strings;
    tbn::playback::RecordingCatalogue *devices = nullptr;
    std::unique_ptr<MIDIOutput> output;
    std::unique_ptr<MCIClass> player;
    std::unique_ptr<RealTimeMIDIClass> midi;
};
