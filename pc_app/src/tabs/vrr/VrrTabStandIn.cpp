// The VRR tab's results in their least form: the list's rows and the graph
// history's entries per stored result; the menu, range button and current
// data do nothing.
#include <wx/intl.h>

#include "mainwindow/FormMain.h"
#include "tabs/vrr/VrrTab.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

void VrrTab::Clear_VRRData()
{
    {
        wxMutexLocker lock(m_form.session()._mutexVRRList);
        m_form.session().VRRList.clear();
        m_form.session().VRRCount.clear();
    }
    FormMain::VRRGraphHistory.clear();
    m_form.session()._currentVRRSelection = -1;
    m_form.session()._latestVRRSelection = -1;
    m_form.session().VRR_last_result_valid = false;
    m_form.statusPanel->SetStatusLabel(wxGetTranslation("STATUS_LABEL_READY"));
}

void VrrTab::DataDisplay_VRR(int) {}

// One graph-history entry per stored result, as the VRR graph keeps them.
void VrrTab::RedrawVRRGraphs(bool, bool)
{
    size_t results = 0;
    {
        wxMutexLocker lock(m_form.session()._mutexVRRList);
        results = m_form.session().VRRCount.size();
    }
    while (FormMain::VRRGraphHistory.size() < results)
        FormMain::VRRGraphHistory.emplace_back(wxBitmap(), AxisScale(), 0, nullptr);
}

void VrrTab::UpdateVRRRangeButton() {}

// One row per stored result.
void VrrTab::Update_DataGrid_VRR()
{
    if (vrrDataGrid == nullptr)
        return;
    size_t results = 0;
    {
        wxMutexLocker lock(m_form.session()._mutexVRRList);
        results = m_form.session().VRRList.size();
    }
    const int rows = vrrDataGrid->GetNumberRows();
    if (rows > static_cast<int>(results))
        vrrDataGrid->DeleteRows(0, rows - static_cast<int>(results));
    else if (rows < static_cast<int>(results))
        vrrDataGrid->AppendRows(static_cast<int>(results) - rows);
}

void VrrTab::MakeContextMenuVRRGraph() {}

void VrrTab::DataGridView_VRR_UpdateSettings() { ++m_form.tabServiceCalls["DataGridView_VRR_UpdateSettings"]; }

}  // namespace Chroma
