// Memory channels through the wrapper against the simulated instrument over
// TCP: selection and the remembered channel, IDs with the connection's ID
// cache, comments, dates, channel files and the probe-settings snapshot.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "MemoryBench.h"
#include "core/Settings.h"

namespace {

using namespace wrap3;
using MX_SDK::CalibMemoryData;
using MX_SDK::ColorMeasureData;
using MX_SDK::ProbeData;

// Channels 0..9 of probe 1 carry the IDs "ID0" .. "ID9".
mxsim::Instrument BodyWithIds()
{
    // Edits the description of an instrument, not a running one, so the IDs are in place before a
    // Bench is built from it and the first connection already sees them. Channels from 10 on get
    // no ID here, which later checks on empty entries rely on.
    mxsim::Instrument in = OneProbeBody();
    for (int channel = 0; channel < 10; ++channel)
        EditChannel(in, 1, channel, [&](mxsim::MemoryChannel& ch) { ch.id = "ID" + std::to_string(channel); });
    return in;
}

// Gives each test its own simulated instrument with an open connection. A failed ASSERT in SetUp
// keeps the test body from running, so the bodies can take the open connection as given.
class Channels : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(b.Open(), 0) << b.Dump(); }

    Bench b{BodyWithIds(), Link::Tcp};
    // Refers into b, so it has to be declared after it: members are initialised in the order of
    // their declaration, and b must exist before b.sdk can be dereferenced.
    MX_SDK::MXSDK& sdk = *b.sdk;
};

TEST_F(Channels, SelectionIsSentRightAlignedAndTheRememberedChannelIsSelectedAgain)
{
    // CommandsOf returns what was sent while the lambda ran, and Starting keeps the lines with the
    // given prefix. The one-digit channel 7 is padded with a blank to two places, "MCH, 7", not
    // with a zero.
    EXPECT_EQ(Starting(CommandsOf(b, [&] { EXPECT_EQ(sdk.setMemoryChannelNo(7), 0); }), "MCH"),
              std::vector<std::string>{"MCH, 7"});
    // Starts at -5, which is no channel, so the 7 checked below can come only from the call.
    int channel = -5;
    ASSERT_EQ(sdk.getMemoryChannelNo(channel), 0);
    EXPECT_EQ(channel, 7);
    EXPECT_EQ(sdk.saveSessionMemoryChannelNo(), 0);
    EXPECT_EQ(sdk.getSessionMemoryChannelNo(), 7);

    // Moves away from the remembered channel first. Without this step the instrument would still
    // be on 7, and the restore below could not be told from a call that does nothing.
    ASSERT_EQ(sdk.setMemoryChannelNo(42), 0);
    EXPECT_EQ(Starting(CommandsOf(b, [&] { sdk.restoreSessionMemoryChannelNo(); }), "MCH"),
              std::vector<std::string>{"MCH, 7"});
    // Asks for the number again after the restore, so the test covers the channel that is reported
    // and not just the command that was sent.
    ASSERT_EQ(sdk.getMemoryChannelNo(channel), 0);
    EXPECT_EQ(channel, 7);

    // Out of range: refused before anything is sent.
    for (int bad : {-1, 100})
        EXPECT_EQ(CommandsOf(b, [&] { EXPECT_EQ(sdk.setMemoryChannelNo(bad), 418); }), std::vector<std::string>{});
}

TEST_F(Channels, IdsAreReadFromTheCurrentChannelAndFromAnyChannel)
{
    // Selects 4 and later asks for 9 by number, so the two forms of getMemoryChannelID must give
    // different texts: "ID4" for the current channel, "ID9" for the one named.
    ASSERT_EQ(sdk.setMemoryChannelNo(4), 0);
    wxString id = "x";
    ASSERT_EQ(sdk.getMemoryChannelID(id), 0);
    EXPECT_EQ(Utf8(id), "ID4");
    ASSERT_EQ(sdk.getMemoryChannelID(id, 9), 0);
    EXPECT_EQ(Utf8(id), "ID9");
    // The text is set to "x" inside the argument, so the empty string checked next shows that a
    // refused read clears the output instead of leaving old text in it.
    EXPECT_EQ(sdk.getMemoryChannelID(id = "x", 100), 418);
    EXPECT_TRUE(id.empty());

    // The ID goes to the selected channel, since the call takes no channel number. Here the number
    // is padded with a zero, "04", unlike the blank in the channel selection.
    EXPECT_EQ(Starting(CommandsOf(b, [&] { EXPECT_EQ(sdk.setMemoryChannelID("PANEL A"), 0); }), "IDS"),
              std::vector<std::string>{"IDS,04,PANEL A"});
    // Looks at the simulated instrument itself, then reads through the SDK, so both sides must
    // agree on the new ID.
    EXPECT_EQ(Channel(b, 1, 4).id, "PANEL A");
    ASSERT_EQ(sdk.getMemoryChannelID(id), 0);
    EXPECT_EQ(Utf8(id), "PANEL A");

    // Another channel's ID: refused by the SDK before sending.
    EXPECT_EQ(CommandsOf(b, [&] { EXPECT_EQ(sdk.setMemoryChannelID("ID7"), 403); }), std::vector<std::string>{});
    // Longer than ten characters.
    EXPECT_EQ(CommandsOf(b, [&] { EXPECT_EQ(sdk.setMemoryChannelID("ELEVEN CHAR"), 420); }),
              std::vector<std::string>{});
}

TEST_F(Channels, AnIdTheNarrowCharacterSetCannotCarryIsNotSent)
{
    // In the C locale the text cannot be converted (402); in a UTF-8 locale
    // it arrives but is no printable ASCII, which the SDK refuses (419).
    const int expected = MB_CUR_MAX == 1 ? 402 : 419;
    // The bytes C3 BC are one non-ASCII letter in UTF-8. Which code comes back depends on the
    // locale the test runs in, but in both cases the list of sent commands must stay empty.
    EXPECT_EQ(CommandsOf(b, [&] { EXPECT_EQ(sdk.setMemoryChannelID(wxString::FromUTF8("Gr\xC3\xBCn")), expected); }),
              std::vector<std::string>{});
}

TEST_F(Channels, CacheAppendsInTheOrderAskedSoOnlyAFillFromZeroIsIndexedByChannel)
{
    // The cache starts empty. Asking for channel 5 then appends its ID at index 0, the next free
    // place, so index 0 holds "ID5" and index 1 does not exist.
    EXPECT_FALSE(sdk.hasStoredMemoryChannelID(0));
    EXPECT_TRUE(sdk.setStoredMemoryChannelID(5));
    EXPECT_TRUE(sdk.hasStoredMemoryChannelID(0));
    EXPECT_FALSE(sdk.hasStoredMemoryChannelID(1));
    EXPECT_EQ(Utf8(sdk.getStoredMemoryChannelID(0)), "ID5");
    // Index 5 lies past the single entry. Reading there gives an empty text and no failure, so a
    // caller needs hasStoredMemoryChannelID to tell a missing entry from an empty one.
    EXPECT_TRUE(sdk.getStoredMemoryChannelID(5).empty());
    // An index already reached is not read again.
    EXPECT_TRUE(sdk.setStoredMemoryChannelID(0));
    // Still "ID5" although channel 0 was asked for and its ID is "ID0". Index 0 was already
    // filled, so the call returned true and changed nothing; a wrong order of filling lasts until
    // the cache is cleared.
    EXPECT_EQ(Utf8(sdk.getStoredMemoryChannelID(0)), "ID5");

    // Clearing is what makes a correct fill possible after the one out of order above.
    sdk.clearMemoryChannelIDs();
    EXPECT_FALSE(sdk.hasStoredMemoryChannelID(0));
    // Reading the cache sends nothing: the SDK answers from its own.
    EXPECT_EQ(CommandsOf(b,
                         [&] {
                             // Ascending from 0, each ID lands at the index equal to its channel
                             // number. Starting elsewhere or skipping a channel would shift the
                             // entries that follow.
                             for (size_t channel = 0; channel < 100; ++channel)
                                 EXPECT_TRUE(sdk.setStoredMemoryChannelID(channel));
                         }),
              std::vector<std::string>{});
    for (size_t channel = 0; channel < 10; ++channel)
        EXPECT_EQ(Utf8(sdk.getStoredMemoryChannelID(channel)), "ID" + std::to_string(channel));
    EXPECT_EQ(Utf8(sdk.getStoredMemoryChannelID(0)), "ID0");
    // Entry 50 exists but is empty, because the fixture names channels 0 to 9 only. The next two
    // lines fix the size at exactly 100 entries, with 99 present and 100 absent.
    EXPECT_TRUE(sdk.getStoredMemoryChannelID(50).empty());
    EXPECT_TRUE(sdk.hasStoredMemoryChannelID(99));
    EXPECT_FALSE(sdk.hasStoredMemoryChannelID(100));
}

TEST_F(Channels, WritingAnIdChangesTheCacheOnlyWhereItReachesTheChannel)
{
    // Fills indices 0 to 4, so channel 3 is inside the cache and channel 7 is outside it.
    for (size_t channel = 0; channel < 5; ++channel)
        sdk.setStoredMemoryChannelID(channel);

    // Channel 7 lies beyond the five entries: the instrument changes, the cache not.
    ASSERT_EQ(sdk.setMemoryChannelNo(7), 0);
    EXPECT_EQ(Starting(CommandsOf(b, [&] { EXPECT_EQ(sdk.setMemoryChannelID("NEW7"), 0); }), "IDS"),
              std::vector<std::string>{"IDS,07,NEW7"});
    EXPECT_EQ(Channel(b, 1, 7).id, "NEW7");
    // The write to channel 7 must not append either: a new entry at index 5 would hold the ID of
    // channel 7 in the place of channel 5.
    EXPECT_FALSE(sdk.hasStoredMemoryChannelID(5));
    for (size_t channel = 0; channel < 5; ++channel)
        EXPECT_EQ(Utf8(sdk.getStoredMemoryChannelID(channel)), "ID" + std::to_string(channel));

    // Channel 3 is within the five entries, so a successful write has to update the cached text as
    // well, without a new fill.
    ASSERT_EQ(sdk.setMemoryChannelNo(3), 0);
    ASSERT_EQ(sdk.setMemoryChannelID("NEW3"), 0);
    EXPECT_EQ(Utf8(sdk.getStoredMemoryChannelID(3)), "NEW3");
    // A refused ID leaves the entry alone.
    EXPECT_EQ(sdk.setMemoryChannelID("NEW7"), 403);
    // "NEW7" was refused with 403 because channel 7 already carries it. The entry is updated after
    // a successful write, not before the attempt, so it keeps "NEW3".
    EXPECT_EQ(Utf8(sdk.getStoredMemoryChannelID(3)), "NEW3");
}

TEST_F(Channels, TheCacheOutlivesOnlyACloseThatKeepsIt)
{
    // One entry is enough here, as the test asks whether the cache survives and not what it holds.
    // The third argument of Close decides: true keeps the entries, false empties them.
    sdk.setStoredMemoryChannelID(0);
    sdk.Close(false, false, true);
    ASSERT_FALSE(sdk.getIsOpen());
    EXPECT_EQ(Utf8(sdk.getStoredMemoryChannelID(0)), "ID0");

    // Opens again so that the second Close also ends a real connection and differs from the first
    // in its last argument alone.
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    sdk.Close(false, false, false);
    EXPECT_FALSE(sdk.hasStoredMemoryChannelID(0));

    // With nothing open the fill still succeeds and appends an empty entry. That gives
    // CloseCleanup something to remove although no connection is left to end.
    sdk.setStoredMemoryChannelID(0);  // not open: an empty entry
    EXPECT_TRUE(sdk.hasStoredMemoryChannelID(0));
    sdk.CloseCleanup();
    EXPECT_FALSE(sdk.hasStoredMemoryChannelID(0));
}

TEST_F(Channels, CommentsKeepCommasAndComeBackBlankPadded)
{
    // The comment is the last field of the command and is sent without quotes, so its own comma
    // goes out as it is. The check on the simulator below shows that the text is not cut at that
    // comma.
    const std::vector<std::string> sent =
        CommandsOf(b, [&] { EXPECT_EQ(sdk.setMemoryChannelComment(1, 5, "Panel, left"), 0); });
    EXPECT_EQ(Starting(sent, "MCS"), std::vector<std::string>{"MCS,01,05,Panel, left"}) << Joined(sent);
    EXPECT_EQ(Channel(b, 1, 5).comment, "Panel, left");
    wxString comment;
    ASSERT_EQ(sdk.getMemoryChannelComment(1, 5, comment), 0);
    // "Panel, left" has 11 characters and comes back filled with 39 blanks to the full 50. A
    // caller that compares or shows comments has to expect this padding.
    EXPECT_EQ(Utf8(comment), "Panel, left" + std::string(39, ' '));

    // Fifty characters are the longest comment accepted, and they come back without padding. One
    // more, 51, is refused with 431 before anything is sent.
    const std::string fifty(50, 'c');
    EXPECT_EQ(Starting(CommandsOf(b, [&] { EXPECT_EQ(sdk.setMemoryChannelComment(1, 6, fifty), 0); }), "MCS"),
              std::vector<std::string>{"MCS,01,06," + fifty});
    ASSERT_EQ(sdk.getMemoryChannelComment(1, 6, comment), 0);
    EXPECT_EQ(Utf8(comment), fifty);
    EXPECT_EQ(CommandsOf(b, [&] { EXPECT_EQ(sdk.setMemoryChannelComment(1, 6, fifty + "c"), 431); }),
              std::vector<std::string>{});

    // A comment the instrument holds but the SDK has not cached is asked for.
    EditChannel(b, 1, 8, [](mxsim::MemoryChannel& ch) { ch.comment = "from the panel"; });
    // The edit above went past the SDK, straight into the simulated instrument, so this read needs
    // a query of its own. The query writes its numbers without padding, "MCR,1,8", unlike the
    // write command's "01,05".
    const std::vector<std::string> asked =
        CommandsOf(b, [&] { EXPECT_EQ(sdk.getMemoryChannelComment(1, 8, comment), 0); });
    EXPECT_EQ(asked, std::vector<std::string>{"MCR,1,8"});
    EXPECT_EQ(Utf8(comment), "from the panel" + std::string(36, ' '));

    // A channel out of range gives 418 and clears the text; a probe number out of range gives 421.
    EXPECT_EQ(sdk.getMemoryChannelComment(1, 100, comment = "x"), 418);
    EXPECT_TRUE(comment.empty());
    EXPECT_EQ(sdk.getMemoryChannelComment(11, 1, comment), 421);
}

TEST_F(Channels, ChannelRecordCarriesTargetInTheCurrentUnitCommentAndDate)
{
    // Sets values that differ from one another, so a swapped field would show in the checks below.
    // The date parts are text on the instrument side and become numbers in the record.
    EditChannel(b, 1, 12, [](mxsim::MemoryChannel& ch) {
        ch.calMode = 2;
        ch.calProbeSerial = 11111111;
        ch.id = "ROOM 12";
        ch.comment = "matrix";
        ch.colours[0] = {0.3127, 0.3290, 100.0};
        ch.date = {"2025", "03", "14", "09", "26", "53"};
    });
    // The edit changed the instrument behind the SDK's back. Reading the status of all channels of
    // probe 1 again brings it to the SDK before the record is asked for.
    sdk.initializeMemoryStatus(1);

    // The unit is a static member shared by everything in the process, so its value is kept here
    // and put back after the checks in both units. Otherwise later tests would read luminances in
    // the wrong unit.
    const int savedUnit = ColorMeasureData::mBrightnessUnit;
    ColorMeasureData::mBrightnessUnit = 1;
    CalibMemoryData data;
    ASSERT_EQ(sdk.getCalibrationMemoryData(data, 1, 12), 0) << b.Dump();
    EXPECT_EQ(Utf8(data.channelID), "ROOM 12");
    EXPECT_EQ(data.calProbeSerialNo, 11111111);
    EXPECT_EQ(data.calibrationMode, 2);
    EXPECT_EQ(data.ndCalibrationKind, 0);
    EXPECT_DOUBLE_EQ(data.targetX, 0.3127);
    EXPECT_DOUBLE_EQ(data.targetY, 0.3290);
    EXPECT_DOUBLE_EQ(data.targetLv, 100.0);
    // Six characters and 44 blanks make up the 50 of a comment field.
    EXPECT_EQ(Utf8(data.comment), "matrix" + std::string(44, ' '));
    EXPECT_TRUE(data.isRead);
    EXPECT_TRUE(data.hasCalibDate);
    EXPECT_EQ(data.calibDate.year, 2025);
    // Months count from 1, so "03" reads as 3. That leaves 0 free as the value of a record without
    // a date.
    EXPECT_EQ(data.calibDate.month, 3);
    EXPECT_EQ(data.calibDate.day, 14);
    EXPECT_EQ(data.calibDate.hour, 9);
    EXPECT_EQ(data.calibDate.minute, 26);
    EXPECT_EQ(data.calibDate.second, 53);

    // In fL: 100 cd/m2 are 100 / 3.426259099632 fL.
    ColorMeasureData::mBrightnessUnit = 0;
    ASSERT_EQ(sdk.getCalibrationMemoryData(data, 1, 12), 0);
    // The luminance is converted when the record is read, at about 29.186 fL for 100 cd/m2. The
    // same channel gives another number after the unit changes, with no new status reading.
    EXPECT_NEAR(data.targetLv, 100.0 / 3.426259099632, 1e-9 * 100.0);
    ColorMeasureData::mBrightnessUnit = savedUnit;

    EXPECT_EQ(sdk.getCalibrationMemoryData(data, 1, 100), 418);
    EXPECT_EQ(sdk.getCalibrationMemoryData(data, 0, 1), 421);
}

TEST_F(Channels, AChannelWhoseDateIsMissingOrNotANumberIsReadWithoutADate)
{
    struct Case {
        std::array<std::string, 6> date;
    };
    // Covers an empty part, a letter inside a number, a trailing sign and a leading blank. One bad
    // part is enough to drop the whole date, even when the other five are good.
    const Case cases[] = {
        {{"2025", "", "14", "09", "26", "53"}},    // month missing
        {{"20x5", "03", "14", "09", "26", "53"}},  // year not a number
        {{"2025", "03", "14", "09", "2-", "53"}},
        {{"2025", "03", "14", "09", "26", " 5"}},
    };
    for (const Case& c : cases) {
        EditChannel(b, 1, 20, [&](mxsim::MemoryChannel& ch) {
            ch.id = "NODATE";
            ch.date = c.date;
        });
        // Needed in each round, because the channel is edited anew each time and the SDK must pick
        // up the new date before the record is read.
        sdk.initializeMemoryStatus(1);
        CalibMemoryData data;
        EXPECT_EQ(sdk.getCalibrationMemoryData(data, 1, 20), 0) << c.date[0] << "," << c.date[1];
        // Everything but the date is filled.
        EXPECT_TRUE(data.isRead);
        // A bad date is not an error: the call returns 0 and the caller has to look at
        // hasCalibDate. The date fields then show 1970 and month 0, which is no month a real date
        // can have.
        EXPECT_FALSE(data.hasCalibDate);
        EXPECT_EQ(Utf8(data.channelID), "NODATE");
        EXPECT_EQ(data.calibDate.year, 1970);
        EXPECT_EQ(data.calibDate.month, 0);
    }
}

TEST_F(Channels, AChannelWhoseStatusWasNotDeliveredIsNoChannel)
{
    // The reading of all channels stops at the refused one.
    b.sim.InjectFor("TDR,37,1,0", mxsim::Fault::Er(10));
    sdk.initializeMemoryStatus(1);
    CalibMemoryData data;
    // Channel 36 was read before the refusal at 37, so its record is complete.
    EXPECT_EQ(sdk.getCalibrationMemoryData(data, 1, 36), 0);
    EXPECT_TRUE(data.isRead);
    CalibMemoryData missing;
    // Both the refused channel and those behind it, here 99, answer 599. Success for one channel
    // therefore says nothing about the ones after it.
    EXPECT_EQ(sdk.getCalibrationMemoryData(missing, 1, 37), 599);
    EXPECT_FALSE(missing.isRead);
    EXPECT_EQ(sdk.getCalibrationMemoryData(missing, 1, 99), 599);
}

TEST_F(Channels, DateAndStatusOfTheCurrentChannel)
{
    // Uses different serials for the calibration probe and the reference probe, so that exchanging
    // the two outputs would be noticed.
    EditChannel(b, 1, 15, [](mxsim::MemoryChannel& ch) {
        ch.calMode = 1;
        ch.calProbeSerial = 11111111;
        ch.refProbeSerial = 22222222;
        ch.colours[0] = {0.28, 0.29, 75.5};
        ch.date = {"2024", "12", "31", "23", "59", "58"};
    });
    sdk.initializeMemoryStatus(1);
    // The three readouts below take no channel number, so they answer for the selected one.
    // Selecting 15 first is what ties them to the edited data.
    ASSERT_EQ(sdk.setMemoryChannelNo(15), 0);
    int date[6] = {};
    ASSERT_EQ(sdk.getCalibDateTime(1, date[0], date[1], date[2], date[3], date[4], date[5]), 0);
    EXPECT_EQ(std::vector<int>(date, date + 6), (std::vector<int>{2024, 12, 31, 23, 59, 58}));
    int cal = 0, ref = 0, mode = 0;
    ASSERT_EQ(sdk.getMemoryStatus(1, cal, ref, mode), 0);
    EXPECT_EQ(cal, 11111111);
    EXPECT_EQ(ref, 22222222);
    EXPECT_EQ(mode, 1);
    double x = 0, y = 0, Lv = 0;
    ASSERT_EQ(sdk.getReferenceColor(x, y, Lv), 0);
    EXPECT_DOUBLE_EQ(x, 0.28);
    EXPECT_DOUBLE_EQ(y, 0.29);
    EXPECT_DOUBLE_EQ(Lv, 75.5);
    EXPECT_EQ(sdk.getMemoryStatus(11, cal, ref, mode), 421);
    // The refused call also resets its outputs: cal held 11111111 from the successful call above
    // and is now 0.
    EXPECT_EQ(cal, 0);
}

TEST_F(Channels, ChannelFileIsWrittenAndReadBackIntoAnotherChannel)
{
    // A file name with a non-ASCII letter shows that the path reaches the file system as UTF-8;
    // ReadFile below opens the same bytes.
    const std::string path = b.home.Path("Kalibrierung-\xC3\xBC.dat");  // UTF-8 path
    std::vector<std::string> sent =
        CommandsOf(b, [&] { EXPECT_EQ(sdk.WriteMemData(5, 1, wxString::FromUTF8(path.c_str())), 0); });
    ASSERT_FALSE(sent.empty());
    // The channel is selected before its data is fetched, so a copy to a file leaves the
    // instrument on that channel.
    EXPECT_EQ(sent[0], "MCH, 5");
    EXPECT_EQ(Starting(sent, "CD"), std::vector<std::string>{"CDR,5,1,1"}) << Joined(sent);
    const std::string block = Channel(b, 1, 5).block;
    // Checks the length first, as two empty strings would also compare equal in the next line. The
    // file holds the raw block and nothing around it.
    ASSERT_EQ(block.size(), mxsim::kBlockLengthMX7);
    EXPECT_EQ(ReadFile(path), block);

    // Read back into channel 6, whose ID the cache holds.
    for (size_t channel = 0; channel < 10; ++channel)
        sdk.setStoredMemoryChannelID(channel);
    // Changes the ID after the cache was filled, so the cache still says "ID6". Reading a file
    // into the channel has to fetch the ID again, or the old text would stay.
    EditChannel(b, 1, 6, [](mxsim::MemoryChannel& ch) { ch.id = "RESTORED"; });
    sent = CommandsOf(b, [&] { EXPECT_EQ(sdk.ReadMemData(6, 1, wxString::FromUTF8(path.c_str())), 0); });
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "MCH, 6");
    // The block goes out unchanged as the last field of the write command, after the channel has
    // been selected.
    EXPECT_EQ(Starting(sent, "CD"), std::vector<std::string>{"CDW,6,1,1," + block}) << Joined(sent);
    EXPECT_EQ(Channel(b, 1, 6).block, block);
    EXPECT_EQ(Utf8(sdk.getStoredMemoryChannelID(6)), "RESTORED");
    // The refresh touches the entry of the written channel alone; its neighbour keeps its text.
    EXPECT_EQ(Utf8(sdk.getStoredMemoryChannelID(5)), "ID5");
}

TEST_F(Channels, ChannelFileFailuresAreReturned)
{
    // Three bytes are far less than a block. The selection of channel 6 is sent before the file is
    // refused with 402, so the instrument changes channel although no data is written.
    const std::string shortFile = b.home.Path("short.dat");
    std::ofstream(shortFile) << "abc";
    std::vector<std::string> sent = CommandsOf(b, [&] { EXPECT_EQ(sdk.ReadMemData(6, 1, shortFile), 402); });
    EXPECT_EQ(Starting(sent, "MCH"), std::vector<std::string>{"MCH, 6"});
    EXPECT_TRUE(Starting(sent, "CD").empty()) << Joined(sent);
    // A file that cannot be opened gives 406, for reading here and for writing into a missing
    // folder further down.
    EXPECT_EQ(sdk.ReadMemData(6, 1, b.home.Path("missing.dat")), 406);
    // The channel selection fails first: nothing is copied.
    sent = CommandsOf(b, [&] { EXPECT_EQ(sdk.WriteMemData(100, 1, b.home.Path("x.dat")), 418); });
    EXPECT_TRUE(sent.empty());
    // No empty file may be left behind when the channel is refused, so the target is not created
    // before the selection has succeeded.
    EXPECT_FALSE(std::filesystem::exists(b.home.Path("x.dat")));
    EXPECT_EQ(sdk.WriteMemData(5, 1, b.home.Path("no-such-folder/x.dat")), 406);
}

// A snapshot whose every field holds a value no instrument gives.
ProbeData Untouched()
{
    // A field that still holds its mark after a call was not written by it. Where a test does not
    // fix the exact value, it checks that the mark is gone.
    ProbeData d;
    d.setType("untouched");
    d.setVersion("untouched");
    d.setSerialNo("untouched");
    d.setMemChID("untouched");
    d.setMemChNo(-7);
    d.setCalProbeSNO(-7);
    d.setCalStd(-7);
    d.setTypeNo(-7);
    d.setAveragingMode(-7);
    d.setDisplayDigits(-7);
    d.setAnalogRange1(-7);
    d.setFMARange(-7);
    d.setAFERangeMode(-7);
    d.setProbeType(-7);
    return d;
}

TEST(ProbeSettings, SnapshotOfTheProbeAfterSelectingTheChannel)
{
    // The averaging, digits and calibration data are set before the connection opens, so the SDK
    // meets them on its first contact.
    mxsim::Instrument in = BodyWithIds();
    in.probes[0].settings["averaging"] = "2";
    in.probes[0].settings["digits"] = "3";
    EditChannel(in, 1, 4, [](mxsim::MemoryChannel& ch) {
        ch.calMode = 1;
        ch.calProbeSerial = 11111111;
        ch.colours[0] = {0.31, 0.32, 80.0};
    });
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ProbeData d = Untouched();
    const std::vector<std::string> sent = CommandsOf(b, [&] { EXPECT_EQ(b.sdk->GetProbeSetting(d, 4, 0), 0); });
    ASSERT_FALSE(sent.empty());
    // With flag 0 the channel is selected first. The fields that depend on it, such as the ID,
    // calibration mode and reference colour, then belong to channel 4.
    EXPECT_EQ(sent[0], "MCH, 4");
    EXPECT_EQ(d.getMemChNo(), 4);
    EXPECT_EQ(Utf8(d.getType()), "MX-P73");
    EXPECT_EQ(d.getTypeNo(), 810);
    EXPECT_EQ(Utf8(d.getVersion()), "Ver.1.75.0000");
    EXPECT_EQ(Utf8(d.getSerialNo()), "11111111");
    EXPECT_EQ(Utf8(d.getMemChID()), "ID4");
    EXPECT_EQ(d.getCalProbeSNO(), 11111111);
    EXPECT_EQ(d.getCalMode(), 1);
    EXPECT_DOUBLE_EQ(d.getRefCol_X(), 0.31);
    EXPECT_DOUBLE_EQ(d.getRefCol_Y(), 0.32);
    EXPECT_DOUBLE_EQ(d.getRefCol_Lv(), 80.0);
    EXPECT_NE(d.getCalStd(), -7);
    EXPECT_EQ(d.getProbeType(), 0);
    EXPECT_NE(d.getAFERangeMode(), -7);
    EXPECT_EQ(d.getAveragingMode(), 2);
    EXPECT_EQ(d.getDisplayDigits(), 3);
    EXPECT_NE(d.getAnalogRange1(), -7);
    EXPECT_NE(d.getFMARange(), -7);

    // Flag 1: the channel is not selected, only recorded.
    d = Untouched();
    EXPECT_TRUE(Starting(CommandsOf(b, [&] { EXPECT_EQ(b.sdk->GetProbeSetting(d, 9, 1), 0); }), "MCH").empty());
    EXPECT_EQ(d.getMemChNo(), 9);
    // The number in the record is the one passed in, 9, but the ID is read from the channel still
    // selected, 4. With flag 1 the caller must have selected the channel beforehand for the two to
    // match.
    EXPECT_EQ(Utf8(d.getMemChID()), "ID4");
}

TEST(ProbeSettings, ABoxWithoutProbeGivesOnlyAveragingAndDigits)
{
    mxsim::Instrument in = BodyWithIds();
    in.probes[0].settings["averaging"] = "2";
    in.probes[0].settings["digits"] = "3";
    Bench b(in, Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    // This setting is shared by the whole process. It is changed for the one call and put back
    // before the checks.
    const bool saved = Settings::IsBoxTypeDeviceWithoutProbeConnected;
    Settings::IsBoxTypeDeviceWithoutProbeConnected = true;
    ProbeData d = Untouched();
    const std::vector<std::string> sent = CommandsOf(b, [&] { EXPECT_EQ(b.sdk->GetProbeSetting(d, 4, 0), 0); });
    Settings::IsBoxTypeDeviceWithoutProbeConnected = saved;
    // Flag 0 would normally select channel 4; without a probe even that command is left out.
    EXPECT_TRUE(Starting(sent, "MCH").empty());
    EXPECT_EQ(d.getAveragingMode(), 2);
    EXPECT_EQ(d.getDisplayDigits(), 3);
    // The last two fields are compared with what a fresh marked record returns, not with -7
    // itself, so the check does not depend on how their getters present a stored value.
    const ProbeData untouched = Untouched();
    EXPECT_EQ(d.getMemChNo(), -7);
    EXPECT_EQ(Utf8(d.getType()), "untouched");
    EXPECT_EQ(Utf8(d.getMemChID()), "untouched");
    EXPECT_EQ(d.getCalProbeSNO(), -7);
    EXPECT_EQ(d.getCalStd(), -7);
    EXPECT_EQ(d.getTypeNo(), -7);
    EXPECT_EQ(d.getAFERangeMode(), -7);
    EXPECT_EQ(d.getAnalogRange1(), untouched.getAnalogRange1());
    EXPECT_EQ(d.getFMARange(), untouched.getFMARange());
}

TEST(ProbeSettings, ApplyingSendsChannelSyncAveragingAndDigitsInOrder)
{
    Bench b(OneProbeBody(), Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ProbeData d;
    d.setMemChNo(8);
    d.setSyncMode(2, 0.0);
    d.setAveragingMode(2);
    d.setDisplayDigits(0);
    const std::vector<std::string> sent = CommandsOf(b, [&] { EXPECT_EQ(b.sdk->SetProbeSetting(&d), 0); });
    const std::vector<std::string> setters = {"MCH, 8", "SCS,2", "FSC,2", "SNF,0"};
    // Applying may send other commands in between, so the four setters are picked out by exact
    // text with their order kept. A missing, repeated or swapped setter makes the lists differ.
    std::vector<std::string> seen;
    for (const std::string& c : sent) {
        if (std::find(setters.begin(), setters.end(), c) != setters.end())
            seen.push_back(c);
    }
    EXPECT_EQ(seen, setters) << Joined(sent);

    // The first refusal ends it.
    d.setMemChNo(100);
    // The channel comes first in the order, so its refusal with 418 leaves synchronisation,
    // averaging and digits unsent.
    EXPECT_TRUE(CommandsOf(b, [&] { EXPECT_EQ(b.sdk->SetProbeSetting(&d), 418); }).empty());
    EXPECT_EQ(b.sdk->SetProbeSetting(nullptr), 599);
}

TEST(NotOpen, MemoryCallsAnswer599WithTheirPresets)
{
    // Builds the bench but does not open it, so the simulator is there to show whether anything
    // was sent.
    Bench b(OneProbeBody(), Link::Tcp);
    MX_SDK::MXSDK& sdk = *b.sdk;
    int n = 42, m = 42, k = 42;
    EXPECT_EQ(sdk.getMemoryChannelNo(n), 599);
    // The output is preset to channel 1 even though the call fails, and the remembered channel is
    // 1 as well. Other outputs below are preset to 0 or to an empty text.
    EXPECT_EQ(n, 1);
    EXPECT_EQ(sdk.saveSessionMemoryChannelNo(), 599);
    EXPECT_EQ(sdk.getSessionMemoryChannelNo(), 1);
    // Returns nothing to check. That it stays silent without a connection is covered by the empty
    // command list at the end.
    sdk.restoreSessionMemoryChannelNo();
    wxString text = "x";
    EXPECT_EQ(sdk.getMemoryChannelID(text), 599);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(sdk.getMemoryChannelID(text = "x", 3), 599);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(sdk.setMemoryChannelID("A"), 599);
    EXPECT_EQ(sdk.getMemoryChannelComment(1, 1, text = "x"), 599);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(sdk.setMemoryChannelComment(1, 1, "A"), 599);
    EXPECT_EQ(sdk.getMemoryStatus(1, n, m, k), 599);
    EXPECT_EQ(n + m + k, 0);
    int d[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_EQ(sdk.getCalibDateTime(1, d[0], d[1], d[2], d[3], d[4], d[5]), 599);
    EXPECT_EQ(d[0] + d[1] + d[2] + d[3] + d[4] + d[5], 0);
    double x = 5, y = 5, Lv = 5;
    EXPECT_EQ(sdk.getReferenceColor(x, y, Lv), 599);
    EXPECT_EQ(x + y + Lv, 0);
    int tone = 42;
    EXPECT_EQ(sdk.getChannelTone(MX_SDK::ICIr_White, 1, &tone), 599);
    // Unlike the outputs above, the tone keeps the caller's value when the call fails.
    EXPECT_EQ(tone, 42);
    CalibMemoryData data;
    EXPECT_EQ(sdk.getCalibrationMemoryData(data, 1, 1), 599);
    EXPECT_FALSE(data.isRead);
    EXPECT_EQ(sdk.WriteMemData(1, 1, b.home.Path("a.dat")), 599);
    EXPECT_EQ(sdk.ReadMemData(1, 1, b.home.Path("a.dat")), 599);
    sdk.initializeMemoryStatus(1);
    ProbeData probe;
    EXPECT_EQ(sdk.GetProbeSetting(probe, 1, 0), 599);
    EXPECT_EQ(sdk.SetProbeSetting(&probe), 599);
    EXPECT_TRUE(TcpCommands(b).empty());
}

}  // namespace
