// Waits that the read time-outs fix: a trigger that never comes, and a raw
// "DTR", which reads until its time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "InstrumentBench.h"
#include "MXSDK2TriggerRecords.h"

namespace {

using Clock = std::chrono::steady_clock;

mxsim::Instrument Mx7()
{
    mxsim::Instrument in = mxsim::Instrument::ProbeType(810);
    in.version = "Ver.1.75.0000";
    return in;
}

struct Results {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> codes;
    static void Result(void* record, void* user)
    {
        auto* self = static_cast<Results*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->codes.push_back(static_cast<const tagMXSDK2TrgrMeasResult*>(record)->result);
        self->changed.notify_all();
    }
};

TEST(TriggerSlow, NoTriggerWithinTheTimeOutIsReportedAndTriggerModeStillEnds)
{
    Results got;  // outlives the instrument, whose thread calls it
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->SetTrgrMeasReceivedCallback(&Results::Result, &got), 0);
    const auto start = Clock::now();
    ASSERT_EQ(b.mx->EnableExtlTrgrMeas(true, false), 0) << b.Dump();
    {
        std::unique_lock<std::mutex> lock(got.mutex);
        ASSERT_TRUE(got.changed.wait_for(lock, std::chrono::seconds(90), [&] { return !got.codes.empty(); }));
    }
    // The wait is twice the measurement time-out, at least 15 s.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(14500));
    EXPECT_EQ(got.codes, std::vector<int>{-1});
    ASSERT_TRUE(b.sim->Log().WaitForCommands(4, std::chrono::milliseconds(5000)));
    EXPECT_EQ(b.Commands().back(), "TMS,0");
    EXPECT_FALSE(mxsim::TriggerModeOn(*b.sim));
}

// Over serial the read ends at its 15 s time-out, over TCP at the socket
// library's 30 s minimum; the connection goes on.
class RawDTR : public ::testing::TestWithParam<Link> {};

TEST_P(RawDTR, ReadsUntilItsTimeOut)
{
    InstrumentBench b(Mx7(), GetParam());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    b.sim->OnExact("DTR,1", [](mxsim::Context&, const mxsim::Command&) {
        return mxsim::Reply::Lines({"OK00,1", "OK00,2", "OK00,3"});
    });
    char reply[256];
    std::size_t size = sizeof reply;
    const auto start = Clock::now();
    EXPECT_EQ(b.mx->Command("DTR,1", reply, &size), 0) << b.Dump();
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(GetParam() == Link::Tcp ? 29500 : 14500));
    EXPECT_EQ(size, 21u);
    EXPECT_EQ(std::string(reply, size), std::string("OK00,1\0OK00,2\0OK00,3\0", 21));
    size = sizeof reply;
    EXPECT_EQ(b.mx->Command("STR,18", reply, &size), 0) << b.Dump();
    EXPECT_EQ(std::string(reply, size), std::string("OK00,0\0", 7));
}

INSTANTIATE_TEST_SUITE_P(Links, RawDTR, ::testing::Values(Link::Serial, Link::Tcp),
                         [](const auto& info) { return info.param == Link::Tcp ? "Tcp" : "Serial"; });

}  // namespace
