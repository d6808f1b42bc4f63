// A joinable worker thread of an instrument object: the external-trigger
// results thread and the trigger-reply listener each run in one.
//
// Every run gets its own stop token, so that a run that was told to stop
// never continues as if it had been restarted. Stop() wakes a run that
// waits in a port read by calling the cancel function (the port's
// StopRead) while, and only while, the run says it is reading, and then
// joins it. The bodies take the connection lock with TakeLock(), which
// gives up when the run is told to stop, so that a caller that holds the
// connection lock can stop the worker without a deadlock.
//
// Stop() and Start() may be called from the worker's own thread (from a
// callback that the run makes): Stop() then only marks the run, and Start()
// leaves the finishing run to be joined by the next Stop() from another
// thread or by the destructor.
//
// Internal to libMXSDK2.
#ifndef MXSDK2_TRIGGERWORKER_H
#define MXSDK2_TRIGGERWORKER_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Connection.h"

class CTriggerWorker {
public:
    // What a run sees of its worker.
    class Run {
    public:
        bool StopRequested() const { return m_state->stop.load(); }
        // Waits up to `duration`; false when the run was told to stop.
        bool Pause(std::chrono::milliseconds duration) const;
        // The connection lock, or an empty lock when the run was told to stop
        // before it could take it.
        std::unique_lock<CConnectionMutex> TakeLock(CConnectionMutex& mutex) const;
        // Brackets a port read that Stop() may cancel.
        void BeginRead() const { m_state->reading.store(true); }
        void EndRead() const { m_state->reading.store(false); }

    private:
        friend class CTriggerWorker;
        struct State {
            std::atomic<bool> stop{false};
            std::atomic<bool> reading{false};
            std::atomic<bool> finished{false};
        };
        Run(CTriggerWorker* worker, std::shared_ptr<State> state) : m_worker(worker), m_state(std::move(state)) {}
        CTriggerWorker* m_worker;
        std::shared_ptr<State> m_state;
    };

    using Body = std::function<void(const Run&)>;

    // cancelRead makes a port read in progress return at once.
    explicit CTriggerWorker(std::function<void()> cancelRead = nullptr);
    ~CTriggerWorker();  // Stop()
    CTriggerWorker(const CTriggerWorker&) = delete;
    CTriggerWorker& operator=(const CTriggerWorker&) = delete;

    // Stops an earlier run and starts `body` on a new thread. False when the
    // thread could not be created (nothing runs then).
    bool Start(Body body);
    // Tells every run to stop, cancels the read a run waits in, and joins the
    // runs (from the worker's own thread: only tells its run).
    void Stop();
    // A run is executing its body.
    bool Running() const;

private:
    struct Slot {
        std::thread thread;
        std::shared_ptr<Run::State> state;
    };
    bool OnOwnThread() const;
    // Starts a run; m_mutex held.
    bool Launch(Body body);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_cancel;
    std::vector<Slot> m_slots;  // the current run last
    bool m_stopping = false;    // a stop from another thread waits for the runs
};

#endif
