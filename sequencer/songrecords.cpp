/*
 * Converts song text between Unicode and the single-byte code page the files use, writes records
 * as CRLF-ended lines, and reads them back field by field. The writer puts one field per line:
 * quoted text, decimal integers, seven-digit reals or #TRUE#/#FALSE#. The reader's next() splits
 * the bytes at commas and line ends and tracks line numbers. Each typed read takes one field,
 * parses it with parseSongNumber where needed, and returns a Fault without storing a value when it
 * fails.
 */
#include "songrecords.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The characters of Windows-1252 at 0x80..0x9F; the five places it leaves empty keep the
// Latin-1 control character, so that every byte reads and writes back unchanged.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// ASCII and code points 0xA0..0xFF map to the same byte, for example U+00E9 to 0xE9. The rest are
// looked up in the 0x80..0x9F table, and anything absent, such as U+0100, becomes '?'.
char encodeChar(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

QString decodeSongText(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    // Each byte gives exactly one QChar, so the text is as long as the bytes.
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = (u >= 0x80 && u < 0xA0) ? QChar(kHighControls[u - 0x80]) : QChar(u);
    }
    return text;
}

QByteArray encodeSongText(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character beyond the 16-bit range (a pair of surrogates) is one character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // The pair becomes a single '?' and its low half is skipped. A lone surrogate reaches
            // encodeChar and also becomes '?'.
            bytes.append('?');
            ++i;
        } else {
            bytes.append(encodeChar(c.unicode()));
        }
    }
    return bytes;
}

// ---- Writer ---------------------------------------------------------------------------------------

void SongRecordWriter::line(QByteArrayView field)
{
    m_bytes.append(field);
    m_bytes.append("\r\n", 2);
}

void SongRecordWriter::text(const QString &value)
{
    QByteArray field = encodeSongText(value);
    // The reader ends a quoted field at the next double quote, so a quote inside the text is
    // stored as an apostrophe and reads back as one.
    field.replace('"', '\'');
    m_bytes.append('"');
    m_bytes.append(field);
    m_bytes.append('"');
    m_bytes.append("\r\n", 2);
}

void SongRecordWriter::number(long long value)
{
    line(QByteArray::number(value));
}

void SongRecordWriter::single(double value)
{
    // 'g' with seven significant digits prints 0.1f as 0.1. Infinities and NaN are written as 0,
    // because the parser accepts only finite digit strings.
    line(std::isfinite(value) ? QByteArray::number(value, 'g', 7) : QByteArrayLiteral("0"));
}

void SongRecordWriter::boolean(bool value)
{
    line(value ? QByteArrayView("#TRUE#") : QByteArrayView("#FALSE#"));
}

// ---- Numbers --------------------------------------------------------------------------------------

bool parseSongNumber(QByteArrayView text, double &value, bool &overflow)
{
    // Accepts blanks, a sign, digits with an optional point, and an exponent after e, E, d or D.
    // It needs one mantissa digit and, after an exponent letter, one exponent digit, and nothing
    // may follow. "1D3" gives 1000 and "+.5" gives 0.5, while "1e", "." and "1x" fail. value
    // changes only on success.
    overflow = false;
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    // The text as the standard conversion takes it: no plus sign, "e" for the exponent.
    std::string normal;
    qsizetype i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            normal += '-';
        ++i;
    }
    int digits = 0;
    while (i < e && isDigit(text[i])) {
        normal += text[i++];
        ++digits;
    }
    if (i < e && text[i] == '.') {
        normal += text[i++];
        while (i < e && isDigit(text[i])) {
            normal += text[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < e && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        normal += 'e';
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-'))
            normal += text[i++];
        int exponentDigits = 0;
        while (i < e && isDigit(text[i])) {
            normal += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    if (i != e)
        return false;
    // A mantissa that starts with the point gets a leading zero: ".5" becomes "0.5", and "-.5"
    // becomes "-0.5".
    if (normal.front() == '.' || (normal.size() > 1 && normal[0] == '-' && normal[1] == '.'))
        normal.insert(normal.front() == '-' ? 1 : 0, 1, '0');
    double v = 0;
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), v);
    // Reported apart from other failures so the reader can return OutOfRange instead of
    // NotANumber.
    if (ec == std::errc::result_out_of_range) {
        overflow = true;
        return false;
    }
    if (ec != std::errc() || end != normal.data() + normal.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// ---- Reader ---------------------------------------------------------------------------------------

void SongRecordReader::skipLineEnd()
{
    // Consumes one CRLF, CR or LF and counts one line, so an empty line is read as one empty
    // field.
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\r')
        ++m_pos;
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
        ++m_pos;
    ++m_line;
}

bool SongRecordReader::next(QByteArray &field, bool &quoted)
{
    const qsizetype size = m_bytes.size();
    while (m_pos < size && isBlank(m_bytes[m_pos]))
        ++m_pos;
    // False only when nothing but blanks remains, which callers report as EndOfFile.
    if (m_pos >= size)
        return false;
    // The line where the field starts, kept apart from m_line because a quoted field can span
    // lines.
    m_fieldLine = m_line;
    quoted = m_bytes[m_pos] == '"';
    if (quoted) {
        const qsizetype start = ++m_pos;
        while (m_pos < size && m_bytes[m_pos] != '"') {
            const char c = m_bytes[m_pos++];
            // Inside quotes, LF and a lone CR each count a line; the CR of a CRLF is not counted,
            // so the pair counts once.
            if (c == '\n' || (c == '\r' && (m_pos >= size || m_bytes[m_pos] != '\n')))
                ++m_line;
        }
        // Without a closing quote the field runs to the end of the bytes.
        field = m_bytes.sliced(start, m_pos - start);
        if (m_pos < size)
            ++m_pos; // the closing quote
        // Whatever lies between the closing quote and the next comma or line end is dropped:
        // "ab"cd, reads as ab.
        while (m_pos < size && m_bytes[m_pos] != ',' && !isLineEnd(m_bytes[m_pos]))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < size && m_bytes[m_pos] != ',' && !isLineEnd(m_bytes[m_pos]))
            ++m_pos;
        qsizetype end = m_pos;
        // Leading blanks were skipped above, and trailing ones are cut here.
        while (end > start && isBlank(m_bytes[end - 1]))
            --end;
        field = m_bytes.sliced(start, end - start);
    }
    // The separator is consumed so the next call starts on the next field; the last field in the
    // bytes may have none.
    if (m_pos < size) {
        if (m_bytes[m_pos] == ',')
            ++m_pos;
        else
            skipLineEnd();
    }
    return true;
}

SongRecordReader::Fault SongRecordReader::text(QString &value)
{
    QByteArray field;
    bool quoted = false;
    if (!next(field, quoted))
        return Fault::EndOfFile;
    // Quoted and unquoted fields decode alike, so a bare word also reads as text.
    value = decodeSongText(field);
    return Fault::None;
}

SongRecordReader::Fault SongRecordReader::real(double &value)
{
    QByteArray field;
    bool quoted = false;
    if (!next(field, quoted))
        return Fault::EndOfFile;
    bool overflow = false;
    if (!parseSongNumber(field, value, overflow))
        return overflow ? Fault::OutOfRange : Fault::NotANumber;
    return Fault::None;
}

SongRecordReader::Fault SongRecordReader::integer(double low, double high, long long &value)
{
    double v = 0;
    const Fault fault = real(v);
    if (fault != Fault::None)
        return fault;
    // Made integer, as the files' numbers always were: an exact half goes to the even neighbour.
    const double rounded = std::nearbyint(v);
    // The range is checked after rounding. For int16, 32767.4 gives 32767, but 32767.5 rounds to
    // 32768 and is OutOfRange; 2.5 gives 2.
    if (rounded < low || rounded > high)
        return Fault::OutOfRange;
    value = static_cast<long long>(rounded);
    return Fault::None;
}

SongRecordReader::Fault SongRecordReader::int16(int16_t &value)
{
    long long v = 0;
    const Fault fault = integer(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), v);
    if (fault == Fault::None)
        value = int16_t(v);
    return fault;
}

SongRecordReader::Fault SongRecordReader::int32(int32_t &value)
{
    long long v = 0;
    const Fault fault = integer(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v);
    if (fault == Fault::None)
        value = int32_t(v);
    return fault;
}

SongRecordReader::Fault SongRecordReader::byte(uint8_t &value)
{
    long long v = 0;
    const Fault fault = integer(0, 255, v);
    if (fault == Fault::None)
        value = uint8_t(v);
    return fault;
}

SongRecordReader::Fault SongRecordReader::single(float &value)
{
    double v = 0;
    const Fault fault = real(v);
    if (fault != Fault::None)
        return fault;
    // Only the magnitude is limited, so 1e39 is OutOfRange. A value within range is narrowed to
    // float and may lose digits.
    if (std::fabs(v) > std::numeric_limits<float>::max())
        return Fault::OutOfRange;
    value = float(v);
    return Fault::None;
}

SongRecordReader::Fault SongRecordReader::number(double &value)
{
    return real(value);
}

SongRecordReader::Fault SongRecordReader::boolean(bool &value)
{
    QByteArray field;
    bool quoted = false;
    if (!next(field, quoted))
        return Fault::EndOfFile;
    // The words match without regard to case and with or without the # marks. Any other field must
    // be a number, with nonzero meaning true: "-1" reads true and "0" false. An overflowing number
    // also gives NotABoolean.
    const QByteArray word = field.trimmed().toUpper();
    if (word == "#TRUE#" || word == "TRUE") {
        value = true;
        return Fault::None;
    }
    if (word == "#FALSE#" || word == "FALSE") {
        value = false;
        return Fault::None;
    }
    double v = 0;
    bool overflow = false;
    if (!parseSongNumber(field, v, overflow))
        return Fault::NotABoolean;
    value = v != 0;
    return Fault::None;
}
