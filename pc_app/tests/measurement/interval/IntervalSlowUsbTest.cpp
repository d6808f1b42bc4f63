// One real run on the time grid: a 2 s period with measurements that take
// 3.5 s (the simulated instrument holds each reply back) starts them at 0,
// 4 and 8 s, skipping the 2 s and 6 s grid points.
#include <gtest/gtest.h>

#include "IntervalKit.h"
#include "MainLoopKit.h"
#include "SingleKit.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_interval_slow_usb_test");

using Chroma::FormMain;

using MeasurementTest::IsMeasureCommand;

class IntervalSlowUsb : public MeasurementTest::SimWindowTest {};

TEST_F(IntervalSlowUsb, LongMeasurementsSkipTheGridPointsTheyCover)
{
    RunnerKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx7Body(), false);
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        // The measurement command of this instrument, from one run.
        MeasurementTest::StartInterval(m_window, 1, 0);
        ASSERT_TRUE(MeasurementTest::WaitForIntervalEnd(m_window, std::chrono::seconds(30)));
        std::string command;
        for (const std::string& c : Commands())
            if (IsMeasureCommand(c))
                command = c;
        ASSERT_FALSE(command.empty()) << m_sim->Log().Dump();
        ClearLog();
        m_sim->InjectFor(command, mxsim::Fault::Delay(3500), -1);
        MeasurementTest::StartInterval(m_window, 3, 2);
        ASSERT_TRUE(MeasurementTest::WaitForIntervalEnd(m_window, std::chrono::seconds(60))) << m_sim->Log().Dump();
        std::vector<double> starts;
        for (const mxsim::TranscriptEntry& e : m_sim->Log().Entries())
            if (e.direction == mxsim::TranscriptEntry::Direction::In && e.text == command)
                starts.push_back(e.seconds);
        ASSERT_EQ(starts.size(), 3u) << m_sim->Log().Dump();
        // The grid's origin is the first start; 10 ms polling and the link's
        // latency stay well inside the tolerance.
        EXPECT_NEAR(starts[1] - starts[0], 4.0, 0.3);
        EXPECT_NEAR(starts[2] - starts[0], 8.0, 0.3);
        EXPECT_EQ(m_window->session().MeasList.Size(), 4u);
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 4);
    });
}

}  // namespace
