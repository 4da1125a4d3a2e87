#include "realtimemidi.h"

#include "helpers.h"
#include "mciclass.h"
#include "midifiler.h"
#include "midioutput.h"
#include "playerinterfaces.h"
#include "sequencesource.h"
#include "stringtable.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>

namespace {

// String-table entries.
constexpr int kTrackNames = 1091; // " Guitar ", " Jazz ", " Melody "
constexpr int kNotice = 1095;
constexpr int kCannotWrite = 1230;

constexpr int kPathAccessError = 75;

// MIDI status bytes for channel 0; the part's channel is added to them.
constexpr uint8_t kProgramChange = 192;
constexpr uint8_t kControlChange = 176;
constexpr uint8_t kPanController = 10;

QString padded(const QString &text)
{
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}

} // namespace

// The player's file output: each event into the current track of the file.
class RealTimeMIDIClass::TrackWriter : public MidiFileSink
{
public:
    explicit TrackWriter(StandardMidiFile &file) : m_file(file) {}
    void writeEvent(uint8_t status, uint8_t data1, uint8_t data2, int32_t delta) override
    {
        // The sink's argument order differs from the file's: the delta comes first here.
        m_file.writeEvent(delta, status, data1, data2);
    }

private:
    StandardMidiFile &m_file;
};

RealTimeMIDIClass::RealTimeMIDIClass(MCIClass &player, const SequenceSource &song, const StringTable &strings,
                                     QString patchFile)
    : m_player(player), m_song(song), m_strings(strings), m_patchFile(std::move(patchFile))
{}

RealTimeMIDIClass::~RealTimeMIDIClass() = default;

void RealTimeMIDIClass::InitMidi()
{
    // Pan starts at the centre, 64, for all three parts.
    m_player.finish = m_song.lastCell();
    DeltaTime = ExportTiming::kDefaultTicksPerQuarterNote;
    SMPTETime = false;
    Pan.fill(64);
}

void RealTimeMIDIClass::selectWholeSong()
{
    const int16_t last = m_song.lastCell();
    // An empty song (last cell 0) selects 0..0; otherwise 1..last.
    selectRange(last > 0 ? 1 : 0, last);
}

void RealTimeMIDIClass::selectRange(int16_t first, int16_t last)
{
    m_player.Start = first;
    m_player.finish = last;
}

void RealTimeMIDIClass::applyChoices(const MidiExportChoices &c)
{
    using namespace ExportTiming;
    PlayGuitar = c.guitar;
    PlayJazz = c.jazz;
    PlayMelody = c.melody;
    const TimingFormat &format = kTimingFormats[size_t(std::clamp<int>(c.timingFormat, 0, kTimingFormats.size() - 1))];
    // Ticks of 0 keep the previous timing and format.
    if (c.ticks > 0) {
        if (format.smpte()) {
            const int ticks = std::min(c.ticks, kMaxTicksPerFrame);
            FrameRate = int16_t(format.framesPerSecond());
            // For SMPTE, DeltaTime holds itemData + ticks: format -7680 with 40 ticks gives -7640.
            // DeltaTime + FrameRate x 256 gives the 40 back, with FrameRate = 7680 / 256 = 30.
            DeltaTime = int16_t(format.itemData + ticks);
            SMPTETime = true;
        } else {
            DeltaTime = int16_t(std::min(c.ticks, kMaxTicksPerQuarterNote));
            SMPTETime = false;
        }
    }
    const TimeSignature &signature =
        kTimeSignatures[size_t(std::clamp<int>(c.timeSignature, 0, kTimeSignatures.size() - 1))];
    Numerator = signature.numerator;
    Denominator = signature.denominatorCode;
    // A sustained last bar lasts one bar in delay units: 3/4 gives 3 x 768 / 4 = 576; otherwise 0.
    m_player.EndPeriod = c.sustainLastBar ? int16_t(barLength(Numerator, Denominator)) : int16_t(0);
    if (c.tempo > 0)
        Tempo = std::min(c.tempo, kTempoLimit - 1);
}

// ---- Building the file ---------------------------------------------------------------------------

void RealTimeMIDIClass::ApplyChanges()
{
    m_player.MidiRequested = true;
    // Track 1 is the tempo track; each part appends its own track.
    m_file.clear();
    m_file.appendTrack();
    m_file.setFormat(1);
    if (SMPTETime)
        m_file.setSmpte(FrameRate, DeltaTime + FrameRate * 256);
    else
        m_file.setTicksPerQuarterNote(DeltaTime);
    writeTempoTrack();

    // The writer lives only in this call, so the sink is cleared before it goes.
    TrackWriter writer(m_file);
    m_player.setMidiFileSink(&writer);
    if (PlayGuitar)
        writePart(Guitar);
    if (PlayJazz)
        writePart(Jazz);
    if (PlayMelody)
        writePart(Melody);
    m_player.setMidiFileSink(nullptr);
}

void RealTimeMIDIClass::writeTempoTrack()
{
    // All at tick 0.
    m_file.writeText(0, StandardMidiFile::Copyright, padded(m_strings.text(kNotice)));
    m_file.writeTempo(0, Tempo);
    m_file.writeText(0, StandardMidiFile::TrackName, padded(m_song.songName()));
}

void RealTimeMIDIClass::writePart(Part part)
{
    MCIClass &p = m_player;
    const int16_t channel = part == Guitar ? p.Channel : part == Jazz ? p.JChannel : p.MChannel;
    const uint8_t instrument = part == Guitar ? p.InstrumentType : part == Jazz ? p.JazzInstrType : p.MelodyInstrType;

    m_file.appendTrack();
    m_file.writeEvent(0, uint8_t(kProgramChange + channel), instrument, 0);
    m_file.writeTimeSignature(0, Numerator, ExportTiming::denominatorPower(Denominator));
    m_file.writeText(0, StandardMidiFile::TrackName, m_strings.text(kTrackNames + part));
    m_file.writeText(0, StandardMidiFile::InstrumentName, padded(instrumentName(instrument)));
    // Pan is clamped to 0..127.
    m_file.writeEvent(0, uint8_t(kControlChange + channel), kPanController, uint8_t(std::clamp(Pan[part], 0, 127)));

    // These flags choose which part PlaySequence outputs.
    p.PlayArpeggio = part == Jazz;
    p.JazzOnly = part != Guitar;
    p.PlayMelody = part == Melody;
    // A pass that found nothing to play silences the player, which would end the next ones.
    p.MidiRequested = true;
    p.PlaySequence(true);
}

QString RealTimeMIDIClass::instrumentName(int program) const
{
    QString name;
    InstrumentListClass(m_patchFile).GetInstrumentName(InstrumentListClass::kSection, name, 0, program);
    return name;
}

bool RealTimeMIDIClass::MidiFileSave(const QString &filename)
{
    QString reason;
    // Success clears the last error; failure records one with the native path and the save's
    // reason.
    if (m_file.save(filename, &reason)) {
        m_lastError.reset();
        return true;
    }
    m_lastError =
        RuntimeError{kPathAccessError, m_strings.text(kCannotWrite).arg(QDir::toNativeSeparators(filename), reason)};
    return false;
}

// ---- Preview --------------------------------------------------------------------------------------

void RealTimeMIDIClass::PlayMIDIFile()
{
    m_player.MidiFileOut = false;
    MIDIOutput &control = m_player.control();
    control.setTag(0);
    m_player.Stage = 0;
    // A new preview starts from an empty queue, whatever a paused one left behind.
    if (control.state() != MIDIOutput::Closed) {
        control.setAction(MIDIOutput::ActionStop);
        control.setAction(MIDIOutput::ActionReset);
    }
    // Each track is timed from 0: tick deltas become delay units, divided by kUnitMs and rounded,
    // and are summed. A meta event is not queued, but its tick still advances previousTick.
    for (int t = 1; t <= m_file.trackCount(); ++t) {
        int64_t previousTick = 0;
        int32_t running = 0; // delay units
        for (const StandardMidiFile::Event &e : m_file.track(t)) {
            const int64_t delta = e.tick - previousTick;
            previousTick = e.tick;
            if (e.isMeta())
                continue;
            running += int32_t(MadeInteger(double(delta) / MCIClass::kUnitMs));
            m_player.SendMIDIOut(e.status, e.data1, e.data2, running, MIDIOutput::ActionQueue, -running, false);
        }
    }
    QCoreApplication::processEvents();
    m_player.outputMidiQueue();
}

double RealTimeMIDIClass::previewSpeed(int32_t tempoAtOpening, int reference) const
{
    // SMPTE: frames per second x ticks per frame / reference; 30 x 40 / 1000 gives 1.2.
    if (SMPTETime)
        return reference > 0 ? double(FrameRate) * (DeltaTime + FrameRate * 256) / reference : 1.0;
    // DeltaTime / 500 x opening tempo / Tempo: 500 ticks at the opening tempo gives 1.0, 250 ticks
    // gives 0.5, and doubling Tempo halves it.
    return Tempo > 0 ? DeltaTime / double(ExportTiming::kPlayerTicksPerQuarterNote) * (double(tempoAtOpening) / Tempo)
                     : 1.0;
}

long long RealTimeMIDIClass::targetLength() const
{
    const double ticks = m_player.TotalTime * MCIClass::kUnitMs;
    if (SMPTETime) {
        // The seconds the file lasts, as in ticks per quarter note timing.
        const int ticksPerFrame = DeltaTime + FrameRate * 256;
        // 12000 ticks at 40 ticks per frame and 30 frames give 10.
        return ticksPerFrame > 0 && FrameRate > 0 ? (long long)std::floor(ticks / ticksPerFrame / FrameRate) : 0;
    }
    // Tempo 500000 with 500 ticks per quarter and 10000 ticks gives 10.
    return DeltaTime > 0 ? (long long)std::floor(Tempo / 1000000.0 / DeltaTime * ticks) : 0;
}
