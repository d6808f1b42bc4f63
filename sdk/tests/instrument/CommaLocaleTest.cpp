// The simulated instrument and the SDK in one process whose locale has a
// decimal comma (the environment sets de_DE.UTF-8 for the whole process, as
// a program does for its users): every number on the wire, both ways,
// still has a '.' decimal mark, and no field shifts.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "Golden.h"
#include "InstrumentBench.h"

namespace {

using Peer = MXSDK2MxImplTestPeer;
using mxsim::Instrument;

// The last command on the wire and the reply sent for it.
struct Exchange {
    std::string command;
    std::string reply;
};

Exchange Last(const InstrumentBench& b)
{
    Exchange e;
    for (const mxsim::TranscriptEntry& entry : b.sim->Log().Entries()) {
        if (entry.direction == mxsim::TranscriptEntry::Direction::In) {
            e.command = entry.text;
            e.reply.clear();
        } else {
            e.reply += entry.text;
        }
    }
    return e;
}

double Value(int (MXSDK2ProbeImpl::*getter)(double*), MXSDK2ProbeImpl* p)
{
    double v = -12345.0;
    EXPECT_EQ((p->*getter)(&v), 0);
    return v;
}

std::string Raw(InstrumentBench& b, const char* command)
{
    char reply[256] = {};
    std::size_t size = sizeof reply;
    EXPECT_EQ(b.mx->Command(command, reply, &size), 0) << command << b.Dump();
    return reply;
}

TEST(CommaLocale, TheProcessFormatsWithAComma)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    EXPECT_STREQ(text, "0,5");
}

TEST(CommaLocale, MeasurementValuesKeepTheirFields)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.Configure(), 0) << b.Dump();
    b.OnProbe(1, [](mxsim::Probe& p) {
        p.light.X = 95.047;
        p.light.Y = 100.25;
        p.light.Z = 108.883;
    });
    b.Clear();
    ASSERT_EQ(b.mx->Measure(), 0) << b.Dump();
    const Exchange e = Last(b);
    EXPECT_EQ(e.reply.substr(0, e.reply.find('\r') + 1), "OK00,P1,0,0,0,0,0.12,0.00,95.0470,100.2500,108.8830\r")
        << b.Dump();
    MXSDK2ProbeImpl* p = Peer::Probe(*b.mx, 1);
    EXPECT_NEAR(Value(&MXSDK2ProbeImpl::get_X, p), 95.047, 1e-9);
    EXPECT_NEAR(Value(&MXSDK2ProbeImpl::get_Y, p), 100.25, 1e-9);
    EXPECT_NEAR(Value(&MXSDK2ProbeImpl::get_Z, p), 108.883, 1e-9);
}

TEST(CommaLocale, FlickerConditionsGoOutAndComeBackWithAPoint)
{
    InstrumentBench b(golden::Mx9());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();

    ASSERT_EQ(b.mx->SetJEITAFlickerParams(1, 59.94), 0) << b.Dump();
    Exchange e = Last(b);
    EXPECT_EQ(e.command, "JCS,2,1,1,59.940000");
    EXPECT_EQ(e.reply, "OK00,29.970000,179.820000,59.940000\r");

    ASSERT_EQ(b.mx->SetVRRFlickerParams(1, 2747.6, 10), 0) << b.Dump();
    e = Last(b);
    EXPECT_EQ(e.command, "VCS,1,1,2747.6,10");
    EXPECT_EQ(e.reply, "OK00\r");
    EXPECT_EQ(Raw(b, "VCR,1"), "OK00,2747.600000,10");

    Peer::Property(*b.mx).waveformCircuit = 0;
    Peer::Property(*b.mx).jeitaCircuit = 0;
    ASSERT_EQ(b.mx->SetWaveformParams(1, 100, 2500.5, 0, 0), 0) << b.Dump();
    bool sent = false;
    for (const std::string& c : b.Commands())
        sent |= c == "WCS,1,1,0,0,2500.5,1,100";
    EXPECT_TRUE(sent) << b.Dump();
    EXPECT_EQ(Raw(b, "WCR,1,0,1"), "OK00,0,2500.5,100");
}

}  // namespace
