/*
 * Keeps the player's MIDI device number and three instrument program numbers in step with settings
 * section "MIDI". It also lists the output devices with the one in use marked, and reads the
 * General MIDI names from a profile file into outline items. getValues and SetValues move the four
 * values between the settings store and the player. setDeviceID and Init reopen the device through
 * the player, so a new number takes effect. InstrumentListClass collects its items in m_items as
 * GetInstrumentName reads each key.
 */
#include "midifiler.h"

#include "helpers.h"
#include "mciclass.h"
#include "midioutput.h"
#include "profilefile.h"
#include "sequencesource.h"
#include "settingsstore.h"
#include "stringtable.h"

#include <algorithm>

namespace {

const QString kMidi = QStringLiteral("MIDI");

// Clamps a stored program number to the MIDI range 0..127: text that reads as 200 gives 127, and
// text that reads as -3 gives 0.
uint8_t program(const QString &text)
{
    return uint8_t(std::clamp<long long>(MadeInteger(TextToNumber(text)), 0, 127));
}

} // namespace

MIDIFiler::MIDIFiler(MCIClass &player, SettingsStore &settings, const StringTable &strings,
                     const SequenceSource *sequence)
    : m_player(player), m_settings(settings), m_strings(strings), m_sequence(sequence)
{}

void MIDIFiler::Init()
{
    m_player.CloseOutputDevice();
    m_player.OpenOutputDevice();
}

void MIDIFiler::setDeviceID(int32_t id)
{
    m_player.CloseOutputDevice();
    m_player.DeviceID = id;
    m_player.OpenOutputDevice();
}

void MIDIFiler::getValues()
{
    // While a named song is loaded the settings are not read at all, and the player keeps the four
    // values it has.
    if (m_sequence && m_sequence->songFile() != SequenceSource::kUntitled) {
        return;
    }
    m_player.DeviceID = int32_t(MadeInteger(TextToNumber(m_settings.get(kMidi, QStringLiteral("Device")))));
    m_player.InstrumentType = program(m_settings.get(kMidi, QStringLiteral("Instrument")));
    m_player.JazzInstrType = program(m_settings.get(kMidi, QStringLiteral("JazzInstr")));
    m_player.MelodyInstrType = program(m_settings.get(kMidi, QStringLiteral("MelodyInstr")));
}

void MIDIFiler::SetValues()
{
    m_settings.save(kMidi, QStringLiteral("Device"), QString::number(m_player.DeviceID));
    m_settings.save(kMidi, QStringLiteral("Instrument"), QString::number(m_player.InstrumentType));
    m_settings.save(kMidi, QStringLiteral("JazzInstr"), QString::number(m_player.JazzInstrType));
    m_settings.save(kMidi, QStringLiteral("MelodyInstr"), QString::number(m_player.MelodyInstrType));
}

QList<MIDIFiler::DeviceEntry> MIDIFiler::AssignDevices()
{
    MIDIOutput &control = m_player.control();
    // Ports plugged in since the program started are listed too.
    control.refreshDevices();
    // setDevice below only changes which device the name and version queries report, so the device
    // selected before is put back at the end.
    const qint32 selected = control.device();
    QList<DeviceEntry> list;
    m_deviceIndex = -2;
    const int count = control.deviceCount();
    for (int device = -1; device < count; ++device) {
        control.setDevice(device);
        list.append({control.deviceName() + m_strings.text(1029) + QString::number(control.driverVersion()), device});
        if (device == m_player.DeviceID) {
            // The list starts at device -1, so device d sits at list position d + 1: device 0
            // gives DeviceIndex 1.
            m_deviceIndex = int16_t(list.size() - 1);
        }
    }
    control.setDevice(selected);
    return list;
}

QList<InstrumentListClass::Item> InstrumentListClass::FillInstrumentCombo()
{
    m_items.clear();
    QString name;
    for (int key = 0; key <= 127; ++key) {
        GetInstrumentName(kSection, name, key <= 15 ? 1 : 2, key);
    }
    return m_items;
}

bool InstrumentListClass::GetInstrumentName(const QString &subHeading, QString &returnString, int pIndent, int pIndex)
{
    const QString value =
        TrimAtNull(PrivateProfile::readString(m_fileName, subHeading, QString::number(pIndex), QString()));
    if (value.isEmpty()) {
        returnString.clear();
        return false;
    }
    const qsizetype star = value.indexOf(QLatin1Char('*'));
    returnString = star >= 0 ? value.left(star).trimmed() : value;
    if (pIndent > 0) {
        Item item;
        item.text = returnString;
        item.indent = pIndent;
        item.position = pIndex + 1;
        item.program =
            star >= 0 ? int32_t(std::clamp<long long>(MadeInteger(TextToNumber(value.mid(star + 2))), 0, 127)) : pIndex;
        m_items.append(item);
    }
    return true;
}
