/*
 * Runs the real device catalogue against this machine. The listed ports must match a fresh probe,
 * -1 must name the synthesizer, and indices outside -1..portCount()-1 must give empty info and no
 * backend. A machine without /dev/snd/seq must list only the synthesizer, with a reason. A port
 * backend for a port that is not there must fail both to open and to send.
 */
#include "coreapplication.h"
#include "midioutput.h"
#include "outputengine.h"
#include "portbackend.h"
#include "systemdevices.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tbn::playback;

namespace {

bool machineHasSequencer()
{
    return std::filesystem::exists("/dev/snd/seq");
}

TEST(SystemDevices, ListTheSynthesizerAndThePortsThereAre)
{
    SystemDeviceCatalogue devices;
    EXPECT_EQ(devices.portCount(), static_cast<int>(PortList::probe().names().size()));
    EXPECT_EQ(devices.info(-1).name, "Built-in synthesizer");
    EXPECT_GT(devices.info(-1).version, 0);
    EXPECT_TRUE(devices.info(devices.portCount()).name.empty());
    EXPECT_EQ(devices.create(devices.portCount()), nullptr);
    EXPECT_EQ(devices.create(-2), nullptr);
}

TEST(SystemDevices, WithoutASequencerOnlyTheSynthesizerIsListed)
{
    if (machineHasSequencer()) {
        GTEST_SKIP() << "this machine has a MIDI sequencer";
    }
    SystemDeviceCatalogue devices;
    EXPECT_EQ(devices.portCount(), 0);
    EXPECT_FALSE(devices.portsUnavailableReason().empty());
    devices.refresh();
    EXPECT_EQ(devices.portCount(), 0);

    testApplication();
    MIDIOutput output;
    EXPECT_EQ(output.deviceCount(), 0);
    output.setDevice(-1);
    EXPECT_EQ(output.deviceName(), "Built-in synthesizer");
    output.setDevice(0);
    EXPECT_TRUE(output.deviceName().isEmpty());
    EXPECT_EQ(output.state(), MIDIOutput::Closed);
}

TEST(PortDevice, OpeningAPortThatIsNotThereFailsWithAReason)
{
    OutputEngine engine;
    // 4096 is taken as a port beyond those listed; with no sequencer at all, port 0 is missing
    // too.
    PortBackend port(machineHasSequencer() ? 4096 : 0);
    const std::string problem = port.open(engine);
    EXPECT_FALSE(problem.empty());
    EXPECT_NE(port.sendNow({0x90, 60, 100}), "");
    port.close(); // harmless when not open
}

} // namespace
