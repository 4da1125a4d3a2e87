#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// A read-only view of an initialisation file for readers that look up many values: the same
// rules as ProfileDocument and PrivateProfile::readString (section and key names without
// regard to case, first section and first key win, values trimmed and cut to the buffer),
// looked up in constant time, with the line each value came from.
class ProfileIndex
{
public:
    explicit ProfileIndex(const QByteArray &bytes);

    bool hasSection(const QString &section) const;
    // The value cut to bufferChars characters, or a null text when the section or key is missing.
    QString value(const QString &section, const QString &key, int bufferChars = 255) const;
    // 1-based line of the key (or of the section heading when key is empty); 0 when missing.
    int line(const QString &section, const QString &key = QString()) const;
    int lineCount() const { return m_lineCount; }

private:
    struct Entry
    {
        QString value;
        int line = 0;
    };
    struct Section
    {
        int line = 0;
        QHash<QString, Entry> keys;
    };
    QHash<QString, Section> m_sections;
    int m_lineCount = 0;
};
