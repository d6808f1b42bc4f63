// The JEITA/VESA tab's data list: its column sets for the two methods, one
// row per result, the date column after a format change.
#include <algorithm>

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/CLocalePrintf.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "export/JeitaColumns.h"
#include "measurement/MeasurementSession.h"
#include "measurement/TabHost.h"
#include "tabs/DataGrids.h"
#include "tabs/GridRowColour.h"
#include "tabs/jeita/JeitaTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"

namespace Chroma {

namespace {

// Lays out the result grid and fills it row by row. Its columns are a leading block, which depends
// on the method and under fixed frequency also on the circuit, and a tail that stays the same.
// UpdateJEITADataList swaps the leading block and keeps the tail. FillCells reads the method and
// circuit again to place its values, so the columns must have been rebuilt for the current
// conditions before a row is added. The date refresh counts its column from the right, where the
// leading block's width does not matter.
const wxString kBlank = "----";

// The columns behind the variable block.
constexpr int kTailColumns = static_cast<int>(JeitaColumns::kTailCount);

// Formatter does the rounding first, so the format only prints the two digits: 12.5 becomes 12.50.
wxString TwoPlaces(double value) { return CLocalePrintf("%.2F", Formatter::RoundToNthDecPlace(value, 2)); }

// The highest order frequency shown for a sync mode (the user weighting's
// own limit when it is in use); -1: every order is shown.
double OrderLimit(int syncMode, bool custom, double customEnd)
{
    double limit = -1;
    if (syncMode == 5)
        limit = 200;
    else if (syncMode == 4)
        limit = 240;
    else if (syncMode == 2)
        limit = 400;
    // Tested last so that the user's own end wins over the mode's: mode 5 with a custom end of 150
    // gives 150, not 200.
    if (custom)
        limit = customEnd;
    return limit;
}

}  // namespace

void JeitaTab::InitializeJeitaList(wxPanel* listPanel)
{
    listPanel->SetBackgroundColour(wxColour(50, 50, 50));
    jeitaDataGrid = new wxCustomGrid(listPanel, ID_DATA_GRID, wxDefaultPosition, wxSize(600, 220), wxWANTS_CHARS,
                                     "grid", wxGetTranslation("TABLE_NUM_COL"), Fonts::font_grid, false, true);
    jeitaDataGrid->SetDefaultCellTextColor(*wxWHITE);
    // The grid starts without rows or columns; DataGridView_JEITA_Setting below appends the first
    // columns.
    jeitaDataGrid->CreateGrid(0, 0, wxGrid::wxGridSelectCells);
    jeitaDataGrid->SetDefaultCellFormat(wxCustomGrid::CellRight);
    jeitaDataGrid->setEnableCustomBackgroundLable(true);
    jeitaDataGrid->SetLabelBackgroundColour(*wxBLACK);
    if (wxCustomControlUtils::NeedsCompatibilityFix()) {
        jeitaDataGrid->SetDefaultRenderer(new wxCustomGridCellRenderer(false));
        jeitaDataGrid->setRowLabelBackgroundColor(*wxBLACK);
    }
    auto* border = new wxBoxSizer(wxVERTICAL);
    // The one-pixel margin lets the panel's grey show as a frame around the grid.
    border->Add(jeitaDataGrid, 1, wxEXPAND | wxALL, 1);
    listPanel->SetSizer(border);
    DataGridView_JEITA_Setting();
    m_host.dataGrids().BindDataGrid(jeitaDataGrid);
}

// Sets up the columns for a grid that has none yet: the value column and the tail, with no
// frequency columns between them. It appends, so it relies on CreateGrid(0, 0) having come just
// before.
void JeitaTab::DataGridView_JEITA_Setting()
{
    jeitaDataGrid->ClearGrid();
    jeitaDataGrid->AppendCols(1 + kTailColumns);
    jeitaDataGrid->SetColLabelValue(0, ListColumnTitle(JeitaColumns::kValueKey));
    const auto& tail = JeitaColumns::Tail();
    for (int i = 0; i < kTailColumns; ++i)
        jeitaDataGrid->SetColLabelValue(1 + i, ListColumnTitle(tail[static_cast<size_t>(i)].titleKey));
    // A second pass, because a column can be fitted to its title only once the title is set.
    for (int i = 0; i < kTailColumns; ++i)
        if (tail[static_cast<size_t>(i)].fitsTitle)
            jeitaDataGrid->AutoSizeColLabelSize(1 + i);
    jeitaDataGrid->SetEditableColumns(jeitaDataGrid->GetNumberCols() - 1);
}

// The order here must match the order in which FillCells puts its cells: Y alone or x, y and Lv,
// then the measured frequency, then the orders. Circuit 0 thus has four columns before the orders,
// another circuit two.
std::vector<wxString> JeitaTab::FixedFrequencyTitles() const
{
    std::vector<wxString> titles;
    if (m_host.session().conditions()._circuit != 0) {
        titles.push_back(wxGetTranslation("JEITA_MEASUREMENT_TABLE_Y_COL"));
    } else {
        titles.push_back(wxGetTranslation("JEITA_MEASUREMENT_TABLE_LVX_COL"));
        titles.push_back(wxGetTranslation("JEITA_MEASUREMENT_TABLE_LVY_COL"));
        titles.push_back(wxGetTranslation("JEITA_MEASUREMENT_TABLE_LV_COL"));
    }
    titles.push_back(wxGetTranslation("JEITA_MEASUREMENT_TABLE_MEAS_FREQ_COL"));
    for (int order = 0; order < JeitaColumns::kOrderColumns; ++order)
        titles.push_back(wxGetTranslation(JeitaColumns::OrderKey(order)));
    return titles;
}

void JeitaTab::UpdateJEITADataList(int method)
{
    wxCustomGrid* grid = jeitaDataGrid;
    if (grid == nullptr)
        return;
    // A reference to the host's own vector: the SDK call refills it in place, and saving the list
    // later takes its frequencies from there.
    std::vector<double>& frequencies = m_host.JeitaSpectrumFrequencies();
    if (method != 0) {
        m_host.Sdk()->getValidJEITASpectrumFrequency(frequencies, 1, false);
        // Removes whatever stands before the tail, so the tail columns keep their titles. The
        // leading block is rebuilt on each call, since its titles also depend on the circuit.
        if (grid->GetNumberCols() != kTailColumns)
            grid->DeleteCols(0, std::max(0, grid->GetNumberCols() - kTailColumns));
        const std::vector<wxString> titles = FixedFrequencyTitles();
        grid->InsertCols(0, static_cast<int>(titles.size()));
        for (size_t i = 0; i < titles.size(); ++i)
            grid->SetColLabelValue(static_cast<int>(i), titles[i]);
    } else {
        m_host.Sdk()->getValidJEITASpectrumFrequency(frequencies, 0, false);
        const int n = static_cast<int>(frequencies.size());
        const wxString jeitaTitle = ListColumnTitle(JeitaColumns::kValueKey);
        const wxString firstTitle = JeitaColumns::FrequencyTitle(n > 0 ? frequencies[0] : 0.0);
        // The expected width is the value column, n frequencies and the tail. When it differs,
        // only the middle is replaced: going from 20 frequencies to 10 deletes 20 columns from
        // index 1 and inserts 10 there.
        if (grid->GetNumberCols() != n + 1 + kTailColumns) {
            const int between = grid->GetNumberCols() - 1 - kTailColumns;
            if (between > 0)
                grid->DeleteCols(1, between);
            // A grid narrower than the value column and tail is first widened to that size, so
            // that column 0 exists and the insert at index 1 is in range.
            if (grid->GetNumberCols() < 1 + kTailColumns)
                grid->InsertCols(0, 1 + kTailColumns - grid->GetNumberCols());
            if (grid->GetColLabelValue(0) != jeitaTitle)
                grid->SetColLabelValue(0, jeitaTitle);
            if (n > 0)
                grid->InsertCols(1, n);
            for (int i = 0; i < n; ++i)
                grid->SetColLabelValue(1 + i, JeitaColumns::FrequencyTitle(frequencies[static_cast<size_t>(i)]));
        } else {
            if (grid->GetColLabelValue(0) != jeitaTitle)
                grid->SetColLabelValue(0, jeitaTitle);
            // With the width already right, the first frequency's title stands for the whole set:
            // if it matches, the titles are left as they are, otherwise all n are rewritten.
            if (n > 0 && grid->GetColLabelValue(1) != firstTitle) {
                for (int i = 0; i < n; ++i)
                    grid->SetColLabelValue(1 + i, JeitaColumns::FrequencyTitle(frequencies[static_cast<size_t>(i)]));
            }
        }
    }
    // The last column's index moves with the width, so the old entry is dropped before the new
    // last column is made editable.
    grid->GetEditableColumns().clear();
    grid->SetEditableColumns(grid->GetNumberCols() - 1);
}

void JeitaTab::Add_DataGrid_JEITA(const MX_SDK::JEITA_MeasureData& data, bool scrollToRow)
{
    wxCustomGrid* grid = jeitaDataGrid;
    if (grid == nullptr)
        return;
    grid->AppendRows(1);
    const int row = grid->GetNumberRows() - 1;
    grid->SetRowLabelValue(row, wxString::Format("%d", row + 1));
    FillCells(row, data);
    // Colours the row after its cells are filled; a result whose error code is OK keeps the
    // default text colour.
    if (!MX_SDK::MXSDK::isOK(data.getErrCode()))
        ChangeDataGridRowTextColor(jeitaDataGrid, row, data.getErrType());
    // During an interval run the grid does not scroll to the new row, even when the caller asks
    // for it.
    if (!m_host.session().IntervalFlg && scrollToRow)
        grid->MakeRowVisible(row);
    grid->SetRowInitialState(row);
}

void JeitaTab::FillCells(int row, const MX_SDK::JEITA_MeasureData& data)
{
    wxCustomGrid* grid = jeitaDataGrid;
    const int columns = grid->GetNumberCols();
    // Drops a cell that falls outside the grid, so a grid narrower than the conditions call for
    // loses values instead of being written out of range.
    auto put = [&](int col, const wxString& text) {
        if (col >= 0 && col < columns)
            grid->SetCellValue(row, col, text);
    };
    const bool fixed = m_host.session().conditions().JEITAModeSelected == 1;
    const bool flickerCircuit = m_host.session().conditions()._circuit == 1;
    int col = 0;
    int block = 0;
    if (fixed) {
        if (flickerCircuit) {
            put(col++, Formatter::getY(data));
        } else {
            put(col++, Formatter::getX(data));
            put(col++, Formatter::getY(data));
            put(col++, Formatter::getLv(data));
        }
        put(col++, TwoPlaces(data.getFreqFromSync()));
        // What is left for the spectrum once the other columns are taken off: two leading cells
        // with the flicker circuit or four without it, plus a tail of five, give 7 and 9. The 6
        // below is one leading cell plus the same tail. These numbers must change together with
        // the tail's length.
        block = columns - (flickerCircuit ? 7 : 9);
    } else {
        put(col++, Formatter::getJEITA(data));
        block = columns - 6;
    }

    // The instrument's sync mode and weighting cannot change between the
    // cells of one row: read once.
    double limit = -1;
    int syncMode = 0;
    if (fixed && block > 0) {
        double syncValue = 0;
        m_host.Sdk()->getSyncMode(syncMode, syncValue);
        bool custom = false;
        double start = 0, end = -1, step = 0;
        unsigned count = 0;
        m_host.Sdk()->IsFSFCustom(&custom);
        if (custom)
            m_host.Sdk()->GetFSFCustomAttribs(&start, &end, &step, &count);
        limit = OrderLimit(syncMode, custom, end);
    }
    const std::vector<double>& values = data.getSpectrum();
    const std::vector<double>& orders = data.getFixedSpectrumFreq();
    for (int k = 0; k < block; ++k) {
        const size_t i = static_cast<size_t>(k);
        // A cell stays blank when the result has fewer values than the grid has columns, or when
        // the value is marked invalid.
        wxString text = kBlank;
        if (i < values.size() && !Formatter::isInvalid_JEITASpectrum(values[i])) {
            text = TwoPlaces(values[i]);
            // The limit applies only in these three sync modes; in others a custom end has no
            // effect. In mode 4 without a custom weighting, an order at 240 is shown and one at
            // 300 is blanked. An order with no frequency counts as 0 and is blanked by the 0.5
            // test.
            if (fixed && (syncMode == 5 || syncMode == 4 || syncMode == 2)) {
                const double order = i < orders.size() ? orders[i] : 0.0;
                if (order < 0.5 || order > limit)
                    text = kBlank;
            }
        }
        put(col + k, text);
    }

    // Counted from the right-hand end, so the tail lands in its columns whatever the method. It is
    // negative on a grid narrower than the tail, hence the range tests below.
    const int tail = columns - kTailColumns;
    for (int i = 0; i < kTailColumns; ++i) {
        const auto& column = JeitaColumns::Tail()[static_cast<size_t>(i)];
        const int at = tail + i;
        // The comment cell is emptied: a row filled again keeps no text.
        put(at, column.shown != nullptr ? column.shown(data) : wxString());
        if (at >= 0 && at < columns && column.leftAligned)
            grid->SetCellFormat(row, at, wxCustomGrid::CellLeft);
    }
    // The weighting's name in its own font.
    if (tail + 1 >= 0 && tail + 1 < columns)
        grid->SetCellFont(row, tail + 1, Fonts::font_grid_wf);
}

void JeitaTab::DataGridView_JEITA_UpdateSettings()
{
    wxCustomGrid* grid = jeitaDataGrid;
    if (grid == nullptr || grid->GetNumberCols() < 3)
        return;
    // The date is the third column from the end under both methods; the test above keeps this
    // index from going negative.
    const int dateColumn = grid->GetNumberCols() - 3;
    std::vector<wxString> dates;
    m_host.session().JEITAList.Read([&](auto& jeitas, auto&) {
        const std::vector<MX_SDK::JEITA_MeasureData>& list = jeitas;
        // The grid and the list may differ in length, so only rows present in both are rewritten.
        const size_t rows = std::min(static_cast<size_t>(grid->GetNumberRows()), list.size());
        for (size_t i = 0; i < rows; ++i)
            dates.push_back(Formatter::FormatDate(list[i].getDate()));
    });
    // The cells are written after Read has returned, so the list is not held while the grid
    // updates.
    for (size_t i = 0; i < dates.size(); ++i)
        grid->SetCellValue(static_cast<int>(i), dateColumn, dates[i]);
}

// Clears the flags without changing their number, so indices up to kSizedColumnFlags - 1 stay
// valid.
void JeitaTab::ResetSizeChanged_JeitaDataList() { std::fill(jeitaColumnSized.begin(), jeitaColumnSized.end(), false); }

}  // namespace Chroma
