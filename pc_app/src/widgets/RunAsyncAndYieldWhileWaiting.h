// Runs a long instrument operation off the GUI thread while the GUI stays
// responsive, yet returns only once the operation has ended, so that the
// calling handler reads like a plain synchronous call:
//
//     int result = Chroma::RunAsyncAndYieldWhileWaiting([this] { return m_sdk.Open(id); });
//
// The task runs on a thread of its own and must not touch windows. While it
// runs, the GUI thread wakes every 70 ms and handles every event except
// thread events (YieldForm::AllButThread), so input, paint and timers are
// served and a worker's events wait for the event loop; a handler that runs
// meanwhile may start further work, a nested call included (a caller that
// must not be re-entered disables its controls first). While the
// application has no main loop yet, the call only waits.
//
// Returns the task's result; an exception of the task is raised again here,
// after the task has ended. If no thread can be created, the std::system_error
// of the thread library comes out and the task never runs. No time-out, no
// cancellation: the task is bounded by the time-outs of what it calls.
//
// GUI thread only.
#pragma once

#include <chrono>
#include <future>
#include <type_traits>
#include <utility>

#include "widgets/YieldEvents.h"

namespace Chroma {

// Between two yields the GUI thread sleeps at most this long.
constexpr std::chrono::milliseconds kRunnerSlice{70};

// The result of a task already running, waited for as above.
template <typename T>
T WaitYielding(std::future<T>& future)
{
    while (future.wait_until(std::chrono::steady_clock::now() + kRunnerSlice) == std::future_status::timeout)
        YieldEvents(YieldForm::AllButThread);
    return future.get();
}

template <typename F, typename... Args>
std::invoke_result_t<std::decay_t<F>, std::decay_t<Args>...> RunAsyncAndYieldWhileWaiting(F&& task, Args&&... args)
{
    // The future of std::async waits for the task's end when it goes, so
    // locals the task captured by reference outlive the task even when a
    // handler run by a yield throws out of this call.
    auto future = std::async(std::launch::async, std::forward<F>(task), std::forward<Args>(args)...);
    return WaitYielding(future);
}

}  // namespace Chroma
