// The waveform tab's contents in their least form: the condition handlers,
// the curve check boxes alone on the graph side, the clearing and trend
// copies of the stores, and graph images of a fixed size that keep what was
// drawn last; the graphs do nothing.
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CLocalePrintf.h"
#include "core/ConfigEnums.h"
#include "core/ConstData.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "tabs/StandInParts.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomFloatingPointValidator.h"
#include "widgets/wxCustomIntegerValidator.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

using namespace StandIn;

namespace {

std::vector<wxString> NumberTexts(const std::vector<int>& numbers)
{
    std::vector<wxString> texts;
    for (int number : numbers)
        texts.push_back(CLocalePrintf("%d", number));
    return texts;
}

constexpr int ID_ORIGINAL_DATA_CHECK = 14006;
constexpr int ID_WEIGHTED_DATA_CHECK = 14005;
constexpr int ID_FIRST_CHANNEL_CHECK = 14024;

wxCustomCheckBox* CurveCheck(wxWindow* parent, int id, bool odd, bool checked)
{
    auto* box = new wxCustomCheckBox(
        parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
        wxGetTranslation(odd ? "NAME_WAVEFORM_CHECK_WEIGHTED_DATA" : "NAME_WAVEFORM_CHECK_ORIGINAL_DATA"));
    box->SetValue(checked);
    return box;
}

}  // namespace

bool WaveformTab::GetWaveformSamplingNumberCmb(int& number)
{
    if (waveformSamplingNumberCmb == nullptr || waveformSamplingNumberCmb->GetSelection() == wxNOT_FOUND)
        return false;
    long value = 0;
    if (!waveformSamplingNumberCmb->GetStringSelection().ToCLong(&value))
        return false;
    number = static_cast<int>(value);
    return true;
}

void WaveformTab::SetWaveformSamplingNumberCmb(int number)
{
    if (waveformSamplingNumberCmb == nullptr || waveformSamplingNumberCmb->IsEmpty())
        return;
    const int index = waveformSamplingNumberCmb->FindString(CLocalePrintf("%d", number));
    waveformSamplingNumberCmb->SetSelection(
        index != wxNOT_FOUND ? index : static_cast<int>(waveformSamplingNumberCmb->GetCount()) - 1);
}

void WaveformTab::SetWaveformWeightingFactorCmb(int filter)
{
    if (waveformWeightingFactorCmb != nullptr && filter >= 0 &&
        filter < static_cast<int>(waveformWeightingFactorCmb->GetCount()))
        waveformWeightingFactorCmb->SetSelection(filter);
}

// Only the curve check boxes: the original and the weighted curve, both
// drawn.
void WaveformTab::InitializeWaveformListTrendOldProbe(wxPanel* panel)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    originalDataCheck = CurveCheck(panel, ID_ORIGINAL_DATA_CHECK, false, true);
    weightedDataCheck = CurveCheck(panel, ID_WEIGHTED_DATA_CHECK, true, true);
    row->Add(originalDataCheck, 0, wxALL, 3);
    row->Add(weightedDataCheck, 0, wxALL, 3);
    panel->SetSizer(row);
}

// Only the curve check boxes: one original and one weighted per series,
// the Y pair drawn.
void WaveformTab::InitializeWaveformListTrendNewProbe(wxPanel* panel)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 10; ++i) {
        const bool luminance = i / 2 == 1;
        waveformChannelChecks.push_back(CurveCheck(panel, ID_FIRST_CHANNEL_CHECK + i, i % 2 == 1, luminance));
        row->Add(waveformChannelChecks.back(), 0, wxALL, 3);
    }
    panel->SetSizer(row);
}

wxCustomCheckBox* WaveformTab::ChannelOriginalCheck(size_t series) const
{
    return 2 * series < waveformChannelChecks.size() ? waveformChannelChecks[2 * series] : nullptr;
}

wxCustomCheckBox* WaveformTab::ChannelWeightedCheck(size_t series) const
{
    return 2 * series + 1 < waveformChannelChecks.size() ? waveformChannelChecks[2 * series + 1] : nullptr;
}

void WaveformTab::Clear_WAVEFORMData()
{
    {
        wxMutexLocker lock(m_form.session()._mutexWAVEFORMList);
        m_form.session().WAVEFORMList.clear();
        m_form.session().WAVEFORMCount.data.clear();
        m_form.session().WAVEFORMFilterCount.data.clear();
        m_form.session().WAVEFORMTimeData.clear();
    }
    waveformTrendCopy = MX_SDK::WaveformData();
    waveformTrendFilterCopy = MX_SDK::WaveformData();
    waveformTrendTimeCopy.clear();
    FormMain::_waveform_last_graph = wxBitmap();
    m_form.session()._waveform_last_result_valid = false;
    m_form.statusPanel->SetStatusLabel(wxGetTranslation("STATUS_LABEL_READY"));
}

void WaveformTab::TrendGraphCopyThenSet_WAVEFORM()
{
    wxMutexLocker lock(m_form.session()._mutexWAVEFORMList);
    waveformTrendCopy = m_form.session().WAVEFORMCount;
    waveformTrendFilterCopy = m_form.session().WAVEFORMFilterCount;
    waveformTrendTimeCopy = m_form.session().WAVEFORMTimeData;
}

void WaveformTab::SwitchWaveformTab()
{
    Clear_WAVEFORMData();
    SelectWaveformLayout(Settings::IsMX9ADevice);
}

void WaveformTab::UpdateWaveformSamplingNumberCmb()
{
    wxChoice* choice = waveformSamplingNumberChoiceOldProbe;
    if (choice == nullptr)
        return;
    const wxString selected = choice->GetStringSelection();
    choice->Clear();
    const std::vector<int>& numbers =
        FormMain::_circuit == 0 ? ConstData::WAVEFORM_SAMPLING_NUMBER_AFE_1 : ConstData::WAVEFORM_SAMPLING_NUMBER_ADC_1;
    for (const wxString& text : NumberTexts(numbers))
        choice->Append(text);
    const int index = choice->FindString(selected);
    choice->SetSelection(index != wxNOT_FOUND ? index : 0);
}

void WaveformTab::UpdateWAVEFORMSettings(bool) { UpdateWaveformSamplingNumberCmb(); }

void WaveformTab::updateWaveformControlState(bool measuring)
{
    EnableAll({waveformSyncModeCheckOldProbe, waveformIntervalText, waveformSamplingNumberChoiceOldProbe,
               waveformWeightingChoiceOldProbe, waveformLowPassTextOldProbe, waveformSensorXRadio, waveformSensorYRadio,
               waveformSensorZRadio, waveformSyncModeCheckNewProbe, waveformSamplingFreqText,
               waveformSamplingNumberChoiceNewProbe, waveformWeightingChoiceNewProbe, waveformLowPassTextNewProbe},
              !measuring);
}

void WaveformTab::radio_Waveform_SensorCheckedChanged(wxCommandEvent& event)
{
    const std::array<wxCustomRadioButton*, 3> radios = WaveformSensorRadios();
    for (size_t sensor = 0; sensor < radios.size(); ++sensor) {
        const bool chosen = radios[sensor] == event.GetEventObject();
        radios[sensor]->SetValue(chosen);
        if (chosen)
            waveformSensor = static_cast<int>(sensor);
    }
}

void WaveformTab::SelectWaveformSensor(int sensor)
{
    if (sensor < 0 || sensor > 2)
        return;
    waveformSensor = sensor;
    if (wxCustomRadioButton* radio = WaveformSensorRadios()[static_cast<size_t>(sensor)])
        radio->SetValue(true);
}

void WaveformTab::OnWeightingFactorSelected(wxCommandEvent& event)
{
    if (auto* choice = dynamic_cast<wxChoice*>(event.GetEventObject()))
        FormMain::WaveformFilterSelected = choice->GetSelection();
    event.Skip();
}

void WaveformTab::OnSamplingNumberSelected(wxCommandEvent& event) { event.Skip(); }

void WaveformTab::checkWaveformSyncModeClick(wxCommandEvent& event) { event.Skip(); }

void WaveformTab::OnWaveformSamplingFreqChanged(wxFocusEvent& event) { event.Skip(); }

void WaveformTab::ResetWaveformSensitivityWF()
{
    if (waveformWeightingFactorCmb != nullptr && waveformWeightingFactorCmb->GetSelection() == WaveformFilter_User)
        waveformWeightingFactorCmb->SetSelection(0);
}

void WaveformTab::UpdateWaveformTrendZoomCmb() {}

void WaveformTab::UpdateWaveformWeightedDataLabelString() {}

void WaveformTab::DataDisplay_WVFM_NewProbe(MX_SDK::Waveform_MeasureData& data) { waveformShownRecord = data; }

void WaveformTab::DataDisplay_WVFM_OldProbe(MX_SDK::Waveform_MeasureData& data) { waveformShownRecord = data; }

void WaveformTab::updateWaveformWeightedInfo(MX_SDK::Waveform_MeasureData*, bool) {}

void WaveformTab::RedrawWaveformGraphs(bool) {}

void WaveformTab::check_DrawWaveformSelect_Click(wxCommandEvent&)
{
    // The draw flags follow the check boxes of the layout in use; the older
    // layout draws series 1 only.
    for (size_t series = 0; series < waveformShowUnweighted.size() && series < waveformShowWeighted.size(); ++series) {
        wxCustomCheckBox* original = nullptr;
        wxCustomCheckBox* weighted = nullptr;
        if (Settings::IsMX9ADevice) {
            original = ChannelOriginalCheck(series);
            weighted = ChannelWeightedCheck(series);
        } else if (series == 1) {
            original = originalDataCheck;
            weighted = weightedDataCheck;
        }
        waveformShowUnweighted[series] = original != nullptr && original->GetValue();
        waveformShowWeighted[series] = weighted != nullptr && weighted->GetValue();
    }
}

wxSize WaveformTab::WaveformSpectrumImageSize() const { return kGraphImageSize; }

void WaveformTab::SetWaveformSpectrumImage(const wxBitmap& image) { waveformSpectrumImage = image; }

wxSize WaveformTab::WaveformGraphImageSize() const { return kGraphImageSize; }

void WaveformTab::SetWaveformGraphImage(const wxBitmap& image) { waveformGraphImage = image; }

}  // namespace Chroma
