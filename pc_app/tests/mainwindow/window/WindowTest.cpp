// The main window as built: which panels show, the tab bar and the text
// tables, the context-menu permission, the colour display-mode buttons and
// the tab views' lists, and a window built on the real wrapper.
#include <algorithm>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "MainWindowKit.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxDataTabButton.h"
#include "widgets/wxModalWindow.h"
#include "widgets/wxTopTabButton.h"

// Builds the main window through the fixture's Build() and checks the state right after
// construction, then the effect of events and direct calls on its tab views. The cases reach the
// session, the measuring conditions and the tab views through the window, so a value written in
// one place has to show up in another, as when a record added to a grid is plotted by a chart
// redraw. Window state ends with the window, while the statics Settings::IsMX9ADevice and
// MXSDK::_pFrame outlive it and have to be put back. One case does without the fixture and runs
// the window on a real MXSDK that it owns itself.
static auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_window_test");

namespace {

using namespace MainWindowTest;
using Chroma::FormMain;

// An empty subclass: it gives these cases their own suite name, while Build(), DestroyWindow() and
// the fake wrapper come from WindowFixture.
class MainWindowBuilt : public WindowFixture {};

TEST_F(MainWindowBuilt, OnlyTheColourPanelsShowAndTheColourTabIsSelected)
{
    FormMain* w = Build();
    // The two lists run in parallel: index i names the left and the right panel of the same tab or
    // waveform layout, so one loop checks both halves.
    const std::vector<wxWindow*> left = {w->colorCurrentDataPanel,
                                         w->jeitaCurrentDataPanel,
                                         w->fmaCurrentDataPanel,
                                         w->waveformCurrentDataOldProbePanel,
                                         w->waveformCurrentDataNewProbePanel,
                                         w->vrrCurrentDataPanel};
    const std::vector<wxWindow*> right = {w->colorListTrendPanel,
                                          w->jeitaListTrendPanel,
                                          w->fmaListTrendPanel,
                                          w->waveformListTrendOldProbePanel,
                                          w->waveformListTrendNewProbePanel,
                                          w->vrrListTrendPanel};
    for (size_t i = 0; i < left.size(); ++i) {
        SCOPED_TRACE("panel " + std::to_string(i));
        // Index 0 is the colour pair, so i == 0 expects it shown and the other five hidden.
        // IsShown() reads the panel's own flag and does not depend on whether the frame is
        // visible.
        EXPECT_EQ(left[i]->IsShown(), i == 0);
        EXPECT_EQ(right[i]->IsShown(), i == 0);
        // The parent is checked for hidden panels too: the six panels of a side share one
        // container and differ in visibility alone.
        EXPECT_EQ(left[i]->GetParent(), w->currentDataLeftPanel);
        EXPECT_EQ(right[i]->GetParent(), w->listTrendRightPanel);
    }
    EXPECT_TRUE(w->colorTabButton->isSelected());
    for (wxTopTabButton* tab : {w->jeitaTabButton, w->fmaTabButton, w->waveformTabButton, w->vrrTabButton})
        EXPECT_FALSE(tab->isSelected());
    EXPECT_EQ(w->selectedTab, Chroma::MainTabColor);
    EXPECT_EQ(w->colorMode, 0);
    EXPECT_EQ(w->measMode, 0);
    EXPECT_EQ(w->luminanceUnit, 1);
}

TEST_F(MainWindowBuilt, TheTreeCarriesTheIdsSizesAndTextTables)
{
    FormMain* w = Build();
    // The ids are written as literals, so a renumbering in the window's code fails here instead of
    // passing unnoticed.
    EXPECT_EQ(w->tabPanel->GetId(), 6002);
    EXPECT_EQ(w->currentDataLeftPanel->GetId(), 6004);
    EXPECT_EQ(w->jeitaCurrentDataPanel->GetId(), 12018);
    EXPECT_EQ(w->measureButton->GetId(), 10004);
    // wxGetTranslation returns the key itself when no catalogue holds it, so this comparison works
    // with or without loaded texts.
    EXPECT_EQ(w->measureButton->GetName(), wxGetTranslation("NAME_MAIN_BTN_MEASURE"));
    const std::vector<std::pair<wxWindow*, int>> ids = {
        {w->colorTabButton, 10010},    {w->jeitaTabButton, 10011},   {w->fmaTabButton, 10012},
        {w->waveformTabButton, 10013}, {w->vrrTabButton, 10019},     {w->selectProbeButton, 10014},
        {w->manualButton, 10015},      {w->aboutButton, 10016},      {w->zeroCalButton, 10005},
        {w->settingsButton, 10006},    {w->readDataButton, 10007},   {w->userCalButton, 10008},
        {w->gammaButton, 10009},       {w->colorVolumeButton, 10018}};
    for (const auto& [window, id] : ids)
        EXPECT_EQ(window->GetId(), id) << window->GetName();
    // 1340 x 720, or what its rows need for their texts when that is more.
    const wxSize rows = w->mainPanelSizer->GetMinSize();
    // Each axis takes its larger value on its own: rows needing 1500 x 600 would give an expected
    // minimum of 1500 x 720.
    EXPECT_EQ(w->mainPanel->GetMinSize(), wxSize(std::max(rows.x, 1340), std::max(rows.y, 720)));
    // The frame may become smaller than the panel's minimum of at least 1340 x 720; the scrolled
    // window covers the difference, in steps of 5 pixels.
    EXPECT_EQ(w->GetMinSize(), wxSize(720, 500));
    int ux = 0, uy = 0;
    w->mainScrolledWindow->GetScrollPixelsPerUnit(&ux, &uy);
    EXPECT_EQ(wxSize(ux, uy), wxSize(5, 5));

    // The number of titles has to agree with the number of grid columns checked at the end of this
    // case, 21 in both places.
    EXPECT_EQ(w->colorTableColumnTitles.size(), 21u);
    EXPECT_EQ(w->colorTableColumnTitles.front(), wxGetTranslation("COLOR_MEASUREMENT_TABLE_X_COL"));
    EXPECT_EQ(w->colorTableColumnTitles.back(), wxGetTranslation("COLOR_MEASUREMENT_TABLE_COMMENT_COL"));
    EXPECT_EQ(w->chromaComboOptions.size(), 10u);
    EXPECT_EQ(w->measModeNames.size(), 4u);
    EXPECT_EQ(w->waveformFilterNamesVesa[2], wxGetTranslation("WAVEFORM_DATA_VESA_LABEL"));
    EXPECT_EQ(w->vrrZoomOptions.size(), 5u);
    EXPECT_EQ(w->vrrZoomOptionsSingle.size(), 3u);
    EXPECT_EQ(w->colourTab().colorDataGrid->GetNumberCols(), 21);
}

TEST_F(MainWindowBuilt, ContextMenusOpenOnlyWhenNothingElseIsGoingOn)
{
    FormMain* w = Build();
    // The idle window is the base line: without this check, a refusal below could not be put down
    // to the one condition that was set.
    EXPECT_TRUE(w->ShouldPopupMenu());
    // Any non-null stands for an open window; it is never used.
    auto* open = reinterpret_cast<void*>(w);
    // The lambdas capture nothing and therefore convert to plain function pointers, which lets
    // window pointers and run flags share one table. The flag entries ignore the pointer argument.
    const struct {
        const char* name;
        void (*set)(FormMain*, void*, bool);
    } cases[] = {
        {"memory readout", [](FormMain* m, void* p,
                              bool on) { m->readDataWindow = on ? static_cast<Chroma::FormReadData*>(p) : nullptr; }},
        {"user calibration",
         [](FormMain* m, void* p, bool on) { m->calibWindow = on ? static_cast<Chroma::FormCalib*>(p) : nullptr; }},
        {"gamma",
         [](FormMain* m, void* p, bool on) { m->gammaWindow = on ? static_cast<Chroma::FormGamma*>(p) : nullptr; }},
        {"settings",
         [](FormMain* m, void* p, bool on) { m->settingDialog = on ? static_cast<Chroma::FormSetting*>(p) : nullptr; }},
        {"zero calibration box",
         [](FormMain* m, void* p, bool on) { m->zeroCalInfo = on ? static_cast<FormInfo*>(p) : nullptr; }},
        {"weighting-file box",
         [](FormMain* m, void* p, bool on) { m->loadWFInfo = on ? static_cast<FormInfo*>(p) : nullptr; }},
        {"settings applied", [](FormMain* m, void*, bool on) { m->settingApplyFlag = on; }},
        {"single run", [](FormMain* m, void*, bool on) { m->session().SingleFlg = on; }},
        {"continuous run", [](FormMain* m, void*, bool on) { m->session().ContinueFlg = on; }},
        {"interval run", [](FormMain* m, void*, bool on) { m->session().IntervalFlg = on; }},
        {"package run", [](FormMain* m, void*, bool on) { m->session().PackageFlg = on; }},
    };
    for (const auto& c : cases) {
        c.set(w, open, true);
        EXPECT_FALSE(w->ShouldPopupMenu()) << c.name;
        c.set(w, open, false);
        EXPECT_TRUE(w->ShouldPopupMenu()) << c.name;
    }
}

TEST_F(MainWindowBuilt, MessageBoxesGoOverTheShownModalWindowOnly)
{
    FormMain* w = Build();
    EXPECT_EQ(w->GetTopWindow(), w);
    auto* modal = new wxModalWindow(w, wxID_ANY, "modal", wxPoint(2000, 0), wxSize(200, 100));
    w->topModalWindow = modal;
    // Being registered is not enough: a modal window that is not shown is passed over, and the
    // main window itself is returned.
    EXPECT_EQ(w->GetTopWindow(), w) << "hidden";
    modal->Show();
    EXPECT_EQ(w->GetTopWindow(), modal);
    // Destroy() on a top-level window only queues the deletion for idle time, so topModalWindow
    // still points at an object during the next check.
    modal->Destroy();
    EXPECT_EQ(w->GetTopWindow(), w) << "being deleted";
    // Cleared before the queued deletion takes place, so the main window keeps no pointer to a
    // deleted object.
    w->topModalWindow = nullptr;
}

TEST_F(MainWindowBuilt, ADisplayModeButtonStoresTheModeAndSendsIt)
{
    FormMain* w = Build();
    // The display mode belonging to each button position. Position and mode are not
    // interchangeable: button 1 stands for mode 7, button 2 for mode 5.
    const int modes[] = {0, 7, 5, 1, 9};
    // Counting down presses button 0 last. Its mode, 0, is also the mode at the start, so pressing
    // it first would not show that anything was stored.
    for (int i = 4; i >= 0; --i) {
        wxDataTabButton* button = w->colourTab().colorModeButtons[static_cast<size_t>(i)];
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        // The event is made by hand, so the id and the source object have to be filled in for
        // handlers that read them.
        press.SetId(button->GetId());
        press.SetEventObject(button);
        // The fake's log also holds the calls made earlier, so its length before the press is the
        // index of the first call that the press adds.
        const size_t before = m_sdk->Calls().size();
        button->GetEventHandler()->ProcessEvent(press);
        EXPECT_EQ(w->colorMode, modes[i]);
        EXPECT_TRUE(button->isSelected());
        // The mode goes through the window's display-mode update.
        const std::vector<std::string> calls = m_sdk->Calls();
        // Asserted, since the next line indexes the log at that position and would read past its
        // end if the press had sent nothing.
        ASSERT_GT(calls.size(), before);
        EXPECT_EQ(calls[before], "setDisplayMode " + std::to_string(modes[i]));
    }
}

// Makes a record that can be told apart by its argument: X is x and Lv is twice that, so 10 gives
// X 10 and Lv 20, and two display modes show different numbers. The chromaticity is the same in
// each record, so a test that plots several has to spread the points itself.
MX_SDK::ColorMeasureData Colour(double x)
{
    MX_SDK::ColorMeasureData d;
    d.setX(x);
    d.setsX(0.3125);
    d.setsY(0.3290);
    d.setLv(x * 2);
    return d;
}

TEST_F(MainWindowBuilt, GridsTakeOneRowPerRecordInOrderAndClearingEmptiesListAndGrid)
{
    FormMain* w = Build();
    w->session().MeasList.Clear();
    for (int i = 1; i <= 3; ++i) {
        MX_SDK::ColorMeasureData d = Colour(i * 10.0);
        w->session().MeasList.Append(d);
        w->colourTab().Add_DataGrid_Color(d, true);
        // The y offset grows by 0.1 per record, giving 0.429, 0.529 and 0.629, so the order of the
        // plotted points can be checked.
        w->colourTab().DataOnChromaGraph(d.getsX(), d.getsY() + 0.1 * i, false);
        MX_SDK::FMA_MeasureData f;
        f.setFMA(i);
        w->fmaTab().Add_DataGrid_FMA(f, true);
        MX_SDK::JEITA_MeasureData j;
        j.setJEITA(-i);
        w->jeitaTab().Add_DataGrid_JEITA(j, false);
    }
    ASSERT_EQ(w->colourTab().colorDataGrid->GetNumberRows(), 3);
    ASSERT_EQ(w->fmaTab().fmaDataGrid->GetNumberRows(), 3);
    ASSERT_EQ(w->jeitaTab().jeitaDataGrid->GetNumberRows(), 3);
    for (int row = 0; row < 3; ++row) {
        // The expected text comes from the same formatter applied to an equal record, so what is
        // tested is the order of the rows: row 1 has to hold the text for X 20.
        EXPECT_EQ(w->colourTab().colorDataGrid->GetCellValue(row, 0),
                  Chroma::Formatter::getX(Colour((row + 1) * 10.0)));
        EXPECT_DOUBLE_EQ(w->colourTab().chromaPlottedPoints[static_cast<size_t>(row)].y, 0.3290 + 0.1 * (row + 1));
    }
    // Backs up the loop above: if the formatter gave the same text for each record, the rows would
    // match in whatever order they stood.
    EXPECT_NE(w->colourTab().colorDataGrid->GetCellValue(0, 0), w->colourTab().colorDataGrid->GetCellValue(2, 0));

    // The trend copy takes the first n under the list's mutex; more than
    // the list holds copies and draws nothing.
    w->colourTab().TrendGraphCopyThenSet_Color(2);
    ASSERT_EQ(w->colorTrendBuffer.size(), 2u);
    // Index 1 is the second record appended, with X 20: the copy starts at the front of the list
    // and keeps its order.
    EXPECT_DOUBLE_EQ(w->colorTrendBuffer[1].getX(), 20.0);
    // 99 is more than the three records held, so the buffer keeps the two entries of the call
    // before; it is neither emptied nor grown to three.
    w->colourTab().TrendGraphCopyThenSet_Color(99);
    EXPECT_EQ(w->colorTrendBuffer.size(), 2u);

    // The current values follow the display mode; XYZ shows X first.
    MX_SDK::ColorMeasureData newest = Colour(30.0);
    w->colorMode = 7;
    w->colourTab().DataDisplay_Color(newest);
    EXPECT_EQ(w->colourTab().colorValueLabels[0]->GetLabel(), Chroma::Formatter::getX(newest));
    // This record has X 30 and Lv 60, so a label left over from the previous mode would not match.
    w->colorMode = 0;
    w->colourTab().DataDisplay_Color(newest);
    EXPECT_EQ(w->colourTab().colorValueLabels[0]->GetLabel(), Chroma::Formatter::getLv(newest));

    // The callers of the clearing redraw the graphs from the emptied grid.
    w->colourTab().ClearColorGammaData();
    // The order matters: a redraw ahead of the clearing would still find the three rows in the
    // grid.
    w->colourTab().ReDraw_Chroma(w->chromaChartSetup, true);
    EXPECT_EQ(w->colourTab().colorDataGrid->GetNumberRows(), 0);
    EXPECT_TRUE(w->colourTab().chromaPlottedPoints.empty());
    EXPECT_EQ(w->colourTab().colorValueLabels[0]->GetLabel(), "----");
    EXPECT_TRUE(w->session().MeasList.Empty());
    w->fmaTab().Clear_FMAData();
    w->jeitaTab().Clear_JEITAData();
    EXPECT_EQ(w->fmaTab().fmaDataGrid->GetNumberRows(), 0);
    EXPECT_EQ(w->jeitaTab().jeitaDataGrid->GetNumberRows(), 0);
}

TEST_F(MainWindowBuilt, TheConditionControlsOfBothWaveformLayoutsAndTheVrrTab)
{
    FormMain* w = Build();
    Chroma::WaveformTab& tab = w->waveformTab();
    EXPECT_NE(tab.originalDataCheck, nullptr);
    EXPECT_NE(tab.weightedDataCheck, nullptr);
    EXPECT_EQ(tab.waveformChannelChecks.size(), 10u);
    for (wxCustomRadioButton* radio : tab.WaveformSensorRadios()) {
        ASSERT_NE(radio, nullptr);
        EXPECT_TRUE(w->waveformCurrentDataOldProbePanel->IsDescendant(radio)) << "the older layout chooses the sensor";
    }
    ASSERT_NE(tab.waveformSamplingFreqText, nullptr);
    EXPECT_TRUE(w->waveformCurrentDataNewProbePanel->IsDescendant(tab.waveformSamplingFreqText))
        << "only the MX-9A layout has a sampling frequency";
    // Kept to be compared with waveformSamplingNumberCmb once the layout has been switched.
    wxChoice* mx9Numbers = tab.waveformSamplingNumberChoiceNewProbe;
    EXPECT_EQ(mx9Numbers->GetString(mx9Numbers->GetCount() - 1), "262144");
    EXPECT_EQ(tab.waveformWeightingChoiceNewProbe->GetCount(), 8u);
    EXPECT_EQ(tab.waveformWeightingChoiceOldProbe->GetCount(), 6u);

    // Passing true points shared members such as waveformSamplingNumberCmb at the MX-9A layout's
    // controls, and false points them at the older layout's. The setters below work on whichever
    // layout is current, so this call has to come first.
    w->waveformTab().SelectWaveformLayout(true);
    EXPECT_EQ(w->waveformTab().waveformSamplingNumberCmb, mx9Numbers);
    w->waveformTab().SetWaveformSamplingNumberCmb(1024);
    // The getter hands the number back through its argument and reports success as its result; a 0
    // left here would show that the argument was not written.
    int number = 0;
    ASSERT_TRUE(w->waveformTab().GetWaveformSamplingNumberCmb(number));
    EXPECT_EQ(number, 1024);
    // Index 6 exists only in the MX-9A layout's list of eight entries; the older layout's six end
    // at index 5.
    w->waveformTab().SetWaveformWeightingFactorCmb(6);
    EXPECT_EQ(w->waveformTab().waveformWeightingFactorCmb->GetSelection(), 6);
    w->waveformTab().SelectWaveformLayout(false);
    EXPECT_EQ(w->waveformTab().waveformSyncCheckBox, tab.waveformSyncModeCheckOldProbe);

    // The flicker circuit's placeholders until the settings file is applied.
    ASSERT_EQ(w->conditions()._circuit, 1);
    EXPECT_EQ(w->vrrTab().vrrSamplingFreqText->GetValue(), "4000.0");
    EXPECT_EQ(w->vrrTab().vrrMeasureTimeText->GetValue(), "1.000");
    EXPECT_EQ(w->vrrTab().vrrTrendWindowText->GetValue(), "0.150");
    EXPECT_EQ(w->vrrTab().vrrWeightingFactorCmb->GetCount(), 2u);
    EXPECT_EQ(w->vrrTab().vrrWeightingFactorCmb->GetSelection(), wxNOT_FOUND) << "chosen by the settings file";
    // Both ends of the range are written with three decimals, so 0.5 becomes 0.500 and 12.25
    // becomes 12.250. Hiding the range empties the label's text.
    w->vrrTab().DisplayVRRMeasurementTimeRangeLabel(0.5, 12.25);
    EXPECT_EQ(w->vrrTab().vrrMeasureTimeRangeLabel->GetLabel(), "(0.500 ~ 12.250)");
    w->vrrTab().HideVRRMeasurementTimeRangeLabel();
    EXPECT_EQ(w->vrrTab().vrrMeasureTimeRangeLabel->GetLabel(), "");
}

TEST_F(MainWindowBuilt, TheDestructorReleasesTheWrappersEventTargetAndTheViewsBitmaps)
{
    FormMain* w = Build();
    // Registers the window as the event target by hand. The destructor has to set the pointer back
    // to null, or the wrapper would go on holding the address of a deleted window.
    MX_SDK::MXSDK::_pFrame = w;
    // A copy shares the bitmap's data: once the window is gone, only the
    // test's own copies hold it.
    const wxBitmap graph(4, 4), entry(4, 4);
    w->waveformTab()._waveform_last_graph = graph;
    w->vrrTab().VRRGraphHistory.push_back(Chroma::VrrTab::VRRGraphEntry{entry, Chroma::AxisScale(), 0, {}});
    // Two references: the test's copy and the window's. Asserting them beforehand means that the
    // drop to 1 shows a release, not that the data was never shared.
    ASSERT_EQ(graph.GetRefData()->GetRefCount(), 2);
    ASSERT_EQ(entry.GetRefData()->GetRefCount(), 2);
    // From here on w is dangling; the checks below touch only the static pointer and the test's
    // own bitmaps.
    DestroyWindow();
    EXPECT_EQ(MX_SDK::MXSDK::_pFrame.load(), nullptr);
    EXPECT_EQ(graph.GetRefData()->GetRefCount(), 1);
    EXPECT_EQ(entry.GetRefData()->GetRefCount(), 1);
}

TEST(MainWindowOnTheRealWrapper, IsBuiltAndDestroyedCleanly)
{
    // The sanitizers of the test build watch the whole life of the window.
    auto sdk = std::make_unique<MX_SDK::MXSDK>();
    auto* window = new FormMain(*sdk, "1.0.0", wxSize(1280, 730));
    window->Move(2000, 100);
    window->Show();
    TestSupport::ProcessPendingEvents();
    // Building and showing the window opens no connection: the wrapper is still closed after the
    // pending events have been handled.
    EXPECT_FALSE(sdk->getIsOpen());
    window->Destroy();
    // Destroy() only queues a top-level window for deletion; idle processing carries it out.
    wxTheApp->ProcessIdle();
    TestSupport::ProcessPendingEvents();
    sdk.reset();
}

}  // namespace

namespace {

// Cases that switch tabs and device series. Settings::IsMX9ADevice is static and outlives the
// window, and the table below ends with it set to true, so TearDown puts it back to false for the
// cases that follow.
class TabPanels : public MainWindowTest::WindowFixture {
protected:
    void TearDown() override
    {
        Settings::IsMX9ADevice = false;
        WindowFixture::TearDown();
    }
};

TEST_F(TabPanels, EachTabShowsItsOwnPanelsAndTheWaveformTabThoseOfTheConnectedSeries)
{
    Chroma::FormMain* w = Build();
    const std::vector<wxWindow*> left = {w->colorCurrentDataPanel,
                                         w->jeitaCurrentDataPanel,
                                         w->fmaCurrentDataPanel,
                                         w->waveformCurrentDataOldProbePanel,
                                         w->waveformCurrentDataNewProbePanel,
                                         w->vrrCurrentDataPanel};
    const std::vector<wxWindow*> right = {w->colorListTrendPanel,
                                          w->jeitaListTrendPanel,
                                          w->fmaListTrendPanel,
                                          w->waveformListTrendOldProbePanel,
                                          w->waveformListTrendNewProbePanel,
                                          w->vrrListTrendPanel};
    // The entries run in order on one window. The waveform tab appears twice, with index 3 for the
    // older series and 4 for the MX-9. Colour, shown from the start, comes last, so its panels
    // really have to come back after those of the VRR tab.
    const struct {
        Chroma::MainTab tab;
        bool mx9;
        size_t shown;  // index into the lists above
    } cases[] = {
        {Chroma::MainTabJEITA, false, 1},   {Chroma::MainTabFMA, false, 2}, {Chroma::MainTabWaveform, false, 3},
        {Chroma::MainTabWaveform, true, 4}, {Chroma::MainTabVRR, true, 5},  {Chroma::MainTabColor, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + (c.mx9 ? " on the MX-9 series" : ""));
        Settings::IsMX9ADevice = c.mx9;
        // The two halves of the window are switched by separate calls, the left one here and the
        // right one next; changing a tab's panels takes both.
        w->ShowCurrentData(c.tab);
        w->ShowDataListGraph(c.tab);
        for (size_t i = 0; i < left.size(); ++i) {
            EXPECT_EQ(left[i]->IsShown(), i == c.shown) << "current data " << i;
            EXPECT_EQ(right[i]->IsShown(), i == c.shown) << "list and trend " << i;
        }
    }
    // Outside the five tabs nothing changes.
    w->ShowCurrentData(static_cast<Chroma::MainTab>(7));
    EXPECT_TRUE(w->colorCurrentDataPanel->IsShown());
}

TEST_F(TabPanels, TheQuitCommandClosesTheWindowThroughItsCloseHandler)
{
    Chroma::FormMain* w = Build();
    bool destroyed = false;
    w->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        // Destroy events travel up from child windows too; without this comparison, the end of a
        // child would count as the end of the window.
        if (e.GetEventObject() == w)
            destroyed = true;
        e.Skip();
    });
    wxCommandEvent quit(wxEVT_MENU, wxID_EXIT);
    quit.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(quit);
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            // Closing only queues the deletion, so each poll runs idle processing to let it
            // happen.
            wxTheApp->ProcessIdle();
            return destroyed;
        },
        "the window destroyed"));
    // The window has deleted itself; with the pointer cleared, the fixture's teardown does not
    // touch it again.
    m_window = nullptr;
    // The fake wrapper was never opened: the close disconnects nothing.
    const std::vector<std::string> calls = m_sdk->Calls();
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "Close"), calls.end());
}

}  // namespace

namespace {

// Each window has its own session: nothing of a case outlives its window.
class TabViews : public MainWindowTest::WindowFixture {};

TEST_F(TabViews, TheChartIsRedrawnFromTheGridByTheContinuousRunsCount)
{
    Chroma::FormMain* w = Build();
    for (int i = 0; i < 4; ++i) {
        MX_SDK::ColorMeasureData d;
        // The rows get x 0.1, 0.2, 0.3 and 0.4, so the x of a plotted point tells which row it
        // came from.
        d.setsX(0.1 * (i + 1));
        d.setsY(0.2);
        w->colourTab().Add_DataGrid_Color(d, false);
    }
    // The count names a row starting from 1: 2 is the second row, x 0.2. With the run going on,
    // that row alone is plotted; afterwards the plot goes from it to the end, 0.2 to 0.4. A count
    // of 5 lies past the four rows and plots nothing, while 0 sets no limit.
    const struct {
        long shown;
        bool running;
        std::vector<double> xs;
    } cases[] = {
        {0, false, {0.1, 0.2, 0.3, 0.4}},  // no continuous run: every row
        {2, true, {0.2}},                  // last run continuous: only the row the count names
        {2, false, {0.2, 0.3, 0.4}},       // a later other run: that row and the rows after it
        {5, false, {}},
    };
    for (const auto& c : cases) {
        w->session()._continueColorCurrentCount = c.shown;
        w->colorContinuousRun = c.running;
        // The redraw replaces the earlier points instead of adding to them: each entry expects
        // exactly its own number, although the entry before may have left some.
        w->colourTab().ReDraw_Chroma(w->chromaChartSetup, true);
        const std::vector<wxRealPoint>& plotted = w->colourTab().chromaPlottedPoints;
        ASSERT_EQ(plotted.size(), c.xs.size()) << c.shown << (c.running ? " running" : "");
        for (size_t i = 0; i < c.xs.size(); ++i)
            EXPECT_NEAR(plotted[i].x, c.xs[i], 1e-4);
    }
}

TEST_F(TabViews, WaveformSensorWeightingAndControlStates)
{
    Chroma::FormMain* w = Build();
    Chroma::WaveformTab& tab = w->waveformTab();
    // As a click leaves it: the radio on, then its event.
    tab.waveformSensorZRadio->SetValue(true);
    wxCommandEvent pick(wxEVT_RADIOBUTTON, tab.waveformSensorZRadio->GetId());
    pick.SetEventObject(tab.waveformSensorZRadio);
    tab.waveformSensorZRadio->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(w->waveformTab().waveformSensor, 2);
    EXPECT_TRUE(tab.waveformSensorZRadio->GetValue());
    EXPECT_FALSE(tab.waveformSensorYRadio->GetValue());

    // The MX-9A layout's filter choice is the one in use there.
    w->waveformTab().SelectWaveformLayout(true);
    wxChoice* mx9Filters = tab.waveformWeightingChoiceNewProbe;
    // SetSelection sends no event, so the choice event is built and sent by hand below. Index 7 is
    // the last of this layout's eight entries.
    mx9Filters->SetSelection(7);
    wxCommandEvent chosen(wxEVT_CHOICE, mx9Filters->GetId());
    chosen.SetEventObject(mx9Filters);
    chosen.SetInt(7);
    mx9Filters->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(w->conditions().WaveformFilterSelected, 7);

    w->waveformTab().SelectWaveformLayout(true);
    // Moves the selection away from 0 first, so that the reset has something to change.
    w->waveformTab().SetWaveformWeightingFactorCmb(5);
    w->waveformTab().ResetWaveformSensitivityWF();
    EXPECT_EQ(w->waveformTab().waveformWeightingFactorCmb->GetSelection(), 0);

    // Passing true disables the condition controls and false enables them again. The call reaches
    // the controls of both waveform layouts, not just the current one; the VRR tab needs its own
    // call.
    w->waveformTab().updateWaveformControlState(true);
    w->vrrTab().updateVRRControlState(true);
    EXPECT_FALSE(tab.waveformSamplingFreqText->IsEnabled());
    EXPECT_FALSE(tab.waveformLowPassTextOldProbe->IsEnabled());
    EXPECT_FALSE(w->vrrTab().vrrWeightingFactorCmb->IsEnabled());
    w->waveformTab().updateWaveformControlState(false);
    w->vrrTab().updateVRRControlState(false);
    EXPECT_TRUE(tab.waveformSamplingFreqText->IsEnabled());
    EXPECT_TRUE(w->vrrTab().vrrMeasureTimeText->IsEnabled());

    // The older layout's sampling numbers follow the circuit; without an
    // instrument to say otherwise, the lists of the older firmware.
    w->waveformTab().SelectWaveformLayout(false);
    // The circuit is only a stored value; the update call after it brings the list into line. The
    // last entry tells the lists apart: 8192 for circuit 0 and 2048 for circuit 1.
    w->conditions()._circuit = 0;
    w->waveformTab().UpdateWaveformSamplingNumberCmb();
    wxChoice* older = tab.waveformSamplingNumberChoiceOldProbe;
    EXPECT_EQ(older->GetString(older->GetCount() - 1), "8192");
    w->conditions()._circuit = 1;
    w->waveformTab().UpdateWaveformSamplingNumberCmb();
    EXPECT_EQ(older->GetString(older->GetCount() - 1), "2048");
}

}  // namespace
