// The progress of saving interval logs, without a window: the records done,
// a moving window of step times and the remaining-time estimate, fed by the
// SDK's per-record callback on the saving thread and by the progress timer
// on the GUI thread, read by the GUI thread. Every member function takes
// the object's lock; none calls out while holding it.
#pragma once

#include <chrono>
#include <deque>
#include <mutex>

namespace Chroma {

class LogSaveProgress {
public:
    // The step-time window of a save: 5 % of a log's records; for several
    // logs 5 % of 5 % of their total (of 3052 when the total exceeds 6104).
    // Never below 1.
    static int WindowForOneLog(int count);
    static int WindowForSeveralLogs(int total);

    // What the progress window shows.
    struct Shown {
        int logNo = 0;
        int logDone = 0, logTotal = 0;
        int done = 0, total = 0;
        int percentage = 0;              // 0..100
        int minutes = -1, seconds = -1;  // -1: no estimate yet
        bool messageSet = false;         // the record texts are there
    };

    // A save of `total` records in all; the mean step starts at 1000 ms.
    void BeginSave(int total, int window);
    void BeginLog(int logNo, int count);
    // A log that could not be saved counts as done.
    void SkipLog(int count);
    // One record saved, the SDK's count of this log's records so far;
    // stepMs since the previous one (a step counts at least 100 ms).
    void OnRecord(int reported, long stepMs);
    // The timer tick, elapsedMs since the last record: after more than a
    // second without one, the pending record counts at least 30 s. True when
    // the estimate shown changed.
    bool Tick(long elapsedMs);

    // The same on the steady clock: the step or the wait since the last
    // record (or since RestartClock).
    void RestartClock();
    void RecordNow(int reported);
    bool TickNow();

    Shown Snapshot() const;
    // Whether every record of the save is done.
    bool AllDone() const;

private:
    int Percentage() const;

    mutable std::mutex m_lock;
    Shown m_shown;
    std::deque<long> m_times;
    int m_window = 1;
    int m_meanMs = 1000;
    int m_recomputed = -1;
    long long m_lastMs = 0;
};

}  // namespace Chroma
