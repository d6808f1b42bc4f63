#include "TriggerWorker.h"

#include <exception>
#include <utility>

namespace {
// How often a stop request cancels the read of a run that has not ended.
constexpr std::chrono::milliseconds kCancelPeriod{50};
// How long a run waits between tries of a connection lock held elsewhere.
constexpr std::chrono::milliseconds kLockRetry{2};
}  // namespace

bool CTriggerWorker::Run::Pause(std::chrono::milliseconds duration) const
{
    std::unique_lock<std::mutex> lock(m_worker->m_mutex);
    m_worker->m_changed.wait_for(lock, duration, [this] { return m_state->stop.load(); });
    return !m_state->stop.load();
}

std::unique_lock<CConnectionMutex> CTriggerWorker::Run::TakeLock(CConnectionMutex& mutex) const
{
    while (!StopRequested()) {
        if (mutex.try_lock())
            return std::unique_lock<CConnectionMutex>(mutex, std::adopt_lock);
        Pause(kLockRetry);
    }
    return std::unique_lock<CConnectionMutex>();
}

CTriggerWorker::CTriggerWorker(std::function<void()> cancelRead) : m_cancel(std::move(cancelRead)) {}

CTriggerWorker::~CTriggerWorker()
{
    Stop();
    // Destroyed from its own run (a callback that deleted the owner): that
    // run cannot be joined by itself.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Slot& slot : m_slots)
        if (slot.thread.joinable())
            slot.thread.detach();
}

bool CTriggerWorker::OnOwnThread() const
{
    const std::thread::id self = std::this_thread::get_id();
    for (const Slot& slot : m_slots)
        if (slot.thread.get_id() == self)
            return true;
    return false;
}

bool CTriggerWorker::Start(Body body)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (OnOwnThread()) {
        // A stop from another thread is waiting for the runs to end: no new one.
        if (m_stopping)
            return false;
        for (Slot& slot : m_slots)
            slot.state->stop.store(true);
        m_changed.notify_all();
        return Launch(std::move(body));
    }
    // Another thread may start a run between the stop and this one's start.
    while (!m_slots.empty() || m_stopping) {
        lock.unlock();
        Stop();
        lock.lock();
    }
    return Launch(std::move(body));
}

bool CTriggerWorker::Launch(Body body)
{
    try {
        Slot slot;
        slot.state = std::make_shared<Run::State>();
        std::shared_ptr<Run::State> state = slot.state;
        slot.thread = std::thread([this, state, body = std::move(body)] {
            body(Run(this, state));
            std::lock_guard<std::mutex> done(m_mutex);
            state->finished.store(true);
            m_changed.notify_all();
        });
        m_slots.push_back(std::move(slot));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CTriggerWorker::Stop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (Slot& slot : m_slots)
        slot.state->stop.store(true);
    m_changed.notify_all();
    if (OnOwnThread())
        return;
    // One stop from outside at a time; a second waits for the first.
    m_changed.wait(lock, [this] { return !m_stopping; });
    m_stopping = true;
    auto allFinished = [this] {
        for (const Slot& slot : m_slots)
            if (!slot.state->finished.load())
                return false;
        return true;
    };
    while (!allFinished()) {
        bool reading = false;
        for (const Slot& slot : m_slots)
            if (!slot.state->finished.load() && slot.state->reading.load())
                reading = true;
        std::function<void()> cancel = m_cancel;
        if (reading && cancel) {
            lock.unlock();
            cancel();
            lock.lock();
        }
        m_changed.wait_for(lock, kCancelPeriod, allFinished);
    }
    std::vector<Slot> done;
    done.swap(m_slots);
    lock.unlock();
    for (Slot& slot : done)
        if (slot.thread.joinable())
            slot.thread.join();
    lock.lock();
    m_stopping = false;
    m_changed.notify_all();
}

bool CTriggerWorker::Running() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Slot& slot : m_slots)
        if (!slot.state->finished.load())
            return true;
    return false;
}
