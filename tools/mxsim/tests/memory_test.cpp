// Memory-channel commands of the simulated instrument, through the engine:
// the exact reply texts, and later reads agreeing with earlier writes.
#include "mxsim/memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mxsim::Family;
using mxsim::Instrument;
using mxsim::MemoryChannel;
using mxsim::Probe;
using mxsim::Reply;
using mxsim::Simulator;

// Checks the memory-channel commands from both sides. Store and Stored reach a channel directly
// inside Simulator::Update, while Ask goes through the command text, so a test can write one way
// and read back the other. Fields splits replies whose texts hold no commas; where an ID or
// comment may contain one, the tests compare raw text instead. State stays in the simulator from
// one command to the next, so the steps of a test depend on their order.
std::string Ask(Simulator& sim, const std::string& command) { return sim.Evaluate(command).text; }

// Reply fields split at commas, without the final CR.
std::vector<std::string> Fields(std::string reply)
{
    if (!reply.empty() && reply.back() == '\r')
        reply.pop_back();
    std::vector<std::string> out;
    std::size_t start = 0;
    // Empty fields are kept, so "OK00,,5" gives three fields and a closing comma gives a last
    // empty one. An empty reply still gives one empty field.
    for (;;) {
        const std::size_t next = reply.find(',', start);
        out.push_back(reply.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos)
            return out;
        start = next + 1;
    }
}

Instrument TwoProbeBody()
{
    return Instrument::Body("12345678", {Probe::Make(1, 810, "00000011"), Probe::Make(2, 810, "00000022")});
}

void Store(Simulator& sim, int probe, int channel, const MemoryChannel& ch)
{
    // The result of FindProbe is dereferenced unchecked, so the probe number must exist in the
    // instrument.
    sim.Update([&](Instrument& in) { mxsim::WriteMemoryChannel(*in.FindProbe(probe), channel, ch); });
}

MemoryChannel Stored(Simulator& sim, int probe, int channel)
{
    return sim.Update([&](Instrument& in) { return mxsim::ReadMemoryChannel(in, *in.FindProbe(probe), channel); });
}

// ---------------------------------------------------------------- channel status

TEST(MemoryStatus, TdrOfAFreshChannelHasEveryFieldInPlace)
{
    Simulator sim(TwoProbeBody());
    const std::string reply = Ask(sim, "TDR,0,1,0");
    const std::vector<std::string> f = Fields(reply);
    // Stops here if the count is off, since the checks below index up to field 42. The six date
    // fields close the reply, from 37 to 42.
    ASSERT_EQ(43u, f.size()) << reply;
    EXPECT_EQ("OK00", f[0]);
    EXPECT_EQ("CH00", f[1]);
    EXPECT_EQ("P1", f[2]);
    EXPECT_EQ("11", f[3]);  // calibrated with the probe itself
    EXPECT_EQ("0", f[6]);   // the maker's calibration
    // Texts are padded with spaces to a fixed width: 10 characters for the ID, 50 for the comment.
    EXPECT_EQ("STANDARD  ", f[7]);
    EXPECT_EQ(std::string(50, ' '), f[8]);
    EXPECT_EQ("0.3127", f[10]);
    EXPECT_EQ("0.3290", f[11]);
    EXPECT_EQ("100.0000", f[12]);
    EXPECT_EQ("2024", f[37]);
    EXPECT_EQ("00", f[42]);
}

TEST(MemoryStatus, TdrAnswersForTheFirstOutputProbeWithFixedWidthTexts)
{
    Simulator sim(TwoProbeBody());
    MemoryChannel ch;
    ch.calProbeSerial = 22;
    ch.refProbeSerial = 7;
    ch.text = "USER";
    ch.calMode = 2;
    // The commas in the ID and comment would shift the result of Fields, so this reply is compared
    // as one string.
    ch.id = "A,B C";
    ch.comment = "red, then green";
    ch.value = 3;
    ch.colours[0] = {0.64, 0.33, 250.5};
    ch.date = {"2025", "12", "31", "23", "59", "58"};
    Store(sim, 2, 17, ch);
    // TDR names no probe, so the output selection has to move to probe 2 before the channel stored
    // there can be read.
    EXPECT_EQ("OK00\r", Ask(sim, "OPR,2"));
    const std::string reply = Ask(sim, "TDR,17,1,0");
    // Finding the text at position 0 means the reply starts with it. The comment has 15
    // characters, so 35 spaces fill it up to 50.
    EXPECT_EQ(0u, reply.find("OK00,CH17,P2,22,7,USER,2,A,B C     ,red, then green" + std::string(35, ' ') +
                             ",3,0.6400,0.3300,250.5000,"))
        << reply;
    // The date tail is 21 characters long: six commas, 14 digits and the CR.
    EXPECT_EQ(",2025,12,31,23,59,58\r", reply.substr(reply.size() - 21));
}

TEST(MemoryStatus, TdrOfTheMx9FamilyHasThreeMoreFieldsBeforeTheDate)
{
    Simulator sim(Instrument::Mx9A());
    // The second argument depends on the family: 1 is refused here and 2 is accepted.
    EXPECT_EQ("ER10\r", Ask(sim, "TDR,0,1,0"));
    const std::vector<std::string> f = Fields(Ask(sim, "TDR,0,2,0"));
    ASSERT_EQ(46u, f.size());
    // Three extra fields move the year from index 37 to 40.
    EXPECT_EQ("2024", f[40]);
}

TEST(MemoryStatus, TdrReportsLuminanceInFootLambertWhenTheProbeDoes)
{
    Simulator sim(TwoProbeBody());
    sim.Update([](Instrument& in) { in.probes[0].settings["unit"] = "0"; });
    MemoryChannel ch;
    // One foot-lambert is about 3.426259 cd/m², so 342.6259 is reported as 100.0000. The channel
    // itself holds cd/m².
    ch.colours[0] = {0.3, 0.3, 342.6259099632};
    Store(sim, 1, 4, ch);
    EXPECT_EQ("100.0000", Fields(Ask(sim, "TDR,4,1,0"))[12]);
}

TEST(MemoryStatus, ClearingCommandsTouchOnlyTheirPart)
{
    Simulator sim(TwoProbeBody());
    MemoryChannel ch;
    ch.calMode = 3;
    ch.id = "KEEP";
    ch.colours[0] = {0.5, 0.4, 10.0};
    // A block filled with one character is easy to tell from what MDD leaves behind.
    ch.block = std::string(mxsim::kBlockLengthMX7, 'F');
    Store(sim, 1, 9, ch);
    EXPECT_EQ("OK00\r", Ask(sim, "TDD,1,9"));
    // TDD clears the colours and leaves the calibration mode, which is still 3 on the next line
    // until MDD resets it.
    EXPECT_EQ(0.0, Stored(sim, 1, 9).colours[0].x);
    EXPECT_EQ(3, Stored(sim, 1, 9).calMode);
    EXPECT_EQ("OK00\r", Ask(sim, "MDD,1,9"));
    const MemoryChannel cleared = Stored(sim, 1, 9);
    EXPECT_EQ(0, cleared.calMode);
    EXPECT_EQ("KEEP", cleared.id);
    EXPECT_NE(ch.block, cleared.block);
    EXPECT_EQ("ER10\r", Ask(sim, "MDD,3,9"));  // no probe 3
    // Channels run from 0 to 99, so 100 is the first number refused.
    EXPECT_EQ("ER10\r", Ask(sim, "TDD,1,100"));
}

// ---------------------------------------------------------------- channel data blocks

TEST(MemoryBlocks, CdrSendsTheBlockOfTheSeriesLength)
{
    Simulator mx7(TwoProbeBody());
    const std::string r7 = Ask(mx7, "CDR,5,2,1");
    // Five characters of "OK00," and the CR surround the block, which leaves 1023 for the block
    // itself.
    EXPECT_EQ(1029u, r7.size());
    EXPECT_EQ("OK00,", r7.substr(0, 5));
    // The kind takes two characters, followed by two more and the CR, hence five back from the end
    // of the reply.
    EXPECT_EQ("02", r7.substr(r7.size() - 5, 2));  // kind: a user calibration
    EXPECT_EQ("ER10\r", Ask(mx7, "CDR,5,2,2"));
    Simulator mx9(Instrument::Mx9A());
    EXPECT_EQ(1885u, Ask(mx9, "CDR,0,1,2").size());
}

TEST(MemoryBlocks, CdwStoresWhatCdrSendsBack)
{
    Simulator sim(TwoProbeBody());
    std::string block(mxsim::kBlockLengthMX7, '3');
    // Writes the kind field inside the block, four characters from its end because the block has
    // no CR. A value unlike its surroundings shows that the block comes back exactly as sent.
    block.replace(block.size() - 4, 2, "0A");
    EXPECT_EQ("OK00\r", Ask(sim, "CDW,12,2,1," + block));
    EXPECT_EQ("OK00," + block + "\r", Ask(sim, "CDR,12,2,1"));
    EXPECT_NE("OK00," + block + "\r", Ask(sim, "CDR,12,1,1"));  // the other probe's channel is untouched

    Simulator mx9(Instrument::Mx9A());
    const std::string block9(mxsim::kBlockLengthMX9, 'C');
    // This form carries no probe number, unlike the MX-7 one above, and the block is read back
    // from probe 1.
    EXPECT_EQ("OK00\r", Ask(mx9, "CDW,3,2," + block9));
    EXPECT_EQ("OK00," + block9 + "\r", Ask(mx9, "CDR,3,1,2"));
}

TEST(MemoryBlocks, CdwRefusesBlocksOfTheWrongLengthOrCharacters)
{
    Simulator sim(TwoProbeBody());
    const std::string good(mxsim::kBlockLengthMX7, '3');
    // The first two blocks are one character short and one too long. The others have the right
    // length but end in a space, an underscore or a tab.
    const std::string cases[] = {good.substr(1), good + "3", good.substr(1) + " ", good.substr(1) + "_",
                                 good.substr(1) + "\t"};
    for (const std::string& block : cases)
        EXPECT_EQ("ER16\r", Ask(sim, "CDW,1,1,1," + block));
    // A bad block gets ER16, but a command in the wrong form gets ER10 even with a good block.
    EXPECT_EQ("ER10\r", Ask(sim, "CDW,1,2," + good));  // the MX-9 form on an MX-7
}

// ---------------------------------------------------------------- IDs and comments

TEST(MemoryIds, AidListsEveryChannelInTenCharacterFields)
{
    Simulator sim(TwoProbeBody());
    MemoryChannel ch;
    ch.id = "A,B_C";
    Store(sim, 2, 1, ch);
    ch.id = "TEN CHARS!";
    Store(sim, 2, 99, ch);
    const std::string reply = Ask(sim, "AID,2");
    // "OK00", then 100 channels of a comma and ten characters, then the CR: 4 + 1100 + 1 = 1105.
    ASSERT_EQ(1105u, reply.size());
    EXPECT_EQ("OK00,STANDARD  ,A,B_C     ,          ,", reply.substr(0, 38));
    EXPECT_EQ(",TEN CHARS!\r", reply.substr(reply.size() - 12));
}

TEST(MemoryIds, IdsWritesTheOwnOrTheNamedProbesChannel)
{
    Simulator sim(TwoProbeBody());
    // The text after the channel is taken whole, with its comma and space. In the next command two
    // numbers come first, so they are read as probe and channel.
    EXPECT_EQ("OK00\r", Ask(sim, "IDS,05,NEAR, FAR"));  // own probe: the display probe 1
    EXPECT_EQ("NEAR, FAR", Stored(sim, 1, 5).id);
    EXPECT_EQ("OK00\r", Ask(sim, "IDS,02,07,X"));
    EXPECT_EQ("X", Stored(sim, 2, 7).id);
    EXPECT_EQ("OK00\r", Ask(sim, "IDS,02,07,"));  // empty ID
    EXPECT_EQ("", Stored(sim, 2, 7).id);
    // Eleven characters, one more than an ID can hold.
    EXPECT_EQ("ER10\r", Ask(sim, "IDS,05,ELEVEN CHRS"));
    EXPECT_EQ("ER10\r", Ask(sim, "IDS,03,07,X"));  // no probe 3
}

TEST(MemoryIds, StatusItemFourIsTheCurrentChannelsId)
{
    Simulator sim(TwoProbeBody());
    MemoryChannel ch;
    ch.id = "LINE 2";
    Store(sim, 2, 8, ch);
    // Probe 2 starts on channel 0, whose ID comes back here without the padding that TDR and AID
    // add.
    EXPECT_EQ("OK00,STANDARD\r", Ask(sim, "STR,2,4"));
    EXPECT_EQ("OK00\r", Ask(sim, "MCH,2,8"));
    EXPECT_EQ("OK00,LINE 2\r", Ask(sim, "STR,2,4"));
    EXPECT_EQ("OK00\r", Ask(sim, "MCH,2, 9"));
    EXPECT_EQ("ER10\r", Ask(sim, "STR,2,4"));  // channel 9 has no ID
}

TEST(MemoryIds, CommentsKeepCommasAndAnEmptyOneIsAnsweredWithTheBareStatus)
{
    Simulator sim(TwoProbeBody());
    EXPECT_EQ("OK00,\r", Ask(sim, "MCR,1,3"));
    // Everything after the channel number belongs to the comment, including the spaces around its
    // commas.
    EXPECT_EQ("OK00\r", Ask(sim, "MCS,01,03,a, b ,c"));
    EXPECT_EQ("OK00,a, b ,c\r", Ask(sim, "MCR,1,3"));
    // 50 characters is the limit, so 51 are refused and 50 accepted.
    EXPECT_EQ("ER10\r", Ask(sim, "MCS,01,03," + std::string(51, 'x')));
    EXPECT_EQ("OK00\r", Ask(sim, "MCS,01,03," + std::string(50, 'x')));
}

// ---------------------------------------------------------------- multi-channel calibration

TEST(MemoryMulti, MsrReportsChannelModeParticipantsColourSelectorAndList)
{
    Simulator sim(Instrument::ProbeType());
    EXPECT_EQ("OK00,0,0," + std::string(100, '0') + ",0,0\r", Ask(sim, "MSR"));
    // The reply counts the channels named: 1, 3, 5 and 6 make four. A space before a number is
    // allowed.
    EXPECT_EQ("OK00,4\r", Ask(sim, "MCM,0,1, 3,5-6"));
    EXPECT_EQ("OK00\r", Ask(sim, "MCC,2,1"));
    EXPECT_EQ("OK00\r", Ask(sim, "MCH, 7"));
    std::string flags(100, '0');
    // The position in the flag text is the channel number, so channel 5 is flags[5].
    flags[1] = flags[3] = flags[5] = flags[6] = '1';
    // The list is repeated as it was typed, space included, after the two values given to MCC.
    EXPECT_EQ("OK00,7,1," + flags + ",2,1,1, 3,5-6\r", Ask(sim, "MSR"));
}

TEST(MemoryMulti, ChannelListsThatNameNoChannelAreRefusedWithZero)
{
    Simulator sim(Instrument::ProbeType());
    // One bad entry spoils the whole list: "1,,x" counts as zero although channel 1 is valid.
    for (const char* list : {"", "100", "5-3", "a", "1,,x"}) {
        EXPECT_EQ("OK00,0\r", Ask(sim, std::string("MCM,0,") + list)) << list;
    }
    // After five refused lists the state is still that of a new instrument.
    EXPECT_EQ("OK00,0,0," + std::string(100, '0') + ",0,0\r", Ask(sim, "MSR"));
    EXPECT_EQ("OK00\r", Ask(sim, "MCM,1, 3, 3"));
    // Field 3 holds the 100 flags and its character 3 stands for channel 3. A range with equal
    // ends therefore selects that one channel.
    EXPECT_EQ('1', Fields(Ask(sim, "MSR"))[3][3]);
    // In the range form reversed ends are an error, while a reversed range in a list gets OK00,0.
    EXPECT_EQ("ER10\r", Ask(sim, "MCM,1, 5, 3"));
}

TEST(MemoryMulti, TonesColourInterpolation)
{
    Simulator sim(Instrument::ProbeType());
    MemoryChannel ch;
    ch.tones = {235, 200, 150, 100};
    Store(sim, 1, 10, ch);
    EXPECT_EQ("OK00,235,200,150,100\r", Ask(sim, "MTR,10"));
    EXPECT_EQ("ER10\r", Ask(sim, "MCC,4,0"));
    EXPECT_EQ("ER10\r", Ask(sim, "MCC,0,3"));
    EXPECT_EQ("OK00,0\r", Ask(sim, "STR,40"));
    EXPECT_EQ("OK00\r", Ask(sim, "MCA,1"));
    EXPECT_EQ("OK00,1\r", Ask(sim, "STR,40"));
    EXPECT_EQ("ER10\r", Ask(sim, "MCA,2"));
}

TEST(MemoryMulti, NdDataOnlyOnTheMx9Family)
{
    Simulator mx7(Instrument::ProbeType());
    EXPECT_EQ("ER10\r", Ask(mx7, "NDD,5"));
    Simulator mx9(Instrument::Mx9A());
    MemoryChannel ch;
    ch.ndData = true;
    Store(mx9, 1, 5, ch);
    // Copies from channel 5 to channel 6; channel 0 is refused as a target below.
    EXPECT_EQ("OK00\r", Ask(mx9, "NCP,5,6"));
    EXPECT_TRUE(Stored(mx9, 1, 6).ndData);
    EXPECT_EQ("ER10\r", Ask(mx9, "NCP,5,0"));
    EXPECT_EQ("OK00\r", Ask(mx9, "NDD,6"));
    EXPECT_FALSE(Stored(mx9, 1, 6).ndData);
}

}  // namespace
