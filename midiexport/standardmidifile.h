#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A standard MIDI file being built: a header and tracks of timed events, written out in the
// standard layout (running status, an end-of-track event closing every track).
//
// Events are appended with a delta time after the previous one, as a player produces them.
// A track keeps its events in time order: an event whose delta takes it back before events
// already written (a negative delta) is placed among them after those due at the same time,
// the way the output queue plays messages, so the file never needs a negative delta.
class StandardMidiFile
{
public:
    static constexpr uint8_t kMetaStatus = 0xFF;

    // Meta event types the program writes.
    enum MetaType : uint8_t {
        Copyright = 0x02,
        TrackName = 0x03,
        InstrumentName = 0x04,
        EndOfTrack = 0x2F,
        SetTempo = 0x51,
        TimeSignature = 0x58,
    };

    struct Event
    {
        int64_t tick = 0;   // from the start of the track
        uint8_t status = 0; // kMetaStatus for a meta event
        uint8_t data1 = 0;  // meta: its type
        uint8_t data2 = 0;
        QByteArray meta; // a meta event's bytes

        bool isMeta() const { return status == kMetaStatus; }
    };
    using Track = std::vector<Event>;

    // An empty file: format 1, 500 ticks per quarter note, no tracks.
    void clear();

    int16_t format() const { return m_format; }
    void setFormat(int16_t format) { m_format = format; }
    // The division word: ticks per quarter note (1..32767), or in SMPTE timing
    // -(frames per second x 256) + ticks per frame.
    int16_t division() const { return m_division; }
    void setTicksPerQuarterNote(int ticks);
    void setSmpte(int framesPerSecond, int ticksPerFrame);
    bool smpte() const { return m_division < 0; }

    // Appends an empty track, which becomes the current one; its number (from 1).
    int appendTrack();
    int trackCount() const { return int(m_tracks.size()); }
    // The track the events go to (1..trackCount()).
    int currentTrack() const { return m_current + 1; }
    void setCurrentTrack(int number);
    // The events of track `number` in time order (empty for a track that does not exist).
    const Track &track(int number) const;

    // A channel message (status 0x80..0xEF) into the current track, `delta` ticks after the
    // previous event written there. Program change and channel pressure carry only data1.
    // False (and nothing written) for another status or when there is no track.
    bool writeEvent(int32_t delta, uint8_t status, uint8_t data1, uint8_t data2);
    // A meta event into the current track.
    bool writeMeta(int32_t delta, uint8_t type, const QByteArray &data);
    // Text meta events hold the text in the 8-bit character set.
    bool writeText(int32_t delta, uint8_t type, const QString &text);
    bool writeTempo(int32_t delta, int32_t microsecondsPerQuarterNote);
    // numerator / 2^denominatorPower; clocks per metronome click; 32nd notes per quarter note.
    bool writeTimeSignature(int32_t delta, int numerator, int denominatorPower, int clocksPerClick = 24,
                            int thirtySecondsPerQuarter = 8);

    // The whole file as bytes.
    QByteArray bytes() const;
    // Writes the file whole or not at all: an existing file of that name is replaced only when
    // every byte was written. On failure *error says why.
    bool save(const QString &fileName, QString *error = nullptr) const;

private:
    void insert(Event event, int32_t delta);

    struct TrackState
    {
        Track events;
        int64_t clock = 0; // sum of the deltas written so far
    };

    int16_t m_format = 1;
    int16_t m_division = 500;
    std::vector<TrackState> m_tracks;
    int m_current = -1;
};
