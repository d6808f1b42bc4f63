// The colour, JEITA/VESA and FMA tab contents in their least form: the
// current values, the data grids, the chart's point list, the trend copies
// and the colour display-mode buttons. The colour and flicker tab issues
// replace them.
#include <algorithm>
#include <array>

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/ConfigEnums.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxDataTabButton.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// Fills the tabs with formatted text: the Add_DataGrid methods append a record to a grid, and the
// DataDisplay methods set the large current values. The measurement lists are shared with the
// measuring worker, so this code reads and clears them under the mutex of each list. The
// TrendGraphCopyThenSet methods take copies under that lock, and the copies can then be used
// without it. The Initialize methods must have run before records are shown or cleared, because
// several methods use the grids and texts without a null check. Rows are addressed by fixed column
// numbers, so the order of the colour columns binds several methods.
const wxString kBlank = "----";

// Display modes of the buttons 11001 .. 11005.
constexpr std::array<int, 5> kColorModes = {DisplayMode_LvXY, DisplayMode_XYZ, DisplayMode_UV, DisplayMode_TcpDuv,
                                            DisplayMode_DominantWavelength};

// The parent window owns the new text and deletes it with itself, so callers keep the pointer only
// for setting labels. It starts with the placeholder.
wxStaticText* ValueText(wxWindow* parent, wxSizer* sizer)
{
    auto* text = new wxStaticText(parent, wxID_ANY, kBlank);
    text->SetForegroundColour(*wxWHITE);
    text->SetFont(_Fonts::font_lrg_value);
    sizer->Add(text, 0, wxALL, 5);
    return text;
}

// The grid starts without rows and gets one column per title, so the order of titles fixes the
// order in which AppendRow's cells must come.
wxCustomGrid* MakeGrid(wxWindow* parent, const std::vector<wxString>& titles)
{
    auto* grid = new wxCustomGrid(parent, wxID_ANY, wxDefaultPosition, wxSize(600, 220), wxWANTS_CHARS, "grid",
                                  wxString(), _Fonts::font_grid, true, false);
    grid->CreateGrid(0, static_cast<int>(titles.size()));
    for (size_t i = 0; i < titles.size(); ++i)
        grid->SetColLabelValue(static_cast<int>(i), titles[i]);
    return grid;
}

void AppendRow(wxCustomGrid* grid, const std::vector<wxString>& cells)
{
    if (grid == nullptr)
        return;
    grid->AppendRows(1);
    const int row = grid->GetNumberRows() - 1;
    // Both bounds count: surplus cells are dropped, and with fewer cells than columns the rest of
    // the row stays empty.
    for (size_t col = 0; col < cells.size() && static_cast<int>(col) < grid->GetNumberCols(); ++col)
        grid->SetCellValue(row, static_cast<int>(col), cells[col]);
}

// Removes the rows but keeps the columns and their titles. A null or already empty grid is left
// alone.
void EmptyGrid(wxCustomGrid* grid)
{
    if (grid != nullptr && grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
}

void Blank(const std::vector<wxStaticText*>& texts)
{
    for (wxStaticText* text : texts)
        text->SetLabel(kBlank);
}

template <class Record>
void CopyFirst(wxMutex& mutex, const std::vector<Record>& list, long n, std::vector<Record>& copy)
{
    // Held for the whole copy: a record added by the worker meanwhile could move the vector's
    // storage and invalidate the iterators.
    wxMutexLocker lock(mutex);
    // From a list of 3, an n of 2 copies 2 records, 5 copies all 3, and -1 leaves the copy empty.
    // The sign is tested before the cast, which would turn -1 into a huge count.
    const size_t count = n < 0 ? 0 : std::min(list.size(), static_cast<size_t>(n));
    copy.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

// ---- Colour tab ----------------------------------------------------------------

void FormMain::InitializeCenterLeftColorTab(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    // The labels stand in the order of kColorModes, and the ids count up from ID_DATA_SEL_FIRST.
    // OnDataSel_Click finds the mode by that position, so the two arrays must change together.
    const std::array<const char*, 5> labels = {"Lvxy", "XYZ", "Lvu'v'", "TcpDuv", "Pe"};
    for (size_t i = 0; i < labels.size(); ++i) {
        auto* button = new wxDataTabButton(panel, ID_DATA_SEL_FIRST + static_cast<int>(i), labels[i],
                                           _CustomColor::Black, wxSize(80, 30));
        button->Bind(wxEVT_LEFT_DOWN, &FormMain::OnDataSel_Click, this);
        colorModeButtons.push_back(button);
        modeRow->Add(button, 0, wxALL, 1);
    }
    // Only the button's look is set; colorMode is not touched. The first button matches the
    // default case of DataDisplay_Color, which shows Lv, x and y.
    colorModeButtons.front()->selected(true);
    column->Add(modeRow);
    colorValueTexts.clear();
    for (int i = 0; i < 3; ++i)
        colorValueTexts.push_back(ValueText(panel, column));
    panel->SetSizer(column);
}

void FormMain::InitializeColorListTrend(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    colorDataGrid = MakeGrid(panel, colorTableColumnTitles);
    column->Add(colorDataGrid, 1, wxEXPAND);
    panel->SetSizer(column);
}

// The cells must follow the order of colorTableColumnTitles. Other methods rely on the positions
// too: ReDraw_Chroma reads x and y from columns 3 and 4, and DataGridView_Color_UpdateSettings
// rewrites Lv in column 5.
void FormMain::Add_DataGrid_Color(const MX_SDK::ColorMeasureData& data, bool refresh)
{
    // A record without a valid start time gets empty date and time cells, since an invalid
    // wxDateTime must not be formatted.
    const wxDateTime start = data.getStartMeasureTime();
    AppendRow(colorDataGrid, {Formatter::getX(data),
                              Formatter::getY(data),
                              Formatter::getZ(data),
                              Formatter::getsX(data),
                              Formatter::getsY(data),
                              Formatter::getLv(data),
                              Formatter::getud(data),
                              Formatter::getvd(data),
                              Formatter::getT(data),
                              Formatter::getduv(data),
                              Formatter::getld(data),
                              Formatter::getPe(data),
                              Formatter::getdT(data),
                              Formatter::getErrCode(data),
                              Formatter::getSyncMode(data),
                              wxString(),
                              Formatter::getAveragingTimes(data),
                              Formatter::getIntegrationTime(data),
                              start.IsValid() ? start.FormatISODate() : wxString(),
                              start.IsValid() ? start.FormatISOTime() : wxString(),
                              data.getComment()});
    // Scrolls to the new row. AppendRow accepts a null grid, but this step does not.
    if (refresh)
        colorDataGrid->MakeCellVisible(colorDataGrid->GetNumberRows() - 1, 0);
}

void FormMain::ClearColorGammaData()
{
    {
        // The inner block releases the lock before the grid and the texts are updated, so a worker
        // waits only for the list to be cleared.
        wxMutexLocker lock(_mutexColorList);
        _MeasList.clear();
    }
    for (auto& list : gammaColorLists)
        list.clear();
    EmptyGrid(colorDataGrid);
    chromaPoints.clear();
    colorTrendCopy.clear();
    DataDisplay_Color();
}

// The form without a record: it blanks the values and sets the status back to ready.
void FormMain::DataDisplay_Color()
{
    Blank(colorValueTexts);
    statusPanel->SetStatusLabel(wxGetTranslation("STATUS_LABEL_READY"));
}

// Picks three values by colorMode. DisplayMode_TcpDuv, for example, shows Lv, T and duv, and a
// mode without a case falls back to Lv, x and y.
void FormMain::DataDisplay_Color(MX_SDK::ColorMeasureData& data)
{
    std::array<wxString, 3> values;
    switch (colorMode) {
        case DisplayMode_XYZ:
            values = {Formatter::getX(data), Formatter::getY(data), Formatter::getZ(data)};
            break;
        case DisplayMode_UV:
            values = {Formatter::getLv(data), Formatter::getud(data), Formatter::getvd(data)};
            break;
        case DisplayMode_TcpDuv:
            values = {Formatter::getLv(data), Formatter::getT(data), Formatter::getduv(data)};
            break;
        case DisplayMode_DominantWavelength:
            values = {Formatter::getLv(data), Formatter::getld(data), Formatter::getPe(data)};
            break;
        default:
            values = {Formatter::getLv(data), Formatter::getsX(data), Formatter::getsY(data)};
            break;
    }
    // Bounded by both sizes, so nothing is written while the texts have not been built.
    for (size_t i = 0; i < values.size() && i < colorValueTexts.size(); ++i)
        colorValueTexts[i]->SetLabel(values[i]);
}

void FormMain::DataOnChromaGraph(double x, double y, bool) { chromaPoints.emplace_back(x, y); }

void FormMain::OnDataSel_Click(wxMouseEvent& event)
{
    // The third button gives index 2 and thus DisplayMode_UV. An id outside the row of buttons is
    // turned away below, before it can index kColorModes.
    const int index = event.GetId() - ID_DATA_SEL_FIRST;
    // Lets the button's own mouse handling go on; called ahead of the range check so that it holds
    // for the early return too.
    event.Skip();
    if (index < 0 || index >= static_cast<int>(kColorModes.size()))
        return;
    colorMode = kColorModes[static_cast<size_t>(index)];
    for (size_t i = 0; i < colorModeButtons.size(); ++i)
        colorModeButtons[i]->selected(static_cast<int>(i) == index);
    // Not while a measurement runs: the worker holds the instrument back to
    // back, the click would wait for it, and its own measure command does
    // not depend on which colour view is shown.
    if (!_SingleFlg && !_ContinueFlg && !_IntervalFlg && !_PackageFlg)
        sdk->setDisplayMode(static_cast<tagDisplayModes>(colorMode));
    // Shows the newest record again in the new mode, so the switch needs no new measurement.
    Update_ColorModeLabels();
}

// Copies the newest record under the lock and displays the copy after releasing it, so the worker
// may add to the list while the labels change.
void FormMain::Update_ColorModeLabels()
{
    MX_SDK::ColorMeasureData newest;
    bool any = false;
    {
        wxMutexLocker lock(_mutexColorList);
        if (!_MeasList.empty()) {
            newest = _MeasList.back();
            any = true;
        }
    }
    if (any)
        DataDisplay_Color(newest);
    else
        Blank(colorValueTexts);
}

void FormMain::OnSelectRGB(wxCommandEvent&) {}

void FormMain::TrendGraphCopyThenSet_Color(long n)
{
    CopyFirst(_mutexColorList, _MeasList, n, colorTrendCopy);
    // Counts every request, even one whose n leaves the copy empty. The JEITA and FMA counterparts
    // keep no such count.
    ++colorTrendDrawCount;
}

// ---- JEITA/VESA tab --------------------------------------------------------------

void FormMain::InitializeCenterLeftJEITATab(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    jeitaValueTexts.clear();
    // DataDisplay_JEITA writes to entries 0 and 1 without checking the size, so both texts must
    // exist before the first record is shown.
    for (int i = 0; i < 2; ++i)
        jeitaValueTexts.push_back(ValueText(panel, column));
    panel->SetSizer(column);
}

void FormMain::InitializeJEITAListTrend(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The three titles match the three cells that Add_DataGrid_JEITA appends; a column added here
    // needs its cell there.
    jeitaDataGrid = MakeGrid(panel, {wxGetTranslation("JEITA_MEASUREMENT_TABLE_JEITA_COL"),
                                     wxGetTranslation("JEITA_MEASUREMENT_TABLE_MEAS_FREQ_COL"),
                                     wxGetTranslation("JEITA_MEASUREMENT_TABLE_ERR_COL")});
    column->Add(jeitaDataGrid, 1, wxEXPAND);
    panel->SetSizer(column);
}

void FormMain::Add_DataGrid_JEITA(const MX_SDK::JEITA_MeasureData& data, bool refresh)
{
    AppendRow(jeitaDataGrid,
              {Formatter::getJEITA(data), Formatter::getJEITADetectedFreq(data), Formatter::getErrCode(data)});
    if (refresh)
        jeitaDataGrid->MakeCellVisible(jeitaDataGrid->GetNumberRows() - 1, 0);
}

// List, grid, trend copy and texts are emptied together, so that none of them goes on showing
// records the list no longer holds.
void FormMain::Clear_JEITAData()
{
    {
        wxMutexLocker lock(_mutexJEITAList);
        _JEITAList.clear();
    }
    EmptyGrid(jeitaDataGrid);
    jeitaTrendCopy.clear();
    Blank(jeitaValueTexts);
    statusPanel->SetStatusLabel(wxGetTranslation("STATUS_LABEL_READY"));
}

void FormMain::DataDisplay_JEITA(MX_SDK::JEITA_MeasureData& data)
{
    jeitaValueTexts[0]->SetLabel(Formatter::getJEITA(data));
    jeitaValueTexts[1]->SetLabel(Formatter::getJEITADetectedFreq(data));
}

void FormMain::TrendGraphCopyThenSet_JEITA(long n) { CopyFirst(_mutexJEITAList, _JEITAList, n, jeitaTrendCopy); }

// ---- FMA tab -----------------------------------------------------------------------

void FormMain::InitializeFmaCurrentData(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    fmaValueText = ValueText(panel, column);
    panel->SetSizer(column);
}

void FormMain::InitializeFMAListTrend(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Add_DataGrid_FMA supplies its two cells in this order.
    fmaDataGrid = MakeGrid(
        panel, {wxGetTranslation("FMA_MEASUREMENT_TABLE_FMA_COL"), wxGetTranslation("FMA_MEASUREMENT_TABLE_ERR_COL")});
    column->Add(fmaDataGrid, 1, wxEXPAND);
    panel->SetSizer(column);
}

void FormMain::Add_DataGrid_FMA(const MX_SDK::FMA_MeasureData& data, bool refresh)
{
    AppendRow(fmaDataGrid, {Formatter::getFMA(data), Formatter::getErrCode(data)});
    if (refresh)
        fmaDataGrid->MakeCellVisible(fmaDataGrid->GetNumberRows() - 1, 0);
}

void FormMain::Clear_FMAData()
{
    {
        // As with the other lists, the lock covers only the clearing and is gone before any window
        // is touched.
        wxMutexLocker lock(_mutexFMAList);
        _FMAList.clear();
    }
    EmptyGrid(fmaDataGrid);
    fmaTrendCopy.clear();
    fmaValueText->SetLabel(kBlank);
    statusPanel->SetStatusLabel(wxGetTranslation("STATUS_LABEL_READY"));
}

void FormMain::DataDisplay_FMA(MX_SDK::FMA_MeasureData& data) { fmaValueText->SetLabel(Formatter::getFMA(data)); }

void FormMain::TrendGraphCopyThenSet_FMA(long n) { CopyFirst(_mutexFMAList, _FMAList, n, fmaTrendCopy); }

}  // namespace Chroma

namespace Chroma {

// ---- Grid and chart upkeep ----------------------------------------------------------

void FormMain::DataGridView_Color_UpdateSettings()
{
    // Counted before the null check, so a call made without a grid is recorded as well.
    ++tabServiceCalls["DataGridView_Color_UpdateSettings"];
    if (colorDataGrid == nullptr)
        return;
    // Stays locked through the loop, which reads the list directly instead of a copy. Nothing
    // called in the loop may lock this mutex again, as a default wxMutex is not recursive.
    wxMutexLocker lock(_mutexColorList);
    // Grid and list can differ in length; with 10 rows and 12 records only the 10 rows are
    // rewritten.
    const int rows = std::min(colorDataGrid->GetNumberRows(), static_cast<int>(_MeasList.size()));
    for (int row = 0; row < rows; ++row)
        colorDataGrid->SetCellValue(row, 5, Formatter::getLv(_MeasList[static_cast<size_t>(row)]));
}

void FormMain::Format_ColorDataList(bool lastRowOnly)
{
    if (colorDataGrid == nullptr)
        return;
    // In the order of Add_DataGrid_Color these are the sync mode, the column left empty and the
    // integration time. With lastRowOnly just the newest row is formatted, and an empty grid is
    // skipped.
    for (int col : {14, 15, 17}) {
        if (!lastRowOnly)
            colorDataGrid->SetColumnFormat(col, wxCustomGrid::CellLeft);
        else if (colorDataGrid->GetNumberRows() > 0)
            colorDataGrid->SetCellFormat(colorDataGrid->GetNumberRows() - 1, col, wxCustomGrid::CellLeft);
    }
}

// Rebuilds the point list from the cell texts of the grid, not from the measurement list, and
// therefore takes no lock.
void FormMain::ReDraw_Chroma()
{
    chromaPoints.clear();
    if (colorDataGrid == nullptr)
        return;
    const long shown = _continueColorCurrentCount;
    for (int row = 0; row < colorDataGrid->GetNumberRows(); ++row) {
        // Below 1 every row is drawn. With 5 rows and shown at 3, a continuous run draws only row
        // index 2, and without a run indexes 2, 3 and 4 are drawn.
        const bool draw = shown < 1 || row + 1 == shown || (row >= shown && !_ContinueFlg);
        double x = 0, y = 0;
        // ToCDouble expects a decimal point whatever the locale, and fails on text that is not a
        // number. Such a row gets no point.
        if (draw && colorDataGrid->GetCellValue(row, 3).ToCDouble(&x) &&
            colorDataGrid->GetCellValue(row, 4).ToCDouble(&y))
            DataOnChromaGraph(x, y, false);
    }
}

void FormMain::EnableFlickerTab(bool enable)
{
    jeitaTabButton->SetEnabled(enable);
    fmaTabButton->SetEnabled(enable);
    // Applies to any tab other than colour, not just the two being disabled.
    if (!enable && !colorTabButton->isSelected()) {
        // Back to the colour tab, as a release of its button.
        wxMouseEvent fallBack(wxEVT_LEFT_UP);
        // The event is made by hand, so it needs the id of the colour tab's button to stand for
        // that button.
        fallBack.SetId(ID_COLOR_TAB);
        OnSwitchTab(fallBack);
    }
}

void FormMain::EnableGamma(bool enable)
{
    gammaButton->SetEnabled(enable);
    gammaDisabled = !enable;
}

// Forgets which JEITA columns were resized by hand, so the next ManualColumnResize fits all of
// them again.
void FormMain::ResetSizeChanged_JeitaDataList()
{
    std::fill(jeitaColumnResized.begin(), jeitaColumnResized.end(), false);
}

}  // namespace Chroma

namespace Chroma {

// ---- Flicker tab services the instrument state calls ------------------------------

void FormMain::update_JEITA_Checked(bool, bool, bool) {}

// The flicker tab issue relabels the tab and its texts.
void FormMain::UpdateForFlickerStandard() {}

void FormMain::RedrawJeitaGraphs() {}

// The graphs draw nothing yet.
void FormMain::ReDraw_ColorTrend() {}

// The trend is redrawn on every call; the chart's points are rebuilt only on request.
void FormMain::RedrawColorGraphs(bool withChart)
{
    ReDraw_ColorTrend();
    if (withChart)
        ReDraw_Chroma();
}

// No data-view tabs yet: the list-and-trend view is the one shown.
bool FormMain::IsTrendGraphVisible(MainTab) const { return true; }

void FormMain::RedrawFmaGraphs() {}

wxString FormMain::GetFlickerTabDialogTitle()
{
    // Only the exact text "VESA" selects the VESA title; every other setting gets the JEITA one.
    return Settings::FlickerStandards == "VESA" ? wxGetTranslation("MSG_TITLE_VESA_MEASUREMENT")
                                                : wxGetTranslation("MSG_TITLE_JEITA_MEASUREMENT");
}

void FormMain::OnLargeDsp_Close(wxCloseEvent&)
{
    // The window is hidden, not destroyed, and the event is not passed on, so the default handling
    // does not delete it. largeDisplay stays usable for showing it again.
    if (largeDisplay != nullptr && largeDisplay->IsShown())
        largeDisplay->Hide();
}


void FormMain::ManualColumnResize()
{
    // Every tab other than JEITA and FMA falls through to the colour grid.
    wxCustomGrid* grid = selectedTab == MainTabJEITA ? jeitaDataGrid
                         : selectedTab == MainTabFMA ? fmaDataGrid
                                                     : colorDataGrid;
    if (grid == nullptr)
        return;
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        // Only JEITA columns carry a mark for a width set by the user, and that width is kept. The
        // size check comes before the lookup, so a column beyond the marks counts as not resized.
        const bool resizedByUser = selectedTab == MainTabJEITA &&
                                   static_cast<size_t>(col) < jeitaColumnResized.size() &&
                                   jeitaColumnResized[static_cast<size_t>(col)];
        if (!resizedByUser)
            grid->AutoSizeColumn(col);
    }
    grid->ForceRefresh();
}

}  // namespace Chroma
