// The VRR tab's results: the list's rows, the current-value tables of the
// record shown and its five ranges, and clearing them all.
#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/intl.h>
#include <wx/scrolbar.h>

#include "core/CLocalePrintf.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "export/VrrColumns.h"
#include "measurement/TabHost.h"
#include "tabs/vrr/VrrTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRangeButton.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

namespace {

const wxString kNoValue = "----";

// "%.2F %%" of a finite value, else "----".
wxString Percent(double value) { return std::isfinite(value) ? CLocalePrintf("%.2F %%", value) : kNoValue; }

wxString Seconds(double value) { return std::isfinite(value) ? CLocalePrintf("%f", value) : kNoValue; }

// (max - min) x 100 / average; "----" when the average is 0 or a value is
// missing.
wxString FlickerIndex(double maximum, double minimum, double average)
{
    // For a maximum of 110, a minimum of 90 and an average of 100 this gives 20.00 %. A NaN passes
    // the zero test but carries through the division, and Percent then turns it into the dashes.
    if (average == 0)
        return kNoValue;
    return Percent((maximum - minimum) * 100.0 / average);
}

// The statistics of values[first..last]; false when those are not all in
// the series.
bool Statistics(const std::vector<double>& values, long first, long last, double& minimum, double& maximum,
                double& average)
{
    // The first two tests prove last is not negative, which the cast to an unsigned type in the
    // third depends on.
    if (first < 0 || last < first || static_cast<size_t>(last) >= values.size())
        return false;
    // The end iterator is one past the last value, hence the + 1: both ends of the range count.
    const std::vector<double> part(values.begin() + first, values.begin() + last + 1);
    return MX_SDK::MXSDK::getWaveformMetadata(part, minimum, maximum, average) == 0;
}

void SetRow(wxCustomGrid* grid, int row, const std::vector<wxString>& cells)
{
    for (size_t col = 0; col < cells.size(); ++col)
        grid->SetCellValue(row, static_cast<int>(col), cells[col]);
}

}  // namespace

// Fills the two tables for one record: row 0 holds the whole record and rows 1 to 5 its ranges.
// All cells are blanked first, so every early return leaves dashes and an index of -1 serves
// simply to empty the tables.
void VrrTab::DataDisplay_VRR(int index)
{
    const std::vector<wxString> blank(3, kNoValue);
    for (int row = 0; row < 6; ++row) {
        SetRow(vrrRangeTableGrid, row, blank);
        SetRow(vrrRangeTrendGrid, row, blank);
    }
    MeasurementSession& session = m_host.session();
    // VRRGraphHistory is read inside this call because Clear_VRRData empties it inside the same
    // kind of call, together with the records.
    session.VRRList.Update([&](auto& vrrs, auto& vrrStores) {
        if (index < 0 || static_cast<size_t>(index) >= vrrs.size() ||
            static_cast<size_t>(index) >= vrrStores.trends.size())
            return;
        const MX_SDK::VRR_MeasureData& record = vrrs[static_cast<size_t>(index)];
        if (!record.valid)
            return;
        const MX_SDK::VRRData& samples = vrrStores.trends[static_cast<size_t>(index)];
        const std::vector<double>& time = samples.time;

        const size_t luminance = static_cast<size_t>(MX_SDK::kLuminanceSeries);
        SetRow(vrrRangeTableGrid, 0,
               {time.empty() ? kNoValue : Seconds(time.front()), time.empty() ? kNoValue : Seconds(time.back()),
                FlickerIndex(record.waveform.maximum.at(luminance), record.waveform.minimum.at(luminance),
                             record.waveform.average.at(luminance))});
        SetRow(vrrRangeTrendGrid, 0, {Percent(record.vrrMax), Percent(record.vrrMin), Percent(record.vrrAve)});

        // The graph history can be shorter than the records. The whole record's row then stands
        // and the range rows stay blank.
        if (static_cast<size_t>(index) >= VRRGraphHistory.size())
            return;
        const auto weightedSeries = samples.filtered.data.find(MX_SDK::kLuminanceSeries);
        const std::vector<double> none;
        const std::vector<double>& weighted =
            weightedSeries != samples.filtered.data.end() ? weightedSeries->second : none;
        // Trend value j belongs to time index j + d.
        const long d = static_cast<long>(time.size()) - static_cast<long>(samples.trend.size());
        const RangeDataSelection* ranges = VRRGraphHistory[static_cast<size_t>(index)].Ranges();
        for (int i = 0; i < 5; ++i) {
            const RangeDataSelection& range = ranges[i];
            // A range may have been drawn from right to left, so its ends are put in order before
            // they serve as indices.
            const long s = std::min(range.start, range.end), e = std::max(range.start, range.end);
            if (!range.IsSet() || static_cast<size_t>(e) >= time.size())
                continue;
            double minimum = 0, maximum = 0, average = 0;
            // Measured on the filtered luminance series. If that series is missing or too short,
            // the range still shows its two times, with dashes for the index.
            const bool measured = Statistics(weighted, s, e, minimum, maximum, average);
            SetRow(vrrRangeTableGrid, i + 1,
                   {Seconds(time[static_cast<size_t>(s)]), Seconds(time[static_cast<size_t>(e)]),
                    measured ? FlickerIndex(maximum, minimum, average) : kNoValue});
            // Moves the ends from time indices to trend indices, with -1 for an end before the
            // first trend value. With 100 times and 90 trend values d is 10, so a range of 20 to
            // 50 gives a = 10 and b = 40. A range that ends before the trend begins is skipped.
            const long a = s - d >= 0 ? s - d : -1;
            const long b = e - d >= 0 ? e - d : -1;
            if (b == -1)
                continue;
            // The value at a itself is left out: a = 10 and b = 40 measure trend values 11 to 40,
            // and a = -1 starts at value 0. When both ends fall on one index, the single value
            // after it is taken, and if there is none the row stays blank.
            if (Statistics(samples.trend, a + 1, a == b ? a + 1 : b, minimum, maximum, average))
                SetRow(vrrRangeTrendGrid, i + 1, {Percent(maximum), Percent(minimum), Percent(average)});
        }
    });
}

// Brings the grid's rows in line with the records, then scrolls to the current record and selects
// it. Without a valid selection the grid is emptied, which is how the rows go after Clear_VRRData
// has set the selection to -1.
void VrrTab::Update_DataGrid_VRR()
{
    MeasurementSession& session = m_host.session();
    session.VRRList.Update([&](auto& vrrs, auto& vrrStores) {
        const int selection = session._currentVRRSelection;
        const int records = static_cast<int>(vrrs.size());
        if (selection < 0 || selection >= records) {
            if (vrrDataGrid->GetNumberRows() > 0)
                vrrDataGrid->DeleteRows(0, vrrDataGrid->GetNumberRows());
            AdjustVRRListSizeHeld(vrrStores);
            return;
        }
        for (wxCustomGrid* grid : {vrrCornerGrid, vrrHeaderGrid, vrrDataGrid})
            grid->ClearSelection();
        // First row to be written. With 7 rows and 8 records one row is appended and only row 7 is
        // filled; after a deletion, or with 100 rows or more, writing starts again at row 0.
        int first = vrrDataGrid->GetNumberRows();
        if (first > records) {
            // Rows deleted elsewhere: the list follows the records.
            vrrDataGrid->DeleteRows(records, first - records);
            first = 0;
        } else if (first < 100) {
            vrrDataGrid->AppendRows(records - first);
        } else {
            // Full: the records have just moved up by one.
            first = 0;
        }
        // Keeps the loop within both the grid and the records, as the selection was checked
        // against the record count above.
        const int last = std::min(selection, vrrDataGrid->GetNumberRows() - 1);
        for (int row = first; row <= last; ++row) {
            const MX_SDK::VRR_MeasureData& record = vrrs[static_cast<size_t>(row)];
            vrrDataGrid->SetCellFormat(row, 11, wxCustomGrid::CellLeft);
            // One attribute per row: one per cell makes a full list slow to
            // rewrite.
            auto* colour = new wxGridCellAttr();
            // Yellow text marks a record whose valid flag is off. The grid takes over the
            // attribute in SetRowAttr, so it is not released here.
            colour->SetTextColour(record.valid ? CustomColor::White : CustomColor::Yellow);
            vrrDataGrid->SetRowAttr(row, colour);
            const auto& columns = VrrColumns::All();
            for (size_t col = 0; col < columns.size(); ++col)
                vrrDataGrid->SetCellValue(row, static_cast<int>(col), columns[col].shown(record));
        }
        // The scroll range must fit the new row count before the view is moved to the selected
        // row. The Held form is used because this code already runs inside VRRList.
        AdjustVRRListSizeHeld(vrrStores);
        vrrDataGrid->Refresh();
        vrrDataGrid->Update();
        vrrDataGrid->MakeRowVisible(selection);
        vrrDataGrid->SelectRow(selection);
        for (int row = first; row <= last; ++row)
            vrrDataGrid->SetRowInitialState(row);
    });
}

// Rewrites only the date column, so that a changed date format shows in existing rows. The loop
// stops at the shorter of grid and list, since the two may differ in length.
void VrrTab::DataGridView_VRR_UpdateSettings()
{
    MeasurementSession& session = m_host.session();
    session.VRRList.Read([&](auto& vrrs, auto&) {
        const int rows = std::min(vrrDataGrid->GetNumberRows(), static_cast<int>(vrrs.size()));
        for (int row = 0; row < rows; ++row)
            vrrDataGrid->SetCellValue(row, 9, Formatter::FormatDate(vrrs[static_cast<size_t>(row)].waveform.getDate()));
    });
}

// Takes row 0's height for all rows and counts the whole rows that fit: a window 300 high with
// rows of 24 holds 12. An empty grid gives 0 for both results, which also keeps the division from
// running on zero.
int VrrTab::VisibleVRRRows(int& rowHeight) const
{
    rowHeight = vrrDataGrid->GetNumberRows() > 0 ? vrrDataGrid->GetRowSize(0) : 0;
    return rowHeight > 0 ? vrrDataGrid->GetGridWindow()->GetClientSize().y / rowHeight : 0;
}

// For callers outside VRRList. Code already inside a Read or Update calls the Held form with the
// stores it was given, instead of entering the list again.
void VrrTab::AdjustVRRListSize()
{
    m_host.session().VRRList.Read([&](auto&, const VrrStores& vrrStores) { AdjustVRRListSizeHeld(vrrStores); });
}

void VrrTab::AdjustVRRListSizeHeld(const VrrStores& vrrStores)
{
    int rowHeight = 0;
    const int visible = VisibleVRRRows(rowHeight);
    const int rows = vrrDataGrid->GetNumberRows();
    // One vertical scroll step equals one row, so the bar's position and the grid's scroll
    // position are both row numbers.
    if (rowHeight > 0)
        vrrDataGrid->SetScrollRate(16, rowHeight);
    // Thumb and page are one screenful and the range is the row count. The bar is hidden once all
    // rows fit.
    vrrListScrollBar->SetScrollbar(vrrListScrollBar->GetThumbPosition(), visible, rows, visible, true);
    vrrListScrollBar->Show(visible < rows);
    RedrawVRRSelectionHeld(vrrStores);
    vrrGraph->Refresh();
    vrrGraph->Update();
}

// Moves the bar at once but posts the grid's scroll to the event loop. The lambda holds its own
// copies of the pointer and the position because it runs after this method has returned, and it
// reads the sideways position then, so that is kept.
void VrrTab::ScrollVRRListTo(int position, int visible)
{
    vrrListScrollBar->SetScrollbar(position, visible, vrrDataGrid->GetNumberRows(), visible, true);
    wxCustomGrid* grid = vrrDataGrid;
    m_host.HostWindow()->CallAfter([grid, position] { grid->Scroll(grid->GetViewStart().x, position); });
    vrrListPanel->Layout();
}

// Carries the bar's position over to the grid. Without rows there is no row height to scroll by,
// so nothing is done.
void VrrTab::OnScrollVRRDataList(wxScrollEvent&)
{
    int rowHeight = 0;
    const int visible = VisibleVRRRows(rowHeight);
    if (rowHeight == 0)
        return;
    vrrDataGrid->SetScrollRate(16, rowHeight);
    ScrollVRRListTo(vrrListScrollBar->GetThumbPosition(), visible);
}

void VrrTab::OnMouseWheelVRRGridData(wxMouseEvent& event)
{
    // Rotation away from the user is positive and moves the list up. A rotation of 240 with a
    // delta of 120 is 2 notches, or 6 rows; with 100 rows and 12 visible the position stays
    // between 0 and 88.
    const int delta = event.GetWheelDelta();
    const int notches = delta != 0 ? event.GetWheelRotation() / delta : 0;
    int rowHeight = 0;
    const int visible = VisibleVRRRows(rowHeight);
    const int rows = vrrDataGrid->GetNumberRows();
    // Three rows a notch, never past the last screenful nor above the top.
    const int position =
        std::max(0, std::min(std::max(rows - visible, 0), vrrListScrollBar->GetThumbPosition() - 3 * notches));
    ScrollVRRListTo(position, visible);
    event.Skip();
}

void VrrTab::OnList_VRR_Scroll_Horizontal(wxScrollWinEvent& event)
{
    if (event.GetOrientation() == wxHORIZONTAL || m_headerSyncForced) {
        wxCustomGrid* header = vrrHeaderGrid;
        wxCustomGrid* grid = vrrDataGrid;
        // Posted, so that the header reads the grid's position after the grid has handled the
        // skipped event; read here it would still be the old one.
        m_host.HostWindow()->CallAfter([header, grid] { header->Scroll(grid->GetViewStart().x, 0); });
    }
    event.Skip();
}

// These keys can move the grid sideways without a scroll event of their own reaching the header,
// so one is made up for it. The key itself is passed on to the grid.
void VrrTab::VRRkeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
        case WXK_END:
        case WXK_HOME:
        case WXK_LEFT:
        case WXK_RIGHT: {
            wxScrollWinEvent sideways(wxEVT_SCROLLWIN_THUMBTRACK, 0, wxHORIZONTAL);
            OnList_VRR_Scroll_Horizontal(sideways);
            break;
        }
        default:
            break;
    }
    event.Skip();
}

// The same follow-up on release catches the position the grid has reached by then.
void VrrTab::VRRkeyUp(wxKeyEvent& event) { VRRkeyDown(event); }

// Empties the records, trends and graph history in one step so that their indices stay matched,
// then resets the selection before anything is redrawn. The grid's rows are not touched: callers
// follow with Update_DataGrid_VRR.
void VrrTab::Clear_VRRData()
{
    MeasurementSession& session = m_host.session();
    session.VRRList.Update([&](auto& vrrs, auto& vrrStores) {
        vrrs.clear();
        vrrStores.trends.clear();
        // Nothing is left for a dropped result's entry to be trimmed from.
        vrrStores.graphHistoryDrops = 0;
        VRRGraphHistory.clear();
    });
    session._currentVRRSelection = -1;
    session._latestVRRSelection = -1;
    session.VRR_last_result_valid = false;
    for (wxCustomRangeButton* button : vrrRangeButtons)
        button->SetHasSelection(false);
    UpdateVRRRangeButton();
    RedrawVRRGraphs(false, false);
    DataDisplay_VRR(-1);
    if (Settings::IsUIStatusConnected)
        m_host.SetStatus(wxGetTranslation("STATUS_LABEL_READY"));
}

// Asks before clearing. The button is released first, so it does not stay pressed while the
// question is open or when the list is empty.
void VrrTab::OnVRRClear(wxMouseEvent&)
{
    if (!vrrListClearButton->IsPressedDown())
        return;
    vrrListClearButton->SetPressed(false);
    if (m_host.session().VRRList.Empty())
        return;
    int answer = 0;
    {
        wxCustomMessageBox box(m_host.HostWindow(), wxGetTranslation("MSG_CONF_DELETE"),
                               wxGetTranslation("MSG_TITLE_VRR_MEASUREMENT"), IconType::Warning,
                               wxGetTranslation("MSG_CONF_OK"), wxGetTranslation("MSG_CONF_CANCEL"), wxSize(400, 190),
                               wxCAPTION | wxSTAY_ON_TOP);
        answer = m_host.ShowMessageWithDisable(box);
    }
    // Only the first button clears; the second, Escape and a close keep all.
    if (answer != 4)
        return;
    Clear_VRRData();
    Update_DataGrid_VRR();
    if (Settings::IsUIStatusConnected)
        m_host.SetStatus(wxGetTranslation("STATUS_LABEL_READY"));
    // Both device flags are read from the SDK again, because the controls are then set by whether
    // VRR is supported.
    Settings::IsMX9ADevice = m_host.Sdk()->IsMX9ADevice();
    Settings::IsVRRSupported = m_host.Sdk()->IsVRRSupported();
    updateVRRControlState(!Settings::IsVRRSupported);
}

}  // namespace Chroma
