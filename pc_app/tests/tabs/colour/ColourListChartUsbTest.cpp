// The colour tab's list, views, trend graph and chromaticity chart in the
// real main window, measured against a simulated instrument on emulated USB
// through the real SDK: the rows against the Formatter's texts, the row
// colour of a flagged measurement, the unit and date rewrites, the three
// views, the trend of each display mode, and the chart checked on its own
// pixels at positions from its own mapping.
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/tooltip.h>

#include "ColourTabKit.h"
#include "ContinuousKit.h"
#include "SingleKit.h"
#include "ZeroCalKit.h"
#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxListDataButton.h"

namespace {

// Runs while the program's static objects are initialised, so the environment is installed before
// main starts the tests.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_colour_usb_test");

using Chroma::ColourTab;
using Chroma::Formatter;
using Chroma::FormMain;
using ColourTabTest::ColourTabUsb;

// Makes 4 + 1 + 7 measurements with only the fifth flagged, then rewrites one column at a time and
// looks at its neighbours.
TEST_F(ColourTabUsb, TwelveMeasurementsGiveRowsOfTheFormatterTextsAndTheUnitAndDateRewriteTheirColumns)
{
    OpenShown();
    m_sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "7"; });
    Measure(4);
    // The fifth is flagged by the probe: a warning, shown cyan.
    m_sim->Update([](mxsim::Instrument& in) { in.FindProbe(1)->settings["measure.okCode"] = "02"; });
    Measure(1);
    // Set back before the last seven, so that the row at index 4 stays the only coloured one.
    m_sim->Update([](mxsim::Instrument& in) { in.FindProbe(1)->settings["measure.okCode"] = "0"; });
    Measure(7);
    const std::vector<MX_SDK::ColorMeasureData> list = m_window->session().MeasList.Copy();
    ASSERT_EQ(list.size(), 12u);
    ASSERT_EQ(Grid().GetNumberRows(), 12);

    // The column table's texts: the Formatter's display getters in order.
    using Record = MX_SDK::ColorMeasureData;
    // The place in this list is the column number: 0 is X, 5 is the luminance, 13 the error code,
    // 18 the date and 19 the time. A getter moved here would be compared with the wrong column.
    const std::vector<std::function<wxString(const Record&)>> getters = {
        [](const Record& d) { return Formatter::getX(d); },
        [](const Record& d) { return Formatter::getY(d); },
        [](const Record& d) { return Formatter::getZ(d); },
        [](const Record& d) { return Formatter::getsX(d); },
        [](const Record& d) { return Formatter::getsY(d); },
        [](const Record& d) { return Formatter::getLv(d); },
        [](const Record& d) { return Formatter::getud(d); },
        [](const Record& d) { return Formatter::getvd(d); },
        [](const Record& d) { return Formatter::getT(d); },
        [](const Record& d) { return Formatter::getduv(d); },
        [](const Record& d) { return Formatter::getld(d); },
        [](const Record& d) { return Formatter::getPe(d); },
        [](const Record& d) { return Formatter::getdT(d); },
        [](const Record& d) { return Formatter::getErrCode(d); },
        [](const Record& d) { return Formatter::getSyncMode(d); },
        [](const Record& d) { return Formatter::getAveragingMode(d); },
        [](const Record& d) { return Formatter::getAveragingTimes(d); },
        [](const Record& d) { return Formatter::getIntegrationTime(d); },
        [](const Record& d) { return Formatter::FormatDate(d.getDate()); },
        [](const Record& d) { return Formatter::FormatTime(d.getDate()); }};
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const MX_SDK::ColorMeasureData& record = list[static_cast<size_t>(row)];
        // Row labels count from 1 while the grid counts from 0.
        EXPECT_EQ(Grid().GetRowLabelValue(row), wxString::Format("%d", row + 1));
        for (size_t col = 0; col < getters.size(); ++col)
            EXPECT_EQ(Grid().GetCellValue(row, static_cast<int>(col)), getters[col](record)) << "column " << col;
        // Column 20 has no getter, as the list above ends at 19; after a measurement it is empty.
        EXPECT_EQ(Grid().GetCellValue(row, 20), "");
        for (int col = 0; col < ColourTab::kColumns; ++col) {
            int horizontal = 0, vertical = 0;
            Grid().GetCellAlignment(row, col, &horizontal, &vertical);
            // Left-aligned are the sync mode, the averaging mode, the integration time and the
            // empty last column; the others are aligned right.
            const bool left = col == 14 || col == 15 || col == 17 || col == 20;
            EXPECT_EQ(horizontal, left ? wxALIGN_LEFT : wxALIGN_RIGHT) << "column " << col;
            EXPECT_TRUE(Grid().IsReadOnly(row, col)) << "column " << col;
        }
        const wxColour expected = row == 4 ? Chroma::CustomColor::Cyan : Chroma::CustomColor::White;
        // Ties the colour to the record: the code must be non-zero in exactly the row where cyan
        // is expected.
        EXPECT_EQ(record.getErrCode() != 0, row == 4);
        // Columns 0 and 20 are both checked, so a colour set on just the first cell is not enough.
        EXPECT_EQ(Grid().GetCellTextColour(row, 0), expected);
        EXPECT_EQ(Grid().GetCellTextColour(row, 20), expected);
    }

    // The chart shows the newest point where its mapping puts it.
    ASSERT_EQ(Tab().chromaPlottedPoints.size(), 12u);
    // The newest record is the one at index 11, the last in the list.
    const MX_SDK::ColorMeasureData& newest = list.back();
    EXPECT_NE(ShownAt(newest.getsX(), newest.getsY()), EmptyAt(newest.getsX(), newest.getsY()));
    Shot("colour_list_trend");

    // cd/m2 to fL rewrites column 5 of every row, nothing else.
    const wxString xBefore = Grid().GetCellValue(3, 0);
    // Row 3 stands for the others in the checks on columns that must not change.
    const wxString lvBefore = Grid().GetCellValue(3, 5);
    Settings::BrightnessUnitEnabled = true;
    ASSERT_EQ(m_wrapper->setBrightnessUnit(0), 0);
    m_window->UpdateForLuminanceUnit();
    ASSERT_EQ(m_window->GetLuminanceUnit(), 0);
    // Here every row is compared, so a rewrite that reached only the newest or the visible rows
    // would fail.
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(Grid().GetCellValue(row, 5),
                  Formatter::getLv(m_window->session().MeasList.Copy()[static_cast<size_t>(row)]));
    // The loop above would also pass if neither the cells nor the Formatter had changed, so the
    // text has to differ from the one in cd/m2.
    EXPECT_NE(Grid().GetCellValue(3, 5), lvBefore);
    EXPECT_EQ(Grid().GetCellValue(3, 0), xBefore);

    // A new date format rewrites column 18 only.
    const wxString timeBefore = Grid().GetCellValue(3, 19);
    // Taken after the unit change, so it is the fL text that the date rewrite has to leave alone.
    const wxString lvNow = Grid().GetCellValue(3, 5);
    Settings::DateFormat = "%d.%m.%Y";
    Tab().DataGridView_Color_UpdateSettings();
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(Grid().GetCellValue(row, 18), Formatter::FormatDate(list[static_cast<size_t>(row)].getDate()));
    // The loop compares with the Formatter only; the dot shows that the new pattern was really
    // taken up.
    EXPECT_NE(Grid().GetCellValue(3, 18).Find('.'), wxNOT_FOUND);
    EXPECT_EQ(Grid().GetCellValue(3, 19), timeBefore);
    EXPECT_EQ(Grid().GetCellValue(3, 5), lvNow);
}

// Presses each view button and checks the buttons, the panels and the window's own answer
// together, then takes the trend's area away.
TEST_F(ColourTabUsb, TheViewButtonsShowTheirPanelsAndATrendWithoutAreaDrawsNothing)
{
    OpenShown();
    Measure(2);
    struct Case {
        wxListDataButton* button;
        bool list;
        bool trend;
    };
    // Each row gives the button and whether the list and the trend must be shown. The trend button
    // comes twice, because pressing the selected one must not switch its view off.
    const Case cases[] = {{Tab().colorListButton, true, false},
                          {Tab().colorTrendButton, false, true},
                          {Tab().colorTrendButton, false, true},  // the selected one again
                          {Tab().colorListTrendButton, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->GetId());
        Press(c.button);
        TestSupport::ProcessPendingEvents();
        EXPECT_TRUE(c.button->isSelected());
        // Exactly one of the three buttons may be selected.
        for (wxListDataButton* other : {Tab().colorListTrendButton, Tab().colorListButton, Tab().colorTrendButton})
            EXPECT_EQ(other->isSelected(), other == c.button);
        EXPECT_EQ(Tab().colorListPanel->IsShown(), c.list);
        EXPECT_EQ(Tab().colorTrendPanel->IsShown(), c.trend);
        // This answer must be true in the combined view as well, not only when the trend is shown
        // alone.
        EXPECT_EQ(m_window->IsTrendGraphVisible(Chroma::MainTabColor), c.trend);
        // Alone, the list has to take up the room of the hidden trend: in a parent 600 pixels high
        // it must be more than 300 high.
        if (c.list && !c.trend)
            EXPECT_GT(Tab().colorListPanel->GetSize().GetHeight(),
                      Tab().colorListTrendButton->GetParent()->GetSize().GetHeight() / 2);
    }
    // Starts from the list alone, so that toColorListView has something to change. It leads to the
    // combined view with both panels, not to the list button's view.
    Press(Tab().colorListButton);
    Tab().toColorListView();
    EXPECT_TRUE(Tab().colorListTrendButton->isSelected());
    EXPECT_TRUE(Tab().colorListPanel->IsShown() && Tab().colorTrendPanel->IsShown());

    // Without area neither graph is drawn.
    const wxBitmap trend = Tab().img_ColorTrend->GetBitmap();
    const wxBitmap chart = Tab().chromaBitmap;
    // A size of zero stands for a panel without room. Both redraws are called directly and must
    // return without replacing a bitmap.
    Tab().img_ColorTrend->SetSize(wxSize(0, 0));
    Tab().RedrawColorGraphs(true);
    Tab().ReDraw_ColorTrend();
    // IsSameAs compares the shared data, so a bitmap drawn anew would fail here even with equal
    // pixels.
    EXPECT_TRUE(Tab().img_ColorTrend->GetBitmap().IsSameAs(trend));
    EXPECT_TRUE(Tab().chromaBitmap.IsSameAs(chart));
}

// Uses autoMaxX as the sign that a scale was worked out: it is 0 until its mode has been drawn
// with data.
TEST_F(ColourTabUsb, TheTrendIsDrawnFromTheListWithTheScaleOfEachModeAndAnOversizedCopyDrawsNothing)
{
    OpenShown();
    // The bitmap from before the first explicit redraw; the grid drawn for an empty list must
    // already replace it.
    const wxBitmap empty = Tab().img_ColorTrend->GetBitmap();
    Tab().ReDraw_ColorTrend();
    // An empty list: the grid without series, no scale worked out.
    EXPECT_FALSE(Tab().img_ColorTrend->GetBitmap().IsSameAs(empty));
    for (const Chroma::AxisScale& scale : Tab().colorTrendScales)
        EXPECT_EQ(scale.autoMaxX, 0.0);
    m_sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "5"; });
    Measure(3);
    // In the order of colorTrendScales: modes 0, 1, 5, 7 and 9 use the scales 0, 1, 2, 3 and 4.
    // The loop depends on this order, both for the lookup and for the scales that must still be
    // untouched.
    const int modes[] = {0, 1, 5, 7, 9};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(modes[i]);
        // Set directly instead of by a click, so the redraw called below is the one that works out
        // this mode's scale.
        m_window->colorMode = modes[i];
        const wxBitmap before = Tab().img_ColorTrend->GetBitmap();
        Tab().ReDraw_ColorTrend();
        EXPECT_FALSE(Tab().img_ColorTrend->GetBitmap().IsSameAs(before));
        // Compares addresses: the function must return the stored scale itself, since a copy would
        // lose what a redraw writes into it.
        EXPECT_EQ(&Tab().ColorTrendScale(modes[i]), &Tab().colorTrendScales[static_cast<size_t>(i)]);
        // Each mode works out its own scale, the later ones still untouched.
        EXPECT_NE(Tab().colorTrendScales[static_cast<size_t>(i)].autoMaxX, 0.0);
        for (int later = i + 1; later < 5; ++later)
            EXPECT_EQ(Tab().colorTrendScales[static_cast<size_t>(later)].autoMaxX, 0.0);
    }
    const wxBitmap drawn = Tab().img_ColorTrend->GetBitmap();
    // The list has three records, so a request for four asks for more than there are and must
    // leave the drawing as it is. Three is the largest that fits, and the buffer then holds just
    // those.
    Tab().TrendGraphCopyThenSet_Color(4);
    EXPECT_TRUE(Tab().img_ColorTrend->GetBitmap().IsSameAs(drawn));
    Tab().TrendGraphCopyThenSet_Color(3);
    EXPECT_FALSE(Tab().img_ColorTrend->GetBitmap().IsSameAs(drawn));
    EXPECT_EQ(m_window->colorTrendBuffer.size(), 3u);
}

// One long course over the same chart: each part starts from the zoom and shift the part before
// has left, so the order of the blocks matters.
TEST_F(ColourTabUsb, TheChartSwitchesDiagramsZoomsAroundItsCentreAndStopsAtItsEdges)
{
    OpenShown();
    Measure(3);
    const std::vector<MX_SDK::ColorMeasureData> list = m_window->session().MeasList.Copy();
    const wxSize control = ChartControl();
    // The pixel positions and sizes below are worked out for a control of 330 by 330, so any other
    // size ends the test here.
    ASSERT_EQ(control, wxSize(330, 330));

    // Mode 5: the u', v' diagram with the points of columns 6 and 7, and back.
    for (int mode : {5, 0}) {
        SCOPED_TRACE(mode);
        m_window->colorMode = mode;
        Tab().ReDraw_Chroma(m_window->chromaChartSetup, true);
        EXPECT_DOUBLE_EQ(Tab().chromaticity._xMax, mode == 5 ? 0.7 : 0.85);
        ASSERT_EQ(Tab().chromaPlottedPoints.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // Compared one by one, so the points must also stand in the order of the list.
            EXPECT_NEAR(Tab().chromaPlottedPoints[i].x, mode == 5 ? list[i].getud() : list[i].getsX(), 1e-5);
            EXPECT_NEAR(Tab().chromaPlottedPoints[i].y, mode == 5 ? list[i].getvd() : list[i].getsY(), 1e-5);
        }
        const double a = mode == 5 ? list[2].getud() : list[2].getsX();
        const double b = mode == 5 ? list[2].getvd() : list[2].getsY();
        EXPECT_NE(ShownAt(a, b), EmptyAt(a, b));
    }

    // Five steps up: 200 %, twice the control's width, the centre kept.
    m_window->colorMode = 5;
    Tab().ReDraw_Chroma(m_window->chromaChartSetup, true);
    double ca = 0, cb = 0;
    // Remembers which u', v' lies under the middle of the control, pixel 165, 165, before the
    // zoom.
    Tab().chromaticity.PixelToReal(control.x / 2, control.y / 2, ca, cb);
    // Each wheel step is 20 points: 100 + 5 * 20 = 200.
    Wheel(5);
    EXPECT_EQ(m_window->chromaZoomPercent, 200);
    EXPECT_EQ(Tab().chromaBitmap.GetWidth(), 2 * control.x);
    // RealToPixel gives a place in the enlarged chart, and the shift is the part cut off at the
    // left and top. The middle moves from 165 to 330 in a chart 660 wide; with a shift of 165 it
    // is back at 165. One pixel is allowed for rounding.
    const wxPoint centre = Tab().chromaticity.RealToPixel(ca, cb) - Tab().chromaShift;
    EXPECT_NEAR(centre.x, control.x / 2, 1);
    EXPECT_NEAR(centre.y, control.y / 2, 1);
    EXPECT_EQ(Tab().img_Chroma->GetToolTipText(), Chroma::CatalogFormat::FormatInt("CHROMA_TOOLTIP", 200));

    // Dragged: the chart follows the pointer, the same points.
    const wxPoint zoomed = Tab().chromaShift;
    // The pointer moves 50 to the right and 80 down. The shift gets smaller by the same amount,
    // since a chart that moves right shows more of its left side.
    ChartMouse(wxEVT_LEFT_DOWN, 150, 120);
    ChartMouse(wxEVT_MOTION, 200, 200);
    ChartMouse(wxEVT_LEFT_UP, 200, 200);
    EXPECT_EQ(Tab().chromaShift, zoomed - wxPoint(50, 80));
    // After the release the shift is also stored as the last one, the two agreeing once a drag is
    // over.
    EXPECT_EQ(Tab().chromaLastShift, Tab().chromaShift);
    const double a = list[2].getud(), b = list[2].getvd();
    EXPECT_NE(ShownAt(a, b), EmptyAt(a, b));
    Shot("colour_chart_uv_zoom");

    // The limits keep the zoom; at 100 % the view goes back to the corner.
    Wheel(15);
    EXPECT_EQ(m_window->chromaZoomPercent, 500);
    Wheel(1);
    EXPECT_EQ(m_window->chromaZoomPercent, 500);
    EXPECT_EQ(Tab().chromaBitmap.GetWidth(), 5 * control.x);
    // Twenty steps down are 400 points, from 500 exactly to 100, the lower limit.
    Wheel(-20);
    EXPECT_EQ(m_window->chromaZoomPercent, 100);
    Wheel(-1);
    EXPECT_EQ(m_window->chromaZoomPercent, 100);
    EXPECT_EQ(Tab().chromaShift, wxPoint(0, 0));
    EXPECT_EQ(Tab().chromaBitmap.GetWidth(), Tab().chromaBaseSize);

    // At 100 % a drag does nothing; at 140 % it stops at the chart's edge.
    ChartMouse(wxEVT_LEFT_DOWN, 300, 300);
    ChartMouse(wxEVT_MOTION, 10, 10);
    ChartMouse(wxEVT_LEFT_UP, 10, 10);
    EXPECT_EQ(Tab().chromaShift, wxPoint(0, 0));
    Wheel(2);
    ASSERT_EQ(m_window->chromaZoomPercent, 140);
    // 330 * 140 / 100 = 462, so at most 462 - 330 = 132 pixels can be shifted out of view on each
    // axis.
    const int side = control.x * 140 / 100;
    ChartMouse(wxEVT_LEFT_DOWN, 300, 300);
    ChartMouse(wxEVT_MOTION, -2000, -2000);
    // Leaving the window ends the drag as a release does: the shift reached is kept and the
    // dragging flag is cleared.
    ChartMouse(wxEVT_LEAVE_WINDOW, -2000, -2000);
    EXPECT_EQ(Tab().chromaShift, wxPoint(side - control.x, side - control.y));
    EXPECT_EQ(Tab().chromaLastShift, Tab().chromaShift);
    EXPECT_FALSE(Tab().chromaDragging);
    // The other way now: far to the right and down the shift stops at 0, so no empty border
    // appears at the left or top.
    ChartMouse(wxEVT_LEFT_DOWN, 10, 10);
    ChartMouse(wxEVT_MOTION, 2000, 2000);
    ChartMouse(wxEVT_LEFT_UP, 2000, 2000);
    EXPECT_EQ(Tab().chromaShift, wxPoint(0, 0));

    // A double click: back to 100 %.
    ChartMouse(wxEVT_LEFT_DCLICK, 50, 50);
    EXPECT_EQ(m_window->chromaZoomPercent, 100);
    EXPECT_EQ(Tab().chromaBitmap.GetWidth(), Tab().chromaBaseSize);
    EXPECT_EQ(Tab().img_Chroma->GetToolTipText(), Chroma::CatalogFormat::FormatInt("CHROMA_TOOLTIP", 100));

    // An invalid result gives no point, neither now nor on a redraw.
    const size_t plotted = Tab().chromaPlottedPoints.size();
    // Only the first coordinate is infinite; one unusable value is enough to reject the point.
    Tab().DataOnChromaGraph(std::numeric_limits<double>::infinity(), 0.3, false);
    EXPECT_EQ(Tab().chromaPlottedPoints.size(), plotted);
}

// Starts and stops a continuous run with the same toggle and checks what the chart keeps of it.
TEST_F(ColourTabUsb, AContinuousRunShowsTheTrendOnlyAndLeavesItsNewestPointThenLaterSingles)
{
    // Runs in the main loop, as the results of a continuous run arrive while the test waits for
    // them.
    ZeroCalKit::RunInMainLoop([&] {
        OpenShown();
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        MeasurementTest::ToggleContinuous(m_window);
        // Five results at least, so that the run has several rows before the views are checked.
        ASSERT_TRUE(MeasurementTest::WaitForResults(m_window, 5));
        EXPECT_TRUE(Tab().colorTrendButton->isSelected());
        EXPECT_FALSE(Tab().colorListPanel->IsShown());
        EXPECT_TRUE(Tab().colorTrendPanel->IsShown());
        EXPECT_FALSE(m_window->colorTrendBuffer.empty());
        Shot("colour_trend_only");
        MeasurementTest::ToggleContinuous(m_window);
        // The row count is read only after the run has gone idle, when no further result can
        // change it.
        MeasurementTest::ExpectContinuousIdle(m_window);
        const long kept = Grid().GetNumberRows();
        // With five rows or more in the list, the single point expected below cannot be explained
        // by a list of one.
        ASSERT_GE(kept, 5);

        // After the run a full redraw shows the run's newest only, then the
        // singles measured after it.
        Tab().ReDraw_Chroma(m_window->chromaChartSetup, true);
        // The full redraw leaves out the earlier rows of the run although they are still in the
        // grid.
        EXPECT_EQ(Tab().chromaPlottedPoints.size(), 1u);
        ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window));
        Tab().ReDraw_Chroma(m_window->chromaChartSetup, true);
        // One point for the run and one for the single measured after it; the grid's row count
        // plays no part.
        EXPECT_EQ(Tab().chromaPlottedPoints.size(), 2u);
    });
}

}  // namespace
