/*
 * Parses the numbered string table into a hash from number to text. load reads a file and hands
 * its bytes to parse. parse checks every line and replaces the table only when all lines are
 * valid, so a failed load keeps the previous entries.
 */
#include "stringtable.h"

#include <QFile>

namespace {

bool unescape(const QString &raw, QString *out)
{
    // Clears out first. Returns false on a lone trailing backslash or on any escape other than n,
    // r, t, quote and backslash, leaving out partly filled.
    out->clear();
    out->reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != QLatin1Char('\\')) {
            out->append(c);
            continue;
        }
        if (++i >= raw.size())
            return false;
        switch (raw[i].unicode()) {
        case 'n': out->append(QLatin1Char('\n')); break;
        case 'r': out->append(QLatin1Char('\r')); break;
        case 't': out->append(QLatin1Char('\t')); break;
        case '"': out->append(QLatin1Char('"')); break;
        case '\\': out->append(QLatin1Char('\\')); break;
        default: return false;
        }
    }
    return true;
}

} // namespace

bool StringTable::load(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    QString fault;
    if (!parse(file.readAll(), &fault)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, fault);
        return false;
    }
    return true;
}

bool StringTable::parse(const QByteArray &bytes, QString *error)
{
    QHash<int, QString> entries;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also drops the CR of a CR LF line ending.
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype open = line.indexOf(QLatin1Char('"'));
        const qsizetype close = line.lastIndexOf(QLatin1Char('"'));
        bool numberOk = false;
        // The number must stand before the first quote; a line that starts with a quote, or has
        // anything but a whole integer before it, is rejected. Example: 465 "Error " gives 465 and
        // "Error " with its trailing blank.
        const int number = open > 0 ? line.left(open).trimmed().toInt(&numberOk) : 0;
        QString text;
        // A single quote on the line makes close equal open. A repeated number is rejected rather
        // than overwriting the first entry.
        if (!numberOk || close <= open || !unescape(line.mid(open + 1, close - open - 1), &text) ||
            entries.contains(number)) {
            if (error)
                *error = QStringLiteral("line %1 is not a valid entry").arg(i + 1);
            return false;
        }
        entries.insert(number, text);
    }
    m_entries = std::move(entries);
    return true;
}
