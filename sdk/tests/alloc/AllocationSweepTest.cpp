// Allocation failure through the C interface: a client's walk (connect,
// choose the output probes, measure, read a value, disconnect) against a
// simulated instrument, run once for every non-throwing allocation the walk
// makes, with that allocation failing. Every run ends in a result code (a
// failed step gives 404, the code of an allocation failure; a root whose
// object could not be made gives 410 to everything), nothing crashes
// (AddressSanitizer), nothing is left allocated after the root's destructor
// (LeakSanitizer, after every run), the instrument is left out of remote
// mode once it was put in, and the next walk without a failure works.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "ClientWalk.h"
#include "ExportedBench.h"
#include "FailingAllocator.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using exported::Bench;
using exported::Link;
using exported::Simulated;

// The codes a step may give when an allocation fails under it: 404, the
// code of an allocation failure. Connecting may also give 410, from a root
// whose own object could not be made, and 299: the search that a
// connection runs reports a port connection it could not create as an
// instrument it could not reach, as it does for a port that does not open.
// A 410 anywhere else is a handle getter that gave success and no handle.
bool IsAllocationFailure(const std::string& step, int rc)
{
    return rc == 404 || (step == "connect" && (rc == 410 || rc == 299));
}

struct Outcome {
    std::string step;  // the step that failed; empty when the walk went through
    int code = 0;
    int disconnect = 0;  // what the disconnect gave (when connected)
    double Lv = 0.0;
};

Outcome Walk(long long port)
{
    client_walk w;
    client_walk_run(port, &w);
    Outcome o;
    if (w.failed_step != nullptr)
        o.step = w.failed_step;
    o.code = w.code;
    o.disconnect = w.disconnect;
    o.Lv = w.Lv;
    return o;
}

int LeaksNow()
{
#if defined(__SANITIZE_ADDRESS__)
    return __lsan_do_recoverable_leak_check();
#else
    return 0;
#endif
}

class AllocationSweep : public ::testing::Test {
protected:
    void SetUp() override { in = &b.Add(Link::UsbPort); }

    std::vector<std::string> Commands() const { return in->sim->Log().Commands(); }

    // What a run with allocation n failing did, for the messages.
    static std::string Describe(long n, const Outcome& o)
    {
        std::ostringstream text;
        text << "allocation " << n << " (" << allocfail::FailedAt() << ") failed; ";
        if (o.step.empty())
            text << "the walk went through";
        else
            text << o.step << " gave " << o.code;
        return text.str();
    }

    Bench b;
    Simulated* in = nullptr;
};

TEST_F(AllocationSweep, EveryFailedAllocationEndsInAResultCode)
{
    // The walk without a failure, and how many allocations it makes once the
    // process-wide objects exist.
    ASSERT_EQ(Walk(in->port).step, "");
    in->sim->Log().Clear();
    allocfail::Arm(0);
    const Outcome clean = Walk(in->port);
    allocfail::Disarm();
    const long total = allocfail::Seen();
    ASSERT_EQ(clean.step, "") << clean.code;
    EXPECT_NEAR(clean.Lv, 100.0, 1e-3);
    EXPECT_EQ(clean.disconnect, 0);
    ASSERT_GT(total, 0) << "the walk makes no non-throwing allocation";
    ASSERT_EQ(LeaksNow(), 0) << "the clean walk leaks";
    const std::vector<std::string> cleanWire = Commands();
    ASSERT_FALSE(cleanWire.empty());
    EXPECT_EQ(cleanWire.back(), "COM,0");

    // A few more than the clean walk made: a failure may lead into paths of
    // their own.
    long n = 1;
    for (; n <= total + 20; ++n) {
        in->sim->Log().Clear();
        allocfail::Arm(n);
        const Outcome o = Walk(in->port);
        allocfail::Disarm();
        if (!allocfail::Failed())
            break;  // the walk made fewer than n
        const std::string what = Describe(n, o);
        SCOPED_TRACE(what);
        if (!o.step.empty()) {
            EXPECT_TRUE(IsAllocationFailure(o.step, o.code)) << what;
        } else {
            EXPECT_NEAR(o.Lv, 100.0, 1e-3);
        }
        EXPECT_TRUE(o.disconnect == 0 || o.disconnect == 404) << "disconnect gave " << o.disconnect;
        // Remote mode, once switched on, is switched off again.
        const std::vector<std::string> wire = Commands();
        const bool remote = std::find(wire.begin(), wire.end(), "COM,1") != wire.end();
        if (remote) {
            EXPECT_EQ(wire.back(), "COM,0");
        }
        ASSERT_EQ(LeaksNow(), 0) << "leak after " << what;

        // Nothing of the failure stays behind.
        in->sim->Log().Clear();
        const Outcome after = Walk(in->port);
        ASSERT_EQ(after.step, "") << "after " << what << ", the next walk's " << after.step << " gave " << after.code;
        EXPECT_EQ(Commands(), cleanWire) << "after " << what;
    }
    EXPECT_GT(n, total) << "the sweep stopped early";
}

}  // namespace
