/*
 * Runs the event loop by hand from inside a test: a wait alternates one pass of the toolkit's
 * processing with a look at its condition, and ends with success or with a failure naming what was
 * awaited.
 */
#include "support/WaitUntil.h"

#include <thread>

#include <wx/app.h>

namespace TestSupport {

void ProcessPendingEvents()
{
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
}

::testing::AssertionResult WaitUntil(const std::function<bool()>& condition, const std::string& what,
                                     std::chrono::milliseconds deadline)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        ProcessPendingEvents();
        // Looked at before the clock, so a condition that already holds succeeds after one pass,
        // even with a deadline of zero.
        if (condition())
            return ::testing::AssertionSuccess();
        if (std::chrono::steady_clock::now() - start > deadline)
            return ::testing::AssertionFailure() << "waited " << deadline.count() << " ms for " << what;
        // Let the X server and GTK produce the next events.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace TestSupport
