// The pick groups manager on a temporary data root: every operation leaves the group files
// reading back as the outline shows them, and no answer, failure or full disk loses a group.

#include "fakesequence.h"
#include "filesizelimit.h"
#include "pickoutline.h"
#include "picksetup.h"
#include "scripteddialogues.h"
#include "shippeddata.h"
#include "stringtable.h"
#include "strummerclass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Same layout as the setup test's group files, but every pick is alike: second D0 value 24 and
// attack 128. Equal title lists therefore give equal bytes, so tests can compare group files,
// backups and library copies byte for byte with what was put.
QByteArray groupBytes(const QList<QByteArray> &titles)
{
    QByteArray out;
    for (int n = 0; n < titles.size(); ++n) {
        out += "[" + QByteArray::number(n) + "]\r\nTitle=" + titles[n] +
               "\r\nRiffStrings1=2\r\nS0=6,1,\r\nV0=100,80 ,\r\nD0=0   ,24  ,\r\nD2=768\r\nStrings=3\r\nAttack=128\r\n"
               "Riffs=1\r\n";
    }
    return out + "[Init]\r\nNumber=" + QByteArray::number(titles.size()) + "\r\n";
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, which never equals a group's bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The groups of an outline, each "HEADING: pick | pick", in name order, without the song's own
// group (the folder lists group files by name, the outline in the order they came).
std::string outlineText(const PickOutline &outline)
{
    QStringList groups;
    // song is set at each heading and decides whether the picks under it are kept; a pick row
    // before any heading is dropped by the isEmpty check.
    bool song = false;
    for (const PickOutline::Item &item : outline.items()) {
        if (item.indent == 1) {
            song = StrummerClass::isSongGroup(item.text);
            if (!song)
                groups << item.text.trimmed() + QStringLiteral(":");
        } else if (!song && !groups.isEmpty()) {
            groups.last() += QStringLiteral(" ") + item.text.trimmed() + QStringLiteral(" |");
        }
    }
    // The default group stays first.
    std::sort(groups.begin() + std::min<qsizetype>(1, groups.size()), groups.end());
    return groups.join(QStringLiteral("\n")).toStdString();
}

// A target folder that cannot be written, for any user: read-only, and the disk full.
class UnwritableFolder
{
public:
    // While the object lives, the folder allows its owner only reading and listing, and m_limit is
    // held with 0 for the same span.
    explicit UnwritableFolder(const QString &folder) : m_folder(folder), m_limit(0)
    {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~UnwritableFolder()
    {
        // Write permission is given back so later steps of the test, and the removal of the
        // temporary tree, can write there again.
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    QString m_folder;
    FileSizeLimit m_limit;
};

class Strummer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Messages are compared against numbered entries of the shipped string table, so it must
        // load before any test runs.
        ASSERT_TRUE(strings.load(shippedFile(QStringLiteral("Strings.txt"))));
        folders = PicksFolders{dir.path() + QStringLiteral("/Picks/"), dir.path() + QStringLiteral("/Picks/backup/"),
                               dir.path() + QStringLiteral("/Picks/library/")};
        ASSERT_TRUE(QDir().mkpath(folders.PicksBackupFolder));
        ASSERT_TRUE(QDir().mkpath(folders.PicksLibraryFolder));
        put(folders.PicksFolder + QStringLiteral("TEST STRUM.INI"), groupBytes({"Default strum", "Second"}));
        put(folders.PicksFolder + QStringLiteral("FOLK.stm"), groupBytes({"Folk one", "Folk two"}));
        // The backup equals FOLK.stm, so FOLK counts as unedited since it was made. Solo.stm has
        // no backup and a lower-case name, and WALTZ exists only in the library.
        put(folders.PicksBackupFolder + QStringLiteral("FOLK"), groupBytes({"Folk one", "Folk two"}));
        put(folders.PicksFolder + QStringLiteral("Solo.stm"), groupBytes({"Only pick"}));
        put(folders.PicksLibraryFolder + QStringLiteral("WALTZ"), groupBytes({"Waltz"}));
        reload();
    }

    void reload()
    {
        // The old manager is destroyed before initPicks rebuilds the picks and outline it was
        // built on, and the new one is linked to the sequence before Init.
        manager.reset();
        initPicks(picks, outline, folders, &sequence);
        manager = std::make_unique<StrummerClass>(picks, outline, folders, dialogues, strings);
        manager->setSequenceLink(&sequence);
        manager->Init();
    }

    void put(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    int indexOf(const QString &text) const
    {
        // Text is compared trimmed and the first match wins; the result is -1 when no row matches.
        for (int i = 0; i < outline.ListCount(); ++i) {
            if (outline.List(i).trimmed() == text)
                return i;
        }
        return -1;
    }
    void select(const QString &text)
    {
        const int i = indexOf(text);
        ASSERT_GE(i, 0) << text.toStdString();
        outline.setListIndex(i);
        // outlineClick after setListIndex acts as a click, so the buttons and the sequence follow
        // the new row.
        manager->outlineClick();
    }

    // The group files read afresh give the outline shown.
    void expectDiskMatchesOutline()
    {
        PickSequenceClass fresh;
        PickOutline read;
        // Fresh objects keep this read from sharing anything with the live collection and outline.
        loadPicks(fresh, read, folders);
        EXPECT_EQ(outlineText(read), outlineText(outline));
    }

    QStringList messages() const
    {
        QStringList out;
        // Only message requests count; requests of other kinds, such as name prompts, are left
        // out.
        for (const ScriptedDialogues::Request &r : dialogues.requests)
            if (r.kind == QLatin1String("message"))
                out << r.text;
        return out;
    }

    // Members are destroyed in reverse order, so manager goes first while everything it was built
    // on still exists, and sequence is built after picks, which it takes.
    QTemporaryDir dir;
    StringTable strings;
    PicksFolders folders;
    PickSequenceClass picks;
    PickOutline outline;
    FakeSequence sequence{picks};
    ScriptedDialogues dialogues;
    std::unique_ptr<StrummerClass> manager;
};

TEST_F(Strummer, TheDefaultPickIsChosenButNotEditedRenamedOrDeleted)
{
    // Setup selects the default pick at row 1. It may be chosen for the song, but rename and
    // Delete on it do nothing and ask nothing.
    EXPECT_EQ(outline.ListIndex(), 1);
    StrummerButtons b = manager->buttons();
    EXPECT_TRUE(b.select);
    EXPECT_FALSE(b.editPick || b.newPick || b.renamePick || b.deletePick || b.putArchive);
    manager->rename();
    manager->Delete();
    EXPECT_TRUE(dialogues.requests.isEmpty());
    EXPECT_EQ(outline.List(1), QStringLiteral("Default strum"));

    select(QStringLiteral("Folk two"));
    b = manager->buttons();
    EXPECT_TRUE(b.select && b.editPick && b.newPick && b.renamePick && b.deletePick);
    EXPECT_FALSE(b.putArchive);
    // Choosing a pick writes its key into the sequence's first cell.
    EXPECT_EQ(sequence.cells[0], outline.ItemData(indexOf(QStringLiteral("Folk two"))));

    // A group heading can be renamed or moved to the library but not chosen or edited; the default
    // group's heading can do neither.
    select(QStringLiteral("FOLK"));
    b = manager->buttons();
    EXPECT_TRUE(b.renamePick && b.putArchive);
    EXPECT_FALSE(b.select || b.editPick);
    select(QStringLiteral("TEST STRUM"));
    EXPECT_FALSE(manager->buttons().renamePick || manager->buttons().putArchive);
}

TEST_F(Strummer, NewGroupNamesAreCheckedUntilOneIsGood)
{
    // Inputs are used in order. Each of the first six answers is refused with its own message and
    // the name is asked again, and the last is trimmed and upper-cased to MY GROUP. Existing group
    // names match regardless of case, as folk and solo show.
    dialogues.inputs = {QStringLiteral("test strum"),     QStringLiteral("why?"), QString(31, QLatin1Char('A')),
                        QStringLiteral("sequence picks"), QStringLiteral("folk"), QStringLiteral("solo"),
                        QStringLiteral("  my group ")};
    manager->addGroup();
    EXPECT_EQ(messages(), (QStringList{strings.text(1052), strings.text(1051), strings.text(1050), strings.text(1310),
                                       strings.text(1053) + "FOLK" + strings.text(1054),
                                       strings.text(1053) + "SOLO" + strings.text(1054)}));
    // The new group opens with one pick named by string 1055, selected and editable, and its file
    // and backup are written with equal bytes.
    EXPECT_EQ(outline.List(outline.ListIndex()), strings.text(1055));
    EXPECT_TRUE(manager->editable());
    EXPECT_TRUE(QFileInfo::exists(folders.PicksFolder + QStringLiteral("MY GROUP.stm")));
    EXPECT_EQ(fileBytes(folders.PicksBackupFolder + QStringLiteral("MY GROUP")),
              fileBytes(folders.PicksFolder + QStringLiteral("MY GROUP.stm")));
    expectDiskMatchesOutline();

    // An empty answer cancels.
    dialogues.inputs = {QStringLiteral("   ")};
    const std::string before = outlineText(outline);
    manager->addGroup();
    EXPECT_EQ(outlineText(outline), before);
}

TEST_F(Strummer, AGroupThatCannotBeWrittenIsNotShown)
{
    const std::string before = outlineText(outline);
    dialogues.inputs = {QStringLiteral("NEW")};
    {
        // The folder is unwritable only inside this block.
        UnwritableFolder full(folders.PicksFolder);
        manager->addGroup();
    }
    // The failure is reported with string 1056, and it leaves behind neither the group file, its
    // backup, nor a heading in the outline.
    EXPECT_TRUE(messages().contains(strings.text(1056)));
    EXPECT_EQ(outlineText(outline), before);
    EXPECT_FALSE(QFileInfo::exists(folders.PicksFolder + QStringLiteral("NEW.stm")));
    EXPECT_FALSE(QFileInfo::exists(folders.PicksBackupFolder + QStringLiteral("NEW")));
    expectDiskMatchesOutline();
}

TEST_F(Strummer, DeletingAPick)
{
    // The last pick of a group stays.
    select(QStringLiteral("Only pick"));
    manager->Delete();
    EXPECT_EQ(messages().last(), strings.text(1062));
    // The group's last pick is refused with string 1062 and stays.
    EXPECT_GE(indexOf(QStringLiteral("Only pick")), 0);

    // A pick of the open song stays.
    select(QStringLiteral("Folk one"));
    // While marked as part of the song, the pick is refused with a message naming it; the mark is
    // cleared before the next attempt.
    picks.setInSequence(true);
    manager->Delete();
    EXPECT_EQ(messages().last(), strings.text(1057) + "Folk one" + strings.text(1058));
    picks.setInSequence(false);

    // No keeps it; Yes deletes it from the outline, the collection and the file.
    dialogues.answers = {DialogueService::Answer::No};
    // The first Delete uses the scripted No and keeps the pick; the second, with no answer left,
    // goes ahead.
    manager->Delete();
    EXPECT_EQ(dialogues.requests.last().title, strings.text(1061));
    EXPECT_GE(indexOf(QStringLiteral("Folk one")), 0);
    const int32_t key = outline.ItemData(indexOf(QStringLiteral("Folk one")));
    manager->Delete();
    EXPECT_EQ(indexOf(QStringLiteral("Folk one")), -1);
    EXPECT_FALSE(picks.contains(key));
    // After deleting, the selection falls back to the default pick at row 1.
    EXPECT_EQ(outline.ListIndex(), 1);
    expectDiskMatchesOutline();
}

TEST_F(Strummer, APickWhoseGroupCannotBeWrittenIsNotDeleted)
{
    select(QStringLiteral("Folk two"));
    const int32_t key = outline.ItemData(outline.ListIndex());
    const QByteArray before = fileBytes(folders.PicksFolder + QStringLiteral("FOLK.stm"));
    {
        UnwritableFolder full(folders.PicksFolder);
        // The group file cannot be rewritten, so the pick keeps its key in the outline and the
        // collection, and FOLK.stm keeps its bytes.
        manager->Delete();
    }
    EXPECT_TRUE(messages().contains(strings.text(1056)));
    EXPECT_EQ(outline.ItemData(indexOf(QStringLiteral("Folk two"))), key);
    EXPECT_TRUE(picks.contains(key));
    EXPECT_EQ(fileBytes(folders.PicksFolder + QStringLiteral("FOLK.stm")), before);
}

TEST_F(Strummer, RenamingPicksAndGroups)
{
    select(QStringLiteral("Folk two"));
    dialogues.inputs = {QString(31, QLatin1Char('x')), QStringLiteral(" Folk 2 ")};
    // The 31-character name is refused with string 1050 before the trimmed second answer is taken;
    // the first prompt shows the current name.
    manager->rename();
    EXPECT_EQ(messages(), QStringList{strings.text(1050)});
    EXPECT_EQ(dialogues.requests.first().detail, QStringLiteral("Folk two"));
    EXPECT_GE(indexOf(QStringLiteral("Folk 2")), 0);
    expectDiskMatchesOutline();

    // A group's file and its backup follow it; a file name not in upper case is found too.
    select(QStringLiteral("FOLK"));
    // solo clashes with Solo.stm whatever the case; COUNTRY then replaces FOLK as both the main
    // file and the backup.
    dialogues.inputs = {QStringLiteral("solo"), QStringLiteral("country")};
    manager->rename();
    EXPECT_EQ(messages().last(), strings.text(1053) + "SOLO" + strings.text(1054));
    EXPECT_GE(indexOf(QStringLiteral("COUNTRY")), 0);
    EXPECT_TRUE(QFileInfo::exists(folders.PicksFolder + QStringLiteral("COUNTRY.stm")));
    EXPECT_TRUE(QFileInfo::exists(folders.PicksBackupFolder + QStringLiteral("COUNTRY")));
    EXPECT_FALSE(QFileInfo::exists(folders.PicksFolder + QStringLiteral("FOLK.stm")));
    EXPECT_FALSE(QFileInfo::exists(folders.PicksBackupFolder + QStringLiteral("FOLK")));
    // SOLO's file is Solo.stm, and renaming still finds and moves it.
    select(QStringLiteral("SOLO"));
    dialogues.inputs = {QStringLiteral("duo")};
    manager->rename();
    EXPECT_TRUE(QFileInfo::exists(folders.PicksFolder + QStringLiteral("DUO.stm")));
    EXPECT_FALSE(QFileInfo::exists(folders.PicksFolder + QStringLiteral("Solo.stm")));
    expectDiskMatchesOutline();
}

TEST_F(Strummer, MovingAGroupToTheLibrary)
{
    // Unedited and as it was made: the backup goes, without a question.
    select(QStringLiteral("FOLK"));
    // The library copy holds the group's bytes, the main file and heading are gone, and the
    // selection returns to row 1.
    manager->putArchive();
    EXPECT_TRUE(dialogues.requests.isEmpty());
    EXPECT_EQ(fileBytes(folders.PicksLibraryFolder + QStringLiteral("FOLK")), groupBytes({"Folk one", "Folk two"}));
    EXPECT_FALSE(QFileInfo::exists(folders.PicksFolder + QStringLiteral("FOLK.stm")));
    EXPECT_EQ(indexOf(QStringLiteral("FOLK")), -1);
    EXPECT_EQ(outline.ListIndex(), 1);
    expectDiskMatchesOutline();
}

TEST_F(Strummer, EditsOfAnEarlierRunAreNotDroppedWithoutAQuestion)
{
    struct Case
    {
        DialogueService::Answer answer;
        QByteArray expected;
    };
    const QByteArray edited = groupBytes({"Folk one", "Folk two", "Folk three"});
    const QByteArray original = groupBytes({"Folk one", "Folk two"});
    for (const Case &c : {Case{DialogueService::Answer::No, original}, Case{DialogueService::Answer::Yes, edited}}) {
        // Each pass clears the library copy left by the pass before. It writes a third pick into
        // FOLK.stm so the file no longer equals its backup, then reloads.
        QFile::remove(folders.PicksLibraryFolder + QStringLiteral("FOLK"));
        put(folders.PicksFolder + QStringLiteral("FOLK.stm"), edited);
        reload();
        // Requests pile up across passes, so they are cleared to let messages see this pass only.
        dialogues.requests.clear();
        dialogues.answers = {c.answer};
        select(QStringLiteral("FOLK"));
        manager->putArchive();
        // The difference is raised with string 1063 in both passes; No puts the backup's bytes
        // into the library, Yes the edited ones.
        ASSERT_EQ(messages(), QStringList{strings.text(1063)});
        EXPECT_EQ(fileBytes(folders.PicksLibraryFolder + QStringLiteral("FOLK")), c.expected);
        expectDiskMatchesOutline();
    }
}

TEST_F(Strummer, AGroupIsNotDeletedUnlessItsLibraryCopyWasWritten)
{
    select(QStringLiteral("FOLK"));
    {
        // With the library unwritable, one message is shown, the group keeps its heading and file,
        // and the library holds only WALTZ.
        UnwritableFolder full(folders.PicksLibraryFolder);
        manager->putArchive();
    }
    EXPECT_EQ(messages().size(), 1);
    EXPECT_GE(indexOf(QStringLiteral("FOLK")), 0);
    EXPECT_EQ(fileBytes(folders.PicksFolder + QStringLiteral("FOLK.stm")), groupBytes({"Folk one", "Folk two"}));
    EXPECT_TRUE(QDir(folders.PicksLibraryFolder).entryList(QDir::Files) == QStringList{QStringLiteral("WALTZ")});

    // Nor over a library group of the same name.
    put(folders.PicksLibraryFolder + QStringLiteral("FOLK"), "[Init]\r\nNumber=0\r\n");
    select(QStringLiteral("FOLK"));
    manager->putArchive();
    EXPECT_EQ(messages().last(), strings.text(1311).arg(QStringLiteral("FOLK")));
    EXPECT_EQ(fileBytes(folders.PicksLibraryFolder + QStringLiteral("FOLK")), QByteArray("[Init]\r\nNumber=0\r\n"));
    EXPECT_GE(indexOf(QStringLiteral("FOLK")), 0);
}

TEST_F(Strummer, TakingAGroupFromTheLibrary)
{
    EXPECT_EQ(manager->libraryList(), QStringList{QStringLiteral("WALTZ")});
    manager->libraryClick(QStringLiteral("WALTZ"));
    // Clicking a library group enables getArchive.
    EXPECT_TRUE(manager->buttons().getArchive);
    {
        UnwritableFolder full(folders.PicksFolder);
        manager->getArchive();
    }
    // The failed fetch shows one message, adds no heading and leaves the library copy. It also
    // turns the button off until the group is clicked again.
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(indexOf(QStringLiteral("WALTZ")), -1);
    EXPECT_EQ(fileBytes(folders.PicksLibraryFolder + QStringLiteral("WALTZ")), groupBytes({"Waltz"}));
    EXPECT_FALSE(manager->buttons().getArchive);

    manager->libraryClick(QStringLiteral("WALTZ"));
    manager->getArchive();
    // The fetched group is appended, so its heading is second to last and its one pick last. The
    // file and backup get the library bytes, and the library empties.
    EXPECT_EQ(outline.List(outline.ListCount() - 2), QStringLiteral("WALTZ"));
    EXPECT_EQ(fileBytes(folders.PicksFolder + QStringLiteral("WALTZ.stm")), groupBytes({"Waltz"}));
    EXPECT_EQ(fileBytes(folders.PicksBackupFolder + QStringLiteral("WALTZ")), groupBytes({"Waltz"}));
    EXPECT_TRUE(manager->libraryList().isEmpty());
    expectDiskMatchesOutline();

    // A library group whose name a current group has stays where it is.
    put(folders.PicksLibraryFolder + QStringLiteral("Folk"), groupBytes({"Other folk"}));
    manager->libraryClick(QStringLiteral("Folk"));
    manager->getArchive();
    EXPECT_EQ(messages().last(), strings.text(1312).arg(QStringLiteral("FOLK")));
    EXPECT_EQ(fileBytes(folders.PicksFolder + QStringLiteral("FOLK.stm")), groupBytes({"Folk one", "Folk two"}));
    EXPECT_TRUE(QFileInfo::exists(folders.PicksLibraryFolder + QStringLiteral("Folk")));
}

TEST_F(Strummer, CopyingAPickIntoALibraryOrCurrentGroup)
{
    select(QStringLiteral("Folk two"));
    manager->libraryClick(QStringLiteral("WALTZ"));
    EXPECT_TRUE(manager->buttons().addStrum);
    QString line;
    // The confirmation goes out through the messageLine signal, not a dialogue, so a lambda
    // catches it.
    QObject::connect(manager.get(), &StrummerClass::messageLine, [&line](const QString &t) { line = t; });
    manager->addOneStrum();
    EXPECT_EQ(line, strings.text(1107).arg(QStringLiteral("Folk two"), QStringLiteral("WALTZ")));
    PickSequenceClass readBack;
    PickOutline read;
    // The library file read back holds the copied pick after its own, and the button turns off
    // once the copy is made.
    StrumListClass reader(readBack, folders.PicksLibraryFolder);
    reader.addFile(read, QStringLiteral("WALTZ"));
    EXPECT_EQ(outlineText(read), "WALTZ: Waltz | Folk two |");
    EXPECT_FALSE(manager->buttons().addStrum);

    // A group that is also current gets the copy in its file and in the outline.
    put(folders.PicksLibraryFolder + QStringLiteral("SOLO"), groupBytes({"Only pick"}));
    select(QStringLiteral("Folk one"));
    manager->libraryClick(QStringLiteral("SOLO"));
    manager->addOneStrum();
    EXPECT_EQ(outline.List(indexOf(QStringLiteral("Only pick")) + 1), QStringLiteral("Folk one"));
    EXPECT_EQ(fileBytes(folders.PicksLibraryFolder + QStringLiteral("SOLO")), groupBytes({"Only pick"}));
    expectDiskMatchesOutline();
}

TEST_F(Strummer, StoringWhatTheEditorMade)
{
    // The editor works on pick 0; OK stores it over the selected pick.
    select(QStringLiteral("Folk one"));
    const int32_t key = outline.ItemData(outline.ListIndex());
    // Working pick 0 is loaded from the selected pick and given new steps and attack 64, as an
    // edit would leave it.
    picks.transferPick(key, PickSequenceClass::WorkingPickKey);
    auto steps = std::make_shared<PickSteps>(PickSteps{{3, 0, 90, 0}, {4, 100, 80, 0}, {1, -384, 0, 0}});
    picks.setPicks(steps);
    picks.setAttack(64);
    picks.processAttack(false);
    // Storing over the selected pick keeps its key, copies the three steps and attack 64, and
    // marks it changed.
    ASSERT_TRUE(manager->endEdit(false, QStringLiteral("Folk one")));
    EXPECT_EQ(picks.CurrentPointer(), key);
    EXPECT_EQ(picks.pick(key)->colPick->size(), 3u);
    EXPECT_EQ(picks.pick(key)->StrumAttack, 64);
    EXPECT_TRUE(picks.pick(key)->changed);

    // A new pick goes above the selected one, under the name given.
    dialogues.inputs = {std::nullopt};
    EXPECT_FALSE(manager->endEdit(true, QStringLiteral("New Pick")));
    dialogues.inputs = {QStringLiteral("Slow arpeggio")};
    ASSERT_TRUE(manager->endEdit(true, QStringLiteral("New Pick")));
    EXPECT_EQ(dialogues.requests.last().detail, QStringLiteral("New Pick"));
    // The new pick sits directly above the one selected.
    EXPECT_EQ(indexOf(QStringLiteral("Slow arpeggio")) + 1, indexOf(QStringLiteral("Folk one")));
    expectDiskMatchesOutline();

    PickSequenceClass fresh;
    PickOutline read;
    loadPicks(fresh, read, folders);
    fresh.setCurrentPointer(read.ItemData(indexOf(QStringLiteral("Folk one"))));
    EXPECT_EQ(fresh.attack(), 64);
    // Read back from disk, the delays are the ones set, 100 and -384, not scaled by attack 64.
    EXPECT_EQ(fresh.Delay(1), 100);
    EXPECT_EQ(fresh.Delay(2), -384);
}

TEST_F(Strummer, OkKeepsThePanelOpenBesideTheSequencerAndListsThePick)
{
    bool sequencer = true;
    // setPick asks sequencerShown whether the sequencer is on screen.
    manager->sequencerShown = [&sequencer] { return sequencer; };
    select(QStringLiteral("Folk two"));
    const int32_t key = outline.ItemData(outline.ListIndex());
    // With the sequencer shown, setPick keeps the panel open and returns false, and the pick joins
    // the song's pick list marked as in the sequence.
    EXPECT_FALSE(manager->setPick());
    EXPECT_TRUE(manager->StrummerOpen());
    ASSERT_FALSE(picks.pickList().isEmpty());
    EXPECT_EQ(picks.pickList().last().key, key);
    EXPECT_TRUE(picks.pick(key)->inSequence);

    sequencer = false;
    // Without the sequencer, setPick returns true and the panel closes.
    EXPECT_TRUE(manager->setPick());
    EXPECT_FALSE(manager->StrummerOpen());
}

} // namespace
