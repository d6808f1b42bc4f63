// The instrument object itself: what it holds before configuration, its
// identity texts and IDs, the display probe, the sync getters, reset and
// destruction, settings reset, and the default flicker sensitivity profile.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CalcFunctions.h"
#include "Golden.h"
#include "InstrumentBench.h"
#include "MXSDK2FlickerSensitivityFactor.h"
#include "MXSDK2MemoryImpl.h"
#include "MXSDK2OutputProbesImpl.h"
#include "MXSDK2ProbesImpl.h"

namespace {

using Peer = MXSDK2MxImplTestPeer;
using mxsim::Instrument;
using mxsim::Probe;

// ---------------------------------------------------------------- profile record

TEST(FlickerProfile, NewRecordIsEmpty)
{
    // A const object without an initializer compiles only while the type has a constructor of its
    // own or default member initializers.
    const tagMXSDK2FlickerSensitivityFactor r;
    EXPECT_EQ(r.lStartFreq100, 0u);
    EXPECT_EQ(r.lEndFreq100, 0u);
    EXPECT_EQ(r.lFreqPitch100, 0u);
    EXPECT_EQ(r.lDataCount, 0u);
    EXPECT_EQ(r.nDataFormat, 0);
    EXPECT_TRUE(r.vecReal.empty() && r.vecImag.empty() && r.vecGain.empty() && r.vecPhase.empty());
    EXPECT_EQ(tagMXSDK2FlickerSensitivityFactor::lMaxEndFreq100, 200000);
    EXPECT_EQ(tagMXSDK2FlickerSensitivityFactor::lMaxValue10000, 100000);
}

TEST(FlickerProfile, DefaultIsTheStandardCurveFrom0To65Hz)
{
    const MXSDK2MxImpl mx(nullptr);
    const tagMXSDK2FlickerSensitivityFactor& p = mx.DefaultFlickerProfile();
    EXPECT_EQ(p.lStartFreq100, 0u);
    EXPECT_EQ(p.lEndFreq100, 6500u);
    EXPECT_EQ(p.lFreqPitch100, 1u);
    // Both ends count: (6500 - 0) / 1 + 1 = 6501 points, with frequencies held in hundredths of a
    // hertz, so 6500 is 65 Hz.
    EXPECT_EQ(p.lDataCount, 6501u);
    EXPECT_EQ(p.nDataFormat, 0);
    ASSERT_EQ(p.vecGain.size(), 6501u);
    ASSERT_EQ(p.vecPhase.size(), 6501u);
    EXPECT_TRUE(p.vecReal.empty() && p.vecImag.empty());
    CalcFunctions calc(false);
    std::vector<double> standard(6501);
    // The function gets a bare pointer and no length, so the vector must already have all 6501
    // elements. The curve is then compared for exact equality, with no rounding tolerance.
    ASSERT_EQ(calc.CalculateGetFlickerWeightsData(0, standard.data()), 0);
    EXPECT_EQ(p.vecGain, standard);
    // ASSERT stops at the first nonzero phase instead of reporting up to 6501 failures.
    for (double phase : p.vecPhase)
        ASSERT_EQ(phase, 0.0);
}

// ---------------------------------------------------------------- before configuration

TEST(InstrumentObject, NotConfigured)
{
    MXSDK2MxImpl mx(nullptr);
    MXSDK2ProbesImpl* probes = nullptr;
    MXSDK2OutputProbesImpl* outputs = nullptr;
    MXSDK2MemoryImpl* memory = nullptr;
    MXSDK2ProbeImpl* probe = nullptr;
    EXPECT_EQ(mx.get_Probes(&probes), 425);
    EXPECT_EQ(mx.get_OutputProbes(&outputs), 425);
    EXPECT_EQ(mx.get_Memory(&memory), 425);
    // On the same unconfigured object a valid pointer gives 425, so a null pointer is refused
    // ahead of the missing configuration.
    EXPECT_EQ(mx.get_Probes(nullptr), 410);
    EXPECT_EQ(mx.get_SingleProbe(&probe), 401);  // not configured for a single probe
    // With this set, the call passes the single-probe check that gave 401 and gets as far as the
    // missing probe, hence 425.
    mx.SetAutoConfig(1);
    EXPECT_EQ(mx.get_SingleProbe(&probe), 425);
    int number = 0;
    EXPECT_EQ(mx.get_Number(&number), 0);
    // The variable started at 0, so -1 shows that the getter succeeds and writes its unconfigured
    // value.
    EXPECT_EQ(number, -1);
    EXPECT_EQ(mx.get_TypeNO(nullptr), 410);
    // Commands without a port are refused, nothing crashes.
    EXPECT_NE(mx.put_RemoteMode(1), 0);
    EXPECT_NE(mx.Measure(), 0);
    mx.ResetMx();
    mx.ResetMx();  // a second reset does nothing
}

TEST(InstrumentObject, DestroyingAnUnconfiguredObjectSendsNothing)
{
    InstrumentBench b(golden::Mx7Body());
    // This reset() belongs to the smart pointer and destroys the object, unlike ResetMx(), which
    // leaves it usable. The bench outlives it, so its command list can still be read.
    b.mx.reset();
    EXPECT_TRUE(b.Commands().empty());
}

TEST(InstrumentObject, ResetSendsRemoteOffOnceAndReleasesEverything)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0);
    b.mx->ResetMx();
    b.mx->ResetMx();
    // An exact match on the whole list proves two things: the second reset sent nothing, and
    // ConfigureAndSettle left no commands of its own in the list.
    EXPECT_EQ(b.Commands(), std::vector<std::string>{"COM,0"});
    MXSDK2ProbesImpl* probes = nullptr;
    // After the reset the getter answers as on an object that was never configured.
    EXPECT_EQ(b.mx->get_Probes(&probes), 425);
    EXPECT_TRUE(Peer::Probes(*b.mx).empty());
}

// ---------------------------------------------------------------- identity

TEST(Identity, TextsAndTheSizeRule)
{
    Instrument in = golden::Mx7Body();
    in.modelName = " MX-DP8 ";  // blanks around the unit name are not part of it
    InstrumentBench b(in);
    ASSERT_EQ(b.ConfigureAndSettle(), 0);
    char text[32];
    // The size goes in as the buffer's capacity and can be overwritten by the call, so it is set
    // again before each getter.
    unsigned long size = sizeof text;
    EXPECT_EQ(b.mx->get_MXType(text, &size), 0);
    EXPECT_STREQ(text, "MX-DP8");
    size = sizeof text;
    EXPECT_EQ(b.mx->get_MXVersion(text, &size), 0);
    EXPECT_STREQ(text, "Ver.1.75.0000");
    // The version is asked only once; the model on every call.
    b.Clear();
    size = sizeof text;
    EXPECT_EQ(b.mx->get_MXVersion(text, &size), 0);
    EXPECT_TRUE(b.Commands().empty());
    // A buffer of exactly the length + 1 takes the text; one less gets the size.
    size = 9;
    EXPECT_EQ(b.mx->get_SerialNO(text, &size), 0);
    EXPECT_STREQ(text, "12345678");
    size = 8;
    EXPECT_EQ(b.mx->get_SerialNO(text, &size), 430);
    EXPECT_EQ(size, 9u);
    size = sizeof text;
    EXPECT_EQ(b.mx->get_PortID(text, &size), 0);
    EXPECT_EQ(std::string(text), b.portName);  // RS-232C: the device path
    int type = 0;
    EXPECT_EQ(b.mx->get_TypeNO(&type), 0);
    EXPECT_EQ(type, 100);
    EXPECT_TRUE(b.mx->IsBodyType());
}

TEST(Identity, InstrumentIds)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0);
    EXPECT_EQ(b.mx->put_ID(nullptr), 417);
    EXPECT_EQ(b.mx->put_ID(""), 417);
    // The default form "MX" + a number is reserved.
    for (const char* reserved : {"MX1", "MX12"})
        EXPECT_EQ(b.mx->put_ID(reserved), 403) << reserved;
    // An ID already held in the alias table, here under number 7, is refused with the same 403 as
    // a reserved one.
    b.aliases.SetAliasID(7, "TAKEN");
    EXPECT_EQ(b.mx->put_ID("TAKEN"), 403);
    // MX12 was refused above but MX012 passes: the leading zero takes it out of the reserved form.
    EXPECT_EQ(b.mx->put_ID("MX012"), 0);
    EXPECT_TRUE(b.mx->IsIDEqualTo("MX012"));
    char text[8];
    // Five characters plus the terminator, the smallest size that works.
    unsigned long size = 6;
    EXPECT_EQ(b.mx->get_ID(text, &size), 0);
    EXPECT_STREQ(text, "MX012");
    // A lone zero, a letter in place of the number and a letter after it each fall outside the
    // reserved form.
    for (const char* free : {"MX0", "MXa", "MX1a"})
        EXPECT_EQ(b.mx->put_ID(free), 0) << free;
}

// ---------------------------------------------------------------- display probe

TEST(DisplayProbe, ByNumberOrId)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0);
    // A bare number and the P form name the same probe: "3" goes out as DPR,3 and reads back as
    // P3.
    EXPECT_EQ(b.mx->put_DisplayProbe("3"), 0);
    EXPECT_EQ(b.Commands(), std::vector<std::string>{"DPR,3"});
    char id[4];
    unsigned long size = 3;
    EXPECT_EQ(b.mx->get_DisplayProbe(id, &size), 0);
    EXPECT_STREQ(id, "P3");
    // P3 needs three bytes with its terminator, so 2 is refused and the needed size is written
    // back.
    size = 2;
    EXPECT_EQ(b.mx->get_DisplayProbe(id, &size), 430);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(b.mx->put_DisplayProbe("P10"), 0);
    EXPECT_EQ(b.Commands().back(), "DPR,10");
    // Emptied here so that the last check covers just the refused calls below.
    b.Clear();
    // A valid digit followed by a control character is refused as a whole; the leading 1 is not
    // taken as probe 1.
    EXPECT_EQ(b.mx->put_DisplayProbe("1\x01"), 422);
    EXPECT_EQ(b.mx->put_DisplayProbe(nullptr), 422);
    EXPECT_NE(b.mx->put_DisplayProbe("4"), 0);  // not a probe of the instrument
    EXPECT_TRUE(b.Commands().empty());
}

// ---------------------------------------------------------------- sync getters

TEST(SyncMode, InternalFrequencyReadsAsOneValue)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0);
    SMxStatus& s = Peer::Property(*b.mx);
    // Written straight into the snapshot, so the getter is tested without a sync command being
    // sent first.
    s.syncMode = 4;
    // The one-value form has to carry mode and frequency in a single double. "59.94" and "0.3"
    // come back as the frequency, but "30" comes back as 4.0, which equals the sync mode set
    // above.
    for (const auto& k : std::vector<std::pair<const char*, double>>{{"59.94", 59.94}, {"30", 4.0}, {"0.3", 0.3}}) {
        s.syncFrequencyText = k.first;
        double v = 0.0;
        EXPECT_EQ(b.mx->get_SyncMode(&v), 0);
        EXPECT_DOUBLE_EQ(v, k.second) << k.first;
    }
    int mode = -1;
    double f = 0.0;
    // The two-value overload returns mode and frequency separately; 0.3 is the text left by the
    // last pass of the loop.
    EXPECT_EQ(b.mx->get_SyncMode(&mode, &f), 0);
    EXPECT_EQ(mode, 4);
    EXPECT_DOUBLE_EQ(f, 0.3);
    s.syncMode = 2;  // external: the frequency measured now
    EXPECT_EQ(b.mx->get_SyncMode(&mode, &f), 0);
    EXPECT_EQ(b.Commands().back(), "STR,16");
    // The snapshot text still says 0.3, so 59.94 can only come from the reply to STR,16.
    EXPECT_DOUBLE_EQ(f, 59.94);
}

// ---------------------------------------------------------------- colour and flicker mix

TEST(Predicates, ColourAndFlickerMixedAcrossProbes)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0);
    // The predicate looks for a mixture, so the test starts with the object and its probes all in
    // mode 0, moves probe 3 alone to mode 8, and then moves everything to 8. Only the middle state
    // is true; mode 8 everywhere is not a mix.
    Peer::Property(*b.mx).displayMode = 0;
    for (auto& entry : Peer::Probes(*b.mx))
        entry.second->m_sMxStatus.displayMode = 0;
    EXPECT_FALSE(b.mx->IsDPColorFlickerMeas());
    Peer::Probe(*b.mx, 3)->m_sMxStatus.displayMode = 8;
    EXPECT_TRUE(b.mx->IsDPColorFlickerMeas());
    Peer::Property(*b.mx).displayMode = 8;
    for (auto& entry : Peer::Probes(*b.mx))
        entry.second->m_sMxStatus.displayMode = 8;
    EXPECT_FALSE(b.mx->IsDPColorFlickerMeas());
}

// ---------------------------------------------------------------- settings reset

TEST(InitSettings, ResetsAndPutsTheConnectionStateBack)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0);
    EXPECT_EQ(b.mx->InitSettings(), 0) << b.Dump();
    const std::vector<std::string> c = b.Commands();
    // Must stop the test when it fails, because the lines below index into the list.
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(c[0], "RST,0,2");
    EXPECT_EQ(c[1], "RST,0,3");
    // The two resets are pinned to the front of the list, but DPR,1 is searched for, so other
    // commands may stand between them. From there the order is strict: display probe, channel,
    // then OPR.
    const auto dpr = std::find(c.begin(), c.end(), "DPR,1");
    ASSERT_NE(dpr, c.end()) << b.Dump();
    // The channel goes out blank-padded to two places.
    ASSERT_LT(dpr + 2, c.end());
    EXPECT_EQ(*(dpr + 1), "MCH, 0");
    // Only the command name is compared; its parameters are left open.
    EXPECT_EQ((dpr + 2)->substr(0, 4), "OPR,");
    EXPECT_EQ(Peer::Property(*b.mx).asyncWaveformSetting, 0);
}

}  // namespace
