// The RS-232C search's line-speed scan against an emulated USB serial
// adapter whose instrument answers only at 9600 bit/s: found at the eighth
// speed tried. Slow by design (seven silent speeds), label slow and usb.
#include "DiscoveryTestSupport.h"
#include "mxsim/usb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(RsScan, InstrumentAnsweringOnlyAt9600IsFoundOnTheEighthSpeed)
{
    if (!mxsim::UsbTestbed::InMockEnvironment())
        GTEST_SKIP() << "needs umockdev-wrapper";
    mxsim::Instrument instrument = mxsim::Instrument::ProbeType(810, "96009600");
    instrument.line.speed = 9600;
    instrument.silentOnUnknownWhenLocal = false;
    mxsim::Simulator sim(instrument);
    mxsim::UsbDescription d;
    d.vendor = 0x067B;  // a USB serial adapter
    d.product = 0x2303;
    d.serial = "ADAPTER1";
    d.portPath = "4";
    mxsim::UsbInstrument adapter(sim, d);

    MXSDK2DiscoveryImpl discovery;
    tagMXSDK2DeviceData* devices = nullptr;
    unsigned long count = 0;
    ASSERT_EQ(discovery.SearchAllRSDevices(&devices, &count), 0);
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(devices[0].serialNo, "96009600");
    EXPECT_EQ(+devices[0].interfaceType, 1);
    EXPECT_EQ(+devices[0].deviceID, 0x01400000);
    MXSDK2DiscoveryImpl::DestroyListOfDevices(&devices);

    // Answered only at 9600: the empty-line probe ("E" of its ER reply), then
    // the identity; the instrument was never switched to remote mode, and the
    // closing "COM,0" is the only other command it understood.
    std::vector<std::string> answered;
    for (const auto& e : sim.Log().Entries())
        if (e.direction == mxsim::TranscriptEntry::Direction::In && e.note.empty())
            answered.push_back(e.text);
    EXPECT_EQ(answered, (std::vector<std::string>{"", "IDP", "IDO,1", "COM,0"}));
    // After the scan the adapter's line is as it was.
    mxsim::LineSettings line;
    ASSERT_TRUE(adapter.Serial()->CurrentLine(&line));
    EXPECT_EQ(line.speed, 38400);
}

}  // namespace
