#pragma once

#include "profilefile.h"

#include <QString>

#include <cstdint>

// One initialisation file read once for a run of look-ups, with the reading rules of the
// program's data tables: a value is read into a buffer of a given size (255 characters unless a
// table says otherwise), a missing key gives the default of blanks, which reads as empty, and
// every value is cut at its first NUL and trimmed.
//
// Numbers are converted strictly: the whole value must be a number (blanks around it allowed);
// an empty value or one that is not a number is a conversion fault, a number outside the field's
// range an overflow. The fault is described with the file, the section and the key.
class ProfileValues
{
public:
    // Reads the file; false with a description when it cannot be read.
    bool load(const QString &fileName, QString *error);
    // For files already in memory (tests, fuzzing).
    void loadBytes(const QString &fileName, const QByteArray &bytes);

    const QString &fileName() const { return m_fileName; }

    QString text(const QString &section, const QString &key, int bufferChars = 255) const;
    bool int16(const QString &section, const QString &key, int16_t *out, QString *error, int bufferChars = 255) const;
    bool int32(const QString &section, const QString &key, int32_t *out, QString *error, int bufferChars = 255) const;

    // The fault description every reader uses: "<file>: [section] key: what".
    QString fault(const QString &section, const QString &key, const QString &what) const;

private:
    ProfileDocument m_doc;
    QString m_fileName;
};

// Strict conversion of a profile value to an integer of the given range (made integer, half to
// even). Returns false with a short reason ("empty", "not a number", "out of range").
bool ProfileNumber(const QString &value, long long minimum, long long maximum, long long *out, QString *reason);
