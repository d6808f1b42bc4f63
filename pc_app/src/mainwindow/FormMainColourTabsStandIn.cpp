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
#include "core/ConstData.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "tabs/StandInParts.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxDataTabButton.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

using namespace StandIn;

// ---- JEITA/VESA tab --------------------------------------------------------------

void FormMain::InitializeCenterLeftJEITATab(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    jeitaValueTexts.clear();
    for (int i = 0; i < 2; ++i)
        jeitaValueTexts.push_back(ValueText(panel, column));
    panel->SetSizer(column);
}

void FormMain::InitializeJEITAListTrend(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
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

void FormMain::EnableFlickerTab(bool enable)
{
    jeitaTabButton->SetEnabled(enable);
    fmaTabButton->SetEnabled(enable);
    if (!enable && !colorTabButton->isSelected()) {
        // Back to the colour tab, as a release of its button.
        wxMouseEvent fallBack(wxEVT_LEFT_UP);
        fallBack.SetId(ID_COLOR_TAB);
        OnSwitchTab(fallBack);
    }
}

void FormMain::EnableGamma(bool enable)
{
    gammaButton->SetEnabled(enable);
    gammaDisabled = !enable;
}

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

// No data-view tabs yet: the list-and-trend view is the one shown.
bool FormMain::IsTrendGraphVisible(MainTab) const { return true; }

void FormMain::RedrawFmaGraphs() {}

wxString FormMain::GetFlickerTabDialogTitle()
{
    return Settings::FlickerStandards == "VESA" ? wxGetTranslation("MSG_TITLE_VESA_MEASUREMENT")
                                                : wxGetTranslation("MSG_TITLE_JEITA_MEASUREMENT");
}

void FormMain::OnLargeDsp_Close(wxCloseEvent&)
{
    if (largeDisplay != nullptr && largeDisplay->IsShown())
        largeDisplay->Hide();
}


void FormMain::ManualColumnResize()
{
    wxCustomGrid* grid = selectedTab == MainTabJEITA ? jeitaDataGrid
                         : selectedTab == MainTabFMA ? fmaDataGrid
                                                     : colourTab().colorDataGrid;
    if (grid == nullptr)
        return;
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        const bool resizedByUser = selectedTab == MainTabJEITA &&
                                   static_cast<size_t>(col) < jeitaColumnResized.size() &&
                                   jeitaColumnResized[static_cast<size_t>(col)];
        if (!resizedByUser)
            grid->AutoSizeColumn(col);
    }
    grid->ForceRefresh();
}

}  // namespace Chroma
