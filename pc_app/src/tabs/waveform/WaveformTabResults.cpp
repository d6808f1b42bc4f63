// The waveform tab's results: the newest result in the current-data panel
// of the layout in use, the MX-9A weighted-data grid in step with the curve
// boxes, the curve selection, the last-result fields the exports read, and
// the clearing of it all.
#include <limits>

#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/thread.h>

#include "core/ConstData.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "measurement/MeasurementSession.h"
#include "measurement/TabHost.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomStaticText.h"

namespace Chroma {

namespace {

// Dashes mark a value that is wanted but not there. The weighted-data grid uses an empty string
// instead for a series that is not chosen, so the two are not interchangeable.
const wxString kBlank = "----";

// wxGetTranslation hands back the key itself when no translation is found, so a missing entry
// shows up as its key text.
wxString Tr(const char* key) { return wxGetTranslation(key); }

// Accepts null so that callers can go through the labels of both probe layouts without testing
// which of them exist.
void SetText(wxCustomStaticText* text, const wxString& value)
{
    if (text != nullptr)
        text->SetLabel(value);
}

void ShowIf(wxWindow* window, bool show)
{
    if (window != nullptr)
        window->Show(show);
}

// Gives two decimals and no percent sign, so 12.5 becomes "12.50".
wxString Percent(double value) { return wxString::Format("%.2f", value); }

// Flags read as all false where they have no entry.
bool Flag(const std::vector<bool>& flags, size_t i) { return i < flags.size() && flags[i]; }

// The newest result's fields that the exports read.
void RememberLastResult(WaveformTab& tab, const MeasurementConditions& conditions,
                        const MX_SDK::Waveform_MeasureData& result)
{
    // The three level fields hold one value per series. Clear_WAVEFORMData refills them with five
    // error values, so readers find entries there after a clear as well.
    tab._waveform_last_max = result.maximum;
    tab._waveform_last_min = result.minimum;
    tab._waveform_last_ave = result.average;
    tab._waveform_last_freq = result.detectedFreq;
    tab._waveform_last_flicker = result.flickerValue;
    // The filter and sampling number come from the session conditions as they stand when the
    // result is displayed, not from the result itself.
    tab._waveform_last_lowpass_freq = conditions.WaveformLowPassFilter;
    tab._waveform_last_sampling_number = conditions.WaveformSamplingNumber;
    // This is the moment of display. The time text below is built from this same stamp, so date
    // and time cannot disagree; five past nine and three seconds gives "09:05:03".
    tab._waveform_last_date = wxDateTime::Now();
    tab._waveform_last_time =
        wxString::Format("%02d:%02d:%02d", tab._waveform_last_date.GetHour(), tab._waveform_last_date.GetMinute(),
                         tab._waveform_last_date.GetSecond());
}

}  // namespace

void WaveformTab::ShowDepthWarningNewProbe(bool show) { ShowIf(waveformDepthWarningNewProbe, show); }

// The red colour is applied only on the way to being shown; hiding leaves the colour alone.
void WaveformTab::ShowDepthWarningOldProbe(bool show)
{
    if (waveformDepthWarningOldProbe == nullptr)
        return;
    if (show)
        waveformDepthWarningOldProbe->SetForegroundColour(*wxRED);
    waveformDepthWarningOldProbe->Show(show);
}

// Fills the MX-9A panel from one result: the flicker or SVM labels first, then the grid, the depth
// values and the last-result fields, and a new layout at the end because the texts and visible
// items have changed.
void WaveformTab::DataDisplay_WVFM_NewProbe(MX_SDK::Waveform_MeasureData& result)
{
    bool svmWarning = false;
    // Both branches write the same flicker, frequency, caption and unit labels, so each must set
    // or hide everything the other touches. Otherwise a switch between an SVM filter and another
    // one would leave old captions beside new numbers.
    if (MX_SDK::MXSDK::IsWaveformSVM(result.weightingFilter)) {
        SetText(waveformFlickerValueNewProbe, Formatter::getAmplitude(result, waveformSVMSpectrumAmplitude));
        SetText(waveformDetectedFreqValueNewProbe,
                Formatter::getAmplitudeFrequency(result, waveformSVMSpectrumAmplitude));
        SetText(waveformFlickerCaption, Tr("WAVEFORM_SVM_AMPLITUDE_MAX_LABEL"));
        SetText(waveformFlickerUnitNewProbe, wxEmptyString);
        ShowIf(waveformSvmCaption, true);
        // The asterisk marks an SVM value taken while the find-peak mode is off.
        ShowIf(waveformSvmAsterisk, !Settings::IsSVMFindPeakModeEnabled);
        SetText(waveformSvmValue, Formatter::getSVMvalue(result));
        ShowIf(waveformSvmValue, true);
        if (svmAmplitudeSizer != nullptr)
            svmAmplitudeSizer->ShowItems(true);
        // Codes 80 to 87 inclusive raise the warning, so 79 and 88 do not. The other branch leaves
        // the flag false, which hides a warning left by an earlier SVM result.
        svmWarning = result.getErrCode() >= 80 && result.getErrCode() <= 87;
    } else {
        SetText(waveformFlickerValueNewProbe, Formatter::getFlicker(result));
        SetText(waveformDetectedFreqValueNewProbe, Formatter::getDetectedFreq(result));
        SetText(waveformFlickerCaption, Tr("WAVEFORM_FLICKER_UPDATED_LABEL"));
        SetText(waveformFlickerUnitNewProbe, Tr("WAVEFORM_FLICKER_UNIT"));
        ShowIf(waveformSvmCaption, false);
        ShowIf(waveformSvmAsterisk, false);
        ShowIf(waveformSvmValue, false);
        if (svmAmplitudeSizer != nullptr)
            svmAmplitudeSizer->ShowItems(false);
    }
    ShowIf(waveformSvmWarningLabel, svmWarning);

    if (wxCustomGrid* grid = waveformWeightedDataGrid) {
        const bool flickerCircuit = m_host.session().conditions()._circuit == 1;
        // Row 0 is the header and rows 1 to 3 are maximum, minimum and average. Column n belongs
        // to series n - 1, so column 2 is series 1, the Y series.
        for (int column = 1; column <= 5; ++column) {
            const size_t series = static_cast<size_t>(column - 1);
            bool filled = false;
            // Without a filter no column is filled. On the flicker circuit with a filter only
            // series 1 can be, and only while its weighted box is ticked. In the remaining case
            // the weighted flags decide for each series.
            if (result.weightingFilter == 0 || flickerCircuit)
                filled = flickerCircuit && result.weightingFilter != 0 && series == 1 &&
                         ChannelWeightedCheck(1) != nullptr && ChannelWeightedCheck(1)->GetValue();
            else
                filled = Flag(waveformShowWeighted, series);
            const int p = static_cast<int>(series);
            if (filled) {
                grid->SetCellValue(1, column, Formatter::getMaxExponential(result, p));
                grid->SetCellValue(2, column, Formatter::getMinExponential(result, p));
                grid->SetCellValue(3, column, Formatter::getAveExponential(result, p));
            } else if (result.weightingFilter == 0 || flickerCircuit) {
                for (int row = 1; row <= 3; ++row)
                    grid->SetCellValue(row, column, kBlank);
            }
        }
        grid->ForceRefresh();
    }

    // A non-zero depth result means there are no usable depth values, so both are replaced by
    // dashes and the warning appears with them.
    const bool depthMissing = result.depthResult != 0;
    SetText(waveformModulationDepthValueNewProbe, depthMissing ? kBlank : Percent(result.modulationDepth));
    SetText(waveformDepthValueNewProbe, depthMissing ? kBlank : Percent(result.waveformDepth));
    ShowDepthWarningNewProbe(depthMissing);

    RememberLastResult(*this, m_host.session().conditions(), result);
    for (wxPanel* panel : {m_host.WaveformCurrentDataNewProbePanel(), m_host.WaveformListTrendNewProbePanel()}) {
        if (panel != nullptr) {
            panel->Layout();
            panel->Refresh();
        }
    }
}

// The old-probe layout has no grid, so the maximum, minimum and average of series 1 go straight
// into labels.
void WaveformTab::DataDisplay_WVFM_OldProbe(MX_SDK::Waveform_MeasureData& result)
{
    SetText(waveformFlickerValueOldProbe, Formatter::getFlicker(result));
    SetText(waveformDetectedFreqValueOldProbe, Formatter::getDetectedFreq(result));
    SetText(waveformMaxValue, Formatter::getMaxExponential(result, 1));
    SetText(waveformMinValue, Formatter::getMinExponential(result, 1));
    SetText(waveformAveValue, Formatter::getAveExponential(result, 1));
    SetText(waveformFlickerCaption, Tr("WAVEFORM_FLICKER_UPDATED_LABEL"));

    // Stays empty unless the condition below holds, and the empty text then wipes a unit left from
    // an earlier result.
    wxString unit;
    m_host.session().WAVEFORMList.Read([&](auto&, auto& wave) {
        const MX_SDK::WaveformData& series = wave.raw;
        // Only the luminance of the XYZ circuit's Y sensor has a unit.
        if (series.circuit == 0 && series.conversionFlag == 1)
            unit = Tr(series.luminanceUnit != 0 ? "WAVEFORM_DATA_UNIT_CDM" : "WAVEFORM_DATA_UNIT_FL");
    });
    for (wxCustomStaticText* label : {waveformMaxUnit, waveformMinUnit, waveformAveUnit})
        SetText(label, unit);

    const bool depthMissing = result.depthResult != 0;
    SetText(waveformModulationDepthValueOldProbe, depthMissing ? kBlank : Percent(result.modulationDepth));
    SetText(waveformDepthValueOldProbe, depthMissing ? kBlank : Percent(result.waveformDepth));
    ShowDepthWarningOldProbe(depthMissing);

    RememberLastResult(*this, m_host.session().conditions(), result);
}

// Refreshes the grid's values and header colours. A null result stands for the newest one in the
// list; if the list is empty too, the call falls back to header-only mode, where chosen series
// show dashes and the others nothing.
void WaveformTab::updateWaveformWeightedInfo(MX_SDK::Waveform_MeasureData* result, bool headerOnly)
{
    wxCustomGrid* grid = waveformWeightedDataGrid;
    if (!Settings::IsMX9ADevice || grid == nullptr)
        return;
    // A local copy, so that the pointer taken from it below stays valid after the Read callback
    // has ended and until this method returns.
    MX_SDK::Waveform_MeasureData newest;
    bool haveNewest = false;
    m_host.session().WAVEFORMList.Read([&](auto& waveforms, auto&) {
        if (!waveforms.empty()) {
            newest = waveforms.back();
            haveNewest = true;
        }
    });
    if (!headerOnly && result == nullptr) {
        if (haveNewest)
            result = &newest;
        else
            headerOnly = true;
    }
    // White marks a series that is shown, gray one that is not.
    auto header = [grid](int column, bool active) {
        grid->SetCellTextColour(0, column, active ? CustomColor::White : CustomColor::CustomGray);
    };
    auto values = [grid](int column, const wxString& max, const wxString& min, const wxString& ave) {
        grid->SetCellValue(1, column, max);
        grid->SetCellValue(2, column, min);
        grid->SetCellValue(3, column, ave);
    };
    if (!headerOnly) {
        const bool original = result->weightingFilter == 0;
        // The result's own filter picks the flag set, so unweighted values follow the original
        // boxes and weighted values the weighted ones.
        const std::vector<bool>& flags = original ? waveformShowUnweighted : waveformShowWeighted;
        wxCustomCheckBox* yBox = original ? ChannelOriginalCheck(1) : ChannelWeightedCheck(1);
        for (int column = 1; column <= 5; ++column) {
            const int series = column - 1;
            // On circuit 1 only series 1 can be shown, and it follows the live state of its box.
            // On other circuits the stored flags decide, and a flag without an entry counts as
            // false.
            const bool shown = result->circuit == 1 ? series == 1 && yBox != nullptr && yBox->GetValue()
                                                    : Flag(flags, static_cast<size_t>(series));
            if (shown)
                values(column, Formatter::getMaxExponential(*result, series),
                       Formatter::getMinExponential(*result, series), Formatter::getAveExponential(*result, series));
            else
                values(column, wxEmptyString, wxEmptyString, wxEmptyString);
            header(column, shown);
        }
    } else {
        // The newest result's circuit wins over the session setting, which may have been changed
        // since that measurement.
        const int circuit = haveNewest ? newest.circuit : m_host.session().conditions()._circuit;
        if (circuit == 1) {
            for (int column : {1, 3, 4, 5})
                values(column, wxEmptyString, wxEmptyString, wxEmptyString);
        }
        // The flags are empty until the boxes have been read once. The "skip" text makes the
        // handler fill them and return before it would call this method again or draw.
        if (waveformShowWeighted.empty()) {
            wxCommandEvent skip;
            skip.SetString("skip");
            check_DrawWaveformSelect_Click(skip);
        }
        // With no result to go by, the filter selected in the conditions decides which flag set
        // applies.
        const std::vector<bool>& flags =
            m_host.session().conditions().WaveformFilterSelected != 0 ? waveformShowWeighted : waveformShowUnweighted;
        for (int column = 1; column <= 5; ++column) {
            const bool shown = Flag(flags, static_cast<size_t>(column - 1));
            if (shown)
                values(column, kBlank, kBlank, kBlank);
            else
                values(column, wxEmptyString, wxEmptyString, wxEmptyString);
            header(column, shown);
        }
    }
    grid->ForceRefresh();
}

// Empties the list, the series, the copies and the last-result fields first, then brings the
// boxes, flags, grid, graphs and labels into line. The display steps read the stored data and
// flags, so they have to follow.
void WaveformTab::Clear_WAVEFORMData()
{
    {
        MeasurementSession& s = m_host.session();
        s.WAVEFORMList.Update([&](auto& waveforms, auto& wave) {
            waveforms.clear();
            // The sample vectors are emptied but their map entries stay, so a later lookup of
            // series 1 finds it with zero samples.
            for (auto& series : wave.raw.data)
                series.second.clear();
            for (auto& series : wave.weighted.data)
                series.second.clear();
            wave.time.clear();
        });
    }
    waveformOriginalCopy.clear();
    waveformWeightedCopy.clear();
    waveformTimeCopy.clear();
    m_host.session()._waveform_last_result_valid = false;
    const double none = MXSDK2ErrorValues::Lv_LvfL;
    _waveform_last_max.assign(5, none);
    _waveform_last_min.assign(5, none);
    _waveform_last_ave.assign(5, none);
    // Infinity stands for no value here, so a real reading of 0 remains distinct from a cleared
    // field.
    _waveform_last_freq = std::numeric_limits<double>::infinity();
    _waveform_last_flicker = std::numeric_limits<double>::infinity();
    spectrumGraph.setDefaultYAxisValue();

    if (Settings::IsMX9ADevice) {
        const bool flickerCircuit = m_host.session().conditions()._circuit == 1;
        // Series 1 is left out, so its two boxes keep the user's choice across a clear. The others
        // are unticked, and on the flicker circuit disabled too.
        for (size_t series : {0u, 2u, 3u, 4u}) {
            for (size_t kind = 0; kind < 2; ++kind) {
                // The boxes lie in one flat list, two per series: series 3 has entries 6 and 7,
                // and the skipped series 1 has entries 2 and 3.
                const size_t i = 2 * series + kind;
                if (i < waveformChannelChecks.size()) {
                    waveformChannelChecks[i]->SetValue(false);
                    waveformChannelChecks[i]->Enable(!flickerCircuit);
                }
                if (i < waveformChannelCheckLabels.size())
                    waveformChannelCheckLabels[i]->Enable(!flickerCircuit);
            }
        }
        // The boxes were just changed, so the flags must be read from them again before the grid
        // is refreshed from those flags on the next step.
        wxCommandEvent skip;
        skip.SetString("skip");
        check_DrawWaveformSelect_Click(skip);
        updateWaveformWeightedInfo(nullptr, true);
    }
    // No graph of cleared results is left for the exports.
    _waveform_last_graph = wxBitmap();
    RedrawWaveformGraphs(true);

    // Labels of both layouts are listed together; SetText passes over those that do not exist.
    for (wxCustomStaticText* text :
         {waveformFlickerValueOldProbe, waveformFlickerValueNewProbe, waveformDetectedFreqValueOldProbe,
          waveformDetectedFreqValueNewProbe, waveformDepthValueOldProbe, waveformDepthValueNewProbe,
          waveformModulationDepthValueOldProbe, waveformModulationDepthValueNewProbe, waveformSvmValue,
          waveformMaxValue, waveformMinValue, waveformAveValue})
        SetText(text, kBlank);
    ShowDepthWarningOldProbe(false);
    ShowDepthWarningNewProbe(false);
    ShowIf(waveformSvmWarningLabel, false);
    if (Settings::IsUIStatusConnected)
        m_host.SetStatus(Tr("STATUS_LABEL_READY"));
}

void WaveformTab::OnWaveformClear(wxMouseEvent&)
{
    wxCustomButton* button = Settings::IsMX9ADevice ? waveformClearButtonNewProbe : waveformClearButtonOldProbe;
    if (button == nullptr || !button->IsPressedDown())
        return;
    // Released before the checks and the question, so the button does not stay down whichever way
    // the method is left from here.
    button->SetPressed(false);
    if (m_host.session().WAVEFORMList.Empty())
        return;
    int answer = 0;
    {
        // The inner block destroys the message box before any data is cleared.
        wxCustomMessageBox box(m_host.HostWindow(), Tr("MSG_CONF_DELETE_WAVEFORM"),
                               Tr("MSG_TITLE_WAVEFORM_MEASUREMENT"), IconType::Warning, Tr("MSG_CONF_OK"),
                               Tr("MSG_CONF_CANCEL"), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        answer = m_host.ShowMessageWithDisable(box);
    }
    // Only the first button clears; the second, Escape and a close keep all.
    if (answer != 4)
        return;
    // Clearing empties only the samples, so the series' circuit and conversion flag are set to the
    // present settings here, before the redraw that follows. On circuit 0, sensor 0 gives 0,
    // sensor 2 gives 2 and any other gives 1; on other circuits the flag is left as it was.
    m_host.session().WAVEFORMList.Update([&](auto&, auto& wave) {
        MX_SDK::WaveformData& series = wave.raw;
        series.circuit = m_host.session().conditions()._circuit;
        if (m_host.session().conditions()._circuit == 0)
            series.conversionFlag = waveformSensor == 0 ? 0 : waveformSensor == 2 ? 2 : 1;
    });
    Clear_WAVEFORMData();
    UpdateWaveformWeightedDataLabelString();
    if (Settings::IsUIStatusConnected)
        m_host.SetStatus(Tr("STATUS_LABEL_READY"));
}

// Reads the curve boxes into the two flag vectors, then updates the grid and redraws the trend
// graph. An event carrying the text "skip" stops after the flags, which is how the clear and the
// grid refresh use it.
void WaveformTab::check_DrawWaveformSelect_Click(wxCommandEvent& event)
{
    // Used as long as the list is empty; otherwise the newest result's circuit replaces it.
    int circuit = m_host.session().conditions()._waveform_last_circuit;
    size_t samples = 0;
    {
        MeasurementSession& s = m_host.session();
        s.WAVEFORMList.Read([&](auto& waveforms, auto& wave) {
            if (!waveforms.empty())
                circuit = waveforms.back().circuit;
            const auto y = wave.raw.data.find(1);
            samples = y != wave.raw.data.end() ? y->second.size() : 0;
        });
    }
    // The Y flags before (an empty vector reads as all false).
    const bool yOriginalBefore = Flag(waveformShowUnweighted, 1);
    // Both old flags must be taken before the vectors are reset below, since they are compared
    // later to see whether the Y choice changed.
    const bool yWeightedBefore = Flag(waveformShowWeighted, 1);

    waveformShowUnweighted.assign(5, false);
    waveformShowWeighted.assign(5, false);
    for (size_t series = 0; series < 5; ++series) {
        wxCustomCheckBox* original = nullptr;
        wxCustomCheckBox* weighted = nullptr;
        if (Settings::IsMX9ADevice) {
            // Series other than 1 are read only on circuit 0. With circuit 1 their flags stay
            // false even if a box is still ticked.
            if (series == 1 || circuit == 0) {
                original = ChannelOriginalCheck(series);
                weighted = ChannelWeightedCheck(series);
            }
        } else if (series == 1) {
            original = originalDataCheck;
            weighted = weightedDataCheck;
        }
        // A box that does not exist counts as unticked.
        waveformShowUnweighted[series] = original != nullptr && original->GetValue();
        waveformShowWeighted[series] = weighted != nullptr && weighted->GetValue();
    }
    if (event.GetString() == "skip")
        return;
    updateWaveformWeightedInfo(nullptr, false);
    // Fewer than three Y samples draw no graph, but the grid has already been updated by then.
    if (samples < 3)
        return;
    int seriesCircuit = 1, sensor = 1, unit = 1;
    m_host.session().WAVEFORMList.Read([&](auto&, auto& wave) {
        seriesCircuit = wave.raw.circuit;
        sensor = wave.raw.conversionFlag;
        unit = wave.raw.luminanceUnit;
    });
    // On circuit 1 only the Y curves can be chosen, so unchanged Y flags mean the graph would come
    // out the same and the drawing is spared.
    if (Settings::IsMX9ADevice && seriesCircuit == 1 && yOriginalBefore == Flag(waveformShowUnweighted, 1) &&
        yWeightedBefore == Flag(waveformShowWeighted, 1))
        return;
    wxCustomGenericStaticBitmap* graph = ActiveTrendGraph();
    const wxSize size = WaveformDrawSize();
    // A window that has not been laid out yet can report a size of zero, for which no bitmap can
    // be drawn.
    if (graph == nullptr || size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    MeasurementSession& s = m_host.session();
    s.WAVEFORMList.Update([&](auto&, auto& wave) {
        graph->SetBitmap(TrendGraph::DrawWaveformTrend(
            static_cast<float>(m_host.JeitaFrequencyResolution()), size.GetWidth(), size.GetHeight(), wave.raw.data,
            wave.weighted.data, BackColor::Waveform, waveformGraphAxisScale, waveformShowUnweighted,
            waveformShowWeighted, wave.time, seriesCircuit, sensor, unit, false, 1.0, TrendGraphKind(seriesCircuit)));
        // The minimum width of 1 keeps the new bitmap from holding the layout at its present
        // width, so the panel can still be made narrower.
        graph->SetMinSize(wxSize(1, size.GetHeight()));
    });
}

void WaveformTab::UpdateWaveformWeightedDataLabelString()
{
    wxCustomStaticText* caption =
        Settings::IsMX9ADevice ? waveformWeightedDataCaptionNewProbe : waveformWeightedDataCaptionOldProbe;
    // A missing choice box is treated like entry 0, which stands for the original, unweighted
    // data.
    const bool none = waveformWeightingFactorCmb == nullptr || waveformWeightingFactorCmb->GetSelection() == 0;
    SetText(caption, Tr(none ? "WAVEFORM_ORIGINAL_DATA_LABEL" : "WAVEFORM_WEIGHTED_DATA_LABEL"));
}

}  // namespace Chroma
