/*
 * Keeps an initialisation file as a list of text lines and answers lookups and edits on that list,
 * so every line it does not touch survives a rewrite, comments and blank separators included.
 * fromBytes decodes and splits the bytes. locate finds the first matching section and key with the
 * two line classifiers, and value, setValue, keys and removeSection all build on it. toBytes joins
 * the lines again with CR LF, and the PrivateProfile functions wrap a whole read, or a whole
 * read-modify-write of one file, around a document.
 */
#include "profilefile.h"

#include "savefile.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Falls back to Latin-1 when the bytes are not valid UTF-8, so any byte sequence decodes; a
// leading byte order mark is dropped so it cannot become part of the first section name.
QString decode(const QByteArray &bytes)
{
    // Shipped files are UTF-8; older files written elsewhere may be Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

ProfileDocument ProfileDocument::fromBytes(const QByteArray &bytes)
{
    ProfileDocument doc;
    const QString text = decode(bytes);
    // Empty input gives a document with no lines at all rather than one empty line.
    if (text.isEmpty())
        return doc;
    doc.m_lines = text.split(QLatin1Char('\n'));
    // Lines may end in LF alone or in CR LF; chopping one trailing CR per line lets both kinds mix
    // in one file.
    for (QString &line : doc.m_lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // A final line break leaves one empty entry behind; it is not a line of its own.
    if (!doc.m_lines.isEmpty() && doc.m_lines.last().isEmpty())
        doc.m_lines.removeLast();
    return doc;
}

QByteArray ProfileDocument::toBytes() const
{
    QByteArray out;
    for (const QString &line : m_lines) {
        out += line.toUtf8();
        // Every line gets CR LF, the last one included; fromBytes drops the empty entry this
        // leaves, so bytes written here read back to the same lines.
        out += "\r\n";
    }
    return out;
}

bool ProfileDocument::isSectionLine(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    // A line counts as a header only by its leading '[' after trimming: "[a" without ']' still
    // names section "a", and "[]" names an empty section.
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (name)
        *name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

bool ProfileDocument::isKeyLine(const QString &line, QString *key, QString *value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    const QString k = line.left(eq).trimmed();
    // A key starting with ';' marks a comment line such as "; comment=no", whose key would be ";
    // comment". An empty key, as in "=x", is rejected too.
    if (k.isEmpty() || k.startsWith(QLatin1Char(';')))
        return false;
    if (key)
        *key = k;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

ProfileDocument::Location ProfileDocument::locate(const QString &section, const QString &key) const
{
    Location loc;
    const QString wantedSection = section.trimmed();
    const QString wantedKey = key.trimmed();
    // Only header lines are looked at here. Once the wanted section is found, the very next header
    // of any name ends it, so a later section of the same name is never reached.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        QString name;
        if (!isSectionLine(m_lines[i], &name))
            continue;
        if (loc.sectionLine >= 0) {
            loc.sectionEnd = i;
            break;
        }
        if (name.compare(wantedSection, Qt::CaseInsensitive) == 0)
            loc.sectionLine = i;
    }
    if (loc.sectionLine < 0)
        return loc;
    // The found section was the last one, so it runs to the end of the file.
    if (loc.sectionEnd < 0)
        loc.sectionEnd = m_lines.size();
    // Lines before the first header belong to no section and are never searched. An empty key
    // never matches because isKeyLine rejects empty keys; removeSection and keys rely on that to
    // get only the section bounds.
    for (qsizetype i = loc.sectionLine + 1; i < loc.sectionEnd; ++i) {
        QString k;
        if (isKeyLine(m_lines[i], &k) && k.compare(wantedKey, Qt::CaseInsensitive) == 0) {
            loc.keyLine = i;
            break;
        }
    }
    return loc;
}

QString ProfileDocument::value(const QString &section, const QString &key) const
{
    const Location loc = locate(section, key);
    if (loc.keyLine < 0)
        return QString();
    QString v;
    isKeyLine(m_lines[loc.keyLine], nullptr, &v);
    // A found key never yields a null string, so callers can tell "Empty=" (empty text) from a
    // missing key (null).
    return v.isNull() ? QStringLiteral("") : v;
}

bool ProfileDocument::hasKey(const QString &section, const QString &key) const
{
    return locate(section, key).keyLine >= 0;
}

bool ProfileDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return false;
    // Line breaks in a value would split it into lines of their own.
    QString clean = value;
    // Example: a value of "a\nb" is stored as "k=a b".
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString line = key.trimmed() + QLatin1Char('=') + clean;

    const Location loc = locate(section, key);
    if (loc.keyLine >= 0) {
        // Only a null value removes the key; an empty non-null value writes "key=". The
        // replacement line takes the caller's spelling of the key.
        if (value.isNull())
            m_lines.removeAt(loc.keyLine);
        else
            m_lines[loc.keyLine] = line;
        return true;
    }
    // Removing a key that is not there still counts as success.
    if (value.isNull())
        return true;
    if (loc.sectionLine < 0) {
        // A new section is set off by one blank line unless the file is empty or already ends in a
        // blank line.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        m_lines.append(line);
        return true;
    }
    // After the last non-blank line of the section, so blank separators stay between sections.
    qsizetype at = loc.sectionEnd;
    // Example: for lines "[A]", "x=1", "", "[B]", sectionEnd is 3. The walk back stops at "x=1",
    // so the new key lands at index 2, before the blank separator.
    while (at > loc.sectionLine + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
    return true;
}

bool ProfileDocument::removeSection(const QString &section)
{
    const Location loc = locate(section, QString());
    if (loc.sectionLine < 0)
        return false;
    // Removes the header and every line up to the next header, blank lines and comments inside the
    // section included.
    m_lines.remove(loc.sectionLine, loc.sectionEnd - loc.sectionLine);
    return true;
}

QStringList ProfileDocument::keys(const QString &section) const
{
    QStringList result;
    const Location loc = locate(section, QString());
    if (loc.sectionLine < 0)
        return result;
    for (qsizetype i = loc.sectionLine + 1; i < loc.sectionEnd; ++i) {
        QString k;
        // A key repeated in another case is listed once, spelled as at its first occurrence.
        if (isKeyLine(m_lines[i], &k) && !result.contains(k, Qt::CaseInsensitive))
            result.append(k);
    }
    return result;
}

QStringList ProfileDocument::sections() const
{
    QStringList result;
    for (const QString &line : m_lines) {
        QString name;
        // Every header is listed in file order, duplicates and empty names included.
        if (isSectionLine(line, &name))
            result.append(name);
    }
    return result;
}

namespace PrivateProfile {

QString readString(const QString &fileName, const QString &section, const QString &key, const QString &defaultValue,
                   int bufferChars)
{
    QString v;
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        v = ProfileDocument::fromBytes(file.readAll()).value(section, key);
    if (v.isNull()) {
        v = defaultValue;
        // Only trailing blanks of the default are removed; a default of 255 blanks reads as an
        // empty text.
        while (v.endsWith(QLatin1Char(' ')))
            v.chop(1);
    }
    // A negative bufferChars leaves the value uncut; with bufferChars 1, the value "13" reads as
    // "1".
    if (bufferChars >= 0 && v.size() > bufferChars)
        v.truncate(bufferChars);
    return v;
}

bool writeString(const QString &fileName, const QString &section, const QString &key, const QString &value)
{
    ProfileDocument doc;
    QFile existing(fileName);
    // A file that exists but cannot be read fails the write, instead of being replaced by a
    // document that holds only the new key.
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        doc = ProfileDocument::fromBytes(existing.readAll());
        existing.close();
    }
    if (!doc.setValue(section, key, value))
        return false;
    // saveWhole puts the new bytes in place only when all of them were written.
    return saveWhole(fileName, doc.toBytes());
}

} // namespace PrivateProfile
