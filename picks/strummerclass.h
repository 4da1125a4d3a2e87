#pragma once

#include "pickfiles.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class DialogueService;
class PickOutline;
class PickSequenceClass;
class PickSequenceLink;
class StringTable;

// Which of the pick panel's buttons can be used.
struct StrummerButtons
{
    bool select = false;     // ssCmdOkStrum
    bool editPick = false;   // btnEditPick
    bool newPick = false;    // btnNewPick
    bool renamePick = false; // btnRenamePick
    bool deletePick = false; // btnDeletePick
    bool getArchive = false; // "<<"
    bool putArchive = false; // ">>"
    bool addStrum = false;   // ">"

    bool operator==(const StrummerButtons &) const = default;
};

// The pick groups manager without its window: the outline of groups and picks, choosing a pick,
// adding, renaming and deleting groups and picks, moving groups between the current set and the
// library, and storing what the pick editor made.
//
// The user's groups are never lost on the way: every file is written through QSaveFile, a file is
// deleted only after its copy has been read back, nothing of the same name is replaced, and a
// group that cannot be written is taken out of the outline again so that what is shown is what
// is on disk.
class StrummerClass : public QObject
{
    Q_OBJECT
public:
    StrummerClass(PickSequenceClass &picks, PickOutline &outline, PicksFolders folders, DialogueService &dialogues,
                  const StringTable &strings, QObject *parent = nullptr);

    // The song (optional): the chosen pick becomes the pick of its current cell.
    void setSequenceLink(PickSequenceLink *link) { m_link = link; }
    // Whether the Sequencer window is shown (OK then leaves the panel open).
    std::function<bool()> sequencerShown;
    // Whether pick practice is on (a chosen pick is then shown as dots).
    std::function<bool()> practiceOn;

    const PicksFolders &folders() const { return m_folders; }
    // The folders are known once the user's data root is (at start-up).
    void setFolders(const PicksFolders &folders) { m_folders = folders; }
    PickOutline &outline() { return m_outline; }

    // ---- the panel
    bool StrummerOpen() const { return m_open; }
    void Init();
    void outlineClick();
    // The library list: the files of the library folder, and the one selected ("" for none).
    QStringList libraryList() const;
    QString libraryChoice() const { return m_libraryChoice; }
    void libraryClick(const QString &fileName);
    const StrummerButtons &buttons() const { return m_buttons; }
    // Whether the selected item is a pick that may be edited (any pick but the default one).
    bool editable() const { return m_editable; }

    // ---- the buttons
    void addGroup();
    void rename();
    void Delete();
    void addOneStrum();
    void getArchive();
    void putArchive();
    void disableLib();
    // OK: true when the panel closes (the sequencer is not shown).
    bool setPick();
    void closeStrummer();
    // The pick editor's OK: stores the working pick as a new pick or over the selected one.
    // False when nothing was stored (no name given, or the group could not be written).
    bool endEdit(bool pAddStrum, const QString &pName);

    // ---- groups
    // The group of the selected item (its heading index is remembered), "Error" when none.
    QString groupName();
    int groupIndex(const QString &pName) const;
    bool getChange() const;
    void setChange();
    void processAttack(bool pFromFile);

    // The heading of the open song's own group ("SEQUENCE PICKS", blanks, "|\/|").
    static bool isSongGroup(const QString &text);

signals:
    void buttonsChanged();
    void libraryChanged();
    void openChanged(bool open);
    // Pick practice is to show this pick.
    void practiceRequested(int32_t key);
    // A line for the main window's message line.
    void messageLine(const QString &text);
    // The outline should scroll so that its last items show.
    void scrollToEnd();

private:
    int selected() const;
    bool isPick(int index) const;
    bool isHeading(int index) const;
    // Heading index of the group that holds item `index`, -1 when none.
    int headingOf(int index) const;
    int groupEnd(int heading) const; // index after the group's last pick
    QString headingName(int heading) const;
    // Asks for a name until it passes the checks or the user gives none (empty result).
    QString askGroupName(const QString &defaultText);
    bool writeGroup(int heading);
    void refreshButtons();
    void warn(const QString &text);
    void reportFailure(int number, const QString &description);
    void selectItem(int index);

    PickSequenceClass &m_picks;
    PickOutline &m_outline;
    PicksFolders m_folders;
    DialogueService &m_dialogues;
    const StringTable &m_strings;
    PickSequenceLink *m_link = nullptr;
    StrummerButtons m_buttons;
    QString m_libraryChoice;
    int m_groupHeading = -1;
    bool m_open = false;
    bool m_editable = false;
};
