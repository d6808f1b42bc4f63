/*
 * Turns step times into a percentage and a remaining time. BeginSave sets the totals, and each
 * record or skipped log raises the done count. OnRecord estimates from the mean of recent steps,
 * while Tick raises the estimate when a record is late. RecordNow and TickNow measure against
 * m_lastMs, so RestartClock must run before the first of them.
 */
#include "memory/LogSaveProgress.h"

#include <algorithm>

namespace Chroma {

int LogSaveProgress::WindowForOneLog(int count) { return std::max(1, static_cast<int>(count * 0.05)); }

int LogSaveProgress::WindowForSeveralLogs(int total)
{
    // A total of 6104 gives 305 and then a window of 15, while 6105 gives 3052 and then 152.
    const int k = total > 6104 ? 3052 : static_cast<int>(total * 0.05);
    return std::max(1, static_cast<int>(k * 0.05));
}

void LogSaveProgress::BeginSave(int total, int window)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_shown = Shown();
    m_shown.total = std::max(0, total);
    m_shown.percentage = Percentage();
    m_times.clear();
    m_window = std::max(1, window);
    m_meanMs = 1000;
    // No estimate is negative, so -1 differs from whatever Tick computes first.
    m_recomputed = -1;
}

void LogSaveProgress::BeginLog(int logNo, int count)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_shown.logNo = logNo;
    m_shown.logTotal = count;
    m_shown.logDone = 0;
}

void LogSaveProgress::SkipLog(int count)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_shown.done += std::max(0, count);
    m_shown.percentage = Percentage();
}

// The caller holds m_lock. The clamp matters because skipped logs can push done past total.
int LogSaveProgress::Percentage() const
{
    if (m_shown.total <= 0)
        return 100;
    return std::clamp(static_cast<int>(m_shown.done * 100.0 / m_shown.total), 0, 100);
}

void LogSaveProgress::OnRecord(int reported, long stepMs)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_recomputed = -1;
    m_shown.logDone = reported;
    ++m_shown.done;
    m_times.push_back(std::max(stepMs, 100L));
    while (static_cast<int>(m_times.size()) > m_window)
        m_times.pop_front();
    double sum = 0;
    for (long t : m_times)
        sum += static_cast<double>(t);
    const double mean = sum / static_cast<double>(m_times.size());
    m_meanMs = static_cast<int>(mean);
    m_shown.messageSet = true;
    const double remaining = mean * std::max(0, m_shown.total - m_shown.done) / 1000;
    m_shown.percentage = Percentage();
    // Under one second still shows as 1 until the percentage reaches 100, so 0:00 does not appear
    // early.
    const int seconds = m_shown.percentage < 100 && remaining < 1.0 ? 1 : static_cast<int>(remaining);
    m_shown.minutes = seconds / 60;
    m_shown.seconds = seconds % 60;
}

bool LogSaveProgress::Tick(long elapsedMs)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (elapsedMs < 1001)
        return false;
    m_shown.messageSet = true;
    const double pending = static_cast<double>(std::max(elapsedMs, 30000L));
    m_shown.percentage = Percentage();
    const double n = static_cast<double>(m_times.size());
    // The late record is averaged in as one more step: four steps with mean 1000 ms and a 30 s
    // wait give 34000 / 5, or 6.8 s a record, so ten left show 1:08.
    const double perRecord = (pending + m_meanMs * n) / (n + 1) / 1000;
    const int estimate = static_cast<int>(std::max(0, m_shown.total - m_shown.done) * perRecord);
    if (estimate == m_recomputed || !(perRecord * 1000 > m_meanMs))
        return false;
    m_recomputed = estimate;
    m_shown.minutes = estimate / 60;
    m_shown.seconds = estimate % 60;
    return true;
}

namespace {
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

void LogSaveProgress::RestartClock()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_lastMs = NowMs();
}

void LogSaveProgress::RecordNow(int reported)
{
    long step;
    {
        // The lock ends with this block because OnRecord takes the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_lock);
        const long long now = NowMs();
        step = static_cast<long>(now - m_lastMs);
        m_lastMs = now;
    }
    OnRecord(reported, step);
}

bool LogSaveProgress::TickNow()
{
    long elapsed;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        elapsed = static_cast<long>(NowMs() - m_lastMs);
    }
    return Tick(elapsed);
}

LogSaveProgress::Shown LogSaveProgress::Snapshot() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_shown;
}

bool LogSaveProgress::AllDone() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_shown.done >= m_shown.total;
}

}  // namespace Chroma
