// Calibration through the instrument object against the simulated
// instrument: a user calibration of a memory channel with targets for all
// four colours (RGB+W matrix) and with white only (single point), the
// analyzer calibration, the calibration measurements and the ND forms of
// the MX-9 family; the exact command text and the state left behind.
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "InstrumentBench.h"
#include "MXSDK2MemoryImpl.h"
#include "ResultCodes.h"
#include "mxsim/instrument_data.h"
#include "mxsim/memory.h"

namespace {

using Peer = MXSDK2MxImplTestPeer;

// The date of a command sent between `before` and now, in the command form
// YYYY,MM,DD,hh,mm,ss: true when `text` ends with one of them.
bool EndsWithDateOfNow(const std::string& text, std::time_t before)
{
    // The clock is read again on each pass, so the range reaches up to the moment of the check and
    // a slow test still finds its second.
    for (std::time_t t = before; t <= std::time(nullptr); ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char date[32];
        std::strftime(date, sizeof date, "%Y,%m,%d,%H,%M,%S", &local);
        const std::string d = date;
        // The length is compared first because the subtraction is unsigned: a text shorter than
        // the date would wrap round to a huge position and make compare throw.
        if (text.size() >= d.size() && text.compare(text.size() - d.size(), d.size(), d) == 0)
            return true;
    }
    return false;
}

// Runs each calibration through the instrument object and then looks at both sides: the commands
// that were sent and the state of the simulator. Start() has to come first, since the other
// helpers use the bench it creates. The memory and probe pointers are obtained from bench->mx and
// are not owned here, so they must not be used once the bench has gone.
class Calibration : public ::testing::Test {
protected:
    void Start(mxsim::Instrument in)
    {
        // Set before the instrument is moved into the bench; after that, changes go through
        // sim->Update.
        in.remoteMode = 1;
        bench = std::make_unique<InstrumentBench>(std::move(in));
        ASSERT_EQ(0, bench->ConfigureAndSettle()) << bench->Dump();
        ASSERT_EQ(0, bench->mx->get_Memory(&memory));
        probe = Peer::Probe(*bench->mx, 1);
        ASSERT_NE(nullptr, probe);
    }
    void SelectChannel(int channel)
    {
        ASSERT_EQ(0, memory->put_ChannelNO(channel));
        // Drops the commands of the set-up and the channel change, so that a test's command list
        // begins with its own first call.
        bench->Clear();
    }
    // Reads the channel from the simulator's own state and not through the SDK, so a value the SDK
    // merely remembers cannot pass for a stored one.
    mxsim::MemoryChannel Channel(int channel)
    {
        return bench->sim->Update(
            [channel](mxsim::Instrument& in) { return mxsim::ReadMemoryChannel(in, *in.FindProbe(1), channel); });
    }
    std::vector<std::string> Commands() { return bench->Commands(); }
    // The commands sent since the last Clear, the first `n` of them.
    std::vector<std::string> First(std::size_t n)
    {
        std::vector<std::string> all = Commands();
        if (all.size() > n)
            all.resize(n);
        return all;
    }

    std::unique_ptr<InstrumentBench> bench;
    MXSDK2MemoryImpl* memory = nullptr;
    MXSDK2ProbeImpl* probe = nullptr;
};

TEST_F(Calibration, MatrixCalibrationOfAChannel)
{
    Start(mxsim::Instrument::ProbeType());
    SelectChannel(5);
    MXSDK2MxImpl& mx = *bench->mx;
    // Opens the user calibration with "UCS,1". Without it, the measurement and the red, green and
    // blue targets below are refused with kMxErrNotNow.
    ASSERT_EQ(0, mx.SetLvxyCalMode());
    EXPECT_EQ(1, probe->m_nLvxyCalMode) << "the display probe mirrors the mode";
    ASSERT_EQ(0, mx.CalibMeasure(0));
    double X = 0;
    ASSERT_EQ(0, probe->get_X(&X));
    EXPECT_NEAR(95.047, X, 1e-4) << "the measurement went to the display probe";
    // Colours are numbered 0 red, 1 green, 2 blue and 3 white, and each has its own command: URD,
    // UGR, UBL and UWT.
    ASSERT_EQ(0, mx.SetLvxyCalData(0, 0.64, 0.33, 20.0));
    ASSERT_EQ(0, mx.SetLvxyCalData(1, 0.30, 0.60, 70.0));
    ASSERT_EQ(0, mx.SetLvxyCalData(2, 0.15, 0.06, 7.2));
    // Taken just before the white target, because the white command and the store command both
    // carry the date.
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(0, mx.SetLvxyCalData(3, 0.3127, 0.329, 123.456));
    ASSERT_EQ(0, mx.Enter()) << bench->Dump();
    const std::vector<std::string> sent = Commands();
    ASSERT_GE(sent.size(), 7u);
    // Each target value fills nine characters, so the number of decimals depends on its size: 0.64
    // is sent as 0.6400000, 20 as 20.000000 and 123.456 as 123.45600.
    EXPECT_EQ((std::vector<std::string>{"UCS,1", "MRD,2", "URD,0,0.6400000,0.3300000,20.000000",
                                        "UGR,0,0.3000000,0.6000000,70.000000", "UBL,0,0.1500000,0.0600000,7.2000000"}),
              std::vector<std::string>(sent.begin(), sent.begin() + 5));
    // The fixed start and the moving date at the end are checked apart. The 5 after UWT is the
    // selected channel.
    EXPECT_EQ(0u, sent[5].find("UWT,5,0,0.3127000,0.3290000,123.45600,")) << sent[5];
    EXPECT_TRUE(EndsWithDateOfNow(sent[5], before)) << sent[5];
    EXPECT_EQ(0u, sent[6].find("ETR,5,")) << sent[6];
    EXPECT_TRUE(EndsWithDateOfNow(sent[6], before)) << sent[6];
    EXPECT_GT(sent.size(), 7u) << "the channel's calibration data are read again";
    const mxsim::MemoryChannel ch = Channel(5);
    EXPECT_EQ(2, ch.calMode) << "RGB+W matrix";
    // The simulator keeps the colours in another order than the SDK's arguments: index 0 is white
    // and index 1 is red.
    EXPECT_NEAR(0.3127, ch.colours[0].x, 1e-9);
    EXPECT_NEAR(20.0, ch.colours[1].lv, 1e-9);
    EXPECT_EQ(0, probe->m_nLvxyCalMode);
    // The calibration has ended: a colour target needs the mode again.
    EXPECT_EQ(kMxErrNotNow, mx.SetLvxyCalData(0, 0.64, 0.33, 20.0));
}

TEST_F(Calibration, SinglePointCalibrationWithWhiteAlone)
{
    Start(mxsim::Instrument::ProbeType());
    SelectChannel(12);
    MXSDK2MxImpl& mx = *bench->mx;
    // White is the one target accepted outside the user mode. It then calibrates the channel at
    // once, with no Enter() to follow.
    ASSERT_EQ(0, mx.SetLvxyCalData(3, 0.31, 0.32, 100.0));
    const std::vector<std::string> sent = Commands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(0u, sent[0].find("UWT,12,0,0.3100000,0.3200000,100.00000,")) << sent[0];
    EXPECT_GT(sent.size(), 1u) << "the channel's data are read again instead of a flag";
    EXPECT_EQ(1, Channel(12).calMode) << "single point";
    // Nothing is open: the instrument refuses to store, with and without the date.
    bench->Clear();
    // Outside the user mode Enter() does not insist on a white target but sends the store command,
    // and sends it once more after the refusal. That makes two commands.
    EXPECT_EQ(510, mx.Enter());
    EXPECT_EQ(2u, Commands().size());
}

TEST_F(Calibration, GuardsSendNothing)
{
    Start(mxsim::Instrument::ProbeType());
    MXSDK2MxImpl& mx = *bench->mx;
    // Channel 0 cannot be calibrated by the user; channel 3 then lifts that guard, so that the
    // codes below come from the others.
    SelectChannel(0);
    EXPECT_EQ(kMxErrChannelZero, mx.SetLvxyCalMode());
    SelectChannel(3);
    EXPECT_EQ(kMxErrNotNow, mx.SetLvxyCalData(0, 0.3, 0.3, 10.0)) << "red needs the user mode";
    EXPECT_EQ(kMxErrNotNow, mx.CalibMeasure(0));
    EXPECT_EQ(kMxErrInvalidArgument, mx.SetLvxyCalData(4, 0.3, 0.3, 10.0));
    // Written out, 1e9 and -1e8 take ten characters and 1e10 takes eleven, more than the nine a
    // target value has in its command.
    EXPECT_EQ(kMxErrTargetChromaticity, mx.SetLvxyCalData(3, 1e9, 0.3, 10.0));
    EXPECT_EQ(kMxErrTargetChromaticity, mx.SetLvxyCalData(3, 0.3, -1e8, 10.0));
    EXPECT_EQ(kMxErrTargetLuminance, mx.SetLvxyCalData(3, 0.3, 0.3, 1e10));
    EXPECT_EQ(kMxErrMx9Only, mx.SetLvxyCalMode(true));
    int kind = 0, nd = 0, a = 0;
    double v = 0;
    EXPECT_EQ(kMxErrMx9Only, mx.GetNDCalibKind(1, &kind, &nd));
    EXPECT_EQ(kMxErrMx9Only, mx.GetNDCalibStatus(&a, &a, &a, &a));
    EXPECT_EQ(kMxErrMx9Only, mx.CalibMeasure(1, 0, 1, &a, &v, &v));
    EXPECT_EQ(kMxErrNotNow, mx.SetAnalyzerCalMode()) << "a colour display mode";
    EXPECT_EQ(kMxErrNotNow, mx.SetAnalyzerCalData(0));
    // The property is set directly, as put_DisplayMode could send a command of its own and spoil
    // the check that nothing was sent. Mode 0 is put back below, before the user mode is opened.
    Peer::Property(mx).displayMode = 6;
    EXPECT_EQ(kMxErrNotNow, mx.SetLvxyCalMode());
    EXPECT_EQ(kMxErrNotNow, mx.Enter());
    Peer::Property(mx).displayMode = 0;
    EXPECT_TRUE(Commands().empty()) << bench->Dump();

    // With the user mode open, the refusals below come from the arguments and no longer from the
    // missing mode.
    ASSERT_EQ(0, mx.SetLvxyCalMode());
    bench->Clear();
    EXPECT_EQ(kMxErrInvalidArgument, mx.CalibMeasure(4));
    // The level ends at 255.
    EXPECT_EQ(kMxErrInvalidArgument, mx.CalibMeasure(0, 256));
    // In the five-argument form the first argument is 3 in the accepted calls, and the colour, the
    // level and the number of measurements follow. Here the 2 in first place is refused, and on
    // the next line the count of 26.
    EXPECT_EQ(kMxErrInvalidArgument, mx.CalibMeasure(2, 0, 1, 1, &a));
    EXPECT_EQ(kMxErrInvalidArgument, mx.CalibMeasure(3, 0, 1, 26, &a));
    EXPECT_EQ(kMxErrNullPointer, mx.CalibMeasure(3, 0, 1, 1, nullptr));
    EXPECT_EQ(kMxErrNotNow, mx.Enter()) << "the user mode without a white target";
    // Simulates a measurement in progress by its flag alone. Both forms of CalibMeasure have to
    // look at it before they send anything.
    Peer::ExtTrigger(mx) = true;
    EXPECT_EQ(kMxErrMeasurementInProgress, mx.CalibMeasure(0));
    EXPECT_EQ(kMxErrMeasurementInProgress, mx.CalibMeasure(0, 10));
    Peer::ExtTrigger(mx) = false;
    EXPECT_TRUE(Commands().empty()) << bench->Dump();
    EXPECT_EQ(0, mx.ResetLvxyCalMode());
    EXPECT_EQ(0, probe->m_nLvxyCalMode);
}

TEST_F(Calibration, MeasurementFormsAndTheirReplies)
{
    Start(mxsim::Instrument::ProbeType());
    SelectChannel(2);
    MXSDK2MxImpl& mx = *bench->mx;
    ASSERT_EQ(0, mx.SetLvxyCalMode());
    bench->Clear();
    // The simulator scales its light by the level: 128 of 255 makes Y = 100 * 128 / 255, about
    // 50.196.
    ASSERT_EQ(0, mx.CalibMeasure(1, 128));
    double Y = 0;
    ASSERT_EQ(0, probe->get_Y(&Y));
    EXPECT_NEAR(100.0 * 128 / 255, Y, 1e-3);
    int warning = -1;
    bench->sim->Update([](mxsim::Instrument& in) { in.settings["calMeasure.okCode"] = "04"; });
    // White at level 255 with five measurements is sent as "MWT,6,5,255": the count goes before
    // the level, the reverse of the call.
    ASSERT_EQ(0, mx.CalibMeasure(3, 3, 255, 5, &warning));
    EXPECT_EQ(1, warning);
    bench->sim->Update([](mxsim::Instrument& in) { in.settings["calMeasure.okCode"] = "06"; });
    // Cleared first, so that the 1 found below can only come from this measurement's reply.
    probe->m_nZeroCalStatus = 0;
    ASSERT_EQ(0, mx.CalibMeasure(3, 2, 10, 1, &warning));
    EXPECT_EQ(0, warning) << "zero calibration due outranks the warning";
    EXPECT_EQ(1, probe->m_nZeroCalStatus);
    EXPECT_EQ((std::vector<std::string>{"MGR,2,0,128", "MWT,6,5,255", "MBL,6,1,10"}), Commands());

    bench->sim->Update([](mxsim::Instrument& in) { in.settings["calMeasure.error"] = "25"; });
    // The same instrument error is reported in two ways: the five-argument form passes it on as
    // 500 + 25, while the short form gives the general measurement failure.
    EXPECT_EQ(525, mx.CalibMeasure(3, 0, 255, 1, &warning));
    EXPECT_EQ(kMxErrMeasurementFailed, mx.CalibMeasure(0));
    ASSERT_EQ(0, probe->get_Y(&Y));
    EXPECT_TRUE(std::isinf(Y)) << "a failed measurement leaves no data";
}

TEST_F(Calibration, StoreCommandFallsBackToAFixedDate)
{
    Start(mxsim::Instrument::ProbeType());
    SelectChannel(7);
    MXSDK2MxImpl& mx = *bench->mx;
    ASSERT_EQ(0, mx.SetLvxyCalMode());
    ASSERT_EQ(0, mx.SetLvxyCalData(3, 0.31, 0.32, 100.0));
    bench->Clear();
    // The simulator now refuses the store with the current date, so Enter() sends it again with
    // the fixed one, which is the second command.
    bench->sim->Update([](mxsim::Instrument& in) { in.settings["etr.dateRefused"] = "1"; });
    ASSERT_EQ(0, mx.Enter()) << bench->Dump();
    const std::vector<std::string> sent = Commands();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ("ETR,7,2023,01,01,00,00,00", sent[1]);
    // Refused twice: 510.
    ASSERT_EQ(0, mx.SetLvxyCalMode());
    // The successful store above ended the calibration, so the mode and the white target have to
    // be set again before the next Enter().
    ASSERT_EQ(0, mx.SetLvxyCalData(3, 0.31, 0.32, 100.0));
    // The count of 2 covers both tries of one Enter(): the current date and the fixed date.
    bench->sim->InjectFor("ETR", mxsim::Fault::Er(10), 2);
    EXPECT_EQ(510, mx.Enter());
    EXPECT_EQ(1, probe->m_nLvxyCalMode) << "a failed store leaves the calibration open";
    // A 3 in reply to the white target gives the same luminance code that the SDK's own range
    // check gives for 1e10.
    bench->sim->InjectFor("UWT", mxsim::Fault::Er(3), 1);
    EXPECT_EQ(kMxErrTargetLuminance, mx.SetLvxyCalData(3, 0.31, 0.32, 100.0));
}

TEST_F(Calibration, AnalyzerCalibrationNeedsAllFourColours)
{
    Start(mxsim::Instrument::ProbeType());
    SelectChannel(4);
    MXSDK2MxImpl& mx = *bench->mx;
    // The analyzer calibration is refused in a colour display mode such as 0, so the mode is
    // changed first, again without a command.
    Peer::Property(mx).displayMode = 2;
    ASSERT_EQ(0, mx.SetAnalyzerCalMode());
    EXPECT_EQ(1, probe->m_nAnalyzerCalMode);
    // Sets red, green and blue only. Enter() then has to refuse without sending, since a store
    // would end a calibration that lacks white.
    for (int colour = 0; colour < 3; ++colour)
        ASSERT_EQ(0, mx.SetAnalyzerCalData(colour));
    EXPECT_EQ(kMxErrAnalyzerColor, mx.SetAnalyzerCalData(4));
    bench->Clear();
    EXPECT_EQ(kMxErrNotNow, mx.Enter()) << "three colours only";
    EXPECT_TRUE(Commands().empty());
    ASSERT_EQ(0, mx.SetAnalyzerCalData(3));
    ASSERT_EQ(0, mx.Enter()) << bench->Dump();
    // The list was cleared before white was set, so index 0 is white's command and index 1 is the
    // store.
    EXPECT_EQ(0u, Commands()[1].find("ETR,4,"));
    EXPECT_EQ(0, probe->m_nAnalyzerCalMode);
    // The mode is held twice, in the probe and in the instrument's properties, and both copies
    // have to be cleared together.
    EXPECT_EQ(0, Peer::Property(mx).analyzerCalMode);
    EXPECT_EQ(kMxErrNotNow, mx.SetAnalyzerCalData(0)) << "the calibration has ended";
}

TEST_F(Calibration, NDCalibrationOfTheMx9Family)
{
    Start(mxsim::Instrument::Mx9A());
    SelectChannel(5);
    MXSDK2MxImpl& mx = *bench->mx;
    // With true, a second command, "UCS,2", follows the "UCS,1" that an ordinary calibration
    // sends. The mode is then left and opened again with false, as the filter measurements below
    // need ND enabled.
    ASSERT_EQ(0, mx.SetLvxyCalMode(true));
    EXPECT_EQ((std::vector<std::string>{"UCS,1", "UCS,2"}), Commands()) << "ND disabled: mode 2";
    ASSERT_EQ(0, mx.ResetLvxyCalMode());
    ASSERT_EQ(0, mx.SetLvxyCalMode(false));
    bench->Clear();
    int judgment = -1;
    double lv = 0, ratio = 0;
    // In this form the ND mode comes first, then the colour, then the number of measurements. ND
    // mode 1 on red with three measurements is sent as "MRD,4,3"; ND mode 0 on white with one is
    // sent as "MWT,3".
    ASSERT_EQ(0, mx.CalibMeasure(1, 0, 3, &judgment, &lv, &ratio)) << bench->Dump();
    EXPECT_EQ(0, judgment);
    EXPECT_NEAR(100.0, lv, 1e-9);
    // The ratio is the reading divided by 0.985: 100 gives about 101.523.
    EXPECT_NEAR(100.0 / 0.985, ratio, 1e-9);
    ASSERT_EQ(0, mx.CalibMeasure(0, 3, 1, &judgment, &lv, &ratio));
    EXPECT_EQ((std::vector<std::string>{"MRD,4,3", "MWT,3"}), Commands());
    int r = -1, g = -1, b = -1, w = -1;
    ASSERT_EQ(0, mx.GetNDCalibStatus(&r, &g, &b, &w));
    EXPECT_EQ(1, r) << "red was measured with the filter";
    EXPECT_EQ(0, g);
    EXPECT_EQ(0, w) << "white in ND mode 0 sets no flag";
    // No white target, but white's ND measurement: the store is taken.
    bench->Clear();
    // White measured in ND mode 1 sets the flag that ND mode 0 left at 0, and that flag lets
    // Enter() pass without a white target.
    ASSERT_EQ(0, mx.CalibMeasure(1, 3, 1, &judgment, &lv, &ratio));
    ASSERT_EQ(0, mx.Enter()) << bench->Dump();
    const std::vector<std::string> sent = Commands();
    ASSERT_GE(sent.size(), 3u);
    // After the store Enter() reads two calibration kinds of the channel, the last two commands
    // sent, and compares them.
    EXPECT_EQ("CMR,5", sent[sent.size() - 2]);
    EXPECT_EQ("TDR,5,2,0", sent.back());
    int kind = -1, ndKind = -1;
    ASSERT_EQ(0, mx.GetNDCalibKind(5, &kind, &ndKind));
    EXPECT_EQ(kind, ndKind);
    // Channel 100 lies beyond the memory channels and is refused.
    EXPECT_EQ(kMxErrMemoryChannel, mx.GetNDCalibKind(100, &kind, &ndKind));
    EXPECT_EQ(kMxErrNullPointer, mx.GetNDCalibKind(5, nullptr, &ndKind));
    // Kinds that differ after the store: 447.
    ASSERT_EQ(0, mx.SetLvxyCalMode(false));
    ASSERT_EQ(0, mx.SetLvxyCalData(3, 0.31, 0.32, 100.0));
    // The changed reply makes the first kind 7, which no longer equals the second, so Enter()
    // fails although the store itself was accepted.
    bench->sim->OnExact("CMR,5", [](mxsim::Context&, const mxsim::Command&) { return mxsim::Reply::Ok("7"); });
    EXPECT_EQ(kMxErrCalibrationType, mx.Enter());
    // The display-mode code of mode 9 is 8.
    Peer::Property(mx).displayMode = 9;
    bench->Clear();
    ASSERT_EQ(0, mx.GetNDCalibKind(5, &kind, &ndKind));
    // The last field of TDR follows the display mode, here 8 where mode 0 gave 0 above.
    EXPECT_EQ("TDR,5,2,8", Commands().back());
}

TEST_F(Calibration, NDJudgmentOfADarkReading)
{
    // The light is changed before Start(), which moves the instrument into the bench. All three
    // values are 0.05, against a luminance of 100 in the test above.
    mxsim::Instrument in = mxsim::Instrument::Mx9A();
    in.probes[0].light.X = 0.05;
    in.probes[0].light.Y = 0.05;
    in.probes[0].light.Z = 0.05;
    Start(in);
    SelectChannel(1);
    ASSERT_EQ(0, bench->mx->SetLvxyCalMode(false));
    int judgment = -1;
    double lv = 0, ratio = 0;
    // A poor judgment is no failure: the call returns 0 and the caller has to look at the
    // judgment, 3 here where a bright reading gave 0.
    ASSERT_EQ(0, bench->mx->CalibMeasure(0, 0, 1, &judgment, &lv, &ratio));
    EXPECT_EQ(3, judgment);
}

TEST(CalibrationRecords, CalendarAndZeroCalibrationEvent)
{
    std::tm t{};
    // The calendar date is turned into the form of std::tm: the year counts from 1900, so 2024
    // becomes 124, and months count from 0, so March becomes 2.
    MXSDK2MxImpl::TmBuild(&t, 2024, 3, 7, 9, 5, 3, 0);
    EXPECT_EQ(124, t.tm_year);
    EXPECT_EQ(2, t.tm_mon);
    EXPECT_EQ(7, t.tm_mday);
    EXPECT_EQ(3, t.tm_sec);
    // A null target has to be tolerated; the check is that the test gets past this call.
    MXSDK2MxImpl::TmBuild(nullptr, 2024, 3, 7, 9, 5, 3, 0);
    struct Seen {
        void* first = nullptr;
        void* user = nullptr;
    } seen;
    // A made-up address, which works because the pointer is only handed through and compared, not
    // followed.
    auto* instrument = reinterpret_cast<MXSDK2Mx*>(0x1234);
    // The callback captures nothing, so what it sees has to travel through the user pointer. The
    // record starts with the instrument pointer, which is why its first bytes are read as one.
    MXSDK2MxImpl::FireExeCalZeroEvent(
        [](void* record, void* user) {
            static_cast<Seen*>(user)->first = *static_cast<MXSDK2Mx**>(record);
            static_cast<Seen*>(user)->user = user;
        },
        instrument, &seen);
    EXPECT_EQ(static_cast<void*>(instrument), seen.first);
    EXPECT_EQ(&seen, seen.user);
    // With no callback registered, the event has to pass without a call.
    MXSDK2MxImpl::FireExeCalZeroEvent(nullptr, instrument, &seen);
}

}  // namespace
