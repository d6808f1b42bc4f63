// A sync-assist run without a window: a worker thread that sets internal
// sync at the trial frequency, measures batches of Lv and keeps the spread
// of each batch (twice the standard deviation over the mean, in %) in a
// history of the last 100 values, oldest first. The window reads the
// history and the counters from a timer; the instrument is behind an
// interface, so that the stepping can be driven without one.
//
// A batch that came out short (a stop meanwhile, a 401, an error) adds
// nothing and ends the thread; an error other than 401 is reported first.
// The run stays active until Stop, so its owner sees a thread that ended by
// itself (IsFinished while IsActive).
//
// Start, Stop and Reset on one thread (the GUI); the accessors from any.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class SyncAssistInstrument {
public:
    virtual ~SyncAssistInstrument() = default;
    // Once, on the worker, before the first batch.
    virtual void Prepare() {}
    // Internal sync at that frequency; 0 when set.
    virtual int SetInternalSync(double hz) = 0;
    // One measurement at the sync value in hand: 0 with its Lv, 401 when it
    // cannot run now, else the SDK's code.
    virtual int MeasureLv(double hz, double& lv) = 0;
};

// Over the program's SDK wrapper: the sync mode and averaging that the
// instrument has when the run starts go into every measurement.
class WrapperSyncAssistInstrument : public SyncAssistInstrument {
public:
    explicit WrapperSyncAssistInstrument(MX_SDK::MXSDK& sdk) : m_sdk(sdk) {}
    void Prepare() override;
    int SetInternalSync(double hz) override;
    int MeasureLv(double hz, double& lv) override;

private:
    MX_SDK::MXSDK& m_sdk;
    int m_syncMode = 4;
    int m_averagingMode = 0;
    int m_averagingTimes = 1;
};

class SyncAssistRun {
public:
    static constexpr std::size_t kHistory = 100;
    static constexpr int kNotNow = 401;

    using ErrorSink = std::function<void(int code)>;
    using Wake = std::function<void()>;

    SyncAssistRun();
    ~SyncAssistRun();
    SyncAssistRun(const SyncAssistRun&) = delete;
    SyncAssistRun& operator=(const SyncAssistRun&) = delete;

    // A history of 100 zeros and counters at 0, then the worker. The
    // instrument must outlive the thread (Stop joins it). onError gets the
    // code of a failed measurement other than 401; wake follows every
    // value. False when a run is active or no thread could be made.
    bool Start(SyncAssistInstrument& instrument, int samplingNo, double frequency, ErrorSink onError, Wake wake);
    // Taken over before the next batch.
    void SetFrequency(double hz) { m_frequency = hz; }
    double Frequency() const { return m_frequency; }
    // Ends the run: the worker stops after the measurement under way.
    void RequestStop() { m_active = false; }
    // Ends the run and joins the worker.
    void Stop();
    bool IsActive() const { return m_active; }
    // The worker has ended (true while none was started).
    bool IsFinished() const { return m_finished; }
    // Batches completed in this run.
    long MeasureCount() const { return m_measureCount; }
    // Filled entries of the history (0 to 100).
    int CurrentCount() const { return m_currentCount; }
    std::vector<double> History() const;
    // The newest value (the entry CurrentCount - 1), 0 before the first.
    double Latest() const;
    // An empty history; only while no worker runs.
    void Clear();

private:
    void Body(SyncAssistInstrument& instrument, int samplingNo, ErrorSink onError, Wake wake);
    void Add(double spread);

    std::thread m_thread;
    std::atomic<bool> m_active{false};
    std::atomic<bool> m_finished{true};
    std::atomic<double> m_frequency{40.0};
    std::atomic<int> m_currentCount{0};
    std::atomic<long> m_measureCount{0};
    mutable std::mutex m_mutex;
    std::vector<double> m_history;
};

}  // namespace Chroma
