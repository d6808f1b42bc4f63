// The VRR tab's graph on the window of a simulated MX-9A: the history entry
// each measurement gets, range drags on a 1 ms time axis (also beyond the
// data and rounding to one sample), a Y2-only zoom, each record keeping its
// own zoom and ranges, the clear buttons, the curve check boxes, and the
// results' lock taken once after a measurement and on a resize.
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/translation.h>

#include "../../mainwindow/tabs/TabsKit.h"
#include "VrrResults.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMouseEvent.h"
#include "widgets/wxCustomRangeButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxListDataButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_vrr_graph_test");

using Chroma::AxisScale;
using Chroma::FormMain;
using Chroma::VrrTab;

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

class VrrGraph : public TabsKit::Mx9Window {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Mx9Window::SetUp();
        if (HasFatalFailure())
            return;
        ClickTab(m_window->vrrTabButton);
        ShowAt(wxSize(1600, 1000));
        TestSupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        Mx9Window::TearDown();
        wxTranslations::Set(nullptr);
    }
    VrrTab& Tab() { return m_window->vrrTab(); }
    Chroma::MeasurementSession& Session() { return m_window->session(); }

    // Shows record index as a row choice does.
    void Show(int index)
    {
        Session()._currentVRRSelection = index;
        Tab().RedrawVRRGraphs(false, false);
        Tab().UpdateVRRRangeButton();
        Tab().DataDisplay_VRR(index);
    }

    static void Release(wxWindow* button)
    {
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(up);
    }
    void ChooseRange(int i)
    {
        Tab().vrrRangeButtons[static_cast<size_t>(i)]->SetPressed(true);
        Release(Tab().vrrRangeButtons[static_cast<size_t>(i)]);
    }
    void ChooseZoom(int option)
    {
        Tab().vrrZoomChoice->SetSelection(option);
        wxCommandEvent chosen(wxEVT_CHOICE, Tab().vrrZoomChoice->GetId());
        chosen.SetEventObject(Tab().vrrZoomChoice);
        chosen.SetInt(option);
        Tab().vrrZoomChoice->GetEventHandler()->ProcessEvent(chosen);
    }

    // The pixel of X value ms on the last graph drawn, by its plot and its
    // active X pair.
    int XPixel(double ms)
    {
        AxisScale& scale = Tab().vrrAxisScale;
        const double max = scale.isAutoX ? scale.autoMaxX : scale.customMaxX;
        const double min = scale.isAutoX ? scale.autoMinX : scale.customMinX;
        const Chroma::Rect& plot = Tab().vrrRenderer.PixelRect;
        return plot.getLeft() + static_cast<int>(std::lround((ms - min) / (max - min) * plot.getWidth()));
    }
    int PlotTop() { return Tab().vrrRenderer.PixelRect.getTop(); }
    int PlotBottom() { return Tab().vrrRenderer.PixelRect.getBottom(); }

    // A drag on the overlay from (x0, y0) to (x1, y1): one move, then the
    // release.
    void Drag(int x0, int y0, int x1, int y1)
    {
        for (bool up : {false, true}) {
            wxCustomMouseEvent event(EVT_CUSTOM_MOUSE, 0);
            event.setStartPoint(wxPoint(x0, y0));
            event.setCurrentPoint(wxPoint(x1, y1));
            event.setMouseUp(up);
            event.SetEventObject(Tab().vrrGraphOverlay);
            Tab().vrrGraph->GetEventHandler()->ProcessEvent(event);
        }
    }
    // A range drag whose box spans the samples at from and to ms.
    void DragRange(double fromMs, double toMs)
    {
        Drag(XPixel(fromMs), PlotTop() + 5, XPixel(toMs) + 1, PlotTop() + 40);
    }

    Chroma::RangeDataSelection Range(int record, int i)
    {
        return m_window->vrrTab().VRRGraphHistory.at(static_cast<size_t>(record)).ranges.at(static_cast<size_t>(i));
    }
    std::vector<std::string> Row(wxCustomGrid* grid, int row)
    {
        std::vector<std::string> cells;
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            cells.push_back(Utf8(grid->GetCellValue(row, col)));
        return cells;
    }

    // Three hand-made records of 100 samples 1 ms apart, the last shown.
    void AddThree()
    {
        for (int n = 0; n < 3; ++n)
            VrrResults::Add(*m_window, VrrResults::Record(n), VrrResults::Samples(100, 0.001));
    }
};

TEST_F(VrrGraph, AMeasurementGetsAnEntryWithNoRangesAndTheGraphShowsIt)
{
    m_window->conditions()._circuit = 1;
    Tab().vrrSamplingFreqText->ChangeValue("4000.0");
    Tab().vrrMeasureTimeText->ChangeValue("0.500");
    Tab().vrrTrendWindowText->ChangeValue("0.150");
    m_window->BtnStatus(false, 2, false);
    m_window->vrrTab().Meas_VRR_Single();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !Session().SingleFlg && Session()._runningThreadCount == 0; },
                                       "the end of the VRR measurement", std::chrono::seconds(20)));
    TestSupport::ProcessPendingEvents();

    ASSERT_EQ(Session().VRRList.Size(), 1u);
    ASSERT_EQ(m_window->vrrTab().VRRGraphHistory.size(), 1u);
    const VrrTab::VRRGraphEntry& entry = m_window->vrrTab().VRRGraphHistory[0];
    for (const Chroma::RangeDataSelection& range : entry.ranges)
        EXPECT_FALSE(range.IsSet());
    const wxSize graph = Tab().vrrGraph->GetClientSize();
    ASSERT_GT(graph.y, 100);
    EXPECT_EQ(entry.graph.GetSize(), graph);
    EXPECT_EQ(entry.drawFlagsCode, 7);
    // The scale the renderer used: the measured time axis in ms.
    EXPECT_NEAR(entry.scale.autoMinX, 0.0, 1e-9);
    EXPECT_GT(entry.scale.autoMaxX, 100.0);
    EXPECT_TRUE(Tab().vrrGraphBitmap.IsSameAs(entry.graph));
    EXPECT_EQ(Tab().vrrDataGrid->GetNumberRows(), 1);
}

TEST_F(VrrGraph, RangeDragsAreStoredWithinTheSamples)
{
    AddThree();
    Release(Tab().vrrRangeTabButton);
    ASSERT_EQ(Tab().vrrGraphMode, 1);
    EXPECT_TRUE(Tab().vrrRangeButtons[0]->IsShown());
    EXPECT_FALSE(Tab().vrrZoomChoice->IsShown());

    DragRange(10, 30);
    EXPECT_EQ(Range(2, 0).start, 10);
    EXPECT_EQ(Range(2, 0).end, 30);
    EXPECT_EQ(Row(Tab().vrrRangeTableGrid, 1), (std::vector<std::string>{"0.010000", "0.030000", "95.24 %"}));
    EXPECT_EQ(Row(Tab().vrrRangeTrendGrid, 1), (std::vector<std::string>{"270.00 %", "80.00 %", "175.00 %"}));
    EXPECT_TRUE(Tab().vrrRangeBoxes[0].isShown);
    EXPECT_NEAR(Tab().vrrRangeBoxes[0].startX, 10.0, 1e-9);
    EXPECT_NEAR(Tab().vrrRangeBoxes[0].endX, 30.0, 1e-9);

    // Back over the same spot to a box that rounds to one sample.
    Drag(XPixel(20.2), PlotTop() + 5, XPixel(20.3) + 1, PlotTop() + 40);
    EXPECT_EQ(Range(2, 0).start, 10);
    EXPECT_EQ(Range(2, 0).end, 30);
    // No width or no height: nothing at all.
    Drag(XPixel(40), PlotTop() + 5, XPixel(40), PlotTop() + 40);
    Drag(XPixel(40), PlotTop() + 5, XPixel(60), PlotTop() + 5);
    EXPECT_EQ(Range(2, 0).end, 30);

    // Right to left, into the second range.
    ChooseRange(1);
    EXPECT_EQ(Tab().vrrActiveRange, 1);
    Drag(XPixel(60) + 1, PlotTop() + 40, XPixel(45), PlotTop() + 5);
    EXPECT_EQ(Range(2, 1).start, 45);
    EXPECT_EQ(Range(2, 1).end, 60);

    // An X range wider than the data: the end is the last sample.
    Tab().vrrAxisScale.isAutoX = false;
    Tab().vrrAxisScale.customMinX = 0;
    Tab().vrrAxisScale.customMaxX = 200;
    Tab().RedrawVRRGraphs(false, false);
    ASSERT_FALSE(m_window->vrrTab().VRRGraphHistory[2].scale.isAutoX);
    ChooseRange(2);
    DragRange(50, 180);
    EXPECT_EQ(Range(2, 2).start, 50);
    EXPECT_EQ(Range(2, 2).end, 99);
    EXPECT_EQ(Row(Tab().vrrRangeTableGrid, 3)[1], "0.099000");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Tab().vrrRangeButtons[static_cast<size_t>(i)]->IsShown(), true);
    // The other records keep no ranges.
    for (int record : {0, 1})
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(Range(record, i).IsSet()) << record << " " << i;
}

TEST_F(VrrGraph, AY2ZoomChangesOnlyTheY2Limits)
{
    AddThree();
    ChooseZoom(3);
    EXPECT_EQ(Tab().vrrSelectionBox.kindX, 1);
    EXPECT_EQ(Tab().vrrSelectionBox.kindY, 1);
    const AxisScale before = m_window->vrrTab().VRRGraphHistory[2].scale;
    ASSERT_TRUE(before.isAutoY2);
    ASSERT_LT(before.autoMinY2, before.autoMaxY2);

    // A drag one pixel high: its top and bottom are the same Y2 value.
    Drag(XPixel(10), PlotTop() + 30, XPixel(50), PlotTop() + 31);
    EXPECT_TRUE(m_window->vrrTab().VRRGraphHistory[2].scale.isAutoY2);

    const int top = PlotTop() + (PlotBottom() - PlotTop()) / 4;
    const int bottom = PlotTop() + (PlotBottom() - PlotTop()) / 2;
    Drag(XPixel(10), top, XPixel(50), bottom);
    const AxisScale& after = m_window->vrrTab().VRRGraphHistory[2].scale;
    EXPECT_FALSE(after.isAutoY2);
    EXPECT_LT(after.customMinY2, after.customMaxY2);
    EXPECT_GT(after.customMinY2, before.autoMinY2);
    EXPECT_LT(after.customMaxY2, before.autoMaxY2);
    EXPECT_DOUBLE_EQ(after.autoMaxY2, after.customMaxY2);
    EXPECT_TRUE(after.isAutoX);
    EXPECT_TRUE(after.isAutoY1);
    EXPECT_DOUBLE_EQ(after.autoMaxX, before.autoMaxX);
    EXPECT_DOUBLE_EQ(after.autoMaxY1, before.autoMaxY1);
    // The entry was drawn again with that scale, and the tab works with it.
    EXPECT_FALSE(m_window->vrrTab().VRRGraphHistory[2].graph.IsSameAs(wxBitmap()));
    EXPECT_FALSE(Tab().vrrAxisScale.isAutoY2);
    EXPECT_DOUBLE_EQ(Tab().vrrAxisScale.customMaxY2, after.customMaxY2);
}

TEST_F(VrrGraph, EachRecordKeepsItsOwnZoomAndRanges)
{
    AddThree();
    Show(0);
    ChooseZoom(0);
    Drag(XPixel(20), PlotTop() + 5, XPixel(60), PlotTop() + 40);
    ASSERT_FALSE(m_window->vrrTab().VRRGraphHistory[0].scale.isAutoX);
    Release(Tab().vrrRangeTabButton);
    ChooseRange(3);
    DragRange(30, 40);
    ASSERT_TRUE(Range(0, 3).IsSet());
    EXPECT_TRUE(m_window->vrrTab().VRRGraphHistory[0].scale.customMinX > 19 &&
                m_window->vrrTab().VRRGraphHistory[0].scale.customMaxX < 61);

    Show(1);
    EXPECT_TRUE(Tab().vrrAxisScale.isAutoX);
    EXPECT_TRUE(m_window->vrrTab().VRRGraphHistory[1].scale.isAutoX);
    for (const Chroma::SelectionBox& box : Tab().vrrRangeBoxes)
        EXPECT_FALSE(box.isShown);
    EXPECT_EQ(Row(Tab().vrrRangeTableGrid, 4)[0], "----");

    Show(0);
    EXPECT_FALSE(Tab().vrrAxisScale.isAutoX);
    EXPECT_DOUBLE_EQ(Tab().vrrAxisScale.customMinX, m_window->vrrTab().VRRGraphHistory[0].scale.customMinX);
    EXPECT_TRUE(Tab().vrrRangeBoxes[3].isShown);
    EXPECT_EQ(Row(Tab().vrrRangeTableGrid, 4)[0], "0.030000");
    // The shown picture is the stored one: nothing changed.
    EXPECT_TRUE(Tab().vrrGraphBitmap.IsSameAs(m_window->vrrTab().VRRGraphHistory[0].graph));
}

TEST_F(VrrGraph, ClearTakesTheActiveRangeAndClearAllTakesEveryOne)
{
    {
        // Nothing measured: both do nothing.
        wxMouseEvent up(wxEVT_LEFT_UP);
        Tab().OnVRRClearSelection(up);
        Tab().OnVRRClearALLSelection(up);
        EXPECT_TRUE(m_window->vrrTab().VRRGraphHistory.empty());
    }
    AddThree();
    Release(Tab().vrrRangeTabButton);
    for (int i : {0, 2, 4}) {
        ChooseRange(i);
        DragRange(10 * (i + 1), 10 * (i + 1) + 5);
        ASSERT_TRUE(Range(2, i).IsSet()) << i;
    }
    ChooseRange(2);
    Release(Tab().vrrClearRangeButton);
    EXPECT_TRUE(Range(2, 0).IsSet());
    EXPECT_FALSE(Range(2, 2).IsSet());
    EXPECT_TRUE(Range(2, 4).IsSet());
    EXPECT_EQ(Row(Tab().vrrRangeTableGrid, 3)[0], "----");
    EXPECT_EQ(Row(Tab().vrrRangeTableGrid, 1)[0], "0.010000");
    EXPECT_FALSE(Tab().vrrRangeBoxes[2].isShown);
    EXPECT_TRUE(Tab().vrrRangeBoxes[4].isShown);

    Release(Tab().vrrClearAllRangesButton);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Range(2, i).IsSet()) << i;
        EXPECT_FALSE(Tab().vrrRangeBoxes[static_cast<size_t>(i)].isShown) << i;
        EXPECT_EQ(Row(Tab().vrrRangeTableGrid, i + 1)[0], "----") << i;
    }
}

TEST_F(VrrGraph, TheCurveBoxesRedrawTheShownRecordAndItsEntryRemembersThem)
{
    AddThree();
    const wxBitmap all = m_window->vrrTab().VRRGraphHistory[2].graph;
    for (wxCustomCheckBox* box : {Tab().vrrOriginalCheck, Tab().vrrWeightedCheck, Tab().vrrTrendCheck}) {
        box->SetValue(false);
        wxCommandEvent changed(wxEVT_CHECKBOX, box->GetId());
        changed.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(changed);
    }
    const VrrTab::VRRGraphEntry& shown = m_window->vrrTab().VRRGraphHistory[2];
    EXPECT_EQ(shown.drawFlagsCode, 0);
    EXPECT_FALSE(shown.graph.IsSameAs(all));
    EXPECT_TRUE(Tab().vrrGraphBitmap.IsSameAs(shown.graph));
    // A record drawn with the three curves is drawn again with none.
    EXPECT_EQ(m_window->vrrTab().VRRGraphHistory[1].drawFlagsCode, 7);
    Show(1);
    EXPECT_EQ(m_window->vrrTab().VRRGraphHistory[1].drawFlagsCode, 0);
    EXPECT_TRUE(Tab().vrrGraphBitmap.IsSameAs(m_window->vrrTab().VRRGraphHistory[1].graph));
}

TEST_F(VrrGraph, AResizeDrawsTheShownRecordAtTheNewSize)
{
    AddThree();
    const wxSize before = m_window->vrrTab().VRRGraphHistory[2].graph.GetSize();
    ShowAt(wxSize(1400, 900));
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] {
            TestSupport::ProcessPendingEvents();
            return m_window->vrrTab().VRRGraphHistory[2].graph.GetSize() != before;
        },
        "the graph drawn at the new size"));
    EXPECT_EQ(m_window->vrrTab().VRRGraphHistory[2].graph.GetSize(), Tab().vrrGraph->GetClientSize());
    EXPECT_EQ(Tab().vrrLastGraphSize, Tab().vrrGraph->GetClientSize());
    // A record not shown is drawn at its next showing.
    EXPECT_EQ(m_window->vrrTab().VRRGraphHistory[0].graph.GetSize(), before);
    Show(0);
    EXPECT_EQ(m_window->vrrTab().VRRGraphHistory[0].graph.GetSize(), Tab().vrrGraph->GetClientSize());
}

// The fixture fails a test on any toolkit assertion, so these paths run with
// the results' lock taken once; a second take is asserted, not a hang.
TEST_F(VrrGraph, TheResultsLockIsTakenOnceOnEveryPath)
{
    AddThree();
    Tab().Update_DataGrid_VRR();
    Tab().AdjustVRRListSize();
    Tab().RedrawVRRGraphs(false, true);

    static int doubleTakes = 0;
    doubleTakes = 0;
    wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString& message) {
            if (message.Contains("taken twice"))
                ++doubleTakes;
        });
    Session().VRRList.Read([&](const auto&, const auto&) { Tab().AdjustVRRListSize(); });
    wxSetAssertHandler(previous);
    EXPECT_EQ(doubleTakes, 1);
    // The lock is free again: another thread takes it.
    auto taken = std::make_shared<std::promise<size_t>>();
    std::future<size_t> size = taken->get_future();
    std::thread([this, taken] { taken->set_value(Session().VRRList.Size()); }).detach();
    ASSERT_EQ(size.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "the lock is still held";
    EXPECT_EQ(size.get(), 3u);
}

}  // namespace
