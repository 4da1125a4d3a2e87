/*
 * Keeps the per-user settings in a native-format QSettings store and pairs it with a fixed table
 * of defaults. get reads a value through path, which turns a section and key into one QSettings
 * key, and the two-argument get falls back to defaultFor. save only hands values to QSettings;
 * sync forces them to disk.
 */
#include "settingsstore.h"

#include <QSettings>

#include <array>

namespace {

// One row of the defaults table; a row matches by its section, and also by its key unless that key
// is null.
struct SettingDefault
{
    const char *section;
    const char *key; // nullptr: every key of the section
    const char *value;
};

// Defaults of the settings the program keeps between runs.
constexpr std::array kDefaults = {
    SettingDefault{"Window", "ScrWidth", "0"},
    SettingDefault{"Window", "ScrHeight", "0"},
    SettingDefault{"Window", "WindowState", "2"},
    SettingDefault{"Window", "FormWidth", "6000"},
    SettingDefault{"Window", "FormHeight", "4000"},
    SettingDefault{"Window", "FullFormWidth", "2"},
    SettingDefault{"Locale", "LangID", "-1"},
    SettingDefault{"Version", "Number", "-1"},
    SettingDefault{"WindowWidth", nullptr, "0"},
    SettingDefault{"WindowHeight", nullptr, "0"},
    SettingDefault{"WindowLeft", nullptr, "0"},
    SettingDefault{"WindowTop", nullptr, "0"},
    SettingDefault{"WindowFont", nullptr, "0"},
    SettingDefault{"WindowTab", "SSTab", "0"},
    SettingDefault{"Line", nullptr, "0"},
    SettingDefault{"Note", nullptr, "0"},
    SettingDefault{"Root", nullptr, "0"},
    SettingDefault{"Guitar File", "GuitarF", "Acoustic1"},
    SettingDefault{"Guitar File", "Mirror", "1"},
    SettingDefault{"Guitar size", "Scale factor", "2"},
    SettingDefault{"Guitar size", "Left handed", "1"},
    SettingDefault{"MIDI", "Device", "-1"},
    SettingDefault{"MIDI", "Instrument", "25"},
    SettingDefault{"MIDI", "JazzInstr", "48"},
    SettingDefault{"MIDI", "MelodyInstr", "73"},
};

} // namespace

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("fretlark"),
                                             QStringLiteral("fretlark")))
{}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::path(const QString &section, const QString &key)
{
    // Slashes would nest groups and backslashes are escapes in QSettings keys.
    auto clean = [](QString s) {
        // Example: section "A/B" and key "C\D" become "A|B/C|D", which is one group holding one
        // key.
        return s.replace(QLatin1Char('/'), QLatin1Char('|')).replace(QLatin1Char('\\'), QLatin1Char('|'));
    };
    return clean(section) + QLatin1Char('/') + clean(key);
}

QString SettingsStore::get(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QVariant v = m_settings->value(path(section, key));
    // A missing key and a stored value that cannot be read as text both give the caller's default.
    if (!v.isValid() || !v.canConvert<QString>())
        return defaultValue;
    return v.toString();
}

QString SettingsStore::get(const QString &section, const QString &key) const
{
    return get(section, key, defaultFor(section, key));
}

void SettingsStore::save(const QString &section, const QString &key, const QString &value)
{
    // QSettings writes changes back by itself (on its next event-loop turn and when the
    // store is destroyed); syncing on every value made a layout capture of hundreds of values slow.
    m_settings->setValue(path(section, key), value);
}

void SettingsStore::sync()
{
    m_settings->sync();
}

QString SettingsStore::defaultFor(const QString &section, const QString &key)
{
    // Rows are tried in table order and the first match wins; sections and keys compare without
    // regard to case. "WindowLeft" with any key matches the null-key row and gives "0";
    // "midi"/"instrument" gives "25".
    for (const SettingDefault &d : kDefaults) {
        if (section.compare(QLatin1String(d.section), Qt::CaseInsensitive) != 0)
            continue;
        if (d.key == nullptr || key.compare(QLatin1String(d.key), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(d.value);
    }
    // An unlisted setting gives a null string, which reads as empty.
    return QString();
}

QString SettingsStore::location() const
{
    // The file name QSettings reports for the native store.
    return m_settings->fileName();
}
