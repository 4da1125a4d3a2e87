#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Initialisation ("private-profile") text files: [Section] headers and key=value lines.
//
// The program's data and pick files rely on these rules, so they are kept exactly:
//  - section and key names match without regard to case, surrounding blanks ignored;
//  - the first matching section and the first matching key in it win;
//  - a value runs from after the first '=' to the end of the line, blanks around it removed;
//  - a missing key gives the caller's default (its trailing blanks removed);
//  - a value longer than the caller's buffer is cut to the buffer's size;
//  - writing keeps every other line of the file and ends lines with CR LF.
// QSettings' INI format is not used: it quotes, escapes and splits values at commas.
class ProfileDocument
{
public:
    ProfileDocument() = default;
    static ProfileDocument fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;

    // The value, or std::nullopt-like null QString when the section or key is missing.
    QString value(const QString &section, const QString &key) const;
    bool hasKey(const QString &section, const QString &key) const;
    // Sets a value; a null value removes the key. Returns false only for an empty section or key name.
    bool setValue(const QString &section, const QString &key, const QString &value);
    bool removeSection(const QString &section);

    // The key names of a section, in file order (first occurrence of each).
    QStringList keys(const QString &section) const;
    QStringList sections() const;

private:
    struct Location
    {
        qsizetype sectionLine = -1; // index of the [section] line, -1 when missing
        qsizetype sectionEnd = -1;  // one past the last line belonging to the section
        qsizetype keyLine = -1;     // index of the key line, -1 when missing
    };
    Location locate(const QString &section, const QString &key) const;
    static bool isSectionLine(const QString &line, QString *name = nullptr);
    static bool isKeyLine(const QString &line, QString *key = nullptr, QString *value = nullptr);

    QStringList m_lines;
};

namespace PrivateProfile {
// Reads a value from a file; a missing file reads as empty. The result holds at most
// bufferChars characters. The caller applies TrimAtNull like every profile value.
QString readString(const QString &fileName, const QString &section, const QString &key, const QString &defaultValue,
                   int bufferChars = 255);
// Writes a value (a null value removes the key), creating the file when needed.
// The file is replaced atomically; returns false when it cannot be written.
bool writeString(const QString &fileName, const QString &section, const QString &key, const QString &value);
} // namespace PrivateProfile
