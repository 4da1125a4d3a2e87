#pragma once

#include <QString>

#include <memory>

class QSettings;

// The per-user settings store: text values by section and key under the application key
// "fretlark". A missing or unreadable setting reads as its default.
class SettingsStore
{
public:
    SettingsStore();
    ~SettingsStore();

    // The stored value, or defaultValue when there is none.
    QString get(const QString &section, const QString &key, const QString &defaultValue) const;
    // The stored value, or the program's documented default for that setting (empty if none).
    QString get(const QString &section, const QString &key) const;
    void save(const QString &section, const QString &key, const QString &value);
    // Writes pending changes to disk now.
    void sync();

    // The program's default for a setting; "Window"/"FormWidth" has 6000 here.
    static QString defaultFor(const QString &section, const QString &key);

    // Where the store lives (for messages and tests).
    QString location() const;

private:
    static QString path(const QString &section, const QString &key);
    std::unique_ptr<QSettings> m_settings;
};
