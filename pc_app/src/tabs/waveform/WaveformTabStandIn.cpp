// The waveform tab's contents in their least form: the condition handlers.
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
    if (waveformWeightingFactorCmb == nullptr || waveformWeightingFactorCmb->IsEmpty())
        return;
    // Codes outside 0 to 7, and the SVM codes on a choice without their
    // entries, select no weighting.
    if (filter < 0 || filter > 7 || filter >= static_cast<int>(waveformWeightingFactorCmb->GetCount())) {
        if (filter == 6 || filter == 7)
            FormMain::WaveformFilterSelected = 0;
        filter = 0;
    }
    waveformWeightingFactorCmb->SetSelection(filter);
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

}  // namespace Chroma
