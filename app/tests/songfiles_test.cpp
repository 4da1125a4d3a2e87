// Song files in the running program: File - New, Open, Save and Save As, the offer to save when
// the window closes, the song named on the command line and the file choices they depend on.
#include "chordobject.h"
#include "expertclass.h"
#include "guitartuning.h"
#include "mdiform1.h"
#include "program.h"
#include "programfixture.h"
#include "rootpanel.h"
#include "sequenceclass.h"
#include "storedstrip.h"
#include "temposound.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

QString fixtureSong(const QString &name)
{
    return QDir(QStringLiteral(TBN_SONG_FIXTURES)).filePath(name);
}

class SongFilesInProgramTest : public RunningProgramTest
{
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        ASSERT_TRUE(started);
        window->show();
        c.dialogues.requests.clear();
    }

    bool enabled(const char *name) const { return window->action(QLatin1String(name))->isEnabled(); }
    // A menu item chosen as the user chooses it (nothing happens while it is disabled).
    void choose(const char *name) { window->action(QLatin1String(name))->trigger(); }
    void storeChord()
    {
        window->rootPanel()->button(5)->click(); // D
        window->control<QPushButton>(QStringLiteral("Saver"))->click();
        ASSERT_GE(c.context.storedChords(), 1);
    }
    QString userFile(const QString &name) const { return c.context.paths.userPath(name); }
    QString lastMessage() const
    {
        for (auto it = c.dialogues.requests.crbegin(); it != c.dialogues.requests.crend(); ++it)
            if (it->kind == QLatin1String("message"))
                return it->text;
        return {};
    }
    SequenceClass &song() { return *c.context.Sequence; }
};

TEST_F(SongFilesInProgramTest, TheFileChoicesFollowTheStoredChords)
{
    EXPECT_TRUE(enabled("FileChoice(0)"));
    for (const char *name : {"NewM", "FileChoice(1)", "FileChoice(2)"})
        EXPECT_FALSE(enabled(name)) << name;
    storeChord();
    for (const char *name : {"NewM", "FileChoice(1)", "FileChoice(2)"})
        EXPECT_TRUE(enabled(name)) << name;
}

TEST_F(SongFilesInProgramTest, SaveAsksForNameNotesAndFileThenWritesTheSong)
{
    storeChord();
    const QString file = userFile(QStringLiteral("Sequences/mine.tbn"));
    c.dialogues.inputs = {QStringLiteral("My song"), QStringLiteral("Play it twice")};
    c.dialogues.fileNames = {file};
    choose("FileChoice(1)");
    ASSERT_TRUE(QFile::exists(file));
    ASSERT_EQ(c.dialogues.requests.size(), 3);
    EXPECT_EQ(c.dialogues.requests[2].detail, userFile(QStringLiteral("Sequences/Untitled.tbn")));
    EXPECT_EQ(song().Filename, file);
    EXPECT_FALSE(song().Change);
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("My song"))) << window->windowTitle().toStdString();

    // Save As asks again; Save writes silently.
    c.dialogues.inputs = {QStringLiteral("Copy"), QStringLiteral("")};
    c.dialogues.fileNames = {userFile(QStringLiteral("Sequences/copy.tbn"))};
    choose("FileChoice(2)");
    EXPECT_EQ(c.dialogues.requests.size(), 6);
    choose("FileChoice(1)");
    EXPECT_EQ(c.dialogues.requests.size(), 6);
    EXPECT_TRUE(QFile::exists(userFile(QStringLiteral("Sequences/copy.tbn"))));
}

TEST_F(SongFilesInProgramTest, OpenPutsTheSongInPlace)
{
    c.dialogues.fileNames = {fixtureSong(QStringLiteral("current.tbn"))};
    choose("FileChoice(0)");
    ASSERT_EQ(c.dialogues.requests.value(0).kind, "open");
    EXPECT_EQ(c.dialogues.requests[0].detail, userFile(QStringLiteral("Sequences")));
    EXPECT_EQ(c.context.storedChords(), 2);
    EXPECT_EQ(song().SongName, QStringLiteral("Café song"));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Café song"))) << window->windowTitle().toStdString();
    // Stored chords 1 and 3 have their pictures; chord 2 is a gap.
    ASSERT_NE(window->storedStrip()->existingPicture(0), nullptr);
    EXPECT_TRUE(window->storedStrip()->existingPicture(0)->isVisible());
    EXPECT_TRUE(window->storedStrip()->existingPicture(2)->isVisible());
    // The song's tuning (number 3) is selected in the tuning list, its tempo on the slider.
    const auto *tunings = window->control<QComboBox>(QStringLiteral("combo1"));
    EXPECT_EQ(tunings->currentData().toInt(), 3);
    EXPECT_EQ(window->tempoPanel()->value(), 120);
    // The notes are shown, in a box and in the tutorial panel.
    EXPECT_EQ(lastMessage(), QStringLiteral("Don’t rush"));
    EXPECT_EQ(c.context.Expert().panelText(), QStringLiteral("Don’t rush"));
    EXPECT_FALSE(c.context.FileLoading);
    EXPECT_FALSE(song().Change);
    for (const char *name : {"NewM", "FileChoice(1)", "FileChoice(2)"})
        EXPECT_TRUE(enabled(name)) << name;
    // The song is shown in the Sequencer.
    QCoreApplication::processEvents();
    EXPECT_EQ(c.context.CurrentTask, Task::Sequencer);
}

TEST_F(SongFilesInProgramTest, ADamagedSongKeepsSaveAndNewOffUntilASongIsReadWhole)
{
    QFile good(fixtureSong(QStringLiteral("current.tbn")));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QString damaged = userFile(QStringLiteral("Sequences/damaged.tbn"));
    {
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(good.readAll().left(700)); // ends in the picks section's notes
    }
    c.dialogues.fileNames = {damaged};
    choose("FileChoice(0)");
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Error  #62 was generated"))) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("damaged.tbn is damaged at line")));
    EXPECT_EQ(c.context.storedChords(), 2); // what was read stays
    EXPECT_FALSE(c.context.FileLoading);
    EXPECT_TRUE(enabled("FileChoice(0)"));
    for (const char *name : {"NewM", "FileChoice(1)", "FileChoice(2)"})
        EXPECT_FALSE(enabled(name)) << name;
    // Storing another chord does not unlock them.
    storeChord();
    EXPECT_FALSE(enabled("FileChoice(1)"));

    c.dialogues.answers = {DialogueService::Answer::No}; // the offer to save the changed song
    c.dialogues.fileNames = {fixtureSong(QStringLiteral("layout_i.tbn"))};
    choose("FileChoice(0)");
    for (const char *name : {"NewM", "FileChoice(1)", "FileChoice(2)"})
        EXPECT_TRUE(enabled(name)) << name;
}

TEST_F(SongFilesInProgramTest, ClosingOffersToSaveAChangedSong)
{
    storeChord();
    song().Change = true;
    // Yes, then the file dialogue cancelled: the window stays open with the song.
    c.dialogues.answers = {DialogueService::Answer::Yes};
    c.dialogues.inputs = {QStringLiteral("Kept"), QStringLiteral("")};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(c.dialogues.requests.value(0).text, "DO YOU WANT TO SAVE THE CURRENT CHORDS?");
    EXPECT_EQ(c.dialogues.requests.value(0).title, "SAVE CHORDS WARNING");
    EXPECT_EQ(c.context.storedChords(), 1);
    // No: the window closes.
    c.dialogues.answers = {DialogueService::Answer::No};
    EXPECT_TRUE(window->close());
}

TEST_F(SongFilesInProgramTest, NewOffersToSaveAndStartsAnEmptySong)
{
    storeChord();
    song().Change = true;
    song().SongName = QStringLiteral("Old one");
    c.dialogues.answers = {DialogueService::Answer::No};
    choose("NewM");
    QCoreApplication::processEvents();
    EXPECT_EQ(c.dialogues.requests.value(0).text, "DO YOU WANT TO SAVE THE CURRENT CHORDS?");
    EXPECT_EQ(c.context.storedChords(), 0);
    EXPECT_EQ(song().SongName, "Untitled sequence");
    EXPECT_EQ(song().Filename, SequenceSource::kUntitled);
    EXPECT_FALSE(enabled("FileChoice(1)"));
    EXPECT_TRUE(window->menu(QStringLiteral("mnuFile"))->isEnabled());
    EXPECT_TRUE(enabled("FileChoice(0)"));
}

TEST_F(SongFilesInProgramTest, TheStoredChordsToolSavesTheSong)
{
    storeChord();
    window->tasks().tabChosen(Task::Stored - 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(c.context.CurrentTask, Task::Stored);
    const QString file = userFile(QStringLiteral("Sequences/stored.tbn"));
    c.dialogues.inputs = {QStringLiteral("Stored"), QStringLiteral("")};
    c.dialogues.fileNames = {file};
    window->sendAction(Action::Store); // "save the song" of the Stored chords tool
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(c.context.Sequence->Filename, file);
}

// The program started with a song file on its command line.
class CommandLineSongTest : public RunningProgramTest
{
protected:
    void SetUp() override
    {
        startProgram({}, [this] { c.context.commandLineSong = fixtureSong(QStringLiteral("layout_h.tbn")); });
    }
};

TEST_F(CommandLineSongTest, TheSongIsOpenedAtStartUp)
{
    ASSERT_TRUE(started);
    EXPECT_EQ(c.context.storedChords(), 1);
    EXPECT_EQ(c.context.Sequence->SongName, "Backing");
    EXPECT_EQ(c.context.Finder->CapoFretPosition(), 2);
    // The song's notes instead of the welcome message.
    ASSERT_FALSE(c.dialogues.requests.isEmpty());
    EXPECT_EQ(c.dialogues.requests.last().text, "Jazz on");
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Backing")));
}

} // namespace

TEST_F(SongFilesInProgramTest, HelpOpensTheShippedLessonsFromTheUsersLessonsFolder)
{
    const QString lessons = userFile(QStringLiteral("Lessons"));
    ASSERT_TRUE(QFile::exists(lessons + QStringLiteral("/Pentatonic.tbn")));
    // The two backing demonstrations open their lessons without asking.
    const std::pair<const char *, const char *> demos[] = {{"JazzHelp", "Pentatonic.tbn"},
                                                           {"melodyHelp", "reggae.tbn"}};
    for (const auto &[command, file] : demos) {
        SCOPED_TRACE(command);
        c.dialogues.requests.clear();
        ASSERT_TRUE(enabled(command));
        choose(command);
        EXPECT_EQ(song().Filename, lessons + QLatin1Char('/') + QLatin1String(file));
        EXPECT_TRUE(song().bLessonChoice);
        EXPECT_GE(song().Last, 8);
        EXPECT_GT(c.context.storedChords(), 0);
        for (const auto &r : std::as_const(c.dialogues.requests))
            EXPECT_NE(r.kind, QLatin1String("open"));
    }
    // Help - Lessons lets the user choose, starting in the lessons folder.
    c.dialogues.requests.clear();
    c.dialogues.fileNames = {lessons + QStringLiteral("/Waltz in G.tbn")};
    choose("Lessons");
    const auto open = std::find_if(c.dialogues.requests.cbegin(), c.dialogues.requests.cend(),
                                   [](const auto &r) { return r.kind == QLatin1String("open"); });
    ASSERT_NE(open, c.dialogues.requests.cend());
    EXPECT_EQ(open->detail, lessons);
    EXPECT_EQ(song().SongName, QStringLiteral("Waltz in G"));
    EXPECT_TRUE(song().bLessonChoice);
}
