/*
 * Tests that settings go to a throw-away folder, that keys never saved read back as built-in
 * defaults, that a default given by the caller wins over the built-in one, and that saved values,
 * including odd section and key names, are read back by a store created later.
 */
#include "settingsstore.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each test writes into a fresh folder, never the user's own settings.
class SettingsStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Must run before any SettingsStore is built: the test checks that the store's location
        // starts with this folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    }
    QTemporaryDir m_dir;
};

TEST_F(SettingsStoreTest, DefaultsAndRoundTrip)
{
    {
        SettingsStore store;
        EXPECT_TRUE(store.location().startsWith(m_dir.path())) << store.location().toStdString();
        // Each entry is section, key and the text expected while nothing has been saved; values
        // are compared as strings.
        const std::tuple<const char *, const char *, const char *> defaults[] = {
            {"Window", "WindowState", "2"},       {"Window", "ScrWidth", "0"},
            {"Window", "FormWidth", "6000"},      {"Locale", "LangID", "-1"},
            {"Version", "Number", "-1"},          {"Guitar File", "GuitarF", "Acoustic1"},
            {"Guitar size", "Scale factor", "2"}, {"MIDI", "Device", "-1"},
            {"MIDI", "Instrument", "25"},         {"MIDI", "JazzInstr", "48"},
            {"MIDI", "MelodyInstr", "73"},        {"Root", "11Top", "0"},
            {"WindowWidth", "cmdStore", "0"},
        };
        for (auto [s, k, v] : defaults)
            EXPECT_EQ(store.get(QString::fromLatin1(s), QString::fromLatin1(k)), QString::fromLatin1(v))
                << s << "/" << k;
        // A default passed by the caller replaces the built-in one: FormWidth's own default is
        // 6000, yet this reads back 2.
        EXPECT_EQ(store.get(QStringLiteral("Window"), QStringLiteral("FormWidth"), QStringLiteral("2")),
                  QStringLiteral("2"));

        store.save(QStringLiteral("Guitar File"), QStringLiteral("GuitarF"), QStringLiteral("classical1"));
        store.save(QStringLiteral("WindowLeft"), QStringLiteral("GroupPush3D1(3)"), QStringLiteral("120"));
        // A slash in the section, a backslash in the key and spaces around the value check that
        // names and padding survive the round trip.
        store.save(QStringLiteral("Odd/Section"), QStringLiteral("a\\b"), QStringLiteral(" spaced "));
    }
    // The first store was destroyed at the closing brace, so these reads go through a new object,
    // as in a later run.
    SettingsStore again; // a later run reads what was saved
    EXPECT_EQ(again.get(QStringLiteral("Guitar File"), QStringLiteral("GuitarF")), QStringLiteral("classical1"));
    EXPECT_EQ(again.get(QStringLiteral("WindowLeft"), QStringLiteral("GroupPush3D1(3)")), QStringLiteral("120"));
    EXPECT_EQ(again.get(QStringLiteral("Odd/Section"), QStringLiteral("a\\b"), QString()), QStringLiteral(" spaced "));
}
