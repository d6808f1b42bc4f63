// The FMA tab: the current value of the newest result, the view and command
// buttons, the data list with one row per result and the trend graph.
#include "tabs/fma/FmaTab.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "measurement/MeasurementSession.h"
#include "measurement/TabHost.h"
#include "tabs/DataGrids.h"
#include "tabs/GraphMenus.h"
#include "tabs/GridRowColour.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxListDataButton.h"

namespace Chroma {

namespace {

// Shown in place of the value until there is a result, and again when the list is empty.
const wxString kBlank = "----";
const wxColour kListBackground(50, 50, 50);
// Size of the first trend picture only. An eighth of it serves as the graph's minimum, which
// integer division makes 100 by 31; later pictures follow the control's size.
constexpr int kFirstTrendWidth = 800, kFirstTrendHeight = 250;

// Creates a text label and gives it its font in one step. The parent window owns the label, so
// callers may drop the pointer.
wxCustomStaticText* Label(wxWindow* parent, int id, const wxString& text, const wxFont& font,
                          const wxSize& size = wxDefaultSize, long style = 0)
{
    auto* label = new wxCustomStaticText(parent, id, text, wxDefaultPosition, size, style, "label");
    label->SetFont(font);
    return label;
}

}  // namespace

FmaTab::FmaTab(TabHost& host) : m_host(host) {}

// ---- Building ------------------------------------------------------------------

bool FmaTab::InitializeFmaCurrentData(wxPanel* panel)
{
    panel->SetForegroundColour(*wxWHITE);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(5, 10);

    auto* title = new wxBoxSizer(wxHORIZONTAL);
    wxCustomStaticText* caption = Label(panel, 13006, wxGetTranslation("FMA_DATA_LABEL"), Fonts::font_labels);
    title->Add(m_host.CreateBar(panel, caption), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    title->Add(caption, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(title, 0, wxLEFT, 5);
    column->Add(5, 5);

    // The border is made of two panels: the grey frame shows through the 2 pixel margin around the
    // black face, which carries the texts.
    auto* frame = new wxPanel(panel, wxID_ANY);
    frame->SetBackgroundColour(CustomColor::CustomGray3);
    auto* face = new wxPanel(frame, wxID_ANY);
    face->SetBackgroundColour(*wxBLACK);
    face->SetForegroundColour(*wxWHITE);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(10, 0);
    wxCustomStaticText* name = Label(face, 13007, wxGetTranslation("FMA_DATA_FMA_LABEL"), Fonts::font_fma_cd_label);
    row->Add(name, 0, wxTOP, 29);
    row->Add(5, 0);
    // Decision of the layout: the value keeps its place; a wider text grows
    // the label rather than being cut.
    fmaValueLabel = Label(face, 13008, kBlank, Fonts::font_fma_cd_value, wxSize(320, 45),
                          wxALIGN_RIGHT | wxST_NO_AUTORESIZE | wxBORDER_NONE);
    // The label already has its value font, so the measured height is the one really needed. A
    // text height of 52 gives a minimum of 52, one of 38 leaves it at 45.
    fmaValueLabel->SetMinSize(wxSize(320, std::max(45, fmaValueLabel->GetTextExtent("0123456789.-").y)));
    // The only item in the row with a proportion, so spare width goes to the value and the unit
    // stays at the right edge.
    row->Add(fmaValueLabel, 1, wxTOP | wxBOTTOM, 18);
    row->Add(5, 0);
    row->Add(Label(face, 13009, wxGetTranslation("FMA_DATA_PERCENT_LABEL"), Fonts::font_fma_cd_unit), 0, wxTOP, 25);
    row->Add(20, 0);
    face->SetSizer(row);
    auto* border = new wxBoxSizer(wxVERTICAL);
    border->Add(face, 1, wxEXPAND | wxALL, 2);
    frame->SetSizer(border);
    column->Add(frame, 0, wxEXPAND);
    panel->SetSizer(column);
    return true;
}

// Stacks the button row, the list panel and the graph panel. The last two share the remaining
// height equally, and either gets all of it when FMADsp_Select hides the other.
bool FmaTab::InitializeFMAListTrend(wxPanel* panel)
{
    panel->SetForegroundColour(*wxWHITE);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Kept as a member because FMADsp_Select lays out this sizer again after showing or hiding a
    // panel.
    m_listTrendSizer = column;
    fmaViewSwitchPanel = new wxPanel(panel, wxID_ANY);
    InitializeFmaViewSwitch(fmaViewSwitchPanel);
    column->Add(fmaViewSwitchPanel, 0, wxEXPAND);

    fmaListPanel = new wxPanel(panel, ID_LIST_PANEL, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    fmaListPanel->SetBackgroundColour(kListBackground);
    fmaDataGrid =
        new wxCustomGrid(fmaListPanel, ID_DATA_GRID, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_NONE,
                         "grid", wxGetTranslation("TABLE_NUM_COL"), Fonts::font_grid, false, true);
    fmaDataGrid->SetDefaultCellTextColor(*wxWHITE);
    // Created without rows or columns; DataGridView_FMA_Setting below appends the columns from
    // FmaColumns.
    fmaDataGrid->CreateGrid(0, 0, wxGrid::wxGridSelectCells);
    fmaDataGrid->SetEditableColumns(kCommentColumn);
    m_host.dataGrids().BindDataGrid(fmaDataGrid);
    fmaDataGrid->SetDefaultCellFormat(wxCustomGrid::CellRight);
    fmaDataGrid->setEnableCustomBackgroundLable(true);
    fmaDataGrid->SetLabelBackgroundColour(*wxBLACK);
    if (wxCustomControlUtils::NeedsCompatibilityFix()) {
        fmaDataGrid->SetDefaultRenderer(new wxCustomGridCellRenderer(false));
        fmaDataGrid->setRowLabelBackgroundColor(*wxBLACK);
    }
    auto* listBorder = new wxBoxSizer(wxVERTICAL);
    listBorder->Add(fmaDataGrid, 1, wxEXPAND | wxALL, 1);
    fmaListPanel->SetSizer(listBorder);
    column->Add(fmaListPanel, 1, wxEXPAND);
    DataGridView_FMA_Setting();

    fmaGraphPanel = new wxPanel(panel, wxID_ANY);
    fmaGraphPanel->SetBackgroundColour(kListBackground);
    fmaTrendBitmap = new wxCustomGenericStaticBitmap(
        fmaGraphPanel, ID_TREND_BITMAP, fmaTrendGraph.Gridline(kFirstTrendWidth, kFirstTrendHeight, 0, 5, 0, *wxBLACK),
        wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "graph");
    // The graph follows its panel, never the size of its first picture.
    fmaTrendBitmap->SetMinSize(wxSize(kFirstTrendWidth / 8, kFirstTrendHeight / 8));
    m_host.graphMenus().BindGraph(fmaTrendBitmap);
    auto* graphBorder = new wxBoxSizer(wxVERTICAL);
    // The 1 pixel margin lets the panel's background show as a thin line around the graph, as it
    // does around the grid.
    graphBorder->Add(fmaTrendBitmap, 1, wxEXPAND | wxALL, 1);
    fmaGraphPanel->SetSizer(graphBorder);
    column->Add(fmaGraphPanel, 1, wxEXPAND);
    panel->SetSizer(column);
    return true;
}

// Fills the row with the three view buttons on the left and save and clear on the right, and binds
// their handlers.
bool FmaTab::InitializeFmaViewSwitch(wxPanel* panel)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Does what the three view buttons have in common: creating, placing and binding. Clicks go to
    // the tab, the wheel goes to the host.
    auto view = [&](int id, const char* key, int position) {
        auto* button = new wxListDataButton(panel, id, wxGetTranslation(key), position, *wxBLACK, wxSize(124, 46));
        // The margin is above the view buttons but below save and clear. The row is 10 + 46 = 56
        // high, so the view buttons reach down to the list while the 44 high command buttons end
        // 12 pixels above it.
        row->Add(button, 0, wxTOP, 10);
        button->Bind(wxEVT_LEFT_DOWN, &FmaTab::Btn_FmaDsp_Click, this);
        button->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
        return button;
    };
    fmaListTrendButton = view(ID_LIST_TREND_BUTTON, "FMA_MEASUREMENT_LIST_TREND_TAB", 0);
    fmaListButton = view(ID_LIST_BUTTON, "FMA_MEASUREMENT_LIST_TAB", 1);
    fmaTrendButton = view(ID_TREND_BUTTON, "FMA_MEASUREMENT_TREND_TAB", 2);
    row->AddStretchSpacer(1);
    fmaSaveButton = new wxCustomButton(panel, ID_SAVE_BUTTON, wxGetTranslation("FMA_MEASUREMENT_SAVE_BUTTON"), "save",
                                       *wxBLACK, wxSize(100, 44));
    row->Add(fmaSaveButton, 0, wxBOTTOM, 10);
    row->Add(10, 0);
    fmaClearButton = new wxCustomButton(panel, ID_CLEAR_BUTTON, wxGetTranslation("FMA_MEASUREMENT_CLEAR_BUTTON"),
                                        "clear", *wxBLACK, wxSize(100, 44));
    row->Add(fmaClearButton, 0, wxBOTTOM, 10);
    fmaSaveButton->Bind(wxEVT_LEFT_UP, &FmaTab::OnFmaSaveClick, this);
    fmaClearButton->Bind(wxEVT_LEFT_UP, &FmaTab::OnFmaListClear, this);
    fmaSaveButton->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    fmaClearButton->Bind(wxEVT_MOUSEWHEEL, &TabHost::common_MouseWheel, &m_host);
    // Both panels are visible after building, so marking the combined button is enough and
    // FMADsp_Select need not run.
    fmaListTrendButton->selected(true);
    panel->SetSizer(row);
    return true;
}

// ---- Views -------------------------------------------------------------------------

void FmaTab::Btn_FmaDsp_Click(wxMouseEvent& event)
{
    // The id of the event tells which view is meant; other ids leave the tab as it is.
    wxListDataButton* pressed = event.GetId() == ID_LIST_TREND_BUTTON ? fmaListTrendButton
                                : event.GetId() == ID_LIST_BUTTON     ? fmaListButton
                                : event.GetId() == ID_TREND_BUTTON    ? fmaTrendButton
                                                                      : nullptr;
    if (pressed == nullptr)
        return;
    // Switching and redrawing are skipped when the view is already shown; the focus is set in both
    // cases.
    if (!pressed->isSelected()) {
        for (wxListDataButton* button : {fmaListTrendButton, fmaListButton, fmaTrendButton})
            button->selected(button == pressed);
        // Reads the choice from the buttons, so they must be set before this call.
        FMADsp_Select();
    }
    // Comes after FMADsp_Select, which moves the focus to the grid.
    pressed->SetFocus();
}

// The buttons are the only record of the view, so this is valid once InitializeFmaViewSwitch has
// created them.
bool FmaTab::IsTrendShown() const { return fmaListTrendButton->isSelected() || fmaTrendButton->isSelected(); }

// Shows the panels that belong to the selected button and draws the graph at its new size. Callers
// change the buttons first, then call this.
void FmaTab::FMADsp_Select()
{
    // The flag lives in the host and stays set until the layout and the redraw are done.
    m_host.ViewSwitching() = true;
    // With only the list button selected, list is true and trend false; with the combined button
    // both are true.
    const bool list = !fmaTrendButton->isSelected();
    const bool trend = IsTrendShown();
    fmaListPanel->Show(list);
    fmaGraphPanel->Show(trend);
    // Shares out the height between the panels; the two calls that follow then size the grid and
    // the graph inside them.
    m_listTrendSizer->Layout();
    // The panels' own layout now, so that the graph is drawn at its new size.
    fmaListPanel->Layout();
    fmaGraphPanel->Layout();
    fmaDataGrid->Refresh();
    fmaListPanel->Refresh();
    fmaGraphPanel->Refresh();
    fmaDataGrid->SetFocus();
    if (trend) {
        fmaTrendBitmap->Refresh();
        // Valid only after the layouts above; read earlier, it would give the size from the
        // previous view.
        const wxSize size = fmaTrendBitmap->GetSize();
        if (size.x > 0 && size.y > 0) {
            fmaTrendBitmap->SetBitmap(fmaTrendGraph.Gridline(size.x, size.y, 0, 4, 1, *wxBLACK));
            fmaTrendBitmap->Refresh();
        }
        // Replaces the bare grid lines with the curve of the present results.
        RedrawFmaGraphs();
    }
    m_host.ViewSwitching() = false;
}

// Leaves only the trend button selected, so FMADsp_Select hides the list and gives the graph the
// full height.
void FmaTab::toFMATrendGraphView()
{
    fmaListTrendButton->selected(false);
    fmaListButton->selected(false);
    fmaTrendButton->selected(true);
    FMADsp_Select();
}

// ---- List ----------------------------------------------------------------------------

void FmaTab::DataGridView_FMA_Setting()
{
    fmaDataGrid->ClearGrid();
    const auto& columns = FmaColumns::All();
    // Adds to the columns the grid has, so it relies on the grid having none, as CreateGrid(0, 0)
    // leaves it.
    fmaDataGrid->AppendCols(static_cast<int>(columns.size()));
    for (int col = 0; col < static_cast<int>(columns.size()); ++col)
        fmaDataGrid->SetColLabelValue(col, ListColumnTitle(columns[static_cast<size_t>(col)].titleKey));
    // A second pass, after the titles are set, because the fitted width depends on the title.
    for (int col = 0; col < static_cast<int>(columns.size()); ++col)
        if (columns[static_cast<size_t>(col)].fitsTitle)
            fmaDataGrid->AutoSizeColLabelSize(col);
}

// Appends one result as the last row and fills it from the column table. Rows must follow the
// order of FMAList, since DataGridView_FMA_UpdateSettings matches them by index. The value label
// and the graph are not touched here.
void FmaTab::Add_DataGrid_FMA(const MX_SDK::FMA_MeasureData& data, bool scrollToRow)
{
    fmaDataGrid->AppendRows(1);
    // With 7 rows before the call, the new row has index 7 and the label 8.
    const int row = fmaDataGrid->GetNumberRows() - 1;
    fmaDataGrid->SetRowLabelValue(row, wxString::Format("%d", row + 1));
    const auto& columns = FmaColumns::All();
    for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
        const auto& column = columns[static_cast<size_t>(col)];
        // Columns without a shown function are left empty.
        if (column.shown != nullptr)
            fmaDataGrid->SetCellValue(row, col, column.shown(data));
        if (column.leftAligned)
            fmaDataGrid->SetCellFormat(row, col, wxCustomGrid::CellLeft);
    }
    // Only a result whose code is not OK changes the row's text colour; the error type selects
    // which one.
    if (!MX_SDK::MXSDK::isOK(data.getErrCode()))
        ChangeDataGridRowTextColor(fmaDataGrid, row, data.getErrType());
    // An interval run leaves the scroll position alone, whatever the caller passes.
    if (scrollToRow && !m_host.session().IntervalFlg)
        fmaDataGrid->MakeRowVisible(row);
    fmaDataGrid->SetRowInitialState(row);
}

void FmaTab::DataDisplay_FMA(MX_SDK::FMA_MeasureData& data) { fmaValueLabel->SetLabel(Formatter::getFMA(data)); }

// Brings the value label back in line with the list, for example after it was emptied. It takes
// the text from the grid instead of formatting a record again.
void FmaTab::UpdateCurrentData_Fma()
{
    const int rows = fmaDataGrid->GetNumberRows();
    // Only an empty grid sets the ready status; with rows present the status is left alone.
    if (rows == 0) {
        fmaValueLabel->SetLabel(kBlank);
        m_host.SetStatus(wxGetTranslation("STATUS_LABEL_READY"));
        return;
    }
    // Relies on column 0 holding the FMA value and on the newest result being the last row.
    fmaValueLabel->SetLabel(fmaDataGrid->GetCellValue(rows - 1, 0));
}

// ---- Graph -----------------------------------------------------------------------------

void FmaTab::RedrawFmaGraphs()
{
    const wxSize size = fmaTrendBitmap->GetSize();
    MeasurementSession& session = m_host.session();
    // During a run the list can grow while the graph is drawn, so the drawing works on a copy.
    // Outside a run it reads the list directly.
    if (session.IntervalFlg || session.ContinueFlg) {
        long count = 0;
        // The size is read in one step and the copy made in another. If the list shrinks in
        // between, TrendGraphCopyThenSet_FMA notices and draws nothing.
        count = static_cast<long>(session.FMAList.Size());
        TrendGraphCopyThenSet_FMA(count);
    } else {
        session.FMAList.Read(
            [&](auto& fmas) { fmaTrendBitmap->SetBitmap(fmaTrendGraph.Draw(size.x, size.y, fmas, *wxBLACK)); });
    }
    fmaTrendBitmap->Refresh();
    fmaDataGrid->Update();
    fmaDataGrid->Refresh();
}

// Draws the first count results. The list is held just while they are copied to fmaTrendCopy, and
// the slower drawing follows after its release.
void FmaTab::TrendGraphCopyThenSet_FMA(long count)
{
    const wxSize size = fmaTrendBitmap->GetSize();
    const bool held = m_host.session().FMAList.Read([&](const auto& fmas) {
        // Guards the iterator arithmetic below: count must lie between 0 and the size, both
        // included. A count of 20 with 15 results left is refused.
        if (count < 0 || fmas.size() < static_cast<size_t>(count))
            return false;
        fmaTrendCopy.assign(fmas.begin(), fmas.begin() + count);
        return true;
    });
    // The last picture stays on the screen when the copy was refused.
    if (!held)
        return;
    fmaTrendBitmap->SetBitmap(fmaTrendGraph.Draw(size.x, size.y, fmaTrendCopy, *wxBLACK));
    fmaTrendBitmap->Refresh();
}

// Writes the date cells again in the present date format. The dates are collected while the list
// is held and put into the grid afterwards, so the list is not blocked by grid work.
void FmaTab::DataGridView_FMA_UpdateSettings()
{
    std::vector<wxString> dates;
    {
        MeasurementSession& session = m_host.session();
        session.FMAList.Read([&](auto& fmas) {
            // Grid and list may differ in length during a run, so only the rows both have are
            // handled: 8 rows and 10 results give 8 dates.
            const size_t rows = std::min(static_cast<size_t>(fmaDataGrid->GetNumberRows()), fmas.size());
            for (size_t i = 0; i < rows; ++i)
                dates.push_back(Formatter::FormatDate(fmas[i].getDate()));
        });
    }
    // Entry i of the dates belongs to row i, because both follow the order of the list.
    for (size_t i = 0; i < dates.size(); ++i)
        fmaDataGrid->SetCellValue(static_cast<int>(i), kDateColumn, dates[i]);
}

// The FMA columns sized by hand are not remembered: nothing to clear.
void FmaTab::ResetSizeChanged_FMADataList() { fmaColumnSized.fill(false); }

}  // namespace Chroma
