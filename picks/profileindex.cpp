/*
 * Indexes an initialisation file once. The bytes are normalised through ProfileDocument and split
 * into lines. Each section heading and each key=value line is stored in hashes under case-folded
 * names, so value and line each cost only hash look-ups. The first section of a name, and the
 * first key within it, win; later repeats are skipped.
 */
#include "profileindex.h"

#include "profilefile.h"

#include <QStringList>

namespace {

QString fold(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

} // namespace

ProfileIndex::ProfileIndex(const QByteArray &bytes)
{
    // The core reader decides how bytes become lines (encodings, line ends); its text form
    // gives them back one per CR LF.
    const QByteArray normal = ProfileDocument::fromBytes(bytes).toBytes();
    if (normal.isEmpty())
        return;
    QStringList lines = QString::fromUtf8(normal).split(QStringLiteral("\r\n"));
    // split leaves an empty text after the final CR LF, so dropping it keeps the count right:
    // "a\r\nb\r\n" splits into three parts, two of them lines.
    lines.removeLast(); // after the final CR LF
    m_lineCount = int(lines.size());

    Section *current = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('['))) {
            const qsizetype close = t.indexOf(QLatin1Char(']'));
            // A heading with no ']' takes the rest of the line as its name.
            const QString name = fold(close < 0 ? t.mid(1) : t.mid(1, close - 1));
            if (m_sections.contains(name)) {
                current = nullptr; // a later section of the same name is never read
            } else {
                current = &m_sections[name];
                // Lines are stored 1-based, so 0 can mean missing in line().
                current->line = i + 1;
            }
            continue;
        }
        // Lines before the first heading, or inside a repeated section, are skipped.
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // A key beginning with ';' marks a comment line.
        if (key.isEmpty() || key.startsWith(QLatin1Char(';')))
            continue;
        const QString folded = key.toCaseFolded();
        if (!current->keys.contains(folded))
            current->keys.insert(folded, Entry{line.mid(eq + 1).trimmed(), i + 1});
    }
}

bool ProfileIndex::hasSection(const QString &section) const
{
    return m_sections.contains(fold(section));
}

QString ProfileIndex::value(const QString &section, const QString &key, int bufferChars) const
{
    const auto s = m_sections.constFind(fold(section));
    if (s == m_sections.constEnd())
        return QString();
    const auto k = s->keys.constFind(fold(key));
    if (k == s->keys.constEnd())
        return QString();
    // A found key always gives a non-null text, even when empty, so callers can tell an empty
    // value from a missing one.
    QString v = k->value.isNull() ? QStringLiteral("") : k->value;
    if (bufferChars >= 0 && v.size() > bufferChars)
        v.truncate(bufferChars);
    return v;
}

int ProfileIndex::line(const QString &section, const QString &key) const
{
    const auto s = m_sections.constFind(fold(section));
    if (s == m_sections.constEnd())
        return 0;
    if (key.isEmpty())
        return s->line;
    const auto k = s->keys.constFind(fold(key));
    return k == s->keys.constEnd() ? 0 : k->line;
}
