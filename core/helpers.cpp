/*
 * TrimAtNull cuts a string at its first NUL character and trims it. TextToNumber reads the longest
 * leading decimal number from such text and returns 0 for anything it cannot read.
 */
#include "helpers.h"

QString TrimAtNull(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return (nul < 0 ? text : text.left(nul)).trimmed();
}

double TextToNumber(const QString &text)
{
    const QString t = TrimAtNull(text);
    qsizetype i = 0;
    const qsizetype n = t.size();
    // Only ASCII digits count, since isDigit alone would also accept digits of other scripts.
    auto digitAt = [&](qsizetype k) { return k < n && t[k].isDigit() && t[k].unicode() < 128; };
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    const qsizetype digitsStart = i;
    while (digitAt(i))
        ++i;
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (digitAt(i))
            ++i;
    }
    // No digits, or nothing but a '.', gives 0: "-", "+.", "abc" all read as 0.
    if (i == digitsStart || (i == digitsStart + 1 && t[digitsStart] == QLatin1Char('.')))
        return 0.0;
    // An exponent only counts when digits follow it.
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            ++j;
        if (digitAt(j)) {
            while (digitAt(j))
                ++j;
            i = j;
        }
    }
    bool ok = false;
    // Trailing text is cut before converting, so "12abc" gives 12; a result that is not finite,
    // such as from "1e999", gives 0.
    const double v = t.left(i).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}
