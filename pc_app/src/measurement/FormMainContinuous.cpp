// Continuous measurement on the five tabs: the toggle of each tab, called
// once to start a run and once more to stop it (the hold button, or the
// tab's error routine after an SDK error), and the starter of the workers
// (SessionContinuousWorkers.cpp). During the run the display refresh
// (FormMainContinuousRefresh.cpp) shows the results; at the stop the kept
// results go into the tab's grid in one go.
#include <algorithm>
#include <system_error>
#include <thread>

#include <wx/intl.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "graphs/SpectrumGraph.h"
#include "graphs/TrendGraph.h"
#include "mainwindow/FormMain.h"
#include "measurement/ResultCopies.h"
#include "widgets/GuiStyle.h"
#include "widgets/IconType.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

// ---- Start ---------------------------------------------------------------------

void FormMain::StartDetachedContinuousMeasureThread()
{
    session().ContinueFlg = true;
    session()._continueCurrentCount = 0;
    session()._continueMeasureCount = 0;
    continueShownCount = 0;
    continueHandledMeasureCount = 0;
    const long serial = session().BeginRunSerial();
    double frequency = 0;
    const int sampleCount = PrepareWorkerStart(frequency);

    // Cleared here, not by the worker: a stop pressed before the new thread
    // runs must not see the previous run's end.
    session()._isMeasureThreadFinished = false;
    switch (selectedTab) {
        case MainTabColor:
            session()._continueColorCurrentCount = session()._continueCurrentCount.load();
            LaunchWorker(&MeasurementSession::ContinuousMeasureThread_Color, NewRun(serial, frequency, sampleCount));
            break;
        case MainTabJEITA:
            LaunchWorker(&MeasurementSession::ContinuousMeasureThread_JEITA, NewRun(serial, frequency, sampleCount));
            break;
        case MainTabFMA:
            LaunchWorker(&MeasurementSession::ContinuousMeasureThread_FMA, NewRun(serial, frequency, sampleCount));
            break;
        case MainTabWaveform:
            // Taken before the run: the refresh reads them.
            conditions()._waveform_last_circuit = conditions()._circuit;
            conditions()._waveform_last_filter = conditions().WaveformFilterSelected;
            LaunchWorker(&MeasurementSession::ContinuousMeasureThread_WAVEFORM, NewRun(serial, frequency, sampleCount));
            break;
        case MainTabVRR:
            LaunchWorker(&MeasurementSession::ContinuousMeasureThread_VRR, NewRun(serial, frequency, sampleCount));
            break;
        default:
            session()._isMeasureThreadFinished = true;
            break;
    }
}

// What every start does once its tab is cleared and its box shown.
void FormMain::BeginContinuousRun()
{
    measureButton->SetLabel(wxGetTranslation("OVERALL_MEASUREMENT_HOLD_BUTTON"));
    measureButton->Update();
    if (!isDeviceRemoved)
        SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));
}

void FormMain::LaunchContinuousRun(bool withLargeDisplay)
{
    EnableRunControls(withLargeDisplay);
    StartDetachedContinuousMeasureThread();
    StartContinuousUIUpdate();
}

// ---- Stop ----------------------------------------------------------------------

void FormMain::BeginContinuousStop()
{
    session().ContinueFlg = false;
    // Events the worker still posts belong to an ended run.
    session().EndRunSerial();
    WaitUIUpdate();
    StopContinuousUIUpdate();
    if (!isDeviceRemoved) {
        SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));
        Refresh();
        Update();
    }
    SetMeasurementShutter(ShutterMode::Close);
}

void FormMain::BeginTransferToGrid()
{
    measureButton->SetEnabled(false);
    ShowContinuousInfoMessage(false);
    ShowDataTransferInfoMessage(true);
}

void FormMain::ShowContinuousRunTime(bool hasNewest, double seconds)
{
    if (isDeviceRemoved)
        return;
    if (hasNewest)
        statusPanel->SetStatusLabel(seconds);
    else
        SetStatus(wxGetTranslation("STATUS_LABEL_READY"));
}

void FormMain::EndContinuousStop(bool closeInfoAfterControls)
{
    measureButton->SetLabel(wxGetTranslation("OVERALL_MEASUREMENT_BUTTON"));
    measureButton->SetEnabled(true);
    measureButton->Update();
    BtnStatus(true, kBtnContinuousMeasurement, false);
    if (!Settings::IsUIStatusConnected)
        BtnStatus(false, kBtnInstrumentLost, false);
    if (closeInfoAfterControls)
        ShowContinuousInfoMessage(false);
    DisplaySdkMeasureError(sdk->GetLastMeasureErrorCode());
}

// ---- The five tabs -------------------------------------------------------------

// ---- Graphs redrawn at the stop -------------------------------------------------

void FormMain::RedrawContinuousJeitaWaveform()
{
    session().jeitaSamples.Update([&](JeitaSamples& jeita) {
        const auto series = jeita.series.data.find(MX_SDK::kLuminanceSeries);
        if (series == jeita.series.data.end() || series->second.empty())
            return;
        const float xScale = Settings::IsMX9ADevice && conditions().JEITAModeSelected == 1 && jeita.measureTime != 0
                                 ? static_cast<float>(1.0 / jeita.measureTime)
                                 : static_cast<float>(jeitaFrequencyResolution);
        const wxSize size = jeitaTab().JeitaWaveformImageSize();
        jeitaTab().SetJeitaWaveformImage(TrendGraph::Draw(
            xScale, size.GetWidth(), size.GetHeight(), series->second, BackColor::Waveform, jeitaTab().jeitaWaveScale,
            jeita.series.circuit, jeita.series.luminanceUnit, WaveformSeries));
    });
}

void FormMain::RedrawContinuousWaveformGraphs()
{
    // The worker has ended: nothing changes the stores meanwhile.
    waveformTab().RedrawWaveformGraphs(true);
}

wxBitmap FormMain::DrawWaveformSpectrum(MX_SDK::Waveform_MeasureData& newest, std::vector<double>& frequencies,
                                        const wxSize& size)
{
    AxisScale& scale = waveformTab().svmSpectrumAxisScales[waveformTab().waveformSVMSpectrumAmplitude];
    if (Settings::IsMX9ADevice && MX_SDK::MXSDK::IsWaveformSVM(newest.weightingFilter)) {
        std::vector<double>& amplitudes =
            waveformTab().waveformSVMSpectrumAmplitude == 0 ? newest.svm.spectrum1 : newest.svm.spectrum2;
        return waveformTab().spectrumGraph.DrawSVM(size.GetWidth(), size.GetHeight(), amplitudes, frequencies,
                                                   BackColor::Spectrum, conditions()._waveform_last_circuit, scale,
                                                   1.0);
    }
    return waveformTab().spectrumGraph.Draw(size.GetWidth(), size.GetHeight(), newest.jeita.getSpectrum(), frequencies,
                                            BackColor::Spectrum, conditions()._waveform_last_circuit,
                                            conditions()._waveform_last_filter != 0, scale, 1.0, false,
                                            !Settings::IsMX9ADevice);
}

}  // namespace Chroma
