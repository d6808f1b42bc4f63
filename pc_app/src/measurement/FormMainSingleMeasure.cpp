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
#include "measurement/ResultCopies.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

// Carries a single measurement from the GUI thread to a worker and back.
// StartDetachedSingleMeasureThread marks the run, takes a serial, collects the settings into a
// MeasurementRun and gives it to LaunchWorker, which starts the selected tab's worker function
// through the session. A launch that fails is reported as a queued error event carrying the
// serial. The finish calls BeginSingleFinish before EndSingleFinish, so the run flag is clear
// before the controls come back. NewRun, LaunchWorker and FirstSelectedTab also serve the other
// kinds of run.
long TabHost::GetMeasurementSpeed(const wxDateTime& start, const wxDateTime& end)
{
    return MeasurementSpeed(start, end);
}

// ---- Start --------------------------------------------------------------------

int FormMain::PrepareWorkerStart(double& frequency)
{
    // Both values are filled in by GetTargetFrequency. Only sync mode 4 on this device type is
    // sent to the instrument here. The sample count is looked up whatever the tab, and the
    // frequency goes back through the reference.
    int syncMode = 0;
    frequency = 0;
    GetTargetFrequency(syncMode, frequency);
    if (Settings::IsMX9ADevice && syncMode == 4)
        sdk->setSyncMode(4, frequency);
    return ConstData::JeitaSampleCount(jeitaSamplingCode);
}

void FormMain::FailWorkerStart(long serial, int code)
{
    // Set by hand because no worker will run to set it; code waiting for the thread to finish
    // would otherwise wait for good.
    session()._isMeasureThreadFinished = true;
    auto* failed = new wxThreadEvent(wxEVT_THREAD, ID_MSG_MEASURE_ERROR);
    failed->SetExtraLong(serial);
    failed->SetInt(code);
    // wxQueueEvent takes ownership of the event, so it must not be deleted or used afterwards.
    // Queuing also means the error is handled after the start routine has returned, not in the
    // middle of it.
    wxQueueEvent(this, failed);
}

MeasurementRun FormMain::NewRun(long serial, double targetFrequency, int sampleCount) const
{
    // Gathers the settings on the GUI thread at the start, so the run is described by one object
    // and not by form fields the user may change meanwhile. Callers with no frequency or sample
    // count pass 0.
    MeasurementRun run;
    run.tab = selectedTab;
    run.serial = serial;
    run.circuit = conditions()._circuit;
    run.jeitaMode = conditions().JEITAModeSelected;
    run.frequencies = jeitaSpectrumFrequencies;
    run.sampleCount = sampleCount;
    run.targetFrequency = targetFrequency;
    run.waveformFilter = conditions().WaveformFilterSelected;
    run.waveformCircuit = conditions()._waveform_last_circuit;
    run.waveformSyncMode = conditions().WaveformSyncMode;
    run.waveformLowPass = conditions().WaveformLowPassFilter;
    run.waveformParams = conditions()._currentWaveformParams;
    run.vrrCircuit = conditions()._vrr_last_circuit;
    run.vrrFilter = conditions().VRRFilterSelected;
    run.vrrSamplingFrequency = conditions().VRRSamplingFrequency;
    run.vrrMeasureTime = conditions().VRRMeasureTime;
    run.vrrTrendInterval = conditions().VRRTrendInterval;
    run.vrrParams = conditions()._currentVRRParams;
    run.flickerStandard = Settings::FlickerStandards;
    return run;
}

void FormMain::LaunchWorker(Worker worker, const MeasurementRun& run)
{
    // The lambda captures these pointers and its own copy of the run, because the caller's run is
    // a local that may be gone while the worker measures. The objects pointed to have to outlive
    // the worker.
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
    // Set before the launch, so that StopSingleMeasurement recognises the run from its very
    // beginning.
    session().SingleFlg = true;
    const long serial = session().BeginRunSerial();
    double frequency = 0;
    // Must precede NewRun, which stores the frequency and sample count obtained here.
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
            // Cleared before the launch: FailWorkerStart sets the flag again if no worker starts,
            // and clearing it afterwards would wipe that out.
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
    // The probe stays -1 for a box-type instrument without a probe. Otherwise an unset selection
    // of -1 becomes probe 1, and a selection of 3 stays 3.
    int probe = -1;
    if (!Settings::IsBoxTypeDeviceWithoutProbeConnected)
        probe = selectedBodyProbeNo == -1 ? 1 : selectedBodyProbeNo;
    MX_SDK::MXSDK* wrapper = sdk;
    const int close = static_cast<int>(mode);
    RunAsyncAndYieldWhileWaiting([wrapper, close, probe] { return wrapper->setShutterMode(close, probe); });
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
    // The callback only notes what the newest stored result was measured on; the tab itself is
    // changed after Read has returned. That circuit replaces the caller's previousCircuit when it
    // differs from the current one.
    bool otherCircuit = false;
    session().WAVEFORMList.Read([&](auto& waveforms, auto&) {
        if (!waveforms.empty() && waveforms.back().circuit != conditions()._circuit) {
            previousCircuit = waveforms.back().circuit;
            otherCircuit = true;
        }
    });
    // The stored results were measured on the other circuit: its settings
    // come back before the tab is cleared.
    if (otherCircuit)
        waveformTab().UpdateWAVEFORMSettings(true);
    waveformTab().Clear_WAVEFORMData();
    // Applies only on a change to circuit 1. If the previous circuit was already 1, the user's
    // channel choice is kept.
    if (conditions()._circuit == 1 && previousCircuit != 1) {
        // The flicker circuit measures the luminance series alone.
        for (size_t i = 0; i < 5; ++i) {
            const bool on = i == 1;
            for (wxCustomCheckBox* box :
                 {waveformTab().ChannelOriginalCheck(i), waveformTab().ChannelWeightedCheck(i)}) {
                if (box != nullptr)
                    box->SetValue(on);
            }
            // The flags are written together with the boxes, so they agree even for a channel
            // whose box does not exist.
            waveformTab().waveformShowUnweighted[i] = on;
            waveformTab().waveformShowWeighted[i] = on;
        }
    }
}

void FormMain::TrimVRRGraphHistory()
{
    // The count is read and zeroed within one Update call, so the same dropped results are not
    // trimmed twice.
    int drops = 0;
    session().VRRList.Update([&](auto&, auto& vrrStores) {
        drops = vrrStores.graphHistoryDrops;
        vrrStores.graphHistoryDrops = 0;
    });
    // Held between 0 and the history's size, so the erase stays inside the container: 3 drops with
    // 2 entries remove 2, and a negative count removes none.
    const size_t n = std::min(vrrTab().VRRGraphHistory.size(), static_cast<size_t>(std::max(drops, 0)));
    vrrTab().VRRGraphHistory.erase(vrrTab().VRRGraphHistory.begin(),
                                   vrrTab().VRRGraphHistory.begin() + static_cast<std::ptrdiff_t>(n));
}

// ---- Finish -------------------------------------------------------------------

void FormMain::BeginSingleFinish()
{
    // Cleared before the shutter call, which lets events run while it waits. A stop request
    // arriving then finds no single run and returns.
    session().SingleFlg = false;
    session().EndRunSerial();
    SetMeasurementShutter(ShutterMode::Close);
}

void FormMain::EndSingleFinish(bool checkRemoteMode, void (TabHost::*showInfo)(bool), bool& continuousRun)
{
    // A lost remote mode arrives as the disconnection's own event.
    if (checkRemoteMode)
        sdk->CheckRemoteMode();
    (this->*showInfo)(false);
    // Follows the remote mode check, so the connection state read next is as recent as possible.
    // The lost-instrument state has to come second to override the enabled controls.
    BtnStatus(true, kBtnSingleMeasurement, false);
    if (!Settings::IsUIStatusConnected)
        BtnStatus(false, kBtnInstrumentLost, false);
    // Shown last, when the controls already have their final state.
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
    // The order has to match the values of MainTab, because the index found is cast straight to
    // that type. If no button is selected, tab keeps the caller's value and the result is false.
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
