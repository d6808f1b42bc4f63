// The instrument in use lost during a continuous and during an interval run
// on the colour tab, pulled out or dropped by the settings dialog: the run
// ends through its error path, the loss message is the only box, and every
// result stored before the loss is in the grid. A loss handled while the run
// still goes marks it interrupted; after a pull-out the worker may have
// ended the run through its own failure first.
#include <algorithm>
#include <string>

#include "../../widgets/runner/MainLoopKit.h"
#include "ContinuousKit.h"
#include "HotPlugBench.h"
#include "IntervalKit.h"
#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"

namespace {

using Chroma::FormMain;
using HotPlugBench::BoxRecord;
using HotPlugBench::EventRecord;
using HotPlugBench::HotPlugTest;
using RunnerKit::RunInMainLoop;
using SelectionBench::Text;

enum class RunKind { Continuous, Interval };

struct LossCase {
    RunKind run;
    bool pulledOut;  // else the settings dialog's forced disconnection
    const char* name;
};

class UnplugDuringARun : public HotPlugTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(UnplugDuringARun, EndsThroughItsErrorPathKeepingEveryStoredResult)
{
    const RunKind run = GetParam().run;
    StartUp();
    ASSERT_EQ(m_window->selectedTab, Chroma::MainTabColor);
    EventRecord events(m_window);
    BoxRecord boxes(m_window);
    // Whether the run still went when the loss was handled, and the flags
    // at the next event, as the loss's handling left them.
    int runningAtLoss = -1;
    bool removed = false;
    bool interrupted = false;
    events.onArrival = [&](const EventRecord::Entry& e) {
        if (runningAtLoss >= 0 && !removed) {
            // The first event after the loss's handling began.
            removed = m_window->isDeviceRemoved;
            interrupted = m_window->isMeasurementInterrupted;
        }
        if (e.id == FormMain::ID_MSG_DEVICE_DISCONNECTED && runningAtLoss < 0)
            runningAtLoss = m_window->session().ContinueFlg || m_window->session().IntervalFlg ? 1 : 0;
    };
    long storedAtUnplug = 0;
    // Each measurement brighter than the one before: the order shows in Y.
    Plugged(0).sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "0.5"; });

    RunInMainLoop([&] {
        if (run == RunKind::Continuous) {
            MeasurementTest::ToggleContinuous(m_window);
            ASSERT_TRUE(m_window->session().ContinueFlg);
            ASSERT_TRUE(MeasurementTest::WaitForResults(m_window, 5));
            storedAtUnplug = m_window->session()._continueMeasureCount;
        } else {
            // Far more than the run can make before the loss.
            MeasurementTest::StartInterval(m_window, 10000, 0, true);
            ASSERT_TRUE(m_window->session().IntervalFlg);
            ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_window->session().MeasList.Size() >= 5; }, "5 results",
                                               std::chrono::seconds(20)));
            storedAtUnplug = static_cast<long>(m_window->session().MeasList.Size());
        }
        if (GetParam().pulledOut)
            Plugged(0).usb->Unplug();
        else
            m_window->ForceDisconnectDevice();
        EXPECT_TRUE(WaitForDisconnected()) << "status " << Status();
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] {
                return !m_window->session().ContinueFlg && !m_window->session().IntervalFlg &&
                       m_window->session()._runningThreadCount == 0;
            },
            "the run's end", std::chrono::seconds(20)));
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return !boxes.shown.empty(); }, "the loss box"));
        // Whatever the ended run still had queued is handled.
        m_window->WaitForRunningThreads();
        TestSupport::ProcessPendingEvents();
    });

    EXPECT_TRUE(removed);
    ASSERT_GE(runningAtLoss, 0) << "no loss handled";
    EXPECT_EQ(interrupted, runningAtLoss == 1);
    if (!GetParam().pulledOut)
        EXPECT_EQ(runningAtLoss, 1) << "the loss is posted before the worker can see it";
    ASSERT_EQ(boxes.shown.size(), 1u) << "a measurement-error box followed the loss";
    EXPECT_EQ(boxes.shown[0].box.message, Text("MSG_ERR_APP_DEVICE_UNPLUGGED"));

    const long rows = m_window->colourTab().colorDataGrid->GetNumberRows();
    EXPECT_EQ(static_cast<size_t>(rows), m_window->session().MeasList.Size());
    if (run == RunKind::Continuous) {
        // The grid keeps the newest hundred of everything the run stored.
        EXPECT_EQ(rows, std::min(m_window->session()._continueMeasureCount.load(), 100L));
        EXPECT_GE(m_window->session()._continueMeasureCount, storedAtUnplug);
    } else {
        EXPECT_GE(rows, storedAtUnplug);
        EXPECT_LT(rows, 10000);
    }
    // Oldest first, none left out, none twice.
    for (long row = 1; row < rows; ++row) {
        EXPECT_NEAR(m_window->session().MeasList.Copy()[static_cast<size_t>(row)].getY() -
                        m_window->session().MeasList.Copy()[static_cast<size_t>(row - 1)].getY(),
                    0.5, 1e-3)
            << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, UnplugDuringARun,
                         ::testing::Values(LossCase{RunKind::Continuous, true, "PulledOutDuringAContinuousRun"},
                                           LossCase{RunKind::Interval, true, "PulledOutDuringAnIntervalRun"},
                                           LossCase{RunKind::Continuous, false, "ForcedDuringAContinuousRun"},
                                           LossCase{RunKind::Interval, false, "ForcedDuringAnIntervalRun"}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

}  // namespace
