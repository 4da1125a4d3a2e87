/*
 * Reads and writes pick group files, text with numbered pick sections "[0]", "[1]", … and an
 * "[Init]" section whose Number gives how many there are. addFile and addGroup parse such text
 * through ProfileIndex; they add a group heading and one outline item per pick, fill
 * PickSequenceClass, and return line-numbered issues instead of stopping at the first one.
 * pickSectionBytes turns one pick into a section in the layout the reader expects.
 * PickToStrumClass gathers sections in a buffer and commits the whole file through QSaveFile at
 * the end, and writeGroupFile drives it over the picks under one heading. The name checks keep
 * group names usable as file names in the picks folders.
 */
#include "pickfiles.h"

#include "datapaths.h"
#include "errorclass.h"
#include "helpers.h"
#include "pickgroupfiles.h"
#include "pickoutline.h"
#include "profileindex.h"
#include "savefile.h"
#include "stringtable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdlib>
#include <optional>

namespace {

// The error number every file access failure here is reported under.
constexpr int PathFileAccessError = 75;

// A whole number of at most nine digits, blanks around it allowed.
std::optional<int> countValue(const QString &text)
{
    // Nine digits keep the value below 2^31, so toInt cannot overflow; any sign or other character
    // is refused, so no result is negative.
    const QString t = TrimAtNull(text);
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return t.toInt();
}

// The fixed-width field starting at 0-based position `at`; nothing when the value ends first.
std::optional<int> fieldAt(const QString &value, int at, int width)
{
    // A start past the end gives nothing, which the reader reports as a short field; a field cut
    // off by the end of the value is still parsed.
    if (at >= value.size())
        return std::nullopt;
    return countValue(value.mid(at, width));
}

} // namespace

PicksFolders PicksFolders::fromDataPaths(const DataPaths &paths)
{
    return PicksFolders{paths.userPath(QStringLiteral("Picks/")), paths.userPath(QStringLiteral("Picks/backup/")),
                        paths.userPath(QStringLiteral("Picks/library/"))};
}

QStringList PickFiles::groupFileList(const QString &folder, const QString &pattern)
{
    // Files only, sorted by name with case ignored.
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString PickFiles::groupNameOfFile(const QString &fileName)
{
    // The group name is everything before the first dot, in upper case: "rock.v2.stm" gives
    // "ROCK".
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)).toUpper();
}

QString PickFileIssue::message(const StringTable &strings) const
{
    return strings.text(1102).arg(fileName, strings.text(1100).arg(line));
}

StrumListClass::StrumListClass(PickSequenceClass &picks, QString picksFolder)
    : m_picks(picks), m_folder(std::move(picksFolder))
{}

QList<PickFileIssue> StrumListClass::addFile(PickOutline &pOutline, const QString &pFileName)
{
    // The folder is prefixed by plain concatenation, so it needs its trailing separator.
    QFile file(m_folder + pFileName);
    QByteArray bytes;
    QList<PickFileIssue> issues;
    // An unreadable file leaves the bytes empty, but addGroup still runs so the group heading
    // reaches the outline; its issues are then replaced by the one Unreadable issue.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    else
        issues.append(PickFileIssue{pFileName, 1, PickFileFault::Unreadable, file.errorString()});
    const QList<PickFileIssue> found = addGroup(pOutline, PickFiles::groupNameOfFile(pFileName), bytes, pFileName);
    if (issues.isEmpty())
        return found; // an unreadable file has no [Init] either: one issue is enough
    return issues;
}

QList<PickFileIssue> StrumListClass::addGroup(PickOutline &pOutline, const QString &groupName, const QByteArray &bytes,
                                              const QString &fileName)
{
    QList<PickFileIssue> issues;
    const ProfileIndex ini(bytes);
    const QString init = QStringLiteral("Init");
    auto issue = [&](int line, PickFileFault fault, const QString &detail) {
        issues.append(PickFileIssue{fileName, line > 0 ? line : std::max(1, ini.lineCount()), fault, detail});
    };

    // Number stays 0 when [Init] or its Number is missing or malformed, so no pick is read, though
    // the heading is still added.
    int number = 0;
    if (!ini.hasSection(init)) {
        issue(ini.lineCount(), PickFileFault::NoInit, QStringLiteral("[Init]"));
    } else if (const auto n = countValue(ini.value(init, QStringLiteral("Number")))) {
        number = *n;
    } else {
        // The line of the Number key if it has one, else the line of the [Init] header.
        issue(ini.line(init, QStringLiteral("Number")) ? ini.line(init, QStringLiteral("Number")) : ini.line(init),
              PickFileFault::BadNumber, QStringLiteral("[Init] Number"));
    }

    // The heading takes outline data 0 and level 1; Offset counts the items added over all calls,
    // so the next group's items follow on from this one's.
    pOutline.AddItem(groupName, Offset, 1, 0);
    Offset += 1;

    int added = 0;
    bool abandoned = false;
    for (int n = 0; n < number; ++n) {
        const QString section = QString::number(n);
        // Sections must run from "0" without gaps; the first one missing ends reading and is
        // reported against the Number line.
        if (!ini.hasSection(section)) {
            issue(ini.line(init, QStringLiteral("Number")), PickFileFault::MissingPick,
                  QStringLiteral("[%1] of %2").arg(section).arg(number));
            break;
        }
        const QString title = TrimAtNull(ini.value(section, QStringLiteral("Title")));
        // A key of 0 means the collection took no further pick; reading stops without an issue.
        const int32_t key = m_picks.addToStrumCollection();
        if (key == 0)
            break;
        pOutline.AddItem(title, Offset + n, 2, key);
        ++added;
        m_picks.setStrumName(title);
        clsPicks &pick = *m_picks.pick(key);

        // The line of the key, or of the section header when the key is absent.
        auto at = [&](const QString &k) { return ini.line(section, k) ? ini.line(section, k) : ini.line(section); };
        auto where = [&](const QString &k) { return QStringLiteral("[%1] %2").arg(section, k); };

        // Attack must be 1 to 32767 to fit the int16 field; anything else gets 128 and an issue.
        if (const auto attack = countValue(ini.value(section, QStringLiteral("Attack")));
            attack && *attack >= 1 && *attack <= 32767) {
            pick.StrumAttack = int16_t(*attack);
        } else {
            pick.StrumAttack = 128;
            issue(at(QStringLiteral("Attack")), PickFileFault::BadAttack, where(QStringLiteral("Attack")));
        }

        // The steps are built aside and an interval is taken only when all of it reads.
        PickSteps steps;
        bool failed = false;
        auto fail = [&](const QString &k, PickFileFault fault) {
            issue(at(k), fault, where(k));
            failed = true;
        };
        const auto riffs = countValue(ini.value(section, QStringLiteral("Riffs")));
        if (!riffs)
            fail(QStringLiteral("Riffs"), PickFileFault::BadRiffs);
        for (int r = 1; !failed && riffs && r <= *riffs; ++r) {
            // Keys are numbered by step index, not by riff: a first interval of 3 plucks uses S0,
            // V0 and D0 with its length in D3, and the next interval starts at step 4.
            const int i = int(steps.size());
            const QString riffKey = QStringLiteral("RiffStrings%1").arg(r);
            const auto p = countValue(ini.value(section, riffKey));
            if (!p) {
                fail(riffKey, PickFileFault::BadRiffStrings);
                break;
            }
            if (*p > PickFiles::MaxPlucksPerInterval) {
                fail(riffKey, PickFileFault::TooManyPlucks);
                break;
            }
            // The plucks plus the interval's end step must fit within MaxSteps.
            if (i + *p + 1 > PickSequenceClass::MaxSteps) {
                fail(riffKey, PickFileFault::TooManySteps);
                break;
            }
            const QString sKey = QStringLiteral("S%1").arg(i), vKey = QStringLiteral("V%1").arg(i),
                          dKey = QStringLiteral("D%1").arg(i);
            const QString sText = ini.value(section, sKey), vText = ini.value(section, vKey),
                          dText = ini.value(section, dKey);
            PickSteps interval;
            for (int k = 0; k < *p && !failed; ++k) {
                // Field layouts match AddToGroup's padding plus a comma: 1-character strings every
                // 2 characters, 3-character volumes every 4, 4-character delays every 5; in "120
                // ,40  ," the second delay is read from position 5.
                const auto s = fieldAt(sText, 2 * k, 1);
                const auto v = fieldAt(vText, 4 * k, 3);
                const auto d = fieldAt(dText, 5 * k, 4);
                if (!s || !v || !d) {
                    const QString &shortKey = !s ? sKey : !v ? vKey : dKey;
                    const QString &text = !s ? sText : !v ? vText : dText;
                    const int pos = !s ? 2 * k : !v ? 4 * k : 5 * k;
                    // A field starting past the end of its value is reported as short; otherwise
                    // the fault names the first field that failed to parse.
                    fail(shortKey, pos >= text.size() ? PickFileFault::ShortField
                                   : !s               ? PickFileFault::BadString
                                   : !v               ? PickFileFault::BadVolume
                                                      : PickFileFault::BadDelay);
                } else if (*s < 1 || *s > 6) {
                    fail(sKey, PickFileFault::BadString);
                } else if (*v > 127) {
                    fail(vKey, PickFileFault::BadVolume);
                } else {
                    // Volume is already at least 0 because countValue refuses signs.
                    interval.push_back(clsPick{int16_t(*s), *d, int16_t(*v), 0});
                }
            }
            if (failed)
                break;
            // The interval's length sits in the D key just after its plucks and must be above 0.
            const QString eKey = QStringLiteral("D%1").arg(i + *p);
            const auto length = countValue(ini.value(section, eKey));
            if (!length || *length <= 0) {
                fail(eKey, PickFileFault::BadLength);
                break;
            }
            // The length is stored negated as the end step; pickSectionBytes reads a negative
            // delay as the end of an interval, so a length of 384 becomes step {1, -384, 0, 0}.
            interval.push_back(clsPick{1, -*length, 0, 0});
            // Only whole intervals are added: a failed interval drops its own plucks, but the
            // intervals read before it stay.
            steps.insert(steps.end(), interval.begin(), interval.end());
        }
        // An empty result, after an early failure or with Riffs=0, leaves the pick's existing
        // steps as they are.
        if (!steps.empty())
            *pick.colPick = std::move(steps);
        applyAttack(pick, false);
        abandoned = abandoned || failed;
    }
    // Offset moves on by the picks actually added, not by Number.
    Offset += added;
    if (abandoned)
        pOutline.setListIndex(0);
    return issues;
}

void StrumStringClass::AddToGroup(int16_t addString, int16_t addVolume, int32_t addDelay)
{
    // Each value is followed by a comma; volumes are padded or cut to 3 characters and delays to
    // 4, so a volume of 90 gives "90 ," and a delay of 96 gives "96  ,".
    m_strings += QString::number(addString) + QLatin1Char(',');
    m_volumes += QString::number(addVolume).leftJustified(3, QLatin1Char(' '), true) + QLatin1Char(',');
    m_delays += QString::number(addDelay).leftJustified(4, QLatin1Char(' '), true) + QLatin1Char(',');
    ++m_count;
}

QString StrumStringClass::Strings()
{
    // Each getter hands over its text, empties it and resets the count, so the count must be read
    // before the first of them.
    m_count = 0;
    return std::exchange(m_strings, QString());
}

QString StrumStringClass::volume()
{
    m_count = 0;
    return std::exchange(m_volumes, QString());
}

QString StrumStringClass::NoteDelay()
{
    m_count = 0;
    return std::exchange(m_delays, QString());
}

QByteArray pickSectionBytes(int sectionNumber, const clsPicks &pick, QString *error)
{
    QByteArray out;
    auto line = [&out](const QString &text) {
        out += text.toUtf8();
        out += "\r\n";
    };
    // A refusal returns an empty array, which writeFile takes as failure, and explains why through
    // error when one is given.
    auto refuse = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("pick \"%1\": %2").arg(pick.StrumName.trimmed(), why);
        return QByteArray();
    };

    // Line breaks and NUL in the title become blanks, so the title stays on its own Title= line.
    QString title = pick.StrumName.trimmed();
    title.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    title.replace(QChar(0), QLatin1Char(' '));
    line(QStringLiteral("[%1]").arg(sectionNumber));
    line(QStringLiteral("Title=") + title);

    StrumStringClass builder;
    int steps = 0, riffs = 0, first = 0;
    const PickSteps empty;
    const PickSteps &all = pick.colPick ? *pick.colPick : empty;
    // Steps beyond MaxSteps are not written.
    for (size_t i = 0; i < all.size() && i < size_t(PickSequenceClass::MaxSteps); ++i) {
        const clsPick &s = all[i];
        ++steps;
        if (s.StrumDelay >= 0) {
            // String 0 is written as string 1.
            const int16_t string = s.StrumString == 0 ? 1 : s.StrumString;
            if (string < 1 || string > 6)
                return refuse(QStringLiteral("step %1 plucks string %2").arg(i).arg(string));
            if (s.StrumVolume < 0 || s.StrumVolume > 127)
                return refuse(QStringLiteral("step %1 has volume %2").arg(i).arg(s.StrumVolume));
            if (s.StrumDelay > PickFiles::MaxWrittenDelay)
                return refuse(QStringLiteral("step %1 has delay %2, more than 4 digits").arg(i).arg(s.StrumDelay));
            // Refused before the pluck is added that would go past MaxPlucksPerInterval, the limit
            // the reader also enforces.
            if (builder.count() == PickFiles::MaxPlucksPerInterval)
                return refuse(QStringLiteral("interval %1 has more than %2 plucks")
                                  .arg(riffs + 1)
                                  .arg(PickFiles::MaxPlucksPerInterval));
            builder.AddToGroup(string, s.StrumVolume, s.StrumDelay);
            continue;
        }
        // A negative delay closes the interval gathered so far.
        ++riffs;
        const int plucks = builder.count();
        line(QStringLiteral("RiffStrings%1=%2").arg(riffs).arg(plucks));
        // An interval without plucks has no strings, volumes or delays lines: an empty delays
        // line would carry the key of the interval's length.
        if (plucks > 0) {
            line(QStringLiteral("S%1=").arg(first) + builder.Strings());
            line(QStringLiteral("V%1=").arg(first) + builder.volume());
            line(QStringLiteral("D%1=").arg(first) + builder.NoteDelay());
        }
        // The length is written as the delay's absolute value at index first + plucks, the key the
        // reader looks for: first 0, 2 plucks and delay -384 give "D2=384".
        line(QStringLiteral("D%1=%2").arg(first + plucks).arg(std::llabs(static_cast<long long>(s.StrumDelay))));
        // The next interval's keys start after this end step, at 3 in that example.
        first = int(i) + 1;
    }
    // Strings= counts every step written, end steps included.
    line(QStringLiteral("Strings=%1").arg(steps));
    line(QStringLiteral("Attack=%1").arg(pick.StrumAttack));
    line(QStringLiteral("Riffs=%1").arg(riffs));
    return out;
}

PickToStrumClass::PickToStrumClass(PickSequenceClass &picks, ErrorClass *errors) : m_picks(picks), m_errors(errors) {}

PickToStrumClass::~PickToStrumClass()
{
    // A save that was never committed is cancelled, so the target file is left as it was.
    if (m_file)
        m_file->cancelWriting();
}

// Cancels and drops the open file and buffer, so writeFile and EndFile fail until NameFile
// succeeds again; the error also goes to ErrorClass when one was given.
bool PickToStrumClass::fail(int number, const QString &description)
{
    m_lastError = description;
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    m_buffer.clear();
    if (m_errors) {
        const RuntimeError error{number, description};
        m_errors->ErrorMessage(&error);
    }
    return false;
}

bool PickToStrumClass::NameFile(const QString &FileN, bool pForAppend)
{
    if (m_file)
        m_file->cancelWriting();
    m_buffer.clear();
    m_file = std::make_unique<QSaveFile>(FileN);
    // Appending reads the old content into the buffer and ends it with CRLF when needed, so the
    // next section starts on its own line; the whole file is rewritten on commit.
    if (pForAppend && QFileInfo::exists(FileN)) {
        QFile existing(FileN);
        if (!existing.open(QIODevice::ReadOnly))
            return fail(PathFileAccessError, FileN + QStringLiteral(": ") + existing.errorString());
        m_buffer = existing.readAll();
        if (!m_buffer.isEmpty() && !m_buffer.endsWith('\n'))
            m_buffer += "\r\n";
    }
    // QSaveFile writes to a temporary file, so nothing reaches FileN until closeFile commits.
    if (!m_file->open(QIODevice::WriteOnly))
        return fail(PathFileAccessError, FileN + QStringLiteral(": ") + m_file->errorString());
    return true;
}

bool PickToStrumClass::writeFile(int &StrumNumber, int32_t strumKey)
{
    if (!m_file)
        return fail(PathFileAccessError, QStringLiteral("no pick file is open"));
    // The current pointer is set before the key is checked.
    m_picks.setCurrentPointer(strumKey);
    const clsPicks *pick = m_picks.pick(strumKey);
    if (!pick)
        return fail(ErrorNumber::SubscriptOutOfRange, QStringLiteral("no pick with key %1").arg(strumKey));
    QString why;
    // An empty section means pickSectionBytes refused the pick, and why holds the reason.
    const QByteArray section = pickSectionBytes(StrumNumber, *pick, &why);
    if (section.isEmpty())
        return fail(ErrorNumber::Overflow, m_file->fileName() + QStringLiteral(": ") + why);
    m_buffer += section;
    // Advanced only on success, so the sections are numbered 0, 1, 2, … as the reader requires.
    ++StrumNumber;
    return true;
}

bool PickToStrumClass::EndFile(int NumberStrums)
{
    if (!m_file)
        return fail(PathFileAccessError, QStringLiteral("no pick file is open"));
    // Number must equal the sections written, since the reader expects every section from 0 to
    // Number - 1.
    m_buffer += QStringLiteral("[Init]\r\nNumber=%1\r\n").arg(NumberStrums).toUtf8();
    return closeFile();
}

bool PickToStrumClass::closeFile()
{
    if (!m_file)
        return true;
    // On failure fail cancels the save; on success the file and buffer are released.
    if (QString reason; !commitWhole(*m_file, m_buffer, &reason))
        return fail(PathFileAccessError, m_file->fileName() + QStringLiteral(": ") + reason);
    m_file.reset();
    m_buffer.clear();
    return true;
}

bool writeGroupFile(PickSequenceClass &picks, const PickOutline &outline, int headingIndex, const QString &picksFolder,
                    ErrorClass *errors, QString *error)
{
    // The heading text is cut to the maximum length and trimmed to form the file name.
    const QString name = outline.List(headingIndex).left(PickFiles::MaxGroupNameLength).trimmed();
    PickToStrumClass writer(picks, errors);
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Only an item with outline data 0 is a heading.
    if (headingIndex < 0 || headingIndex >= outline.ListCount() || outline.ItemData(headingIndex) != 0)
        return refuse(QStringLiteral("no group heading at %1").arg(headingIndex));
    if (checkName(name, false) != PickNameFault::None || checkName(name, true) != PickNameFault::None)
        return refuse(QStringLiteral("the group name \"%1\" cannot be a file name").arg(name));
    if (!writer.NameFile(PickGroupFiles::entryPath(picksFolder, name + PickFiles::GroupFileSuffix), false))
        return refuse(writer.lastError());
    int number = 0;
    // The group's picks are the items after the heading, up to the next heading or the end of the
    // list.
    for (int i = headingIndex + 1; i < outline.ListCount() && outline.ItemData(i) != 0; ++i) {
        if (!writer.writeFile(number, outline.ItemData(i)))
            return refuse(writer.lastError());
    }
    if (!writer.EndFile(number))
        return refuse(writer.lastError());
    return true;
}

PickNameFault checkName(const QString &text, bool forLength)
{
    // The length check looks at the untrimmed text.
    if (forLength)
        return text.size() > PickFiles::MaxGroupNameLength ? PickNameFault::TooLong : PickNameFault::None;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return PickNameFault::Empty;
    // Names become "NAME.stm" in the picks folder and "NAME" in its backup and library folders.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // Separators, "." and "..", and a drive prefix such as "C:" would let the name point outside
    // the picks folders.
    if (t.contains(QLatin1Char('/')) || t.contains(QLatin1Char('\\')) || t == QLatin1String(".") ||
        t == QLatin1String("..") || drive.match(t).hasMatch())
        return PickNameFault::LeavesFolder;
    // Control characters are looked for in the untrimmed text, so a tab or newline anywhere in it
    // is refused.
    for (QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral(":*?\"<>|").contains(c))
            return PickNameFault::IllegalCharacter;
    }
    return PickNameFault::None;
}

PickNameFault groupNameTaken(const QString &text, const PicksFolders &folders)
{
    // Names are compared in upper case, so a clash is found regardless of case.
    const QString name = text.trimmed().toUpper();
    if (name == PickFiles::DefaultGroupName)
        return PickNameFault::DefaultGroupName;
    if (name == PickFiles::SequenceGroupName)
        return PickNameFault::SequenceGroupName;
    // Backups are looked up by the bare name and the picks folder by name plus the suffix,
    // following the naming in checkName.
    if (PickGroupFiles::entryExists(folders.PicksBackupFolder, name) ||
        PickGroupFiles::entryExists(folders.PicksFolder, name + PickFiles::GroupFileSuffix))
        return PickNameFault::GroupExists;
    return PickNameFault::None;
}

PickNameFault checkGroupName(const QString &text, const PicksFolders &folders)
{
    // Order of checks: empty, too long, bad characters or leaving the folder, then reserved or
    // existing names.
    if (text.trimmed().isEmpty())
        return PickNameFault::Empty;
    for (bool forLength : {true, false}) {
        if (const PickNameFault f = checkName(text, forLength); f != PickNameFault::None)
            return f;
    }
    return groupNameTaken(text, folders);
}

QString nameFaultMessage(PickNameFault fault, const QString &name, const StringTable &strings)
{
    switch (fault) {
    case PickNameFault::None:
    // None and Empty give no message text.
    case PickNameFault::Empty: return QString();
    case PickNameFault::TooLong: return strings.text(1050);
    case PickNameFault::IllegalCharacter: return strings.text(1051);
    case PickNameFault::LeavesFolder: return strings.text(1106).arg(name);
    case PickNameFault::DefaultGroupName: return strings.text(1052);
    case PickNameFault::SequenceGroupName: return strings.text(1310);
    // The existing group is named trimmed and in upper case between two fixed texts.
    case PickNameFault::GroupExists: return strings.text(1053) + name.trimmed().toUpper() + strings.text(1054);
    }
    return QString();
}
