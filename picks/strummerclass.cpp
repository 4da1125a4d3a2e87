/*
 * Drives the pick panel over an outline in which an item with data 0 is a heading, an item with
 * positive data is a pick whose data is its key in the pick collection, and a group is a heading
 * followed by its run of picks. Selecting an item makes that pick current, through the song link
 * when one is set, and recomputes which buttons work. The editing actions change the collection
 * and the outline, then rewrite the group file through writeGroup; addGroup, Delete and a pick
 * rename undo their outline change when that write fails, while endEdit only warns. Archive moves
 * copy files between the picks, backup and library folders, and delete a source only after its
 * copy succeeded. m_groupHeading is shared by getChange and setChange, so each action sets it
 * before marking a group changed.
 */
#include "strummerclass.h"

#include "dialogueservice.h"
#include "errorclass.h"
#include "pickgroupfiles.h"
#include "pickoutline.h"
#include "picksequence.h"
#include "profilefile.h"
#include "stringtable.h"

#include <QDir>

#include <algorithm>
#include <optional>

namespace {

constexpr int kVisibleName = 30; // characters of an item's text that are its name
constexpr int kProgramTitle = 1094;

using PickGroupFiles::entryPath;

} // namespace

// The collection, outline, dialogues and strings are held by reference and must outlive this
// object; only the folders are owned, moved in here.
StrummerClass::StrummerClass(PickSequenceClass &picks, PickOutline &outline, PicksFolders folders,
                             DialogueService &dialogues, const StringTable &strings, QObject *parent)
    : QObject(parent), m_picks(picks), m_outline(outline), m_folders(std::move(folders)), m_dialogues(dialogues),
      m_strings(strings)
{}

// Only the exact four-character ending counts: there is no trimming, so a blank after the marker
// makes the heading an ordinary user group.
bool StrummerClass::isSongGroup(const QString &text)
{
    return text.endsWith(QStringLiteral("|\\/|"));
}

// ---- outline helpers ----------------------------------------------------------------------------

int StrummerClass::selected() const
{
    return m_outline.ListIndex();
}

bool StrummerClass::isPick(int index) const
{
    // Bounds are checked first, so -1 or ListCount is neither a pick nor a heading, and loops that
    // walk with isPick stop at the outline's end; negative data is neither kind.
    return index >= 0 && index < m_outline.ListCount() && m_outline.ItemData(index) > 0;
}

bool StrummerClass::isHeading(int index) const
{
    return index >= 0 && index < m_outline.ListCount() && m_outline.ItemData(index) == 0;
}

int StrummerClass::headingOf(int index) const
{
    // Clamps the start to the last item and walks back, so a heading is its own group; an empty
    // outline makes the start -1, the loop never runs and the result is -1.
    for (int i = std::min(index, m_outline.ListCount() - 1); i >= 0; --i) {
        if (isHeading(i))
            return i;
    }
    return -1;
}

int StrummerClass::groupEnd(int heading) const
{
    // Example: heading 3 with picks at 4 and 5 gives 6, even when 6 is past the end; a heading
    // with no picks gives heading + 1.
    int i = heading + 1;
    while (isPick(i))
        ++i;
    return i;
}

QString StrummerClass::headingName(int heading) const
{
    // Only the first 30 characters are the name, and they are trimmed, so a padded heading
    // compares equal to the name a user types.
    return m_outline.List(heading).left(kVisibleName).trimmed();
}

void StrummerClass::selectItem(int index)
{
    m_outline.setListIndex(index);
}

void StrummerClass::warn(const QString &text)
{
    m_dialogues.message(text, m_strings.text(kProgramTitle), DialogueService::Buttons::Ok,
                        DialogueService::Icon::Warning);
}

void StrummerClass::reportFailure(int number, const QString &description)
{
    // A fresh ErrorClass is made for each report and shows the numbered error through the same
    // dialogue service.
    ErrorClass errors(m_dialogues, m_strings);
    const RuntimeError error{number, description};
    errors.ErrorMessage(&error);
}

bool StrummerClass::writeGroup(int heading)
{
    // Writing makes each pick current in turn; the pick chosen stays chosen.
    const int32_t current = m_picks.CurrentPointer();
    ErrorClass errors(m_dialogues, m_strings);
    // The ErrorClass is handed to the writer, so a failed write shows its own error dialogue and
    // the caller only adds its warning.
    const bool written = writeGroupFile(m_picks, m_outline, heading, m_folders.PicksFolder, &errors);
    // Restored whether or not the write succeeded.
    m_picks.setCurrentPointer(current);
    return written;
}

// ---- the panel ----------------------------------------------------------------------------------

void StrummerClass::Init()
{
    // Marked open before outlineClick runs so the panel state is consistent when buttonsChanged
    // fires.
    m_open = true;
    if (m_picks.silenceOutput)
        m_picks.silenceOutput();
    if (m_link)
        m_link->initialiseSequence();
    // Item 1 is the fallback choice because it is a pick that exists under the first heading and
    // is never editable.
    if (!isPick(selected()))
        selectItem(1);
    // These two flags are cleared directly because refreshButtons copies getArchive from m_buttons
    // unchanged; clearing them first makes the refresh compare against the closed library state.
    m_buttons.getArchive = false;
    m_buttons.addStrum = false;
    m_libraryChoice.clear();
    outlineClick();
    emit openChanged(true);
}

void StrummerClass::outlineClick()
{
    // Nothing selected (-1) falls back to item 1.
    if (selected() < 0)
        selectItem(1);
    const int i = selected();
    m_editable = false;
    if (isPick(i)) {
        const int32_t key = m_outline.ItemData(i);
        // With a song link the choice goes to the song's current cell, which sets the pointer
        // itself; without one the pointer is set directly.
        if (m_link)
            m_link->setStrumChoice(key);
        else
            m_picks.setCurrentPointer(key);
        if (practiceOn && practiceOn())
            emit practiceRequested(key);
        // Item 1 can be chosen but never edited, renamed or deleted.
        m_editable = i != 1;
    }
    refreshButtons();
}

void StrummerClass::refreshButtons()
{
    const int i = selected();
    const bool heading = isHeading(i);
    const bool userGroup = heading && !isSongGroup(m_outline.List(i));
    // Works on a copy so that buttonsChanged is emitted only when at least one flag differs.
    StrummerButtons b = m_buttons;
    b.select = m_editable || i == 1;
    b.editPick = b.newPick = b.deletePick = m_editable;
    // Headings can be renamed only when they are user groups other than heading 0.
    b.renamePick = m_editable || (userGroup && i != 0);
    // From index 2 on, so the first group (heading 0 with item 1) can never be moved to the
    // library.
    b.putArchive = userGroup && i >= 2;
    // Adding to a library group needs both an editable pick and a chosen library file.
    b.addStrum = m_editable && !m_libraryChoice.isEmpty();
    if (b != m_buttons) {
        m_buttons = b;
        emit buttonsChanged();
    }
}

QStringList StrummerClass::libraryList() const
{
    // Files only, sorted by name without regard to case; a missing folder yields an empty list.
    return QDir(m_folders.PicksLibraryFolder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void StrummerClass::libraryClick(const QString &fileName)
{
    m_libraryChoice = fileName;
    // Set directly rather than through refreshButtons; addStrum uses editPick as the last refresh
    // left it, and an empty name turns both flags off.
    m_buttons.getArchive = !fileName.isEmpty();
    m_buttons.addStrum = !fileName.isEmpty() && m_buttons.editPick;
    emit buttonsChanged();
}

void StrummerClass::disableLib()
{
    m_buttons.getArchive = m_buttons.putArchive = m_buttons.addStrum = false;
    emit buttonsChanged();
}

bool StrummerClass::setPick()
{
    if (m_picks.silenceOutput)
        m_picks.silenceOutput();
    // An unset callback counts as no sequencer, so OK then closes the panel.
    const bool sequencer = sequencerShown && sequencerShown();
    const int i = selected();
    if (isPick(i) && sequencer) {
        const int32_t key = m_outline.ItemData(i);
        bool listed = false;
        // Scans every entry; a key already listed is not added a second time.
        for (const PickListEntry &e : m_picks.pickList())
            listed = listed || e.key == key;
        if (!listed) {
            // The pointer is saved and restored around FillList because marking the pick in
            // sequence needs it current.
            const int32_t current = m_picks.CurrentPointer();
            m_picks.setCurrentPointer(key);
            m_picks.setInSequence(true);
            m_picks.FillList();
            m_picks.setCurrentPointer(current);
        }
    }
    // With the sequencer shown the panel stays open and the result is false.
    if (!sequencer) {
        closeStrummer();
        return true;
    }
    return false;
}

void StrummerClass::closeStrummer()
{
    if (m_picks.silenceOutput)
        m_picks.silenceOutput();
    m_libraryChoice.clear();
    disableLib();
    const bool wasOpen = m_open;
    m_open = false;
    // The signal fires only on the open-to-closed change, so closing twice emits once.
    if (wasOpen)
        emit openChanged(false);
}

// ---- names --------------------------------------------------------------------------------------

QString StrummerClass::askGroupName(const QString &defaultText)
{
    QString proposal = defaultText;
    for (;;) {
        const std::optional<QString> answer =
            m_dialogues.input(m_strings.text(1049), m_strings.text(kProgramTitle), proposal);
        if (!answer)
            return QString();
        // Trimmed and upper-cased, so " folk " is checked and returned as "FOLK"; a blank answer
        // counts as cancel.
        const QString name = answer->trimmed().toUpper();
        if (name.isEmpty())
            return QString();
        PickNameFault fault = checkGroupName(name, m_folders);
        // A heading in the outline counts even when its file went missing.
        if (fault == PickNameFault::None && groupIndex(name) >= 0)
            fault = PickNameFault::GroupExists;
        if (fault == PickNameFault::None)
            return name;
        warn(nameFaultMessage(fault, name, m_strings));
        // After a refusal the dialogue shows what the user typed, not the upper-cased form, so
        // they edit their own text.
        proposal = *answer;
    }
}

// ---- groups -------------------------------------------------------------------------------------

QString StrummerClass::groupName()
{
    const int heading = headingOf(selected());
    // Without a heading above the selection, a fixed string-table text is returned and
    // m_groupHeading is left as it was.
    if (heading < 0)
        return m_strings.text(1064);
    // Remembered so a following getChange or setChange acts on this group.
    m_groupHeading = heading;
    return headingName(heading);
}

int StrummerClass::groupIndex(const QString &pName) const
{
    const QString wanted = pName.trimmed().toUpper();
    // The search starts at 2, so heading 0 is never found by name; comparison is case-insensitive
    // after trimming and the first match wins.
    for (int i = 2; i < m_outline.ListCount(); ++i) {
        if (isHeading(i) && headingName(i).toUpper() == wanted)
            return i;
    }
    return -1;
}

bool StrummerClass::getChange() const
{
    // A stale or unset (-1) remembered heading reports no change rather than scanning from a wrong
    // place.
    if (!isHeading(m_groupHeading))
        return false;
    for (int i = m_groupHeading + 1; isPick(i); ++i) {
        // Keys missing from the collection are skipped.
        if (const clsPicks *p = m_picks.pick(m_outline.ItemData(i)); p && p->changed)
            return true;
    }
    return false;
}

void StrummerClass::setChange()
{
    if (!isHeading(m_groupHeading))
        return;
    for (int i = m_groupHeading + 1; isPick(i); ++i) {
        if (clsPicks *p = m_picks.pick(m_outline.ItemData(i)))
            p->changed = true;
    }
}

void StrummerClass::processAttack(bool pFromFile)
{
    m_picks.processAttack(pFromFile);
}

// ---- the buttons --------------------------------------------------------------------------------

void StrummerClass::addGroup()
{
    const QString name = askGroupName(QString());
    if (name.isEmpty())
        return;
    // A new heading and one pick are appended; the pick starts as a copy of the default pick.
    const int heading = m_outline.AddItem(name, -1, 1, 0);
    const int item = m_outline.AddItem(m_strings.text(1055), -1, 2, 0);
    const int32_t key = m_picks.addToStrumCollection();
    m_picks.transferPick(PickSequenceClass::DefaultPickKey, key);
    m_picks.setCurrentPointer(key);
    m_picks.setStrumName(m_strings.text(1055));
    m_picks.setInSequence(false);
    m_picks.setChanged(true);
    m_outline.setItemData(item, key);
    m_outline.setExpand(heading, true);
    selectItem(item);
    // Until this write succeeds the group exists only in memory, so a failure removes the heading
    // and deletes the collection pick again.
    if (!writeGroup(heading)) {
        warn(m_strings.text(1056));
        // What is shown is what is on disk: the group that could not be written goes again.
        m_outline.RemoveItem(heading);
        m_picks.setCurrentPointer(key);
        m_picks.DeleteStrum();
        selectItem(1);
        outlineClick();
        return;
    }
    m_groupHeading = heading;
    // Marking the new picks changed makes a later move to the library ask whether to keep edits.
    setChange();
    const PickGroupFiles::Result backup = PickGroupFiles::copyVerified(
        entryPath(m_folders.PicksFolder, name + PickFiles::GroupFileSuffix), m_folders.PicksBackupFolder + name);
    if (!backup)
        reportFailure(backup.number, backup.description);
    outlineClick();
}

void StrummerClass::rename()
{
    const int i = selected();
    if (isPick(i)) {
        if (!m_editable)
            return;
        QString proposal = m_outline.List(i).trimmed();
        QString name;
        for (;;) {
            const std::optional<QString> answer =
                m_dialogues.input(m_strings.text(1049), m_strings.text(kProgramTitle), proposal);
            if (!answer || answer->trimmed().isEmpty())
                return;
            name = answer->trimmed();
            // The pick name is checked with the length rule on; its refusal always shows the same
            // string-table text whatever the fault.
            if (checkName(name, true) == PickNameFault::None)
                break;
            warn(m_strings.text(1050));
            proposal = *answer;
        }
        const int32_t key = m_outline.ItemData(i);
        clsPicks *pick = m_picks.pick(key);
        if (!pick)
            return;
        const QString oldName = pick->StrumName;
        const QString oldText = m_outline.List(i);
        pick->StrumName = name;
        // The outline gets the trimmed name, not one padded to 30.
        m_outline.setList(i, name);
        const int heading = headingOf(i);
        // A failed write puts back both the collection name and the outline text, so memory
        // matches the unchanged file.
        if (!writeGroup(heading)) {
            pick->StrumName = oldName;
            m_outline.setList(i, oldText);
            warn(m_strings.text(1056));
            return;
        }
        m_groupHeading = heading;
        setChange();
        return;
    }
    // Heading 0 and the song's group are not renamed, matching the renamePick rule in
    // refreshButtons.
    if (!isHeading(i) || i == 0 || isSongGroup(m_outline.List(i)))
        return;
    const QString oldName = headingName(i);
    const QString name = askGroupName(oldName);
    if (name.isEmpty() || name == oldName)
        return;
    const QString oldFile = entryPath(m_folders.PicksFolder, oldName + PickFiles::GroupFileSuffix);
    const QString newFile = m_folders.PicksFolder + name + PickFiles::GroupFileSuffix;
    const PickGroupFiles::Result moved = PickGroupFiles::renameFile(oldFile, newFile);
    // A missing group file is not an error here: the rename goes on and the file is written afresh
    // below.
    if (!moved && moved.number != PickGroupFiles::FileNotFound) {
        reportFailure(moved.number, moved.description);
        return;
    }
    const PickGroupFiles::Result backup =
        PickGroupFiles::renameFile(entryPath(m_folders.PicksBackupFolder, oldName), m_folders.PicksBackupFolder + name);
    if (!backup && backup.number != PickGroupFiles::FileNotFound) {
        // Both files keep the old name, or neither does.
        if (moved)
            PickGroupFiles::renameFile(newFile, oldFile);
        reportFailure(backup.number, backup.description);
        return;
    }
    m_outline.setList(i, name);
    // A group whose file had gone is written afresh under its new name.
    if (!moved && !writeGroup(i))
        warn(m_strings.text(1056));
    m_groupHeading = i;
    setChange();
}

void StrummerClass::Delete()
{
    const int i = selected();
    if (!isPick(i) || !m_editable)
        return;
    const int32_t key = m_outline.ItemData(i);
    const PickOutline::Item item = m_outline.item(i);
    const QString name = item.text.trimmed();
    const clsPicks *pick = m_picks.pick(key);
    // A pick used by the song is refused before any question is asked.
    if (pick && pick->inSequence) {
        warn(m_strings.text(1057) + name + m_strings.text(1058));
        return;
    }
    if (m_dialogues.message(m_strings.text(1059) + name + m_strings.text(1060), m_strings.text(1061),
                            DialogueService::Buttons::YesNo,
                            DialogueService::Icon::Question) != DialogueService::Answer::Yes)
        return;
    // The last pick of a group cannot go: a pick at 4 between heading 3 and heading 5 is refused.
    if (!isPick(i + 1) && !isPick(i - 1)) {
        warn(m_strings.text(1062));
        return;
    }
    const int heading = headingOf(i);
    // The group is written without the pick before the pick goes, so that a file that cannot be
    // written leaves the pick where it was, on disk and in the outline.
    m_outline.RemoveItem(i);
    if (!writeGroup(heading)) {
        // Re-inserted at the same index with the same text, indent and key, so the outline is as
        // before.
        m_outline.AddItem(item.text, i, item.indent, item.itemData);
        selectItem(i);
        warn(m_strings.text(1056));
        outlineClick();
        return;
    }
    // The collection pick is deleted only after the group file without it is written.
    m_picks.setCurrentPointer(key);
    m_picks.DeleteStrum();
    m_groupHeading = heading;
    setChange();
    selectItem(1);
    outlineClick();
}

void StrummerClass::addOneStrum()
{
    // Read before disableLib turns the buttons off, since the choice and editability decide
    // whether this may run.
    const bool allowed = m_editable && !m_libraryChoice.isEmpty();
    const QString library = m_libraryChoice;
    disableLib();
    const int i = selected();
    if (!allowed || !isPick(i))
        return;
    if (checkName(library, false) == PickNameFault::LeavesFolder) {
        warn(nameFaultMessage(PickNameFault::LeavesFolder, library, m_strings));
        return;
    }
    const int32_t key = m_outline.ItemData(i);
    const clsPicks *pick = m_picks.pick(key);
    if (!pick)
        return;

    // The group is also a current one when the picks folder holds it; else the library file.
    QString target = entryPath(m_folders.PicksFolder, library + PickFiles::GroupFileSuffix);
    QByteArray bytes = PickGroupFiles::readAll(target);
    ProfileDocument doc = ProfileDocument::fromBytes(bytes);
    bool ok = false;
    int number = doc.value(QStringLiteral("Init"), QStringLiteral("Number")).trimmed().toInt(&ok);
    const bool current = !bytes.isNull() && ok;
    if (!current) {
        target = entryPath(m_folders.PicksLibraryFolder, library);
        bytes = PickGroupFiles::readAll(target);
        doc = ProfileDocument::fromBytes(bytes);
        number = doc.value(QStringLiteral("Init"), QStringLiteral("Number")).trimmed().toInt(&ok);
        // Only the library branch rejects a negative Number.
        if (bytes.isNull() || !ok || number < 0) {
            reportFailure(ErrorNumber::BadFileFormat, target + QStringLiteral(": no [Init] Number"));
            return;
        }
    }
    QString why;
    const QByteArray section = pickSectionBytes(number, *pick, &why);
    // An empty section means the pick cannot be expressed in the format; why carries the reason
    // into the error.
    if (section.isEmpty()) {
        reportFailure(ErrorNumber::Overflow, why);
        return;
    }
    // The pick and the new count go into the file in one write.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += "\r\n";
    doc = ProfileDocument::fromBytes(bytes + section);
    // The pick becomes section number and the count grows by one: with Number=1 the section is [1]
    // and Number becomes 2.
    doc.setValue(QStringLiteral("Init"), QStringLiteral("Number"), QString::number(number + 1));
    const QByteArray out = doc.toBytes();
    if (const PickGroupFiles::Result written = PickGroupFiles::writeWhole(target, out); !written) {
        reportFailure(written.number, written.description);
        return;
    }
    const QString name = pick->StrumName.trimmed();
    if (current) {
        // When the current group is shown in the outline, a copy of the pick is added there so the
        // outline matches the file; if it is not shown only the file changes.
        const int heading = groupIndex(PickFiles::groupNameOfFile(library));
        if (heading >= 0) {
            const int32_t copy = m_picks.addToStrumCollection();
            m_picks.transferPick(key, copy);
            m_picks.setCurrentPointer(copy);
            m_picks.setInSequence(false);
            m_picks.setChanged(true);
            // At the group's end, where the file has it.
            m_outline.AddItem(m_outline.List(i), groupEnd(heading), 2, copy);
            m_picks.setCurrentPointer(key);
        }
    }
    emit messageLine(m_strings.text(1107).arg(name, library));
}

void StrummerClass::getArchive()
{
    const QString file = m_libraryChoice;
    // Every way out, success or refusal, clears the choice and buttons and tells the library list
    // to refresh.
    auto done = [this] {
        m_libraryChoice.clear();
        disableLib();
        emit libraryChanged();
    };
    if (file.isEmpty())
        return done();
    const QString name = PickFiles::groupNameOfFile(file);
    PickNameFault fault = PickNameFault::None;
    // The group name is checked for length first, then the file name for its characters; the first
    // fault found is kept.
    for (bool forLength : {true, false}) {
        if (fault == PickNameFault::None)
            fault = checkName(forLength ? name : file, forLength);
    }
    if (fault == PickNameFault::None && name == PickFiles::DefaultGroupName)
        fault = PickNameFault::DefaultGroupName;
    if (fault == PickNameFault::None && name == PickFiles::SequenceGroupName)
        fault = PickNameFault::SequenceGroupName;
    if (fault != PickNameFault::None) {
        warn(nameFaultMessage(fault, name, m_strings));
        return done();
    }
    // A group of the same name on disk or in the outline is never replaced.
    if (PickGroupFiles::entryExists(m_folders.PicksFolder, name + PickFiles::GroupFileSuffix) ||
        groupIndex(name) >= 0) {
        warn(m_strings.text(1312).arg(name));
        return done();
    }
    const QString source = entryPath(m_folders.PicksLibraryFolder, file);
    const QString groupFile = name + PickFiles::GroupFileSuffix;
    const PickGroupFiles::Result copied =
        PickGroupFiles::copyVerified(source, m_folders.PicksFolder + groupFile, false);
    if (!copied) {
        reportFailure(copied.number, copied.description);
        return done();
    }
    // The backup is the group as it came from the library; an older one of that name is stale.
    const PickGroupFiles::Result backup =
        PickGroupFiles::copyVerified(source, entryPath(m_folders.PicksBackupFolder, name), true);
    if (!backup)
        reportFailure(backup.number, backup.description);
    const PickGroupFiles::Result removed = PickGroupFiles::removeFile(source);
    // Failures of the backup or of removing the source are only reported; the copied group still
    // loads.
    if (!removed)
        reportFailure(removed.number, removed.description);

    StrumListClass reader(m_picks, m_folders.PicksFolder);
    // Offset at the current end appends the new group below every existing item.
    reader.Offset = m_outline.ListCount();
    const int32_t current = m_picks.CurrentPointer();
    // Each problem found while reading the new file is shown as its own warning.
    for (const PickFileIssue &issue : reader.addFile(m_outline, groupFile))
        warn(issue.message(m_strings));
    m_picks.setCurrentPointer(current);
    done();
    emit scrollToEnd();
}

void StrummerClass::putArchive()
{
    const int i = selected();
    // Read before disableLib clears it.
    const bool allowed = m_buttons.putArchive;
    disableLib();
    if (!allowed || !isHeading(i) || i < 2 || isSongGroup(m_outline.List(i)))
        return;
    const QString name = headingName(i);
    // An existing library entry of that name is never replaced.
    if (PickGroupFiles::entryExists(m_folders.PicksLibraryFolder, name)) {
        warn(m_strings.text(1311).arg(name));
        return;
    }
    const QString current = entryPath(m_folders.PicksFolder, name + PickFiles::GroupFileSuffix);
    const QString backup = entryPath(m_folders.PicksBackupFolder, name);
    const QString target = m_folders.PicksLibraryFolder + name;
    m_groupHeading = i;
    // Picks edited in an earlier run are not marked as changed: a group file that differs from
    // its backup asks too, so that those edits are not dropped without a word.
    bool edited = getChange();
    if (!edited) {
        const QByteArray kept = PickGroupFiles::readAll(backup);
        edited = !kept.isNull() && kept != PickGroupFiles::readAll(current);
    }
    const bool keep = edited && m_dialogues.message(m_strings.text(1063), m_strings.text(kProgramTitle),
                                                    DialogueService::Buttons::YesNo,
                                                    DialogueService::Icon::Question) == DialogueService::Answer::Yes;
    PickGroupFiles::Result copied;
    if (!keep) {
        // Without keeping edits the backup is the preferred source, falling back to the current
        // file only when no backup exists.
        copied = PickGroupFiles::copyVerified(backup, target);
        if (copied.number == PickGroupFiles::FileNotFound)
            copied = PickGroupFiles::copyVerified(current, target);
    } else {
        copied = PickGroupFiles::copyVerified(current, target);
    }
    // Nothing is deleted unless the library holds a copy that reads back as written.
    if (!copied) {
        reportFailure(copied.number, copied.description);
        return;
    }
    const PickGroupFiles::Result removed = PickGroupFiles::removeFile(current);
    // A current file that is already gone is accepted, since the library now holds the group.
    if (!removed && removed.number != PickGroupFiles::FileNotFound) {
        reportFailure(removed.number, removed.description);
        return;
    }
    const int32_t chosen = m_picks.CurrentPointer();
    m_picks.removeGroup(i);
    // When the chosen pick belonged to the removed group, the default pick becomes current.
    m_picks.setCurrentPointer(m_picks.contains(chosen) ? chosen : PickSequenceClass::DefaultPickKey);
    selectItem(1);
    outlineClick();
    m_libraryChoice.clear();
    emit libraryChanged();
}

bool StrummerClass::endEdit(bool pAddStrum, const QString &pName)
{
    const int i = selected();
    int32_t key = 0;
    QString name;
    int item = i;
    if (pAddStrum) {
        const std::optional<QString> answer =
            m_dialogues.input(m_strings.text(1049), m_strings.text(kProgramTitle), pName.trimmed());
        if (!answer || answer->trimmed().isEmpty())
            return false;
        // Names are cut and padded to 30: "Strum" is stored as "Strum" followed by 25 blanks.
        name = answer->trimmed().left(kVisibleName).leftJustified(kVisibleName);
        key = m_picks.addToStrumCollection();
        // A zero key means the collection could not add a pick, and nothing is placed in the
        // outline.
        if (!key)
            return false;
        // Below the selected heading, or above the selected pick.
        item = isHeading(i) ? i + 1 : std::max(1, i);
        m_outline.AddItem(name, item, 2, key);
        selectItem(item);
    } else {
        if (!isPick(i))
            return false;
        key = m_outline.ItemData(i);
        name = pName.left(kVisibleName).leftJustified(kVisibleName);
    }
    const clsPicks *before = m_picks.pick(key);
    // An edited pick keeps its song use; a newly added pick starts outside the song.
    const bool inSong = before && !pAddStrum && before->inSequence;
    m_picks.transferPick(PickSequenceClass::WorkingPickKey, key);
    m_picks.setCurrentPointer(PickSequenceClass::WorkingPickKey);
    // The key's song flag is set from inSong after the copy, whatever the working pick carried.
    m_picks.setInSequence(false);
    m_picks.setCurrentPointer(key);
    m_picks.setStrumName(name);
    m_picks.setInSequence(inSong);
    m_outline.setList(item, name);
    m_groupHeading = headingOf(item);
    setChange();
    // A failed write is only warned about: the stored pick stays in memory and the outline, and
    // the result is false.
    const bool written = writeGroup(m_groupHeading);
    if (!written)
        warn(m_strings.text(1056));
    m_picks.setCurrentPointer(key);
    if (m_link)
        m_link->processLimits();
    // Refreshes the pick choice and buttons for the item now selected.
    outlineClick();
    return written;
}
