/*
 * Turns the events a player writes into the bytes of a standard MIDI file. Each write call goes
 * through insert, which adds the delta to the current track's clock and files the event by
 * absolute tick. bytes() then walks every track in turn: it turns ticks back into deltas, leaves
 * out repeated status bytes and closes the track with an end-of-track event, and save hands that
 * buffer to saveWhole. appendTrack must come before any write, because writes are refused while no
 * track is current.
 */
#include "standardmidifile.h"

#include "savefile.h"

#include <algorithm>

namespace {

// appendQuantity clamps to this so its four-byte buffer is never overrun; larger deltas are
// written as this value.
constexpr uint32_t kLargestQuantity = 0x0FFFFFFF; // four bytes of a variable-length quantity

// Writes the low `bytes` bytes of value, most significant first: 6 with bytes 4 gives 00 00 00 06.
void appendBigEndian(QByteArray &out, uint32_t value, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

// Splits the value into seven-bit groups from the lowest up, sets the top bit on every group but
// the lowest, then emits them in reverse so the highest comes first. For 200: buffer holds 0x48,
// then 0x81, and the output is 81 48. Negative deltas are written as 0.
void appendQuantity(QByteArray &out, int64_t value)
{
    const auto v = uint32_t(std::clamp<int64_t>(value, 0, kLargestQuantity));
    char buffer[4];
    int n = 0;
    buffer[n++] = char(v & 0x7F);
    for (uint32_t rest = v >> 7; rest != 0; rest >>= 7)
        buffer[n++] = char(0x80 | (rest & 0x7F));
    while (n > 0)
        out.append(buffer[--n]);
}

// Program change (0xC_) and channel pressure (0xD_) carry one data byte, while every other channel
// message carries two.
bool hasOneDataByte(uint8_t status)
{
    const uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0;
}

// Events hold absolute ticks, so each delta is taken from the previous event. Running status drops
// the status byte when it matches the last channel message: two 0x90 note-ons in a row give the
// second as delta, key, velocity only.
QByteArray trackBytes(const StandardMidiFile::Track &events)
{
    QByteArray body;
    int64_t previous = 0;
    uint8_t running = 0;
    for (const StandardMidiFile::Event &e : events) {
        appendQuantity(body, e.tick - previous);
        previous = e.tick;
        if (e.isMeta()) {
            body.append(char(StandardMidiFile::kMetaStatus));
            body.append(char(e.data1));
            appendQuantity(body, e.meta.size());
            body.append(e.meta);
            running = 0; // a meta event ends running status
            continue;
        }
        if (e.status != running)
            body.append(char(e.status));
        running = e.status;
        body.append(char(e.data1 & 0x7F));
        if (!hasOneDataByte(e.status))
            body.append(char(e.data2 & 0x7F));
    }
    // End of track at delta 0: 00 FF 2F 00, so every track ends with it even when empty.
    body.append('\0');
    body.append(char(StandardMidiFile::kMetaStatus));
    body.append(char(StandardMidiFile::EndOfTrack));
    body.append('\0');
    return body;
}

} // namespace

void StandardMidiFile::clear()
{
    m_format = 1;
    m_division = 500;
    m_tracks.clear();
    m_current = -1;
}

void StandardMidiFile::setTicksPerQuarterNote(int ticks)
{
    // Kept positive because a negative division means SMPTE timing to smpte().
    m_division = int16_t(std::clamp(ticks, 1, 32767));
}

void StandardMidiFile::setSmpte(int framesPerSecond, int ticksPerFrame)
{
    const int frames = std::clamp(framesPerSecond, 1, 127);
    // For 30 frames and 40 ticks: -30 x 256 + 40 = -7640. The clamps keep the sum within int16 (at
    // least -127 x 256 + 1).
    m_division = int16_t(-frames * 256 + std::clamp(ticksPerFrame, 1, 255));
}

int StandardMidiFile::appendTrack()
{
    m_tracks.emplace_back();
    m_current = int(m_tracks.size()) - 1;
    // Track numbers start at 1, so the first track appended returns 1.
    return m_current + 1;
}

void StandardMidiFile::setCurrentTrack(int number)
{
    // An out-of-range number is ignored and the current track stays as it was.
    if (number >= 1 && number <= trackCount())
        m_current = number - 1;
}

const StandardMidiFile::Track &StandardMidiFile::track(int number) const
{
    // A static empty track keeps the returned reference valid for numbers that match no track.
    static const Track kNone;
    return number >= 1 && number <= trackCount() ? m_tracks[size_t(number - 1)].events : kNone;
}

void StandardMidiFile::insert(Event event, int32_t delta)
{
    // Requires m_current >= 0, which writeEvent and writeMeta check. The clock keeps the raw sum
    // even when it goes below 0, while the event's tick is clamped to 0.
    TrackState &t = m_tracks[size_t(m_current)];
    t.clock += delta;
    event.tick = std::max<int64_t>(0, t.clock);
    // After every event due at the same time or earlier: in order when the deltas never go back.
    const auto at = std::upper_bound(t.events.begin(), t.events.end(), event.tick,
                                     [](int64_t tick, const Event &e) { return tick < e.tick; });
    // upper_bound puts the event after all events at the same tick: with ticks 0, 100, 100, 200, a
    // new event at 100 lands before 200.
    t.events.insert(at, std::move(event));
}

bool StandardMidiFile::writeEvent(int32_t delta, uint8_t status, uint8_t data1, uint8_t data2)
{
    // Only channel statuses are accepted; 0xF0..0xFF (system and meta) are refused here.
    if (m_current < 0 || status < 0x80 || status > 0xEF)
        return false;
    // Data bytes are masked to seven bits, and data2 is zeroed for one-byte messages, so it never
    // reaches the file.
    insert(Event{0, status, uint8_t(data1 & 0x7F), uint8_t(hasOneDataByte(status) ? 0 : data2 & 0x7F), {}}, delta);
    return true;
}

bool StandardMidiFile::writeMeta(int32_t delta, uint8_t type, const QByteArray &data)
{
    // End of track is written by bytes() itself, once and last.
    if (m_current < 0 || type > 0x7F || type == EndOfTrack)
        return false;
    // trackBytes writes the length from meta.size() itself when the file is built.
    insert(Event{0, kMetaStatus, type, uint8_t(std::min<qsizetype>(data.size(), 255)), data}, delta);
    return true;
}

bool StandardMidiFile::writeText(int32_t delta, uint8_t type, const QString &text)
{
    return writeMeta(delta, type, text.toLatin1());
}

bool StandardMidiFile::writeTempo(int32_t delta, int32_t microsecondsPerQuarterNote)
{
    QByteArray data;
    // Three bytes, big-endian: 500000 becomes 07 A1 20.
    appendBigEndian(data, uint32_t(std::clamp(microsecondsPerQuarterNote, 1, 0xFFFFFF)), 3);
    return writeMeta(delta, SetTempo, data);
}

bool StandardMidiFile::writeTimeSignature(int32_t delta, int numerator, int denominatorPower, int clocksPerClick,
                                          int thirtySecondsPerQuarter)
{
    QByteArray data;
    // Each field is clamped to one byte. 12/8 with the defaults gives 0C 03 18 08.
    for (int value : {numerator, denominatorPower, clocksPerClick, thirtySecondsPerQuarter})
        data.append(char(std::clamp(value, 0, 255)));
    return writeMeta(delta, TimeSignature, data);
}

QByteArray StandardMidiFile::bytes() const
{
    QByteArray out("MThd");
    // Header chunk: its length of 6, then format, track count and division, each two bytes. The
    // uint16 cast keeps the bit pattern of a negative SMPTE division.
    appendBigEndian(out, 6, 4);
    appendBigEndian(out, uint16_t(m_format), 2);
    appendBigEndian(out, uint16_t(m_tracks.size()), 2);
    appendBigEndian(out, uint16_t(m_division), 2);
    for (const TrackState &t : m_tracks) {
        const QByteArray body = trackBytes(t.events);
        out.append("MTrk");
        // The chunk length counts the whole body, end-of-track event included.
        appendBigEndian(out, uint32_t(body.size()), 4);
        out.append(body);
    }
    return out;
}

bool StandardMidiFile::save(const QString &fileName, QString *error) const
{
    // The whole file is built in memory first, so saveWhole gets every byte at once.
    return saveWhole(fileName, bytes(), error);
}
