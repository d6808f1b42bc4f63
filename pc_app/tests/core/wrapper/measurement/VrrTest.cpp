// VRR measurements through the wrapper over TCP: the MX-9's samples come
// line by line after the measurement and are evaluated at the rate of the
// instrument's VRR condition; the MX-7 measures VRR only over USB
// (VrrUsbTest.cpp), so over TCP the call ends with a clear error.
#include "VrrBench.h"

namespace {

using namespace wrapbench;

// VRR flicker display mode of the AFE circuit.
constexpr auto kVrrMode = static_cast<tagDisplayModes>(15);

struct Mx9Case {
    const char* name;
    const char* condition;  // the instrument's own VRR condition ("VCR,0"), empty: its default
    int samples;
    double rate;       // Hz
    double frequency;  // of the light's sine
};

TEST(VrrOverTcp, Mx9EvaluatesAtTheRateOfItsCondition)
{
    // Whole periods in the weighted part (0.3 s shorter than the record).
    const Mx9Case cases[] = {
        {"default condition", "", 3000, 3000.0, 10.0},
        {"front-panel condition", "2000.000000,5000", 5000, 2000.0, 8.0},
    };
    for (const Mx9Case& c : cases) {
        SCOPED_TRACE(c.name);
        mxsim::Instrument in = mxsim::Instrument::Mx9A("90000009");
        in.probes[0].light.modulation = mxsim::Modulation::Sine(c.frequency, 0.1);
        if (*c.condition != '\0')
            in.probes[0].settings["vrr0"] = c.condition;
        Bench b(in, Link::Tcp);
        ASSERT_EQ(b.Open(), 0) << b.Dump();
        ASSERT_EQ(b.sdk->setDisplayMode(kVrrMode), 0) << b.Dump();
        b.Clear();
        MX_SDK::VRR_MeasureData data;
        int code = -1;
        ASSERT_EQ(b.sdk->MeasureVRR(data, code), 0) << b.Dump();
        // The MX-9 keeps its display mode: the two identity questions of
        // the gates, the measurement, then the luminance samples, 64 a line.
        std::vector<std::string> expected{"IDO,1", "IDO,1", "MSD,1", "WDR,0"};
        for (int block = 1; block <= (c.samples + 63) / 64; ++block)
            expected.push_back("WDR," + std::to_string(block) + ",1,1");
        EXPECT_EQ(b.Commands(), expected);

        EXPECT_EQ(code, 0);
        EXPECT_EQ(data.waveform.getErrCode(), 0);
        EXPECT_EQ(data.waveform.getErrType(), MX_SDK::MEAS_ERR_TYPE_NORMAL);
        EXPECT_TRUE(data.waveform.getStartMeasureTime().IsValid());
        EXPECT_FALSE(data.waveform.getEndMeasureTime().IsEarlierThan(data.waveform.getStartMeasureTime()));
        EXPECT_TRUE(data.waveform.getDate().IsEqualTo(data.waveform.getStartMeasureTime()));
        EXPECT_TRUE(data.waveform.weightingFileName.empty());
        EXPECT_EQ(b.sdk->GetLastMeasureErrorCode(), 0);

        // 100 cd/m2 with 10 %: the weighted waveform keeps its mean and
        // swings by a = index / 2 around it.
        const vrrbench::Results r = vrrbench::Read(b, 1);
        ASSERT_EQ(r.rc, 0);
        const double index = vrrbench::SineIndex(c.frequency, 0.1);
        const double a = index / 200.0;
        EXPECT_NEAR(r.index, index, 0.01 * index);
        EXPECT_NEAR(r.weightedAverage, 100.0, 0.1);
        EXPECT_NEAR(r.weightedMax, 100.0 * (1.0 + a), 0.2);
        EXPECT_NEAR(r.weightedMin, 100.0 * (1.0 - a), 0.2);
        // Every trend window (0.15 s = L periods, L > 1) holds the full
        // swing, divided by the window's mean, which moves by up to
        // a sin(pi L) / (pi L) around 100 %.
        const int weighted = c.samples - static_cast<int>(0.3 * c.rate);
        EXPECT_EQ(r.trendCount, static_cast<unsigned long>(weighted - static_cast<int>(0.15 * c.rate) + 1));
        const double L = 0.15 * c.frequency;
        const double drift = a * std::fabs(std::sin(M_PI * L)) / (M_PI * L);
        EXPECT_NEAR(r.trendMax, index / (1.0 - drift), 0.01 * index);
        EXPECT_NEAR(r.trendMin, index / (1.0 + drift), 0.01 * index);
        EXPECT_NEAR(r.trendAverage, index, 0.01 * index);
    }
}

TEST(VrrOverTcp, Mx9PerMeasurementCodes)
{
    mxsim::Instrument in = mxsim::Instrument::Mx9A("90000009");
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_EQ(b.sdk->setDisplayMode(kVrrMode), 0) << b.Dump();
    // A warning of the measurement line travels with the record.
    SetProbe(b, 1, "measure.okCode", "02");
    MX_SDK::VRR_MeasureData data;
    int code = -1;
    ASSERT_EQ(b.sdk->MeasureVRR(data, code), 0) << b.Dump();
    EXPECT_EQ(code, 2);
    EXPECT_EQ(data.waveform.getErrCode(), 2);
    EXPECT_EQ(data.waveform.getErrType(), MX_SDK::MEAS_ERR_TYPE_WARNING);
    // A good measurement, then an error line: the code of the error comes
    // back, not the good one before, and the record is an error.
    SetProbe(b, 1, "measure.okCode", "0");
    ASSERT_EQ(b.sdk->MeasureVRR(data, code), 0) << b.Dump();
    EXPECT_EQ(code, 0);
    SetProbe(b, 1, "measure.error", "12");
    b.sdk->ResetLastMeasureErrorCode();
    MX_SDK::VRR_MeasureData failed;
    ASSERT_EQ(b.sdk->MeasureVRR(failed, code), 0) << b.Dump();
    EXPECT_EQ(code, 12);
    EXPECT_EQ(failed.waveform.getErrCode(), 12);
    EXPECT_EQ(failed.waveform.getErrType(), MX_SDK::MEAS_ERR_TYPE_ERROR);
    EXPECT_EQ(b.sdk->GetLastMeasureErrorCode(), 12);
}

// Over Ethernet the MX-7 refuses the VRR display mode, so the measurement
// that follows is no VRR measurement.
TEST(VrrOverTcp, Mx7RefusesAndTheRecordIsAnError)
{
    Bench b(ProbeInstrument("Ver.1.75.0000"), Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_TRUE(b.sdk->IsVRRSupported());
    EXPECT_EQ(b.sdk->setDisplayMode(kVrrMode), 446);
    vrrbench::ExpectNoVrrMeasurement(b);
}

}  // namespace
