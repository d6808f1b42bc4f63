// The FMA tab: its list, current value, views and trend graph in a window
// built alone, and single, interval and continuous FMA measurements of a
// simulated light of known contrast through the real SDK on emulated USB,
// in the program's English texts, with a screenshot.
#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <wx/intl.h>
#include <wx/translation.h>

#include "ContinuousKit.h"
#include "IntervalKit.h"
#include "MainLoopKit.h"
#include "SingleKit.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxListDataButton.h"
#include "widgets/wxStatusPanel.h"

namespace {

// Checks the FMA tab in two settings. FmaTabBuilt builds the main window alone and feeds it
// hand-made records through Hold, which puts each one into the session's list and into the grid,
// so the grid, the value label, the view buttons and the trend picture can be read straight
// afterwards. FmaTabUsb measures a modulated light on the simulated body and takes the same window
// through a single, an interval and a continuous measurement. Both fixtures touch process-wide
// state, the date format or the translations, which TearDown resets for the next test.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_fma_usb_test");

using Chroma::FmaTab;
using Chroma::FormMain;

// wxGetTranslation gives back the key itself when no catalog knows it, so comparing a widget's
// text with Tr(key) holds with or without a loaded catalog.
wxString Tr(const char* key) { return wxGetTranslation(key); }
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

class FmaTabBuilt : public MainWindowTest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Settings::DateFormat = "%Y/%m/%d";
        m_window = nullptr;
        Build();
        ShowAt(wxSize(1280, 730));
        // The FMA tab's panels shown, as its tab button shows them.
        m_window->ShowCurrentData(Chroma::MainTabFMA);
        m_window->ShowDataListGraph(Chroma::MainTabFMA);
        m_window->Layout();
    }
    void TearDown() override
    {
        // The format is a static setting that outlives the window, and the date format test
        // changes it, so it is put back here even when that test stops early.
        Settings::DateFormat = "%Y/%m/%d";
        WindowFixture::TearDown();
    }
    FmaTab& Tab() { return m_window->fmaTab(); }
    wxCustomGrid* Grid() { return Tab().fmaDataGrid; }
    // A result held as a measurement leaves it: in the list and the grid.
    void Hold(const MX_SDK::FMA_MeasureData& record, bool scroll = true)
    {
        // The session's list and the grid are separate stores, and nothing here fills one from the
        // other. A test that skipped either step would leave the trend, which is copied from the
        // list, out of step with the rows.
        m_window->session().FMAList.Append(record);
        Tab().Add_DataGrid_FMA(record, scroll);
    }
    static MX_SDK::FMA_MeasureData Record(double fma, int averaging = 5)
    {
        MX_SDK::FMA_MeasureData record;
        record.setFMA(fma);
        record.setAveragingTimes(averaging);
        // A fixed moment makes the date cell predictable. Day 5 and month 4 differ, so a format
        // that swaps them gives a different text.
        record.setDate(wxDateTime(5, wxDateTime::Apr, 2023, 10, 20, 30));
        return record;
    }
    void Press(wxListDataButton* button)
    {
        // ProcessEvent runs the handlers before it returns, so the effect of a press can be
        // checked on the next line. The press alone is enough for these buttons; no release is
        // sent.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(button);
        down.SetId(button->GetId());
        button->GetEventHandler()->ProcessEvent(down);
    }
    // A picture the tab never draws, to see whether it drew.
    void Mark() { Tab().fmaTrendBitmap->SetBitmap(wxBitmap(7, 7)); }
    // The tab draws its trend at the graph's size, such as 800 x 250 for a fresh one, so a bitmap
    // still 7 x 7 means that nothing was drawn since Mark.
    bool Marked() { return Tab().fmaTrendBitmap->GetBitmap().GetSize() == wxSize(7, 7); }
};

TEST_F(FmaTabBuilt, AFreshTabHasSevenHeadersAnEmptyGraphAndNoValue)
{
    // The order of the keys is the order of the columns, since the index is used as the column
    // number.
    const char* titles[] = {"FMA_MEASUREMENT_TABLE_FMA_COL",       "FMA_MEASUREMENT_TABLE_ERR_COL",
                            "FMA_MEASUREMENT_TABLE_SYNC_MODE_COL", "FMA_MEASUREMENT_TABLE_AVE_TIMES_COL",
                            "FMA_MEASUREMENT_TABLE_DATE_COL",      "FMA_MEASUREMENT_TABLE_TIME_COL",
                            "FMA_MEASUREMENT_TABLE_COMMENT_COL"};
    ASSERT_EQ(Grid()->GetNumberCols(), 7);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(Grid()->GetColLabelValue(c), Tr(titles[c])) << c;
    EXPECT_EQ(Grid()->GetNumberRows(), 0);
    EXPECT_EQ(Grid()->GetEditableColumns(), std::set<int>{6});
    EXPECT_EQ(Tab().fmaTrendBitmap->GetBitmap().GetSize(), wxSize(800, 250));
    EXPECT_TRUE(Tab().fmaListTrendButton->isSelected());
    EXPECT_EQ(Tab().fmaValueLabel->GetLabel(), "----");
    EXPECT_TRUE(m_window->IsTrendGraphVisible(Chroma::MainTabFMA));
}

TEST_F(FmaTabBuilt, InvalidValuesAndAveragingTimesShowTheBlank)
{
    // The cases stand on both sides of each limit. For the value, 0.0 and 999.99 are printed with
    // two decimals while -0.01, 1000.0, infinity and NaN give the blank. For the averaging times,
    // 1 and 20 are printed while 0 and 21 give the blank.
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double fma;
        int averaging;
        const char* value;
        const char* times;
    } cases[] = {
        {inf, 1, "----", "1"},        {std::nan(""), 20, "----", "20"}, {-0.01, 0, "----", "----"},
        {1000.0, 21, "----", "----"}, {999.99, 5, "999.99", "5"},       {0.0, 5, "0.00", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        MX_SDK::FMA_MeasureData record = Record(c.fma, c.averaging);
        Hold(record);
        Tab().DataDisplay_FMA(record);
        // Rows pile up over the cases, so the record just held is in the last row. The third case,
        // for example, is in row 2 and its label reads "3", because labels count from one.
        const int row = Grid()->GetNumberRows() - 1;
        EXPECT_EQ(Utf8(Grid()->GetCellValue(row, 0)), c.value);
        EXPECT_EQ(Utf8(Tab().fmaValueLabel->GetLabel()), c.value);
        EXPECT_EQ(Utf8(Grid()->GetCellValue(row, 3)), c.times);
        EXPECT_EQ(Utf8(Grid()->GetRowLabelValue(row)), std::to_string(row + 1));
    }
}

TEST_F(FmaTabBuilt, RowsAreColouredByTheirErrorClass)
{
    // The first case has the warning type but code 0 and stays white, so the type by itself does
    // not colour a row. With a code other than 0, a warning gives cyan and an error gives yellow.
    const struct {
        int code;
        MX_SDK::MeasErrorType type;
        wxColour colour;
    } cases[] = {{0, MX_SDK::MEAS_ERR_TYPE_WARNING, *wxWHITE},
                 {20, MX_SDK::MEAS_ERR_TYPE_WARNING, wxColour(0, 255, 255)},
                 {22, MX_SDK::MEAS_ERR_TYPE_ERROR, wxColour(255, 255, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        MX_SDK::FMA_MeasureData record = Record(5.0);
        record.setErrCode(c.code);
        record.setErrType(c.type);
        Hold(record);
        const int row = Grid()->GetNumberRows() - 1;
        // Two columns far apart stand for the whole row, so colouring just the value cell would
        // not pass.
        for (int col : {0, 4})
            EXPECT_EQ(Grid()->GetCellTextColour(row, col), c.colour) << col;
    }
}

TEST_F(FmaTabBuilt, TheViewsShowHideAndRedrawTheTrend)
{
    // Exactly two results are held, because the copy checks further down ask for three, one too
    // many, and then for two.
    Hold(Record(3.0));
    Hold(Record(6.0));

    // The selected button only takes the focus.
    Mark();
    Press(Tab().fmaListTrendButton);
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(Tab().fmaListTrendButton->isSelected());

    // List only: the trend hidden and not drawn.
    Press(Tab().fmaListButton);
    EXPECT_TRUE(Tab().fmaListButton->isSelected());
    EXPECT_FALSE(Tab().fmaListTrendButton->isSelected());
    EXPECT_TRUE(Tab().fmaListPanel->IsShown());
    EXPECT_FALSE(Tab().fmaGraphPanel->IsShown());
    EXPECT_TRUE(Marked());
    EXPECT_FALSE(m_window->IsTrendGraphVisible(Chroma::MainTabFMA));
    // The flag has to be down again once the switch is over, because a resize redraws no graph
    // while it is set.
    EXPECT_FALSE(m_window->viewSwitching);

    // Trend only: drawn again at the size the graph now has.
    Press(Tab().fmaTrendButton);
    EXPECT_FALSE(Tab().fmaListPanel->IsShown());
    EXPECT_TRUE(Tab().fmaGraphPanel->IsShown());
    EXPECT_FALSE(Marked());
    EXPECT_EQ(Tab().fmaTrendBitmap->GetBitmap().GetSize(), Tab().fmaTrendBitmap->GetSize());
    EXPECT_TRUE(m_window->IsTrendGraphVisible(Chroma::MainTabFMA));

    // A copy of more results than the list holds leaves the trend.
    Mark();
    Tab().TrendGraphCopyThenSet_FMA(3);
    EXPECT_TRUE(Marked());
    Tab().TrendGraphCopyThenSet_FMA(2);
    EXPECT_FALSE(Marked());
    EXPECT_EQ(Tab().fmaTrendCopy.size(), 2u);

    Press(Tab().fmaListTrendButton);
    EXPECT_TRUE(Tab().fmaListPanel->IsShown());
    EXPECT_TRUE(Tab().fmaGraphPanel->IsShown());
}

TEST_F(FmaTabBuilt, IntervalRowsDoNotScrollTheList)
{
    constexpr int kRows = 60;
    // Hold still asks for scrolling with its default argument, so it is this flag alone that keeps
    // the list at its top.
    m_window->session().IntervalFlg = true;
    for (int i = 0; i < kRows; ++i)
        Hold(Record(3.0));
    m_window->session().IntervalFlg = false;
    // Scrolling or painting that was put off gets its chance here; otherwise the list could look
    // unscrolled just because the events had not run yet.
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(Grid()->GetFirstFullyVisibleRow(), 0);
    EXPECT_FALSE(Grid()->IsVisible(kRows - 1, 0));

    // Outside a run the new row is scrolled to.
    Hold(Record(4.0));
    TestSupport::ProcessPendingEvents();
    // Rows count from 0, so after 60 interval rows the new one has index 60.
    EXPECT_TRUE(Grid()->IsVisible(kRows, 0));
}

TEST_F(FmaTabBuilt, ADateFormatChangesTheDateColumnOnly)
{
    Hold(Record(3.0));
    // The texts are taken before the format changes, so each of the other columns, the time
    // included, is compared with its own earlier content.
    std::vector<wxString> before;
    for (int c = 0; c < 7; ++c)
        before.push_back(Grid()->GetCellValue(0, c));
    Settings::DateFormat = "%d/%m/%Y";
    Tab().DataGridView_FMA_UpdateSettings();
    for (int c = 0; c < 7; ++c) {
        if (c == FmaTab::kDateColumn)
            EXPECT_EQ(Utf8(Grid()->GetCellValue(0, c)), "05/04/2023");
        else
            EXPECT_EQ(Grid()->GetCellValue(0, c), before[static_cast<size_t>(c)]) << c;
    }
}

TEST_F(FmaTabBuilt, DeletingEveryRowLeavesTheBlankAndReady)
{
    Hold(Record(3.0));
    Hold(Record(7.5));
    // This removes the second row, the one with 7.5, so the newest remaining result is the 3.0
    // that the label must now show.
    Grid()->DeleteRows(1, 1);
    Tab().UpdateCurrentData_Fma();
    EXPECT_EQ(Tab().fmaValueLabel->GetLabel(), Chroma::Formatter::getFMA(Record(3.0)));
    Grid()->DeleteRows(0, 1);
    // A status other than ready is set first, so that the check below sees the update write it and
    // not a text left from before.
    m_window->SetStatus("busy");
    Tab().UpdateCurrentData_Fma();
    EXPECT_EQ(Tab().fmaValueLabel->GetLabel(), "----");
    EXPECT_EQ(m_window->statusPanel->GetState().status, Tr("STATUS_LABEL_READY"));
}

// ---- Against the simulated instrument ----------------------------------------------

class FmaTabUsb : public MeasurementTest::SimWindowTest {
protected:
    void SetUp() override
    {
        SimWindowTest::SetUp();
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(MEASUREMENT_LOCALE_DIR));
    }
    void TearDown() override
    {
        // The window is closed first, while its texts are still loaded. Setting null then drops
        // the catalog, so the next test does not inherit it.
        SimWindowTest::TearDown();
        wxTranslations::Set(nullptr);
    }
    FmaTab& Tab() { return m_window->fmaTab(); }
};

TEST_F(FmaTabUsb, SingleIntervalAndContinuousMeasurementsOfAKnownContrast)
{
    // Inside the main loop: the interval finish yields to the refresh timers.
    RunnerKit::RunInMainLoop([&] {
        // 1 + 0.1 sin: the instrument's contrast, (max - min) over their mean
        // (max + min) / 2, is 20 %.
        mxsim::Instrument in = MeasurementTest::Mx7Body();
        // With an amplitude of 0.1 around 1 the light runs from 0.9 to 1.1, which gives 0.2 / 1.0,
        // or 20 %. The checks below allow 0.5 either way.
        in.probes.at(0).light.modulation = mxsim::Modulation::Sine(30.0, 0.1);
        Open(in, false);
        // A fatal failure inside Open returns from Open alone, so it has to be asked for here
        // before the window is used.
        ASSERT_FALSE(HasFatalFailure());
        m_window->SetSize(wxRect(0, 0, 1280, 730));
        m_window->Show();
        MeasurementTest::SelectTab(m_window, Chroma::MainTabFMA);
        m_window->ShowCurrentData(Chroma::MainTabFMA);
        m_window->ShowDataListGraph(Chroma::MainTabFMA);
        m_window->Layout();

        ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
        ASSERT_EQ(m_window->session().FMAList.Size(), 1u);
        const MX_SDK::FMA_MeasureData single = m_window->session().FMAList.Copy()[0];
        EXPECT_NEAR(single.getFMA(), 20.0, 0.5);
        EXPECT_EQ(Tab().fmaValueLabel->GetLabel(), Chroma::Formatter::getFMA(single));
        EXPECT_EQ(Tab().fmaDataGrid->GetCellValue(0, 0), Chroma::Formatter::getFMA(single));

        // Interval: four more rows, each the newest value shown in its turn.
        ASSERT_TRUE(MeasurementTest::RunIntervalToEnd(m_window, Chroma::MainTabFMA, 4, std::chrono::seconds(60)));
        // The count is 4 and not 5: the single result from before the run is no longer in the
        // list, and the grid has to agree.
        ASSERT_EQ(m_window->session().FMAList.Size(), 4u);
        ASSERT_EQ(Tab().fmaDataGrid->GetNumberRows(), 4);
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR(m_window->session().FMAList.Copy()[static_cast<size_t>(row)].getFMA(), 20.0, 0.5) << row;
        EXPECT_EQ(Tab().fmaValueLabel->GetLabel(),
                  Chroma::Formatter::getFMA(m_window->session().FMAList.Copy().back()));
        EXPECT_EQ(Tab().fmaTrendBitmap->GetBitmap().GetSize(), Tab().fmaTrendBitmap->GetSize());
        m_window->Raise();
        // The raised window has to handle its paint events before the capture, or the picture
        // could show an older state.
        TestSupport::ProcessPendingEvents();
        const wxImage shot = TestSupport::CaptureWindow(m_window);
        ASSERT_TRUE(shot.IsOk());
        EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "fma_list_trend"));

        // Continuous: the trend-only view while it runs.
        MeasurementTest::ToggleContinuous(m_window);
        ASSERT_TRUE(MeasurementTest::WaitForResults(m_window, 2));
        EXPECT_TRUE(Tab().fmaTrendButton->isSelected());
        EXPECT_FALSE(Tab().fmaListPanel->IsShown());
        // The second toggle stops the run. The idle check comes before the list is read, so the
        // newest record and the label are compared after measuring has ended.
        MeasurementTest::ToggleContinuous(m_window);
        MeasurementTest::ExpectContinuousIdle(m_window);
        const MX_SDK::FMA_MeasureData newest = m_window->session().FMAList.Copy().back();
        EXPECT_NEAR(newest.getFMA(), 20.0, 0.5);
        EXPECT_EQ(Tab().fmaValueLabel->GetLabel(), Chroma::Formatter::getFMA(newest));
    });
}

}  // namespace
