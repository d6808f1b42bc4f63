// Waiting in a window test: the event loop keeps running (events, paints,
// idle processing) until a condition holds or a deadline passes. Never a
// fixed sleep.
//
//     ASSERT_TRUE(TestSupport::WaitUntil([&] { return button->HasFocus(); }, "the button's focus"));
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace TestSupport {

// Long enough for a sanitizer build among a whole parallel test run; a
// condition that holds ends the wait at once.
constexpr std::chrono::milliseconds kDefaultDeadline{20000};

// Success as soon as condition() is true; a failure naming what was awaited
// once the deadline has passed.
::testing::AssertionResult WaitUntil(const std::function<bool()>& condition, const std::string& what,
                                     std::chrono::milliseconds deadline = kDefaultDeadline);

// Handles every event that is already queued (one pass of the loop).
void ProcessPendingEvents();

}  // namespace TestSupport
