#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

// The text layer of song files: comma-separated records, one field per line, in an 8-bit code
// page. Texts are quoted, numbers use "." and booleans are #TRUE# or #FALSE#.

// Song files are Windows-1252 text (Latin-1 with printable characters at 0x80..0x9F).
QString decodeSongText(QByteArrayView bytes);
// A character the 8-bit set cannot hold becomes '?'.
QByteArray encodeSongText(QStringView text);

// Writes fields, each on a line of its own ended by CR LF.
class SongRecordWriter
{
public:
    // Between double quotes. A double quote inside would end the field early for every reader,
    // so it is written as a single quote.
    void text(const QString &value);
    void number(long long value);
    // Up to 7 significant digits, as a 32-bit float is written.
    void single(double value);
    void boolean(bool value);

    const QByteArray &bytes() const { return m_bytes; }

private:
    void line(QByteArrayView field);
    QByteArray m_bytes;
};

// Reads the fields back: fields are separated by commas or line ends, leading blanks are skipped,
// and a field that starts with a double quote ends at the next double quote (anything after it
// up to the separator is passed over). Every read takes one field, or none at the end of the file.
class SongRecordReader
{
public:
    enum class Fault {
        None,
        EndOfFile,   // no field is left
        NotANumber,  // a numeric field holds something else
        OutOfRange,  // a number too large for its type
        NotABoolean, // neither #TRUE#, #FALSE# nor a number
    };

    explicit SongRecordReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // The line (from 1) on which the last field read began.
    int line() const { return m_fieldLine; }
    // The line the next field would begin on.
    int nextLine() const { return m_line; }

    Fault text(QString &value);
    Fault int16(int16_t &value);
    Fault int32(int32_t &value);
    Fault byte(uint8_t &value);
    // A 32-bit float, and a number of any size (kept as a double).
    Fault single(float &value);
    Fault number(double &value);
    Fault boolean(bool &value);

private:
    // The next field's raw bytes (quotes removed); false at the end of the file.
    bool next(QByteArray &field, bool &quoted);
    Fault integer(double low, double high, long long &value);
    Fault real(double &value);
    void skipLineEnd();

    QByteArray m_bytes; // shared with the caller's, not copied
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_fieldLine = 0;
};

// The number syntax of the files: optional blanks and sign, digits with an optional "." (".5"
// and "5." included), an optional exponent (E or D). False for anything else.
bool parseSongNumber(QByteArrayView text, double &value, bool &overflow);
