// Writes the lesson songs of data/Lessons/ from their readable form through the program's own
// song models and song writer:
//   tbn-lessons SOURCE DATA_FOLDER OUTPUT_FOLDER
// SOURCE is lessons.txt; DATA_FOLDER the shipped data (string table, chord types, picks).
#include "chorddata.h"
#include "chordseeker.h"
#include "lessonbook.h"
#include "songworkspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Prints the message to standard error with the tool's name in front and returns 1, which main
// passes on as the exit status of every failure.
int fail(const QString &message)
{
    std::fprintf(stderr, "tbn-lessons: %s\n", qPrintable(message));
    return 1;
}

// One lesson written into the models of a fresh workspace, then saved.
class LessonWriter
{
public:
    // Members are built in declaration order, so m_chords exists before m_workspace is handed it;
    // the pick folder is the shipped Picks group and the output folder serves as both of the
    // workspace's other folders.
    LessonWriter(tbnchords::ChordData &data, clsChordSeeker &finder, const QString &picks, const QString &out)
        : m_data(data), m_finder(finder), m_chords(data.Filer(), finder, data.Strings()),
          m_workspace(data.Strings(), data.Filer(), m_chords, finder, SongWorkspace::Folders{picks, out, out})
    {
        m_workspace.setScaleNames(data.Scales().names);
    }

    // Fills the fresh workspace's song from one lesson and saves it to file; at the first fault it
    // sets *error and returns false, so a failed lesson is never saved.
    bool write(const lessons::Lesson &lesson, const QString &file, QString *error)
    {
        SequenceClass &song = m_workspace.sequence();
        song.SongName = lesson.name;
        song.Comments = lesson.notes;
        song.Filename = file;
        // The tempo slider's value / 320 is the tempo; 312.5 beats a minute to a tempo of 1.
        m_workspace.setTempoSliderValue(lesson.tempo * 320.0 / 312.5);
        // Chords go to slots 1..n in the order they are written, so a chord's slot is its index
        // plus one; the cell loop below relies on the same numbering.
        for (size_t k = 0; k < lesson.chords.size(); ++k)
            if (!storeChord(int(k) + 1, lesson.chords[k], error))
                return false;
        std::map<QString, int32_t> pickKeys;
        // Shipped picks are indexed by name, leaving out the working pick; emplace keeps the first
        // key when two shipped picks share a name.
        for (const int32_t key : m_workspace.picks().keys())
            if (const clsPicks *p = m_workspace.picks().pick(key); p && key != PickSequenceClass::WorkingPickKey)
                pickKeys.emplace(p->StrumName, key);
        for (const lessons::Pick &pick : lesson.picks) {
            const int32_t key = addPick(pick, error);
            if (key == 0)
                return false;
            // Assigning through operator[] lets a lesson's own pick replace a shipped pick of the
            // same title.
            pickKeys[pick.title] = key;
        }
        for (size_t i = 0; i < lesson.cells.size(); ++i) {
            const lessons::Cell &cell = lesson.cells[i];
            // The first chord with the cell's name is taken, and its position plus one is the slot
            // storeChord filled for it.
            const auto chord = std::find_if(lesson.chords.begin(), lesson.chords.end(),
                                            [&](const lessons::Chord &c) { return c.name == cell.chord; });
            const auto pick = pickKeys.find(cell.pick);
            if (chord == lesson.chords.end() || pick == pickKeys.end()) {
                *error = QStringLiteral("cell %1: no chord %2 or no pick %3").arg(i + 1).arg(cell.chord, cell.pick);
                return false;
            }
            // The song keeps the picks its cells use.
            m_workspace.picks().setCurrentPointer(pick->second);
            m_workspace.picks().setInSequence(true);
            song.setPointer(int16_t(i + 1));
            song.setChordNumber(int16_t(chord - lesson.chords.begin() + 1));
            song.setStrumChoice(pick->second);
            // Last follows the loop, so it ends at the number of cells; with no cells it is left
            // as the fresh song had it.
            song.Last = int16_t(i + 1);
        }
        // The pointer goes back to 0 once every cell is set.
        song.setPointer(0);
        MCIClass &player = m_workspace.player();
        player.JazzSequence = lesson.backing;
        player.MelodySequence = lesson.melody;
        if (!lesson.scale.isEmpty()) {
            const int scale = m_data.FindScale(lesson.scale);
            const std::optional<int> root = m_data.NoteByName(lesson.scaleRoot);
            // A FindScale result of 0 or less and a root name NoteByName does not know are both
            // refused.
            if (scale <= 0 || !root) {
                *error = QStringLiteral("no scale %1 on %2").arg(lesson.scale, lesson.scaleRoot);
                return false;
            }
            m_workspace.setScaleListIndex(int16_t(scale));
            // The first-note index is one less than the value NoteByName returns.
            m_workspace.setScaleFirstNoteIndex(int16_t(*root - 1));
        }
        SequenceSaverClass saver = m_workspace.saver();
        if (!saver.Save()) {
            *error = saver.lastError() ? saver.lastError()->description : QStringLiteral("not written");
            return false;
        }
        return true;
    }

private:
    // Stores the chord in slot k over standard tuning; every string played must sound a note of
    // the chord.
    bool storeChord(int k, const lessons::Chord &chord, QString *error)
    {
        const std::optional<tbnchords::ChordName> name = m_data.ChordByName(chord.name);
        if (!name) {
            *error = QStringLiteral("no chord called %1").arg(chord.name);
            return false;
        }
        ChordFiler &filer = m_data.Filer();
        const ChordTypeClass *type = filer.record(name->Type);
        // A chord type missing from the table gives a mask of 0, so any played string then fails
        // the check below.
        const int mask = type ? type->TypeInteger : 0;
        ChordObject &c = m_chords;
        c.setSelection(int16_t(k));
        c.setRoot(int16_t(name->Root));
        c.setName(filer.ShortName(name->Type));
        c.setChordType(int16_t(name->Type));
        for (int s = 1; s <= 6; ++s) {
            const int fret = chord.frets[size_t(s - 1)];
            // Unplayed strings (fret -1) get note 0 and interval 0 and skip the check.
            const int note = fret < 0 ? 0 : m_finder.OpenString(s) + fret;
            // The interval counts semitones up from the root; with both values in 1..12 it lies in
            // 0..11, e.g. a note of 5 over root 1 gives 4, which passes only if bit 4 (value 16)
            // is set in the type's mask.
            const int interval = fret < 0 ? 0 : (clsChordSeeker::NoteOneToTwelve(note) - name->Root + 12) % 12;
            if (fret >= 0 && !(mask & (1 << interval))) {
                *error = QStringLiteral("%1: string %2 at fret %3 is not a note of the chord")
                             .arg(chord.name)
                             .arg(s)
                             .arg(fret);
                return false;
            }
            c.setFret(s, int16_t(fret));
            // Unplayed strings get mute -2 and played ones 0, the value ChordObjectSource::sounds
            // reads as sounding.
            c.setMute(s, fret < 0 ? -2 : 0);
            c.setNote(s, int16_t(note));
            // The stored interval is one higher, 1..12, leaving 0 for unplayed strings.
            c.setInterval(s, fret < 0 ? 0 : int16_t(interval + 1));
            c.setFinger(s, 0);
        }
        if (!chord.melody.empty()) {
            auto notes = std::make_shared<clsNotes>();
            for (const lessons::MelodyNote &m : chord.melody) {
                // Melody notes are stored relative to the player's MelodyOctaveAdjusted, so that
                // value is subtracted from each MIDI number.
                notes->AddNote(int16_t(m.midi - m_workspace.player().MelodyOctaveAdjusted), false);
                // After AddNote, numberNotes() serves as the index for the begin and duration of
                // the note just added.
                notes->setBegin(notes->numberNotes(), float(m.begin));
                notes->setDuration(notes->numberNotes(), float(m.length));
            }
            c.putMelodyNotes(notes);
        }
        // The count rises by one per stored chord and the last chord becomes the slot just
        // written; the selection is then put back to 0.
        c.setCount(int16_t(c.Count() + 1));
        c.setLastChord(int16_t(k));
        c.setSelection(0);
        return true;
    }

    // Adds the lesson's pick to the workspace's pick collection under a new key and returns that
    // key; 0 means pickSteps found a fault and has already set *error.
    int32_t addPick(const lessons::Pick &pick, QString *error)
    {
        const std::vector<std::array<int, 3>> steps = lessons::pickSteps(pick, error);
        if (steps.empty())
            return 0;
        PickSequenceClass &p = m_workspace.picks();
        const int32_t key = p.addToStrumCollection();
        p.setStrumName(pick.title);
        p.setAttack(128);
        auto list = std::make_shared<PickSteps>();
        for (const auto &s : steps)
            list->push_back(clsPick{int16_t(s[0]), s[1], int16_t(s[2]), 0});
        p.setPicks(list);
        // processAttack runs only after the steps are in place and the attack of 128 is set.
        p.processAttack(false);
        p.setInSequence(true);
        return key;
    }

    tbnchords::ChordData &m_data;
    clsChordSeeker &m_finder;
    ChordObject m_chords;
    SongWorkspace m_workspace;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Exactly three arguments are required.
    if (argc != 4)
        return fail(QStringLiteral("usage: tbn-lessons SOURCE DATA_FOLDER OUTPUT_FOLDER"));
    const QString sourceFile = QString::fromLocal8Bit(argv[1]);
    const QDir data(QString::fromLocal8Bit(argv[2]));
    const QDir out(QString::fromLocal8Bit(argv[3]));
    QFile source(sourceFile);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(sourceFile));
    QString error;
    // parseLessons returns what it read before a fault, but any error ends the run here, so no
    // lesson is written from a faulty source.
    const std::vector<lessons::Lesson> book = lessons::parseLessons(QString::fromUtf8(source.readAll()), &error);
    if (!error.isEmpty())
        return fail(sourceFile + QStringLiteral(": ") + error);

    clsChordSeeker &finder = clsInit().GetSeeker();
    tbnchords::ChordData tables(finder);
    if (!tables.Load(data.path(), tbnchords::NeedChordTable, &error))
        return fail(error);
    // Standard tuning, no capo.
    const int open[7] = {8, 13, 18, 23, 27, 32, 0};
    // The open strings are set on the shared seeker before any writer exists, because storeChord
    // computes each string's note from OpenString.
    for (int s = 1; s <= 7; ++s)
        (void)finder.SetOpenString(s, open[s - 1]);
    (void)finder.SetCapoFretPosition(0);
    (void)finder.SetFretboardNotes();
    // mkpath also creates any missing parent folders.
    if (!out.exists() && !QDir().mkpath(out.path()))
        return fail(QStringLiteral("cannot make %1").arg(out.path()));
    for (const lessons::Lesson &lesson : book) {
        // A new writer per lesson gives each song empty chord, pick and sequence models, so
        // nothing carries over between lessons.
        LessonWriter writer(tables, finder, data.filePath(QStringLiteral("Picks")), out.path());
        // The first failing lesson stops the run; files already written stay in the output folder.
        if (!writer.write(lesson, out.filePath(lesson.file), &error))
            return fail(lesson.file + QStringLiteral(": ") + error);
        // Each written path is printed on its own line.
        std::printf("%s\n", qPrintable(out.filePath(lesson.file)));
    }
    return 0;
}
