#pragma once

#include <QList>
#include <QString>

#include <cstdint>

class MCIClass;
class SequenceSource;
class SettingsStore;
class StringTable;

// The MIDI device and the persisted MIDI settings (section "MIDI": Device, Instrument, JazzInstr,
// MelodyInstr), and the list of output devices for the MIDI settings window.
class MIDIFiler
{
public:
    struct DeviceEntry
    {
        QString text;         // name, " Ver ", driver version
        int32_t itemData = 0; // device number
    };

    MIDIFiler(MCIClass &player, SettingsStore &settings, const StringTable &strings,
              const SequenceSource *sequence = nullptr);

    // Closes and reopens the device.
    void Init();
    // Closes, takes the device number, reopens.
    void setDeviceID(int32_t id);
    // Reads the four settings into the player, only while the song is the untitled one.
    void getValues();
    void SetValues();
    // The devices -1 .. count - 1; DeviceIndex becomes the list position of the one in use
    // (-2 when it is not listed).
    QList<DeviceEntry> AssignDevices();
    int16_t DeviceIndex() const { return m_deviceIndex; }
    bool AdjustActive = false;

private:
    MCIClass &m_player;
    SettingsStore &m_settings;
    const StringTable &m_strings;
    const SequenceSource *m_sequence;
    int16_t m_deviceIndex = -2;
};

// The General MIDI instrument names of PATCH.INI (section "General MIDI", keys "0".."127", each
// value a name, "*", one more character, then the program number), as the items of the settings
// window's instrument outline.
class InstrumentListClass
{
public:
    static inline const QString kSection = QStringLiteral("General MIDI");

    struct Item
    {
        QString text;
        int indent = 1;      // 1 for keys 0..15, 2 for the rest
        int position = 0;    // key + 1
        int32_t program = 0; // item data
    };

    explicit InstrumentListClass(QString fileName) : m_fileName(std::move(fileName)) {}

    // Reads every key; a missing file gives an empty list.
    QList<Item> FillInstrumentCombo();
    // Reads key pIndex of section subHeading into returnString; with pIndent > 0 the item is added.
    // False when the key is missing.
    bool GetInstrumentName(const QString &subHeading, QString &returnString, int pIndent, int pIndex);
    const QList<Item> &items() const { return m_items; }

private:
    QString m_fileName;
    QList<Item> m_items;
};
