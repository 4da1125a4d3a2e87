/*
 * Converts the program's filter text into the form the file dialogues take.
 */
#include "dialogueservice.h"

QString dialogueFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are read in pairs; an odd last part is dropped, and ';' between patterns becomes a
    // space: "Pics|*.a;*.b" gives "Pics (*.a *.b)".
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')');
    return out.join(QStringLiteral(";;"));
}
