// The VRR tab's panels and measurement conditions in the program's English
// texts: the panels as the window builds them on either circuit, the
// frequency, time and weighting handlers against a simulated MX-9A (each
// case: the field, the range label, the stored value, the box shown and that
// nothing was sent), the older series' fixed frequency on a simulated MX-7,
// and the controls during a VRR measurement of the MX-9A.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/translation.h>

#include "../../mainwindow/tabs/TabsKit.h"
#include "core/ConfigEnums.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomRangeButton.h"
#include "widgets/wxCustomSaveRangeButton.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxListDataButton.h"

namespace {

// Initialised before main runs, so the environment is installed before the first test starts.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_vrr_conditions_test");

using Chroma::FormMain;
using Chroma::VrrTab;
using Strings = std::vector<std::string>;

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// The field loses the focus, as a click elsewhere makes it.
void LeaveField(wxCustomTextCtrl* field)
{
    // The event goes straight to the inner text control, and ProcessEvent returns after the
    // handlers have run. Callers can check the result on the next line, and the real keyboard
    // focus does not matter.
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetTextCtrl()->GetId());
    lost.SetEventObject(field->GetTextCtrl());
    field->GetTextCtrl()->GetEventHandler()->ProcessEvent(lost);
}

void ChooseWeighting(VrrTab& tab, int index)
{
    // SetSelection changes the choice without sending an event, so the event a user's click would
    // cause is built by hand below. Without it the stored filter would stay as it was.
    tab.vrrWeightingFactorCmb->SetSelection(index);
    wxCommandEvent chosen(wxEVT_CHOICE, tab.vrrWeightingFactorCmb->GetId());
    chosen.SetEventObject(tab.vrrWeightingFactorCmb);
    chosen.SetInt(index);
    tab.vrrWeightingFactorCmb->GetEventHandler()->ProcessEvent(chosen);
}

// In the program's English texts, the circuit back to the flicker circuit
// afterwards.
template <class Base>
class English : public Base {
protected:
    void SetUp() override
    {
        // The English catalogue goes in before the base fixture's SetUp, because a window
        // translates its labels while it is being built.
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Base::SetUp();
    }
    void TearDown() override
    {
        Base::TearDown();
        // Taken away only after the base fixture has finished its TearDown, so the texts last as
        // long as the window may need them. The next test loads its own.
        wxTranslations::Set(nullptr);
    }
    // Base depends on the template parameter, so its members are found only through this->.
    VrrTab& Tab() { return this->m_window->vrrTab(); }
    // The commands since the last ClearLog but the instrument's identity
    // and remote-mode queries.
    Strings Sent() const { return this->InstrumentSettings(); }
};

// ---- The panels as built -------------------------------------------------------------

using VrrBuilt = English<MainWindowTest::WindowFixture>;

// The tab's panels built again, into panels of their own, by a view of the
// window on the circuit its conditions hold now. The panels go before the
// view their controls are bound to.
struct RebuiltVrrPanels {
    // The view reads the circuit while it builds the panels, so set conditions()._circuit before
    // creating this object. The hosts are children of the window, and the window must outlive the
    // object.
    explicit RebuiltVrrPanels(FormMain& window) : tab(std::make_unique<VrrTab>(window))
    {
        for (int i = 0; i < 2; ++i)
            hosts.push_back(new wxPanel(&window, wxID_ANY, wxDefaultPosition, wxDefaultSize));
        tab->InitializeVRRCurrentData(hosts[0]);
        tab->InitializeVRRListTrend(hosts[1]);
    }
    // A destructor's body runs before the members are destroyed, so the panels and their controls
    // are gone while the view they call into still exists.
    ~RebuiltVrrPanels()
    {
        for (wxPanel* host : hosts)
            host->Destroy();
    }
    std::unique_ptr<VrrTab> tab;
    std::vector<wxPanel*> hosts;
};

TEST_F(VrrBuilt, TheConditionsFollowTheCircuitAndTheTablesStartBlank)
{
    // The upper time limit falls as the frequency rises: 4000.0 Hz with 75.000 s and 3000.0 Hz
    // with 100.000 s both multiply to 300000. The lower limit stays at 0.100.
    const struct {
        int circuit;
        const char* frequency;
        const char* frequencyRange;
        const char* timeRange;
    } cases[] = {{1, "4000.0", "(2747.6 ~ 200000.0)", "(0.100 ~ 75.000)"},
                 {0, "3000.0", "(2000.0 ~ 3000.0)", "(0.100 ~ 100.000)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.circuit);
        FormMain* w = Build();
        // A window is built on the flicker circuit; on the other, the panels
        // as a view builds them for it.
        ASSERT_EQ(w->conditions()._circuit, 1);
        // Changing the circuit does not change panels that are already built. For circuit 0 the
        // checks below therefore have to look at the rebuilt view and not at the window's own tab.
        w->conditions()._circuit = c.circuit;
        std::unique_ptr<RebuiltVrrPanels> rebuilt;
        if (c.circuit != 1)
            rebuilt = std::make_unique<RebuiltVrrPanels>(*w);
        VrrTab& tab = rebuilt ? *rebuilt->tab : w->vrrTab();
        EXPECT_EQ(Utf8(tab.vrrSamplingFreqText->GetValue()), c.frequency);
        EXPECT_EQ(Utf8(tab.vrrSamplingFreqRangeLabel->GetLabel()), c.frequencyRange);
        EXPECT_EQ(Utf8(tab.vrrMeasureTimeRangeLabel->GetLabel()), c.timeRange);
        EXPECT_EQ(Utf8(tab.vrrMeasureTimeText->GetValue()), "1.000");
        EXPECT_EQ(Utf8(tab.vrrTrendWindowText->GetValue()), "0.150");
        // The label's text begins with 14 blanks, which belong to the comparison. It is filled on
        // both circuits although it stays hidden here.
        EXPECT_EQ(Utf8(tab.vrrFixedFrequencyLabel->GetLabel()), std::string(14, ' ') + "3000.0");
        EXPECT_FALSE(tab.vrrFixedFrequencyLabel->IsShown());
        EXPECT_FALSE(tab.vrrWeightingPanel->IsShown());
        ASSERT_EQ(tab.vrrWeightingFactorCmb->GetCount(), 2u);
        EXPECT_EQ(tab.vrrWeightingFactorCmb->GetString(0), "ICDM");
        EXPECT_EQ(tab.vrrWeightingFactorCmb->GetString(1), "User");

        // Both tables have the same shape: a row for the whole measurement, then rows 01 to 05 for
        // the ranges. Before a measurement every cell shows four dashes. The tab in front of each
        // row label is part of the text.
        for (wxCustomGrid* grid : {tab.vrrRangeTableGrid, tab.vrrRangeTrendGrid}) {
            SCOPED_TRACE(grid->GetId());
            ASSERT_EQ(grid->GetNumberRows(), 6);
            ASSERT_EQ(grid->GetNumberCols(), 3);
            EXPECT_EQ(grid->GetRowLabelValue(0), "\tALL");
            for (int row = 0; row < 6; ++row) {
                if (row > 0)
                    EXPECT_EQ(Utf8(grid->GetRowLabelValue(row)), "\t0" + std::to_string(row));
                for (int col = 0; col < 3; ++col)
                    EXPECT_EQ(grid->GetCellValue(row, col), "----") << row << ", " << col;
            }
            EXPECT_EQ(grid->GetSelectionMode(), wxGrid::wxGridSelectNone);
        }
        EXPECT_EQ(tab.vrrRangeTableGrid->GetColLabelValue(2), wxGetTranslation("VRR_RANGE_TABLE_FLICKER_INDEX"));
        EXPECT_EQ(tab.vrrRangeTrendGrid->GetColLabelValue(0), wxGetTranslation("VRR_RANGE_TABLE_TREND_MAX"));

        // The right panel: zoom mode, ranges hidden, every curve on, the
        // first images at their fixed size and the list without rows.
        EXPECT_TRUE(tab.vrrZoomTabButton->isSelected());
        EXPECT_FALSE(tab.vrrRangeTabButton->isSelected());
        EXPECT_EQ(tab.vrrZoomChoice->GetSelection(), 0);
        for (wxCustomRangeButton* button : tab.vrrRangeButtons)
            EXPECT_FALSE(button->IsShown());
        EXPECT_FALSE(tab.vrrClearRangeButton->IsShown());
        EXPECT_FALSE(tab.vrrClearAllRangesButton->IsShown());
        // Entry 0 starts out selected although the range buttons are hidden, so a range is already
        // chosen when range mode is first opened.
        EXPECT_TRUE(tab.vrrRangeBoxes[0].isSelected);
        for (size_t i = 1; i < tab.vrrRangeBoxes.size(); ++i)
            EXPECT_FALSE(tab.vrrRangeBoxes[i].isSelected);
        for (wxCustomCheckBox* box : {tab.vrrOriginalCheck, tab.vrrWeightedCheck, tab.vrrTrendCheck})
            EXPECT_TRUE(box->GetValue());
        // The two check boxes share one id, so looking a control up by id cannot tell them apart.
        // Use the pointers.
        EXPECT_EQ(tab.vrrWeightedCheck->GetId(), tab.vrrTrendCheck->GetId());
        EXPECT_EQ(tab.vrrGraphBitmap.GetSize(), wxSize(1350, 344));
        EXPECT_EQ(tab.vrrOverlayBitmap.GetSize(), wxSize(1350, 344));
        EXPECT_EQ(tab.vrrDataGrid->GetNumberRows(), 0);
        EXPECT_EQ(tab.vrrDataGrid->GetNumberCols(), 12);
        EXPECT_EQ(tab.vrrHeaderGrid->GetCellValue(0, 3), "VRR Flicker Trend");
        EXPECT_EQ(tab.vrrCornerGrid->GetCellValue(0, 0), wxGetTranslation("VRR_TABLE_NO_LABEL"));
        // The panels must go before the window. DestroyWindow would delete them as its children,
        // and the destructor would then call Destroy through dangling pointers.
        rebuilt.reset();
        DestroyWindow();
    }
}

// ---- The conditions on the MX-9A -------------------------------------------------------

using Mx9Vrr = English<TabsKit::Mx9Window>;
using Mx7Vrr = English<TabsKit::Mx7Window>;

TEST_F(Mx9Vrr, TheSamplingFrequencyIsStoredOnlyWithinTheCircuitsRange)
{
    ASSERT_TRUE(Settings::IsMX9ADevice);
    const wxString before = "(before)";
    // Accepted values on both sides of the limits are paired with refused ones: on circuit 1,
    // 2747.6 passes and 2747.5 does not, 200000 passes and 200000.1 does not. The new time limit
    // is 300000 divided by the frequency, so 2747.6 gives 109.186 and 100000 gives 3.000. A
    // refused value stays in the field with one decimal, empties the range label and leaves the
    // stored frequency alone. An empty field counts as 0.0 and is refused.
    const struct {
        int circuit;
        double stored;
        const char* typed;
        const char* shown;
        const char* label;  // null: as before
        double storedAfter;
        bool refused;
    } cases[] = {
        {1, 3000.0, "3000", "3000.0", nullptr, 3000.0, false},
        {1, 4000.0, "2747.6", "2747.6", "(0.100 ~ 109.186)", 2747.6, false},
        {1, 4000.0, "100000", "100000.0", "(0.100 ~ 3.000)", 100000.0, false},
        {1, 4000.0, "200000", "200000.0", "(0.100 ~ 1.500)", 200000.0, false},
        {1, 4000.0, "2747.5", "2747.5", "", 4000.0, true},
        {1, 4000.0, "200000.1", "200000.1", "", 4000.0, true},
        {0, 3000.0, "2000", "2000.0", "(0.100 ~ 150.000)", 2000.0, false},
        {0, 2000.0, "3000", "3000.0", "(0.100 ~ 100.000)", 3000.0, false},
        {0, 3000.0, "3000.1", "3000.1", "", 3000.0, true},
        {0, 3000.0, "4000", "4000.0", "", 3000.0, true},
        {1, 4000.0, "", "0.0", "", 4000.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " on circuit " + std::to_string(c.circuit));
        m_window->conditions()._circuit = c.circuit;
        m_window->conditions().VRRSamplingFrequency = c.stored;
        // A marker text that the handler never writes. It shows whether the label was left alone,
        // as in the first row, where the typed value equals the stored one, or was emptied, as
        // after a refusal.
        Tab().vrrMeasureTimeRangeLabel->SetLabel(before);
        // ChangeValue sends no text event, so the handler under test runs only when the field is
        // left.
        Tab().vrrSamplingFreqText->ChangeValue(c.typed);
        // Cleared just before the field is left, so that Sent() covers this handler alone.
        ClearLog();
        // Made anew for each row, so boxes.shown counts the boxes of this row only.
        TestSupport::AnsweredBoxes boxes({4});
        LeaveField(Tab().vrrSamplingFreqText);

        EXPECT_EQ(Utf8(Tab().vrrSamplingFreqText->GetValue()), c.shown);
        EXPECT_EQ(Tab().vrrMeasureTimeRangeLabel->GetLabel(), c.label != nullptr ? wxString(c.label) : before);
        EXPECT_DOUBLE_EQ(m_window->conditions().VRRSamplingFrequency, c.storedAfter);
        if (c.refused) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_ERR_VRR_INVALID_SAMPLING_FREQ"));
            EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_VRR_MEASUREMENT"));
            EXPECT_EQ(boxes.shown[0].buttons, std::vector<wxString>{wxGetTranslation("MSG_CONF_OK")});
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
        // Holds for accepted values too: leaving the field changes the stored condition but sends
        // nothing to the instrument.
        EXPECT_EQ(Sent(), Strings{});
    }
}

TEST_F(Mx9Vrr, AFrequencyLeftWhileTheWindowClosesAsksNothing)
{
    m_window->conditions()._circuit = 1;
    m_window->conditions().VRRSamplingFrequency = 4000.0;
    // 12 lies below the circuit's lower limit of 2747.6, so in a window that is not closing it
    // would bring up the box and empty the label.
    Tab().vrrSamplingFreqText->ChangeValue("12");
    const wxString label = Tab().vrrMeasureTimeRangeLabel->GetLabel();
    TestSupport::AnsweredBoxes boxes({4});
    // With the flag set, the handlers must return before they do anything. Even the formatting is
    // skipped, so the field keeps "12" and does not become "12.0".
    m_window->isClosing = true;
    LeaveField(Tab().vrrSamplingFreqText);
    LeaveField(Tab().vrrMeasureTimeText);
    // Set back so that the fixture can take the window down in the ordinary way.
    m_window->isClosing = false;
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Utf8(Tab().vrrSamplingFreqText->GetValue()), "12");
    EXPECT_EQ(Tab().vrrMeasureTimeRangeLabel->GetLabel(), label);
    EXPECT_DOUBLE_EQ(m_window->conditions().VRRSamplingFrequency, 4000.0);
}

TEST_F(Mx9Vrr, TheTimeAndWindowFieldsKeepThreeDecimals)
{
    // Values are rounded to three decimals, so 12.34567 becomes 12.346, and an empty field becomes
    // 0.000. A time of 0 is accepted here although it lies below the 0.100 of the range label.
    const struct {
        const char* time;
        const char* window;
        const char* timeShown;
        const char* windowShown;
    } cases[] = {{"12.34567", "0.2", "12.346", "0.200"}, {"0", "0.5", "0.000", "0.500"}, {"1", "", "1.000", "0.000"}};
    TestSupport::AnsweredBoxes boxes;
    for (const auto& c : cases) {
        // Leaving either field has to format both, so every pair is typed in again and tried once
        // from each side.
        for (wxCustomTextCtrl* left : {Tab().vrrMeasureTimeText, Tab().vrrTrendWindowText}) {
            SCOPED_TRACE(std::string(c.time) + " / " + c.window +
                         (left == Tab().vrrMeasureTimeText ? " time" : " window"));
            Tab().vrrMeasureTimeText->ChangeValue(c.time);
            Tab().vrrTrendWindowText->ChangeValue(c.window);
            LeaveField(left);
            EXPECT_EQ(Utf8(Tab().vrrMeasureTimeText->GetValue()), c.timeShown);
            EXPECT_EQ(Utf8(Tab().vrrTrendWindowText->GetValue()), c.windowShown);
        }
    }
    // Nothing is checked before the measurement starts.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Mx9Vrr, UserWeightingEnablesThePathFieldWhileTheTabIsUsable)
{
    ChooseWeighting(Tab(), 1);
    EXPECT_EQ(m_window->conditions().VRRFilterSelected, WaveformFilter_User);
    EXPECT_TRUE(Tab().vrrUserFilePathText->IsEnabled());
    // True greys the tab as a measurement does, and false releases it. With User weighting the
    // path field must come back after the release.
    Tab().updateVRRControlState(true);
    EXPECT_FALSE(Tab().vrrUserFilePathText->IsEnabled());
    Tab().updateVRRControlState(false);
    EXPECT_TRUE(Tab().vrrUserFilePathText->IsEnabled());

    // The code the measurement start and the settings file read for ICDM.
    ChooseWeighting(Tab(), 0);
    EXPECT_EQ(m_window->conditions().VRRFilterSelected, WaveformFilter_ICDM);
    EXPECT_FALSE(Tab().vrrUserFilePathText->IsEnabled());
    // The same round trip with ICDM. Releasing the tab must not enable the path field, since its
    // state depends on the weighting as well as on the tab.
    Tab().updateVRRControlState(true);
    Tab().updateVRRControlState(false);
    EXPECT_FALSE(Tab().vrrUserFilePathText->IsEnabled());
}

TEST_F(Mx9Vrr, TheControlsAreGreyedWhileAVrrMeasurementRuns)
{
    ClearLog();
    ClickTab(m_window->vrrTabButton);
    ASSERT_EQ(m_window->GetSelectedTab(), Chroma::MainTabVRR);
    m_window->conditions()._circuit = 1;
    // ICDM needs no file, and it keeps the path field disabled throughout. That is why the field
    // is missing from the list of windows below.
    ChooseWeighting(Tab(), 0);
    Tab().vrrSamplingFreqText->ChangeValue("4000.0");
    // Half a second lies within the 0.100 to 75.000 allowed at 4000.0 Hz, and it is longer than
    // the trend window of 0.150 set next.
    Tab().vrrMeasureTimeText->ChangeValue("0.500");
    Tab().vrrTrendWindowText->ChangeValue("0.150");

    VrrTab& tab = Tab();
    const std::vector<wxWindow*> windows = {tab.vrrSamplingFreqText,   tab.vrrMeasureTimeText, tab.vrrTrendWindowText,
                                            tab.vrrWeightingFactorCmb, tab.vrrOriginalCheck,   tab.vrrWeightedCheck,
                                            tab.vrrTrendCheck,         tab.vrrGraph,           tab.vrrZoomChoice};
    const std::vector<wxWindow*> buttons = {tab.vrrListClearButton, tab.vrrSaveButton, tab.vrrSaveRangeDataButton,
                                            tab.vrrZoomTabButton, tab.vrrRangeTabButton};
    std::vector<bool> during, duringButtons;
    m_window->BtnStatus(false, 2, false);
    m_window->vrrTab().Meas_VRR_Single();
    // Meas_VRR_Single returns while the measurement is still running. The states have to be noted
    // now, because the controls are enabled again by the time the wait below ends.
    for (wxWindow* window : windows)
        during.push_back(window->IsEnabled());
    for (wxWindow* button : buttons)
        duringButtons.push_back(button->IsEnabled());
    // Both conditions are needed: the flag says that the single measurement is over, the thread
    // count that no worker is still using the window or the session.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] { return !m_window->session().SingleFlg && m_window->session()._runningThreadCount == 0; },
        "the end of the VRR measurement", std::chrono::seconds(20)));

    // The lists of states were filled in the order of the controls, so index i means the same
    // control in both.
    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(Utf8(windows[i]->GetName()) + " " + std::to_string(i));
        EXPECT_FALSE(during[i]);
        EXPECT_TRUE(windows[i]->IsEnabled());
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        EXPECT_FALSE(duringButtons[i]);
        EXPECT_TRUE(buttons[i]->IsEnabled());
    }
    // One single measurement adds exactly one entry to the list.
    EXPECT_EQ(m_window->session().VRRList.Size(), 1u);
    // Measured first, with no waveform run before it: the ADC VRR mode of
    // the flicker circuit and the VRR readout.
    const Strings sent = Commands();
    // These are compared as prefixes: rfind with position 0 can match only at the start, so a
    // command may carry further parameters. The order among the three is not checked.
    for (const char* command : {"MDS,6", "FCS,4,1", "MWI"}) {
        SCOPED_TRACE(command);
        EXPECT_NE(
            std::find_if(sent.begin(), sent.end(), [&](const std::string& s) { return s.rfind(command, 0) == 0; }),
            sent.end())
            << m_sim->Log().Dump();
    }
}

// ---- The older series ------------------------------------------------------------------

TEST_F(Mx7Vrr, TheOlderSeriesShowsItsFixedFrequency)
{
    ASSERT_FALSE(Settings::IsMX9ADevice);
    // The reverse of the MX-9A: the entry field is hidden and the fixed label takes its place, so
    // the user cannot change the frequency.
    EXPECT_FALSE(Tab().vrrSamplingFreqText->IsShown());
    EXPECT_TRUE(Tab().vrrFixedFrequencyLabel->IsShown());
    EXPECT_EQ(Utf8(Tab().vrrFixedFrequencyLabel->GetLabel()), std::string(14, ' ') + "3000.0");
    EXPECT_EQ(Tab().vrrSamplingFreqRangeLabel->GetLabel(), wxGetTranslation("VRR_7_DEVICE_SAMPLING_FREQUENCY"));
    // The stored condition must agree with the 3000.0 on the label, since no field is there to set
    // it.
    EXPECT_DOUBLE_EQ(m_window->conditions().VRRSamplingFrequency, 3000.0);
    EXPECT_FALSE(Tab().vrrWeightingPanel->IsShown());
}

}  // namespace
