// The VRR tab's contents in their least form: the measurement-condition
// controls, the list's rows and the graph history's entries per stored
// result; the menu, range button and current data do nothing.
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CLocalePrintf.h"
#include "core/ConstData.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "tabs/StandInParts.h"
#include "tabs/vrr/VrrTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomFloatingPointValidator.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

using namespace StandIn;

void VrrTab::InitializeVRRCurrentData(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxCustomFloatingPointValidator<double> frequencyRule(1);
    frequencyRule.SetAllLimits(0, 200000);
    vrrSamplingFreqText = NumberField(panel, CLocalePrintf("%.1F", FormMain::VRRSamplingFrequency), frequencyRule);
    AddRow(panel, column, wxGetTranslation("VRR_SAMPLING_FREQ_LABEL"), vrrSamplingFreqText);
    // The older series samples at a fixed frequency.
    vrrFixedFrequencyLabel = Caption(panel, CLocalePrintf("%.1F", 3000.0));
    vrrFixedFrequencyLabel->Hide();
    column->Add(vrrFixedFrequencyLabel, 0, wxALL, 3);
    vrrSamplingFreqRangeLabel = Caption(panel, wxString());
    column->Add(vrrSamplingFreqRangeLabel, 0, wxALL, 3);
    wxCustomFloatingPointValidator<double> secondsRule(3);
    secondsRule.SetAllLimits(0, 1000);
    vrrMeasureTimeText = NumberField(panel, CLocalePrintf("%.3F", FormMain::VRRMeasureTime), secondsRule);
    AddRow(panel, column, wxGetTranslation("VRR_MEASURE_TIME_LABEL"), vrrMeasureTimeText);
    vrrMeasureTimeRangeLabel = Caption(panel, wxString());
    column->Add(vrrMeasureTimeRangeLabel, 0, wxALL, 3);
    vrrObservationTimeLabel = Caption(panel, wxString());
    column->Add(vrrObservationTimeLabel, 0, wxALL, 3);
    vrrTrendWindowText = NumberField(panel, CLocalePrintf("%.3F", FormMain::VRRTrendInterval), secondsRule);
    AddRow(panel, column, wxGetTranslation("VRR_WINDOW_VRRF_LABEL"), vrrTrendWindowText);
    // Index 0 is ICDM (3), index 1 the user file (5).
    vrrWeightingFactorCmb = Choice(panel, {m_form.waveformFilterNamesJeita[3], m_form.waveformFilterNamesJeita[5]});
    vrrWeightingFactorCmb->SetSelection(FormMain::VRRFilterSelected == 5 ? 1 : 0);
    AddRow(panel, column, wxGetTranslation("VRR_WEIGHTING_FACTOR_LABEL"), vrrWeightingFactorCmb);
    vrrUserFilePathText =
        new wxCustomTextCtrl(panel, wxID_ANY, Settings::IsWeightingFactorPath, wxDefaultPosition, wxSize(300, 30),
                             TEXT_STYLE_PATH_READONLY, wxDefaultValidator, Fonts::font_text_default);
    column->Add(vrrUserFilePathText, 0, wxALL, 3);
    panel->SetSizer(column);
}

void VrrTab::InitializeVRRListTrend(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // One row per acquisition; columns 6, 7 and 8 hold maximum, minimum and
    // mean luminance.
    vrrDataGrid = new wxCustomGrid(panel, wxID_ANY, wxDefaultPosition, wxSize(600, 220), wxWANTS_CHARS, "grid",
                                   wxString(), Fonts::font_grid, true, false);
    vrrDataGrid->CreateGrid(0, 9);
    column->Add(vrrDataGrid, 1, wxEXPAND);
    panel->SetSizer(column);
}

void VrrTab::DisplayVRRMeasurementTimeRangeLabel(double min, double max)
{
    vrrMeasureTimeRangeLabel->SetLabel(CLocalePrintf("(%0.3f ~ %0.3f)", min, max));
}

void VrrTab::HideVRRMeasurementTimeRangeLabel() { vrrMeasureTimeRangeLabel->SetLabel(wxString()); }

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

void VrrTab::updateVRRControlState(bool measuring)
{
    EnableAll({vrrSamplingFreqText, vrrMeasureTimeText, vrrTrendWindowText, vrrWeightingFactorCmb}, !measuring);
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
