// The waveform tab's runs, as the run's control drives them: each kind's
// start and finish, the refresh of a continuous or interval run and the end
// of a run after an SDK error.
#include <algorithm>
#include <vector>

#include <wx/intl.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "graphs/SpectrumGraph.h"
#include "measurement/ResultCopies.h"
#include "measurement/TabHost.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

// Hands the start to the method for the run's kind. Package starts nothing on this tab and is
// accepted without an error.
void WaveformTab::StartRun(RunKind kind)
{
    switch (kind) {
        case RunKind::Single:
            Meas_Waveform_Single();
            break;
        case RunKind::Continuous:
            Meas_Waveform_Continue();
            break;
        case RunKind::Interval:
            Meas_Waveform_Interval();
            break;
        case RunKind::Package:
            break;
    }
}

// Only Single and Continuous have a finish step here; Package and Interval leave the tab as it is.
void WaveformTab::FinishRun(RunKind kind)
{
    switch (kind) {
        case RunKind::Single:
            Meas_Waveform_Single_Finish();
            break;
        case RunKind::Continuous:
            Meas_Waveform_Continue_Finish();
            break;
        case RunKind::Package:
        case RunKind::Interval:
            break;
    }
}

void WaveformTab::ShowContinuousResults(long count) { UpdateWAVEFORMTabContinuousUI(count); }

void WaveformTab::ShowIntervalCurrentData(long k) { UpdateWAVEFORMTabIntervalCurrentData(k); }

// Ignores its argument: this tab's interval refresh is done through ShowIntervalCurrentData.
void WaveformTab::ShowIntervalDataList(long) {}

void WaveformTab::ShowRunError(int code) { Meas_Waveform_DisplayError(code); }

void WaveformTab::Meas_Waveform_DisplayError(int code) { m_host.DisplayTabError(MainTabWaveform, code); }

// Starts one measurement without waiting for it. The work goes to a detached thread, and
// Meas_Waveform_Single_Finish later shows what it left in WAVEFORMList. The shutter, the cleared
// tab and the disabled run controls must be in place before the thread starts.
void WaveformTab::Meas_Waveform_Single()
{
    m_host.SetMeasurementShutter(ShutterMode::Open);
    m_host.ClearWaveformTabForRun(m_host.session().conditions()._waveform_last_circuit);
    m_host.SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));
    m_host.EnableRunControls(false);
    m_host.ShowWaveformMeasInfoMessage(true);
    // Recorded only after the clear above, which is given the previous run's circuit. Drawing code
    // such as the interval refresh reads these two values instead of the current selection, which
    // the user may have changed since.
    m_host.session().conditions()._waveform_last_circuit = m_host.session().conditions()._circuit;
    m_host.session().conditions()._waveform_last_filter = m_host.session().conditions().WaveformFilterSelected;
    m_host.StartDetachedSingleMeasureThread();
    m_host.WaveformContinuousRun() = false;
}

// Shows the newest result of a single run from a copy. If there is none, the graphs, figures and
// status stay as they were, but the host's begin and end calls still run.
void WaveformTab::Meas_Waveform_Single_Finish()
{
    m_host.BeginSingleFinish();
    MX_SDK::Waveform_MeasureData copy;
    if (NewestResult(m_host.session().WAVEFORMList, 0, copy)) {
        RedrawWaveformGraphs(true);
        UpdateWaveformWeightedDataLabelString();
        if (Settings::IsMX9ADevice)
            DataDisplay_WVFM_NewProbe(copy);
        else
            DataDisplay_WVFM_OldProbe(copy);
        updateWaveformWeightedInfo(&copy, false);
        // The host's figure is divided by 1000 for the label: 2500 is shown as 2.5.
        m_host.StatusPanel()->SetStatusLabel(
            m_host.GetMeasurementSpeed(copy.getStartMeasureTime(), copy.getEndMeasureTime()) / 1000.0);
    }
    m_host.EndSingleFinish(false, &TabHost::ShowWaveformMeasInfoMessage, m_host.WaveformContinuousRun());
}

// Starts a continuous run and returns. While it goes on, ShowContinuousResults brings the results
// to the tab; Meas_Waveform_Continue_Finish ends it.
void WaveformTab::Meas_Waveform_Continue()
{
    m_host.SetMeasurementShutter(ShutterMode::Open);
    m_host.ClearWaveformTabForRun(m_host.session().conditions()._waveform_last_circuit);
    m_host.ShowContinuousInfoMessage(true);
    m_host.BeginContinuousRun();
    m_host.LaunchContinuousRun(false);
    m_host.WaveformContinuousRun() = true;
}

void WaveformTab::Meas_Waveform_Continue_Finish()
{
    m_host.BeginContinuousStop();
    m_host.RedrawContinuousWaveformGraphs();
    // Works on a copy, so the list is not held during the calls below. With no result kept, the
    // host gets false and 0.0, and front() is not called on an empty vector.
    const std::vector<MX_SDK::Waveform_MeasureData> kept = m_host.session().WAVEFORMList.Copy();
    m_host.ShowContinuousRunTime(!kept.empty(), kept.empty() ? 0.0 : MeasuringSeconds(kept.front()));
    m_host.EndContinuousStop(true);
    m_host.WaveformContinuousRun() = true;
}

// Refreshes the tab in stages: the measuring time, the trend graph, then the newest spectrum and
// its figures. The list is taken separately for the stages, so it may have grown between them.
void WaveformTab::UpdateWAVEFORMTabContinuousUI(long count)
{
    m_host.session().WAVEFORMList.Update([&](auto& waveforms, auto&) {
        const std::vector<MX_SDK::Waveform_MeasureData>& list = waveforms;
        // Index of the last result to show, limited to what the list holds: count 5 with 3 entries
        // gives 2. A count of 0 or an empty list gives -1, which the test below rejects.
        const long last = std::min(count, static_cast<long>(list.size())) - 1;
        // With a shown count of 2, index 1 leaves the label alone and index 2 updates it.
        if (last >= 0 && last >= m_host.ContinueShownCount())
            m_host.StatusPanel()->SetStatusLabel(MeasuringSeconds(list[static_cast<size_t>(last)]));
    });
    TrendGraphCopyThenSet_WAVEFORM();
    // Held across the drawing, as the worker's read-out holds it; the
    // displays take the list on their own.
    MX_SDK::Waveform_MeasureData newest;
    const bool any = m_host.session().WAVEFORMList.Update([&](auto& waveforms, auto& wave) {
        if (waveforms.empty())
            return false;
        // Copied out so that the displays further down can use the result once the list has been
        // let go.
        newest = waveforms.back();
        const wxSize size = WaveformDrawSize();
        // An area without width or height cannot hold a bitmap. Only the drawing is skipped; the
        // figures are still shown.
        if (size.GetWidth() > 0 && size.GetHeight() > 0)
            ActiveSpectrumGraph()->SetBitmap(m_host.DrawWaveformSpectrum(newest, wave.spectrumFrequencies, size));
        return true;
    });
    if (any) {
        if (Settings::IsMX9ADevice)
            DataDisplay_WVFM_NewProbe(newest);
        else
            DataDisplay_WVFM_OldProbe(newest);
        updateWaveformWeightedInfo(&newest, false);
    }
    // Stands outside the test, so the label is refreshed even when the list is empty.
    UpdateWaveformWeightedDataLabelString();
}

void WaveformTab::Meas_Waveform_Interval()
{
    m_host.SetMeasurementShutter(ShutterMode::Open);
    // The waveform list holds only the current run.
    m_host.ClearWaveformTabForRun(m_host.session().conditions()._circuit);
    // The circuit and weighting in force for the run, set here rather
    // than on the worker, which the refresh would race.
    m_host.session().conditions()._waveform_last_circuit = m_host.session().conditions()._circuit;
    m_host.session().conditions()._waveform_last_filter = m_host.session().conditions().WaveformFilterSelected;
    // The run may be under way from here on, so whatever the refresh reads has to be set above.
    m_host.StartIntervalRun(MainTabWaveform);
    m_host.EndIntervalToggle(MainTabWaveform);
}

// Refreshes the tab for measurement k of an interval run. The picture is drawn while the list is
// held, and the figures are filled in afterwards from a copy.
void WaveformTab::UpdateWAVEFORMTabIntervalCurrentData(long k)
{
    m_host.SetIntervalCountStatus(k);
    TrendGraphCopyThenSet_WAVEFORM();
    MX_SDK::Waveform_MeasureData copy;
    const bool any = m_host.session().WAVEFORMList.Update([&](auto& waveforms, auto& wave) {
        if (!waveforms.empty()) {
            MX_SDK::Waveform_MeasureData& newest = waveforms.back();
            // Both conditions are needed for the SVM drawing: the device flag and an SVM weighting
            // filter in the result itself. Otherwise the plain spectrum is drawn.
            const bool svm = Settings::IsMX9ADevice && MX_SDK::MXSDK::IsWaveformSVM(newest.weightingFilter);
            wxCustomGenericStaticBitmap* picture = ActiveSpectrumGraph();
            AxisScale& scale = svmSpectrumAxisScales[waveformSVMSpectrumAmplitude];
            // Without a picture only the drawing is left out; the newest result is still copied
            // for the figures.
            if (picture != nullptr) {
                const wxSize size = picture->GetSize();
                if (svm) {
                    std::vector<double>& amplitudes =
                        waveformSVMSpectrumAmplitude == 0 ? newest.svm.spectrum1 : newest.svm.spectrum2;
                    picture->SetBitmap(
                        spectrumGraph.DrawSVM(size.x, size.y, amplitudes, wave.spectrumFrequencies, BackColor::Spectrum,
                                              m_host.session().conditions()._waveform_last_circuit, scale, 1.0));
                } else if (k >= 1 && static_cast<size_t>(k) <= waveforms.size()) {
                    // k counts from 1: k = 3 with five entries draws waveforms[2], while the
                    // figures come from waveforms[4]. A k below 1 or beyond the list leaves the
                    // picture unchanged.
                    MX_SDK::Waveform_MeasureData& entry = waveforms[static_cast<size_t>(k - 1)];
                    picture->SetBitmap(spectrumGraph.Draw(size.x, size.y, entry.jeita.getSpectrum(),
                                                          wave.spectrumFrequencies, BackColor::Spectrum,
                                                          m_host.session().conditions()._waveform_last_circuit,
                                                          m_host.session().conditions()._waveform_last_filter != 0,
                                                          scale, 1.0, false, !Settings::IsMX9ADevice));
                }
            }
            copy = newest;
            return true;
        }
        return false;
    });
    // The displays take the list on their own.
    if (any) {
        if (Settings::IsMX9ADevice)
            DataDisplay_WVFM_NewProbe(copy);
        else
            DataDisplay_WVFM_OldProbe(copy);
        updateWaveformWeightedInfo(&copy, false);
    }
    UpdateWaveformWeightedDataLabelString();
}

}  // namespace Chroma
