// What ProbeSetting::ApplyProbeSetting sends to a simulated probe-type
// instrument on emulated USB through the real SDK, by the record's origin
// (settings tab or read back), the caller (probe switch, settings dialog,
// restore after a reconnection), the firmware and the instrument's
// capabilities; and the one bounded write of the multi-channel list.
#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

#include "ReconnectBench.h"
#include "core/MXSDK.h"
#include "core/ProbeSetting.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"

namespace {

using Chroma::ProbeSetting;
using ReconnectBench::ContainsInOrder;
using ReconnectBench::ReconnectTest;

// One row of the table. The first group of fields feeds the call, the record and the flags; sent
// and notSent hold what the transcript must and must not show. Each row names only the commands it
// cares about, so a command in neither list goes unchecked.
struct ApplyCase {
    const char* name;
    bool withChannel;
    // Matters together with oldFirmwareMultiCh. The two restore rows with a settings-tab record
    // differ in that flag alone: with false the MCM, MCC and MCA commands must stay away, with
    // true they must be sent. Outside a restore the flag does not hold them back, as the
    // SettingsDialogSettingsTab row shows.
    bool isRestore;
    // Either kSettingsTabId or -1, the value used for a record read back. With -1 the rows expect
    // sync and averaging but no MCH or MCM, even when withChannel is true.
    int settingsTabId;
    const char* firmware;     // the probe's version: 1.75 knows multi-channel calibration, 1.74 not
    bool oldFirmwareMultiCh;  // ProbeSetting::isOldProbeFWMultiCHSupport
    // Mode 4 goes with a frequency and is expected as "SCS,0,4,60.00"; mode 2 is expected as plain
    // "SCS,2". The rows that expect "VSV,1" are those with mode 2.
    int syncMode;
    bool integrationSupported;
    bool rangeForm;
    // Whole commands, compared character by character, so the blanks in "MCH, 3" and "MCM,1, 4, 6"
    // count. Other commands may stand between them.
    std::vector<std::string> sent;     // in this order
    // A prefix can bar one form of a command and leave another: "MCM,0" in the range row forbids
    // the list form while "MCM,1, 4, 6" is still expected.
    std::vector<std::string> notSent;  // prefixes
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ApplyCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ApplyCase& c, std::ostream* out) { *out << c.name; }

class Apply : public ReconnectTest, public ::testing::WithParamInterface<ApplyCase> {
protected:
    std::vector<mxsim::Instrument> Present() override
    {
        mxsim::Instrument in = mxsim::Instrument::ProbeType(810, "40000004");
        // The instrument and its first probe get the same firmware text, so both report the
        // version under test.
        in.version = GetParam().firmware;
        in.probes[0].version = GetParam().firmware;
        return {in};
    }
};

// Fills a record with a value for every item the table mentions, applies it once and reads the
// simulated instrument's transcript. As the optional items are set in every row, a command that
// stays away was held back by the row's conditions and not by an empty field.
TEST_P(Apply, SendsTheItemsTheCallerAndTheInstrumentCallFor)
{
    const ApplyCase& c = GetParam();
    StartUp();
    ProbeSetting s;
    s.syncMode = c.syncMode;
    // Mode 2 carries no frequency on the wire, so its value is 0. For mode 4 the 60.0 must come
    // out with two decimals, as "60.00".
    s.syncValue = c.syncMode == 2 ? 0.0 : 60.0;
    // Averaging mode 2 is expected as "FSC,2", and the 5 of averagingTimes appears twice in
    // "MTS,5,5".
    s.averagingMode = 2;
    s.averagingTimes = 5;
    s.memoryChannelNo = 3;
    s.settingsTabId = c.settingsTabId;
    s.multiChannelEnabled = true;
    // Asserted and not just expected, because a refused list would make the later check for
    // "MCM,0,1,2,3" fail for the wrong reason.
    ASSERT_TRUE(s.SetMultiChannelList("1,2,3"));
    // The list and the range are both filled in, and this flag picks between them: false gives
    // "MCM,0,1,2,3" from the list, true gives "MCM,1, 4, 6" from the two limits below.
    s.useMultiChannelRange = c.rangeForm;
    s.multiChannelRangeFrom = 4;
    s.multiChannelRangeTo = 6;
    // The pair 1 and 2 is expected on the wire as "MCC,2,2", so the command does not simply repeat
    // the numbers of the record.
    s.calibColorChannel = 1;
    s.calibColor = 2;
    s.channelInterpolation = 1;
    // Set in every row, with support switched on below, so whether "VSV,1" is sent depends on the
    // other conditions of the row.
    s.extVoltage = 1;
    s.integrationMode = 2;
    // These flags belong to the process and not to the record, so each row sets them before the
    // call. A value left by an earlier row would otherwise decide what is sent.
    Settings::IsIntegrationTimeSupported = c.integrationSupported;
    Settings::IsEXTVoltageSupported = true;
    ProbeSetting::isOldProbeFWMultiCHSupport = c.oldFirmwareMultiCh;
    // Taken after the start, so the commands the window sent while opening the instrument do not
    // count. A start-up "SCS" could otherwise satisfy or break a row.
    const size_t mark = Plugged(0).Commands().size();

    ProbeSetting::ApplyProbeSetting(m_rec.get(), s, c.withChannel, c.isRestore);

    const std::vector<std::string> sent = CommandsSince(Plugged(0), mark);
    EXPECT_TRUE(ContainsInOrder(sent, c.sent));
    // rfind with position 0 can match only at the very start of the command, where it returns 0;
    // no match gives npos. "MCM" therefore catches "MCM,0,1,2,3" but not a command that merely
    // contains those letters.
    for (const std::string& prefix : c.notSent)
        for (const std::string& command : sent)
            EXPECT_NE(command.rfind(prefix, 0), 0u) << command << " in " << ::testing::PrintToString(sent);
    // The call changes the caller's record: the mode 2 set above stays with support and becomes 0
    // without it.
    EXPECT_EQ(s.integrationMode, c.integrationSupported ? 2 : 0);
}

// Sync "SCS", averaging mode "FSC" and times "MTS", memory channel "MCH",
// multi-channel list or range "MCM", calibration colour "MCC",
// interpolation "MCA", EXT voltage "VSV". This probe takes no integration
// mode on the wire; without support the record's mode becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, Apply,
                         ::testing::Values(ApplyCase{"ProbeSwitch",
                                                     false,
                                                     false,
                                                     ProbeSetting::kSettingsTabId,
                                                     "Ver.1.75.0000",
                                                     true,
                                                     4,
                                                     true,
                                                     false,
                                                     {"SCS,0,4,60.00", "FSC,2", "MTS,5,5"},
                                                     {"MCH", "MCM", "MCC", "MCA", "VSV"}},
                                           ApplyCase{"ProbeSwitchExtSync",
                                                     false,
                                                     false,
                                                     ProbeSetting::kSettingsTabId,
                                                     "Ver.1.75.0000",
                                                     true,
                                                     2,
                                                     false,
                                                     false,
                                                     {"SCS,2", "FSC,2", "MTS,5,5", "VSV,1"},
                                                     {"MCH", "MCM"}},
                                           ApplyCase{"SettingsDialogReadBackRecord",
                                                     true,
                                                     false,
                                                     -1,
                                                     "Ver.1.75.0000",
                                                     true,
                                                     4,
                                                     false,
                                                     false,
                                                     {"SCS,0,4,60.00", "FSC,2", "MTS,5,5"},
                                                     {"MCH", "MCM", "MCC", "MCA", "VSV"}},
                                           ApplyCase{"SettingsDialogSettingsTab",
                                                     true,
                                                     false,
                                                     ProbeSetting::kSettingsTabId,
                                                     "Ver.1.75.0000",
                                                     false,
                                                     2,
                                                     true,
                                                     false,
                                                     {"SCS,2", "FSC,2", "MTS,5,5", "MCH, 3", "MCM,0,1,2,3", "MCC,2,2",
                                                      "MCA,1", "VSV,1"},
                                                     {}},
                                           ApplyCase{"SettingsTabRangeForm",
                                                     true,
                                                     false,
                                                     ProbeSetting::kSettingsTabId,
                                                     "Ver.1.75.0000",
                                                     false,
                                                     4,
                                                     true,
                                                     true,
                                                     {"MCH, 3", "MCM,1, 4, 6", "MCC,2,2", "MCA,1"},
                                                     {"MCM,0", "VSV"}},
                                           ApplyCase{"SettingsTabOldFirmware",
                                                     true,
                                                     false,
                                                     ProbeSetting::kSettingsTabId,
                                                     "Ver.1.74.0000",
                                                     false,
                                                     4,
                                                     true,
                                                     false,
                                                     {"SCS,0,4,60.00", "MCH, 3"},
                                                     {"MCM", "VSV"}},
                                           ApplyCase{"RestoreAfterOldFirmware",
                                                     true,
                                                     true,
                                                     ProbeSetting::kSettingsTabId,
                                                     "Ver.1.75.0000",
                                                     false,
                                                     4,
                                                     true,
                                                     false,
                                                     {"SCS,0,4,60.00", "FSC,2", "MTS,5,5", "MCH, 3"},
                                                     {"MCM", "MCC", "MCA"}},
                                           ApplyCase{"RestoreAfterMultiChannelFirmware",
                                                     true,
                                                     true,
                                                     ProbeSetting::kSettingsTabId,
                                                     "Ver.1.75.0000",
                                                     true,
                                                     4,
                                                     true,
                                                     false,
                                                     {"MCH, 3", "MCM,0,1,2,3", "MCC,2,2", "MCA,1"},
                                                     {}},
                                           ApplyCase{"RestoreOfAReadBackRecord",
                                                     true,
                                                     true,
                                                     -1,
                                                     "Ver.1.75.0000",
                                                     true,
                                                     4,
                                                     true,
                                                     false,
                                                     {"SCS,0,4,60.00", "FSC,2", "MTS,5,5"},
                                                     {"MCH", "MCM"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pins the limit of the multi-channel list at 50 characters and the rule that a refused list
// leaves the held one whole.
TEST(MultiChannelList, ALongerListIsRefusedAndTheListHeldStays)
{
    ProbeSetting s;
    // Exactly at the limit: all 50 characters must be kept, with the terminating null after them.
    const std::string fifty(50, '1');
    ASSERT_TRUE(s.SetMultiChannelList(fifty.c_str()));
    EXPECT_EQ(std::string(s.multiChannelList), fifty);
    // One character too many, and made of another digit, so that even a partial copy would show up
    // when the held list is compared with the fifty ones.
    const std::string fiftyOne(51, '2');
    EXPECT_FALSE(s.SetMultiChannelList(fiftyOne.c_str()));
    EXPECT_EQ(std::string(s.multiChannelList), fifty) << "never cut";
    // Null is refused by the return value, whereas the empty string below is a valid list that
    // clears the one held.
    EXPECT_FALSE(s.SetMultiChannelList(nullptr));
    ASSERT_TRUE(s.SetMultiChannelList(""));
    EXPECT_EQ(std::string(s.multiChannelList), "");
}

}  // namespace
