// Multi-channel calibration and ND channel data against the simulated
// instrument: the commands as sent, the colour numbering on both sides, the
// MSR status fields and their refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TreeBench.h"

namespace {

// A probe-type MX-7 with firmware that offers multi-channel calibration.
class Multi : public ::testing::Test {
protected:
    // A fatal failure in here keeps the test body from running, so a test never starts on a port
    // that did not open or on an instrument without the multi-channel commands.
    void SetUp() override
    {
        ASSERT_BENCH(b);
        ASSERT_TRUE(b.Probe(1)->IsMultiCHSupported()) << b.Dump();
        // The support query may already have sent something; forgetting it lets the tests compare
        // Sent() with their own commands alone.
        b.Clear();
    }
    // Changes the simulated instrument directly instead of by command, so the transcript stays as
    // it is and a test may call this before it checks Sent().
    void SetState(const mxsim::MultiChannelState& m)
    {
        b.Sim([&](mxsim::Instrument& in) { mxsim::WriteMultiChannel(in, m); });
    }
    TreeBench b{mxsim::Instrument::ProbeType()};
};

TEST(MultiColours, TheTwoNumberingsConvertBothWays)
{
    // The index is the SDK number and the value the firmware number: SDK 0 (red) is 1 and SDK 3
    // (white) is 0, which is (sdk + 1) % 4.
    const int toFirmware[] = {1, 2, 3, 0};
    for (int sdk = 0; sdk < 4; ++sdk) {
        EXPECT_EQ(toFirmware[sdk], MXSDK2MemoryImpl::ConvertColorIndexIntoFirmware(sdk));
        EXPECT_EQ(sdk, MXSDK2MemoryImpl::ConvertColorIndexIntoSDK(toFirmware[sdk]));
    }
    // -1 and 4 lie just outside 0 to 3, the range of both numberings, and give -1 in either
    // direction.
    for (int bad : {-1, 4}) {
        EXPECT_EQ(-1, MXSDK2MemoryImpl::ConvertColorIndexIntoFirmware(bad));
        EXPECT_EQ(-1, MXSDK2MemoryImpl::ConvertColorIndexIntoSDK(bad));
    }
}

TEST_F(Multi, ChannelRangesAndListsAsSent)
{
    // Three refusals by range: a last channel below the first, a negative channel, and one above
    // 99. They come before anything is sent.
    EXPECT_EQ(418, b.memory->SetMultiChannel(5, 3));
    EXPECT_EQ(418, b.memory->SetMultiChannel(-1, 3));
    EXPECT_EQ(418, b.memory->SetMultiChannel(3, 100));
    EXPECT_EQ("", b.Sent());
    EXPECT_EQ(0, b.memory->SetMultiChannel(3, 3));
    EXPECT_EQ(0, b.memory->SetMultiChannel(7, 12));
    // A range goes out as "MCM,1" with each number padded to two places, so 3 becomes " 3" and 12
    // stays "12"; a list goes out as "MCM,0".
    EXPECT_EQ("MCM,1, 3, 3\rMCM,1, 7,12\r", b.Sent());

    b.Clear();
    std::string list = "1,2,3";
    // Pads the five characters with 45 spaces, to reach the longest list that is accepted.
    while (list.size() < 50)
        list += " ";
    EXPECT_EQ(0, b.memory->SetMultiChannel(list.c_str()));
    EXPECT_EQ("MCM,0," + list + "\r", b.Sent()) << "a list of 50 characters is sent whole";
    b.Clear();
    // One more character makes 51 and is refused, as is a tab inside a short list. Both give 431
    // without sending.
    EXPECT_EQ(431, b.memory->SetMultiChannel((list + "4").c_str()));
    EXPECT_EQ(431, b.memory->SetMultiChannel("1,\t2"));
    EXPECT_EQ(410, b.memory->SetMultiChannel(nullptr));
    EXPECT_EQ("", b.Sent());
    // This text passes the local checks of length and characters, so 448 can only follow from the
    // instrument's answer.
    EXPECT_EQ(448, b.memory->SetMultiChannel("200")) << "the instrument took no channel";
    // A refusal by the instrument is returned as 500 plus its number, here 500 + 31.
    b.sim->InjectFor("MCM", mxsim::Fault::Er(31));
    EXPECT_EQ(531, b.memory->SetMultiChannel("5"));
}

TEST_F(Multi, StatusFieldsInTheSdksNumbering)
{
    mxsim::MultiChannelState m;
    m.calMode = 1;
    // The first channel, one in the middle and the last, so that a shift by one in reading the
    // field would show.
    m.flags[0] = m.flags[42] = m.flags[99] = '1';
    m.colour = 2;  // the instrument's green
    m.selector = 1;
    m.list = "0, 42,99";
    SetState(m);
    // Filled with -1, which is neither flag value, so an entry that was not written fails the
    // comparison below.
    std::vector<int> channels(100, -1);
    int colour = -9, selector = -9;
    char list[32];
    unsigned long size = sizeof list;
    ASSERT_EQ(0, b.memory->GetMultiStatus(channels.data(), &colour, &selector, list, &size)) << b.Dump();
    EXPECT_EQ("MSR\r", b.Sent());
    for (int ch = 0; ch < 100; ++ch)
        EXPECT_EQ(ch == 0 || ch == 42 || ch == 99 ? 1 : 0, channels[ch]) << ch;
    // The instrument's 2 comes back as SDK colour 1; the selector beside it is passed on
    // unconverted.
    EXPECT_EQ(1, colour);  // green
    EXPECT_EQ(1, selector);
    EXPECT_STREQ("0, 42,99", list);
    // The list has 8 characters and needs 9 with its NUL, so a size of 8 is one short: the call
    // gives 430 and puts the needed 9 into size.
    size = 8;
    EXPECT_EQ(430, b.memory->GetMultiStatus(channels.data(), &colour, &selector, list, &size));
    EXPECT_EQ(9u, size);
    int mode = -1;
    EXPECT_EQ(0, b.memory->GetCalibMode(&mode));
    EXPECT_EQ(1, mode);
}

TEST_F(Multi, AStatusWithoutAListAndAColourTheSdkDoesNotKnow)
{
    mxsim::MultiChannelState m;
    // 7 is outside the four firmware colours. The colour is then reported as -1, and the call
    // itself does not fail for it.
    m.colour = 7;
    m.selector = 2;
    SetState(m);
    std::vector<int> channels(100, -1);
    int colour = 0, selector = 0;
    char list[4] = "xyz";
    // Even an empty list needs room for its NUL, so size 0 gives 430 and asks for 1.
    unsigned long size = 0;
    EXPECT_EQ(430, b.memory->GetMultiStatus(channels.data(), &colour, &selector, list, &size));
    EXPECT_EQ(1u, size);
    EXPECT_EQ(-1, colour);
    EXPECT_EQ(2, selector);
    EXPECT_EQ(0, channels[50]) << "filled before the list is handed out";
    // Exactly the NUL fits now, and it replaces the "xyz" the buffer started with.
    size = 1;
    EXPECT_EQ(0, b.memory->GetMultiStatus(channels.data(), &colour, &selector, list, &size));
    EXPECT_STREQ("", list);
}

TEST_F(Multi, AMalformedChannelFieldIsRefusedAndNothingIsWritten)
{
    std::vector<int> channels(100, -1);
    int colour = -9, selector = -9;
    char list[8];
    unsigned long size = sizeof list;
    // A channel field of 4 characters, one of 100 whose last character is neither 0 nor 1, and a
    // reply that ends before the later fields.
    const std::string replies[] = {"OK00,0,1,0012,0,0\r", "OK00,0,1," + std::string(99, '0') + "2,0,0\r", "OK00,0,1\r"};
    for (const std::string& reply : replies) {
        b.sim->InjectNext(mxsim::Fault::Garbage(reply));
        EXPECT_EQ(404, b.memory->GetMultiStatus(channels.data(), &colour, &selector, list, &size)) << reply;
    }
    // The second reply starts with 99 valid flags, so an untouched first entry shows that the
    // whole field is checked before the first channel is written.
    EXPECT_EQ(-1, channels[0]);
    EXPECT_EQ(-9, colour);
    EXPECT_EQ(410, b.memory->GetMultiStatus(channels.data(), nullptr, &selector, list, &size));
}

TEST_F(Multi, TonesAreReadInTheInstrumentsColourOrder)
{
    mxsim::MemoryChannel ch;
    ch.tones = {235, 201, 152, 103};  // white, red, green, blue
    b.Store(1, 10, ch);
    // SDK colour 0 reads the instrument's tone 1, which is 201, and SDK colour 3 reads tone 0,
    // which is 235.
    const int expected[] = {201, 152, 103, 235};  // SDK order red, green, blue, white
    for (int colour = 0; colour < 4; ++colour) {
        int tone = -1;
        EXPECT_EQ(0, b.memory->GetChannelTone(10, colour, &tone));
        EXPECT_EQ(expected[colour], tone) << colour;
    }
    // The command names only the channel, so the four colours send the same text and the tone is
    // picked from the reply.
    EXPECT_EQ("MTR,10\rMTR,10\rMTR,10\rMTR,10\r", b.Sent());
    b.Clear();
    int tone = 0;
    EXPECT_EQ(0, b.memory->GetChannelTone(3, 0, &tone));
    EXPECT_EQ("MTR, 3\r", b.Sent());
    // Channel, colour and result pointer have codes of their own: 418 above channel 99, 415 above
    // colour 3 and 410 for null.
    EXPECT_EQ(418, b.memory->GetChannelTone(100, 0, &tone));
    EXPECT_EQ(415, b.memory->GetChannelTone(3, 4, &tone));
    EXPECT_EQ(410, b.memory->GetChannelTone(3, 0, nullptr));
}

TEST_F(Multi, TheLastChannelOnlyInMultiChannelMode)
{
    int channel = -1;
    // The calibration mode is asked from the instrument first; outside multi-channel mode the call
    // ends there, and "STR,3" is not sent.
    EXPECT_EQ(401, b.memory->GetLastChannel(&channel));
    EXPECT_EQ("MSR\r", b.Sent());
    mxsim::MultiChannelState m;
    m.calMode = 1;
    SetState(m);
    // Gives the instrument a current channel to report; the Clear after it removes whatever this
    // call sent.
    ASSERT_EQ(0, b.memory->put_ChannelNO(1, 9));
    b.Clear();
    EXPECT_EQ(0, b.memory->GetLastChannel(&channel));
    EXPECT_EQ("MSR\rSTR,3\r", b.Sent());
    EXPECT_EQ(9, channel);
    b.Clear();
    b.sim->InjectFor("MSR", mxsim::Fault::Er(10));
    // The result is 401 here, not the 510 that an "ER10" reply gives where the instrument's error
    // is passed on.
    EXPECT_EQ(401, b.memory->GetLastChannel(&channel)) << "a failed mode read leaves the mode unknown";
    EXPECT_EQ(410, b.memory->GetLastChannel(nullptr));
}

TEST_F(Multi, CalibrationColourSelectorAndInterpolation)
{
    EXPECT_EQ(0, b.memory->SetMultiCalibColor(0, 1));  // red
    EXPECT_EQ(0, b.memory->SetMultiCalibColor(3, 2));  // white
    // Only the colour is converted, 0 to 1 and 3 to 0; the second argument appears on the wire as
    // given.
    EXPECT_EQ("MCC,1,1\rMCC,0,2\r", b.Sent());
    b.Clear();
    // A colour outside 0 to 3 gives 415, while a selector above 2 or an interpolation switch above
    // 1 gives 402.
    EXPECT_EQ(415, b.memory->SetMultiCalibColor(4, 0));
    EXPECT_EQ(415, b.memory->SetMultiCalibColor(-1, 0));
    EXPECT_EQ(402, b.memory->SetMultiCalibColor(0, 3));
    EXPECT_EQ(402, b.memory->SetChannelInterpolation(2));
    EXPECT_EQ("", b.Sent());
    int on = -1;
    EXPECT_EQ(0, b.memory->SetChannelInterpolation(1));
    EXPECT_EQ(0, b.memory->GetChannelInterpolation(&on));
    EXPECT_EQ(1, on);
    // The switch is written with "MCA" and read back with a status request, so the 1 comes from
    // the instrument and not from a stored copy.
    EXPECT_EQ("MCA,1\rSTR,40\r", b.Sent());
    EXPECT_EQ(410, b.memory->GetChannelInterpolation(nullptr));
}

TEST(MultiUnavailable, EveryOperationIs401WhereTheDisplayProbeLacksIt)
{
    // An instrument body offers no multi-channel calibration.
    TreeBench b(BodyWith({1}));
    ASSERT_BENCH(b);
    int v = 0;
    std::vector<int> channels(100, 0);
    char list[8];
    unsigned long size = sizeof list;
    // The arguments are valid in themselves, so 401 can only mean that the function is not
    // offered.
    EXPECT_EQ(401, b.memory->SetMultiChannel("1"));
    EXPECT_EQ(401, b.memory->SetMultiChannel(1, 2));
    EXPECT_EQ(401, b.memory->GetCalibMode(&v));
    EXPECT_EQ(401, b.memory->GetMultiStatus(channels.data(), &v, &v, list, &size));
    EXPECT_EQ(401, b.memory->GetChannelTone(1, 0, &v));
    EXPECT_EQ(401, b.memory->GetLastChannel(&v));
    EXPECT_EQ(401, b.memory->SetMultiCalibColor(0, 0));
    EXPECT_EQ(401, b.memory->SetChannelInterpolation(0));
    EXPECT_EQ(401, b.memory->GetChannelInterpolation(&v));
    // The bench is not cleared before, so the commands of its set-up count too; how often the
    // identity is asked is left open.
    for (const std::string& c : b.Commands())
        EXPECT_EQ("IDO,1", c) << "only the identity is asked";
}

TEST(NdChannelData, OnlyOnTheMx9Series)
{
    TreeBench mx7(mxsim::Instrument::ProbeType());
    ASSERT_BENCH(mx7);
    EXPECT_EQ(446, mx7.memory->InitMemChannelDataND(200));
    // Target 0 is out of range and gives 418 on the MX-9 below; 446 here shows that the series is
    // checked before the channels.
    EXPECT_EQ(446, mx7.memory->CopyMemChannelDataND(5, 0));
    EXPECT_EQ("", mx7.Sent());

    TreeBench mx9(mxsim::Instrument::Mx9A());
    ASSERT_BENCH(mx9);
    mxsim::MemoryChannel ch;
    ch.ndData = true;
    mx9.Store(1, 5, ch);
    EXPECT_EQ(0, mx9.memory->CopyMemChannelDataND(5, 6));
    // Channel 6 gets the flag from channel 5. It is read before the next call clears the source,
    // so the order of these steps matters.
    EXPECT_TRUE(mx9.Stored(1, 6).ndData);
    EXPECT_EQ(0, mx9.memory->InitMemChannelDataND(5));
    EXPECT_FALSE(mx9.Stored(1, 5).ndData);
    EXPECT_EQ("NCP,5,6\rNDD,5\r", mx9.Sent());
    mx9.Clear();
    // Target 0, source 100 and channel -1 are refused locally, which leaves the wire empty.
    EXPECT_EQ(418, mx9.memory->CopyMemChannelDataND(5, 0));
    EXPECT_EQ(418, mx9.memory->CopyMemChannelDataND(100, 1));
    EXPECT_EQ(418, mx9.memory->InitMemChannelDataND(-1));
    EXPECT_EQ("", mx9.Sent());
    mx9.sim->InjectFor("NDD", mxsim::Fault::Er(18));
    EXPECT_EQ(518, mx9.memory->InitMemChannelDataND(7));
}

}  // namespace
