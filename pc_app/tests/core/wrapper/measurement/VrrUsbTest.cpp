// VRR measurements through the wrapper over emulated USB devices (run
// under umockdev-wrapper): the samples follow the measurement line as a
// binary stream.
#include "VrrBench.h"

namespace {

using namespace wrapbench;

class VrrOverUsb : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper"; }
};

// The MX-7 is put into the VRR mode by the wrapper and samples the VRR
// count plus the 900 samples of the weighting at 3000 Hz; the MX-9 is put
// into it by the caller and samples its own condition (3000 at 3000 Hz).
TEST_F(VrrOverUsb, BothFamiliesMeasureTheSampledLight)
{
    struct Case {
        const char* name;
        mxsim::Instrument instrument;
        bool callerSetsTheMode;
        const char* command;  // the measurement
    };
    const Case cases[] = {
        {"MX-7", ProbeInstrument("Ver.1.75.0000"), false, "MWF,3900"},
        {"MX-9", mxsim::Instrument::Mx9A("90000009"), true, "MWF,1,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mxsim::Instrument in = c.instrument;
        in.probes[0].light.modulation = mxsim::Modulation::Sine(10.0, 0.1);
        Bench b(in, Link::Usb);
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        if (c.callerSetsTheMode) {
            ASSERT_EQ(b.sdk->setDisplayMode(static_cast<tagDisplayModes>(15)), 0) << b.Dump();
        }
        b.Clear();
        MX_SDK::VRR_MeasureData data;
        int code = -1;
        ASSERT_EQ(b.sdk->MeasureVRR(data, code), 0) << b.Dump();
        EXPECT_EQ(b.Sent("MDS,6"), !c.callerSetsTheMode) << b.Dump();
        EXPECT_TRUE(b.Sent(c.command)) << b.Dump();
        EXPECT_EQ(code, 0);
        EXPECT_EQ(data.waveform.getErrCode(), 0);
        EXPECT_EQ(data.waveform.getErrType(), MX_SDK::MEAS_ERR_TYPE_NORMAL);
        EXPECT_TRUE(data.waveform.getDate().IsEqualTo(data.waveform.getStartMeasureTime()));

        const vrrbench::Results r = vrrbench::Read(b, 1);
        ASSERT_EQ(r.rc, 0);
        const double index = vrrbench::SineIndex(10.0, 0.1);
        EXPECT_NEAR(r.index, index, 0.01 * index);
        EXPECT_NEAR(r.weightedAverage, 100.0, 0.1);
        EXPECT_NEAR(r.trendAverage, index, 0.01 * index);
    }
}

// Below the VRR firmware the wrapper leaves the display mode alone.
TEST_F(VrrOverUsb, Mx7BelowTheVrrFirmware)
{
    Bench b(ProbeInstrument("Ver.1.32.0000"), Link::Usb);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_FALSE(b.sdk->IsVRRSupported());
    vrrbench::ExpectNoVrrMeasurement(b);
}

}  // namespace
