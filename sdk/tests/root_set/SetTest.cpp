// The instrument set against two and three simulated instruments: look-ups
// and IDs, settings sent to every instrument, and the simultaneous
// measurement with its parallel receive.
#include <functional>

#include "MXSDK2OutputProbesImpl.h"
#include "MxTestPeer.h"
#include "RootBench.h"

namespace {

using namespace rootbench;

// The fixture connects numbers 1, 4 and 9, which sit at positions 1, 2 and 3, so a test that mixes
// up number and position fails.
class ThreeInstruments : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            b.Add(Link::PtyUsb);
        ASSERT_EQ(b.Connect(0, 1), 0);
        ASSERT_EQ(b.Connect(1, 4), 0);  // numbers with gaps: positions are not numbers
        ASSERT_EQ(b.Connect(2, 9), 0);
        set = b.Set();
        ASSERT_NE(set, nullptr);
        // Connecting has already sent commands. With the logs emptied, a test can compare a whole
        // log with just the commands it caused.
        for (auto& in : b.instruments)
            in->Clear();
    }
    Bench b;
    MXSDK2MxsImpl* set = nullptr;
};

// The codes keep the causes apart: 410 for a null output pointer, 402 for a position out of range,
// 421 for an unknown number and 422 for an unknown alias.
TEST_F(ThreeInstruments, LookUps)
{
    MXSDK2MxImpl* mx = nullptr;
    int count = 0;
    EXPECT_EQ(set->get_Count(nullptr), 410);
    EXPECT_EQ(set->get_Count(&count), 0);
    EXPECT_EQ(count, 3);
    // With three instruments the valid positions are 1 to 3, so 0 and 4 are the nearest values
    // outside. Both refusals must leave the output pointer untouched.
    EXPECT_EQ(set->get_Item(0, &mx), 402);
    EXPECT_EQ(set->get_Item(4, &mx), 402);
    EXPECT_EQ(mx, nullptr);
    EXPECT_EQ(set->get_Item(1, nullptr), 410);
    ASSERT_EQ(set->get_Item(2, &mx), 0);
    int number = 0;
    mx->get_Number(&number);
    EXPECT_EQ(number, 4);
    // 2 is a valid position but no instrument's number, so this look-up must not fall back to
    // positions.
    EXPECT_EQ(set->get_ItemOfNumber(2, &mx), 421);
    ASSERT_EQ(set->get_ItemOfNumber(9, &mx), 0);
    mx->get_Number(&number);
    EXPECT_EQ(number, 9);
    EXPECT_EQ(set->get_Item("MX4", &mx), 0);
    EXPECT_EQ(mx, b.Mx(4));
    EXPECT_EQ(set->get_Item("MX2", &mx), 422);
    // The cast selects the look-up by name. A null name counts as an unknown alias, 422, and not
    // as a null output pointer, 410.
    EXPECT_EQ(set->get_Item(static_cast<const char*>(nullptr), &mx), 422);
    EXPECT_EQ(set->get_Item("MX4", nullptr), 410);
    // Looking up sends nothing.
    for (auto& in : b.instruments)
        EXPECT_TRUE(in->Commands().empty());
}

TEST_F(ThreeInstruments, SetMxIDRenamesWithoutSending)
{
    // 417 refuses a null or empty alias, 407 the number 0, and 403 an alias that another number
    // already has.
    EXPECT_EQ(set->SetMxID(4, nullptr), 417);
    EXPECT_EQ(set->SetMxID(4, ""), 417);
    EXPECT_EQ(set->SetMxID(0, "Left"), 407);
    EXPECT_EQ(set->SetMxID(4, "MX1"), 403);  // instrument 1's alias
    ASSERT_EQ(set->SetMxID(4, "Left"), 0);
    // Uniqueness covers new names as well as the default ones: "Left" now belongs to number 4.
    EXPECT_EQ(set->SetMxID(9, "Left"), 403);
    MXSDK2MxImpl* mx = nullptr;
    ASSERT_EQ(set->get_Item("Left", &mx), 0);
    EXPECT_EQ(mx, b.Mx(4));
    // The new alias replaces the old one, so the default name no longer finds the instrument.
    EXPECT_EQ(set->get_Item("MX4", &mx), 422);
    // A number nobody uses may be named too.
    EXPECT_EQ(set->SetMxID(6, "Spare"), 0);
    // The alias is stored, but no instrument is connected as number 6, so the look-up still
    // answers 422.
    EXPECT_EQ(set->get_Item("Spare", &mx), 422);
    for (auto& in : b.instruments)
        EXPECT_TRUE(in->Commands().empty());
}

// A failing instrument stops nobody: every instrument gets the command and
// the first failure in number order is the result.
TEST_F(ThreeInstruments, BroadcastReachesEveryInstrumentAndReturnsTheFirstFailure)
{
    // An instrument error n comes back as 500 + n. Numbers 4 and 9 fail with 11 and 12, so the
    // broadcast returns 511 and not 512.
    b.instruments[1]->sim->InjectFor("COM,1", mxsim::Fault::Er(11));
    b.instruments[2]->sim->InjectFor("COM,1", mxsim::Fault::Er(12));
    EXPECT_EQ(set->put_RemoteMode(1), 511);
    for (auto& in : b.instruments)
        EXPECT_EQ(in->Commands(), std::vector<std::string>{"COM,1"});

    // Now the very first instrument fails, with 13 and so 513; the other two must still get the
    // command.
    b.instruments[0]->sim->InjectFor("MDS", mxsim::Fault::Er(13));
    for (auto& in : b.instruments)
        in->Clear();
    EXPECT_EQ(set->put_DisplayMode(1), 513);
    // Looks for the command anywhere in the log, so other commands sent along with it do not
    // matter.
    for (auto& in : b.instruments)
        EXPECT_TRUE(in->Received("MDS,1")) << in->sim->Log().Dump();

    for (auto& in : b.instruments)
        in->Clear();
    // The faults were set for "COM,1" only, so this command meets none of them and the result is
    // 0.
    EXPECT_EQ(set->put_RemoteMode(2), 0);
    for (auto& in : b.instruments)
        EXPECT_EQ(in->Commands(), std::vector<std::string>{"COM,2"});
}

// A memory-channel broadcast reaches every probe of every instrument.
TEST_F(ThreeInstruments, ChannelBroadcastReachesEveryProbe)
{
    EXPECT_EQ(set->put_ChannelNO(7), 0);
    // Each body has a single probe, number 1, and the channel is padded to two characters, hence
    // the blank before the 7.
    for (auto& in : b.instruments)
        EXPECT_TRUE(in->Received("MCH,1, 7")) << in->sim->Log().Dump();
    b.instruments[1]->sim->InjectFor("MCH", mxsim::Fault::Er(14));
    b.instruments[2]->sim->InjectFor("MCH", mxsim::Fault::Er(15));
    for (auto& in : b.instruments)
        in->Clear();
    // Numbers 4 and 9 fail with 14 and 15; the lower number decides, so the result is 514.
    EXPECT_EQ(set->put_ChannelNO(8), 514);
    for (auto& in : b.instruments)
        EXPECT_TRUE(in->Received("MCH,1, 8")) << in->sim->Log().Dump();
}

// Every operation of an empty set answers 211 and calls nothing.
TEST(EmptySet, EveryBroadcastAnswers211)
{
    // Built on its own, without a root, so it holds no instruments.
    MXSDK2MxsImpl set;
    double values[4] = {1.0, 1.0, 1.0, 1.0};
    // The calls capture the set and the values by reference, and both outlive the list. The file
    // to load does not exist, yet 211 is expected there too, so the empty set must be noticed
    // before the file is opened.
    const std::vector<std::function<int()>> calls = {
        [&] { return set.put_SyncMode(60.0); },
        [&] { return set.put_SyncMode(4, 60.0); },
        [&] { return set.put_DisplayMode(1); },
        [&] { return set.put_AveragingMode(1); },
        [&] { return set.put_BrightnessUnit(1); },
        [&] { return set.put_RemoteMode(1); },
        [&] { return set.put_ExtlTrgrMeasDelay(10); },
        [&] { return set.EnableExtlTrgrMeas(true, false); },
        [&] { return set.SetJEITAFlickerParams(1.0); },
        [&] { return set.SetJEITAFlickerParams(1.0, 6); },
        [&] { return set.SetJEITAFlickerParams(1, 1.0); },
        [&] { return set.OpenShutterForProbes(0); },
        [&] { return set.CloseShutterForProbes(0); },
        [&] { return set.SetBaudRate(38400); },
        [&] { return set.SetCurrentFlickerSensitivityFactorProfile(0); },
        [&] { return set.SetFlickerSensitivityFactorAttribs(1, 1.0, 4.0, 1.0, 4); },
        [&] { return set.SetFlickerSensitivityFactorData(1, 4, values); },
        [&] { return set.SetFlickerSensitivityFactorData(1, 4, 0, values, values); },
        [&] { return set.LoadFlickerSensitivityFactorFromFile(1, "/nonexistent"); },
        [&] { return set.SetLEDDspMode(1); },
        [&] { return set.SetColorFlickerMeas(1); },
        [&] { return set.InitSettings(); },
        [&] { return set.put_NegativeValue(1); },
        [&] { return set.SetMesSwitch(1); },
        [&] { return set.SetWaveformParams(10, 1, 0); },
        [&] { return set.SetWaveformParams(0, 10, 1, 0, 1); },
        [&] { return set.SetWaveformParams(1, 1024, 3000.0, 1, 1); },
        [&] { return set.SetWaveformConditionSwitch(1); },
        [&] { return set.SetWaveformFilterType(1); },
        [&] { return set.SetLPFCutoffFrequency(100); },
        [&] { return set.SetCutoffFrequencyMode(1, 100); },
        [&] { return set.DetectEmissionFrequency(); },
        [&] { return set.DetectVSync(60.0); },
        [&] { return set.put_IntegrationMode(1); },
        [&] { return set.put_IntegrationMode(1, 1); },
        [&] { return set.put_ExternalSignalVoltage(1); },
        [&] { return set.SetVRRFlickerParams(0, 60.0, 2); },
        [&] { return set.SetVRRFlickerTrendInterval(0.2); },
        [&] { return set.put_ChannelNO(1); },
        [&] { return set.put_ChannelID("ID"); },
        [&] { return set.SetChannelID("ID"); },
        [&] { return set.Measure(); },
        [&] { return set.Measure(100); },
        [&] { return set.SendMsr(-1, false); },
        [&] { return set.CalZero(); },
        [&] { return set.CalZero(true); },
    };
    // The index in the message counts from 0 in the order of the list and tells which call failed.
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i](), 211) << "call " << i;
    // Receiving is the exception and so is not in the list: with nothing sent it answers 401.
    EXPECT_EQ(set.ReceiveMsr(false), 401);
}

TEST_F(ThreeInstruments, ReceiveWithNothingPendingIs401)
{
    EXPECT_EQ(set->ReceiveMsr(false), 401);
    EXPECT_EQ(set->ReceiveMsr(true), 401);
    // A successful send marks the set as pending, the first receive clears the mark, and a second
    // receive is refused with 401 again.
    ASSERT_EQ(set->SendMsr(-1, false), 0);
    EXPECT_TRUE(MXSDK2MxsImplTestPeer::Pending(*set));
    EXPECT_EQ(set->ReceiveMsr(false), 0);
    EXPECT_FALSE(MXSDK2MxsImplTestPeer::Pending(*set));
    EXPECT_EQ(set->ReceiveMsr(false), 401);
    for (int n : {1, 4, 9})
        EXPECT_NEAR(ProbeX(b.Mx(n)), 95.047, 1e-3);
}

// One instrument in external-trigger measurement mode: nothing is sent to
// any instrument, and nothing is pending.
TEST_F(ThreeInstruments, ExternalTriggerModeRefusesTheSimultaneousMeasurement)
{
    // Sets the flag directly in the instrument object, so no command reaches the log. Number 4 is
    // the middle one: the set has to check all instruments before it sends to number 1.
    auto& triggerMode = MXSDK2MxImplTestPeer::ExtTrigger(*b.Mx(4));
    triggerMode = true;
    EXPECT_EQ(set->SendMsr(-1, false), 436);
    EXPECT_EQ(set->ReceiveMsr(false), 401);
    EXPECT_EQ(set->Measure(), 436);
    for (auto& in : b.instruments)
        EXPECT_TRUE(in->Commands().empty()) << in->sim->Log().Dump();
    // Once the flag is cleared the same set measures again, so the refusals left nothing behind
    // that blocks it.
    triggerMode = false;
    EXPECT_EQ(set->Measure(), 0);
}

// The sends go out back to back and the replies are awaited in parallel:
// instruments answering after 1 s and 2 s take about 2 s together.
TEST(Simultaneous, ParallelReceiveTakesAsLongAsTheSlowestInstrument)
{
    Bench b;
    ASSERT_TRUE(b.ConnectBodies(2));
    MXSDK2MxsImpl* set = b.Set();
    b.instruments[0]->sim->InjectFor("MES", mxsim::Fault::Delay(1000));
    b.instruments[1]->sim->InjectFor("MES", mxsim::Fault::Delay(2000));
    // Started after connecting, so only the measurement is timed.
    const auto start = Clock::now();
    EXPECT_EQ(set->Measure(), 0);
    const long took = MsSince(start);
    // The lower bound shows that the 2 s reply was really awaited, with 100 ms of tolerance. The
    // upper bound leaves 700 ms for a slow machine and still lies below the 3 s of a receive in
    // sequence.
    EXPECT_GE(took, 1900);
    EXPECT_LT(took, 2700);  // one after the other would take 3 s
    EXPECT_NEAR(ProbeX(b.Mx(1)), 95.047, 1e-3);
    EXPECT_NEAR(ProbeX(b.Mx(2)), 95.047, 1e-3);
    EXPECT_EQ(MXSDK2MxsImplTestPeer::SendResult(*set, 1), 0);
    EXPECT_EQ(MXSDK2MxsImplTestPeer::SendResult(*set, 2), 0);
}

// Two instruments with different numbers of output probes, each measured
// with its own: every output probe gets its values.
TEST(Simultaneous, EachInstrumentMeasuresItsOwnOutputProbes)
{
    Bench b;
    mxsim::Instrument three = mxsim::Instrument::Body(
        "50000005", {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(3, 810, "33333333"),
                     mxsim::Probe::Make(6, 810, "66666666")});
    // The index counts the body's probes from 0, so 1 and 2 are probe numbers 3 and 6. Probe
    // number 1 keeps the default X of 95.047.
    three.probes[1].light.X = 20.0;
    three.probes[2].light.X = 30.0;
    b.Add(Link::PtyUsb, three);
    b.Add(Link::PtyUsb);
    ASSERT_EQ(b.Connect(0, 1), 0);
    ASSERT_EQ(b.Connect(1, 2), 0);
    MXSDK2OutputProbesImpl* outputs = nullptr;
    ASSERT_EQ(b.Mx(1)->get_OutputProbes(&outputs), 0);
    int count = 0;
    outputs->get_Count(&count);
    // Connected with the default probes argument "0", the instrument has all three of its probes
    // as output probes.
    EXPECT_EQ(count, 3);
    ASSERT_EQ(b.Set()->Measure(), 0);
    MXSDK2ProbesImpl* probes = nullptr;
    ASSERT_EQ(b.Mx(1)->get_Probes(&probes), 0);
    const double expected[] = {95.047, 20.0, 30.0};
    // Goes by position and not by probe number: number 6 is at position 3 and is compared with
    // expected[2], 30.0.
    for (int position = 1; position <= 3; ++position) {
        MXSDK2ProbeImpl* probe = nullptr;
        ASSERT_EQ(probes->get_Item(position, &probe), 0);
        double x = 0.0;
        EXPECT_EQ(probe->get_X(&x), 0);
        EXPECT_NEAR(x, expected[position - 1], 1e-3) << "probe position " << position;
    }
    EXPECT_NEAR(ProbeX(b.Mx(2)), 95.047, 1e-3);
}

// The second instrument's send fails (it has no output probe): the first
// instrument, which got the command, has its reply read, so that its next
// command finds its own answer.
TEST(Simultaneous, PartialSendFailureStillReadsTheRepliesSent)
{
    Bench b;
    ASSERT_TRUE(b.ConnectBodies(2));
    MXSDK2OutputProbesImpl* outputs = nullptr;
    ASSERT_EQ(b.Mx(2)->get_OutputProbes(&outputs), 0);
    // Removing the output probes makes the send to number 2 fail with 429 before a measuring
    // command goes out.
    ASSERT_EQ(outputs->RemoveAll(), 0);
    // The delay makes the first reply arrive well after the second send has failed, so Measure has
    // to wait for it despite the error.
    b.instruments[0]->sim->InjectFor("MES", mxsim::Fault::Delay(300));
    for (auto& in : b.instruments)
        in->Clear();
    MXSDK2MxsImpl* set = b.Set();
    EXPECT_EQ(set->Measure(), 429);
    EXPECT_FALSE(MXSDK2MxsImplTestPeer::Pending(*set));
    // The set keeps a result for each number, so the instrument that was measured shows 0 although
    // the whole call returned 429.
    EXPECT_EQ(MXSDK2MxsImplTestPeer::SendResult(*set, 1), 0);
    EXPECT_EQ(MXSDK2MxsImplTestPeer::SendResult(*set, 2), 429);
    // Compares only the first three characters, so a measuring command with any arguments would be
    // caught.
    for (const std::string& c : b.instruments[1]->Commands())
        EXPECT_NE(c.substr(0, 3), "MES");
    EXPECT_NEAR(ProbeX(b.Mx(1)), 95.047, 1e-3);  // the reply was read into the probe
    char model[32];
    unsigned long size = sizeof model;
    ASSERT_EQ(b.Mx(1)->get_MXType(model, &size), 0);
    EXPECT_STREQ(model, "MX-DP8");
    // Measure has already collected the one reply that was due, so a separate receive finds
    // nothing pending.
    EXPECT_EQ(set->ReceiveMsr(false), 401);
}

}  // namespace
