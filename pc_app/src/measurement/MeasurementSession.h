// The measurement model of the main window: the result lists of every tab
// and of the package runs with their locks, the run state, the counters, the
// run serials and the measuring workers. One object, owned by the main
// window; the workers borrow it and a copy of their run's parameters, never
// the window, and hand results to the window by thread events carrying the
// run's serial.
//
// The lists and stores are shared with the workers, each with its own
// lock; flags and counters are atomics. Everything else of a run that a
// worker reads is in its MeasurementRun, copied on the GUI thread when the
// run starts, so that a change of a control during the run does not reach
// it.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include "core/FlickerMeasureData.h"
#include "core/MainTab.h"
#include "core/MeasureData.h"
#include "core/WaveformData.h"
#include "measurement/MeasurementConditions.h"
#include "measurement/ResultList.h"

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

namespace WorkerParts {
struct LiveWorker;
}

// The series and axes of the newest waveform result.
struct WaveformSamples {
    // Unweighted and weighted samples.
    MX_SDK::WaveformData raw, weighted;
    std::vector<double> time, spectrumFrequencies;
};

// One trend store per VRR result, index for index with the list.
struct VrrStores {
    std::vector<MX_SDK::VRRData> trends;
    // Oldest results the workers dropped whose graph-history entries the GUI
    // thread has still to drop.
    int graphHistoryDrops = 0;
};

// The newest JEITA sample series and the time it was measured over.
struct JeitaSamples {
    MX_SDK::WaveformData series;
    double measureTime = 0;
};

// What a run's worker reads of the conditions, taken when the run starts.
struct MeasurementRun {
    // The tab the run was started for; its finish goes there.
    MainTab tab = MainTabColor;
    long serial = 0;
    int circuit = 1;
    // JEITA: 0 frequency resolution, 1 fixed frequency.
    int jeitaMode = 0;
    std::vector<double> frequencies;
    int sampleCount = 64;
    double targetFrequency = 0;
    // Waveform tab.
    int waveformFilter = 0;
    int waveformCircuit = 0;
    int waveformSyncMode = 0;
    int waveformLowPass = 0;
    MX_SDK::WaveformParams waveformParams;
    // VRR tab.
    int vrrCircuit = 0;
    int vrrFilter = 5;
    double vrrSamplingFrequency = 3000.0;
    double vrrMeasureTime = 1.0;
    double vrrTrendInterval = 0.15;
    MX_SDK::VRRParams vrrParams;
    // "JEITA" or "VESA".
    wxString flickerStandard = "JEITA";
    // Interval and package runs: measurements and period.
    int count = 0;
    int seconds = 0;
};

class MeasurementSession {
public:
    // The workers' thread events; each carries its run's serial in the long
    // value and a code in the int.
    static constexpr int ID_MSG_SINGLE_STOP = 6097;
    static constexpr int ID_MSG_INTERVAL_STOP = 6098;
    static constexpr int ID_MSG_PACKAGE_STOP = 6099;
    static constexpr int ID_MSG_MEASURE_ERROR = 6100;
    static constexpr int ID_MSG_MEASURE_ERROR_CODE = 6101;
    static constexpr int ID_MSG_MEASURE_INFO = 6102;

    MeasurementSession() = default;
    MeasurementSession(const MeasurementSession&) = delete;
    MeasurementSession& operator=(const MeasurementSession&) = delete;

    // ---- Result lists of the tabs, each with its own lock ------------------
    // Single, interval and package runs keep every result; a continuous run
    // keeps kContinueKeep (one on the waveform tab); VRR runs the newest 100.
    ResultList<MX_SDK::ColorMeasureData> MeasList;
    // Beside it, the newest frequency list a JEITA worker built.
    ResultList<MX_SDK::JEITA_MeasureData, std::vector<double>> JEITAList;
    ResultList<MX_SDK::FMA_MeasureData> FMAList;
    // Beside it, the series and axes of the newest result.
    ResultList<MX_SDK::Waveform_MeasureData, WaveformSamples> WAVEFORMList;
    // Beside it, one trend store per result.
    ResultList<MX_SDK::VRR_MeasureData, VrrStores> VRRList;

    // ---- Results of the gamma and colour-volume runs, each list locked ----
    // A gamma colour list holds every level of the largest tone count.
    static constexpr size_t kGammaLevels = 256;
    // The colour-volume list holds the largest pattern: the surface of a
    // 26 x 26 x 26 cube.
    static constexpr size_t kColourVolumePoints = 3752;
    // Red, green, blue and white, as the gamma window measures them.
    using GammaLists = std::array<ResultList<MX_SDK::ColorMeasureData>, 4>;
    GammaLists gammaLists{
        {ResultList<MX_SDK::ColorMeasureData>(kGammaLevels), ResultList<MX_SDK::ColorMeasureData>(kGammaLevels),
         ResultList<MX_SDK::ColorMeasureData>(kGammaLevels), ResultList<MX_SDK::ColorMeasureData>(kGammaLevels)}};
    bool IsGammaListEmpty() const;
    // The four gamma lists as they are now, for the writers.
    std::vector<std::vector<MX_SDK::ColorMeasureData>> GammaListsCopy() const;
    void ClearGammaLists();
    ResultList<MX_SDK::ColorVolumeMeasureData> colourVolumePoints{kColourVolumePoints};
    // A gamma run's worker is measuring.
    std::atomic<bool> gammaThreadRunning{false};

    // ---- What the workers read out beside the results ---------------------
    // The newest JEITA sample series.
    LockedValue<JeitaSamples> jeitaSamples;
    std::atomic<double> _waveform_last_measure_time{0}, VRR_last_measure_time{0};
    std::atomic<bool> _waveform_last_result_valid{false}, VRR_last_result_valid{false};
    std::atomic<int> _currentVRRSelection{-1}, _latestVRRSelection{-1};
    // Milliseconds the newest package took; the worker writes it before its
    // event, the GUI thread reads it after.
    long _pkgLatestMeasDuration = 0;

    // ---- Run state --------------------------------------------------------
    std::atomic<bool> SingleFlg{false}, ContinueFlg{false}, IntervalFlg{false}, PackageFlg{false};
    std::atomic<long> _continueColorCurrentCount{0}, _continueCurrentCount{0}, _continueMeasureCount{0};
    std::atomic<long> _intervalCurrentCount{0}, _intervalCurrentSubCount{0};
    // Set by a worker however it ends; its starter clears it.
    std::atomic<bool> _isMeasureThreadFinished{true};
    // A single, continuous, interval or package run is on.
    bool IsMeasuring() const { return SingleFlg || ContinueFlg || IntervalFlg || PackageFlg; }
    // A list writer reads the lists on its thread: the grid handlers refuse
    // to change them meanwhile. GUI thread only.
    bool listSaveRunning = false;
    // What the grid handlers test before they change a list.
    bool IsListLocked() const { return IsMeasuring() || listSaveRunning; }
    // The results a continuous run keeps per list (one on the waveform tab).
    static constexpr long kContinueKeep = 100;

    // ---- Run serials ------------------------------------------------------
    // Every run takes a new serial when it starts; its workers' events carry
    // it, and an event of any other serial belongs to an ended run.
    long BeginRunSerial();
    void EndRunSerial();
    bool IsRunInProgress(long serial) const;
    // The serial the newest run took (0 before the first one), and the one
    // of the run in progress (0 for none).
    long RunSerialCount() const { return _runSerialCounter; }
    long ActiveRunSerial() const { return _activeRunSerial; }
    // The run started last; its finish is given run().tab. GUI thread only.
    const MeasurementRun& run() const { return m_run; }
    void SetRun(const MeasurementRun& run) { m_run = run; }

    // ---- Threads ------------------------------------------------------------
    // Threads that borrow the wrapper and the session and may outlive what
    // started them (the measuring workers, the remote-mode query): raised
    // before the thread starts, lowered as the thread's last act.
    std::atomic<int> _runningThreadCount{0};
    // Starts body on a detached thread counted above; body lowers the count
    // as its last act. 0, or the error code when no thread could be started
    // (the count is down again then).
    int StartThread(std::function<void()> body);
    // A measuring worker of this session may still call the instrument:
    // raised by StartWorker, lowered by the worker before it tells the GUI
    // thread that it has ended (its last event, or _isMeasureThreadFinished).
    bool IsWorkerActive() const { return _workerActive; }
    // StartWorker's refusal: the SDK's "not possible now".
    static constexpr int kWorkerActive = 401;
    // Starts a measuring worker as StartThread does, and run becomes the
    // session's run. Refused with kWorkerActive while another worker of
    // this session is active (one instrument, one worker): nothing is
    // started and the session's run stays the active worker's.
    int StartWorker(const MeasurementRun& run, std::function<void()> body);
    // Clears the four run flags: every worker ends within its polling
    // period.
    void StopRuns();
    // Returns once no counted thread is left; waiting calls whileWaiting
    // (the GUI thread yields there). The SDK's calls end by their time-outs.
    void WaitForRunningThreads(const std::function<void()>& whileWaiting = nullptr);

    // ---- The workers ------------------------------------------------------
    // Each runs on its own thread with the wrapper, the handler its events go
    // to and its run; it touches no control. The starter cleared
    // _isMeasureThreadFinished (continuous, interval and package runs and
    // the FMA single run) and raised _runningThreadCount; each worker sets
    // the one and lowers the other on every way out, and lowers
    // _workerActive before it posts its last event or sets the flag.
    //
    // Single: one measurement, its result appended to the tab's list, then
    // exactly one event (ID_MSG_SINGLE_STOP, or ID_MSG_MEASURE_ERROR with the
    // failed call's result).
    void SingleMeasureThread_Color(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void SingleMeasureThread_JEITA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void SingleMeasureThread_FMA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void SingleMeasureThread_WAVEFORM(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void SingleMeasureThread_VRR(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    // Continuous: measure while ContinueFlg is set, keep the newest results
    // and count them; only SDK errors and changes of the per-measurement code
    // are posted.
    void ContinuousMeasureThread_Color(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void ContinuousMeasureThread_JEITA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void ContinuousMeasureThread_FMA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void ContinuousMeasureThread_WAVEFORM(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void ContinuousMeasureThread_VRR(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    // Interval: run.count measurements every run.seconds, each appended with
    // the counters raised; ID_MSG_INTERVAL_STOP when the count is done and
    // the run still on, ID_MSG_MEASURE_ERROR, ID_MSG_MEASURE_ERROR_CODE,
    // ID_MSG_MEASURE_INFO.
    void IntervalMeasureThread_Color(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void IntervalMeasureThread_FMA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void IntervalMeasureThread_JEITA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void IntervalMeasureThread_WAVEFORM(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void IntervalMeasureThread_VRR(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    // Package: one package of run.count measurements appended one by one,
    // then exactly one event (ID_MSG_PACKAGE_STOP, or ID_MSG_MEASURE_ERROR
    // with nothing stored).
    void PackageMeasureThread_Color(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);
    void PackageMeasureThread_FMA(MX_SDK::MXSDK* sdk, wxEvtHandler* target, MeasurementRun run);

    // ---- Conditions ---------------------------------------------------------
    // What the window and the tab views set up for the next run. GUI thread
    // only.
    MeasurementConditions& conditions() { return m_conditions; }
    const MeasurementConditions& conditions() const { return m_conditions; }

private:
    // Lowers _workerActive.
    friend struct WorkerParts::LiveWorker;

    std::atomic<long> _runSerialCounter{0}, _activeRunSerial{0};
    std::atomic<bool> _workerActive{false};
    MeasurementRun m_run;
    MeasurementConditions m_conditions;
};

}  // namespace Chroma
