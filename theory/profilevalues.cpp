/*
 * Reads a whole profile file once into a ProfileDocument and answers later look-ups from it. Text
 * look-ups cut the value to a buffer size and pass it through TrimAtNull. The numeric readers give
 * that text to ProfileNumber and wrap its short reason with fault(), so every error names the
 * file, the section and the key.
 */
#include "profilevalues.h"

#include "helpers.h"

#include <QFile>
#include <QLocale>

#include <cmath>

bool ProfileValues::load(const QString &fileName, QString *error)
{
    // Stored before the open is tried, so fault() texts name this file; when the open fails, m_doc
    // keeps whatever was loaded before.
    m_fileName = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: the file cannot be opened (%2)").arg(fileName, file.errorString());
        return false;
    }
    m_doc = ProfileDocument::fromBytes(file.readAll());
    return true;
}

void ProfileValues::loadBytes(const QString &fileName, const QByteArray &bytes)
{
    m_fileName = fileName;
    m_doc = ProfileDocument::fromBytes(bytes);
}

QString ProfileValues::text(const QString &section, const QString &key, int bufferChars) const
{
    // A missing key gives the default of blanks, which reads as an empty value.
    QString v = m_doc.value(section, key);
    if (v.isNull())
        v = QStringLiteral("");
    // A negative bufferChars means no limit. The cut comes before TrimAtNull, so with bufferChars
    // 4 the value "12345" reads "1234", and anything past the buffer, a NUL included, is dropped
    // unseen.
    if (bufferChars >= 0 && v.size() > bufferChars)
        v.truncate(bufferChars);
    return TrimAtNull(v);
}

QString ProfileValues::fault(const QString &section, const QString &key, const QString &what) const
{
    return QStringLiteral("%1: [%2] %3: %4").arg(m_fileName, section, key, what);
}

bool ProfileNumber(const QString &value, long long minimum, long long maximum, long long *out, QString *reason)
{
    const QString t = TrimAtNull(value);
    if (t.isEmpty()) {
        *reason = QStringLiteral("the value is empty");
        return false;
    }
    QLocale c = QLocale::c();
    // Group separators are refused, so "1,000" fails instead of reading 1000.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double d = c.toDouble(t, &ok);
    // The finiteness test rejects values such as "inf" that the locale still parses as a double.
    if (!ok || !std::isfinite(d)) {
        *reason = QStringLiteral("\"%1\" is not a number").arg(t);
        return false;
    }
    // In the default rounding mode halves go to even, so "2.5" gives 2 and "3.5" gives 4. The
    // range is checked on this rounded value, so 32767.5 becomes 32768 and fails the int16 range.
    const double r = std::nearbyint(d);
    if (r < double(minimum) || r > double(maximum)) {
        *reason = QStringLiteral("%1 is out of range (%2..%3)").arg(t).arg(minimum).arg(maximum);
        return false;
    }
    *out = static_cast<long long>(r);
    return true;
}

bool ProfileValues::int16(const QString &section, const QString &key, int16_t *out, QString *error,
                          int bufferChars) const
{
    long long v = 0;
    QString reason;
    if (!ProfileNumber(text(section, key, bufferChars), INT16_MIN, INT16_MAX, &v, &reason)) {
        if (error)
            *error = fault(section, key, reason);
        return false;
    }
    *out = static_cast<int16_t>(v);
    return true;
}

bool ProfileValues::int32(const QString &section, const QString &key, int32_t *out, QString *error,
                          int bufferChars) const
{
    long long v = 0;
    QString reason;
    if (!ProfileNumber(text(section, key, bufferChars), INT32_MIN, INT32_MAX, &v, &reason)) {
        if (error)
            *error = fault(section, key, reason);
        return false;
    }
    *out = static_cast<int32_t>(v);
    return true;
}
