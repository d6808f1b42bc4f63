// The settings button: which window it opens, the messages after a probe
// switch, the refresh of an apply (flicker standard, date format, unit) and
// the one-time load of the weighting-factor file.
#include <algorithm>

#include <wx/choice.h>

#include "SubWindowsKit.h"
#include "core/AppConfig.h"
#include "core/MXSDK.h"
#include "settings/FormSetting.h"
#include "settings/InfoPage.h"
#include "settings/ModePage.h"
#include "support/GuiEnvironment.h"
#include "support/SettingsInfoPage.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGrid.h"

namespace {

// Initialised at namespace scope, so the environment is in place before a test body runs.
auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_subwindows_usb_test");

using Chroma::FormMain;
using Chroma::FormSetting;
using Chroma::InfoPage;
using SubWindowsKit::Release;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

// The colour list's luminance and date columns, which a unit or date-format
// change rewrites.
constexpr int kColourDateColumn = 18;
constexpr int kColourRewrittenColumns[] = {5, kColourDateColumn};

// Plays a click without the mouse: the button is put in its pressed state, then gets the left-up
// that completes it. ProcessEvent delivers at once, so the dialog's handler, with whatever boxes
// it shows, has finished when this returns. The object and id are set as in a real event, for
// handlers that look at them.
void ClickDialogButton(wxCustom2Button* button)
{
    button->SetPressed(true);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(button);
    up.SetId(button->GetId());
    button->GetEventHandler()->ProcessEvent(up);
}

// The tests share one way in: OpenDialogAnd presses the button and runs the given steps inside the
// dialog, whose OK or Cancel the last step has to press. What the window, the lists and the
// simulator show is checked after it returns.
class SettingsButton : public SubWindowsKit::SubWindowTest {
protected:
    // These settings are static and outlive the window, so values changed by one test would reach
    // the next.
    void TearDown() override
    {
        Settings::FlickerStandards = "JEITA";
        Settings::DateFormat = "%Y/%m/%d";
        Settings::BrightnessUnitEnabled = false;
        Settings::IsWeightingFactorStartup = false;
        Settings::IsWeightingFactorStartupDone = false;
        SubWindowTest::TearDown();
    }

    // Presses the button; each step runs inside the settings dialog's loop
    // once it is up, and the last one ends it.
    void OpenDialogAnd(const std::vector<std::function<void(FormSetting*)>>& steps)
    {
        RunInMainLoop([&] {
            TestSupport::ModalScript script(std::chrono::seconds(60));
            script.WaitFor([&] { return m_window->settingDialog != nullptr && m_window->settingDialog->IsModal(); },
                           "the settings dialog");
            // Each step is copied into its closure. The dialog pointer is read when the step runs,
            // since there is no dialog yet while the script is being put together.
            for (const auto& step : steps)
                script.Then([&, step] { step(m_window->settingDialog); });
            script.Start();
            // Blocks until the dialog ends, which is why the script is started first.
            Release(m_window->settingsButton);
            EXPECT_TRUE(script.Finished());
        });
        // Checked after every opening: the window must have forgotten the dialog and both of its
        // open-window marks, or the next press could be taken for one made under an open dialog.
        EXPECT_EQ(m_window->settingDialog, nullptr);
        EXPECT_FALSE(m_window->IsChildWindowOpen());
        EXPECT_FALSE(m_window->isSubWindowOpen);
    }
};

TEST_F(SettingsButton, WithInstrumentsFoundButNoneConnectedTheDeviceSelectionOpensInstead)
{
    OpenAsAtStartUp(MeasurementTest::Mx7Body(), false);
    Settings::IsUIStatusConnected = false;
    bool dialogSeen = false;
    int mode = -1;
    RunInMainLoop([&] {
        TestSupport::ModalScript script(std::chrono::seconds(60));
        script
            .WaitFor(
                [&] {
                    // Kept across the polls, so a settings dialog that showed briefly before the
                    // selection window is still noticed at the end.
                    dialogSeen = dialogSeen || m_window->settingDialog != nullptr;
                    return m_window->settingsWindow != nullptr && m_window->settingsWindow->IsModal();
                },
                "the device-selection window")
            .Then([&] {
                mode = m_window->settingsWindow->GetMode();
                // Nothing else ends the selection, and the button's release does not return until
                // it has ended.
                m_window->settingsWindow->EndModal(16);
            });
        script.Start();
        Release(m_window->settingsButton);
        EXPECT_TRUE(script.Finished());
    });
    EXPECT_EQ(mode, Chroma::SettingsMode_DeviceSelection);
    EXPECT_FALSE(dialogSeen);
}

TEST_F(SettingsButton, CancelAfterTheDialogSwitchedProbeTellsOfTheNewProbeUnlessTheReconnectionDid)
{
    struct Case {
        const char* name;
        bool reconnectionTold;
        std::vector<wxString> expected;
    };
    const std::vector<Case> cases = {
        // The apply first asks whether the new probe takes the settings.
        {"not told yet", false, {Tr("MSG_SETTINGS_DEVICE_CHANGED"), Tr("MSG_APP_NEW_PROBE")}},
        {"told by the reconnection", true, {Tr("MSG_SETTINGS_DEVICE_CHANGED")}},
    };
    OpenAsAtStartUp(SubWindowsKit::TwoProbeBody(), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on probe 1.
        ASSERT_EQ(m_wrapper->SelectBodyProbe(1), 0);
        // Brings the window's remembered probe in line with the selection just made on the
        // instrument. The case before left it at 2, and then the switch to probe 2 would not count
        // as a change.
        m_window->selectedBodyProbeNo = 1;
        ClearLog();
        // Two answers cover the longer case; the second case should use one of them, and a message
        // too many would still be answered and show up in the comparison.
        TestSupport::AnsweredBoxes boxes({4, 4});
        int probeAfterApply = -1;
        OpenDialogAnd({
            [&](FormSetting* dialog) {
                // Probe 2, picked with the select-probe button.
                TestSupport::ChooseListedRow(dialog, 2);
                ClickDialogButton(dialog->GetApplyButton());
                probeAfterApply = m_window->getSelectedProbe();
                // Set between the apply and the cancel, where a reconnection would have set it.
                // When true, the cancel leaves out the new-probe message, as the window's user has
                // had it already.
                m_window->isNewDeviceNotified = c.reconnectionTold;
                // In the same step: a step queued after this one would fire
                // inside the probe-selection window's modal run.
                ClickDialogButton(dialog->GetCancelButton());
            },
        });
        // Read inside the dialog straight after the apply, so it shows that the switch was made by
        // the apply and not by the cancel.
        EXPECT_EQ(probeAfterApply, 2);
        EXPECT_EQ(m_window->selectedBodyProbeNo, 2);
        EXPECT_FALSE(m_window->settingApplyFlag);
        EXPECT_EQ(SubWindowsKit::Messages(boxes), c.expected);
        const std::vector<std::string> commands = Commands();
        // The simulator's log confirms that the probe switch reached the instrument and not just
        // the window's own fields.
        EXPECT_NE(std::find(commands.begin(), commands.end(), "DPR,2"), commands.end()) << m_sim->Log().Dump();
    }
}

TEST_F(SettingsButton, AnApplyRefillsTheWeightingChoiceForTheStandardAndKeepsItsIndex)
{
    struct Case {
        const char* name;
        bool mx9;
        std::vector<const char*> names;
    };
    const std::vector<Case> cases = {
        {"MX-7, VESA",
         false,
         {"WAVEFORM_DATA_NONE_LABEL", "WAVEFORM_DATA_IEC_LABEL", "WAVEFORM_DATA_VESA_LABEL", "WAVEFORM_DATA_ICDM_LABEL",
          "WAVEFORM_DATA_LOWPASS_LABEL", "WAVEFORM_DATA_USER_LABEL"}},
        {"MX-9, VESA with the CIE filters",
         true,
         {"WAVEFORM_DATA_NONE_LABEL", "WAVEFORM_DATA_IEC_LABEL", "WAVEFORM_DATA_VESA_LABEL", "WAVEFORM_DATA_ICDM_LABEL",
          "WAVEFORM_DATA_LOWPASS_LABEL", "WAVEFORM_DATA_USER_LABEL", "WAVEFORM_DATA_CIE_TN_006_2016_LABEL",
          "WAVEFORM_DATA_CIE_249_2022_LABEL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenAsAtStartUp(c.mx9 ? MeasurementTest::Mx9() : MeasurementTest::Mx7Body(), c.mx9);
        wxChoice* choice = m_window->waveformTab().waveformWeightingFactorCmb;
        ASSERT_NE(choice, nullptr);
        // Index 3 exists in both lists, of six and eight entries, so it can be kept through the
        // refill. It also differs from the first entry, which a refill that lost the selection
        // might fall back to.
        choice->SetSelection(3);
        // Starts from the other standard so that picking VESA is a real change. It is set in each
        // case because the case before ended on VESA.
        Settings::FlickerStandards = "JEITA";
        OpenDialogAnd({[&](FormSetting* dialog) {
            // The user picks VESA in the dialog's standard choice.
            dialog->GetModePage().GetModeControls().flickerStd->SetSelection(1);
            ClickDialogButton(dialog->GetOkButton());
        }});
        std::vector<wxString> shown, expected;
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            shown.push_back(choice->GetString(i));
        for (const char* key : c.names)
            expected.push_back(Tr(key));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(choice->GetSelection(), 3);
        EXPECT_EQ(m_window->appliedFlickerStandard, "VESA");
        // Rebuilds the simulator and window for the next instrument through the base class,
        // without this class's reset of the settings. The last case leaves a fresh fixture for the
        // framework's own TearDown.
        SimWindowTest::TearDown();
        SimWindowTest::SetUp();
    }
}

// Marker texts are put into cells just before OK. A cell that still holds its marker afterwards
// was not rewritten, which tells a list's refresh apart from one that happens to give the same
// text.
TEST_F(SettingsButton, ADateFormatChangeUpdatesEveryListAndAUnitChangeRunsTheUnitUpdateOnly)
{
    struct Case {
        const char* name;
        bool newDateFormat;
        bool newUnit;
        bool vrrDatesRewritten;
    };
    const std::vector<Case> cases = {
        {"date format only", true, false, true},
        // The colour list is rewritten by the unit update itself.
        {"unit only", false, true, false},
    };
    OpenAsAtStartUp(MeasurementTest::Mx7Body(), false);
    Settings::BrightnessUnitEnabled = true;
    // One VRR result with its row, whose date the list shows.
    MX_SDK::VRR_MeasureData vrr;
    // The day is above 12, so 24/12/2026 cannot be mistaken for a month-first date.
    vrr.waveform.setDate(wxDateTime(24, wxDateTime::Dec, 2026, 9, 30));
    // The result and its trend entry are added in one update, so that the two lists stay the same
    // length, and the new result at index 0 becomes the selected one.
    m_window->session().VRRList.Update([&](auto& vrrs, auto& vrrStores) {
        vrrs.push_back(vrr);
        vrrStores.trends.emplace_back();
        m_window->session()._currentVRRSelection = 0;
    });
    m_window->vrrTab().Update_DataGrid_VRR();
    ASSERT_EQ(m_window->vrrTab().vrrDataGrid->GetNumberRows(), 1);
    // One colour result with its row: its luminance and date cells show
    // whether the colour list was rewritten.
    MX_SDK::ColorMeasureData colour;
    colour.setDate(wxDateTime(5, wxDateTime::Apr, 2023, 10, 20, 30));
    m_window->session().MeasList.Append(colour);
    m_window->colourTab().Add_DataGrid_Color(colour, false);
    wxCustomGrid* colourGrid = m_window->colourTab().colorDataGrid;
    ASSERT_EQ(colourGrid->GetNumberRows(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with unit 1 and the year-first format on both the instrument and the
        // window, whatever the case before applied.
        ASSERT_EQ(m_wrapper->setBrightnessUnit(1), 0);
        m_window->luminanceUnit = 1;
        Settings::DateFormat = "%Y/%m/%d";
        // One JEITA/VESA and one FMA row, whose date cells show the format.
        m_window->jeitaTab().Clear_JEITAData();
        m_window->fmaTab().Clear_FMAData();
        const wxDateTime measured(5, wxDateTime::Apr, 2023, 10, 20, 30);
        MX_SDK::JEITA_MeasureData jeita;
        jeita.setDate(measured);
        MX_SDK::FMA_MeasureData fma;
        fma.setDate(measured);
        m_window->session().JEITAList.Append(jeita);
        m_window->session().FMAList.Append(fma);
        m_window->jeitaTab().Add_DataGrid_JEITA(jeita, false);
        m_window->fmaTab().Add_DataGrid_FMA(fma, false);
        OpenDialogAnd({[&](FormSetting* dialog) {
            // Chosen as the user does: OK applies what the radios say.
            if (c.newDateFormat)
                dialog->GetInfoPage().GetDateFormatRadio(InfoPage::kDateFormat3Id)->SetValue(true);
            if (c.newUnit && dialog->GetInfoPage().GetBrightnessRadio(false) != nullptr)
                dialog->GetInfoPage().GetBrightnessRadio(false)->SetValue(true);
            // Overwrites the VRR date after the lists are filled and before OK. With the new date
            // format it has to turn into 24/12/2026; with the unit change alone the marker has to
            // survive.
            m_window->vrrTab().vrrDataGrid->SetCellValue(0, 9, "(as before)");
            for (int col : kColourRewrittenColumns)
                colourGrid->SetCellValue(0, col, "(as before)");
            ClickDialogButton(dialog->GetOkButton());
        }});
        // The same 5 April 2023 in both formats: 05/04/2023 once the third format is applied,
        // 2023/04/05 when the format stays.
        const wxString date = c.newDateFormat ? "05/04/2023" : "2023/04/05";
        wxCustomGrid* jeitaGrid = m_window->jeitaTab().jeitaDataGrid;
        EXPECT_EQ(jeitaGrid->GetCellValue(0, jeitaGrid->GetNumberCols() - 3), date);
        EXPECT_EQ(m_window->fmaTab().fmaDataGrid->GetCellValue(0, Chroma::FmaTab::kDateColumn), date);
        EXPECT_EQ(m_window->vrrTab().vrrDataGrid->GetCellValue(0, 9),
                  c.vrrDatesRewritten ? wxString("24/12/2026") : wxString("(as before)"));
        // Both cases have to replace the markers in both columns, the date-format case through the
        // refresh of the lists and the unit case through the unit update.
        for (int col : kColourRewrittenColumns)
            EXPECT_NE(colourGrid->GetCellValue(0, col), "(as before)") << "column " << col;
        EXPECT_TRUE(colourGrid->GetCellValue(0, kColourDateColumn).StartsWith(date))
            << colourGrid->GetCellValue(0, kColourDateColumn);
        // The second radio choice stands for unit 0, so the unit case goes from 1 to 0 and the
        // date case stays at 1.
        EXPECT_EQ(m_window->luminanceUnit, c.newUnit ? 0 : 1);
        EXPECT_EQ(m_window->appliedLuminanceUnit, m_window->luminanceUnit);
        EXPECT_EQ(m_window->appliedDateFormat, Settings::DateFormat);
    }
}

TEST_F(SettingsButton, TheWeightingFactorFileLoadsOncePerRunAndAFailureLeavesDefault)
{
    OpenAsAtStartUp(MeasurementTest::Mx7Body(), false);
    Settings::IsWeightingFactorStartup = true;
    Settings::IsWeightingFactorStartupDone = false;
    // A path that does not exist makes the load fail.
    Settings::IsWeightingFactorPath = "/nonexistent/vistrel-test/weighting.txt";
    // More answers than the one message expected, so a repeated load at the second opening would
    // be answered and then fail the comparison instead of holding up the test.
    TestSupport::AnsweredBoxes boxes({4, 4, 4});
    for (int open = 0; open < 2; ++open)
        OpenDialogAnd({[&](FormSetting* dialog) { ClickDialogButton(dialog->GetCancelButton()); }});
    EXPECT_EQ(SubWindowsKit::Messages(boxes), std::vector<wxString>{Tr("MSG_SETTINGS_LOADING_WF_FAIL")});
    // The load counts as done although it failed, which is why the second opening neither tries
    // again nor repeats the message.
    EXPECT_TRUE(Settings::IsWeightingFactorStartupDone);
    EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetWeightingFactorSetting(), "DEFAULT");
}

TEST_F(SettingsButton, TheSettingsCannotBeReadSaysSoAndAppliesNothing)
{
    OpenAsAtStartUp(MeasurementTest::Mx7Body(), false);
    // The load's probe-settings read selects the memory channel first.
    mxsim::Fault refused;
    refused.errorCode = 10;
    // Injected after the window is open, so the refusal meets the read made by the settings button
    // and not the start-up.
    m_sim->InjectFor("MCH", refused);
    TestSupport::AnsweredBoxes boxes({4});
    // No script is needed: the prepared answer ends the message, and no dialog follows whose loop
    // would have to be ended.
    RunInMainLoop([&] { Release(m_window->settingsButton); });
    EXPECT_EQ(SubWindowsKit::Messages(boxes), std::vector<wxString>{Tr("MSG_ERR_SETTINGS_READING_FAILED")});
    EXPECT_EQ(m_window->settingDialog, nullptr);
    EXPECT_FALSE(m_window->IsChildWindowOpen());
    EXPECT_TRUE(m_window->settingsButton->IsEnabled());
}

// Without an instrument and with none found, the dialog itself opens (the
// fake wrapper's search finds nothing).
class SettingsButtonWithoutInstrument : public MainWindowTest::WindowFixture {
protected:
    void TearDown() override
    {
        Settings::IsUIStatusConnected = false;
        WindowFixture::TearDown();
    }
};

TEST_F(SettingsButtonWithoutInstrument, TheDialogOpensInSettingsMode)
{
    Build();
    // The instrument last used; the dialog connects none.
    m_window->lastConnectedSerial = m_sdk->serial;
    m_window->isDeviceRemoved = true;
    TestSupport::AnsweredBoxes boxes;
    Settings::IsUIStatusConnected = false;
    // An empty device list is what sets this apart from the device-selection case: the instrument
    // is not connected there either, but some were found.
    m_window->DeviceDataList.clear();
    int mode = -1;
    RunInMainLoop([&] {
        TestSupport::ModalScript script(std::chrono::seconds(30));
        script
            .WaitFor([&] { return m_window->settingDialog != nullptr && m_window->settingDialog->IsModal(); },
                     "the settings dialog")
            .Then([&] {
                mode = m_window->settingDialog->GetMode();
                ClickDialogButton(m_window->settingDialog->GetCancelButton());
            });
        script.Start();
        Release(m_window->settingsButton);
        EXPECT_TRUE(script.Finished());
    });
    EXPECT_EQ(mode, Chroma::SettingsMode_Settings);
    // The box list was given no answers, as neither the opening nor the cancel should show a
    // message.
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(m_window->settingDialog, nullptr);
    EXPECT_FALSE(m_window->IsChildWindowOpen());
}

}  // namespace
