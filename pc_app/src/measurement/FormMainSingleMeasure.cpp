// One single measurement on each of the five tabs: the start on the GUI
// thread, the worker of the tab (SessionSingleWorkers.cpp), and the finish
// that shows the newest result and gives the controls back.
#include <algorithm>
#include <system_error>
#include <thread>

#include <wx/intl.h>

#include "core/ConstData.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

int FormMain::JeitaSampleCount(int code)
{
    const int index = code - 6;
    if (index >= 0 && index < static_cast<int>(ConstData::JEITA_NUM.size()))
        return ConstData::JEITA_NUM[static_cast<size_t>(index)];
    return ConstData::JEITA_NUM.front();
}

long FormMain::GetMeasurementSpeed(const wxDateTime& start, const wxDateTime& end)
{
    if (!start.IsValid() || !end.IsValid())
        return 0;
    return (end - start).GetMilliseconds().ToLong();
}

// ---- Start --------------------------------------------------------------------

int FormMain::PrepareWorkerStart(double& frequency)
{
    int syncMode = 0;
    frequency = 0;
    GetTargetFrequency(syncMode, frequency);
    if (Settings::IsMX9ADevice && syncMode == 4)
        sdk->setSyncMode(4, frequency);
    return JeitaSampleCount(jeitaSamplingCode);
}

void FormMain::FailWorkerStart(long serial, int code)
{
    session()._isMeasureThreadFinished = true;
    auto* failed = new wxThreadEvent(wxEVT_THREAD, ID_MSG_MEASURE_ERROR);
    failed->SetExtraLong(serial);
    failed->SetInt(code);
    wxQueueEvent(this, failed);
}

MeasurementRun FormMain::NewRun(long serial, double targetFrequency, int sampleCount) const
{
    MeasurementRun run;
    run.tab = selectedTab;
    run.serial = serial;
    run.circuit = _circuit;
    run.jeitaMode = JEITAModeSelected;
    run.frequencies = jeitaSpectrumFrequencies;
    run.sampleCount = sampleCount;
    run.targetFrequency = targetFrequency;
    run.waveformFilter = WaveformFilterSelected;
    run.waveformCircuit = _waveform_last_circuit;
    run.waveformSyncMode = WaveformSyncMode;
    run.waveformLowPass = WaveformLowPassFilter;
    run.waveformParams = _currentWaveformParams;
    run.vrrCircuit = _vrr_last_circuit;
    run.vrrFilter = VRRFilterSelected;
    run.vrrSamplingFrequency = VRRSamplingFrequency;
    run.vrrMeasureTime = VRRMeasureTime;
    run.vrrTrendInterval = VRRTrendInterval;
    run.vrrParams = _currentVRRParams;
    run.flickerStandard = Settings::FlickerStandards;
    return run;
}

void FormMain::LaunchWorker(Worker worker, const MeasurementRun& run)
{
    MeasurementSession* measurement = &session();
    MX_SDK::MXSDK* wrapper = sdk;
    wxEvtHandler* target = this;
    const int code = session().StartWorker(
        run, [measurement, worker, wrapper, target, run] { (measurement->*worker)(wrapper, target, run); });
    // No worker (none could start, or another still measures): the run
    // ends as a failed measurement would.
    if (code != 0)
        FailWorkerStart(run.serial, code);
}

void FormMain::StartDetachedSingleMeasureThread()
{
    session().SingleFlg = true;
    const long serial = session().BeginRunSerial();
    double frequency = 0;
    const int sampleCount = PrepareWorkerStart(frequency);
    const MeasurementRun run = NewRun(serial, frequency, sampleCount);
    switch (selectedTab) {
        case MainTabColor:
            LaunchWorker(&MeasurementSession::SingleMeasureThread_Color, run);
            break;
        case MainTabJEITA:
            LaunchWorker(&MeasurementSession::SingleMeasureThread_JEITA, run);
            break;
        case MainTabFMA:
            session()._isMeasureThreadFinished = false;
            LaunchWorker(&MeasurementSession::SingleMeasureThread_FMA, run);
            break;
        case MainTabWaveform:
            LaunchWorker(&MeasurementSession::SingleMeasureThread_WAVEFORM, run);
            break;
        case MainTabVRR:
            LaunchWorker(&MeasurementSession::SingleMeasureThread_VRR, run);
            break;
        default:
            break;
    }
}

void FormMain::SetMeasurementShutter(ShutterMode mode)
{
    if (!Settings::IsMX9ADevice || !Settings::IsShutterClose)
        return;
    int probe = -1;
    if (!Settings::IsBoxTypeDeviceWithoutProbeConnected)
        probe = selectedBodyProbeNo == -1 ? 1 : selectedBodyProbeNo;
    MX_SDK::MXSDK* wrapper = sdk;
    const int close = static_cast<int>(mode);
    RunAsyncAndYieldWhileWaiting([wrapper, close, probe] { return wrapper->setShutterMode(close, probe); });
}

namespace {

// Copies the newest result when the list holds more results than shown.
template <class Record>
bool NewestResult(wxMutex& mutex, const std::vector<Record>& list, size_t shown, Record& copy)
{
    wxMutexLocker lock(mutex);
    if (list.empty() || shown >= list.size())
        return false;
    copy = list.back();
    return true;
}

size_t Rows(wxCustomGrid* grid) { return grid == nullptr ? 0 : static_cast<size_t>(grid->GetNumberRows()); }

}  // namespace

void FormMain::Meas_Color_Single()
{
    SetMeasurementShutter(ShutterMode::Open);
    ShowColorMeasInfoMessage(true);
    EnableRunControls(true);
    StartDetachedSingleMeasureThread();
    colorContinuousRun = false;
}

void FormMain::Meas_Color_Single_Finish()
{
    BeginSingleFinish();
    MX_SDK::ColorMeasureData copy;
    if (NewestResult(session()._mutexColorList, session().MeasList, Rows(colourTab().colorDataGrid), copy)) {
        colourTab().Add_DataGrid_Color(copy, true);
        colourTab().Format_ColorDataList(true);
        ManualColumnResize();
        colourTab().DataDisplay_Color(copy);
        if (colorMode == 5)
            colourTab().DataOnChromaGraph(copy.getud(), copy.getvd(), false);
        else
            colourTab().DataOnChromaGraph(copy.getsX(), copy.getsY(), false);
        statusPanel->SetStatusLabel(GetMeasurementSpeed(copy.getStartMeasureTime(), copy.getEndMeasureTime()) / 1000.0);
        colourTab().ReDraw_ColorTrend();
    }
    EndSingleFinish(true, &FormMain::ShowColorMeasInfoMessage, colorContinuousRun);
}

void FormMain::Meas_JEITA_Single()
{
    if (JEITAModeSelected == 1 && !jeitaTab().FixedFreqSelected(false))
        return;
    SetMeasurementShutter(ShutterMode::Open);
    ShowJeitaMeasInfoMessage(true);
    EnableRunControls(false);
    StartDetachedSingleMeasureThread();
    _jeita_last_circuit = _circuit;
    jeitaContinuousRun = false;
}

void FormMain::Meas_JEITA_Single_Finish()
{
    BeginSingleFinish();
    {
        // The list the run measured at is the one the tab shows from now on.
        wxMutexLocker lock(session()._mutexJEITAList);
        if (!session().JEITAListFrequencies.empty())
            jeitaSpectrumFrequencies = session().JEITAListFrequencies;
    }
    MX_SDK::JEITA_MeasureData copy;
    if (NewestResult(session()._mutexJEITAList, session().JEITAList, Rows(jeitaTab().jeitaDataGrid), copy)) {
        jeitaTab().DataDisplay_JEITA(copy);
        jeitaTab().Add_DataGrid_JEITA(copy, true);
        ManualColumnResize();
        jeitaTab().RedrawJeitaGraphs();
        statusPanel->SetStatusLabel(GetMeasurementSpeed(copy.getStartMeasureTime(), copy.getEndMeasureTime()) / 1000.0);
        if (jeitaTab().jeitaDataGrid != nullptr && jeitaTab().jeitaDataGrid->GetNumberRows() > 0 &&
            jeitaTab().jeitaDataGrid->GetNumberCols() >= 3)
            jeitaTab().jeitaDataGrid->SetCellFormat(jeitaTab().jeitaDataGrid->GetNumberRows() - 1,
                                                    jeitaTab().jeitaDataGrid->GetNumberCols() - 3,
                                                    wxCustomGrid::CellLeft);
    }
    EndSingleFinish(true, &FormMain::ShowJeitaMeasInfoMessage, jeitaContinuousRun);
}

void FormMain::Meas_FMA_Single()
{
    SetMeasurementShutter(ShutterMode::Open);
    ShowFMAMeasInfoMessage(true);
    EnableRunControls(false);
    StartDetachedSingleMeasureThread();
    fmaContinuousRun = false;
}

void FormMain::Meas_FMA_Single_Finish()
{
    BeginSingleFinish();
    MX_SDK::FMA_MeasureData copy;
    if (NewestResult(session()._mutexFMAList, session().FMAList, Rows(fmaTab().fmaDataGrid), copy)) {
        fmaTab().DataDisplay_FMA(copy);
        fmaTab().Add_DataGrid_FMA(copy, true);
        statusPanel->SetStatusLabel(GetMeasurementSpeed(copy.getStartMeasureTime(), copy.getEndMeasureTime()) / 1000.0);
        if (fmaTab().fmaDataGrid != nullptr && fmaTab().fmaDataGrid->GetNumberRows() > 0 &&
            fmaTab().fmaDataGrid->GetNumberCols() > 2)
            fmaTab().fmaDataGrid->SetCellFormat(fmaTab().fmaDataGrid->GetNumberRows() - 1, 2, wxCustomGrid::CellLeft);
        ManualColumnResize();
        fmaTab().RedrawFmaGraphs();
    }
    EndSingleFinish(true, &FormMain::ShowFMAMeasInfoMessage, fmaContinuousRun);
}

void FormMain::EnableRunControls(bool withLargeDisplay)
{
    if (colorWindowControl != nullptr)
        colorWindowControl->EnableControls(true);
    if (withLargeDisplay && largeDisplay != nullptr && largeDisplay->IsShown())
        largeDisplay->EnableControls(true);
}

void FormMain::ClearWaveformTabForRun(int previousCircuit)
{
    bool otherCircuit = false;
    {
        wxMutexLocker lock(session()._mutexWAVEFORMList);
        if (!session().WAVEFORMList.empty() && session().WAVEFORMList.back().circuit != _circuit) {
            previousCircuit = session().WAVEFORMList.back().circuit;
            otherCircuit = true;
        }
    }
    // The stored results were measured on the other circuit: its settings
    // come back before the tab is cleared.
    if (otherCircuit)
        waveformTab().UpdateWAVEFORMSettings(true);
    waveformTab().Clear_WAVEFORMData();
    if (_circuit == 1 && previousCircuit != 1) {
        // The flicker circuit measures the luminance series alone.
        for (size_t i = 0; i < 5; ++i) {
            const bool on = i == 1;
            for (wxCustomCheckBox* box :
                 {waveformTab().ChannelOriginalCheck(i), waveformTab().ChannelWeightedCheck(i)}) {
                if (box != nullptr)
                    box->SetValue(on);
            }
            waveformTab().waveformShowUnweighted[i] = on;
            waveformTab().waveformShowWeighted[i] = on;
        }
    }
}

void FormMain::Meas_Waveform_Single()
{
    SetMeasurementShutter(ShutterMode::Open);
    ClearWaveformTabForRun(_waveform_last_circuit);
    SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));
    EnableRunControls(false);
    ShowWaveformMeasInfoMessage(true);
    _waveform_last_circuit = _circuit;
    _waveform_last_filter = WaveformFilterSelected;
    StartDetachedSingleMeasureThread();
    waveformContinuousRun = false;
}

void FormMain::Meas_Waveform_Single_Finish()
{
    BeginSingleFinish();
    MX_SDK::Waveform_MeasureData copy;
    if (NewestResult(session()._mutexWAVEFORMList, session().WAVEFORMList, 0, copy)) {
        waveformTab().RedrawWaveformGraphs(true);
        waveformTab().UpdateWaveformWeightedDataLabelString();
        if (Settings::IsMX9ADevice)
            waveformTab().DataDisplay_WVFM_NewProbe(copy);
        else
            waveformTab().DataDisplay_WVFM_OldProbe(copy);
        waveformTab().updateWaveformWeightedInfo(&copy, false);
        statusPanel->SetStatusLabel(GetMeasurementSpeed(copy.getStartMeasureTime(), copy.getEndMeasureTime()) / 1000.0);
    }
    EndSingleFinish(false, &FormMain::ShowWaveformMeasInfoMessage, waveformContinuousRun);
}

void FormMain::TrimVRRGraphHistory()
{
    int drops = 0;
    {
        wxMutexLocker lock(session()._mutexVRRList);
        drops = session().VRRGraphHistoryDrops;
        session().VRRGraphHistoryDrops = 0;
    }
    const size_t n = std::min(VRRGraphHistory.size(), static_cast<size_t>(std::max(drops, 0)));
    VRRGraphHistory.erase(VRRGraphHistory.begin(), VRRGraphHistory.begin() + static_cast<std::ptrdiff_t>(n));
}

void FormMain::Meas_VRR_Single()
{
    SetMeasurementShutter(ShutterMode::Open);
    SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));
    EnableRunControls(false);
    ShowVRRMeasInfoMessage(true);
    vrrTab().DataDisplay_VRR(-1);
    _vrr_last_circuit = _circuit;
    _waveform_last_filter = WaveformFilterSelected;
    StartDetachedSingleMeasureThread();
    waveformContinuousRun = false;
}

void FormMain::Meas_VRR_Single_Finish()
{
    BeginSingleFinish();
    // The bitmaps of the results the worker dropped go here, on the GUI
    // thread, before anything is drawn.
    TrimVRRGraphHistory();
    bool hasResult = false;
    MX_SDK::VRR_MeasureData shown;
    const int selection = session()._currentVRRSelection;
    {
        wxMutexLocker lock(session()._mutexVRRList);
        hasResult = !session().VRRList.empty();
        if (hasResult && selection >= 0 && static_cast<size_t>(selection) < session().VRRList.size())
            shown = session().VRRList[static_cast<size_t>(selection)];
    }
    if (hasResult) {
        vrrTab().RedrawVRRGraphs(true, false);
        vrrTab().UpdateVRRRangeButton();
        vrrTab().DataDisplay_VRR(selection);
        vrrTab().Update_DataGrid_VRR();
        statusPanel->SetStatusLabel(
            GetMeasurementSpeed(shown.waveform.getStartMeasureTime(), shown.waveform.getEndMeasureTime()) / 1000.0);
    }
    EndSingleFinish(false, &FormMain::ShowVRRMeasInfoMessage, waveformContinuousRun);
}

// ---- Finish -------------------------------------------------------------------

void FormMain::BeginSingleFinish()
{
    session().SingleFlg = false;
    session().EndRunSerial();
    SetMeasurementShutter(ShutterMode::Close);
}

void FormMain::EndSingleFinish(bool checkRemoteMode, void (FormMain::*showInfo)(bool), bool& continuousRun)
{
    // A lost remote mode arrives as the disconnection's own event.
    if (checkRemoteMode)
        sdk->CheckRemoteMode();
    (this->*showInfo)(false);
    BtnStatus(true, kBtnSingleMeasurement, false);
    if (!Settings::IsUIStatusConnected)
        BtnStatus(false, kBtnInstrumentLost, false);
    DisplaySdkMeasureError(sdk->GetLastMeasureErrorCode());
    continuousRun = false;
}

void FormMain::StopSingleMeasurement()
{
    // Only the finishing call: with the flag clear a single routine would
    // start a new run.
    if (!session().SingleFlg)
        return;
    FinishSingle(session().run().tab);
    // A close request waits in its box for this end; it goes on now.
    CloseCloseWarningBox();
}

bool FormMain::FirstSelectedTab(MainTab& tab) const
{
    const wxTopTabButton* const buttons[] = {colorTabButton, jeitaTabButton, fmaTabButton, waveformTabButton,
                                             vrrTabButton};
    for (int i = 0; i < 5; ++i) {
        if (buttons[i] != nullptr && buttons[i]->isSelected()) {
            tab = static_cast<MainTab>(i);
            return true;
        }
    }
    return false;
}

}  // namespace Chroma
