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
#include "widgets/GuiStyle.h"
#include "widgets/IconType.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

namespace {

constexpr int kAnswerYes = 4;

// The results of a list after the worker has ended.
template <class Record>
std::vector<Record> Kept(wxMutex& mutex, const std::vector<Record>& list)
{
    wxMutexLocker lock(mutex);
    return list;
}

double Seconds(const MX_SDK::MeasureData& record)
{
    return FormMain::GetMeasurementSpeed(record.getStartMeasureTime(), record.getEndMeasureTime()) / 1000.0;
}

}  // namespace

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
            _waveform_last_circuit = _circuit;
            _waveform_last_filter = WaveformFilterSelected;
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

template <class Record>
void FormMain::ShowNewestRunTime(const std::vector<Record>& kept)
{
    const long count = session()._continueCurrentCount;
    const bool hasNewest = count >= 1 && !kept.empty();
    const size_t newest = hasNewest ? std::min(static_cast<size_t>(count), kept.size()) - 1 : 0;
    ShowContinuousRunTime(hasNewest, hasNewest ? Seconds(kept[newest]) : 0.0);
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

void FormMain::Meas_Color_Continue()
{
    SetMeasurementShutter(ShutterMode::Open);
    colourTab().ClearColorGammaData();
    ShowContinuousInfoMessage(true);
    colourTab().CIE1931xyChart(chromaChartSetup);
    colourTab().toColorTrendGraphView();
    BeginContinuousRun();
    LaunchContinuousRun(true);
    colorContinuousRun = true;
}

void FormMain::Meas_Color_Continue_Finish()
{
    BeginContinuousStop();
    // A lost remote mode arrives as the disconnection's own event.
    sdk->CheckRemoteMode();
    BeginTransferToGrid();
    const std::vector<MX_SDK::ColorMeasureData> kept = Kept(session()._mutexColorList, session().MeasList);
    for (const MX_SDK::ColorMeasureData& result : kept)
        colourTab().Add_DataGrid_Color(result, true);
    colourTab().Format_ColorDataList(false);
    ManualColumnResize();
    ShowDataTransferInfoMessage(false);
    ShowNewestRunTime(kept);
    EndContinuousStop(false);
    colorContinuousRun = true;
}

void FormMain::Meas_JEITA_Continue()
{
    if (JEITAModeSelected == 1 && !jeitaTab().FixedFreqSelected(false))
        return;
    SetMeasurementShutter(ShutterMode::Open);
    jeitaTab().toSpectrumGraphView();
    jeitaTab().Clear_JEITAData();
    {
        // The run publishes its own lists from its first result on.
        wxMutexLocker lock(session()._mutexJEITAList);
        session().JEITAListFrequencies.clear();
    }
    if (_jeita_last_circuit != -1 && _jeita_last_circuit != _circuit) {
        jeitaTab().UpdateJEITADataList(JEITAModeSelected);
        jeitaTab().ResetSizeChanged_JeitaDataList();
        ManualColumnResize();
    }
    _jeita_last_circuit = _circuit;
    ShowContinuousInfoMessage(true);
    BeginContinuousRun();
    LaunchContinuousRun(false);
    jeitaContinuousRun = true;
}

void FormMain::Meas_JEITA_Continue_Finish()
{
    BeginContinuousStop();
    {
        // The list the run measured at is the one the tab shows from now on.
        wxMutexLocker lock(session()._mutexJEITAList);
        if (!session().JEITAListFrequencies.empty())
            jeitaSpectrumFrequencies = session().JEITAListFrequencies;
    }
    RedrawContinuousJeitaWaveform();
    sdk->CheckRemoteMode();
    BeginTransferToGrid();
    const std::vector<MX_SDK::JEITA_MeasureData> kept = Kept(session()._mutexJEITAList, session().JEITAList);
    for (const MX_SDK::JEITA_MeasureData& result : kept)
        jeitaTab().Add_DataGrid_JEITA(result, true);
    if (jeitaTab().jeitaDataGrid != nullptr && jeitaTab().jeitaDataGrid->GetNumberCols() >= 3)
        jeitaTab().jeitaDataGrid->SetColumnFormat(jeitaTab().jeitaDataGrid->GetNumberCols() - 3,
                                                  wxCustomGrid::CellLeft);
    ManualColumnResize();
    jeitaTab().toJeitaNormalView();
    ShowDataTransferInfoMessage(false);
    ShowNewestRunTime(kept);
    EndContinuousStop(false);
    jeitaContinuousRun = true;
}

void FormMain::Meas_FMA_Continue()
{
    SetMeasurementShutter(ShutterMode::Open);
    ShowContinuousInfoMessage(true);
    fmaTab().Clear_FMAData();
    fmaTab().toFMATrendGraphView();
    BeginContinuousRun();
    LaunchContinuousRun(false);
    fmaContinuousRun = true;
}

void FormMain::Meas_FMA_Continue_Finish()
{
    BeginContinuousStop();
    BeginTransferToGrid();
    const std::vector<MX_SDK::FMA_MeasureData> kept = Kept(session()._mutexFMAList, session().FMAList);
    for (const MX_SDK::FMA_MeasureData& result : kept) {
        fmaTab().Add_DataGrid_FMA(result, true);
        YieldEvents(YieldForm::AllButThread);
    }
    if (fmaTab().fmaDataGrid != nullptr && fmaTab().fmaDataGrid->GetNumberCols() > 2)
        fmaTab().fmaDataGrid->SetColumnFormat(2, wxCustomGrid::CellLeft);
    ManualColumnResize();
    sdk->CheckRemoteMode();
    ShowDataTransferInfoMessage(false);
    ShowNewestRunTime(kept);
    EndContinuousStop(false);
    fmaContinuousRun = true;
}

void FormMain::Meas_Waveform_Continue()
{
    SetMeasurementShutter(ShutterMode::Open);
    ClearWaveformTabForRun(_waveform_last_circuit);
    ShowContinuousInfoMessage(true);
    BeginContinuousRun();
    LaunchContinuousRun(false);
    waveformContinuousRun = true;
}

void FormMain::Meas_Waveform_Continue_Finish()
{
    BeginContinuousStop();
    RedrawContinuousWaveformGraphs();
    const std::vector<MX_SDK::Waveform_MeasureData> kept = Kept(session()._mutexWAVEFORMList, session().WAVEFORMList);
    ShowContinuousRunTime(!kept.empty(), kept.empty() ? 0.0 : Seconds(kept.front()));
    EndContinuousStop(true);
    waveformContinuousRun = true;
}

void FormMain::Meas_VRR_Continue()
{
    _vrr_last_circuit = _circuit;
    bool hasResults = false;
    {
        wxMutexLocker lock(session()._mutexVRRList);
        hasResults = !session().VRRList.empty();
    }
    if (hasResults) {
        wxCustomMessageBox box(this, wxGetTranslation("MSG_MEASUREMENT_CONTINUOUS"),
                               wxGetTranslation("MSG_TITLE_VRR_MEASUREMENT"), IconType::Warning,
                               wxGetTranslation("MSG_CONF_YES"), wxGetTranslation("MSG_CONF_NO"), wxSize(400, 190),
                               wxCAPTION | wxSTAY_ON_TOP);
        const int answer = ShowMessageWithDisable(box);
        YieldEvents(YieldForm::AllButThread);
        // The second button, Escape and a box closed unanswered are No.
        if (answer != kAnswerYes)
            return;
    }
    SetMeasurementShutter(ShutterMode::Open);
    if (hasResults) {
        vrrTab().Clear_VRRData();
        vrrTab().RedrawVRRGraphs(true, false);
        vrrTab().Update_DataGrid_VRR();
        BtnStatus(false, kBtnContinuousMeasurement, false);
    }
    ShowContinuousInfoMessage(true);
    measureButton->SetEnabled(true);
    BeginContinuousRun();
    vrrTab().DataDisplay_VRR(-1);
    LaunchContinuousRun(false);
}

void FormMain::Meas_VRR_Continue_Finish()
{
    BeginContinuousStop();
    TrimVRRGraphHistory();
    vrrTab().RedrawVRRGraphs(true, false);
    const int selection = session()._currentVRRSelection;
    bool hasResult = false;
    double seconds = 0;
    {
        wxMutexLocker lock(session()._mutexVRRList);
        if (selection >= 0 && static_cast<size_t>(selection) < session().VRRList.size()) {
            hasResult = true;
            seconds = Seconds(session().VRRList[static_cast<size_t>(selection)].waveform);
        }
    }
    ShowContinuousRunTime(hasResult, seconds);
    EndContinuousStop(true);
}

// ---- Graphs redrawn at the stop -------------------------------------------------

void FormMain::RedrawContinuousJeitaWaveform()
{
    wxMutexLocker lock(session()._mutexWaveform);
    const auto series = session()._waveformData.data.find(MX_SDK::kLuminanceSeries);
    if (series == session()._waveformData.data.end() || series->second.empty())
        return;
    const float xScale = Settings::IsMX9ADevice && JEITAModeSelected == 1 && session().JEITAmeasureTime != 0
                             ? static_cast<float>(1.0 / session().JEITAmeasureTime)
                             : static_cast<float>(jeitaFrequencyResolution);
    const wxSize size = jeitaTab().JeitaWaveformImageSize();
    jeitaTab().SetJeitaWaveformImage(TrendGraph::Draw(
        xScale, size.GetWidth(), size.GetHeight(), series->second, BackColor::Waveform, jeitaTab().jeitaWaveScale,
        session()._waveformData.circuit, session()._waveformData.luminanceUnit, WaveformSeries));
}

void FormMain::RedrawContinuousWaveformGraphs()
{
    // The worker has ended: nothing changes the stores meanwhile.
    waveformTab().RedrawWaveformGraphs(true);
}

wxBitmap FormMain::DrawWaveformSpectrum(MX_SDK::Waveform_MeasureData& newest, const wxSize& size)
{
    AxisScale& scale = waveformTab().svmSpectrumAxisScales[waveformTab().waveformSVMSpectrumAmplitude];
    if (Settings::IsMX9ADevice && MX_SDK::MXSDK::IsWaveformSVM(newest.weightingFilter)) {
        std::vector<double>& amplitudes =
            waveformTab().waveformSVMSpectrumAmplitude == 0 ? newest.svm.spectrum1 : newest.svm.spectrum2;
        return waveformTab().spectrumGraph.DrawSVM(size.GetWidth(), size.GetHeight(), amplitudes,
                                                   session().WAVEFORMSpectrumFreq, BackColor::Spectrum,
                                                   _waveform_last_circuit, scale, 1.0);
    }
    return waveformTab().spectrumGraph.Draw(size.GetWidth(), size.GetHeight(), newest.jeita.getSpectrum(),
                                            session().WAVEFORMSpectrumFreq, BackColor::Spectrum, _waveform_last_circuit,
                                            _waveform_last_filter != 0, scale, 1.0, false, !Settings::IsMX9ADevice);
}

}  // namespace Chroma
