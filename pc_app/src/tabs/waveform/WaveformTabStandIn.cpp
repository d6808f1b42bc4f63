// The waveform tab's contents in their least form: the measurement-condition
// controls of both layouts, the clearing and trend copies of the stores, and
// graph images of a fixed size that keep what was drawn last; the menus and
// graphs do nothing.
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

constexpr int kOlderLayout = 0;
constexpr int kMx9Layout = 1;

std::vector<wxString> NumberTexts(const std::vector<int>& numbers)
{
    std::vector<wxString> texts;
    for (int number : numbers)
        texts.push_back(CLocalePrintf("%d", number));
    return texts;
}

}  // namespace

void WaveformTab::AddSyncAndIntervalRows(wxPanel* panel, wxSizer* column, WaveformConditionControls& controls)
{
    controls.syncCheckBox = new wxCustomCheckBox(panel, wxID_ANY, wxGetTranslation("WAVEFORM_CHECKBOX_LABEL"),
                                                 wxDefaultPosition, wxDefaultSize, "checkBox");
    column->Add(controls.syncCheckBox, 0, wxALL, 3);
    controls.intervalText =
        NumberField(panel, CLocalePrintf("%d", waveformInterval), wxCustomIntegerValidator<int>(nullptr, 1, 100));
    controls.intervalText->SetMaxLength(3);
    AddRow(panel, column, "Interval", controls.intervalText);
}

void WaveformTab::AddFilterRows(wxPanel* panel, wxSizer* column, WaveformConditionControls& controls,
                                const std::vector<wxString>& filters)
{
    controls.weightingFactorChoice = Choice(panel, filters);
    controls.weightingFactorChoice->Bind(wxEVT_CHOICE, &WaveformTab::OnWeightingFactorSelected, this);
    column->Add(controls.weightingFactorChoice, 0, wxALL, 3);
    controls.lowPassText = NumberField(panel, CLocalePrintf("%d", FormMain::WaveformLowPassFilter),
                                       wxCustomIntegerValidator<int>(nullptr, 1, 1500));
    controls.lowPassText->SetMaxLength(4);
    AddRow(panel, column, wxGetTranslation("WAVEFORM_DATA_LOWPASS_VALUE_LABEL"), controls.lowPassText);
    controls.userFilePathText =
        new wxCustomTextCtrl(panel, wxID_ANY, Settings::IsWeightingFactorPath, wxDefaultPosition, wxSize(300, 30),
                             TEXT_STYLE_PATH_READONLY, wxDefaultValidator, Fonts::font_text_default);
    column->Add(controls.userFilePathText, 0, wxALL, 3);
}

void WaveformTab::InitializeWaveformCurrentDataOldProbe(wxPanel* panel)
{
    WaveformConditionControls& controls = waveformLayouts[kOlderLayout];
    auto* column = new wxBoxSizer(wxVERTICAL);
    AddSyncAndIntervalRows(panel, column, controls);
    const std::vector<int>& numbers =
        FormMain::_circuit == 0 ? ConstData::WAVEFORM_SAMPLING_NUMBER_AFE_1 : ConstData::WAVEFORM_SAMPLING_NUMBER_ADC_1;
    controls.samplingNumberChoice = Choice(panel, NumberTexts(numbers));
    AddRow(panel, column, "N", controls.samplingNumberChoice);
    AddFilterRows(
        panel, column, controls,
        Settings::FlickerStandards == "VESA" ? m_form.waveformFilterNamesVesa : m_form.waveformFilterNamesJeita);
    // The older layout draws series 1 only.
    controls.drawUnweighted.push_back(new wxCustomCheckBox(panel, wxID_ANY,
                                                           wxGetTranslation("WAVEFORM_ORIGINAL_DATA_CHECK"),
                                                           wxDefaultPosition, wxDefaultSize, "checkBox"));
    controls.drawWeighted.push_back(new wxCustomCheckBox(panel, wxID_ANY,
                                                         wxGetTranslation("WAVEFORM_WEIGHTED_DATA_CHECK"),
                                                         wxDefaultPosition, wxDefaultSize, "checkBox"));
    column->Add(controls.drawUnweighted.front(), 0, wxALL, 3);
    column->Add(controls.drawWeighted.front(), 0, wxALL, 3);
    panel->SetSizer(column);
    SelectWaveformLayout(Settings::IsMX9ADevice);
}

void WaveformTab::InitializeWaveformCurrentDataNewProbe(wxPanel* panel)
{
    WaveformConditionControls& controls = waveformLayouts[kMx9Layout];
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxCustomFloatingPointValidator<double> frequencyRule(1);
    frequencyRule.SetAllLimits(0, 200000);
    controls.samplingFreqText =
        NumberField(panel, CLocalePrintf("%.1F", FormMain::WaveformSamplingFreq), frequencyRule);
    auto* frequencyRow = new wxBoxSizer(wxHORIZONTAL);
    waveformFrequencyLabel = Caption(panel, wxGetTranslation("WAVEFORM_DATA_FREQUENCY_FLICKER_LABEL"));
    frequencyRow->Add(waveformFrequencyLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    frequencyRow->Add(controls.samplingFreqText, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(frequencyRow, 0, wxALL, 3);
    AddSyncAndIntervalRows(panel, column, controls);
    controls.samplingNumberChoice = Choice(panel, NumberTexts(ConstData::WAVEFORM_SAMPLING_NUMBER_9A));
    AddRow(panel, column, "N", controls.samplingNumberChoice);
    std::vector<wxString> filters =
        Settings::FlickerStandards == "VESA" ? m_form.waveformFilterNamesVesa : m_form.waveformFilterNamesJeita;
    filters.insert(filters.end(), m_form.waveformCieFilterNames.begin(), m_form.waveformCieFilterNames.end());
    AddFilterRows(panel, column, controls, filters);
    auto* sensors = new wxBoxSizer(wxHORIZONTAL);
    for (int sensor = 0; sensor < 3; ++sensor) {
        auto* radio =
            new wxCustomRadioButton(panel, wxID_ANY, m_form.waveformCurrentDataLabels[static_cast<size_t>(sensor)],
                                    wxDefaultPosition, wxDefaultSize, "radioButton");
        radio->SetValue(sensor == waveformSensor);
        radio->Bind(wxEVT_RADIOBUTTON, &WaveformTab::radio_Waveform_SensorCheckedChanged, this);
        controls.sensorRadios.push_back(radio);
        sensors->Add(radio, 0, wxALL, 2);
    }
    column->Add(sensors);
    // One unweighted and one weighted draw check box per series 0 .. 4.
    auto* draws = new wxFlexGridSizer(2);
    for (size_t series = 0; series < 5; ++series) {
        auto* raw = new wxCustomCheckBox(panel, wxID_ANY, m_form.waveformCurrentDataLabels[series], wxDefaultPosition,
                                         wxDefaultSize, "checkBox");
        auto* weighted = new wxCustomCheckBox(panel, wxID_ANY, m_form.waveformCurrentDataLabels[series],
                                              wxDefaultPosition, wxDefaultSize, "checkBox");
        raw->SetValue(waveformShowUnweighted[series]);
        weighted->SetValue(waveformShowWeighted[series]);
        controls.drawUnweighted.push_back(raw);
        controls.drawWeighted.push_back(weighted);
        draws->Add(raw, 0, wxALL, 2);
        draws->Add(weighted, 0, wxALL, 2);
    }
    column->Add(draws);
    panel->SetSizer(column);
    SelectWaveformLayout(Settings::IsMX9ADevice);
}

void WaveformTab::SelectWaveformLayout(bool mx9Series)
{
    const WaveformConditionControls& controls = waveformLayouts[mx9Series ? kMx9Layout : kOlderLayout];
    waveformSyncCheckBox = controls.syncCheckBox;
    waveformIntervalText = controls.intervalText;
    waveformSamplingFreqText = controls.samplingFreqText;
    waveformSamplingNumberCmb = controls.samplingNumberChoice;
    waveformWeightingFactorCmb = controls.weightingFactorChoice;
    waveformLowPassText = controls.lowPassText;
}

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

void WaveformTab::InitializeWaveformListTrendOldProbe(wxPanel* panel) { panel->SetSizer(new wxBoxSizer(wxVERTICAL)); }

void WaveformTab::InitializeWaveformListTrendNewProbe(wxPanel* panel) { panel->SetSizer(new wxBoxSizer(wxVERTICAL)); }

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
    wxChoice* choice = waveformLayouts[0].samplingNumberChoice;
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
    for (const WaveformConditionControls& c : waveformLayouts) {
        std::vector<wxWindow*> windows = {c.syncCheckBox,         c.intervalText,          c.samplingFreqText,
                                          c.samplingNumberChoice, c.weightingFactorChoice, c.lowPassText};
        windows.insert(windows.end(), c.sensorRadios.begin(), c.sensorRadios.end());
        EnableAll(windows, !measuring);
    }
}

void WaveformTab::radio_Waveform_SensorCheckedChanged(wxCommandEvent& event)
{
    const std::vector<wxCustomRadioButton*>& radios = waveformLayouts[1].sensorRadios;
    for (size_t sensor = 0; sensor < radios.size(); ++sensor) {
        const bool chosen = radios[sensor] == event.GetEventObject();
        radios[sensor]->SetValue(chosen);
        if (chosen)
            waveformSensor = static_cast<int>(sensor);
    }
}

void WaveformTab::OnWeightingFactorSelected(wxCommandEvent& event)
{
    if (auto* choice = dynamic_cast<wxChoice*>(event.GetEventObject()))
        FormMain::WaveformFilterSelected = choice->GetSelection();
    event.Skip();
}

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
    // The draw flags follow the check boxes of the layout in use.
    const WaveformConditionControls& layout = waveformLayouts[Settings::IsMX9ADevice ? 1 : 0];
    for (size_t series = 0; series < waveformShowUnweighted.size(); ++series) {
        const size_t box = Settings::IsMX9ADevice ? series : 0;
        const bool used = Settings::IsMX9ADevice ? true : series == 1;
        if (box < layout.drawUnweighted.size() && layout.drawUnweighted[box] != nullptr)
            waveformShowUnweighted[series] = used && layout.drawUnweighted[box]->GetValue();
        if (box < layout.drawWeighted.size() && layout.drawWeighted[box] != nullptr)
            waveformShowWeighted[series] = used && layout.drawWeighted[box]->GetValue();
    }
}

void WaveformTab::MakeContextMenuWaveformGraph() {}
void WaveformTab::MakeContextMenuWaveformGraphNewProbe() {}
void WaveformTab::MakeContextMenuSpectrumGraph() {}
void WaveformTab::MakeContextMenuSpectrumGraphNewProbe() {}

wxSize WaveformTab::WaveformSpectrumImageSize() const { return kGraphImageSize; }

void WaveformTab::SetWaveformSpectrumImage(const wxBitmap& image) { waveformSpectrumImage = image; }

wxSize WaveformTab::WaveformGraphImageSize() const { return kGraphImageSize; }

void WaveformTab::SetWaveformGraphImage(const wxBitmap& image) { waveformGraphImage = image; }

}  // namespace Chroma
