// The sample client's walk run in-process, and what it must print and
// send for exported::TwoProbeBody.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ExportedBench.h"
#include "sample_walk.h"

namespace exported {

struct Walk {
    int status = -1;
    std::string out, err;
};

inline Walk RunWalk(sample_link link, const char* address = nullptr)
{
    Capture out, err;
    Walk w;
    w.status = sample_walk(link, address, out.file(), err.file());
    w.out = out.Text();
    w.err = err.Text();
    return w;
}

// The two probes of exported::TwoProbeBody: CIE illuminants D65 and A at
// 100 cd/m2 (x, y, u', v' and Tcp as CIE 15:2004 gives them).
inline std::string Report(const std::string& port)
{
    return "MXSDK2 2.0.1.0\n"
           "instrument 1: MX-DP8, serial 12345678, firmware Ver.1.75.0000, on " +
           port +
           "\n"
           "probe P1 (number 1):\n"
           "  X         95.0470\n"
           "  Y        100.0000\n"
           "  Z        108.8830\n"
           "  Lv       100.0000 cd/m2\n"
           "  x          0.3127\n"
           "  y          0.3290\n"
           "  u'         0.1978\n"
           "  v'         0.4683\n"
           "  T            6504 K\n"
           "  duv        0.0032\n"
           "  code 0: Normal completion.\n"
           "probe P2 (number 2):\n"
           "  X        109.8500\n"
           "  Y        100.0000\n"
           "  Z         35.5850\n"
           "  Lv       100.0000 cd/m2\n"
           "  x          0.4476\n"
           "  y          0.4074\n"
           "  u'         0.2560\n"
           "  v'         0.5243\n"
           "  T            2856 K\n"
           "  duv       -0.0000\n"
           "  code 0: Normal completion.\n";
}

// What the walk sends once the instrument is configured (the start-up
// ends with the probes' zero-calibration status): both probes become the
// output probes, one measurement, and remote mode off when disconnecting.
inline void ExpectWalkOnTheWire(const Simulated& in)
{
    const std::vector<std::string> all = in.sim->Log().Commands();
    const auto last = std::find(all.rbegin(), all.rend(), "STR,2,23");
    ASSERT_NE(last, all.rend()) << "no start-up seen";
    const std::vector<std::string> walk(last.base(), all.end());
    EXPECT_EQ(std::count(walk.begin(), walk.end(), "MES,2"), 1);
    const auto outputs = std::find(walk.begin(), walk.end(), "OPR,12");
    const auto measure = std::find(walk.begin(), walk.end(), "MES,2");
    EXPECT_TRUE(outputs < measure) << "output probes chosen before the measurement";
    ASSERT_FALSE(walk.empty());
    EXPECT_EQ(walk.back(), "COM,0");
}

}  // namespace exported
