// The FMA tab's contents in their least form: the current value, the list
// and the trend copy; the views and graphs do nothing.
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/Formatter.h"
#include "mainwindow/FormMain.h"
#include "tabs/StandInParts.h"
#include "tabs/fma/FmaTab.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

using namespace StandIn;

void FmaTab::InitializeFmaCurrentData(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    fmaValueText = ValueText(panel, column);
    panel->SetSizer(column);
}

void FmaTab::InitializeFMAListTrend(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    fmaDataGrid = MakeGrid(
        panel, {wxGetTranslation("FMA_MEASUREMENT_TABLE_FMA_COL"), wxGetTranslation("FMA_MEASUREMENT_TABLE_ERR_COL")});
    column->Add(fmaDataGrid, 1, wxEXPAND);
    panel->SetSizer(column);
}

void FmaTab::Add_DataGrid_FMA(const MX_SDK::FMA_MeasureData& data, bool refresh)
{
    AppendRow(fmaDataGrid, {Formatter::getFMA(data), Formatter::getErrCode(data)});
    if (refresh)
        fmaDataGrid->MakeCellVisible(fmaDataGrid->GetNumberRows() - 1, 0);
}

void FmaTab::Clear_FMAData()
{
    {
        wxMutexLocker lock(m_form.session()._mutexFMAList);
        m_form.session().FMAList.clear();
    }
    EmptyGrid(fmaDataGrid);
    fmaTrendCopy.clear();
    fmaValueText->SetLabel(kBlank);
    m_form.statusPanel->SetStatusLabel(wxGetTranslation("STATUS_LABEL_READY"));
}

void FmaTab::DataDisplay_FMA(MX_SDK::FMA_MeasureData& data) { fmaValueText->SetLabel(Formatter::getFMA(data)); }

void FmaTab::TrendGraphCopyThenSet_FMA(long n)
{
    CopyFirst(m_form.session()._mutexFMAList, m_form.session().FMAList, n, fmaTrendCopy);
}

void FmaTab::RedrawFmaGraphs() {}

void FmaTab::DataGridView_FMA_UpdateSettings() { ++m_form.tabServiceCalls["DataGridView_FMA_UpdateSettings"]; }

void FmaTab::toFMATrendGraphView() {}

}  // namespace Chroma
