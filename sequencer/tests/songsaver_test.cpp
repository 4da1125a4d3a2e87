// Songs saved from and read into the models: the older layouts with what the reader derives,
// round trips, the dialogues of Save, Save As and TestSave, and damaged or unwritable files.

#include "filesizelimit.h"
#include "songfixture.h"

#include "songfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Request = ScriptedDialogues::Request;

// The steps of a pick: (string, written delay, played delay, volume).
std::vector<std::array<int, 4>> steps(const clsPicks &pick)
{
    // Flattening a pick's steps into plain arrays lets EXPECT_EQ compare whole steps and print
    // them on failure.
    std::vector<std::array<int, 4>> out;
    for (const clsPick &s : *pick.colPick)
        out.push_back({s.StrumString, s.StrumDelay, s.StrumDelayOut, s.StrumVolume});
    return out;
}

class SongFiles : public SongTest
{
protected:
    // Goes from the cell to its pick key and then to the pick; the cell must have a pick, because
    // the result is dereferenced.
    const clsPicks &cellPick(int cell) { return *picks().pick(song().StrumFromPointer(cell)); }
    QList<QString> requestKinds() const
    {
        QList<QString> kinds;
        for (const Request &r : dialogues.requests)
            kinds << r.kind + QLatin1Char(' ') + r.text;
        return kinds;
    }
};

// ---- Older layouts -------------------------------------------------------------------------------------

TEST_F(SongFiles, TheOldestLayout)
{
    // Set beforehand, so the later check shows that reading this layout does not touch the value.
    player().JazzVol = 77; // the playback settings are not in the file
    ASSERT_TRUE(retrieve(fixtureSong(QStringLiteral("oldest.tbn"))));
    EXPECT_EQ(song().SongName, "Old song");
    EXPECT_EQ(song().Comments, "Play slowly");
    EXPECT_EQ(chords->Count(), 2);
    EXPECT_EQ(chords->slot(1)->ChordType, 21); // "m"
    EXPECT_EQ(chords->slot(2)->ChordType, 0);  // "maj"
    EXPECT_EQ(song().Last, 3);
    // Picks named by their first note; delays x tempo / 64, volumes x 127, tempo x 5.
    EXPECT_EQ(cellPick(1).StrumName, "Sequence 0");
    EXPECT_EQ(cellPick(3).StrumName, "Sequence 12");
    // Both cells name the same first note, so they share a single pick.
    EXPECT_EQ(song().StrumFromPointer(2), song().StrumFromPointer(1));
    const auto first = steps(cellPick(1));
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first[0], (std::array<int, 4>{2, 0, 0, 64}));
    EXPECT_EQ(first[1], (std::array<int, 4>{3, 8, 8, 95}));
    EXPECT_EQ(first[5], (std::array<int, 4>{1, -384, -352, 0})); // a half bar, written back from played
    EXPECT_EQ(steps(cellPick(3)).back(), (std::array<int, 4>{1, -768, -728, 0}));
    EXPECT_EQ(workspace->tempoSliderValue(), 160);
    EXPECT_FLOAT_EQ(player().Tempo(), 0.5f);
    // Chords 1, 1, 2 in cells 1, 2, 3: held off, ringing on, held off.
    EXPECT_TRUE(song().MuteAt(1));
    EXPECT_FALSE(song().MuteAt(2));
    EXPECT_TRUE(song().MuteAt(3));
    EXPECT_EQ(player().JazzVol, 77);
    // A song just read counts as unchanged, so closing it right away asks nothing.
    EXPECT_FALSE(song().Change);
    // A good open turns the file choices back on.
    EXPECT_TRUE(workspace->fileChoiceEnabled());
    EXPECT_EQ(song().Filename, fixtureSong(QStringLiteral("oldest.tbn")));
}

TEST_F(SongFiles, LayoutsFAndGSpellingsPickNamesAndPicksTakenWhole)
{
    // Set beforehand, so the check below shows that this layout does not overwrite it.
    player().GuitarVol = 99;
    ASSERT_TRUE(retrieve(fixtureSong(QStringLiteral("layout_f.tbn"))));
    EXPECT_EQ(song().Comments, "Sharps and flats");
    EXPECT_EQ(filer->Notes(2), "A#"); // Bb spelt as a sharp
    EXPECT_EQ(filer->Notes(10), "Gb");
    EXPECT_EQ(filer->Notes(5), "C#");
    EXPECT_EQ(cellPick(1).StrumName, "Sequence 0");
    EXPECT_EQ(player().GuitarVol, 99);

    // The second song is read into the same models, which shows that nothing of the first song
    // survives.
    ASSERT_TRUE(retrieve(fixtureSong(QStringLiteral("layout_g.tbn"))));
    EXPECT_EQ(song().Comments, "");   // line 2 held only the version
    EXPECT_EQ(filer->Notes(2), "Bb"); // the previous song's spellings are gone
    EXPECT_EQ(song().LimitAt(1), 0);  // emptied by Insert, before the cell that plays the pick
    EXPECT_EQ(song().StrumFromPointer(1), song().StrumFromPointer(2));
    EXPECT_EQ(cellPick(2).StrumName, "Down strum");
    EXPECT_EQ(steps(cellPick(2)).size(), 7u); // all of it, whatever the first cell's limit
    // An attack of 0 plays as written.
    EXPECT_EQ(cellPick(3).StrumName, "Flat attack");
    EXPECT_EQ(cellPick(3).StrumAttack, 128);
    // With attack 128, the written delay 8 and the played delay 8 are equal.
    EXPECT_EQ(steps(cellPick(3))[1], (std::array<int, 4>{2, 8, 8, 100}));
    EXPECT_TRUE(song().MuteAt(1));
    EXPECT_FALSE(song().MuteAt(2));
    EXPECT_TRUE(song().MuteAt(3));
}

TEST_F(SongFiles, LayoutsHAndIPlaybackSettingsAndHoldOffFlags)
{
    // These three are set to values the file cannot give, so keeping them proves the layout leaves
    // them alone.
    player().MelodyVol = 66;
    player().MelodyInstrType = 12;
    player().InstrumentType = 40;
    ASSERT_TRUE(retrieve(fixtureSong(QStringLiteral("layout_h.tbn"))));
    EXPECT_EQ(finder.CapoFretPosition(), 2);
    EXPECT_FLOAT_EQ(player().ScaleChance, 0.25f);
    EXPECT_EQ(player().numberNotes, 6);
    EXPECT_EQ(player().NoteMask(1), 145);
    EXPECT_EQ(player().NoteMaskProb(2), 20);
    EXPECT_EQ(player().JazzVol, 90);
    EXPECT_EQ(player().GuitarVol, 100);
    EXPECT_EQ(player().JazzInstrType, 33);
    EXPECT_TRUE(player().JazzSequence);
    EXPECT_EQ(player().JazzOctave(), -1);
    EXPECT_EQ(player().ScaleIndex(), 3);
    EXPECT_EQ(workspace->scaleFirstNoteIndex(), 5);
    // Fields the layout does not have are left alone.
    EXPECT_EQ(player().MelodyVol, 66);
    EXPECT_EQ(player().MelodyInstrType, 12);
    EXPECT_EQ(player().InstrumentType, 40);
    EXPECT_TRUE(song().MuteAt(1));
    EXPECT_FALSE(song().MuteAt(2));

    // This flag pattern differs from the one the chord changes would give, so the flags must come
    // from the file.
    ASSERT_TRUE(retrieve(fixtureSong(QStringLiteral("layout_i.tbn"))));
    EXPECT_FALSE(song().MuteAt(1)); // as the file says, not as the chord changes would
    EXPECT_TRUE(song().MuteAt(2));
    EXPECT_FALSE(song().MuteAt(3));
}

TEST_F(SongFiles, TheCurrentLayout)
{
    // The second argument sets the lesson flag on the saver, and bLessonChoice must follow it.
    ASSERT_TRUE(retrieve(fixtureSong(QStringLiteral("current.tbn")), true));
    EXPECT_EQ(song().SongName, QStringLiteral("Café song"));
    EXPECT_EQ(song().Comments, QStringLiteral("Don’t rush"));
    EXPECT_TRUE(song().bLessonChoice);
    EXPECT_EQ(finder.OpenString(1), 6);
    EXPECT_EQ(finder.OpenString(7), 3);
    EXPECT_EQ(chords->LastChord(), 3);
    EXPECT_EQ(chords->Count(), 2);
    // Slot 2 stays empty with LastChord 3 and Count 2, the same gap buildSong makes.
    EXPECT_TRUE(chords->slot(2)->Description().isEmpty());
    const auto &melody = chords->slot(1)->melody();
    ASSERT_TRUE(melody);
    ASSERT_EQ(melody->numberNotes(), 3);
    EXPECT_EQ(melody->Pitch(2), 44);
    EXPECT_EQ(melody->Begin(3), 480.0f);
    EXPECT_TRUE(chords->slot(1)->hasChordNotes());
    EXPECT_EQ(player().vMask, 1169);
    EXPECT_EQ(filer->Notes(5), "Db");
    EXPECT_EQ(cellPick(2).StrumName, "Quick strum");
    EXPECT_EQ(steps(cellPick(2))[1], (std::array<int, 4>{2, 16, 8, 100})); // attack 64: written twice the played
    EXPECT_EQ(workspace->tempoSliderValue(), 120);
    EXPECT_EQ(player().MelodyVol, 80);
    EXPECT_EQ(player().GuitarVol, 110);
    EXPECT_EQ(player().InstrumentType, 26);
    EXPECT_EQ(player().MelodyInstrType, 74);
    EXPECT_TRUE(player().MelodySequence);
    EXPECT_EQ(player().MelodyOctave(), 1);
    EXPECT_TRUE(song().MuteAt(1));
    // The notes are shown once the song is in place.
    EXPECT_EQ(lastMessage(), QStringLiteral("Don’t rush"));
    // The song's picks head their group in the pick outline.
    const PickOutline &outline = workspace->outline();
    // Index 2 is the group header, index 3 is the first pick name, and the song's picks follow
    // indented by 2, carrying their keys as item data.
    ASSERT_GT(outline.ListCount(), 4);
    EXPECT_TRUE(outline.List(2).startsWith(QStringLiteral("SEQUENCE PICKS")));
    EXPECT_TRUE(outline.List(2).endsWith(QStringLiteral("|\\/|")));
    EXPECT_EQ(outline.List(2).size(), 50);
    EXPECT_EQ(outline.List(3), "Down strum");
    EXPECT_EQ(outline.Indent(4), 2);
    EXPECT_EQ(outline.ItemData(4), song().StrumFromPointer(2));
}

TEST_F(SongFiles, AMelodyInTheSongSwitchesTheMelodyOn)
{
    QByteArray bytes = fileBytes(fixtureSong(QStringLiteral("current.tbn")));
    // A copy is written with the melody switch off, so only chord 1's melody can turn it back on.
    bytes.replace("#TRUE#\r\n#TRUE#\r\n-1\r\n", "#TRUE#\r\n#FALSE#\r\n-1\r\n");
    writeBytes(path(QStringLiteral("melody.tbn")), bytes);
    ASSERT_TRUE(retrieve(path(QStringLiteral("melody.tbn"))));
    EXPECT_TRUE(player().MelodySequence); // chord 1 has a melody
}

TEST_F(SongFiles, ACellWhosePickIsNotInTheFilePlaysTheDefaultPick)
{
    // Cell 2 names a first note (5) where no listed pick begins.
    QList<QByteArray> lines = fileBytes(fixtureSong(QStringLiteral("current.tbn"))).split('\n');
    // Splitting on LF leaves CR on each line, so the replacement adds it back; the index is one
    // less because the file's lines are counted from one.
    lines[135 - 1] = "5\r";
    writeBytes(path(QStringLiteral("lost.tbn")), lines.join('\n'));
    ASSERT_TRUE(retrieve(path(QStringLiteral("lost.tbn"))));
    // The cell falls back to the default pick instead of the read failing.
    EXPECT_EQ(song().StrumFromPointer(2), PickSequenceClass::DefaultPickKey);
    EXPECT_EQ(cellPick(1).StrumName, "Down strum");
    // No cell plays the second pick: it is not made.
    for (int i = 0; i < workspace->outline().ListCount(); ++i)
        EXPECT_NE(workspace->outline().List(i), "Quick strum") << i;
}

// ---- Round trips ------------------------------------------------------------------------------------------

TEST_F(SongFiles, ASongBuiltThroughTheModelsComesBackAsItWas)
{
    buildSong();
    const QString first = path(QStringLiteral("first.tbn"));
    ASSERT_TRUE(saveTo(first));
    // A successful save clears the change flag and takes the new file name.
    EXPECT_FALSE(song().Change);
    EXPECT_EQ(song().Filename, first);

    ASSERT_TRUE(retrieve(first));
    EXPECT_EQ(song().SongName, "Round trip");
    EXPECT_EQ(song().Comments, "Slowly at first");
    EXPECT_EQ(chords->LastChord(), 3);
    EXPECT_EQ(chords->Count(), 2);
    EXPECT_TRUE(chords->slot(2)->Description().isEmpty());
    EXPECT_EQ(chords->slot(3)->Description(), "7");
    EXPECT_EQ(chords->slot(3)->Frets(2), 2);
    EXPECT_EQ(chords->slot(3)->Fingers(4), 1);
    EXPECT_EQ(chords->slot(3)->Intervals(5), 5);
    EXPECT_EQ(chords->slot(1)->Mutes(1), -2);
    ASSERT_TRUE(chords->slot(3)->melody());
    EXPECT_EQ(chords->slot(3)->melody()->Duration(1), 720.0f);
    EXPECT_EQ(song().Last, 5);
    // Index 0 is cell 0, which holds no chord but still has its hold-off flag.
    const int16_t expectedChords[] = {0, 1, 1, 3, 3, 1};
    const bool expectedMutes[] = {true, false, false, true, true, true};
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(song().ChordPointer(i), expectedChords[i]) << i;
        EXPECT_EQ(song().MuteAt(i), expectedMutes[i]) << i;
    }
    EXPECT_EQ(cellPick(1).StrumName, "Long strum");
    EXPECT_EQ(cellPick(2).StrumName, "Picking 'soft'"); // the quote that would end the field early
    EXPECT_EQ(cellPick(2).StrumAttack, 96);
    // The written delay 96 with attack 96 plays as 96 × 96 / 128 = 72.
    EXPECT_EQ(steps(cellPick(2))[1], (std::array<int, 4>{4, 96, 72, 70}));
    // Cells that used the same pick still share one key after reading.
    EXPECT_EQ(song().StrumFromPointer(5), song().StrumFromPointer(2));
    EXPECT_EQ(song().LimitAt(2), 4);
    // The pick no cell uses stayed behind.
    for (int i = 0; i < workspace->outline().ListCount(); ++i)
        EXPECT_NE(workspace->outline().List(i), "Left over") << i;
    // An exact comparison, because a fractional tempo must survive the text format unchanged.
    EXPECT_EQ(workspace->tempoSliderValue(), 150.5);
    EXPECT_EQ(player().vMask, 1161);
    EXPECT_FLOAT_EQ(player().ScaleChance, 0.25f);
    EXPECT_EQ(player().NoteMask(1), 145);
    EXPECT_EQ(player().GuitarVol, 111);
    EXPECT_EQ(player().MelodyInstrType, 75);
    EXPECT_EQ(player().MelodyOctave(), 1);
    EXPECT_EQ(player().ScaleIndex(), 3);
    EXPECT_EQ(workspace->scaleFirstNoteIndex(), 4);
    EXPECT_EQ(filer->Notes(5), "Db");

    // From then on the bytes stay the same: what was read is what is written.
    const QString second = path(QStringLiteral("second.tbn"));
    const QString third = path(QStringLiteral("third.tbn"));
    ASSERT_TRUE(saveTo(second));
    ASSERT_TRUE(retrieve(second));
    ASSERT_TRUE(saveTo(third));
    // The first file is left out of the comparison, because it was written from models that had
    // not yet been through a read.
    EXPECT_EQ(fileBytes(third), fileBytes(second));
    // readSongFile parses the bytes on its own, so it counts the picks actually stored.
    EXPECT_EQ(readSongFile(fileBytes(third)).song.picks.size(), 3u); // the default pick and the two used
}

TEST_F(SongFiles, OlderLayoutsAreSavedInTheCurrentOne)
{
    for (const char *name : {"oldest.tbn", "layout_f.tbn", "layout_g.tbn", "layout_h.tbn", "layout_i.tbn"}) {
        ASSERT_TRUE(retrieve(fixtureSong(QString::fromLatin1(name)))) << name;
        const QString before = QString::fromLatin1(name);
        const int16_t last = song().Last;
        std::vector<std::vector<std::array<int, 4>>> pickSteps;
        std::vector<bool> mutes;
        for (int i = 1; i <= last; ++i) {
            // A cell with a zero limit has no pick to compare, so an empty list stands for it on
            // both passes.
            pickSteps.push_back(song().LimitAt(i) > 0 ? steps(cellPick(i)) : std::vector<std::array<int, 4>>{});
            mutes.push_back(song().MuteAt(i));
        }
        const double tempo = workspace->tempoSliderValue();
        const QString saved = path(before);
        ASSERT_TRUE(saveTo(saved)) << name;
        // The current layout writes this marker at the end of the notes field, so its presence
        // shows the file was upgraded.
        EXPECT_TRUE(fileBytes(saved).contains("^4.3l\"\r\n")) << name;

        ASSERT_TRUE(retrieve(saved)) << name;
        EXPECT_EQ(song().Last, last) << name;
        for (int i = 1; i <= last; ++i) {
            const auto again = song().LimitAt(i) > 0 ? steps(cellPick(i)) : std::vector<std::array<int, 4>>{};
            EXPECT_EQ(again, pickSteps[size_t(i - 1)]) << name << " cell " << i;
            EXPECT_EQ(song().MuteAt(i), mutes[size_t(i - 1)]) << name << " cell " << i;
        }
        // The tempo must survive the conversion, even for layouts that stored it scaled.
        EXPECT_EQ(workspace->tempoSliderValue(), tempo) << name;
    }
}

TEST_F(SongFiles, TextsKeepTheir8BitCharacters)
{
    buildSong();
    // Characters are written as single bytes: é and the curly quotes have one, Ω has none and
    // becomes a question mark, which is what reads back.
    song().SongName = QStringLiteral("Café “Ω”");
    ASSERT_TRUE(saveTo(path(QStringLiteral("text.tbn"))));
    EXPECT_TRUE(fileBytes(path(QStringLiteral("text.tbn"))).startsWith("\"Caf\xe9 \x93?\x94\"\r\n"));
    ASSERT_TRUE(retrieve(path(QStringLiteral("text.tbn"))));
    EXPECT_EQ(song().SongName, QStringLiteral("Café “?”"));
}

// ---- Save, Save As and TestSave ---------------------------------------------------------------------------

TEST_F(SongFiles, ANewSongAsksForNameNotesAndFileThenSavesSilently)
{
    buildSong();
    song().Comments.clear();
    const QString file = path(QStringLiteral("Sequences/mine.tbn"));
    // The inputs answer the name prompt and then the notes prompt, in that order; surrounding
    // spaces are trimmed.
    dialogues.inputs = {QStringLiteral("  My song "), QStringLiteral(" Use a capo ")};
    dialogues.fileNames = {file};
    ASSERT_TRUE(workspace->saver().Save());
    // Exactly three requests are expected: the name, the notes and the save file.
    ASSERT_EQ(dialogues.requests.size(), 3);
    EXPECT_EQ(dialogues.requests[0].kind, "input");
    EXPECT_EQ(dialogues.requests[0].text, "TYPE YOUR SEQUENCE NAME");
    EXPECT_EQ(dialogues.requests[0].detail, "Round trip"); // the current name proposed
    EXPECT_EQ(dialogues.requests[1].text, "TYPE ANY NOTES ABOUT THIS SEQUENCE");
    EXPECT_EQ(dialogues.requests[2].kind, "save");
    EXPECT_EQ(dialogues.requests[2].title, "Save chords");
    // A song without a file is offered Untitled.tbn in the Sequences folder.
    EXPECT_EQ(dialogues.requests[2].detail, path(QStringLiteral("Sequences/Untitled.tbn")));
    EXPECT_EQ(song().SongName, "My song");
    EXPECT_EQ(song().Comments, "Use a capo"); // typed for a song without notes: kept
    EXPECT_EQ(song().Filename, file);
    EXPECT_FALSE(song().Change);
    // The notes line carries the layout marker right after the typed text.
    EXPECT_TRUE(fileBytes(file).startsWith("\"My song\"\r\n\"Use a capo^4.3l\"\r\n"));

    // With a file name already set, Save writes again without asking anything.
    song().Change = true;
    song().SongName = QStringLiteral("Renamed");
    ASSERT_TRUE(workspace->saver().Save());
    EXPECT_EQ(dialogues.requests.size(), 3); // nothing asked
    EXPECT_TRUE(fileBytes(file).startsWith("\"Renamed\"\r\n"));
    EXPECT_FALSE(song().Change);

    // Save As asks again, proposing the song's file.
    const QString other = path(QStringLiteral("Sequences/copy.tbn"));
    dialogues.inputs = {QStringLiteral("Copy"), QStringLiteral("")};
    dialogues.fileNames = {other};
    ASSERT_TRUE(workspace->saver().SaveAs());
    ASSERT_EQ(dialogues.requests.size(), 6);
    // Save As proposes the song's current file, not Untitled.
    EXPECT_EQ(dialogues.requests[5].detail, path(QStringLiteral("Sequences/mine.tbn")));
    EXPECT_EQ(song().Filename, other);
    EXPECT_EQ(song().Comments, ""); // the song had notes: the empty answer is its notes
    EXPECT_TRUE(fileBytes(other).startsWith("\"Copy\"\r\n\"^4.3l\"\r\n"));
}

TEST_F(SongFiles, ASongWithoutNotesGetsThePractiseHintWhenNoneAreTyped)
{
    buildSong();
    song().Comments.clear();
    const QString file = path(QStringLiteral("hint.tbn"));
    dialogues.inputs = {QStringLiteral("Song"), QStringLiteral("")};
    dialogues.fileNames = {file};
    ASSERT_TRUE(workspace->saver().Save());
    // The song takes the hint from the string table, while the file keeps the empty answer, as
    // checked below.
    EXPECT_EQ(song().Comments, strings.text(23));
    EXPECT_TRUE(fileBytes(file).startsWith("\"Song\"\r\n\"^4.3l\"\r\n")); // the file receives the answer
}

TEST_F(SongFiles, CancellingWritesNothing)
{
    buildSong();
    song().Change = true;
    const QString file = path(QStringLiteral("Sequences/never.tbn"));
    // Cancelled in the file dialogue: the answers given stay, nothing is written.
    dialogues.inputs = {QStringLiteral("Name given"), QStringLiteral("Notes given")};
    // No file name is scripted, so the save dialogue is cancelled after both prompts were
    // answered.
    EXPECT_FALSE(workspace->saver().Save());
    EXPECT_EQ(song().SongName, "Name given");
    EXPECT_EQ(song().Filename, SequenceSource::kUntitled);
    EXPECT_TRUE(song().Change);
    // Cancelled at the name: nothing more is asked.
    dialogues.requests.clear();
    // Both scripted inputs were used up, so the name prompt gets no answer and Save As stops
    // there.
    EXPECT_FALSE(workspace->saver().SaveAs());
    EXPECT_EQ(dialogues.requests.size(), 1);
    EXPECT_EQ(song().SongName, "Name given");
    // Neither cancellation left a file in the Sequences folder.
    EXPECT_TRUE(QDir(path(QStringLiteral("Sequences"))).entryList(QDir::Files).isEmpty());
}

TEST_F(SongFiles, TestSaveAsksOnlyForAChangedSongWithStoredChords)
{
    struct Case
    {
        const char *name;
        bool chordsStored, changed;
        QList<DialogueService::Answer> answers;
        QStringList fileNames;
        bool asked, goOn, written;
    };
    const QString file = QStringLiteral("Sequences/asked.tbn");
    // Each case gives whether chords are stored, whether the song changed, the scripted answers
    // and files, and the expected question, result and written file.
    const Case cases[] = {
        {"no chords", false, true, {}, {}, false, true, false},
        {"unchanged", true, false, {}, {}, false, true, false},
        {"no", true, true, {DialogueService::Answer::No}, {}, true, true, false},
        {"yes", true, true, {DialogueService::Answer::Yes}, {file}, true, true, true},
        {"yes then cancelled", true, true, {DialogueService::Answer::Yes}, {}, true, false, false},
    };
    for (const Case &c : cases) {
        // Each case starts from fresh models; the dialogues are reset while no workspace exists.
        TearDown();
        dialogues = ScriptedDialogues{};
        SetUp();
        if (c.chordsStored)
            buildSong();
        song().Change = c.changed;
        dialogues.answers = c.answers;
        dialogues.inputs = {QStringLiteral("Name"), QStringLiteral("Notes")};
        for (const QString &f : c.fileNames)
            dialogues.fileNames << path(f);
        EXPECT_EQ(workspace->saver().TestSave(), c.goOn) << c.name;
        // A case counts as asked only if the first request is the save question.
        const bool asked = !dialogues.requests.isEmpty() &&
                           dialogues.requests[0].text == QLatin1String("DO YOU WANT TO SAVE THE CURRENT CHORDS?");
        EXPECT_EQ(asked, c.asked) << c.name;
        if (asked) {
            EXPECT_EQ(dialogues.requests[0].title, "SAVE CHORDS WARNING");
            EXPECT_EQ(dialogues.requests[0].buttons, DialogueService::Buttons::YesNo);
        }
        EXPECT_EQ(QFileInfo::exists(path(file)), c.written) << c.name;
        // The file is removed so the next case starts without it.
        QFile::remove(path(file));
    }
}

TEST_F(SongFiles, OpeningAsksToSaveFirstAndStartsInTheRightFolder)
{
    buildSong();
    song().Change = true;
    // The No answers the save question; the scripted file is the one the open dialogue returns.
    dialogues.answers = {DialogueService::Answer::No};
    dialogues.fileNames = {fixtureSong(QStringLiteral("layout_f.tbn"))};
    SequenceSaverClass saver = workspace->saver();
    saver.setLessonChoice(true);
    // An empty file name makes Retrieve ask for a file, after first offering to save the changed
    // song.
    ASSERT_TRUE(saver.Retrieve(QString()));
    ASSERT_GE(dialogues.requests.size(), 2);
    EXPECT_EQ(dialogues.requests[0].text, "DO YOU WANT TO SAVE THE CURRENT CHORDS?");
    EXPECT_EQ(dialogues.requests[1].kind, "open");
    EXPECT_EQ(dialogues.requests[1].title, "Retrieve chords");
    // With the lesson flag set, the open dialogue starts in the Lessons folder.
    EXPECT_EQ(dialogues.requests[1].detail, path(QStringLiteral("Lessons")));
    EXPECT_TRUE(song().bLessonChoice);

    // Cancelled: the lesson flag goes, the song stays.
    dialogues.requests.clear();
    SequenceSaverClass again = workspace->saver();
    again.setLessonChoice(true);
    // No file names are left, so the open dialogue is cancelled.
    EXPECT_FALSE(again.Retrieve(QString()));
    EXPECT_FALSE(again.LessonChoice());
    EXPECT_EQ(dialogues.requests.last().detail, path(QStringLiteral("Lessons")));
    // The song read by the first Retrieve is still in place.
    EXPECT_EQ(song().SongName, "Spelled");
}

// ---- Failures --------------------------------------------------------------------------------------------

TEST_F(SongFiles, DamagedFilesAreReportedAndTheFileChoicesStayOffUntilAGoodOpen)
{
    const QList<QByteArray> lines = fileBytes(fixtureSong(QStringLiteral("current.tbn"))).split('\n');
    // The first `count` lines; the whole file with line n replaced.
    const auto first = [&lines](int count) { return lines.mid(0, count).join('\n'); };
    const auto with = [&lines](int n, const QByteArray &text) {
        QList<QByteArray> changed = lines;
        changed[n - 1] = text + '\r';
        return changed.join('\n');
    };
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *message;
        int chordsKept;
    };
    // Each case gives a text the error message must contain and how many stored chords were read
    // before the failure and kept.
    const Case cases[] = {
        {"ends in the header", first(5), "#62 was generated \rThe song file", 0},
        {"ends in the chords", first(60), "line 61, the mute value of string 1 of chord 2: the file ends before it", 1},
        {"ends in the sequence", first(131), "line 132, the pick position of cell 1", 2},
        {"ends in the playback", first(200), "backing note weight 4", 2},
        {"ends in the flags", first(215), "the hold-off flag of cell 2", 2},
        {"not a number", with(210, "low"), "#13 was generated \rThe song file", 2},
        {"absurd chord count", with(11, "300"), "it counts more stored chords than the 105 places", 0},
        {"pick position outside", with(188, "99"),
         "line 188, the first note of pick 2: the position lies outside the pick notes", 2},
    };
    for (const Case &c : cases) {
        const QString file = path(QStringLiteral("damaged.tbn"));
        writeBytes(file, c.bytes);
        EXPECT_FALSE(retrieve(file)) << c.name;
        EXPECT_TRUE(lastMessage().contains(QString::fromUtf8(c.message)))
            << c.name << ": " << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Error  #"))) << c.name;
        EXPECT_FALSE(workspace->fileChoiceEnabled()) << c.name;
        // A failed read must not leave the workspace marked as loading.
        EXPECT_FALSE(workspace->fileLoading()) << c.name;
        EXPECT_EQ(chords->Count(), c.chordsKept) << c.name;
        EXPECT_EQ(fileBytes(file), c.bytes) << c.name; // the file is left as it was

        // A good open turns the file choices back on before the next case.
        ASSERT_TRUE(retrieve(fixtureSong(QStringLiteral("layout_i.tbn")))) << c.name;
        EXPECT_TRUE(workspace->fileChoiceEnabled()) << c.name;
    }
}

TEST_F(SongFiles, AFileThatCannotBeReadLeavesTheSongAsItWas)
{
    buildSong();
    song().Change = false;
    // File choice is switched on first, so the check below shows that a missing file does not turn
    // it off.
    workspace->enableFileChoice(true);
    EXPECT_FALSE(retrieve(path(QStringLiteral("missing.tbn"))));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("missing.tbn cannot be read")));
    EXPECT_EQ(song().SongName, "Round trip");
    EXPECT_EQ(chords->Count(), 2);
    EXPECT_TRUE(workspace->fileChoiceEnabled());
}

TEST_F(SongFiles, ASaveThatFailsLeavesTheOldFileAsItWas)
{
    buildSong();
    const QString file = path(QStringLiteral("kept.tbn"));
    const QByteArray old("\"An older song\"\r\n");
    writeBytes(file, old);
    song().Filename = file;
    song().Change = true;
    {
        // The object is scoped to the one Save that must fail.
        const FileSizeLimit limit(256);
        EXPECT_FALSE(workspace->saver().Save());
    }
    EXPECT_EQ(fileBytes(file), old);
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("kept.tbn cannot be written")));
    EXPECT_TRUE(song().Change);
    // The only file in the folder is the old one, so the failed save left no temporary file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.tbn")}); // no leftovers

    // A folder that does not exist.
    song().Filename = path(QStringLiteral("no/such/folder/song.tbn"));
    EXPECT_FALSE(workspace->saver().Save());
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("song.tbn cannot be written")));
    EXPECT_TRUE(song().Change);
}

} // namespace
