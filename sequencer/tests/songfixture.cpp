/*
 * Builds, for each song test, the models a window would hold, without the window. It loads a
 * string table and chord tables from the shipped files, tunes the shared seeker, and makes a
 * filer, a chord object and a SongWorkspace that keeps its songs in a temporary folder and answers
 * with scripted dialogues. SetUp builds these in dependency order, because the chord object needs
 * the filer and seeker and the workspace needs all of them; TearDown drops the workspace before
 * the chords. The other helpers read and write raw files and save or retrieve through the
 * workspace's saver. They also fill chord slots, picks and cells, which is how buildSong assembles
 * a whole song.
 */
#include "songfixture.h"

#include "qttestenvironment.h"
#include "shippeddata.h"
#include "systemlists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

// The call runs during static initialisation, before any test starts; the pointer is kept only so
// that the call happens.
[[maybe_unused]] static const auto *const qtEnvironment = addQtTestEnvironment<QCoreApplication>("song_tests");

QString fixtureSong(const QString &name)
{
    // The folder is a compile-time string literal, which QStringLiteral requires.
    return QDir(QStringLiteral(TBN_SONG_FIXTURES)).filePath(name);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, so a missing file compares equal to an
    // empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // An ASSERT in a void helper returns only from the helper, but the failure is still recorded
    // for the test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A short write counts as a failure, not just a failed open.
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void SongTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(strings.load(shippedFile(QStringLiteral("Strings.txt"))));
    filer = std::make_unique<ChordFiler>(finder);
    ASSERT_TRUE(filer->setDefaultNoteNames(strings));
    QString error;
    // The error text is streamed into the failure message, so a bad shipped table says why.
    ASSERT_TRUE(SystemLists(strings).FillChordData(*filer, shippedFile(QStringLiteral("Chords.INI")), &error))
        << error.toStdString();
    // Standard tuning, no capo, the tuning list's first entry.
    const int open[7] = {8, 13, 18, 23, 27, 32, 0};
    // The seeker numbers its strings from 1 to 7 while the array counts from 0.
    for (int s = 1; s <= 7; ++s)
        ASSERT_EQ(finder.SetOpenString(s, open[s - 1]), FinderStatus::Ok);
    ASSERT_EQ(finder.SetNumberFrets(19), FinderStatus::Ok);
    ASSERT_EQ(finder.SetCapoFretPosition(0), FinderStatus::Ok);
    // This step comes last, after the open strings, fret count and capo are set.
    ASSERT_EQ(finder.SetFretboardNotes(), FinderStatus::Ok);
    chords = std::make_unique<ChordObject>(*filer, finder, strings);
    // Picks come from the shipped folder, while Sequences and Lessons live in the temporary
    // folder, so no test writes outside it.
    workspace = std::make_unique<SongWorkspace>(strings, *filer, *chords, finder,
                                                SongWorkspace::Folders{shippedFile(QStringLiteral("Picks")),
                                                                       path(QStringLiteral("Sequences")),
                                                                       path(QStringLiteral("Lessons"))},
                                                &dialogues);
    // Any problem with the shipped picks would make every later pick check meaningless, so it
    // stops the test here.
    ASSERT_TRUE(workspace->pickIssues().isEmpty());
    ScaleList scales;
    ASSERT_TRUE(
        SystemLists(strings).AddScales(*filer, true, shippedFile(QStringLiteral("Chords.INI")), &scales, &error));
    workspace->setScaleNames(scales.names);
    // Only Sequences is created, because a new song's save dialogue proposes a file in that
    // folder.
    QDir(dir.path()).mkpath(QStringLiteral("Sequences"));
}

void SongTest::TearDown()
{
    // The workspace was built over the chords, so it must go first.
    workspace.reset();
    chords.reset();
}

bool SongTest::retrieve(const QString &file, bool lesson)
{
    // Each call gets its own saver, so the lesson flag set here does not carry over to the next
    // retrieve.
    SequenceSaverClass saver = workspace->saver();
    saver.setLessonChoice(lesson);
    return saver.Retrieve(file);
}

bool SongTest::saveTo(const QString &file)
{
    // With a file name already set, Save writes straight there; a song without one would ask for a
    // name, notes and a file.
    song().Filename = file;
    return workspace->saver().Save();
}

QString SongTest::lastMessage() const
{
    // Scans from the newest request backwards and returns the first message found, or an empty
    // string if no message was shown.
    for (auto it = dialogues.requests.crbegin(); it != dialogues.requests.crend(); ++it) {
        if (it->kind == QLatin1String("message"))
            return it->text;
    }
    return {};
}

void SongTest::storeChord(int k, int16_t root, const QString &name, std::array<int, 6> frets,
                          const std::vector<Melody> &melody)
{
    ChordObject &c = *chords;
    // An empty description marks a free slot, so storing into a used slot again leaves the count
    // as it was.
    const bool wasFree = c.slot(k)->Description().isEmpty();
    // The setters act on the selected slot; the selection goes back to 0 at the end.
    c.setSelection(k);
    c.setRoot(root);
    c.setName(name);
    c.setChordType(filer->ChrdTypeByStr(name));
    for (int s = 1; s <= 6; ++s) {
        const int fret = frets[size_t(s - 1)];
        c.setFret(s, int16_t(fret));
        c.setMute(s, fret < 0 ? -2 : 0);
        // Each played note is the open string plus the fret, for example string 3 at fret 2 gives
        // 18 + 2 = 20.
        c.setNote(s, fret < 0 ? 0 : int16_t(finder.OpenString(s) + fret));
        // Each played string's interval is its own string number, which the round trip reads back,
        // for example 5 for string 5.
        c.setInterval(s, fret < 0 ? 0 : int16_t(s));
        // A fretted string is fingered with its fret number; open and unplayed strings get finger
        // 0.
        c.setFinger(s, fret > 0 ? int16_t(fret) : 0);
    }
    if (!melody.empty()) {
        auto notes = std::make_shared<clsNotes>();
        for (const Melody &m : melody) {
            notes->AddNote(m.pitch, false);
            // numberNotes is the 1-based index of the note just added, so the begin time and
            // duration go to that note.
            notes->setBegin(notes->numberNotes(), m.begin);
            notes->setDuration(notes->numberNotes(), m.duration);
        }
        c.putMelodyNotes(notes);
    }
    if (wasFree)
        c.setCount(int16_t(c.Count() + 1));
    // LastChord only grows, so deleting a lower slot later leaves it pointing past the gap.
    c.setLastChord(std::max<int16_t>(c.LastChord(), int16_t(k)));
    c.setSelection(0);
}

int32_t SongTest::addPick(const QString &name, int16_t attack, const std::vector<std::array<int, 3>> &steps)
{
    PickSequenceClass &p = picks();
    // The setters that follow act on the pick just added, so they must come after this call.
    const int32_t key = p.addToStrumCollection();
    p.setStrumName(name);
    p.setAttack(attack);
    auto list = std::make_shared<PickSteps>();
    for (const auto &s : steps)
        list->push_back(clsPick{int16_t(s[0]), s[1], int16_t(s[2]), 0});
    p.setPicks(list);
    // This derives the played delays from the written ones and the attack; with attack 96, a
    // written 96 plays as 72, as the round trip checks.
    p.processAttack(false);
    p.setInSequence(true);
    return key;
}

void SongTest::place(int16_t cell, int16_t chord, int32_t key)
{
    // setPointer selects the cell, and the next two setters fill that cell.
    song().setPointer(cell);
    song().setChordNumber(chord);
    song().setStrumChoice(key);
    // Last only grows, so placing cells out of order still leaves it at the highest one.
    song().Last = std::max(song().Last, cell);
}

void SongTest::buildSong()
{
    song().SongName = QStringLiteral("Round trip");
    song().Comments = QStringLiteral("Slowly at first");
    storeChord(1, 1, QStringLiteral("m"), {-1, 0, 2, 2, 1, 0}, {{57, 0, 240}, {44, 240, 240}, {49, 480, 240}});
    storeChord(2, 4, QStringLiteral("maj"), {-1, 3, 2, 0, 1, 0});
    storeChord(3, 8, QStringLiteral("7"), {0, 2, 0, 1, 0, 0}, {{44, 0, 720}});
    // Chord 2 deleted: a gap between chords 1 and 3.
    chords->setSelection(2);
    chords->setName(QString());
    chords->setCount(int16_t(chords->Count() - 1));
    chords->setSelection(0);

    const int32_t strum =
        addPick(QStringLiteral("Long strum"), 128,
                {{1, 0, 100}, {2, 8, 90}, {3, 8, 90}, {4, 8, 90}, {5, 8, 90}, {6, 8, 90}, {1, -768, 0}});
    const int32_t picking = addPick(QStringLiteral("Picking \"soft\""), 96,
                                    {{2, 0, 80}, {4, 96, 70}, {5, 96, 70}, {6, 96, 70}, {1, -384, 0}});
    // No cell plays this pick, so a save should leave it out.
    addPick(QStringLiteral("Left over"), 128, {{1, 0, 100}, {1, -768, 0}});
    place(1, 1, strum);
    place(2, 1, picking);
    place(3, 3, strum);
    place(4, 3, strum);
    place(5, 1, picking);
    // Start and finish both select cell 4 so that setMute applies to it alone; then the range and
    // pointer go back to 0.
    song().setStart(4);
    song().setFinish(4);
    song().setMute(true);
    song().setStart(0);
    song().setFinish(0);
    song().setPointer(0);

    // A fractional tempo checks that the value returns exactly, not rounded.
    workspace->setTempoSliderValue(150.5);
    MCIClass &p = player();
    p.vMask = 1161;
    p.ScaleChance = 0.25f;
    p.numberNotes = 6;
    p.setNoteMask(1, 145);
    p.setNoteMaskProb(1, 40);
    p.JazzVol = 91;
    p.MelodyVol = 81;
    p.GuitarVol = 111;
    p.InstrumentType = 27;
    p.JazzInstrType = 34;
    p.MelodyInstrType = 75;
    p.JazzSequence = true;
    p.MelodySequence = true;
    p.setJazzOctave(-1);
    p.setMelodyOctave(1);
    workspace->setScaleListIndex(3);
    workspace->setScaleFirstNoteIndex(4);
    // The spelling and the sharp or flat choice are saved with the song; the round trip checks the
    // filer's note name afterwards.
    chords->setNoteSpelling(4, 2);
    chords->ChangeSharpOrFlat(4);
}
