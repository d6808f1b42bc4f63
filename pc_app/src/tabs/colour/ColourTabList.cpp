// The colour tab's right half: the view buttons with the save and clear
// buttons, the colour data grid and the colour trend graph; the row colours
// the result grids share.
#include <algorithm>

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/ConfigEnums.h"
#include "core/Formatter.h"
#include "graphs/SetupCromaChart.h"
#include "measurement/TabHost.h"
#include "tabs/DataGrids.h"
#include "tabs/GraphMenus.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"
#include "widgets/wxListDataButton.h"

namespace Chroma {

namespace {

// Background of both the list panel and the trend panel, so the two halves look alike where the
// grid or the picture leaves them uncovered.
const wxColour kPanelColour(50, 50, 50);

}  // namespace

// Builds the right half from top to bottom: the button row, the list and the trend. List and trend
// are both added with proportion 1, so they share the height equally, and the sizer gives the
// whole height to the one that stays when ColDsp_Select hides the other.
bool ColourTab::InitializeColorListTrend(wxPanel* panel)
{
    const std::vector<wxString>& titles = m_host.ColorTableColumnTitles();

    // The sizer must exist before InitializeViewSwitch runs, because that method adds its button
    // row to it. Running first also puts the row above the two panels.
    colorRightSizer = new wxBoxSizer(wxVERTICAL);
    InitializeViewSwitch(panel);

    colorListPanel = new wxPanel(panel, ID_LIST_PANEL, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    colorListPanel->SetBackgroundColour(kPanelColour);
    colorDataGrid = new wxCustomGrid(colorListPanel, ID_GRID, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS,
                                     "colorGrid", wxGetTranslation("TABLE_NUM_COL"), Fonts::font_grid, false, true);
    // The grid starts with its columns but no rows; Add_DataGrid_Color appends one row for each
    // result.
    colorDataGrid->CreateCompactGrid(0, kColumns, wxGrid::wxGridSelectCells);
    colorDataGrid->SetDefaultCellTextColor(CustomColor::White);
    colorDataGrid->SetDefaultCellFormat(wxCustomGrid::CellRight);
    colorDataGrid->setEnableCustomBackgroundLable(true);
    colorDataGrid->SetColLabelColor(CustomColor::Black);
    colorDataGrid->setRowLabelBackgroundColor(CustomColor::Black);
    auto* renderer = new wxCustomGridCellRenderer(false);
    renderer->SetBGCellColor(CustomColor::Black, false);
    colorDataGrid->SetDefaultRenderer(renderer);
    colorDataGrid->SetEditableColumns(kCommentColumn);
    m_host.dataGrids().BindDataGrid(colorDataGrid);
    // Both limits count: a shorter title list leaves the remaining columns with the labels they
    // had, and a longer one is cut at kColumns instead of writing past the last column.
    for (size_t col = 0; col < titles.size() && col < static_cast<size_t>(kColumns); ++col)
        colorDataGrid->SetColLabelValue(static_cast<int>(col), titles[col]);
    // Runs after the titles are set, since the fit goes by the label text. Only columns whose
    // entry has fitsTitle are touched.
    for (int col = 0; col < kColumns; ++col)
        if (ColourColumns::All()[static_cast<size_t>(col)].fitsTitle)
            colorDataGrid->AutoSizeColLabelSize(col);
    // The grid scrolls its 21 columns: its whole width must not become the
    // tab's, and with it the main panel's, minimum.
    colorDataGrid->SetMinSize(wxSize(600, -1));
    auto* listSizer = new wxBoxSizer(wxVERTICAL);
    listSizer->Add(colorDataGrid, 1, wxEXPAND);
    colorListPanel->SetSizer(listSizer);

    colorTrendPanel = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    colorTrendPanel->SetBackgroundColour(kPanelColour);
    // A grid picture of 900 by 250 stands in until the panel has a real size; later drawings take
    // their size from the control itself.
    img_ColorTrend = new wxCustomGenericStaticBitmap(colorTrendPanel, ID_TREND_GRAPH,
                                                     colorTrendGraph.Gridline(900, 250, 0, 5, 0, BackColor::Rev_Trend1),
                                                     wxDefaultPosition, wxDefaultSize, 0, "img_ColorTrend");
    // The picture follows the panel, never the other way round.
    img_ColorTrend->SetMinSize(wxSize(1, 1));
    auto* trendSizer = new wxBoxSizer(wxVERTICAL);
    trendSizer->Add(img_ColorTrend, 1, wxEXPAND);
    colorTrendPanel->SetSizer(trendSizer);
    m_host.GraphImages().push_back(img_ColorTrend);
    m_host.graphMenus().BindGraph(img_ColorTrend);

    colorRightSizer->Add(colorListPanel, 1, wxEXPAND | wxTOP, 5);
    colorRightSizer->Add(colorTrendPanel, 1, wxEXPAND | wxTOP, 5);
    panel->SetSizer(colorRightSizer);
    return true;
}

// Makes the three view buttons and the two command buttons in one row and adds it to
// colorRightSizer, which the caller has created just before.
void ColourTab::InitializeViewSwitch(wxPanel* panel)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Each entry holds the address of the member pointer, so the loop can store the new button in
    // the right member as well as bind and place it.
    const struct {
        int id;
        const char* key;
        wxListDataButton** button;
    } views[] = {{ID_LIST_TREND_BUTTON, "COLOR_MEASUREMENT_LIST_TREND_TAB", &colorListTrendButton},
                 {ID_LIST_BUTTON, "COLOR_MEASUREMENT_LIST_TAB", &colorListButton},
                 {ID_TREND_BUTTON, "COLOR_MEASUREMENT_TREND_TAB", &colorTrendButton}};
    int position = 0;
    for (const auto& view : views) {
        *view.button = new wxListDataButton(panel, view.id, wxGetTranslation(view.key), position++, CustomColor::Black,
                                            wxSize(124, 46));
        (*view.button)->Bind(wxEVT_LEFT_DOWN, &ColourTab::Btn_ColDsp_Click, this);
        row->Add(*view.button, 0);
    }
    // Matches the state after building, when both panels are visible; no ColDsp_Select is needed
    // for the first view.
    colorListTrendButton->selected(true);
    row->AddStretchSpacer(1);
    colorSaveButton = new wxCustomButton(panel, ID_SAVE_BUTTON, wxGetTranslation("COLOR_MEASUREMENT_SAVE_BUTTON"),
                                         "colorSaveButton", CustomColor::Black, wxSize(100, 44));
    colorClearButton = new wxCustomButton(panel, ID_CLEAR_BUTTON, wxGetTranslation("COLOR_MEASUREMENT_CLEAR_BUTTON"),
                                          "colorClearButton", CustomColor::Black, wxSize(100, 44));
    row->Add(colorSaveButton, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(10);
    row->Add(colorClearButton, 0, wxALIGN_CENTER_VERTICAL);
    // Save and clear act on the release of the mouse button, the view buttons above on the press.
    colorSaveButton->Bind(wxEVT_LEFT_UP, &ColourTab::OnColorSaveClick, this);
    colorClearButton->Bind(wxEVT_LEFT_UP, &ColourTab::OnColorListClear, this);
    // The wheel goes to the host's common handler also while the pointer is over one of these
    // buttons.
    for (wxWindow* button : std::initializer_list<wxWindow*>{colorListTrendButton, colorListButton, colorTrendButton,
                                                             colorSaveButton, colorClearButton})
        button->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    colorRightSizer->Add(row, 0, wxEXPAND);
}

// Keeps a separate axis scale per colour mode, so a change of mode does not carry one quantity's
// range over to another. Modes without a case of their own share entry 0. The caller gets a
// reference to the tab's own entry, not a copy.
AxisScale& ColourTab::ColorTrendScale(int mode)
{
    switch (mode) {
        case DisplayMode_TcpDuv:
            return colorTrendScales[1];
        case DisplayMode_UV:
            return colorTrendScales[2];
        case DisplayMode_XYZ:
            return colorTrendScales[3];
        case DisplayMode_DominantWavelength:
            return colorTrendScales[4];
        default:
            return colorTrendScales[0];
    }
}

// Appends one result as the last row. Rows have to be added in the order of MeasList, because
// DataGridView_Color_UpdateSettings later pairs row i with entry i of that list. The method does
// not touch the list, the chart or the trend; its callers see to those.
void ColourTab::Add_DataGrid_Color(const MX_SDK::ColorMeasureData& data, bool scrollToRow)
{
    if (colorDataGrid == nullptr)
        return;
    wxCustomGrid& grid = *colorDataGrid;
    grid.AppendRows(1);
    // The label counts from 1 and the row index from 0: with 4 rows before the call, rows is 5,
    // the new row has index 4 and its label reads 5.
    const int rows = grid.GetNumberRows();
    const int row = rows - 1;
    grid.SetRowLabelValue(row, wxString::Format("%d", rows));
    for (int col = 0; col < kColumns; ++col) {
        const auto& column = ColourColumns::All()[static_cast<size_t>(col)];
        // A column without a shown function stays empty in the new row.
        if (column.shown != nullptr)
            grid.SetCellValue(row, col, column.shown(data));
        if (column.leftAligned)
            grid.SetCellFormat(row, col, wxCustomGrid::CellLeft);
    }
    // The error code decides whether the row's text is recoloured, the error type is what the
    // colour is chosen by.
    if (data.getErrCode() != 0)
        ChangeDataGridRowTextColor(colorDataGrid, row, data.getErrType());
    // During an interval run the grid does not jump to the new row, even if the caller asks for
    // it.
    if (scrollToRow && !m_host.session().IntervalFlg)
        grid.MakeRowVisible(row);
    // Comes last, when the row's values, formats and text colour are in place.
    grid.SetRowInitialState(row);
}

// Puts columns 14, 15 and 17 to the left, against the grid's right-aligned default. After a single
// result the last row is enough; after a run that added many rows the callers pass false and the
// whole columns are set. With lastRowOnly and an empty grid nothing happens.
void ColourTab::Format_ColorDataList(bool lastRowOnly)
{
    if (colorDataGrid == nullptr)
        return;
    for (int col : {14, 15, 17}) {
        if (!lastRowOnly)
            colorDataGrid->SetColumnFormat(col, wxCustomGrid::CellLeft);
        else if (colorDataGrid->GetNumberRows() > 0)
            colorDataGrid->SetCellFormat(colorDataGrid->GetNumberRows() - 1, col, wxCustomGrid::CellLeft);
    }
}

void ColourTab::AutoSize_ColorDataList() { m_host.ManualColumnResize(); }

// Forgets only the marks; the present column widths stay as they are.
void ColourTab::ResetSizeChanged_ColorDataList() { colorColumnSized.fill(false); }

// Writes the luminance and date cells of the existing rows again after a change of settings, from
// the records rather than from the old cell text. The other cells keep their content.
void ColourTab::DataGridView_Color_UpdateSettings()
{
    if (colorDataGrid != nullptr) {
        m_host.session().MeasList.Read([&](auto& colours) {
            const std::vector<MX_SDK::ColorMeasureData>& list = colours;
            // During a run the list can be ahead of the grid. With 12 results and 10 rows only
            // rows 0 to 9 are rewritten; the other two are formatted when their rows are appended.
            const int rows = std::min(colorDataGrid->GetNumberRows(), static_cast<int>(list.size()));
            for (int row = 0; row < rows; ++row) {
                const MX_SDK::ColorMeasureData& record = list[static_cast<size_t>(row)];
                colorDataGrid->SetCellValue(row, 5, Formatter::getLv(record));
                colorDataGrid->SetCellValue(row, 18, Formatter::FormatDate(record.getDate()));
            }
        });
    }
    // The labels follow the settings even if there is no grid yet.
    Update_ColorModeLabels();
}

// ---- Views -------------------------------------------------------------------

void ColourTab::Btn_ColDsp_Click(wxMouseEvent& event)
{
    // The pressed button is found by the event's id; an id that belongs to none of the three is
    // ignored.
    wxListDataButton* clicked = event.GetId() == ID_LIST_TREND_BUTTON ? colorListTrendButton
                                : event.GetId() == ID_LIST_BUTTON     ? colorListButton
                                : event.GetId() == ID_TREND_BUTTON    ? colorTrendButton
                                                                      : nullptr;
    if (clicked == nullptr)
        return;
    // A press on the view already shown takes the focus but draws nothing again.
    if (clicked->isSelected()) {
        clicked->SetFocus();
        return;
    }
    // Exactly one button is left selected. This has to come before ColDsp_Select, which reads the
    // view from the buttons.
    for (wxListDataButton* button : {colorListTrendButton, colorListButton, colorTrendButton})
        button->selected(button == clicked);
    ColDsp_Select();
    // ColDsp_Select gives the focus to the grid, so the button takes it back afterwards.
    clicked->SetFocus();
}

// Brings the panels in line with the selected button. The callers set the buttons first; this
// method holds no view state of its own.
void ColourTab::ColDsp_Select()
{
    // Stays set while the layout and the new pictures change sizes, and is put down at the very
    // end.
    viewSwitching = true;
    // Each panel is hidden only by the other's own view: with the trend button selected showList
    // is false and showTrend true, with the combined button both are true.
    const bool showList = !colorTrendButton->isSelected();
    const bool showTrend = !colorListButton->isSelected();
    colorListPanel->Show(showList);
    colorTrendPanel->Show(showTrend);
    // The layout must run before the size is read below, otherwise the trend would be drawn at the
    // size it had in the previous view.
    colorListPanel->GetParent()->Layout();
    // Refreshed, not painted at once: the loop paints the right half once,
    // with the trend as drawn last.
    colorDataGrid->Refresh();
    colorTrendPanel->Refresh();
    colorListPanel->Refresh();
    colorDataGrid->SetFocus();
    if (showTrend) {
        img_ColorTrend->Refresh();
        const wxSize size = img_ColorTrend->GetSize();
        if (size.GetWidth() > 0 && size.GetHeight() > 0 && !m_host.ColorModeLabelProcessing())
            img_ColorTrend->SetBitmap(
                colorTrendGraph.Gridline(size.GetWidth(), size.GetHeight(), 0, 4, 3, BackColor::Trend1));
        // Passes false because a change of view alters only the trend's size, not the chromaticity
        // chart.
        RedrawColorGraphs(false);
    }
    viewSwitching = false;
}

// Selects the combined view, so the trend stays visible next to the list.
void ColourTab::toColorListView()
{
    for (wxListDataButton* button : {colorListTrendButton, colorListButton, colorTrendButton})
        button->selected(button == colorListTrendButton);
    ColDsp_Select();
}

// Used at the start of a continuous run as well, when the grid gets no rows until the run has
// finished.
void ColourTab::toColorTrendGraphView()
{
    for (wxListDataButton* button : {colorListTrendButton, colorListButton, colorTrendButton})
        button->selected(button == colorTrendButton);
    ColDsp_Select();
    // The grid received the focus in ColDsp_Select but is hidden in this view, so the focus moves
    // on to the graph.
    img_ColorTrend->SetFocus();
}

// Before the buttons are built the answer is true, in agreement with the combined view the tab
// starts in.
bool ColourTab::IsTrendGraphShown() const { return colorListButton == nullptr || !colorListButton->isSelected(); }

// ---- Trend graph ---------------------------------------------------------------

void ColourTab::RedrawColorGraphs(bool withChart)
{
    // Without an area to draw on the whole redraw is left out, the chart included.
    const wxSize size = img_ColorTrend->GetSize();
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    ReDraw_ColorTrend();
    if (withChart)
        ReDraw_Chroma(m_host.ChromaChartSetup(), true);
}

void ColourTab::ReDraw_ColorTrend()
{
    img_ColorTrend->Refresh();
    const wxSize size = img_ColorTrend->GetSize();
    if (size.GetWidth() < 1 || size.GetHeight() < 1)
        return;
    MeasurementSession& session = m_host.session();
    // While a run adds results the trend is drawn from a copy, so the list is held only briefly.
    // Otherwise it is drawn straight from the list inside Read, which saves the copy.
    if (session.IntervalFlg || session.ContinueFlg) {
        size_t count = 0;
        count = session.MeasList.Size();
        TrendGraphCopyThenSet_Color(static_cast<long>(count));
    } else {
        // Shown outside the lock: the new bitmap's size event redraws.
        const wxBitmap trend = session.MeasList.Read([&](auto& colours) {
            return colorTrendGraph.Draw(size.GetWidth(), size.GetHeight(), colours, BackColor::Trend1,
                                        static_cast<tagDisplayModes>(m_host.ColorMode()), m_host.GetLuminanceUnit(),
                                        ColorTrendScale(m_host.ColorMode()));
        });
        img_ColorTrend->SetBitmap(trend);
    }
    img_ColorTrend->Refresh();
}

// Draws the trend of the first count results. The list may change between the caller's count and
// this call, so the count is checked again while the list is held.
void ColourTab::TrendGraphCopyThenSet_Color(long count)
{
    const wxSize size = img_ColorTrend->GetSize();
    MeasurementSession& session = m_host.session();
    // The host's buffer is filled again on each call, and assign can reuse the storage it already
    // has.
    std::vector<MX_SDK::ColorMeasureData>& copy = m_host.ColorTrendBuffer();
    // Held for the copy only: a worker never waits for a drawing.
    const bool held = session.MeasList.Read([&](const auto& colours) {
        // A count of 50 against a list that has just been cleared gives false, and the picture
        // shown so far stays. A count equal to the size is valid, as is 0, which gives an empty
        // copy.
        if (count < 0 || static_cast<size_t>(count) > colours.size())
            return false;
        copy.assign(colours.begin(), colours.begin() + count);
        return true;
    });
    if (!held)
        return;
    // Checked after the copy, so the host's buffer is up to date even if there is no area to draw
    // on.
    if (size.GetWidth() < 1 || size.GetHeight() < 1)
        return;
    img_ColorTrend->SetBitmap(colorTrendGraph.Draw(size.GetWidth(), size.GetHeight(), copy, BackColor::Trend1,
                                                   static_cast<tagDisplayModes>(m_host.ColorMode()),
                                                   m_host.GetLuminanceUnit(), ColorTrendScale(m_host.ColorMode())));
    // The new picture is painted with the loop's next frame (SetBitmap
    // refreshes): a run's refresh comes faster than the screen shows, and a
    // forced paint here painted the whole window for each tick.
}

}  // namespace Chroma
