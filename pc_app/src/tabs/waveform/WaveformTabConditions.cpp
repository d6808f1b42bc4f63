// The waveform tab's measurement conditions: the sampling numbers each
// instrument offers, the MX-9A sampling-frequency check, the weighting
// choice and the controls it shows, the sensor radios, the enable rules,
// the layout switch. The measurement control reads what is set here.
#include <algorithm>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/AppConfig.h"
#include "core/CLocalePrintf.h"
#include "core/ConfigEnums.h"
#include "core/ConstData.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "measurement/MeasurementSession.h"
#include "measurement/TabHost.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomRadioButtonExtended.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// wxGetTranslation gives back the key itself when the active catalogue has no entry for it, so an
// untranslated message shows its key.
wxString Tr(const char* key) { return wxGetTranslation(key); }

// Takes null so that callers can name a control of either layout without first checking whether it
// was built. EnableIf follows the same rule.
void ShowIf(wxWindow* window, bool show)
{
    if (window != nullptr)
        window->Show(show);
}

void EnableIf(wxWindow* window, bool enable)
{
    if (window != nullptr)
        window->Enable(enable);
}

// Shows or hides the items one by one and does not lay the sizer out again. The caller has to run
// Layout on the panel afterwards, as WeightingFactorSelected does at its end.
void ShowSizerItems(wxSizer* sizer, bool show)
{
    if (sizer == nullptr)
        return;
    for (wxSizerItem* item : sizer->GetChildren())
        item->Show(show);
}

// The list whose index means the same number in the shorter list the
// choice may hold.
const std::vector<int>& FullSamplingList(int circuit)
{
    if (Settings::IsMX9ADevice)
        return ConstData::WAVEFORM_SAMPLING_NUMBER_9A;
    return circuit != 0 ? ConstData::WAVEFORM_SAMPLING_NUMBER_ADC_1 : ConstData::WAVEFORM_SAMPLING_NUMBER_AFE_1;
}

// A store without the luminance key and one whose series holds no values both count as empty. find
// is used because the store is const and operator[] would have to insert the key. The callers run
// it inside the list's Read or Update.
bool LuminanceSeriesEmpty(const MX_SDK::WaveformData& store)
{
    const auto series = store.data.find(MX_SDK::kLuminanceSeries);
    return series == store.data.end() || series->second.empty();
}

}  // namespace

// Guards the captions and the SVM controls: while a result is on screen they go on describing that
// result, and only without one do they follow the condition controls.
bool WaveformTab::HasNoWaveformResult() { return !HasWaveformResult(); }

// Without an SDK object the instrument counts as not supporting the expanded numbers, so the
// shorter list of the circuit is offered. The MX-9A has a single list, whatever the circuit.
const std::vector<int>& WaveformTab::OfferedSamplingNumbers() const
{
    if (Settings::IsMX9ADevice)
        return ConstData::WAVEFORM_SAMPLING_NUMBER_9A;
    const bool expanded = m_host.Sdk() != nullptr && m_host.Sdk()->IsExpandedSamplingNumberSupported();
    if (m_host.session().conditions()._circuit == 1)
        return expanded ? ConstData::WAVEFORM_SAMPLING_NUMBER_ADC_1 : ConstData::WAVEFORM_SAMPLING_NUMBER_ADC_2;
    return expanded ? ConstData::WAVEFORM_SAMPLING_NUMBER_AFE_1 : ConstData::WAVEFORM_SAMPLING_NUMBER_AFE_2;
}

// Keeps the position of the selection across the rebuild, not the number, so the same index may
// stand for another number after a circuit change. The condition is therefore written again at the
// end.
void WaveformTab::UpdateWaveformSamplingNumberCmb()
{
    wxChoice* choice = waveformSamplingNumberCmb;
    if (choice == nullptr)
        return;
    // Read before the list is cleared, because clearing a wxChoice also drops its selection.
    const int remembered = choice->GetSelection();
    std::vector<wxString> texts;
    for (int number : OfferedSamplingNumbers())
        texts.push_back(CLocalePrintf("%d", number));
    ClearSamplingNumber();
    AppendSamplingNumber(texts);
    // A shorter new list pulls the index back to its last entry: with index 6 remembered and 5
    // entries now, min(6, 4) selects entry 4. With nothing selected before, the choice stays
    // unselected.
    if (remembered != wxNOT_FOUND)
        choice->SetSelection(std::min(remembered, static_cast<int>(choice->GetCount()) - 1));
    // wxChoice::SetSelection raises no event, so the stored condition has to be brought in step by
    // hand.
    SamplingNumberSelected(0);
}

// Turns the selected index into a number through the full list, not by parsing the entry's text.
// This holds only while the shorter list is the beginning of the full one. On false, number is
// left untouched.
bool WaveformTab::GetWaveformSamplingNumberCmb(int& number)
{
    if (waveformSamplingNumberCmb == nullptr || waveformSamplingNumberCmb->IsEmpty())
        return false;
    const std::vector<int>& numbers = FullSamplingList(m_host.session().conditions()._circuit);
    // No selection reads as the last number the choice offers, not the
    // longer list's last.
    const int held =
        std::min(static_cast<int>(waveformSamplingNumberCmb->GetCount()), static_cast<int>(numbers.size()));
    // With 4 entries in the choice and 6 in the full list, held is 4. No selection, or an index of
    // 4 or more, then reads as index 3, the last entry the user can see.
    int index = waveformSamplingNumberCmb->GetSelection();
    if (index < 0 || index >= held)
        index = held - 1;
    number = numbers[static_cast<size_t>(index)];
    return true;
}

// Selects a number by its position in the full list.
void WaveformTab::SetWaveformSamplingNumberCmb(int number)
{
    if (waveformSamplingNumberCmb == nullptr)
        return;
    const std::vector<int>& numbers = FullSamplingList(m_host.session().conditions()._circuit);
    const auto found = std::find(numbers.begin(), numbers.end(), number);
    const int index = static_cast<int>(found - numbers.begin());
    // The number may be unknown, or known but beyond what the choice offers, such as index 5 with
    // 4 entries. Both cases, and an empty choice, rebuild the entries and keep the old position
    // instead of selecting the number asked for.
    if (found == numbers.end() || index >= static_cast<int>(waveformSamplingNumberCmb->GetCount())) {
        UpdateWaveformSamplingNumberCmb();
        return;
    }
    waveformSamplingNumberCmb->SetSelection(index);
    SamplingNumberSelected(0);
}

// Copies the number shown into the session's conditions, where the measurement reads it. An empty
// choice leaves the condition as it was.
void WaveformTab::SamplingNumberSelected(int)
{
    int number = 0;
    if (GetWaveformSamplingNumberCmb(number) && number != m_host.session().conditions().WaveformSamplingNumber)
        m_host.session().conditions().WaveformSamplingNumber = number;
}

void WaveformTab::OnSamplingNumberSelected(wxCommandEvent&) { SamplingNumberSelected(0); }

void WaveformTab::checkWaveformSyncModeClick(wxCommandEvent&)
{
    // A missing check box counts as sync off. The control state is refreshed afterwards because
    // sync disables the interval, sampling frequency and sampling number.
    m_host.session().conditions().WaveformSyncMode =
        waveformSyncCheckBox != nullptr && waveformSyncCheckBox->GetValue() ? 1 : 0;
    updateWaveformControlState(false);
}

void WaveformTab::OnWaveformSamplingFreqChanged(wxFocusEvent& event)
{
    if (m_host.IsClosing())
        return;
    // The box takes the focus; giving it back raises this event again.
    if (samplingFreqBoxShown || waveformSamplingFreqText == nullptr) {
        event.Skip();
        return;
    }
    // ToCDouble expects a decimal point whatever the interface language. Text it can't parse is
    // checked as 0.
    double value = 0.0;
    if (!waveformSamplingFreqText->GetValue().ToCDouble(&value))
        value = 0.0;
    if (Settings::IsMX9ADevice && Formatter::isInvalid_SamplingFreq(value, m_host.session().conditions()._circuit)) {
        // Noted before the box opens, since the box takes the focus and the graph that had just
        // received it could no longer be found.
        wxWindow* focused = wxWindow::FindFocus();
        std::vector<wxWindow*> focusedGraphs;
        for (wxWindow* graph : {static_cast<wxWindow*>(waveformTrendGraphNewProbe),
                                static_cast<wxWindow*>(waveformSpectrumGraphNewProbe)})
            if (graph != nullptr && graph == focused)
                focusedGraphs.push_back(graph);
        // Set before the box is built, so that focus events raised while it is up take the early
        // exit above and can't open a second box.
        samplingFreqBoxShown = true;
        {
            wxCustomMessageBox box(m_host.HostWindow(), Tr("MSG_ERR_VRR_INVALID_SAMPLING_FREQ"),
                                   Tr("MSG_TITLE_WAVEFORM_MEASUREMENT"), IconType::Caution, Tr("MSG_CONF_OK"),
                                   wxEmptyString, wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
            m_host.ShowMessageWithDisable(box);
        }
        // Cleared only after the inner block has destroyed the box, so focus changes caused by its
        // closing still skip the check.
        samplingFreqBoxShown = false;
        // A press on a graph can be what moved the focus out of the field, and the box may then
        // swallow the release. A left-button release is therefore sent to that graph, deferred
        // until this focus event has been dealt with, so that the graph does not stay in a drag.
        m_host.HostWindow()->CallAfter([focusedGraphs] {
            for (wxWindow* graph : focusedGraphs) {
                wxMouseEvent up(wxEVT_LEFT_UP);
                up.SetEventObject(graph);
                up.SetId(graph->GetId());
                graph->GetEventHandler()->AddPendingEvent(up);
            }
        });
    }
    // The native text control needs to see its focus events too, so the event is passed on whether
    // or not the value was refused.
    event.Skip();
}

// Reads the radios in the order X, Y, Z and falls back to 1 (Y) when none is set, as after a
// switch to circuit 1. Both the working sensor and the one kept for the settings follow.
void WaveformTab::radio_Waveform_SensorCheckedChanged(wxCommandEvent&)
{
    int sensor = 1;
    if (waveformSensorXRadio != nullptr && waveformSensorXRadio->GetValue())
        sensor = 0;
    else if (waveformSensorYRadio != nullptr && waveformSensorYRadio->GetValue())
        sensor = 1;
    else if (waveformSensorZRadio != nullptr && waveformSensorZRadio->GetValue())
        sensor = 2;
    waveformSensor = waveformSensorSetting = sensor;

    bool redraw = false;
    m_host.session().WAVEFORMList.Update([&](auto&, auto& wave) {
        MX_SDK::WaveformData& store = wave.raw;
        // Only a store without a luminance series takes the new sensor and unit. A measured series
        // keeps the ones it was stored with, so it is not relabelled by a later click.
        if (LuminanceSeriesEmpty(store)) {
            store.conversionFlag = sensor;
            store.luminanceUnit = m_host.GetLuminanceUnit();
            redraw = true;
        }
    });
    // Drawn after Update has returned, so that the list is not held during the drawing.
    if (redraw)
        RedrawWaveformGraphs(false);
}

void WaveformTab::SelectWaveformSensor(int sensor)
{
    if (sensor < 0 || sensor > 2)
        return;
    waveformSensor = waveformSensorSetting = sensor;
    // The radios are ordered by sensor code, so the code serves as the index: 2 picks the Z radio.
    if (wxCustomRadioButton* radio = WaveformSensorRadios()[static_cast<size_t>(sensor)])
        radio->SetValue(true);
}

void WaveformTab::OnWeightingFactorSelected(wxCommandEvent&)
{
    WeightingFactorSelected(0);
    // The label names the weighting of the data shown, so it follows the choice only while there
    // is no result.
    if (HasNoWaveformResult())
        UpdateWaveformWeightedDataLabelString();
}

void WaveformTab::SetWaveformWeightingFactorCmb(int filter)
{
    if (waveformWeightingFactorCmb == nullptr || waveformWeightingFactorCmb->IsEmpty())
        return;
    // The older choice has no SVM entries: their codes select no weighting.
    if (filter < 0 || filter > 7 || filter >= static_cast<int>(waveformWeightingFactorCmb->GetCount()))
        filter = 0;
    // The selection is set without an event, so the dependent controls are updated by the direct
    // call below.
    waveformWeightingFactorCmb->SetSelection(filter);
    WeightingFactorSelected(0);
}

// Applies the chosen weighting in a fixed order: store it, put the captions back to the flicker
// wording, let the branch of the selection show its own controls, then lay out and redraw.
void WaveformTab::WeightingFactorSelected(int)
{
    const int selection = GetWeightingFactorSelected();
    // An unchanged index normally needs no work. After a change of model family the same index
    // must still be applied, because the controls of the other layout have not been set for it.
    // The flag is not cleared here.
    if (selection == m_host.session().conditions().WaveformFilterSelected && !deviceModelChanged)
        return;
    m_host.session().conditions().WaveformFilterSelected = selection;
    // Hidden first for every selection; only the SVM branch may show it again.
    ShowIf(waveformWeightingAsteriskNewProbe, false);

    const bool noResult = HasNoWaveformResult();
    // Takes back what an earlier SVM selection may have left, so the branches below need only add
    // to it. With a result on screen this is skipped and its captions stay.
    if (noResult) {
        if (waveformFlickerCaption != nullptr)
            waveformFlickerCaption->SetLabel(Tr("WAVEFORM_FLICKER_UPDATED_LABEL"));
        if (waveformFlickerUnitNewProbe != nullptr)
            waveformFlickerUnitNewProbe->SetLabel(Tr("WAVEFORM_FLICKER_UNIT"));
        ShowIf(waveformSvmCaption, false);
        ShowIf(waveformSvmAsterisk, false);
        ShowIf(waveformSvmValue, false);
        ShowSizerItems(svmAmplitudeSizer, false);
    }

    const bool mx9 = Settings::IsMX9ADevice;
    wxWindow* userCaption = mx9 ? waveformUserFileCaptionNewProbe : waveformUserFileCaptionOldProbe;
    wxWindow* userText = mx9 ? waveformUserFileTextNewProbe : waveformUserFileTextOldProbe;
    wxWindow* lowPassUnit = mx9 ? waveformLowPassUnitNewProbe : waveformLowPassUnitOldProbe;
    if (selection == WaveformFilter_User) {
        ShowIf(waveformLowPassText, false);
        ShowIf(userCaption, true);
        ShowIf(userText, true);
        EnableIf(userText, true);
        ShowIf(lowPassUnit, false);
    } else if (selection == WaveformFilter_LowPass) {
        ShowIf(waveformLowPassText, true);
        EnableIf(waveformLowPassText, true);
        ShowIf(userCaption, false);
        ShowIf(userText, false);
        ShowIf(lowPassUnit, true);
    } else if ((selection == 6 || selection == 7) && mx9) {
        ShowIf(waveformLowPassText, false);
        ShowIf(userCaption, false);
        ShowIf(userText, false);
        ShowIf(lowPassUnit, false);
        if (noResult) {
            if (waveformFlickerCaption != nullptr)
                waveformFlickerCaption->SetLabel(Tr("WAVEFORM_SVM_AMPLITUDE_MAX_LABEL"));
            if (waveformFlickerUnitNewProbe != nullptr)
                waveformFlickerUnitNewProbe->SetLabel(wxEmptyString);
            ShowIf(waveformSvmCaption, true);
            ShowIf(waveformSvmAsterisk, !Settings::IsSVMFindPeakModeEnabled);
            if (waveformSvmValue != nullptr) {
                waveformSvmValue->SetLabel("----");
                waveformSvmValue->Show();
            }
            ShowSizerItems(svmAmplitudeSizer, true);
            // The amplitude kind and the radio are set together so that both say normalised FFT,
            // kind 0.
            waveformSVMSpectrumAmplitude = 0;
            if (svmNormalizedFftRadio != nullptr)
                svmNormalizedFftRadio->SetValue(true);
        }
        ShowIf(waveformWeightingAsteriskNewProbe, Settings::IsSVMUserTmModeEnabled && selection == 7);
    } else {
        // A low-pass field the user left empty gets the stored cut-off back before it is hidden,
        // so it holds a number when the low-pass entry is chosen next.
        if (waveformLowPassText != nullptr && waveformLowPassText->IsEmpty())
            waveformLowPassText->SetValue(CLocalePrintf("%d", m_host.session().conditions().WaveformLowPassFilter));
        ShowIf(waveformLowPassText, false);
        ShowIf(userCaption, false);
        ShowIf(userText, false);
        ShowIf(lowPassUnit, false);
    }

    wxPanel* left = mx9 ? m_host.WaveformCurrentDataNewProbePanel() : m_host.WaveformCurrentDataOldProbePanel();
    wxPanel* right = mx9 ? m_host.WaveformListTrendNewProbePanel() : m_host.WaveformListTrendOldProbePanel();
    // Showing and hiding controls does not move their neighbours, so both panels are laid out
    // again. This comes before the redraw, which draws at the size of the graph area.
    for (wxPanel* host : {left, right}) {
        if (host != nullptr) {
            host->Layout();
            host->Refresh();
        }
    }
    RedrawWaveformGraphs(false);
}

// Falls back to entry 0 by writing the selection and the condition directly. It does not go
// through WeightingFactorSelected, so the result captions stay and no redraw is started.
void WaveformTab::ResetWaveformSensitivityWF()
{
    if (GetWeightingFactorSelected() != WaveformFilter_User)
        return;
    waveformWeightingFactorCmb->SetSelection(0);
    ShowIf(waveformLowPassText, false);
    const bool mx9 = Settings::IsMX9ADevice;
    ShowIf(mx9 ? waveformUserFileCaptionNewProbe : waveformUserFileCaptionOldProbe, false);
    ShowIf(mx9 ? waveformUserFileTextNewProbe : waveformUserFileTextOldProbe, false);
    ShowIf(mx9 ? waveformLowPassUnitNewProbe : waveformLowPassUnitOldProbe, false);
    m_host.session().conditions().WaveformFilterSelected = 0;
}

// Sets the enabled state of both layouts' controls from the run state, the sync box, the weighting
// and the circuit. Call it again after any of these changes.
void WaveformTab::updateWaveformControlState(bool measuring)
{
    const wxString weightingFile = AppConfig::GetSettingsWindowConfig().GetWeightingFactorFilepath();
    for (wxCustomTextCtrl* path : {waveformUserFileTextOldProbe, waveformUserFileTextNewProbe})
        if (path != nullptr)
            path->SetValue(weightingFile);

    const bool idle = !measuring;
    const bool sync = waveformSyncCheckBox != nullptr && waveformSyncCheckBox->GetValue();
    const bool mx9 = Settings::IsMX9ADevice;
    const int selection = GetWeightingFactorSelected();

    EnableIf(waveformIntervalText, idle && !sync);
    EnableIf(waveformSamplingFreqText, idle && !sync);
    EnableIf(waveformSamplingNumberCmb, idle && !sync);
    EnableIf(waveformWeightingFactorCmb, idle);

    std::vector<wxWindow*> graphs;
    if (mx9)
        graphs = {waveformTrendGraphNewProbe,      waveformTrendZoomOverlayNewProbe,
                  waveformSpectrumGraphNewProbe,   waveformSpectrumZoomOverlayNewProbe,
                  waveformTrendZoomChoiceNewProbe, waveformSpectrumZoomChoiceNewProbe,
                  svmNormalizedFftRadio,           svmWeightedRadio};
    else
        graphs = {waveformTrendGraphOldProbe,      waveformTrendZoomOverlayOldProbe,
                  waveformSpectrumGraphOldProbe,   waveformSpectrumZoomOverlayOldProbe,
                  waveformTrendZoomChoiceOldProbe, waveformSpectrumZoomChoiceOldProbe};
    for (wxWindow* window : graphs)
        EnableIf(window, idle);
    EnableIf(waveformSyncModeCheckOldProbe, idle);
    EnableIf(waveformSyncModeCheckNewProbe, idle);

    for (wxWindow* window :
         {static_cast<wxWindow*>(originalDataCheck), static_cast<wxWindow*>(weightedDataCheck),
          static_cast<wxWindow*>(originalDataCheckLabel), static_cast<wxWindow*>(weightedDataCheckLabel)})
        EnableIf(window, idle);
    const size_t kY = 1;
    // Boxes and labels are kept in pairs per series, so series 2 (Z) has labels 4 and 5. The size
    // check covers labels that have not been built.
    auto channelControls = [this](size_t series) {
        std::vector<wxWindow*> controls = {ChannelOriginalCheck(series), ChannelWeightedCheck(series)};
        for (size_t index : {series * 2, series * 2 + 1})
            if (index < waveformChannelCheckLabels.size())
                controls.push_back(waveformChannelCheckLabels[index]);
        return controls;
    };
    for (wxWindow* window : channelControls(kY))
        EnableIf(window, idle);
    if (mx9) {
        // The newest result decides which circuit counts, since the curve boxes belong to the data
        // on screen. The current condition is used only when the list is empty.
        int circuit = m_host.session().conditions()._circuit;
        m_host.session().WAVEFORMList.Read([&](auto& waveforms, auto&) {
            if (!waveforms.empty())
                circuit = waveforms.back().circuit;
        });
        // With the flicker circuit the other series stay as they are.
        for (size_t series : {0u, 2u, 3u, 4u})
            for (wxWindow* window : channelControls(series))
                if (measuring || circuit == 0)
                    EnableIf(window, idle);
    }

    EnableIf(waveformLowPassText, idle && selection == WaveformFilter_LowPass);
    const bool userFile = idle && selection != WaveformFilter_LowPass &&
                          m_host.session().conditions().WaveformFilterSelected == WaveformFilter_User;
    EnableIf(waveformUserFileTextOldProbe, userFile);
    EnableIf(waveformUserFileTextNewProbe, userFile);
    // Circuit 1 works with sensor 1 alone, so there is no sensor to choose.
    for (wxCustomRadioButton* radio : WaveformSensorRadios())
        EnableIf(radio, idle && m_host.session().conditions()._circuit != 1);

    m_host.HostWindow()->Refresh();
    // Refresh only marks the window for painting. Update paints it at once, so the new state is
    // visible even if the GUI thread is busy next.
    m_host.HostWindow()->Update();
}

// With keepChoices set, the sampling number, trend zoom and sensor radios are left alone and only
// the MX-9A caption and curve boxes are brought in step.
void WaveformTab::UpdateWAVEFORMSettings(bool keepChoices)
{
    if (!keepChoices) {
        UpdateWaveformSamplingNumberCmb();
        bool noSeries = false;
        m_host.session().WAVEFORMList.Read([&](auto&, auto& wave) { noSeries = LuminanceSeriesEmpty(wave.raw); });
        // The zoom kinds are rebuilt only when no luminance series is stored, so they keep
        // matching a trend that is shown.
        if (noSeries)
            UpdateWaveformTrendZoomCmb();
        if (!Settings::IsBoxTypeDeviceConnected) {
            if (m_host.session().conditions()._circuit == 1) {
                // Only the working sensor is forced to Y. waveformSensorSetting keeps its value,
                // so the sensor kept for the settings file is not overwritten.
                waveformSensor = 1;
                for (wxCustomRadioButton* radio : WaveformSensorRadios())
                    if (radio != nullptr)
                        radio->SetValue(false);
            } else {
                wxCustomRadioButton* radio = waveformSensor == 1   ? waveformSensorYRadio
                                             : waveformSensor == 0 ? waveformSensorXRadio
                                                                   : waveformSensorZRadio;
                if (radio != nullptr)
                    radio->SetValue(true);
            }
        }
    }
    if (Settings::IsMX9ADevice && HasNoWaveformResult()) {
        const bool flicker = m_host.session().conditions()._circuit != 0;
        if (waveformFrequencyLabel != nullptr)
            waveformFrequencyLabel->SetLabel(
                Tr(flicker ? "WAVEFORM_DATA_FREQUENCY_FLICKER_LABEL" : "WAVEFORM_DATA_FREQUENCY_XYZ_LABEL"));
        // Series 1 (Y) is left out because it exists with both circuits and its boxes stay usable.
        for (size_t series : {0u, 2u, 3u, 4u}) {
            EnableIf(ChannelOriginalCheck(series), !flicker);
            EnableIf(ChannelWeightedCheck(series), !flicker);
            for (size_t index : {series * 2, series * 2 + 1})
                if (index < waveformChannelCheckLabels.size())
                    EnableIf(waveformChannelCheckLabels[index], !flicker);
        }
    }
}

void WaveformTab::SwitchWaveformTab()
{
    // Cleared first, so that the steps after it find no result of the former model.
    Clear_WAVEFORMData();
    // Only the tab shown has its panels in view; the panel helpers show the
    // connected model's host panels.
    m_host.ShowCurrentData(m_host.SelectedTab());
    m_host.ShowDataListGraph(m_host.SelectedTab());
    // Only index 1 (Y) starts switched on, the one series both circuits have. The flags are set
    // before the redraw, which comes last so that it draws into the layout now shown.
    waveformShowUnweighted = {false, true, false, false, false};
    waveformShowWeighted = {false, true, false, false, false};
    RedrawWaveformGraphs(false);
}

// ---- Small accessors of the active choices ---------------------------------

void WaveformTab::ClearSamplingNumber()
{
    if (waveformSamplingNumberCmb != nullptr)
        waveformSamplingNumberCmb->Clear();
}

// Adds behind whatever the choice holds, so a rebuild has to call ClearSamplingNumber first.
void WaveformTab::AppendSamplingNumber(const std::vector<wxString>& entries)
{
    if (waveformSamplingNumberCmb == nullptr)
        return;
    for (const wxString& entry : entries)
        waveformSamplingNumberCmb->Append(entry);
}

// wxNOT_FOUND stands both for a choice without a selection and for one that has not been built.
int WaveformTab::GetWeightingFactorSelected() const
{
    return waveformWeightingFactorCmb != nullptr ? waveformWeightingFactorCmb->GetSelection() : wxNOT_FOUND;
}

}  // namespace Chroma
