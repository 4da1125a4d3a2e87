// tbn-chords play: a chord played once with a pick, as the program plays a chord the user picks:
// the player (MCIClass) walks position 0 with the chord model, the pick collection and the
// sequence, and queues the notes on the MIDI output control's built-in synthesizer. Without a
// window, a Qt event loop carries the control's MessageSent and QueueEmpty events.
#include "chordseeker.h"
#include "commands.h"
#include "mciclass.h"
#include "midioutput.h"
#include "modeladapters.h"
#include "outputbackend.h"
#include "pickfiles.h"
#include "pickoutline.h"
#include "picksequence.h"
#include "sequenceclass.h"
#include "synthbackend.h"
#include "wavwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace tbnchords {

namespace {

using tbn::playback::SynthBackend;
using tbn::playback::SynthOptions;

constexpr double kWavSampleRate = 44100;
// Frames rendered between two deliveries of the control's events: sixteen synthesizer blocks.
constexpr int kRenderFrames = 16 * SynthBackend::kBlockFrames;
// Sound kept after the queue has run empty, so the last notes die away.
constexpr int kReleaseTailMs = 1000;
// How much longer than the queued pass the sound may take before playing is given up.
constexpr double kSafetyMarginMs = 5000;

// The built-in synthesizer alone: MIDI ports are not looked for.
class SynthOnlyCatalogue : public tbn::playback::DeviceCatalogue
{
public:
    explicit SynthOnlyCatalogue(SynthOptions options) : m_options(std::move(options)) {}

    int portCount() const override { return 0; }
    tbn::playback::DeviceInfo info(int device) const override
    {
        if (device != -1)
            return {};
        return {"Built-in synthesizer", tbn::playback::synthVersion()};
    }
    std::unique_ptr<tbn::playback::OutputBackend> create(int device) override
    {
        if (device != -1)
            return nullptr;
        return std::make_unique<SynthBackend>(m_options);
    }

private:
    SynthOptions m_options;
};

// The group file of --group (by its group name or file name, case ignored) or the default group.
// On a fault the exit status after reporting it.
std::variant<QString, int> GroupFile(const PlayOptions &o, const QString &picksFolder)
{
    if (!o.Group) {
        if (!QFileInfo(picksFolder + PickFiles::DefaultGroupFile).isFile())
            return Fail(kBadArguments, QStringLiteral("the default pick group %1 does not exist")
                                           .arg(QDir::toNativeSeparators(picksFolder + PickFiles::DefaultGroupFile)));
        return PickFiles::DefaultGroupFile;
    }
    const QString wanted = QString::fromStdString(*o.Group);
    QStringList files = PickFiles::groupFileList(picksFolder);
    if (QFileInfo(picksFolder + PickFiles::DefaultGroupFile).isFile())
        files.prepend(PickFiles::DefaultGroupFile);
    QStringList names;
    for (const QString &file : std::as_const(files)) {
        const QString name = PickFiles::groupNameOfFile(file);
        if (name.compare(wanted, Qt::CaseInsensitive) == 0 || file.compare(wanted, Qt::CaseInsensitive) == 0)
            return file;
        names.append(name);
    }
    if (names.isEmpty())
        return Fail(kBadArguments, QStringLiteral("unknown pick group \"%1\": %2 holds no pick groups")
                                       .arg(wanted, QDir::toNativeSeparators(picksFolder)));
    return Fail(kBadArguments,
                QStringLiteral("unknown pick group \"%1\"; %2 has %3")
                    .arg(wanted, QDir::toNativeSeparators(picksFolder), names.join(QStringLiteral(", "))));
}

std::string FretsText(const Fingering &frets)
{
    std::string text;
    for (int fret : frets) {
        if (!text.empty())
            text += ' ';
        text += fret < 0 ? std::string("x") : std::to_string(fret);
    }
    return text;
}

// Plays on the default sound output until the queue has run empty and the notes have died away.
int PlayAloud(MIDIOutput &output, double passMs, const bool &queueEmpty)
{
    QEventLoop loop;
    int status = kDone;
    QString failure;
    const auto release = [&loop] { QTimer::singleShot(kReleaseTailMs, &loop, &QEventLoop::quit); };
    if (queueEmpty)
        release();
    else
        QObject::connect(&output, &MIDIOutput::QueueEmpty, &loop, release);
    QObject::connect(&output, &MIDIOutput::Error, &loop, [&](qint16 code, const QString &message) {
        if (code != MIDIOutput::NoError && code != 8) {
            status = kRunFailed;
            failure = QStringLiteral("the sound output failed: ") + message;
            loop.quit();
        }
    });
    QTimer::singleShot(int(std::ceil(passMs + kSafetyMarginMs)) + kReleaseTailMs, &loop, [&] {
        status = kRunFailed;
        failure = QStringLiteral("the chord did not finish playing in time");
        loop.quit();
    });
    loop.exec();
    output.close();
    return status == kDone ? kDone : Fail(status, failure);
}

// Renders the queue offline until it has run empty, then the release, into a WAV file.
int RenderToWav(MIDIOutput &output, SynthBackend &synth, double passMs, const bool &queueEmpty, const QString &path)
{
    const double rate = synth.sampleRate();
    const auto mostFrames = static_cast<std::size_t>((passMs + kSafetyMarginMs) * rate / 1000.0);
    std::vector<float> sound;
    while (!queueEmpty) {
        if (sound.size() / 2 >= mostFrames)
            return Fail(kRunFailed, std::string("the chord did not finish playing in time"));
        const std::vector<float> block = synth.renderInterleaved(kRenderFrames);
        sound.insert(sound.end(), block.begin(), block.end());
        QCoreApplication::processEvents();
    }
    const std::vector<float> tail = synth.renderInterleaved(int(kReleaseTailMs * rate / 1000.0));
    sound.insert(sound.end(), tail.begin(), tail.end());
    output.close();
    QString error;
    if (!tbn::playback::writeWav(path, sound, int(rate), &error))
        return Fail(kRunFailed, QStringLiteral("could not write %1: %2").arg(QDir::toNativeSeparators(path), error));
    return kDone;
}

} // namespace

int RunPlay(const PlayOptions &o)
{
    // The chord: the first fingering that "find CHORD" lists.
    FindOptions find;
    find.Common = o.Common;
    find.Guitar = o.Guitar;
    find.Chord = o.Chord;
    clsChordSeeker &seeker = clsInit().GetSeeker();
    auto found = FindFingerings(find, seeker);
    if (const int *failed = std::get_if<int>(&found))
        return *failed;
    FoundFingerings &chord = std::get<FoundFingerings>(found);
    if (chord.Found.empty())
        return Fail(kRunFailed, "no fingering of " + o.Chord + " was found, so there is nothing to play");
    ChordData &data = *chord.Data;
    const StringTable &strings = data.Strings();
    // The chord being worked on (slot 0) takes the first fingering, as a click on its picture does.
    data.Chords().setSelection(0);
    data.Chords().GetChordObject(0);

    // The pick.
    const QString picksFolder = QDir(DataFolder(o.Common)).filePath(QStringLiteral("Picks")) + QLatin1Char('/');
    auto group = GroupFile(o, picksFolder);
    if (const int *failed = std::get_if<int>(&group))
        return *failed;
    const QString groupFile = std::get<QString>(group);
    const QString groupName = PickFiles::groupNameOfFile(groupFile);
    PickSequenceClass picks;
    PickOutline outline;
    StrumListClass reader(picks, picksFolder);
    for (const PickFileIssue &issue : reader.addFile(outline, groupFile)) {
        if (issue.fault == PickFileFault::Unreadable)
            return Fail(kBadArguments, QStringLiteral("the pick group file %1 cannot be read: %2")
                                           .arg(QDir::toNativeSeparators(picksFolder + groupFile), issue.detail));
        std::fprintf(stderr, "tbn-chords: %s\n", issue.message(strings).toStdString().c_str());
    }
    if (!picks.contains(o.Pick)) {
        const int count = int(picks.keys().size());
        return Fail(
            kBadArguments,
            "pick " + std::to_string(o.Pick) + " is not in the pick group " + groupName.toStdString() +
                (count == 0 ? std::string(", which has no picks") : ", which has picks 1 to " + std::to_string(count)));
    }

    // The sound font: --soundfont, else TBN_SOUNDFONT, else the synthesizer's own choice.
    std::string soundFont = o.SoundFont;
    if (soundFont.empty())
        soundFont = qEnvironmentVariable("TBN_SOUNDFONT").toStdString();
    if (!soundFont.empty() && !QFileInfo(QString::fromStdString(soundFont)).isFile())
        return Fail(kBadArguments, "the SoundFont " + soundFont + " does not exist");

    SynthOptions synthOptions;
    synthOptions.soundFont = soundFont;
    synthOptions.loadInBackground = false;
    synthOptions.offline = o.Wav.has_value();
    if (o.Wav)
        synthOptions.sampleRate = kWavSampleRate;

    // The player, with the program's own models behind its interfaces.
    MIDIOutput output(std::make_unique<SynthOnlyCatalogue>(synthOptions));
    MCIClass player(output, strings);
    ChordObjectSource chordSource(data.Chords(), data.Filer());
    PickCollectionSource pickSource(picks);
    SequenceClass sequence(&chordSource, &pickSource, strings);
    player.setChords(&chordSource);
    player.setPicks(&pickSource);
    player.setSequence(&sequence);
    // Position 0 is the chord tools' cell: the working chord with the chosen pick.
    sequence.setPointer(0);
    sequence.setStrumChoice(o.Pick);
    const QString pickTitle = picks.StrumName();

    player.InstrumentType = uint8_t(o.Instrument);
    // The tempo slider's value / 320 is the tempo; beats per minute = tempo x 312.5.
    player.setTempo(float(o.BeatsPerMinute / 312.5));
    player.DeviceID = -1;
    player.OpenOutputDevice();
    QCoreApplication::processEvents(); // a SoundFont that failed to load reports it through the event loop
    if (!player.MIDIError.isEmpty() || output.state() == MIDIOutput::Closed) {
        const QString why = player.MIDIError.isEmpty() ? QStringLiteral("the device closed") : player.MIDIError;
        return Fail(kRunFailed, (o.Wav ? QStringLiteral("the built-in synthesizer could not be started: ")
                                       : QStringLiteral("no sound output could be opened: ")) +
                                    why);
    }

    bool queueEmpty = false;
    QObject::connect(&output, &MIDIOutput::QueueEmpty, [&queueEmpty] { queueEmpty = true; });
    player.PlayOnce();
    if (!player.Playing())
        return Fail(kRunFailed, "pick " + std::to_string(o.Pick) + " plucks none of the strings that " + o.Chord +
                                    " (" + FretsText(chord.Found.front()) + ") plays");
    // The whole pass is queued now; it lasts TotalTime delay units at the chosen tempo.
    const double passMs = player.TotalTime * MCIClass::kUnitMs * player.timeFactor();

    int status = kDone;
    if (o.Wav) {
        auto *synth = dynamic_cast<SynthBackend *>(output.backend());
        if (synth == nullptr)
            return Fail(kRunFailed, std::string("the built-in synthesizer is not open"));
        status = RenderToWav(output, *synth, passMs, queueEmpty, QString::fromStdString(*o.Wav));
    } else {
        status = PlayAloud(output, passMs, queueEmpty);
    }
    if (status != kDone)
        return status;

    const ChordFiler &filer = data.Filer();
    const QString name = filer.Notes(chord.Chord->Root) + QLatin1Char(' ') + filer.LongName(chord.Chord->Type) +
                         QStringLiteral(" (") + filer.Notes(chord.Chord->Root) + filer.ShortName(chord.Chord->Type) +
                         QLatin1Char(')');
    std::string report = "Played " + name.toStdString() + ", " + FretsText(chord.Found.front()) + ", with pick " +
                         std::to_string(o.Pick) + " \"" + pickTitle.toStdString() + "\" of " + groupName.toStdString() +
                         " at " + std::to_string(player.BeatsPerMinute) + " beats/m on instrument " +
                         std::to_string(o.Instrument);
    if (o.Wav)
        report += " into " + *o.Wav;
    return Print(report + "\n");
}

} // namespace tbnchords
