// External-trigger measurement and the trigger-reply listener against the
// simulated instrument, whose trigger input sends measurement lines
// unprompted: the results thread reports one triggered measurement and
// switches trigger mode off, enabling again (also from the callback) works,
// switching off or destroying the object ends the wait, and the listener
// hands bursts of replies over in order, survives re-registration and
// stops while replies arrive.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Golden.h"
#include "InstrumentBench.h"
#include "MXSDK2TriggerRecords.h"
#include "mxtest/ThreadState.h"

namespace {

using Peer = MXSDK2MxImplTestPeer;
using mxsim::Instrument;
using Commands = std::vector<std::string>;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

Instrument Mx7()
{
    Instrument in = Instrument::ProbeType(810);
    in.version = "Ver.1.75.0000";
    return in;
}

// What the callbacks received, in order. Each test makes it before the
// bench: the instrument's threads call it until the bench goes, so it is
// read under its lock only.
class Collector {
public:
    // Run inside a result callback (with the connection lock held).
    std::function<void()> onResult;

    static void Result(void* record, void* user)
    {
        auto* self = static_cast<Collector*>(user);
        const auto* r = static_cast<const tagMXSDK2TrgrMeasResult*>(record);
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            self->results.push_back(r->result);
            self->instruments.push_back(r->instrument);
        }
        if (self->onResult)
            self->onResult();
        self->changed.notify_all();
    }
    static void Reply(void* record, void* user)
    {
        auto* self = static_cast<Collector*>(user);
        const auto* r = static_cast<const tagMXSDK2TrgrMeasReply*>(record);
        {
            std::lock_guard<std::mutex> lock(self->mutex);
            EXPECT_EQ(static_cast<std::size_t>(r->length), std::strlen(r->text));
            self->replies.emplace_back(r->text, static_cast<std::size_t>(r->length));
            self->instruments.push_back(r->instrument);
        }
        self->changed.notify_all();
    }
    bool WaitResults(std::size_t n, milliseconds timeout = milliseconds(10000))
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return results.size() >= n; });
    }
    bool WaitReplies(std::size_t n, milliseconds timeout = milliseconds(10000))
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return replies.size() >= n; });
    }
    std::size_t Results()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return results.size();
    }
    std::size_t Replies()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return replies.size();
    }
    std::vector<int> ResultList()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return results;
    }
    std::vector<std::string> ReplyList()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return replies;
    }
    std::vector<MXSDK2Mx*> InstrumentList()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return instruments;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> results;
    std::vector<std::string> replies;
    std::vector<MXSDK2Mx*> instruments;
};

// Stands for the public instrument handle the callbacks carry.
MXSDK2Mx* Handle(void* marker) { return reinterpret_cast<MXSDK2Mx*>(marker); }

void SetLight(InstrumentBench& b, double y)
{
    b.OnProbe(1, [y](mxsim::Probe& p) { p.light.Y = y; });
}

// One trigger; false when trigger mode is off at the instrument. Lines that
// come before the SDK reads wait in the link.
bool Fire(InstrumentBench& b) { return mxsim::FireTrigger(*b.sim) == 1; }

// ---------------------------------------------------------------- trigger measurement

class TriggerMeasurement : public ::testing::TestWithParam<Link> {};

TEST_P(TriggerMeasurement, OneTriggerIsMeasuredReportedAndSwitchedOff)
{
    Collector got;
    InstrumentBench b(Mx7(), GetParam());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    int marker = 0;
    b.mx->SetParent(Handle(&marker));
    ASSERT_EQ(b.mx->SetTrgrMeasReceivedCallback(&Collector::Result, &got), 0);
    // A measurement line that came ahead of the trigger state is skipped (a
    // TCP frame holds one reply only).
    if (GetParam() == Link::Serial) {
        mxsim::Fault early;
        early.prefix = "OK00,P1,0,0,0,0,0.12,1.00,1,1,1\r";
        b.sim->InjectFor("STR,18", early);
    }
    ASSERT_EQ(b.mx->EnableExtlTrgrMeas(true, false), 0) << b.Dump();
    EXPECT_EQ(b.Commands(), (Commands{"TMS,1", "STR,18", "TMR"}));
    bool on = false;
    EXPECT_EQ(b.mx->get_ExtlTrgrMeasMode(&on), 0);
    EXPECT_TRUE(on);
    EXPECT_TRUE(Peer::ResultsThreadRunning(*b.mx));
    // While the results thread waits, foreground measurements are refused.
    EXPECT_EQ(b.mx->Measure(), 436);

    SetLight(b, 42.5);
    ASSERT_TRUE(Fire(b));
    ASSERT_TRUE(got.WaitResults(1)) << b.Dump();
    EXPECT_EQ(got.ResultList(), std::vector<int>{0});
    EXPECT_EQ(got.InstrumentList(), std::vector<MXSDK2Mx*>{Handle(&marker)});
    double y = 0.0;
    EXPECT_EQ(Peer::Probe(*b.mx, 1)->get_Y(&y), 0);
    EXPECT_DOUBLE_EQ(y, 42.5);
    ASSERT_TRUE(b.sim->Log().WaitForCommands(4, milliseconds(5000)));
    EXPECT_EQ(b.Commands().back(), "TMS,0");
    EXPECT_FALSE(mxsim::TriggerModeOn(*b.sim));
    EXPECT_EQ(b.mx->get_ExtlTrgrMeasMode(&on), 0);
    EXPECT_FALSE(on);
    // The instrument is free again.
    b.Clear();
    EXPECT_EQ(b.mx->Measure(), 0) << b.Dump();
}

INSTANTIATE_TEST_SUITE_P(Links, TriggerMeasurement, ::testing::Values(Link::Serial, Link::Tcp),
                         [](const auto& info) { return info.param == Link::Tcp ? "Tcp" : "Serial"; });

TEST(Trigger, ABurstIsOneMeasurementAndTheRestIsSkipped)
{
    Collector got;
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->SetTrgrMeasReceivedCallback(&Collector::Result, &got), 0);
    ASSERT_EQ(b.mx->EnableExtlTrgrMeas(true, false), 0) << b.Dump();
    // Three measurements' lines in one burst, each of another light.
    std::string burst;
    for (double y : {10.0, 20.0, 30.0}) {
        SetLight(b, y);
        burst += b.sim->Evaluate("MES,2").text;
    }
    ASSERT_EQ(b.sim->SendUnprompted(burst), 1);
    ASSERT_TRUE(got.WaitResults(1)) << b.Dump();
    // The first line is the measurement; "TMS,0" reads past the others.
    double y = 0.0;
    EXPECT_EQ(Peer::Probe(*b.mx, 1)->get_Y(&y), 0);
    EXPECT_DOUBLE_EQ(y, 10.0);
    // Nothing more is reported once the results thread has ended.
    EXPECT_TRUE(mxtest::WaitUntil("the results thread to end", 5s, [&] { return !Peer::ResultsThreadRunning(*b.mx); }));
    EXPECT_EQ(got.ResultList(), std::vector<int>{0});
    bool on = true;
    EXPECT_EQ(b.mx->get_ExtlTrgrMeasMode(&on), 0);
    EXPECT_FALSE(on);
}

TEST(Trigger, EnablingTwiceMeasuresTwice)
{
    Collector got;
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->SetTrgrMeasReceivedCallback(&Collector::Result, &got), 0);
    for (int i = 1; i <= 2; ++i) {
        ASSERT_EQ(b.mx->EnableExtlTrgrMeas(true, false), 0) << b.Dump();
        SetLight(b, 10.0 * i);
        ASSERT_TRUE(Fire(b));
        ASSERT_TRUE(got.WaitResults(i)) << b.Dump();
        EXPECT_EQ(got.ResultList().back(), 0) << i;
        double y = 0.0;
        EXPECT_EQ(Peer::Probe(*b.mx, 1)->get_Y(&y), 0);
        EXPECT_DOUBLE_EQ(y, 10.0 * i);
        // Wait for the thread's "TMS,0" before the next round.
        EXPECT_TRUE(mxtest::WaitUntil("trigger mode off", 5s, [&] { return !mxsim::TriggerModeOn(*b.sim); }));
    }
}

TEST(Trigger, EnabledAgainFromItsOwnCallback)
{
    Collector got;
    std::atomic<int> rearmed{-1};
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    MXSDK2MxImpl* mx = b.mx.get();
    got.onResult = [&] {
        if (rearmed.load() == -1)
            rearmed = mx->EnableExtlTrgrMeas(true, false);
    };
    ASSERT_EQ(b.mx->SetTrgrMeasReceivedCallback(&Collector::Result, &got), 0);
    ASSERT_EQ(b.mx->EnableExtlTrgrMeas(true, false), 0) << b.Dump();
    ASSERT_TRUE(Fire(b));
    ASSERT_TRUE(got.WaitResults(1)) << b.Dump();
    EXPECT_TRUE(mxtest::WaitUntil("the callback's enable", 5s, [&] { return rearmed.load() != -1; }));
    EXPECT_EQ(rearmed.load(), 0);
    EXPECT_TRUE(mxsim::TriggerModeOn(*b.sim));
    SetLight(b, 77.0);
    ASSERT_TRUE(Fire(b));
    ASSERT_TRUE(got.WaitResults(2)) << b.Dump();
    EXPECT_EQ(got.ResultList(), (std::vector<int>{0, 0}));
    double y = 0.0;
    EXPECT_EQ(Peer::Probe(*b.mx, 1)->get_Y(&y), 0);
    EXPECT_DOUBLE_EQ(y, 77.0);
}

TEST(Trigger, InputNotReadyLeavesTriggerModeOffAndNoThread)
{
    InstrumentBench b(Mx7());
    b.sim->Update([](Instrument& in) { in.settings["trigger.ready"] = "0"; });
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    EXPECT_EQ(b.mx->EnableExtlTrgrMeas(true, false), 441);
    EXPECT_EQ(b.Commands(), (Commands{"TMS,1", "STR,18", "TMR", "TMS,0", "STR,18", "TMR"}));
    EXPECT_FALSE(Peer::ResultsThreadRunning(*b.mx));
    EXPECT_FALSE(mxsim::TriggerModeOn(*b.sim));
    bool on = true;
    EXPECT_EQ(b.mx->get_ExtlTrgrMeasMode(&on), 0);
    EXPECT_FALSE(on);
    EXPECT_EQ(b.mx->Measure(), 0) << b.Dump();
}

TEST(Trigger, RefusedWhileAMeasurementReplyIsOutstanding)
{
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->SendMSR(0, -1, -1, -1, false), 0);
    EXPECT_EQ(b.mx->EnableExtlTrgrMeas(true, false), 401);
    EXPECT_EQ(b.mx->ReceiveMSR(0, nullptr), 0);
    // A measurement after it: the instrument takes commands in order, so
    // anything the refused call sent would stand between the two.
    ASSERT_EQ(b.mx->Measure(), 0) << b.Dump();
    Commands all = b.Commands();
    b.sim->Log().Clear();
    ASSERT_EQ(b.mx->Measure(), 0) << b.Dump();
    Commands expected{"XYZ,1"};
    for (const auto& command : b.Commands())
        expected.push_back(command);
    EXPECT_EQ(all, expected) << b.Dump();
}

TEST(Trigger, SwitchingOffEndsTheWait)
{
    Collector got;
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->SetTrgrMeasReceivedCallback(&Collector::Result, &got), 0);
    const std::set<pid_t> before = mxtest::ThreadIds();
    ASSERT_EQ(b.mx->EnableExtlTrgrMeas(true, false), 0) << b.Dump();
    EXPECT_TRUE(mxtest::WaitUntilANewThreadBlocks("the results thread", before, mxtest::Sleep::InPoll, 5s));
    b.Clear();
    const auto start = Clock::now();
    EXPECT_EQ(b.mx->EnableExtlTrgrMeas(false, false), 0) << b.Dump();
    EXPECT_LT(Clock::now() - start, milliseconds(3000));
    EXPECT_FALSE(Peer::ResultsThreadRunning(*b.mx));
    ASSERT_TRUE(got.WaitResults(1, milliseconds(1000)));
    EXPECT_EQ(got.ResultList(), std::vector<int>{-2});
    const Commands sent = b.Commands();
    ASSERT_GE(sent.size(), 3u) << b.Dump();
    EXPECT_EQ(Commands(sent.end() - 3, sent.end()), (Commands{"TMS,0", "STR,18", "TMR"}));
    EXPECT_FALSE(mxsim::TriggerModeOn(*b.sim));
}

TEST(Trigger, SwitchingOffFromThePublicInterfaceIsRefusedOnABody)
{
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    ASSERT_EQ(b.mx->EnableExtlTrgrMeas(true, false), 0) << b.Dump();
    // A body is told to measure on the trigger.
    EXPECT_EQ(b.Commands(), (Commands{"TMS,1", "STR,18", "TMR", "MES,2"}));
    EXPECT_EQ(b.mx->EnableExtlTrgrMeas(false, false), 440);
    EXPECT_EQ(b.mx->EnableExtlTrgrMeas(false, true), 0) << b.Dump();
}

TEST(Trigger, DestroyedWhileWaitingCallsNobody)
{
    Collector got;
    auto b = std::make_unique<InstrumentBench>(Mx7());
    ASSERT_EQ(b->ConfigureAndSettle(), 0) << b->Dump();
    ASSERT_EQ(b->mx->SetTrgrMeasReceivedCallback(&Collector::Result, &got), 0);
    const std::set<pid_t> before = mxtest::ThreadIds();
    ASSERT_EQ(b->mx->EnableExtlTrgrMeas(true, false), 0) << b->Dump();
    EXPECT_TRUE(mxtest::WaitUntilANewThreadBlocks("the results thread", before, mxtest::Sleep::InPoll, 5s));
    const auto start = Clock::now();
    b->mx.reset();
    EXPECT_LT(Clock::now() - start, milliseconds(3000));
    EXPECT_EQ(got.Results(), 0u);
    b.reset();
    EXPECT_EQ(got.Results(), 0u);
}

// ---------------------------------------------------------------- reply listener

// Raw trigger mode with the reply callback registered.
void Listen(InstrumentBench& b, Collector& got)
{
    ASSERT_EQ(b.mx->SetTrgrMeasReplyCallback(&Collector::Reply, &got), 0);
    char reply[64];
    std::size_t size = sizeof reply;
    ASSERT_EQ(b.mx->Command("TMS,1", reply, &size), 0) << b.Dump();
    ASSERT_TRUE(Peer::ListenerRunning(*b.mx));
}

TEST(Listener, BurstsArriveInOrder)
{
    Collector got;
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    int marker = 0;
    b.mx->SetParent(Handle(&marker));
    Listen(b, got);
    for (int i = 1; i <= 6; ++i) {
        SetLight(b, 100.0 + i);
        ASSERT_TRUE(Fire(b));
    }
    ASSERT_TRUE(got.WaitReplies(6)) << b.Dump();
    const std::vector<std::string> replies = got.ReplyList();
    for (int i = 1; i <= 6; ++i) {
        const std::string& r = replies[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(r.rfind("OK00,P1,", 0), 0u) << r;
        EXPECT_NE(r.find("," + std::to_string(100 + i) + ".0000,"), std::string::npos) << i << ": " << r;
    }
    EXPECT_EQ(got.InstrumentList().front(), Handle(&marker));
}

TEST(Listener, ReRegisteredCallbackGetsTheNextReplies)
{
    Collector first;
    Collector second;
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    Listen(b, first);
    ASSERT_TRUE(Fire(b));
    ASSERT_TRUE(first.WaitReplies(1)) << b.Dump();
    ASSERT_EQ(b.mx->SetTrgrMeasReplyCallback(&Collector::Reply, &second), 0);
    EXPECT_TRUE(Peer::ListenerRunning(*b.mx));
    // The new listener reads although the old one's read was stopped.
    ASSERT_TRUE(Fire(b));
    ASSERT_TRUE(second.WaitReplies(1)) << b.Dump();
    ASSERT_TRUE(Fire(b));
    ASSERT_TRUE(second.WaitReplies(2)) << b.Dump();
    EXPECT_EQ(first.Replies(), 1u);
    // Without a callback the listener ends.
    ASSERT_EQ(b.mx->SetTrgrMeasReplyCallback(nullptr, nullptr), 0);
    EXPECT_FALSE(Peer::ListenerRunning(*b.mx));
}

TEST(Listener, RefusedOnABody)
{
    Collector got;
    InstrumentBench b(golden::Mx7Body());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    EXPECT_EQ(b.mx->SetTrgrMeasReplyCallback(&Collector::Reply, &got), 440);
}

// The instrument keeps sending while the listener is stopped and started
// again by raw commands and by re-registration; once a stop has returned no
// callback comes.
TEST(Listener, StopsWhileRepliesArrive)
{
    Collector got;
    InstrumentBench b(Mx7());
    ASSERT_EQ(b.ConfigureAndSettle(), 0) << b.Dump();
    Listen(b, got);
    // The instrument's trigger input, pulsed every few milliseconds; stopped
    // and joined on every way out of the test.
    struct Pulses {
        std::atomic<bool> firing{true};
        std::atomic<int> fired{0};
        std::thread thread;
        ~Pulses()
        {
            firing = false;
            if (thread.joinable())
                thread.join();
        }
    } pulses;
    pulses.thread = std::thread([&] {
        while (pulses.firing) {
            mxsim::FireTrigger(*b.sim);
            ++pulses.fired;
            std::this_thread::sleep_for(milliseconds(3));
        }
    });
    // Twenty more pulses: a listener that still ran would have passed some on.
    const auto twentyMorePulses = [&] {
        const int from = pulses.fired;
        return mxtest::WaitUntil("twenty more pulses", milliseconds(5000), [&] { return pulses.fired >= from + 20; });
    };
    for (int i = 0; i < 4; ++i) {
        std::this_thread::sleep_for(milliseconds(40));
        ASSERT_EQ(b.mx->SetTrgrMeasReplyCallback(&Collector::Reply, &got), 0);
        EXPECT_TRUE(Peer::ListenerRunning(*b.mx));
    }
    ASSERT_TRUE(got.WaitReplies(1)) << b.Dump();
    ASSERT_EQ(b.mx->ModifyReplyListenerThread(false), 0);
    EXPECT_FALSE(Peer::ListenerRunning(*b.mx));
    const std::size_t atStop = got.Replies();
    ASSERT_TRUE(twentyMorePulses());
    EXPECT_EQ(got.Replies(), atStop);
    // Started again, then the object goes while replies keep coming.
    ASSERT_EQ(b.mx->ModifyReplyListenerThread(true), 0);
    ASSERT_TRUE(got.WaitReplies(atStop + 1)) << b.Dump();
    b.mx.reset();
    const std::size_t atEnd = got.Replies();
    ASSERT_TRUE(twentyMorePulses());
    EXPECT_EQ(got.Replies(), atEnd);
}

}  // namespace
