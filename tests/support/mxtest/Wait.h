// Waiting in tests: a condition is polled until it holds or a deadline
// passes, and a missed deadline fails the check with what was awaited.
//
//   ASSERT_TRUE(mxtest::WaitUntil("the port leaves the table", 3s, [&] { return !manager->IsValidHandleID(id); }));
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace mxtest {

using Clock = std::chrono::steady_clock;

inline long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Polls `done` until it holds. Fails, naming `what`, when `limit` passes
// first; `done` is asked once more at the deadline, so a slow poll never
// hides a condition that came true in time.
[[nodiscard]] inline ::testing::AssertionResult WaitUntil(const std::string& what, std::chrono::milliseconds limit,
                                                          const std::function<bool()>& done)
{
    const auto end = Clock::now() + limit;
    for (;;) {
        if (done())
            return ::testing::AssertionSuccess();
        if (Clock::now() >= end)
            return done() ? ::testing::AssertionSuccess()
                          : ::testing::AssertionFailure() << "waited " << limit.count() << " ms for " << what;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace mxtest
