// VRR with the ADC sensor (display mode 14) on an MX-9A over emulated USB
// (run under umockdev-wrapper): the first VRR run after the start-up puts
// the instrument in the flicker mode with the VRR method on that sensor,
// measures with "MWI" and evaluates the binary samples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Golden.h"
#include "InstrumentBench.h"

namespace {

using Peer = MXSDK2MxImplTestPeer;

TEST(UsbVrr, FirstAdcRunOnTheMx9ASendsItsModeAndStoresAResult)
{
    ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper";
    InstrumentBench b(golden::Mx9(), Link::Usb);
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->put_DisplayMode(14), 0) << b.Dump();
    ASSERT_EQ(b.mx->Measure(), 0) << b.Dump();
    EXPECT_EQ(b.Commands(), (std::vector<std::string>{"MDS,6", "FCS,4,1", "MMS,2", "MWI"})) << b.Dump();
    EXPECT_EQ(b.sim->Snapshot().probes[0].settings.at("kind"), "4");

    MXSDK2ProbeImpl* probe = Peer::Probe(*b.mx, 1);
    int status = -1;
    ASSERT_EQ(probe->get_RWaveform(&status), 0);
    EXPECT_EQ(status, 0);
    // A steady light of Y = 100: no flicker, and the weighted samples keep
    // its level.
    double index = 0.0;
    ASSERT_EQ(probe->Get_VRRFlickerValue(&index), 0);
    EXPECT_TRUE(std::isfinite(index)) << index;
    EXPECT_NEAR(index, 0.0, 0.2);
    double max = 0.0, min = 0.0, mean = 0.0;
    ASSERT_EQ(probe->GetVRRFlickerWeightedDataStatistics(&max, &min, &mean), 0);
    EXPECT_NEAR(mean, 100.0, 0.2);
}

// An MX-7 has no ADC VRR mode: refused, nothing sent.
TEST(UsbVrr, Mx7RefusesTheAdcMode)
{
    ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper";
    mxsim::Instrument in = mxsim::Instrument::ProbeType(810);
    in.version = "Ver.1.75.0000";
    InstrumentBench b(in, Link::Usb);
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    EXPECT_EQ(b.mx->put_DisplayMode(14), 446);
    EXPECT_EQ(b.Commands(), std::vector<std::string>{}) << b.Dump();
}

}  // namespace
