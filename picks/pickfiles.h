#pragma once

#include "picksequence.h"

#include <QList>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <memory>

class DataPaths;
class ErrorClass;
class PickOutline;
class StringTable;

// The folders of the pick groups, each ending in '/'.
struct PicksFolders
{
    QString PicksFolder;        // current groups "NAME.stm" and the default group "TEST STRUM.INI"
    QString PicksBackupFolder;  // each current group as it was created or taken from the library
    QString PicksLibraryFolder; // library groups, named without an extension

    static PicksFolders fromDataPaths(const DataPaths &paths);
};

namespace PickFiles {
inline constexpr int MaxPlucksPerInterval = 51; // the 4-character delays fill a 255-character value
inline constexpr int MaxGroupNameLength = 30;
inline constexpr int MaxWrittenDelay = 9999;
inline const QString DefaultGroupFile = QStringLiteral("TEST STRUM.INI");
inline const QString DefaultGroupName = QStringLiteral("TEST STRUM");
inline const QString SequenceGroupFile = QStringLiteral("SEQUENCE PICKS.stm");
// The open song's own group: its file is deleted whenever the picks are set up afresh.
inline const QString SequenceGroupName = QStringLiteral("SEQUENCE PICKS");
inline const QString GroupFileSuffix = QStringLiteral(".stm");
inline const QString GroupFilePattern = QStringLiteral("*.stm");

// The group files of the picks folder in the order of its file list (pattern "*.stm").
QStringList groupFileList(const QString &folder, const QString &pattern = GroupFilePattern);
// The group name of a file: its name up to the first '.', upper-cased.
QString groupNameOfFile(const QString &fileName);
} // namespace PickFiles

// Why part of a pick group file was not loaded.
enum class PickFileFault {
    Unreadable,     // the file cannot be opened
    NoInit,         // no [Init] section: only the heading is added
    BadNumber,      // Init Number is not a count
    MissingPick,    // fewer pick sections than Number says
    BadAttack,      // not a number 1..32767: attack 128 is used
    BadRiffs,       // the number of intervals is not a count
    BadRiffStrings, // the number of plucks of an interval is missing or not a count
    TooManyPlucks,  // more plucks in an interval than a line can hold
    TooManySteps,   // more steps than a pick can hold
    ShortField,     // a strings, volumes or delays line ends before its last pluck
    BadString,      // a string that is not 1..6
    BadVolume,      // a volume that is not 0..127
    BadDelay,       // a delay that is not a whole number of delay units
    BadLength,      // an interval length that is not a positive number
};

struct PickFileIssue
{
    QString fileName;
    int line = 0; // 1-based line of the fault in the file
    PickFileFault fault = PickFileFault::Unreadable;
    QString detail; // for the developer: section and key

    // "The pick group file NAME is damaged and was skipped: the file is damaged at line N"
    QString message(const StringTable &strings) const;
};

// Reads pick group files into the pick collection and the pick outline.
class StrumListClass
{
public:
    StrumListClass(PickSequenceClass &picks, QString picksFolder);

    // Outline index at which the next group heading goes.
    int Offset = 0;

    // Reads PicksFolder + pFileName as the group named after the file. A damaged file loads
    // what it can; what was left out is returned.
    QList<PickFileIssue> addFile(PickOutline &pOutline, const QString &pFileName);
    // The same for bytes already read (fileName only names the file in the issues).
    QList<PickFileIssue> addGroup(PickOutline &pOutline, const QString &groupName, const QByteArray &bytes,
                                  const QString &fileName);

private:
    PickSequenceClass &m_picks;
    QString m_folder;
};

// Builds the three texts of one interval: strings "1,2,", volumes "100,90 ,", delays "0   ,12  ,".
class StrumStringClass
{
public:
    void AddToGroup(int16_t addString, int16_t addVolume, int32_t addDelay);
    int count() const { return m_count; }
    // Each returns its text and empties it.
    QString Strings();
    QString volume();
    QString NoteDelay();

private:
    QString m_strings, m_volumes, m_delays;
    int m_count = 0;
};

// The text of one pick's section (lines ending CR LF), or an empty array with the reason
// when a value does not fit the format (a string not 1..6, a volume not 0..127, a delay
// above 9999, more than 51 plucks in an interval).
QByteArray pickSectionBytes(int sectionNumber, const clsPicks &pick, QString *error = nullptr);

// Writes pick groups and single picks. The file is replaced only when it is complete.
class PickToStrumClass
{
public:
    explicit PickToStrumClass(PickSequenceClass &picks, ErrorClass *errors = nullptr);
    ~PickToStrumClass();

    bool NameFile(const QString &FileN, bool pForAppend);
    // Makes strumKey current and writes its section numbered StrumNumber, then counts it.
    bool writeFile(int &StrumNumber, int32_t strumKey);
    // Writes [Init] Number= and closes the file.
    bool EndFile(int NumberStrums);
    bool closeFile();
    const QString &lastError() const { return m_lastError; }

private:
    bool fail(int number, const QString &description);

    PickSequenceClass &m_picks;
    ErrorClass *m_errors;
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_buffer;
    QString m_lastError;
};

// Writes the group whose heading is at headingIndex to PicksFolder + name + ".stm".
bool writeGroupFile(PickSequenceClass &picks, const PickOutline &outline, int headingIndex, const QString &picksFolder,
                    ErrorClass *errors = nullptr, QString *error = nullptr);

// Checks of names that become file names.
enum class PickNameFault {
    None,
    Empty,
    TooLong,           // 1050 "Name longer than 30 characters"
    IllegalCharacter,  // 1051 "Illegal file character  \/:*?"<>|"
    LeavesFolder,      // 1106 "The name %1 cannot be used: it would lead outside the picks folder."
    DefaultGroupName,  // 1052 "Cannot use the default group name TEST STRUM"
    SequenceGroupName, // 1310 the song's own group, whose file goes at every start
    GroupExists,       // 1053 + name + 1054 " Group Name NAME already exists"
};
// forLength true: the length check; false: the character checks.
PickNameFault checkName(const QString &text, bool forLength);
// The default group's or the song group's name, or a group of that name in the backup folder or
// among the current groups (names are compared without regard to case).
PickNameFault groupNameTaken(const QString &text, const PicksFolders &folders);
// All checks in the order the pick groups manager makes them.
PickNameFault checkGroupName(const QString &text, const PicksFolders &folders);
QString nameFaultMessage(PickNameFault fault, const QString &name, const StringTable &strings);
