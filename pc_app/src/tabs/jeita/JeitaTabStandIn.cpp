// The JEITA/VESA tab's contents in their least form: the current values, the
// list, the trend copy, the fixed target frequency, and graph images of a
// fixed size that keep what was drawn last; the views, menus and condition
// controls do nothing.
#include <algorithm>

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "tabs/StandInParts.h"
#include "tabs/jeita/JeitaTab.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

using namespace StandIn;

void JeitaTab::InitializeCenterLeftJEITATab(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    jeitaValueTexts.clear();
    for (int i = 0; i < 2; ++i)
        jeitaValueTexts.push_back(ValueText(panel, column));
    panel->SetSizer(column);
}

void JeitaTab::InitializeJEITAListTrend(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    jeitaDataGrid = MakeGrid(panel, {wxGetTranslation("JEITA_MEASUREMENT_TABLE_JEITA_COL"),
                                     wxGetTranslation("JEITA_MEASUREMENT_TABLE_MEAS_FREQ_COL"),
                                     wxGetTranslation("JEITA_MEASUREMENT_TABLE_ERR_COL")});
    column->Add(jeitaDataGrid, 1, wxEXPAND);
    panel->SetSizer(column);
}

void JeitaTab::MakeContextMenuGraph() {}
void JeitaTab::UpdateJEITADataList(int) {}
void JeitaTab::SetJEITASpeedCmb(double) {}
void JeitaTab::SetJEITAModeRadios(int) {}
void JeitaTab::update_JEITA_Checked(bool, bool, bool) {}
void JeitaTab::UpdateForFlickerStandard() {}
void JeitaTab::RedrawJeitaGraphs() {}

bool JeitaTab::FixedFreqSelected(bool silent)
{
    if (!Settings::IsMX9ADevice)
        return true;
    int mode = 0;
    double target = 0;
    // A target that cannot be read leaves the instrument as it is.
    if (!m_form.GetTargetFrequency(mode, target))
        return true;
    if (m_form.sdk->SetJEITAFlickerParamMX9A(1, target) == 0)
        return true;
    if (!silent && m_form.selectedTab == MainTabJEITA) {
        wxCustomMessageBox box(&m_form, CatalogFormat::FormatTwoDoubles("MSG_ERR_SYNC_EXT_INVALID_SETTING", 0.5, 240),
                               CatalogFormat::FormatText("MSG_TITLE_MEASUREMENT", m_form.GetSelectedTabString()),
                               IconType::Caution, CatalogFormat::Translate("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                               wxCAPTION | wxSTAY_ON_TOP);
        m_form.ShowMessageWithDisable(box);
    }
    return false;
}

void JeitaTab::Add_DataGrid_JEITA(const MX_SDK::JEITA_MeasureData& data, bool refresh)
{
    AppendRow(jeitaDataGrid,
              {Formatter::getJEITA(data), Formatter::getJEITADetectedFreq(data), Formatter::getErrCode(data)});
    if (refresh)
        jeitaDataGrid->MakeCellVisible(jeitaDataGrid->GetNumberRows() - 1, 0);
}

void JeitaTab::Clear_JEITAData()
{
    {
        wxMutexLocker lock(m_form.session()._mutexJEITAList);
        m_form.session().JEITAList.clear();
    }
    EmptyGrid(jeitaDataGrid);
    jeitaTrendCopy.clear();
    Blank(jeitaValueTexts);
    m_form.statusPanel->SetStatusLabel(wxGetTranslation("STATUS_LABEL_READY"));
}

void JeitaTab::DataDisplay_JEITA(MX_SDK::JEITA_MeasureData& data)
{
    jeitaValueTexts[0]->SetLabel(Formatter::getJEITA(data));
    jeitaValueTexts[1]->SetLabel(Formatter::getJEITADetectedFreq(data));
}

void JeitaTab::TrendGraphCopyThenSet_JEITA(long n)
{
    CopyFirst(m_form.session()._mutexJEITAList, m_form.session().JEITAList, n, jeitaTrendCopy);
}

void JeitaTab::ResetSizeChanged_JeitaDataList()
{
    std::fill(jeitaColumnResized.begin(), jeitaColumnResized.end(), false);
}

void JeitaTab::DataGridView_JEITA_UpdateSettings() { ++m_form.tabServiceCalls["DataGridView_JEITA_UpdateSettings"]; }

void JeitaTab::toSpectrumGraphView() {}

void JeitaTab::toJeitaNormalView() {}

wxSize JeitaTab::JeitaSpectrumImageSize() const { return kGraphImageSize; }

void JeitaTab::SetJeitaSpectrumImage(const wxBitmap& image) { jeitaSpectrumImage = image; }

wxSize JeitaTab::JeitaWaveformImageSize() const { return kGraphImageSize; }

void JeitaTab::SetJeitaWaveformImage(const wxBitmap& image) { jeitaWaveformImage = image; }

}  // namespace Chroma
