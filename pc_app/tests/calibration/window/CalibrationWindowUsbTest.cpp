// The user-calibration window over the main window on a simulated MX-7 body
// or MX-9A with 100 channels: the grid a load fills, the loads that fail,
// row selection and the tab order, enabling, the close sequence on the wire
// and the panels each instrument gets.
#include <algorithm>
#include <atomic>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <optional>

#include <wx/app.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "CalibrationWindowKit.h"
#include "calibration/FormCalib.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mxsim/memory.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "widgets/FormColorWnd.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxListDataButton.h"
#include "widgets/wxMeasureButton.h"

namespace {

// The tests write known channels into a simulated instrument, build and load the window over them,
// drive it with synthesized events, and compare both its widgets and the commands logged on the
// wire. Order matters: OpenWithChannels comes first, edits to the simulated channels or the
// wrapper go between it and Load, and ClearLog just before an action leaves that action's commands
// to compare. Work that needs events handled runs inside RunInMainLoop. Settings, the static
// members of FormCalib and the wrapper's forced values are shared state, so a test that changes
// them relies on the fixture to start and end clean.
auto* const kGui = TestSupport::InstallGuiEnvironment("calibration_window_usb_test");

using CalibrationWindowKit::CalibrationWindow;
using Chroma::FormCalib;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

// ---- The grid after a load ---------------------------------------------------

class OnEachFamily : public CalibrationWindow, public ::testing::WithParamInterface<bool> {};

// The expected texts follow from what OpenWithChannels writes for a channel number, so a change to
// that helper changes this test too. The body type decides the mode column's heading and whether
// the ND column has a width.
TEST_P(OnEachFamily, TheGridShowsTheHundredChannelsAndTheSelectedOne)
{
    {
        const struct {
            bool mx9;
        } c{GetParam()};
        // The instrument and the flag must name the same body; the helper is told both separately.
        OpenWithChannels(c.mx9 ? MeasurementTest::Mx9() : MeasurementTest::Mx7Body(), c.mx9);
        ASSERT_TRUE(Load()) << m_sim->Log().Dump();
        wxCustomGrid* grid = m_calib->memoryDataList;
        ASSERT_EQ(grid->GetNumberRows(), 100);
        EXPECT_EQ(grid->GetRowLabelValue(5), "05");
        EXPECT_EQ(grid->GetCellValue(5, FormCalib::COL_ID), "PANEL 5");
        // The helper stores the serial 1000 + channel, so channel 5 gives 1005, which the grid
        // pads with zeros to eight digits.
        EXPECT_EQ(grid->GetCellValue(5, FormCalib::COL_CALP), "00001005");
        // The stored mode is channel % 4, and 6 % 4 = 2 is the RGBW matrix.
        EXPECT_EQ(grid->GetCellValue(6, FormCalib::COL_CAL_MODE), Tr("USERCAL_TABLE_CALMODE_RGBW_MATRIX"));
        // By the same rule channel 9 would have mode 1, but the helper overwrites it with 7. A
        // mode without a name shows as dashes and does not fail the load.
        EXPECT_EQ(grid->GetCellValue(9, FormCalib::COL_CAL_MODE), "----") << "kind 7";
        // Chromaticity shows five decimals and the luminance below three: 0.3127 becomes 0.31270
        // and 100.0 becomes 100.000.
        EXPECT_EQ(grid->GetCellValue(5, FormCalib::COL_X), "0.31270");
        EXPECT_EQ(grid->GetCellValue(5, FormCalib::COL_LV), "100.000");
        EXPECT_EQ(grid->GetCellValue(5, FormCalib::COL_DATE), "2025/03/14");
        EXPECT_EQ(grid->GetCellValue(5, FormCalib::COL_TIME), "09:26:53");
        // Trim drops blanks on the right, so padding of the comment in the cell does not matter
        // here.
        EXPECT_EQ(grid->GetCellValue(5, FormCalib::COL_COMMENT).Trim(), "line 5");
        EXPECT_EQ(grid->GetColLabelValue(FormCalib::COL_CAL_MODE),
                  Tr(c.mx9 ? "USERCAL_TABLE_CAL_MODE_COL" : "USERCAL_TABLE_MODE_COL"));
        if (c.mx9) {
            EXPECT_GT(grid->GetColSize(FormCalib::COL_ND_MODE), 0);
            // Channel 6 is the one the helper stores with ND data, which is why this row is looked
            // at.
            EXPECT_EQ(grid->GetCellValue(6, FormCalib::COL_ND_MODE), Tr("USERCAL_TABLE_CALMODE_SINGLE_POINT"));
        } else {
            // The column exists on both bodies and keeps its index; a width of 0 is what hides it.
            EXPECT_EQ(grid->GetColSize(FormCalib::COL_ND_MODE), 0);
        }
        // The instrument's channel is the selected one.
        EXPECT_EQ(m_calib->selectedChannel, 5);
        // This copy stays at the channel found on loading while selectedChannel follows the
        // clicks, so that a close can select the old channel again.
        EXPECT_EQ(m_calib->savedChannel, 5);
        EXPECT_EQ(m_calib->channelField->GetValue(), "05");
        EXPECT_EQ(m_calib->idField->GetValue(), "PANEL 5");
        EXPECT_EQ(m_calib->commentField->GetValue(), "line 5");
        EXPECT_TRUE(grid->IsInSelection(5, 0));
        EXPECT_TRUE(m_calib->isLoaded);
        EXPECT_EQ(m_calib->calibTargets.size(), 4u);
    }
}

// The generator turns the bare bool into a readable test name; false is the MX-7 body and true the
// MX-9A.
INSTANTIATE_TEST_SUITE_P(Families, OnEachFamily, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Mx9A" : "Mx7Body");
                         });

class ProbeNumber : public CalibrationWindow, public ::testing::WithParamInterface<int> {};

TEST_P(ProbeNumber, OutsideOneToTenReadsAsProbeOne)
{
    {
        const int number = GetParam();
        OpenWithChannels(MeasurementTest::Mx7Body(), false);
        // The wrapper replaces the number when the real query succeeds and the forced value is not
        // negative, so 0 counts as forced. It has to be set before Load, which asks for the
        // number.
        Wrapper().forcedProbeNumber = number;
        ASSERT_TRUE(Load()) << m_sim->Log().Dump();
        EXPECT_EQ(m_calib->probeNumber, 1);
        // The SDK knows no probe 0 or 11: the channels read are probe 1's.
        EXPECT_EQ(m_calib->memoryDataList->GetNumberRows(), 100);
    }
}

// The two values lie directly outside the range 1 to 10, one at either end.
INSTANTIATE_TEST_SUITE_P(Numbers, ProbeNumber, ::testing::Values(0, 11));

// ---- Loads that fail -------------------------------------------------------------

TEST_F(CalibrationWindow, AnUnreadableChannelFailsTheLoadAndRestoresTheChannel)
{
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    // The fault hits the read of channel 37 on probe 1, in the middle of the set, so channels
    // already read must be thrown away as well.
    m_sim->InjectFor("TDR,37,1,0", mxsim::Fault::Er(10));
    EXPECT_FALSE(Load());
    // The load is all or nothing: neither the grid nor the memory data keeps a part of the
    // channels.
    EXPECT_EQ(m_calib->memoryDataList->GetNumberRows(), 0);
    EXPECT_TRUE(m_calib->calibMemoryData.empty());
    EXPECT_FALSE(m_calib->isLoaded);
    // After the refused channel the instrument's own channel is selected
    // again, and the display mode is left alone.
    const std::vector<std::string> commands = Commands();
    // The search for the channel command below starts from this position, so an MCH sent before
    // the refusal cannot satisfy the test.
    const auto refused = std::find(commands.begin(), commands.end(), "TDR,37,1,0");
    ASSERT_NE(refused, commands.end());
    const auto select =
        std::find_if(refused, commands.end(), [](const std::string& c) { return c.rfind("MCH", 0) == 0; });
    ASSERT_NE(select, commands.end()) << m_sim->Log().Dump();
    // The channel is padded with a blank to two characters, hence the space before the 5.
    EXPECT_EQ(*select, "MCH, 5");
    EXPECT_TRUE(CommandsStarting("MDS").empty());
}

TEST_F(CalibrationWindow, AChannelWithoutACompleteDateLoadsWithItsDateEmpty)
{
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    // Two kinds of incomplete date: channel 12 has no part at all, channel 13 lacks just its
    // month.
    EditChannel(12, [](mxsim::MemoryChannel& ch) { ch.date = {"", "", "", "", "", ""}; });
    EditChannel(13, [](mxsim::MemoryChannel& ch) { ch.date = {"2025", "", "14", "09", "26", "53"}; });
    ASSERT_TRUE(Load()) << m_sim->Log().Dump();
    wxCustomGrid* grid = m_calib->memoryDataList;
    for (int row : {12, 13}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid->GetCellValue(row, FormCalib::COL_DATE), "");
        // Channel 13 does have a full time, 09:26:53, yet it stays hidden: one missing part
        // empties both cells.
        EXPECT_EQ(grid->GetCellValue(row, FormCalib::COL_TIME), "");
        EXPECT_EQ(grid->GetCellValue(row, FormCalib::COL_ID), wxString::Format("PANEL %d", row));
    }
    // The next channel still shows its date, so the empty cells come from the incomplete dates and
    // not from a reading that stopped.
    EXPECT_EQ(grid->GetCellValue(14, FormCalib::COL_DATE), "2025/03/14");
}

TEST_F(CalibrationWindow, LeavingRemoteModeDuringTheReadingFailsTheLoad)
{
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    // The reading checks once per channel: the instrument leaves at channel 40.
    Wrapper().leaveRemoteAtCheck = 41;
    // The answer must be in place before the load, because the loss box comes up while the main
    // loop runs and would otherwise have nobody to close it.
    TestSupport::AnsweredBoxes boxes({4});
    // Starts as true so that the false expected at the end can come from nothing but the load's
    // result.
    bool loaded = true;
    int checks = 0;
    RunInMainLoop([&] {
        loaded = Build()->FormCalib_Load();
        // Copied as soon as the load returns, before the waits below let other code check the
        // remote mode and raise the count.
        checks = Wrapper().checks.load();
        EXPECT_EQ(m_calib->memoryDataList->GetNumberRows(), 0);
        // The check told the main window, whose disconnection handling runs
        // once the wait is over.
        EXPECT_TRUE(TestSupport::WaitUntil([] { return !Settings::IsUIStatusConnected; }, "the disconnection"));
        // The box is awaited inside the main loop, since the handling that shows it runs from
        // pending events after the load has returned.
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return !boxes.shown.empty(); }, "the loss box"));
    });
    EXPECT_FALSE(loaded);
    EXPECT_GE(checks, 41);
    // Channels count from 0, so channel 40 makes the 41st check. The limit of 45 leaves room for a
    // few checks after the failure but not for the remaining 59 channels.
    EXPECT_LT(checks, 45) << "the reading stopped";
    wxString lostRemote;
    // The expected text is taken from the SDK by its error code, so the comparison does not depend
    // on the wording.
    MX_SDK::MXSDK::GetSDKErrorMsg(437, lostRemote);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, lostRemote);
}

// ---- Rows and the tab order ------------------------------------------------------

TEST_F(CalibrationWindow, AClickSelectsTheChannelOnTheWireAndTheSameRowReadsNoTone)
{
    // Tones are kept with multi-channel firmware, which the MX-9A has.
    OpenWithChannels(MeasurementTest::Mx9(), true);
    // The first tone belongs to white. The value 77 differs from 255, the tone the fixture starts
    // with, so a tone that was not read would be noticed.
    EditChannel(7, [](mxsim::MemoryChannel& ch) { ch.tones = {77, 1, 2, 3}; });
    ASSERT_TRUE(Load());
    RunInMainLoop([&] {
        // A patch window is up: a new row reads its tone, the same row not.
        m_calib->colorWindow = new Chroma::FormColorWnd(m_calib, "patch", wxDefaultSize, wxCAPTION);
        ClearLog();
        EXPECT_TRUE(Click(7));
        EXPECT_EQ(LastStarting("MCH"), "MCH, 7");
        // The list is compared as a whole, so a second tone read for the same click would fail as
        // well.
        EXPECT_EQ(CommandsStarting("MTR"), std::vector<std::string>{"MTR, 7"});
        EXPECT_EQ(FormCalib::toneColor, 77) << "white, the patch's colour";
        // The white patch uses the tone for red, green and blue alike, which makes 77 a grey.
        EXPECT_EQ(m_calib->colorWindow->GetShownColour(), wxColour(77, 77, 77));
        EXPECT_TRUE(m_calib->toneChanged);
        EXPECT_EQ(m_calib->selectedChannel, 7);
        EXPECT_EQ(m_calib->channelField->GetValue(), "07");
        // The helper leaves the ID of channel 7 empty, and the field then shows a substitute built
        // from the two-digit channel number.
        EXPECT_EQ(m_calib->idField->GetValue(), "<CH07>") << "no stored ID";
        EXPECT_EQ(m_calib->commentField->GetValue(), "line 7");

        ClearLog();
        EXPECT_TRUE(Click(7, 3));
        // A second click on the row, even in another column, sends the channel again and nothing
        // else; reading the tone would overwrite one changed since the first click.
        EXPECT_EQ(Commands(), std::vector<std::string>{"MCH, 7"}) << "selected again, no tone read";

        ClearLog();
        // Row -1 makes the helper send a label click. The veto shows as false, and neither the
        // wire nor the selection may change.
        EXPECT_FALSE(Click(-1, 3)) << "a column label is vetoed";
        EXPECT_TRUE(Commands().empty());
        EXPECT_EQ(m_calib->selectedChannel, 7);
    });
}

TEST_F(CalibrationWindow, TabAndShiftTabFollowTheModesOrder)
{
    using MX_SDK::ICIr_Blue;
    using MX_SDK::ICIr_Red;
    using MX_SDK::ICIr_White;
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    ASSERT_TRUE(Load());
    FormCalib& w = *m_calib;
    // One Tab press: the mode sets the field order, from holds the focus, and to is the expected
    // next field, with null meaning that the window offers no target.
    struct Case {
        const char* name;
        FormCalib::tagCalibMode mode;
        wxCustomTextCtrl* from;
        bool shift;
        wxCustomTextCtrl* to;
    };
    // The matrix order is a ring in which white comes first and blue last: Shift+Tab from white x
    // goes back to blue Lv, and Tab from the measured blue Lv returns to the measured white x.
    // Target and measured fields form separate rings.
    const Case cases[] = {
        {"matrix, Shift+Tab from target white x", FormCalib::CALIB_RGBW_MATRIX,
         w.TargetField(ICIr_White, FormCalib::PART_X), true, w.TargetField(ICIr_Blue, FormCalib::PART_LV)},
        {"matrix, Tab from measured blue Lv", FormCalib::CALIB_RGBW_MATRIX,
         w.MeasuredField(ICIr_Blue, FormCalib::PART_LV), false, w.MeasuredField(ICIr_White, FormCalib::PART_X)},
        {"matrix, Tab from measured white Lv", FormCalib::CALIB_RGBW_MATRIX,
         w.MeasuredField(ICIr_White, FormCalib::PART_LV), false, w.MeasuredField(ICIr_Red, FormCalib::PART_X)},
        {"single point, Tab from target white Lv", FormCalib::CALIB_WHITE_SINGLE_POINT,
         w.TargetField(ICIr_White, FormCalib::PART_LV), false, w.TargetField(ICIr_White, FormCalib::PART_X)},
        {"single point, red is in no list", FormCalib::CALIB_WHITE_SINGLE_POINT,
         w.TargetField(ICIr_Red, FormCalib::PART_X), false, nullptr},
        {"set ID, Tab from the comment", FormCalib::CALIB_SET_ID, w.commentField, false, w.idField},
        {"set ID, Shift+Tab from the ID", FormCalib::CALIB_SET_ID, w.idField, true, w.commentField},
        {"ND modes have no order", FormCalib::CALIB_ND_RGBW_MATRIX, w.TargetField(ICIr_White, FormCalib::PART_X), false,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is set directly, without the radio buttons, because TabTarget looks just at the
        // mode and the key event.
        w.calibMode = c.mode;
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_TAB;
        key.m_shiftDown = c.shift;
        // The event comes from the inner text control, not from the wrapper around it, as a real
        // key press would; the window has to find the field from that control.
        key.SetEventObject(c.from->GetTextCtrl());
        EXPECT_EQ(w.TabTarget(key), c.to);
    }

    // Through the field's own key handler: the key is not passed on and the
    // target gets the focus with its text selected.
    RunInMainLoop([&] {
        // Keyboard focus needs windows that are really on the screen, so the main window is shown
        // before the calibration window.
        ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
        w.Show();
        w.calibMode = FormCalib::CALIB_RGBW_MATRIX;
        wxCustomTextCtrl* from = w.TargetField(ICIr_White, FormCalib::PART_X);
        wxCustomTextCtrl* to = w.TargetField(ICIr_Blue, FormCalib::PART_LV);
        to->ChangeValue("12.5");
        from->GetTextCtrl()->SetFocus();
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_TAB;
        key.m_shiftDown = true;
        key.SetEventObject(from->GetTextCtrl());
        // True means that a handler took the key and did not skip it, so the default Tab
        // navigation does not move the focus a second time.
        EXPECT_TRUE(from->GetTextCtrl()->GetEventHandler()->ProcessEvent(key));
        // Some platforms report a focus change later than the call that asks for it, hence a wait
        // and not an immediate check.
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return wxWindow::FindFocus() == to->GetTextCtrl(); },
                                           "the focus on the target blue Lv"));
        EXPECT_EQ(to->GetStringSelection(), "12.5");
    });
}

// ---- Enabling ------------------------------------------------------------------------

TEST_F(CalibrationWindow, EnablingWhileDisconnectedChangesNothing)
{
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    ASSERT_TRUE(Load());
    // The controls are disabled first; otherwise an enabling that is refused would look the same
    // as one that worked.
    m_calib->SetEnabled(false);
    EXPECT_FALSE(m_calib->applyButton->IsEnabled());
    EXPECT_FALSE(m_calib->measureButtons[0]->IsEnabled());
    EXPECT_FALSE(m_calib->autoCalibCheckBox->IsEnabled());
    // The caption shows the disabled state by its text colour, so it is checked apart from the
    // check box it belongs to.
    EXPECT_EQ(m_calib->autoCalibCaption->GetForegroundColour(), Chroma::CustomColor::CustomGray2);
    // Just the status flag is cleared and the simulator stays connected: SetEnabled goes by the
    // flag, not by asking the instrument.
    Settings::IsUIStatusConnected = false;
    m_calib->SetEnabled(true);
    EXPECT_FALSE(m_calib->applyButton->IsEnabled());
    EXPECT_FALSE(m_calib->loadChannelButton->IsEnabled());
    EXPECT_FALSE(m_calib->rgbwMatrixRadio->IsEnabled());
    Settings::IsUIStatusConnected = true;
    // The same call now works, which shows that the flag alone held it back before.
    m_calib->SetEnabled(true);
    EXPECT_TRUE(m_calib->applyButton->IsEnabled());
    EXPECT_TRUE(m_calib->measureButtons[3]->IsEnabled());
    EXPECT_EQ(m_calib->autoCalibCaption->GetForegroundColour(), *wxWHITE);
}

// ---- Closing ---------------------------------------------------------------------------

TEST_F(CalibrationWindow, ClosingLeavesCalibrationModeAndRestoresDisplayModeAndChannel)
{
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    m_sim->Update([](mxsim::Instrument& in) { in.FindProbe(1)->settings["displayMode"] = "7"; });
    // The mode has to be set before Load, because the load takes it as the one to restore.
    ASSERT_TRUE(m_wrapper->setDisplayMode(DisplayMode_XYZ) == 0);
    ASSERT_TRUE(Load());
    EXPECT_EQ(m_calib->savedDisplayMode, DisplayMode_XYZ);
    RunInMainLoop([&] {
        m_calib->Show();
        // Moves the instrument away from channel 5, so that the MCH, 5 found later must come from
        // the close.
        EXPECT_TRUE(Click(20));
        ClearLog();
        EXPECT_TRUE(m_calib->Close());
    });
    // The window is hidden but not yet destroyed by a close, so its members can still be read
    // here; the fixture destroys it in TearDown.
    EXPECT_FALSE(m_calib->IsShown());
    EXPECT_FALSE(m_calib->applyButton->IsEnabled()) << "disabled for the close";
    const std::vector<std::string> commands = Commands();
    const auto mode =
        std::find_if(commands.begin(), commands.end(), [](const std::string& c) { return c.rfind("MDS,", 0) == 0; });
    const auto channel = std::find(commands.begin(), commands.end(), "MCH, 5");
    ASSERT_NE(mode, commands.end()) << m_sim->Log().Dump();
    ASSERT_NE(channel, commands.end()) << m_sim->Log().Dump();
    // Both iterators point into the same vector, so comparing them compares the order in which the
    // commands were sent.
    EXPECT_LT(mode, channel) << "the display mode first, then the channel";
    // Starts with a mode other than the expected one, so a query that leaves it untouched cannot
    // pass.
    tagDisplayModes now = DisplayMode_LvXY;
    ASSERT_EQ(m_wrapper->getDisplayMode(now), 0);
    EXPECT_EQ(now, DisplayMode_XYZ);
    int current = -1;
    ASSERT_EQ(m_wrapper->getMemoryChannelNo(current), 0);
    EXPECT_EQ(current, 5);
}

// One state of the channel set at the time of closing, and the exact MCM commands expected from
// it.
struct MultiCase {
    const char* name;
    std::vector<int> flagged;  // the channels of the set
    // True stands for an apply that succeeded, after which the close must not put the old state
    // back.
    bool applied;
    std::vector<std::string> sent;
};

// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const MultiCase& c, std::ostream* out) { *out << c.name; }

class MultiChannelClose : public CalibrationWindow, public ::testing::WithParamInterface<MultiCase> {};

TEST_P(MultiChannelClose, WritesTheStateBackUnlessAnApplySucceeded)
{
    const MultiCase& c = GetParam();
    OpenWithChannels(MeasurementTest::Mx9(), true);
    m_sim->Update([&](mxsim::Instrument& in) {
        mxsim::MultiChannelState state = mxsim::ReadMultiChannel(in);
        state.calMode = 1;
        // The set is a string of 100 characters, one per channel. For the flags 3, 4, 5, 8 and 9
        // the text begins 0001110011 and the rest are zeros.
        state.flags = std::string(100, '0');
        for (int channel : c.flagged)
            state.flags[static_cast<size_t>(channel)] = '1';
        // With an empty list the window has just the flags to work out the runs from.
        state.list.clear();
        mxsim::WriteMultiChannel(in, state);
    });
    // A precondition: without multi-channel firmware there would be no state to save, and the
    // expectations below would mean nothing.
    ASSERT_TRUE(Settings::IsVersionFirmwareMultiCHSupported);
    ASSERT_TRUE(Load());
    // The load keeps the mode written above in a static member, which outlives the window;
    // TearDown sets it back to -1.
    EXPECT_EQ(FormCalib::_tmpMode, 1);
    // No apply is run; clearing this static flag gives the window the state that a successful one
    // leaves.
    if (c.applied)
        FormCalib::isMultiModeSelect = false;
    ClearLog();
    RunInMainLoop([&] { EXPECT_TRUE(m_calib->Close()); });
    // The order and number of commands count too. The flags 3, 4, 5, 8 and 9 form the runs 3 to 5
    // and 8 to 9, and just the first is sent, as MCM,1, 3, 5.
    EXPECT_EQ(CommandsStarting("MCM"), c.sent) << m_sim->Log().Dump();
    // MCC and MCA go out once each when the state is written back, and not at all after an apply.
    EXPECT_EQ(CommandsStarting("MCC").size(), c.applied ? 0u : 1u);
    EXPECT_EQ(CommandsStarting("MCA").size(), c.applied ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    States, MultiChannelClose,
    ::testing::Values(MultiCase{"TwoRunsNoListSendTheFirstRun", {3, 4, 5, 8, 9}, false, {"MCM,1, 3, 5"}},
                      MultiCase{"ARunToChannel99", {97, 98, 99}, false, {"MCM,1,97,99"}},
                      MultiCase{"AfterASuccessfulApply", {3, 4, 5, 8, 9}, true, {}}),
    [](const ::testing::TestParamInfo<MultiCase>& info) { return std::string(info.param.name); });

TEST_F(CalibrationWindow, ACloseIsRefusedWhileMeasuring)
{
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    ASSERT_TRUE(Load());
    RunInMainLoop([&] {
        m_calib->Show();
        // Set by hand, with no measurement running, so the refusal depends on this flag alone.
        m_calib->isMeasuring = true;
        ClearLog();
        // Close returns false when the handler vetoes it. The checks below make sure that the
        // refused close had not already disabled the controls or sent commands.
        EXPECT_FALSE(m_calib->Close());
        EXPECT_TRUE(m_calib->IsShown());
        EXPECT_TRUE(m_calib->applyButton->IsEnabled());
        EXPECT_TRUE(Commands().empty());
        m_calib->isMeasuring = false;
    });
}

// ---- Panels per instrument ---------------------------------------------------------------

struct PanelCase {
    // The id becomes part of the test's name, where blanks are not allowed; the name below it is
    // free text for messages.
    const char* id;
    const char* name;
    bool mx9;
    std::string version;  // empty: the simulator's
    int unit;             // 1 cd/m2, 0 fL
    bool withNdBox;
    bool autoBlock;
    const char* lvKey;
};

void PrintTo(const PanelCase& c, std::ostream* out) { *out << c.name; }

class Panels : public CalibrationWindow, public ::testing::WithParamInterface<PanelCase> {};

// The last case keeps the MX-9A body but gives it another firmware version: the ND box stays and
// the auto-calibration block goes. So the body decides the first and the firmware the second.
const PanelCase kPanelCases[] = {
    // The MX-DP8 body has no multi-channel calibration.
    {"Mx7", "MX-7 body", false, "", 1, false, false, "USERCAL_LV_BRIGHTNESS_UNIT_CDM_LABEL1"},
    {"Mx7InFootLambert", "MX-7 body in fL", false, "", 0, false, false, "USERCAL_LV_BRIGHTNESS_UNIT_FL_LABEL1"},
    {"Mx9A", "MX-9A", true, "", 1, true, true, "USERCAL_LV_BRIGHTNESS_UNIT_CDM_LABEL1"},
    {"Mx9AWithoutMultiChannel", "MX-9A without multi-channel firmware", true, "Ver.1.14.0000", 1, true, false,
     "USERCAL_LV_BRIGHTNESS_UNIT_CDM_LABEL1"},
};

TEST_P(Panels, EachInstrumentGetsItsOwn)
{
    {
        const PanelCase& c = GetParam();
        mxsim::Instrument instrument = c.mx9 ? MeasurementTest::Mx9() : MeasurementTest::Mx7Body();
        // The version must be changed before the instrument is opened, since the helper receives
        // its own copy and the connection is made from that.
        if (!c.version.empty())
            instrument.version = c.version;
        OpenWithChannels(instrument, c.mx9);
        // The unit has to be set before the window is built, because the constructor already
        // chooses the Lv caption from it.
        ASSERT_EQ(m_wrapper->setBrightnessUnit(c.unit), 0);
        // The window is built but not loaded: the panels and captions are settled by the
        // constructor, without reading a channel.
        FormCalib* w = Build();
        EXPECT_EQ(w->ndOnlyTabButton->IsShown(), c.mx9) << "ND-only calibration is the MX-9A's";
        EXPECT_TRUE(w->calibrationTabButton->IsShown());
        EXPECT_TRUE(w->setIdTabButton->IsShown());
        EXPECT_EQ(w->withNDCheckBox->IsShown(), c.withNdBox);
        EXPECT_FALSE(w->withNDCheckBox->GetValue());
        EXPECT_FALSE(w->withNDFilter);
        EXPECT_EQ(w->autoCalibPanel->IsShown(), c.autoBlock);
        // The caption is the key's text, padded with blanks after "Lv".
        wxString lv = w->measuredLvCaption;
        // Blanks are removed from both texts, so the padding may change without breaking the
        // comparison.
        lv.Replace(" ", "");
        wxString expected = Tr(c.lvKey);
        expected.Replace(" ", "");
        EXPECT_EQ(lv, expected) << w->measuredLvCaption;
        EXPECT_EQ(w->targetLvCaption, w->measuredLvCaption);
        EXPECT_EQ(w->calibMode, FormCalib::CALIB_RGBW_MATRIX);
        EXPECT_TRUE(w->rgbwMatrixRadio->GetValue());
        EXPECT_TRUE(w->rgbRowsPanel->IsShown());
        EXPECT_FALSE(w->setIdPanel->IsShown());
        EXPECT_FALSE(w->ndOnlyPanel->IsShown());
        EXPECT_FALSE(w->IsMinimizeButtonEnabled());
        // This style keeps the window above its parent, the main window.
        EXPECT_TRUE(w->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    }
}

INSTANTIATE_TEST_SUITE_P(Instruments, Panels, ::testing::ValuesIn(kPanelCases),
                         [](const ::testing::TestParamInfo<PanelCase>& info) { return std::string(info.param.id); });

// ---- Targets ---------------------------------------------------------------------------

struct TargetFileCase {
    const char* id;
    std::string bytes;  // the file's contents; none: no file there
    bool fileThere;
    const char* extension;
    bool cancel;
    const char* box;  // the error box's key, or null
};

void PrintTo(const TargetFileCase& c, std::ostream* out) { *out << c.id; }

class TargetFile : public CalibrationWindow, public ::testing::WithParamInterface<TargetFileCase> {};

// The lines of a file stand for white, red, green and blue in that order, with x, y and Lv
// separated by tabs. The csv case holds a valid line, so its extension alone is the reason for the
// refusal; in the letters case the second line is the bad one.
const TargetFileCase kTargetFileCases[] = {
    {"FourCrLfLines", "0.3127\t0.3290\t100\r\n0.64\t0.33\t20\r\n0.3\t0.6\t70\r\n0.15\t0.06\t10\r\n", true, "txt", false,
     nullptr},
    {"UpperCaseTxt", "0.3127\t0.3290\t100\r\n0.64\t0.33\t20\r\n0.3\t0.6\t70\r\n0.15\t0.06\t10\r\n", true, "TXT", false,
     nullptr},
    {"CsvRefused", "0.3127\t0.3290\t100\n", true, "csv", false, "MSG_ERR_CALIBRATION_LOAD_FILE_EXT"},
    {"LettersRefused", "0.3127\t0.3290\t100\n0.64\tabc\t20\n", true, "txt", false, "MSG_ERR_CALIBRATION_LOAD_FILE"},
    {"UnreadableFile", "", false, "txt", false, "MSG_ERR_CALIBRATION_LOAD_FILE"},
    {"Cancelled", "", false, "txt", true, nullptr},
};

TEST_P(TargetFile, FillsTheTargetsOrChangesNothingAndSaysWhy)
{
    const TargetFileCase& c = GetParam();
    using MX_SDK::ICIr_Blue;
    using MX_SDK::ICIr_Green;
    using MX_SDK::ICIr_Red;
    using MX_SDK::ICIr_White;
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    ASSERT_TRUE(Load());
    // The process number in the name keeps test runs at the same time from touching each other's
    // file.
    const wxString path =
        wxString::Format("%s/vistrel-targets-%lu.%s", wxFileName::GetTempDir(), wxGetProcessId(), c.extension);
    // A file left by an earlier run would turn the unreadable case into a readable one.
    wxRemoveFile(path);
    if (c.fileThere) {
        // The file object ends with this block, which closes the file before the window reads it.
        wxFile file(path, wxFile::write);
        ASSERT_TRUE(file.Write(c.bytes.data(), c.bytes.size()));
    }
    // Removes the file on the way out, also when a failed assertion or the early return below ends
    // the test.
    struct Remove {
        wxString path;
        ~Remove() { wxRemoveFile(path); }
    } removeAfter{path};
    FormCalib& w = *m_calib;
    // Values typed beforehand show whether a refused or cancelled load has touched the fields.
    w.TargetField(ICIr_White, FormCalib::PART_X)->ChangeValue("0.5");
    w.TargetField(ICIr_Red, FormCalib::PART_LV)->ChangeValue("7");
    // Cleared after the fields are filled, so that a flag set later is the load's doing.
    w.inputModified = false;
    std::vector<Chroma::Seams::FileRequest> asked;
    // This answer takes the place of the file dialog; an empty optional is the user's cancel. It
    // records the request so that the title and the kind of dialog can be checked.
    Chroma::Seams::SetFileAnswer([&](const Chroma::Seams::FileRequest& r) -> std::optional<wxString> {
        asked.push_back(r);
        if (c.cancel)
            return std::nullopt;
        return path;
    });
    TestSupport::AnsweredBoxes boxes({4});
    RunInMainLoop([&] {
        w.loadTargetsButton->SetPressed(true);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(w.loadTargetsButton);
        w.loadTargetsButton->GetEventHandler()->ProcessEvent(up);
    });
    // The answer holds references to local variables of this test, so it must be taken away before
    // they go out of scope.
    Chroma::Seams::SetFileAnswer(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message, Tr("LOAD_TXT_TITLE"));
    EXPECT_FALSE(asked[0].save);
    EXPECT_TRUE(w.applyButton->IsEnabled()) << "the controls come back";
    EXPECT_FALSE(w.IsChildWindowOpen());
    if (c.box != nullptr) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr(c.box));
        EXPECT_EQ(boxes.shown[0].title, Tr("USERCAL_TITLE"));
    } else {
        EXPECT_TRUE(boxes.shown.empty());
    }
    // A missing error box is not enough to tell, since a cancelled dialog shows none either.
    const bool filled = c.box == nullptr && !c.cancel;
    if (!filled) {
        // In the letters case the first line was valid, yet white x keeps 0.5: the file is checked
        // as a whole before a field is written.
        EXPECT_EQ(w.TargetField(ICIr_White, FormCalib::PART_X)->GetValue(), "0.5") << "the typed targets stay";
        EXPECT_EQ(w.TargetField(ICIr_Red, FormCalib::PART_LV)->GetValue(), "7");
        EXPECT_FALSE(w.inputModified);
        return;
    }
    // The numbers are written with six digits in all, so the decimals depend on the size: 0.3127
    // gives 0.31270, 20 gives 20.0000 and 100 gives 100.000.
    const struct {
        int colour;
        FormCalib::FieldPart part;
        const char* text;
    } expected[] = {
        {ICIr_White, FormCalib::PART_X, "0.31270"},  {ICIr_White, FormCalib::PART_Y, "0.32900"},
        {ICIr_White, FormCalib::PART_LV, "100.000"}, {ICIr_Red, FormCalib::PART_LV, "20.0000"},
        {ICIr_Green, FormCalib::PART_LV, "70.0000"}, {ICIr_Blue, FormCalib::PART_LV, "10.0000"},
        {ICIr_Blue, FormCalib::PART_X, "0.15000"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(w.TargetField(e.colour, e.part)->GetValue(), e.text) << e.colour << "," << e.part;
    EXPECT_TRUE(w.inputModified);
}

INSTANTIATE_TEST_SUITE_P(Files, TargetFile, ::testing::ValuesIn(kTargetFileCases),
                         [](const ::testing::TestParamInfo<TargetFileCase>& info) {
                             return std::string(info.param.id);
                         });

TEST_F(CalibrationWindow, TargetFieldsTakeMinusOnlyForLvAndRewriteNumbersOnLeaving)
{
    using MX_SDK::ICIr_Red;
    using MX_SDK::ICIr_White;
    OpenWithChannels(MeasurementTest::Mx7Body(), false);
    ASSERT_TRUE(Load());
    FormCalib& w = *m_calib;
    struct KeyCase {
        const char* name;
        wxCustomTextCtrl* field;
        int key;
        // One value serves two checks: whether the key marks the input as modified and whether it
        // is passed on to the field. An arrow key counts as modifying here as well.
        bool modifies;
    };
    const KeyCase keys[] = {
        {"minus in target x", w.TargetField(ICIr_White, FormCalib::PART_X), '-', false},
        {"keypad minus in target y", w.TargetField(ICIr_Red, FormCalib::PART_Y), WXK_NUMPAD_SUBTRACT, false},
        {"minus in target Lv", w.TargetField(ICIr_Red, FormCalib::PART_LV), '-', true},
        {"a digit in target x", w.TargetField(ICIr_White, FormCalib::PART_X), '5', true},
        {"an arrow in target y", w.TargetField(ICIr_White, FormCalib::PART_Y), WXK_LEFT, true},
        {"a digit in a measured field", w.MeasuredField(ICIr_White, FormCalib::PART_X), '5', false},
    };
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(k.name);
        // The handler sets the flag but does not clear it for a refused key, so a leftover from
        // the case before would hide a failure.
        w.inputModified = false;
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = k.key;
        key.SetEventObject(k.field->GetTextCtrl());
        // The handler is called directly, so the skipped flag of the event can be read afterwards;
        // a skipped key is one that wxWidgets goes on to process.
        w.OnKeyDownLvxy(key);
        EXPECT_EQ(w.inputModified, k.modifies);
        EXPECT_EQ(key.GetSkipped(), k.modifies) << "passed on to the field";
    }
    // Ctrl+C in a measured field is passed on, Ctrl+V is not.
    for (const int letter : {'C', 'V'}) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = letter;
        key.SetControlDown(true);
        key.SetEventObject(w.MeasuredField(ICIr_White, FormCalib::PART_LV)->GetTextCtrl());
        w.OnKeyDownLvxy(key);
        // Measured fields are for reading: copying out of them works, pasting into them is
        // swallowed.
        EXPECT_EQ(key.GetSkipped(), letter == 'C') << static_cast<char>(letter);
    }

    // Leaving a field rewrites a number to six digits. 1234567 already has more and stays as typed
    // without being rounded, and a text that is no number is left for the user to correct.
    const struct {
        const char* typed;
        const char* shown;
    } rewrites[] = {{"0.3", "0.30000"}, {"20", "20.0000"}, {"1234567", "1234567"}, {"abc", "abc"}};
    for (const auto& r : rewrites) {
        SCOPED_TRACE(r.typed);
        wxCustomTextCtrl* field = w.TargetField(ICIr_White, FormCalib::PART_X);
        field->ChangeValue(r.typed);
        wxFocusEvent lost(wxEVT_KILL_FOCUS);
        lost.SetEventObject(field->GetTextCtrl());
        w.OnLostFocusLvxy(lost);
        EXPECT_EQ(field->GetTextCtrl()->GetValue(), r.shown);
        // A focus event has to be skipped, or the native control does not finish its own handling
        // of the focus.
        EXPECT_TRUE(lost.GetSkipped());
    }
}

// ---- From the main window, and on the screen -------------------------------------------

TEST_F(CalibrationWindow, TheMainWindowsCommandOpensTheLoadedWindowAndItsCloseEndsIt)
{
    OpenWithChannels(MeasurementTest::Mx9(), true);
    int rows = -1;
    bool opened = false;
    RunInMainLoop([&] {
        // The button's release does not return while the modal window is open, so the steps are
        // prepared and started beforehand and run from inside the modal loop.
        TestSupport::ModalScript script(std::chrono::seconds(60));
        script
            .WaitFor([&] { return m_window->calibWindow != nullptr && m_window->calibWindow->IsModal(); },
                     "the calibration window")
            .Then([&] {
                opened = true;
                // Read while the window is open, because the main window's pointer is null once
                // the command has finished.
                rows = m_window->calibWindow->memoryDataList->GetNumberRows();
                m_window->calibWindow->Close();
            });
        script.Start();
        SubWindowsKit::Release(m_window->userCalButton);
        // Tells a script that ran through from one that gave up waiting.
        EXPECT_TRUE(script.Finished());
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(rows, 100);
    EXPECT_EQ(m_window->calibWindow, nullptr);
    EXPECT_FALSE(CommandsStarting("MCH").empty());
    // The command's button must come back after the close, or the window could not be opened a
    // second time.
    EXPECT_TRUE(m_window->userCalButton->IsEnabled());
}

class Screenshot : public CalibrationWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(Screenshot, OfTheWindowWithChannel5Selected)
{
    const bool mx9 = GetParam();
    OpenWithChannels(mx9 ? MeasurementTest::Mx9() : MeasurementTest::Mx7Body(), mx9);
    ASSERT_TRUE(Load());
    RunInMainLoop([&] {
        m_calib->SetPosition(wxPoint(0, 0));
        m_calib->Show();
        m_calib->Raise();
        // An assertion inside the lambda leaves just the lambda, so a window that does not appear
        // skips the picture and is reported as a failure.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_calib->IsShownOnScreen(); }, "the window on the screen"));
        // Shown, the window fits itself to its texts once.
        ASSERT_TRUE(TestSupport::WaitUntil(
            [&] {
                // The last caption serves as the sign that the layout is done: it must be at least
                // as wide as its text needs, and the window at least as high as its minimum.
                wxStaticText* lv = m_calib->columnCaptions.back();
                return lv->GetSize().x >= lv->GetBestSize().x && m_calib->GetSize().y >= m_calib->GetMinSize().y;
            },
            "the fitted layout"));
        // Lets outstanding paint and size events run, so the picture shows the final layout.
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(m_calib->channelField->GetValue(), "05");
        EXPECT_TRUE(m_calib->rgbwMatrixRadio->GetValue());
        EXPECT_EQ(m_calib->memoryDataList->GetColSize(FormCalib::COL_ND_MODE) > 0, mx9);
        // The bodies get different file names, so that the second run does not overwrite the
        // picture of the first.
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_calib),
                                                 mx9 ? "calibration_window_mx9a" : "calibration_window_mx7"));
    });
}

INSTANTIATE_TEST_SUITE_P(Families, Screenshot, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Mx9A" : "Mx7Body");
                         });

}  // namespace
