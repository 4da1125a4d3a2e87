#pragma once

#include "errorclass.h"
#include "exporttiming.h"
#include "standardmidifile.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class MCIClass;
class SequenceSource;
class StringTable;

// What the user chose to go into a MIDI file: the export window's controls, or the options of
// tbn-song export.
struct MidiExportChoices
{
    bool guitar = true;
    bool jazz = false;
    bool melody = false;
    int timingFormat = 0;                                    // place in ExportTiming::kTimingFormats
    int ticks = ExportTiming::kDefaultTicksPerQuarterNote;   // per quarter note, or per frame in SMPTE timing
    int timeSignature = ExportTiming::kDefaultTimeSignature; // place in ExportTiming::kTimeSignatures
    bool sustainLastBar = false;
    int32_t tempo = 500000; // microseconds per quarter note
};

// Builds a standard MIDI file of the song: a tempo track with the notice, the tempo and the
// song's name, then one track for each chosen part (guitar, jazz, melody), whose notes the player
// writes in one pass of the song with its file output on. Saves it and plays it back.
class RealTimeMIDIClass
{
public:
    enum Part { Guitar = 0, Jazz = 1, Melody = 2 };

    // patchFile: the instrument names (PATCH.INI).
    RealTimeMIDIClass(MCIClass &player, const SequenceSource &song, const StringTable &strings, QString patchFile);
    ~RealTimeMIDIClass();
    RealTimeMIDIClass(const RealTimeMIDIClass &) = delete;
    RealTimeMIDIClass &operator=(const RealTimeMIDIClass &) = delete;

    int32_t Tempo = 500000;  // microseconds per quarter note, written into the file
    int16_t DeltaTime = 500; // ticks per quarter note, or in SMPTE timing the division word
    bool SMPTETime = false;
    int16_t FrameRate = 30; // SMPTE frames per second
    int16_t Numerator = 4;
    int16_t Denominator = 2; // half the denominator
    bool PlayGuitar = false;
    bool PlayJazz = false;
    bool PlayMelody = false;
    std::array<int, 3> Pan{64, 64, 64}; // by Part, 0 left .. 127 right

    // The player's range ends at the song's last cell; default timing, pans in the middle.
    void InitMidi();
    // The whole song: cells 1..last (0..0 for an empty song).
    void selectWholeSong();
    // Cells first..last.
    void selectRange(int16_t first, int16_t last);
    // Takes the user's choices (parts, timing, time signature, sustain, tempo).
    void applyChoices(const MidiExportChoices &choices);

    // Builds the whole file.
    void ApplyChanges();
    // Writes it to disk: an existing file of that name is replaced only by a complete new one.
    // False when it could not be written (lastError() says why, with the number it is reported
    // under).
    bool MidiFileSave(const QString &filename);
    const std::optional<RuntimeError> &lastError() const { return m_lastError; }
    // Plays the built file on the output device: every message queued at its time, with minus that
    // time as its tag (export progress), and the queue started.
    void PlayMIDIFile();

    const StandardMidiFile &file() const { return m_file; }

    // The speed at which the preview sounds as the file will: ticks per quarter note / 500 x
    // (tempo at opening / Tempo), or in SMPTE timing frames x ticks per frame / reference.
    double previewSpeed(int32_t tempoAtOpening, int reference) const;
    // The figure of the length label after the last ApplyChanges.
    long long targetLength() const;

private:
    class TrackWriter;

    void writeTempoTrack();
    void writePart(Part part);
    QString instrumentName(int program) const;

    MCIClass &m_player;
    const SequenceSource &m_song;
    const StringTable &m_strings;
    QString m_patchFile;
    StandardMidiFile m_file;
    std::optional<RuntimeError> m_lastError;
};
