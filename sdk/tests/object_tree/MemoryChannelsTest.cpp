// Memory channels against the simulated instrument: channel selection and
// status reads with their exact transcripts, the temporary switches of
// display mode and output probes restored on every path, the TDR fields of
// both series, and the reads served from the cache.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TreeBench.h"

namespace {

// Checks how b.memory selects memory channels, reads their status into records and serves later
// calls from those records. A status read sends STR,0, then MDS,0 if the display mode requires it,
// then OPR and TDR for the probes wanted, and finally OPR and MDS to put the outputs and mode
// back. The expected transcripts are built from Tdr and compared whole, so an extra, lost or
// reordered command fails the test. Test data and display modes are set directly in the simulator,
// which leaves the transcript untouched, and Clear separates preparation from the calls being
// checked.
std::string Tdr(int channel, int form = 1)
{
    return "TDR," + std::to_string(channel) + "," + std::to_string(form) + ",0\r";
}

// Two probes, both output probes; the display probe is probe 1.
class Channels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_BENCH(b);
        b.SelectOutputs("1 2");
    }
    tagMXSDK2MemoryStatus Cached(int probe, int channel)
    {
        tagMXSDK2MemoryStatus r;
        r.reset();
        // The call returns 0 for a channel that has never been read as well. Tests recognise such
        // a record by nCalProbeSNO being -1.
        EXPECT_EQ(0, b.memory->GetMemoryCHData(probe, channel, &r));
        return r;
    }
    void SetDisplayMode(int mode)
    {
        // The change bypasses the library, which can learn the mode from the reply to STR,0. It is
        // set on probe 1 because that is the display probe.
        b.Sim([mode](mxsim::Instrument& in) { in.FindProbe(1)->settings["display"] = std::to_string(mode); });
    }
    std::string SimDisplayMode()
    {
        return b.Sim([](mxsim::Instrument& in) { return in.FindProbe(1)->settings["display"]; });
    }
    std::vector<int> SimOutputs()
    {
        return b.Sim([](mxsim::Instrument& in) { return in.outputProbes; });
    }

    TreeBench b{BodyWith({1, 2})};
};

// SetMemory only records the current channel: nothing is sent, and the
// text it is given is not used.
TEST_F(Channels, SetMemoryRecordsTheChannelWithoutACommand)
{
    b.Clear();
    b.memory->SetMemory(12, "ignored");
    EXPECT_EQ("", b.Sent());
    int channel = -1;
    EXPECT_EQ(0, b.memory->get_ChannelNO(&channel));
    EXPECT_EQ(12, channel);
    EXPECT_EQ(0, b.SimChannel(1)) << "the instrument keeps its channel";
}

TEST_F(Channels, SelectingAChannelSendsItBlankPaddedAndReadsTheStaleStatusOfEveryProbe)
{
    ASSERT_EQ(0, b.memory->put_ChannelNO(7)) << b.Dump();
    // The channel is padded to two places, so 7 goes out as " 7" and 42 fills the field. Each
    // probe is read at its own current channel: 7 for probe 1, still 0 for probe 2.
    EXPECT_EQ("MCH, 7\rSTR,0\rOPR,1\r" + Tdr(7) + "OPR,2\r" + Tdr(0) + "OPR,12\r", b.Sent());
    EXPECT_EQ(7, b.SimChannel(1));
    int channel = -1;
    EXPECT_EQ(0, b.memory->get_ChannelNO(&channel));
    EXPECT_EQ(7, channel);
    EXPECT_EQ(7, b.Probe(1)->m_sMxStatus.memoryChannel);
    EXPECT_EQ(7, int(b.records[1].nChannelNo));
    EXPECT_EQ(0, int(b.records[2].nChannelNo));

    b.Clear();
    ASSERT_EQ(0, b.memory->put_ChannelNO(42));
    // Probe 2's channel 0 was read a moment ago, yet it is read again: one stale record starts a
    // read of both output probes.
    EXPECT_EQ("MCH,42\rSTR,0\rOPR,1\r" + Tdr(42) + "OPR,2\r" + Tdr(0) + "OPR,12\r", b.Sent());
    EXPECT_EQ(42, int(b.records[1].nChannelNo));

    // Channel 7 is cached now: only the selection goes out.
    b.Clear();
    ASSERT_EQ(0, b.memory->put_ChannelNO(7));
    EXPECT_EQ("MCH, 7\r", b.Sent());
    // With no TDR sent, the current record has to be refilled from the cache, or it would still
    // show channel 42.
    EXPECT_EQ(7, int(b.records[1].nChannelNo));

    // Stale records are read again.
    b.memory->ResetCalData();
    b.Clear();
    ASSERT_EQ(0, b.memory->put_ChannelNO(7));
    EXPECT_EQ("MCH, 7\rSTR,0\rOPR,1\r" + Tdr(7) + "OPR,2\r" + Tdr(0) + "OPR,12\r", b.Sent());
}

TEST_F(Channels, OneProbesChannelSelection)
{
    ASSERT_EQ(0, b.memory->put_ChannelNO(2, 5)) << b.Dump();
    // Selecting for probe 2 reads probe 1 as well, at its unchanged channel 0.
    EXPECT_EQ("MCH,2, 5\rSTR,0\rOPR,1\r" + Tdr(0) + "OPR,2\r" + Tdr(5) + "OPR,12\r", b.Sent());
    EXPECT_EQ(5, b.SimChannel(2));
    EXPECT_EQ(0, b.SimChannel(1));
    int channel = -1;
    EXPECT_EQ(0, b.memory->get_ChannelNO(2, &channel));
    EXPECT_EQ(5, channel);
    EXPECT_EQ(0, b.memory->get_ChannelNO(&channel));
    EXPECT_EQ(0, channel) << "probe 2 is not the display probe";
    EXPECT_EQ(5, int(b.records[2].nChannelNo));
}

TEST_F(Channels, SelectionArgumentsAreCheckedBeforeAnythingIsSent)
{
    const struct {
        int probe;  // 0: the display probe's form
        int channel;
        int rc;
    } cases[] = {{0, -1, 418}, {0, 100, 418}, {0, 0, 421}, {11, 5, 421}, {3, 5, 412}, {2, 100, 418}, {2, -1, 418}};
    for (const auto& c : cases) {
        // Probe 0 in the table has two meanings. With 418 expected, the form without a probe
        // number is called; {0, 0, 421} goes to the two-argument form, to show that 0 is not a
        // valid probe there.
        const int rc = c.probe == 0 && c.rc == 418 ? b.memory->put_ChannelNO(c.channel)
                                                   : b.memory->put_ChannelNO(c.probe, c.channel);
        EXPECT_EQ(c.rc, rc) << c.probe << "," << c.channel;
    }
    int channel = 0;
    // Reading the channel of the absent probe 3 gives 421, while selecting one for it gives 412.
    // Callers that compare codes depend on the difference.
    EXPECT_EQ(421, b.memory->get_ChannelNO(3, &channel));
    EXPECT_EQ(410, b.memory->get_ChannelNO(1, nullptr));
    EXPECT_EQ(410, b.memory->get_ChannelNO(nullptr));
    EXPECT_EQ(421, b.memory->GetMemoryStatus(false, 11, -1));
    EXPECT_EQ(418, b.memory->GetMemoryStatus(false, 1, -2));
    EXPECT_EQ(418, b.memory->GetMemoryStatusOfAllCHOfProbe(1, 100));
    EXPECT_EQ("", b.Sent());
}

TEST_F(Channels, ReadingUpToAChannelReadsEveryChannelBeforeIt)
{
    ASSERT_EQ(0, b.memory->GetMemoryStatusOfAllCHOfProbe(1, 5)) << b.Dump();
    std::string expected = "STR,0\rOPR,1\r";
    // The upper channel is included, so 5 means six reads, all under a single OPR.
    for (int ch = 0; ch <= 5; ++ch)
        expected += Tdr(ch);
    EXPECT_EQ(expected + "OPR,12\r", b.Sent());
    for (int ch = 0; ch <= 5; ++ch)
        EXPECT_EQ(ch, int(Cached(1, ch).nChannelNo));
    // Channel 6 and probe 2 lie outside the request and must stay unread.
    EXPECT_EQ(-1, int(Cached(1, 6).nCalProbeSNO));
    EXPECT_EQ(-1, int(Cached(2, 0).nCalProbeSNO));
}

TEST_F(Channels, AnAnalogOrFlickerDisplayModeIsSwitchedToZeroForTheReadAndBack)
{
    // Modes 3, 6 and 8 need the switch; 0, 1 and 5 are left alone. For mode 6 the transcript is
    // STR,0, MDS,0, OPR,2, TDR, OPR,12, MDS,6.
    const struct {
        int mode;
        bool switched;
    } cases[] = {{0, false}, {1, false}, {3, true}, {5, false}, {6, true}, {8, true}};
    for (const auto& c : cases) {
        SetDisplayMode(c.mode);
        b.Clear();
        // Probe 2 is read although the mode was set on probe 1: the display probe's mode decides,
        // whichever probe is read.
        ASSERT_EQ(0, b.memory->GetMemoryStatusOfCurrentCHOfProbe(2)) << b.Dump();
        const std::string body = "OPR,2\r" + Tdr(0) + "OPR,12\r";
        const std::string m = std::to_string(c.mode);
        EXPECT_EQ(c.switched ? "STR,0\rMDS,0\r" + body + "MDS," + m + "\r" : "STR,0\r" + body, b.Sent()) << c.mode;
        EXPECT_EQ(m, SimDisplayMode());
    }
}

TEST_F(Channels, AFailureHalfWayStillRestoresOutputProbesAndDisplayMode)
{
    SetDisplayMode(6);
    b.sim->InjectFor("TDR,3,1,0", mxsim::Fault::Er(12));
    // Without a channel argument the read would run on through the later channels. It stops at the
    // refused channel 3, and the result is still that error after both restores succeed.
    EXPECT_EQ(512, b.memory->GetMemoryStatusOfAllCHOfProbe(1));
    // The restores run in reverse order of the changes: output probes first, display mode last.
    EXPECT_EQ("STR,0\rMDS,0\rOPR,1\r" + Tdr(0) + Tdr(1) + Tdr(2) + Tdr(3) + "OPR,12\rMDS,6\r", b.Sent());
    EXPECT_EQ((std::vector<int>{1, 2}), SimOutputs());
    EXPECT_EQ("6", SimDisplayMode());
    EXPECT_EQ(2, int(Cached(1, 2).nChannelNo)) << "records read before the failure stay filled";
    EXPECT_EQ(-1, int(Cached(1, 3).nCalProbeSNO));

    // A probe's selection that fails is undone as well.
    b.Clear();
    // This matches the selection of probe 2 and not the restore "OPR,12", so the undo itself can
    // succeed. No TDR follows for probe 2, because the outputs are not known to have changed.
    b.sim->InjectFor("OPR,2", mxsim::Fault::Er(13));
    EXPECT_EQ(513, b.memory->GetMemoryStatusOfCurrentCHOfAllProbes());
    EXPECT_EQ("STR,0\rMDS,0\rOPR,1\r" + Tdr(0) + "OPR,2\rOPR,12\rMDS,6\r", b.Sent());
}

TEST_F(Channels, TheRepliesOfTheRestoresAreChecked)
{
    SetDisplayMode(3);
    b.sim->InjectFor("OPR,12", mxsim::Fault::Er(13));
    // The data was read without error, but a failed restore still becomes the result, since the
    // instrument may be left with other output probes.
    EXPECT_EQ(513, b.memory->GetMemoryStatusOfCurrentCHOfProbe(1));
    EXPECT_EQ("STR,0\rMDS,0\rOPR,1\r" + Tdr(0) + "OPR,12\rMDS,3\r", b.Sent()) << "the display mode is still restored";
    b.sim->InjectFor("MDS,3", mxsim::Fault::Er(14));
    EXPECT_EQ(514, b.memory->GetMemoryStatusOfCurrentCHOfProbe(1));
}

TEST_F(Channels, TdrFieldsFillTheRecordWithFixedWidthIdAndComment)
{
    mxsim::MemoryChannel ch;
    ch.calProbeSerial = 4321;
    ch.refProbeSerial = 99;
    ch.text = "SIXTEEN CHARS OK";
    ch.calMode = 2;
    // The ID contains a comma, and so does the comment below. Splitting the reply at every comma
    // would shift all later fields, so these two must be taken by width.
    ch.id = " A,B C  ";
    ch.comment = "red, green , blue";
    ch.value = 9;
    // Gives nine distinct colours, so a wrong index shows. For k = 8, x is 0.1 + 0.08 = 0.18 and
    // the luminance is 10 * 9 = 90.
    for (int k = 0; k < 9; ++k)
        ch.colours[static_cast<std::size_t>(k)] = {0.1 + k * 0.01, 0.2 + k * 0.01, 10.0 * (k + 1)};
    ch.date = {"2025", "03", "04", "05", "06", "07"};
    b.Store(2, 4, ch);
    // Channel 3 differs from channel 4 in its ID alone. The read up to channel 4 below picks up
    // both.
    ch.id = "";
    b.Store(2, 3, ch);
    ASSERT_EQ(0, b.memory->GetMemoryStatusOfAllCHOfProbe(2, 4)) << b.Dump();

    const tagMXSDK2MemoryStatus r = Cached(2, 4);
    EXPECT_EQ(4, int(r.nChannelNo));
    EXPECT_EQ(2, int(r.nProbeNo));
    EXPECT_EQ(4321, int(r.nCalProbeSNO));
    EXPECT_EQ(99, int(r.nRefProbeSNO));
    EXPECT_STREQ("SIXTEEN CHARS OK", r.szText);
    EXPECT_EQ(2, int(r.nCalMode));
    EXPECT_EQ(-1, int(r.nReserved));
    EXPECT_STREQ("A,B C", r.szID);
    // The ID is trimmed at both ends, but the comment keeps its padding: 17 characters plus 33
    // blanks make 50.
    EXPECT_EQ(std::string("red, green , blue") + std::string(33, ' '), r.szComment);
    EXPECT_EQ(9, int(r.nValue));
    EXPECT_DOUBLE_EQ(0.1, r.aColor[0].x);
    EXPECT_DOUBLE_EQ(0.2, r.aColor[0].y);
    EXPECT_DOUBLE_EQ(10.0, r.aColor[0].lvCdm2);
    // The reply carries cd/m2, and the foot-lambert value is derived from it: 10 cd/m2 is about
    // 2.9186 fL.
    EXPECT_DOUBLE_EQ(10.0 * 0.2918635079604, r.aColor[0].lvFL);
    EXPECT_DOUBLE_EQ(0.18, r.aColor[8].x);
    EXPECT_DOUBLE_EQ(90.0, r.aColor[8].lvCdm2);
    EXPECT_STREQ("2025", r.szYear);
    EXPECT_STREQ("03", r.szMonth);
    EXPECT_STREQ("07", r.szSecond);
    EXPECT_STREQ("", Cached(2, 3).szID) << "an ID field of ten blanks";
}

TEST(ChannelsMx9, TheDateFollowsThreeMoreFields)
{
    // Needs its own bench because the fixture builds the other series.
    TreeBench b(mxsim::Instrument::Mx9A());
    ASSERT_BENCH(b);
    b.SelectOutputs("1");
    mxsim::MemoryChannel ch;
    ch.date = {"2030", "11", "12", "13", "14", "15"};
    ch.id = "NINE";
    b.Store(1, 0, ch);
    ASSERT_EQ(0, b.memory->GetMemoryStatusOfCurrentCHOfAllProbes()) << b.Dump();
    // This series is asked for form 2 of TDR. With probe 1 as the sole output, the restore is
    // OPR,1 and looks the same as the selection.
    EXPECT_EQ("STR,0\rOPR,1\rTDR,0,2,0\rOPR,1\r", b.Sent());
    // Reading the date at the other series' position would put one of the three extra fields here.
    EXPECT_STREQ("2030", b.records[1].szYear);
    EXPECT_STREQ("15", b.records[1].szSecond);
    EXPECT_STREQ("NINE", b.records[1].szID);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Converts the date texts of the cached record to numbers.
    EXPECT_EQ(0, b.memory->get_ChannelDateTime(1, &year, &month, &day, &hour, &minute, &second));
    EXPECT_EQ(2030, year);
    EXPECT_EQ(11, month);
    EXPECT_EQ(15, second);
}

TEST_F(Channels, AShortTdrReplyIsRefusedAndFillsNothing)
{
    // The reply starts with OK00 but has too few fields. The count has to be checked before the
    // record is touched, or a half-filled record would pass for a read one.
    b.sim->InjectFor("TDR", mxsim::Fault::Garbage("OK00,CH00,P1,5,6\r"));
    EXPECT_EQ(404, b.memory->GetMemoryStatusOfCurrentCHOfProbe(1));
    EXPECT_EQ(-1, int(b.records[1].nCalProbeSNO));
    EXPECT_EQ("STR,0\rOPR,1\r" + Tdr(0) + "OPR,12\r", b.Sent());
}

TEST_F(Channels, AnOverLongReplyFailsWithThePortsCodeAndTheRestoreIsStillSent)
{
    b.sim->InjectFor("TDR", mxsim::Fault::OverLong(1500));
    const int rc = b.memory->GetMemoryStatusOfCurrentCHOfProbe(1);
    // The code comes from the port layer and is passed on unchanged, without the 500 that is added
    // to ER numbers.
    EXPECT_EQ(214, rc);
    EXPECT_EQ(-1, int(b.records[1].nCalProbeSNO));
    // The restore's reply is whatever the port reads next: only its sending is
    // certain.
    ASSERT_TRUE(b.sim->Log().WaitForCommands(4, std::chrono::seconds(2))) << b.Dump();
    // The four commands waited for above are STR, OPR, TDR and the restoring OPR.
    EXPECT_EQ("STR,0\rOPR,1\r" + Tdr(0) + "OPR,12\r", b.Sent());
}

TEST_F(Channels, FootLambertLuminanceIsStoredInBothUnits)
{
    // The unit is set by hand on both sides and must agree, because the reply itself is read
    // according to this flag.
    b.Probe(1)->m_bLvInFL = true;
    b.Sim([](mxsim::Instrument& in) { in.FindProbe(1)->settings["unit"] = "0"; });
    mxsim::MemoryChannel ch;
    // The simulator holds cd/m2, and 342.6259099632 cd/m2 is 100 fL, which is the number it
    // replies with.
    ch.colours[0] = {0.31, 0.32, 342.6259099632};
    b.Store(1, 0, ch);
    ASSERT_EQ(0, b.memory->GetMemoryStatusOfCurrentCHOfProbe(1)) << b.Dump();
    EXPECT_DOUBLE_EQ(100.0, b.records[1].aColor[0].lvFL);
    // Allows a small tolerance, as this value is converted to foot-lamberts and back again.
    EXPECT_NEAR(342.6259099632, double(b.records[1].aColor[0].lvCdm2), 1e-9);
    double x = 0, y = 0, lv = 0;
    EXPECT_EQ(0, b.memory->GetReferenceColor("P1", &x, &y, &lv));
    EXPECT_DOUBLE_EQ(0.31, x);
    EXPECT_DOUBLE_EQ(0.32, y);
    // The luminance is returned in the unit in use, so 100 and not 342.6.
    EXPECT_DOUBLE_EQ(100.0, lv);
}

TEST_F(Channels, ReferenceColourOfTheProbeNamedByAliasOrDefaultId)
{
    mxsim::MemoryChannel ch;
    ch.colours[0] = {0.41, 0.42, 11.0};
    b.Store(1, 0, ch);
    ch.colours[0] = {0.51, 0.52, 22.0};
    b.Store(2, 0, ch);
    ASSERT_EQ(0, b.memory->GetMemoryStatusOfCurrentCHOfAllProbes()) << b.Dump();
    b.Clear();
    b.aliases.SetAliasID(1, "P2");  // probe 1's alias is probe 2's default ID
    b.aliases.SetAliasID(2, "RIGHT");
    // Aliases are searched before default IDs: "P2" finds probe 1 through its alias and gives
    // 11.0. "P1" is nobody's alias, so it falls back to the default ID and finds the same probe.
    const struct {
        const char* id;
        int rc;
        double lv;
    } cases[] = {{"P2", 0, 11.0}, {"RIGHT", 0, 22.0}, {"P1", 0, 11.0}, {"Q2", 412, 0.0}, {"", 412, 0.0}};
    for (const auto& c : cases) {
        double x = 0, y = 0, lv = 0;
        EXPECT_EQ(c.rc, b.memory->GetReferenceColor(c.id, &x, &y, &lv)) << c.id;
        if (c.rc == 0) {
            EXPECT_DOUBLE_EQ(c.lv, lv) << c.id;
        }
    }
    double v = 0;
    // A null ID has its own code, 422, while a null result pointer gives 410.
    EXPECT_EQ(422, b.memory->GetReferenceColor(nullptr, &v, &v, &v));
    EXPECT_EQ(410, b.memory->GetReferenceColor("P1", &v, nullptr, &v));
    EXPECT_EQ("", b.Sent());
}

TEST_F(Channels, CacheReadsSendNothingAndCheckTheirArguments)
{
    mxsim::MemoryChannel ch;
    ch.calProbeSerial = 77;
    ch.refProbeSerial = 88;
    ch.calMode = 3;
    // The month is left empty and the day has one digit, to check the conversion of texts that are
    // not two digits long.
    ch.date = {"2026", "", "9", "10", "11", "12"};
    b.Store(2, 0, ch);
    ASSERT_EQ(0, b.memory->GetMemoryStatusOfCurrentCHOfAllProbes());
    b.Clear();
    int cal = 0, ref = 0, mode = 0;
    EXPECT_EQ(0, b.memory->GetMemoryStatus(2, &cal, &ref, &mode));
    EXPECT_EQ(77, cal);
    EXPECT_EQ(88, ref);
    EXPECT_EQ(3, mode);
    EXPECT_EQ(410, b.memory->GetMemoryStatus(2, nullptr, &ref, &mode));
    EXPECT_EQ(421, b.memory->GetMemoryStatus(0, &cal, &ref, &mode));
    EXPECT_EQ(412, b.memory->GetMemoryStatus(3, &cal, &ref, &mode));
    // The month starts at -1 so that the expected 0 proves it was written.
    int year = 0, month = -1, day = 0, hour = 0, minute = 0, second = 0;
    EXPECT_EQ(0, b.memory->get_ChannelDateTime(2, &year, &month, &day, &hour, &minute, &second));
    EXPECT_EQ(2026, year);
    EXPECT_EQ(0, month) << "an empty text gives 0";
    EXPECT_EQ(9, day);
    EXPECT_EQ(12, second);
    EXPECT_EQ(410, b.memory->get_ChannelDateTime(2, &year, &month, nullptr, &hour, &minute, &second));
    EXPECT_EQ(421, b.memory->get_ChannelDateTime(11, &year, &month, &day, &hour, &minute, &second));
    EXPECT_EQ(412, b.memory->get_ChannelDateTime(3, &year, &month, &day, &hour, &minute, &second));
    tagMXSDK2MemoryStatus r;
    EXPECT_EQ(410, b.memory->GetMemoryCHData(2, 0, nullptr));
    EXPECT_EQ(418, b.memory->GetMemoryCHData(2, 100, &r));
    EXPECT_EQ(421, b.memory->GetMemoryCHData(11, 0, &r));
    // For the absent probe 3 this call gives 421, where the two calls above give 412.
    EXPECT_EQ(421, b.memory->GetMemoryCHData(3, 0, &r));
    EXPECT_EQ("", b.Sent());
}

TEST_F(Channels, ClearingAChannelReReadsItAndRestoresTheOutputProbes)
{
    // Makes channel 5 the current one of probe 2, so that records[2] has to follow when that
    // channel is cleared.
    ASSERT_EQ(0, b.memory->put_ChannelNO(2, 5));
    mxsim::MemoryChannel ch;
    ch.calMode = 3;
    ch.colours[0] = {0.3, 0.3, 50.0};
    // Stored after the selection, so the cached record is already older than the simulator's data
    // and a fresh read is required.
    b.Store(2, 5, ch);
    b.Clear();
    // The arguments are channel, then probe, while the command carries probe, then channel
    // ("MDD,2,5").
    ASSERT_EQ(0, b.memory->InitMemChannelData(5, 2)) << b.Dump();
    // The re-read covers just the cleared channel and skips STR,0, so the display mode is neither
    // asked for nor switched.
    EXPECT_EQ("MDD,2,5\rOPR,2\r" + Tdr(5) + "OPR,12\r", b.Sent());
    EXPECT_EQ(0, int(b.records[2].nCalMode)) << "the probe's current channel is updated";
    b.Clear();
    ASSERT_EQ(0, b.memory->InitColorRefData(5, 2));
    EXPECT_EQ("TDD,2,5\rOPR,2\r" + Tdr(5) + "OPR,12\r", b.Sent());
    EXPECT_EQ(0.0, double(b.records[2].aColor[0].lvCdm2));

    b.Clear();
    b.sim->InjectFor("TDR", mxsim::Fault::Er(20));
    // The clearing command was accepted before the re-read failed. A non-zero result therefore
    // does not mean the channel is unchanged.
    EXPECT_EQ(520, b.memory->InitColorRefData(5, 1));
    EXPECT_EQ("TDD,1,5\rOPR,1\r" + Tdr(5) + "OPR,12\r", b.Sent());

    b.Clear();
    EXPECT_EQ(418, b.memory->InitMemChannelData(100, 2));
    EXPECT_EQ(421, b.memory->InitMemChannelData(5, 11));
    EXPECT_EQ(412, b.memory->InitColorRefData(5, 3));
    EXPECT_EQ("", b.Sent());
}

TEST_F(Channels, TheDisplayProbeChangesOnlyToARegisteredProbe)
{
    // Gives probe 2 a channel different from probe 1's, so that get_ChannelNO below reveals which
    // probe it answers for.
    ASSERT_EQ(0, b.memory->put_ChannelNO(2, 9));
    // Probe 4 is not registered: the call is ignored and probe 1 stays, so a caller has to ask
    // GetDisplayProbeNo to find out.
    b.memory->SetDisplayProbeNo(4);
    EXPECT_EQ(1, b.memory->GetDisplayProbeNo());
    b.memory->SetDisplayProbeNo(2);
    EXPECT_EQ(2, b.memory->GetDisplayProbeNo());
    int channel = -1;
    EXPECT_EQ(0, b.memory->get_ChannelNO(&channel));
    EXPECT_EQ(9, channel);
}

}  // namespace
