// Channel IDs and comments against the simulated instrument: the ID load in
// both forms (with each probe's channel restored), selection by ID, writes
// with their checks, and comments holding commas and blanks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TreeBench.h"

namespace {

// Runs the ID and comment calls of b.memory against a simulated body with probes 1 and 2 and
// compares return codes, texts and the commands sent. A typical test stores data in the simulator
// with StoreId, loads it with GetMemoryChIDNames, calls Clear to empty the transcript, and then
// checks Sent for the calls that followed. Texts come back through Id or a caller's buffer, whose
// size argument goes in as the capacity and can come out as the size needed. An ER reply with
// number n surfaces as return code 500 + n, so Er(15) gives 515.
std::string Id(TreeBench& b, int probe, int channel)
{
    // The zeroed buffer gives an empty string if the call fails without writing. The check below
    // is an EXPECT because gtest's ASSERT macros need a function returning void.
    char text[16] = {0};
    unsigned long size = sizeof text;
    EXPECT_EQ(0, b.memory->GetChannelID(probe, channel, text, &size));
    return text;
}

class Ids : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_BENCH(b);
        // Several tests compare Sent() without a Clear() first, so nothing from this set-up may be
        // left in the transcript.
        b.SelectOutputs("1 2");
    }
    void StoreId(int probe, int channel, const std::string& id)
    {
        // Reads the stored channel first and changes just the ID, so its comment, colours and date
        // survive the write.
        mxsim::MemoryChannel ch = b.Stored(probe, channel);
        ch.id = id;
        b.Store(probe, channel, ch);
    }
    // gtest builds a new fixture for each test, so loaded IDs, channels and injected faults do not
    // carry over. Probe 3 is absent here on purpose: it stands for a valid number with no probe
    // behind it (412).
    TreeBench b{BodyWith({1, 2})};
};

TEST_F(Ids, TheIdLoadAsksEveryProbeAndKeepsEveryCharacterOfTheFixedFields)
{
    StoreId(1, 1, "A,B_C");
    // Outer blanks are padding and are trimmed on loading, while the comma and underscore of the
    // ID above must survive.
    StoreId(1, 2, "  PAD  ");
    StoreId(2, 99, "LAST ONE");
    ASSERT_EQ(0, b.memory->GetMemoryChIDNames(0, false)) << b.Dump();
    // This form needs one command per probe, where the per-channel form sends two for each of the
    // 100 channels.
    EXPECT_EQ("AID,1\rAID,2\r", b.Sent());
    EXPECT_EQ("STANDARD", Id(b, 1, 0));
    EXPECT_EQ("A,B_C", Id(b, 1, 1));
    EXPECT_EQ("PAD", Id(b, 1, 2));
    EXPECT_EQ("", Id(b, 1, 3));
    EXPECT_EQ("LAST ONE", Id(b, 2, 99));
}

TEST_F(Ids, TheIdLoadStopsAtAnErReply)
{
    // The fault hits the second probe's command, so probe 1 is already loaded when the call gives
    // up.
    b.sim->InjectFor("AID,2", mxsim::Fault::Er(15));
    StoreId(1, 4, "KEPT");
    EXPECT_EQ(515, b.memory->GetMemoryChIDNames(0, false));
    EXPECT_EQ("KEPT", Id(b, 1, 4)) << "the probes already handled stay loaded";
}

TEST_F(Ids, ThePerChannelLoadTurnsSeparatorsIntoBlanksAndRestoresEachProbesChannel)
{
    ASSERT_EQ(0, b.memory->put_ChannelNO(2, 4));  // probe 2 works on channel 4
    StoreId(1, 1, "A,B_C");
    StoreId(2, 7, "X  Y");
    b.Clear();
    // The first argument is the channel the display probe is left on: probe 1 was on channel 0 and
    // ends on 3. Probe 2 returns to its own channel 4.
    ASSERT_EQ(0, b.memory->GetMemoryChIDNames(3, true)) << b.Dump();
    std::string expected;
    for (int probe = 1; probe <= 2; ++probe) {
        // The loop sends channel numbers unpadded ("MCH,1,5"), but the restore pads them to two
        // places ("MCH, 3"). With two probes that makes 400 commands plus two restores.
        for (int ch = 0; ch < 100; ++ch)
            expected +=
                "MCH," + std::to_string(probe) + "," + std::to_string(ch) + "\rSTR," + std::to_string(probe) + ",4\r";
        expected += probe == 1 ? "MCH, 3\r" : "MCH,2, 4\r";
    }
    EXPECT_EQ(expected, b.Sent());
    // This form cannot tell a separator from text, so both the comma and the underscore become
    // blanks. The double blank in the next ID is kept.
    EXPECT_EQ("A B C", Id(b, 1, 1));
    EXPECT_EQ("X  Y", Id(b, 2, 7));
    EXPECT_EQ("STANDARD", Id(b, 2, 0));
    EXPECT_EQ("", Id(b, 1, 5)) << "an ER reply gives an empty ID";
    EXPECT_EQ(3, b.SimChannel(1));
    EXPECT_EQ(4, b.SimChannel(2));
    int channel = -1;
    EXPECT_EQ(0, b.memory->get_ChannelNO(&channel));
    EXPECT_EQ(3, channel);
}

TEST_F(Ids, APerChannelLoadThatFailsStillRestoresTheChannel)
{
    // A refused MCH ends the load, unlike a refused STR, which merely leaves that channel's ID
    // empty.
    b.sim->InjectFor("MCH,1,50", mxsim::Fault::Er(21));
    EXPECT_EQ(521, b.memory->GetMemoryChIDNames(0, true));
    const std::vector<std::string> sent = b.Commands();
    // Guards the index below: size() - 2 would wrap around on a shorter list.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ("MCH,1,50", sent[sent.size() - 2]);
    EXPECT_EQ("MCH, 0", sent.back());
    EXPECT_EQ(0, b.SimChannel(1));
}

TEST_F(Ids, TheReplyOfTheChannelRestoreIsChecked)
{
    // The blank makes this match the padded restore and not the loop's "MCH,1,0".
    b.sim->InjectFor("MCH, 0", mxsim::Fault::Er(22));
    EXPECT_EQ(522, b.memory->GetMemoryChIDNames(0, true));
    const std::vector<std::string> sent = b.Commands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ("MCH, 0", sent.back()) << "probe 2 is not started after the failed restore";
}

TEST_F(Ids, IdTextsFollowTheBufferConvention)
{
    StoreId(1, 0, "TEN CHARS!");
    ASSERT_EQ(0, b.memory->GetMemoryChIDNames(0, false));
    ASSERT_EQ(0, b.memory->GetMemoryStatusOfCurrentCHOfAllProbes());
    char text[11];
    // Ten characters need eleven bytes with the terminator. The refused call writes 11 into size,
    // which is why the same variable works for the second call.
    unsigned long size = 10;
    EXPECT_EQ(430, b.memory->get_ChannelID(text, &size));
    EXPECT_EQ(11u, size);
    EXPECT_EQ(0, b.memory->get_ChannelID(text, &size));
    EXPECT_STREQ("TEN CHARS!", text);
    size = 11;
    EXPECT_EQ(0, b.memory->get_ChannelID(2, text, &size));
    EXPECT_STREQ("STANDARD", text);
    EXPECT_EQ(410, b.memory->get_ChannelID(nullptr, &size));
    EXPECT_EQ(410, b.memory->get_ChannelID(1, text, nullptr));
    // Probe 11 is outside the valid numbers (421), while probe 3 is a valid number without a probe
    // (412). Channels end at 99, hence 418 for 100.
    EXPECT_EQ(421, b.memory->get_ChannelID(11, text, &size));
    EXPECT_EQ(412, b.memory->get_ChannelID(3, text, &size));
    EXPECT_EQ(418, b.memory->GetChannelID(1, 100, text, &size));
    EXPECT_EQ(421, b.memory->GetChannelID(0, 1, text, &size));
    EXPECT_EQ(412, b.memory->GetChannelID(3, 1, text, &size));
}

TEST_F(Ids, SelectingByIdTakesTheFirstChannelWithTheTrimmedText)
{
    StoreId(1, 3, "TWIN");
    StoreId(1, 8, "TWIN");
    StoreId(2, 6, "OTHER");
    ASSERT_EQ(0, b.memory->GetMemoryChIDNames(0, false));
    b.Clear();
    EXPECT_EQ(0, b.memory->put_ChannelID("  TWIN "));
    EXPECT_EQ(0u, b.Sent().find("MCH, 3\r"));
    // The form without a probe number searches the display probe's IDs, and "OTHER" exists on
    // probe 2.
    EXPECT_EQ(419, b.memory->put_ChannelID("OTHER"));  // not the display probe's
    EXPECT_EQ(419, b.memory->put_ChannelID(""));
    EXPECT_EQ(419, b.memory->put_ChannelID(nullptr));
    // An empty string is refused, but blanks pass that check and are trimmed afterwards. Channel 0
    // holds "STANDARD", so channel 1 is the first match.
    EXPECT_EQ(0, b.memory->put_ChannelID("   "));  // trims to empty: the first channel without an ID
    EXPECT_EQ(1, b.SimChannel(1));
    b.Clear();
    EXPECT_EQ(0, b.memory->put_ChannelID(2, "OTHER"));
    EXPECT_EQ(0u, b.Sent().find("MCH,2, 6\r"));
    EXPECT_EQ(419, b.memory->put_ChannelID(2, "TWIN"));
    EXPECT_EQ(421, b.memory->put_ChannelID(11, "TWIN"));
    EXPECT_EQ(412, b.memory->put_ChannelID(3, "TWIN"));
    EXPECT_EQ(419, b.memory->put_ChannelID(2, nullptr));
}

TEST_F(Ids, WritingAnIdChecksItAndSendsItTrimmed)
{
    StoreId(1, 7, "TAKEN");
    ASSERT_EQ(0, b.memory->GetMemoryChIDNames(0, false));
    ASSERT_EQ(0, b.memory->put_ChannelNO(5));
    b.Clear();
    // Length is tested before trimming: " ELEVEN CHR" is 11 characters and gets 420, though its
    // trimmed text would fit in ten. The duplicate test comes after trimming, so " TAKEN " still
    // collides.
    const struct {
        const char* id;
        int rc;
    } refused[] = {{nullptr, 419},    {" ELEVEN CHR", 420}, {"TAB\tID", 419},
                   {"\xC3\xA9", 419}, {"TAKEN", 403},       {" TAKEN ", 403}};
    for (const auto& c : refused)
        EXPECT_EQ(c.rc, b.memory->SetChannelID(c.id)) << (c.id ? c.id : "null");
    EXPECT_EQ("", b.Sent());

    ASSERT_EQ(0, b.memory->SetChannelID(" A, B  ")) << b.Dump();
    // The write is followed by a status read of probe 1's current channel, which brings the cached
    // record up to date.
    EXPECT_EQ("IDS,05,A, B\rSTR,0\rOPR,1\rTDR,5,1,0\rOPR,12\r", b.Sent());
    EXPECT_EQ("A, B", b.Stored(1, 5).id);
    // One write has to show up in the ID table, the probe's status and the record, or later reads
    // would disagree.
    EXPECT_EQ("A, B", Id(b, 1, 5));
    EXPECT_EQ("A, B", b.Probe(1)->m_sMxStatus.channelIdText);
    EXPECT_STREQ("A, B", b.records[1].szID);

    // Many channels have no ID, so a duplicate test on empty text would make it impossible to
    // erase one.
    for (const char* empty : {"", "   "}) {
        b.Clear();
        ASSERT_EQ(0, b.memory->SetChannelID(empty));
        EXPECT_EQ(0u, b.Sent().find("IDS,05,\r")) << "no duplicate test for an empty ID";
    }
}

TEST_F(Ids, WritingTheIdOfOneProbesChannel)
{
    StoreId(2, 7, "SEVEN");
    ASSERT_EQ(0, b.memory->GetMemoryChIDNames(0, false));
    b.Clear();
    EXPECT_EQ(403, b.memory->SetChannelID(2, 8, "SEVEN"));
    EXPECT_EQ("", b.Sent());
    ASSERT_EQ(0, b.memory->SetChannelID(2, 7, "SEVEN")) << "channel 7 is the channel being written";
    // The read after the write covers the current channel of both probes, here channel 0, and not
    // channel 7 that was written.
    EXPECT_EQ("IDS,02,07,SEVEN\rSTR,0\rOPR,1\rTDR,0,1,0\rOPR,2\rTDR,0,1,0\rOPR,12\r", b.Sent());
    b.Clear();
    ASSERT_EQ(0, b.memory->SetChannelID(2, 0, "ZERO"));
    EXPECT_EQ(0u, b.Sent().find("IDS,02,00,ZERO\r"));
    EXPECT_EQ("ZERO", b.Probe(2)->m_sMxStatus.channelIdText) << "channel 0 is probe 2's current channel";
    EXPECT_EQ("ZERO", b.Stored(2, 0).id);

    b.Clear();
    // A carriage return ends a command, so "X\rRST" would go out as two commands. It is refused
    // like other control characters.
    const struct {
        int probe;
        int channel;
        const char* id;
        int rc;
    } refused[] = {{2, 1, nullptr, 419}, {2, 1, "ELEVEN CHRS", 420}, {2, 100, "X", 418},
                   {11, 1, "X", 421},    {3, 1, "X", 412},           {2, 1, "X\rRST", 419}};
    for (const auto& c : refused)
        EXPECT_EQ(c.rc, b.memory->SetChannelID(c.probe, c.channel, c.id));
    EXPECT_EQ("", b.Sent());
}

TEST_F(Ids, CommentsAreReadOnceAndKeepCommasAndBlanks)
{
    mxsim::MemoryChannel ch = b.Stored(1, 3);
    ch.comment = "warm, 5 min , D65";
    b.Store(1, 3, ch);
    char text[64];
    unsigned long size = sizeof text;
    ASSERT_EQ(0, b.memory->GetChannelCmt(1, 3, text, &size)) << b.Dump();
    // The 17 characters come back padded with 33 blanks to the field width of 50, so a caller
    // needs 51 bytes.
    EXPECT_EQ("warm, 5 min , D65" + std::string(33, ' '), std::string(text));
    EXPECT_EQ("MCR,1,3\r", b.Sent());
    b.Clear();
    size = 10;
    EXPECT_EQ(430, b.memory->GetChannelCmt(1, 3, text, &size));
    EXPECT_EQ(51u, size);
    EXPECT_EQ("", b.Sent()) << "served from the cache";

    // An empty comment is asked for again.
    size = sizeof text;
    ASSERT_EQ(0, b.memory->GetChannelCmt(1, 4, text, &size));
    EXPECT_STREQ("", text);
    ASSERT_EQ(0, b.memory->GetChannelCmt(1, 4, text, &size));
    EXPECT_EQ("MCR,1,4\rMCR,1,4\r", b.Sent());

    b.sim->InjectFor("MCR", mxsim::Fault::Er(17));
    // Channel 4 of probe 2 has not been read yet, so this call has to send MCR and meets the
    // fault.
    EXPECT_EQ(517, b.memory->GetChannelCmt(2, 4, text, &size));
    EXPECT_EQ(410, b.memory->GetChannelCmt(1, 4, nullptr, &size));
    EXPECT_EQ(418, b.memory->GetChannelCmt(1, 100, text, &size));
    EXPECT_EQ(421, b.memory->GetChannelCmt(11, 4, text, &size));
    EXPECT_EQ(412, b.memory->GetChannelCmt(3, 4, text, &size));
}

TEST_F(Ids, WritingACommentChecksLengthAndCharacters)
{
    const std::string fifty(50, 'c');
    const struct {
        int probe;
        int channel;
        const char* comment;
        int rc;
    } refused[] = {{1, 2, nullptr, 410}, {1, 100, "x", 418}, {0, 2, "x", 421}, {3, 2, "x", 412}};
    for (const auto& c : refused)
        EXPECT_EQ(c.rc, b.memory->SetChannelCmt(c.probe, c.channel, c.comment));
    // Fifty characters is the limit. Too long and a bad character share code 431 here, while IDs
    // use 420 and 419.
    EXPECT_EQ(431, b.memory->SetChannelCmt(1, 2, (fifty + "c").c_str()));
    EXPECT_EQ(431, b.memory->SetChannelCmt(1, 2, "tab\there"));
    EXPECT_EQ("", b.Sent());

    ASSERT_EQ(0, b.memory->SetChannelCmt(1, 2, fifty.c_str())) << b.Dump();
    EXPECT_EQ(0u, b.Sent().find("MCS,01,02," + fifty + "\r"));
    EXPECT_EQ(fifty, b.Stored(1, 2).comment);

    ASSERT_EQ(0, b.memory->SetChannelCmt(1, 9, "a, b ,c"));
    char text[64];
    unsigned long size = sizeof text;
    b.Clear();
    ASSERT_EQ(0, b.memory->GetChannelCmt(1, 9, text, &size));
    // The cached text is padded to 50 just as a reply would be (7 + 43), so callers see the same
    // text whether it was written or read.
    EXPECT_EQ("a, b ,c" + std::string(43, ' '), std::string(text));
    EXPECT_EQ("", b.Sent()) << "the written comment is cached";
}

}  // namespace
