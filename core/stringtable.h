#pragma once

#include <QHash>
#include <QString>

// The numbered string table: every text the user sees.
//
// File format, one entry a line:   123 "TEXT"
// The text runs between the first and the last double quote of the line, so trailing blanks
// survive editors that strip white space. Inside it \n is a line break, \r a carriage return,
// \t a tab, \" a quote and \\ a backslash. Blank lines and lines starting with # are ignored.
class StringTable
{
public:
    // Loads the table; on failure returns false and describes the fault (file and line).
    bool load(const QString &fileName, QString *error = nullptr);
    bool parse(const QByteArray &bytes, QString *error = nullptr);

    // The entry's text; an entry the table lacks reads as an empty text.
    QString text(int number) const { return m_entries.value(number); }
    bool contains(int number) const { return m_entries.contains(number); }
    int size() const { return int(m_entries.size()); }

private:
    QHash<int, QString> m_entries;
};
