// The VRR tab's results list and current values on the window of a
// simulated MX-9A, with hand-made results where exact samples matter: the
// list row by row and a 101st result with the graph history still aligned,
// the current-value tables of a record and its ranges, and the clear
// button's question.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/scrolbar.h>
#include <wx/translation.h>

#include "../../mainwindow/tabs/TabsKit.h"
#include "VrrResults.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGrid.h"

namespace {

// The call is the initializer of a namespace-scope variable, so it runs before main starts the
// tests. The pointer itself is not read again here.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_vrr_list_test");

using Chroma::FormMain;
using Chroma::VrrTab;

// The std::string copies the bytes while the temporary buffer from utf8_str() still exists. UTF-8
// keeps the result independent of the machine's locale.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// Gives the tests short ways to add a hand-made result, read a grid row as plain text and click
// the clear button. The tests check the results list, its graph history and the grids together,
// because entry n of one must stay entry n of the others.
class VrrList : public TabsKit::Mx9Window {
protected:
    void SetUp() override
    {
        // The English texts come before the base class's set-up, so whatever it creates already
        // finds them. If this assertion fails, SetUp returns here and googletest skips the test
        // body, but TearDown still runs.
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Mx9Window::SetUp();
    }
    void TearDown() override
    {
        Mx9Window::TearDown();
        // wxTranslations is one object for the whole process. Setting it to null deletes the
        // catalogs loaded in SetUp, and this waits until the base class has finished its own
        // clean-up.
        wxTranslations::Set(nullptr);
    }
    VrrTab& Tab() { return m_window->vrrTab(); }

    void AddResult(const MX_SDK::VRR_MeasureData& record, const MX_SDK::VRRData& samples)
    {
        VrrResults::Add(*m_window, record, samples);
    }
    static MX_SDK::VRR_MeasureData Record(int n) { return VrrResults::Record(n); }
    static MX_SDK::VRRData Samples() { return VrrResults::Samples(); }

    // The row must exist in the grid. The result has one string per column, so a comparison with a
    // list also fails when the number of columns changes.
    std::vector<std::string> Row(wxCustomGrid* grid, int row)
    {
        std::vector<std::string> cells;
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            cells.push_back(Utf8(grid->GetCellValue(row, col)));
        return cells;
    }

    // A press and release of the list's clear button.
    void ClickClear()
    {
        // Only the release is sent as an event, so the pressed state that a real press would leave
        // has to be set by hand. ProcessEvent is synchronous: the handler, with any question it
        // asks, is finished when this function returns.
        Tab().vrrListClearButton->SetPressed(true);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(Tab().vrrListClearButton);
        Tab().vrrListClearButton->GetEventHandler()->ProcessEvent(up);
    }
};

TEST_F(VrrList, RowsFollowTheResultsAndAHundredAndFirstRewritesThemAll)
{
    VrrTab& tab = Tab();
    // The first row shows the time its record was made, which a slow run
    // takes past a second's change.
    const MX_SDK::VRR_MeasureData first = Record(0);
    // Fills the list with 100 results. Each one must add one row at the end and select it; the
    // ASSERTs stop the test at the first n that goes wrong.
    for (int n = 0; n < 100; ++n) {
        AddResult(n == 0 ? first : Record(n), Samples());
        // Each entry marks the result it belongs to.
        m_window->vrrTab().VRRGraphHistory.back().Ranges()[0] = {n, n + 1};
        ASSERT_EQ(tab.vrrDataGrid->GetNumberRows(), n + 1);
        ASSERT_EQ(Utf8(tab.vrrDataGrid->GetCellValue(n, 11)), "comment " + std::to_string(n));
        ASSERT_TRUE(tab.vrrDataGrid->IsInSelection(n, 0));
    }
    // The condition and value cells can come from a newly made Record(0), but date and time must
    // come from the copy that was added, since a new record may carry a later time.
    EXPECT_EQ(Row(tab.vrrDataGrid, 0),
              (std::vector<std::string>{
                  Utf8(Chroma::Formatter::getSamplingFreq(Record(0))),
                  Utf8(Chroma::Formatter::getMeasureTime(Record(0))), Utf8(Chroma::Formatter::getVRRFWindow(Record(0))),
                  "60.00 %", "10.00 %", "35.00 %", Utf8(Chroma::Formatter::getVRRMax(Record(0))),
                  Utf8(Chroma::Formatter::getVRRMin(Record(0))), Utf8(Chroma::Formatter::getVRRAve(Record(0))),
                  Utf8(Chroma::Formatter::FormatDate(first.waveform.getDate())),
                  Utf8(Chroma::Formatter::FormatTime(first.waveform.getDate())), "comment 0"}));

    // The 101st result is also the invalid one, so one step covers both the full list and a row
    // without values.
    MX_SDK::VRR_MeasureData invalid = Record(100);
    invalid.valid = false;
    AddResult(invalid, Samples());
    ASSERT_EQ(tab.vrrDataGrid->GetNumberRows(), 100);
    // The oldest result has gone and the rest moved up by one: row 0 now shows "comment 1" and its
    // history entry starts at 1, up to row 98 with "comment 99". If only one of the two had
    // shifted, text and range mark would disagree.
    for (int row = 0; row < 99; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Utf8(tab.vrrDataGrid->GetCellValue(row, 11)), "comment " + std::to_string(row + 1));
        EXPECT_EQ(m_window->vrrTab().VRRGraphHistory[static_cast<size_t>(row)].Ranges()[0].start, row + 1);
    }
    ASSERT_EQ(m_window->vrrTab().VRRGraphHistory.size(), 100u);
    // The new entry starts with no range; a set one would mean that an old entry had been reused.
    EXPECT_FALSE(m_window->vrrTab().VRRGraphHistory.back().Ranges()[0].IsSet());
    // The invalid record: its conditions and comment, no values.
    const std::vector<std::string> last = Row(tab.vrrDataGrid, 99);
    EXPECT_EQ(last[11], "comment 100");
    for (int col = 3; col <= 8; ++col)
        EXPECT_EQ(last[static_cast<size_t>(col)], "----") << col;
    EXPECT_EQ(last[0], Utf8(Chroma::Formatter::getSamplingFreq(invalid)));
    EXPECT_TRUE(tab.vrrDataGrid->IsInSelection(99, 0));
    // The selection moved to the new row rather than growing.
    EXPECT_FALSE(tab.vrrDataGrid->IsInSelection(98, 0));
}

TEST_F(VrrList, TheCurrentValuesOfTheRecordAndItsRanges)
{
    // Three records for three situations: record 0 has a filtered luminance of 0 throughout,
    // record 1 has no time axis and record 2 is complete. The cases below use record 2.
    MX_SDK::VRRData zeros = Samples();
    zeros.filtered.data[MX_SDK::kLuminanceSeries].assign(10, 0.0);
    MX_SDK::VRRData noTime = Samples();
    noTime.time.clear();
    AddResult(Record(0), zeros);
    AddResult(Record(1), noTime);
    AddResult(Record(2), Samples());
    VrrTab& tab = Tab();
    using Cells = std::vector<std::string>;
    const Cells blank = {"----", "----", "----"};

    struct Case {
        const char* what;
        int start, end;
        Cells table, trend;
    };
    // The percentages fit ten luminance samples 10, 20 up to 100 and (max - min) / average:
    // samples 1 to 3 give (40 - 20) / 30 = 66.67 %, and 8 to 9 give 10 / 95 = 10.53 %. The trend
    // cells fit values 10 to 60 % standing at samples 3 to 8 with the range's end left out: 2 to 6
    // takes 10, 20 and 30, while 8 to 9 takes 60 alone. A range past the last sample is blank, not
    // shortened.
    const Case cases[] = {
        {"ends before the trend begins", 1, 3, {"0.001000", "0.003000", "66.67 %"}, blank},
        {"begins before the trend, ends in it",
         2,
         6,
         {"0.002000", "0.006000", "80.00 %"},
         {"30.00 %", "10.00 %", "20.00 %"}},
        {"ends at the trend's last value",
         8,
         9,
         {"0.008000", "0.009000", "10.53 %"},
         {"60.00 %", "60.00 %", "60.00 %"}},
        {"marked backwards", 6, 2, {"0.002000", "0.006000", "80.00 %"}, {"30.00 %", "10.00 %", "20.00 %"}},
        {"past the samples", 5, 20, blank, blank},
        {"not set", -1, -1, blank, blank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Range i is shown in row i + 1, because row 0 belongs to the whole record. Range 1
        // therefore fills row 2, and the other range rows must stay blank.
        m_window->vrrTab().VRRGraphHistory[2].Ranges()[1] = {c.start, c.end};
        tab.DataDisplay_VRR(2);
        EXPECT_EQ(Row(tab.vrrRangeTableGrid, 2), c.table);
        EXPECT_EQ(Row(tab.vrrRangeTrendGrid, 2), c.trend);
        // The whole record.
        EXPECT_EQ(Row(tab.vrrRangeTableGrid, 0), (Cells{"0.000000", "0.009000", "163.64 %"}));
        EXPECT_EQ(Row(tab.vrrRangeTrendGrid, 0), (Cells{"60.00 %", "10.00 %", "35.00 %"}));
        for (int row : {1, 3, 4, 5})
            EXPECT_EQ(Row(tab.vrrRangeTableGrid, row), blank) << row;
    }

    // An average of 0 gives no flicker index, never "inf %" or "nan %".
    m_window->vrrTab().VRRGraphHistory[0].Ranges()[0] = {1, 3};
    tab.DataDisplay_VRR(0);
    EXPECT_EQ(Row(tab.vrrRangeTableGrid, 1), (Cells{"0.001000", "0.003000", "----"}));
    // No time axis: no start or end, and no range.
    m_window->vrrTab().VRRGraphHistory[1].Ranges()[0] = {1, 3};
    tab.DataDisplay_VRR(1);
    // The flicker index needs only the samples, so the whole record keeps it without a time axis.
    // The range row loses all three cells.
    EXPECT_EQ(Row(tab.vrrRangeTableGrid, 0), (Cells{"----", "----", "163.64 %"}));
    EXPECT_EQ(Row(tab.vrrRangeTableGrid, 1), blank);

    // Index -1 means no record: all six rows, the whole record and its five ranges, must be
    // blanked rather than keep the values of the record shown before.
    tab.DataDisplay_VRR(-1);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Row(tab.vrrRangeTableGrid, row), blank);
        EXPECT_EQ(Row(tab.vrrRangeTrendGrid, row), blank);
    }
}

TEST_F(VrrList, ClearingAsksAndOnlyTheFirstButtonClears)
{
    {
        // An empty list asks nothing.
        TestSupport::AnsweredBoxes boxes({4});
        ClickClear();
        EXPECT_TRUE(boxes.shown.empty());
    }
    AddResult(Record(0), Samples());
    AddResult(Record(1), Samples());
    // Marks a range and shows it, so that the loop below can tell an untouched table from a
    // cleared one: sample 2 at 1 ms spacing reads 0.002000.
    m_window->vrrTab().VRRGraphHistory[1].Ranges()[0] = {2, 6};
    Tab().DataDisplay_VRR(1);
    for (int kept : {16, 5101}) {
        SCOPED_TRACE(kept);
        // The prepared answer must be in place before the click, because the question is asked and
        // answered inside it. Each round has its own object, so the count of boxes shown starts
        // again at zero.
        TestSupport::AnsweredBoxes boxes({kept});
        ClickClear();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_CONF_DELETE"));
        EXPECT_EQ(boxes.shown[0].buttons,
                  (std::vector<wxString>{wxGetTranslation("MSG_CONF_OK"), wxGetTranslation("MSG_CONF_CANCEL")}));
        EXPECT_EQ(m_window->session().VRRList.Size(), 2u);
        EXPECT_EQ(m_window->vrrTab().VRRGraphHistory.size(), 2u);
        EXPECT_EQ(Tab().vrrDataGrid->GetNumberRows(), 2);
        EXPECT_EQ(Row(Tab().vrrRangeTableGrid, 1)[0], "0.002000");
    }
    TestSupport::AnsweredBoxes boxes({4});
    ClickClear();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(m_window->session().VRRList.Empty());
    // The trends are kept beside the list as its companion data and must be emptied with it, or
    // later results would be paired with old trends.
    EXPECT_TRUE(m_window->session().VRRList.CopyCompanion().trends.empty());
    EXPECT_TRUE(m_window->vrrTab().VRRGraphHistory.empty());
    // The same -1 that makes DataDisplay_VRR blank the tables; a leftover index would point into
    // an empty list.
    EXPECT_EQ(m_window->session()._currentVRRSelection, -1);
    EXPECT_EQ(Tab().vrrDataGrid->GetNumberRows(), 0);
    EXPECT_EQ(Row(Tab().vrrRangeTableGrid, 0), (std::vector<std::string>{"----", "----", "----"}));
    EXPECT_TRUE(Tab().vrrSamplingFreqText->IsEnabled());
}

TEST_F(VrrList, TheWheelAndTheScrollBarMoveTheListByWholeRows)
{
    ClickTab(m_window->vrrTabButton);
    // The tab must be on screen at a fixed size, since the number of visible rows is computed from
    // the grid window's height.
    ShowAt(wxSize(1280, 900));
    VrrTab& tab = Tab();
    for (int n = 0; n < 40; ++n)
        AddResult(Record(n), Samples());
    TestSupport::ProcessPendingEvents();
    wxCustomGrid* grid = tab.vrrDataGrid;
    const int rows = grid->GetNumberRows();
    // Integer division counts whole rows only, so rows - visible is the highest row that can stand
    // at the top.
    const int visible = grid->GetGridWindow()->GetClientSize().y / grid->GetRowSize(0);
    ASSERT_GT(visible, 0);
    ASSERT_LT(visible, rows);
    EXPECT_TRUE(tab.vrrListScrollBar->IsShown());

    // Wheel notches towards the user are positive rows here.
    auto wheel = [&](int notchesTowardsUser) {
        wxMouseEvent turned(wxEVT_MOUSEWHEEL);
        turned.SetEventObject(grid->GetGridWindow());
        turned.m_wheelDelta = 120;
        // In wxWidgets a positive rotation means away from the user, hence the minus sign.
        turned.m_wheelRotation = -120 * notchesTowardsUser;
        grid->GetGridWindow()->GetEventHandler()->ProcessEvent(turned);
        TestSupport::ProcessPendingEvents();
    };
    // The cases build on each other's position and must run in this order. A notch moves three
    // rows: from 0 to 3, then two more to 9. The 100-notch turns check that both ends stop the
    // movement.
    const struct {
        const char* what;
        int notches;
        int position;
    } cases[] = {
        {"to the top first", -100, 0},
        {"a notch away at the top", -1, 0},
        {"a notch down", 1, 3},
        {"two more", 2, 9},
        {"far down", 100, rows - visible},
        {"a notch up from the bottom", -1, rows - visible - 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wheel(c.notches);
        EXPECT_EQ(tab.vrrListScrollBar->GetThumbPosition(), c.position);
        EXPECT_EQ(grid->GetViewStart().y, c.position);
    }

    // The bar's thumb moves the rows.
    tab.vrrListScrollBar->SetThumbPosition(10);
    // Setting the thumb position in code sends no scroll event, so the drag event is sent by hand.
    wxScrollEvent dragged(wxEVT_SCROLL_THUMBTRACK, tab.vrrListScrollBar->GetId(), 10, wxVERTICAL);
    dragged.SetEventObject(tab.vrrListScrollBar);
    tab.vrrListScrollBar->GetEventHandler()->ProcessEvent(dragged);
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(grid->GetViewStart().y, 10);
    EXPECT_EQ(tab.vrrListScrollBar->GetThumbPosition(), 10);
}

// The columns of the data grid selected in every row, as a text of their
// numbers ("1 6 7 8").
std::string SelectedColumns(wxCustomGrid* grid)
{
    std::string columns;
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        // An empty grid must start as false; otherwise the loop over no rows would report every
        // column as selected.
        bool whole = grid->GetNumberRows() > 0;
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            whole = whole && grid->IsInSelection(row, col);
        if (whole)
            columns += (columns.empty() ? "" : " ") + std::to_string(col);
    }
    return columns;
}

TEST_F(VrrList, HeaderClicksSelectWholeColumns)
{
    VrrTab& tab = Tab();
    auto click = [&](wxCustomGrid* grid, int row, int col, bool ctrl) {
        wxGridEvent event(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, col, -1, -1, true,
                          wxKeyboardState(ctrl, false, false, false));
        grid->GetEventHandler()->ProcessEvent(event);
    };
    // A click on an empty list selects nothing.
    click(tab.vrrHeaderGrid, 0, 1, false);
    EXPECT_EQ(tab.vrrDataGrid->GetNumberRows(), 0);

    for (int n = 0; n < 5; ++n)
        AddResult(Record(n), Samples());
    // A press on column 1's right edge in the header: a resize.
    auto resizePress = [&] {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        // The right edge of column 1 lies at the widths of columns 0 and 1 added together.
        down.SetPosition(wxPoint(tab.vrrHeaderGrid->GetColSize(0) + tab.vrrHeaderGrid->GetColSize(1), 5));
        down.SetEventObject(tab.vrrHeaderGrid->GetGridWindow());
        tab.vrrHeaderGrid->GetGridWindow()->GetEventHandler()->ProcessEvent(down);
        // Inside a lambda a failed ASSERT leaves only the lambda; the test itself goes on.
        ASSERT_TRUE(tab.vrrHeaderGrid->getResizeGridHeaderEvent());
    };
    // Each case starts from the selection the one before it left. A plain click replaces it and
    // Ctrl adds to it: "3 4 5" plus heading 6 gives 3 to 8. The two resize cases expect column 10
    // because it was the last one clicked before them.
    const struct {
        const char* what;
        bool corner;
        int row, col;
        bool ctrl, resize;
        const char* columns;
    } cases[] = {
        {"the corner", true, 0, 0, false, false, "0 1 2 3 4 5 6 7 8 9 10 11"},
        {"one column", false, 0, 1, false, false, "1"},
        {"its lower cell names the same column", false, 1, 2, false, false, "2"},
        {"a three-column heading", false, 0, 3, false, false, "3 4 5"},
        {"the other heading with Ctrl", false, 0, 6, true, false, "3 4 5 6 7 8"},
        {"a column with Ctrl", false, 0, 10, true, false, "3 4 5 6 7 8 10"},
        {"a column after a resize press keeps the last column", false, 0, 11, false, true, "10"},
        {"a heading after a resize press", false, 0, 3, false, true, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.resize)
            resizePress();
        click(c.corner ? tab.vrrCornerGrid : tab.vrrHeaderGrid, c.row, c.col, c.ctrl);
        EXPECT_EQ(SelectedColumns(tab.vrrDataGrid), c.columns);
        // Completes the click, and the resize press where there was one, before the next case
        // starts.
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(tab.vrrHeaderGrid->GetGridWindow());
        tab.vrrHeaderGrid->GetGridWindow()->GetEventHandler()->ProcessEvent(up);
    }
    // The data grid still selects single rows.
    EXPECT_TRUE(tab.vrrDataGrid->IsSingleSelectionMode());

    // A drag over the header that ends under a heading takes its group.
    const struct {
        int c1, c2;
        const char* columns;
    } drags[] = {{1, 4, "1 2 3 4 5"}, {2, 7, "2 3 4 5 6 7 8"}, {0, 2, "0 1 2"}, {6, 10, "6 7 8 9 10"}};
    // The last column is widened to the end of its heading's group: a drag from 1 to 4 ends inside
    // 3 to 5 and so selects 1 to 5. A drag ending at 2 or 10, outside both groups, stays as it is.
    for (const auto& d : drags) {
        SCOPED_TRACE(d.columns);
        wxGridRangeSelectEvent dragged(tab.vrrHeaderGrid->GetId(), wxEVT_GRID_RANGE_SELECTED, tab.vrrHeaderGrid,
                                       wxGridCellCoords(0, d.c1), wxGridCellCoords(0, d.c2), true);
        tab.vrrHeaderGrid->GetEventHandler()->ProcessEvent(dragged);
        EXPECT_EQ(SelectedColumns(tab.vrrDataGrid), d.columns);
    }
}

}  // namespace
