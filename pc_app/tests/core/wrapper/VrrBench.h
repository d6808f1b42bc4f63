// What a VRR measurement through the wrapper must give for a light with a
// sine modulation, and the SDK's VRR results of the probe the wrapper
// measured with (what the windows read after MeasureVRR).
#pragma once

#include <cmath>
#include <complex>

#include "MXSDK2Probe.h"
#include "MXSDK2Probes.h"
#include "WrapperBench.h"

namespace vrrbench {

// The ICDM temporal sensitivity |H(f)| (xi = 1.487, tau = 2.67 ms, kappa =
// 1.834, zeta = 0.882, n1 = 15, n2 = 16) that weights VRR flicker.
inline double IcdmGain(double f)
{
    const std::complex<double> jw(0.0, 2.0 * M_PI * f);
    const double tau = 0.00267;
    return std::abs(1.487 * (std::pow(1.0 + jw * tau, -15.0) - 0.882 * std::pow(1.0 + jw * (1.834 * tau), -16.0)));
}

// A sine of relative amplitude a keeps 2 a |H(f)| of contrast, in %.
inline double SineIndex(double f, double a) { return 2.0 * a * IcdmGain(f) * 100.0; }

struct Results {
    int rc = -1;  // the first failing read
    double index = 0;
    unsigned long trendCount = 0;
    double trendMax = 0, trendMin = 0, trendAverage = 0;
    double weightedMax = 0, weightedMin = 0, weightedAverage = 0;
};

inline Results Read(wrapbench::Bench& b, int probeNumber)
{
    Results r;
    MXSDK2Mx* mx = b.sdk->Instrument();
    MXSDK2Probes* probes = nullptr;
    MXSDK2Probe* probe = nullptr;
    if (mx == nullptr || mx->get_Probes(&probes) != 0 || probes == nullptr ||
        probes->get_ItemOfNumber(probeNumber, &probe) != 0 || probe == nullptr)
        return r;
    if ((r.rc = mx->GetVRRFlickerValue(&r.index)) != 0 || (r.rc = mx->get_VRRFTrendDataNumber(&r.trendCount)) != 0 ||
        (r.rc = probe->GetVRRFlickerTrendStatistics(&r.trendMax, &r.trendMin, &r.trendAverage)) != 0)
        return r;
    r.rc = probe->GetVRRFlickerWeightedDataStatistics(&r.weightedMax, &r.weightedMin, &r.weightedAverage);
    return r;
}

// MeasureVRR on an instrument that is not in a VRR mode and is not put in
// one: the measurement that runs carries no VRR status (-1), and the call
// ends with a clear error instead of a record that looks measured.
inline void ExpectNoVrrMeasurement(wrapbench::Bench& b)
{
    b.Clear();
    MX_SDK::VRR_MeasureData data;
    int code = 0;
    EXPECT_EQ(b.sdk->MeasureVRR(data, code), 426) << b.Dump();
    for (const std::string& c : b.Commands())
        EXPECT_NE(c.rfind("MDS", 0), 0u) << c;
    EXPECT_EQ(code, -1);
    EXPECT_EQ(data.waveform.getErrCode(), -1);
    EXPECT_EQ(data.waveform.getErrType(), MX_SDK::MEAS_ERR_TYPE_ERROR);
}

}  // namespace vrrbench
