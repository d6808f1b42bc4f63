// Interval runs of the main window against a simulated instrument on
// emulated USB, through the real wrapper and SDK: a colour and an FMA run
// to completion, a stop during the wait and a stop during a measurement.
// The simulated light steps with every measurement, so that each result
// names its measurement.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <wx/dcclient.h>
#include <wx/intl.h>

#include "IntervalKit.h"
#include "MainLoopKit.h"
#include "SingleKit.h"
#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/FormInfo.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxStatusPanel.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_interval_usb_test");

using Chroma::FormMain;
using MeasurementTest::StartInterval;
using MeasurementTest::StopInterval;
using MeasurementTest::WaitForIntervalEnd;

constexpr double kStep = 0.5;

using MeasurementTest::IsMeasureCommand;

class IntervalUsb : public MeasurementTest::SimWindowTest {
protected:
    void OpenStepping()
    {
        Open(MeasurementTest::Mx7Body(), false);
        m_sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "0.5"; });
        m_window->Bind(wxEVT_THREAD, [this](wxThreadEvent& event) {
            if (event.GetId() == FormMain::ID_MSG_INTERVAL_STOP)
                ++m_completions;
            event.Skip();
        });
        ClearLog();
    }
    std::vector<std::string> MeasureCommands() const
    {
        std::vector<std::string> found;
        for (const std::string& c : Commands())
            if (IsMeasureCommand(c))
                found.push_back(c);
        return found;
    }
    void ExpectIdle() { MeasurementTest::ExpectIntervalIdle(m_window); }
    int m_completions = 0;
};

TEST_F(IntervalUsb, AColourRunStoresShowsAndListsEveryResultInOrder)
{
    // Inside the main loop: the finish yields to the refresh timers.
    RunnerKit::RunInMainLoop([&] {
        OpenStepping();
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        ClearLog();
        StartInterval(m_window, 6, 0);
        EXPECT_TRUE(m_window->session().IntervalFlg);
        ASSERT_NE(m_window->infoWindow, nullptr);
        ASSERT_TRUE(WaitForIntervalEnd(m_window, std::chrono::seconds(60))) << m_sim->Log().Dump();
        TestSupport::ProcessPendingEvents();
        ExpectIdle();
        EXPECT_EQ(m_completions, 1);
        EXPECT_EQ(MeasureCommands().size(), 6u) << m_sim->Log().Dump();
        ASSERT_EQ(m_window->session().MeasList.Size(), 6u);
        ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 6);
        ASSERT_EQ(m_window->colourTab().chromaPlottedPoints.size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const MX_SDK::ColorMeasureData r = m_window->session().MeasList.Copy()[i];
            EXPECT_NEAR(r.getY(), 100.0 + kStep * i, 1e-3);
            EXPECT_EQ(m_window->colourTab().colorDataGrid->GetCellValue(static_cast<int>(i), 1),
                      Chroma::Formatter::getY(r));
            EXPECT_DOUBLE_EQ(m_window->colourTab().chromaPlottedPoints[i].x, r.getsX());
        }
        // The newest result is the current one; the strip shows the run's time
        // and rate over its six results.
        EXPECT_EQ(m_window->colourTab().colorValueLabels[0]->GetLabel(),
                  Chroma::Formatter::getLv(m_window->session().MeasList.Copy().back()));
        const Chroma::StatusStripState& state = m_window->statusPanel->GetState();
        EXPECT_EQ(state.statusKind, 2);
        const long ms = FormMain::GetMeasurementSpeed(m_window->session().MeasList.Copy().front().getStartMeasureTime(),
                                                      m_window->session().MeasList.Copy().back().getEndMeasureTime());
        EXPECT_DOUBLE_EQ(state.first, ms / 1000.0);
        EXPECT_DOUBLE_EQ(state.second, 6.0 / ms * 1000.0);
        EXPECT_TRUE(m_window->colourTab().colorDataGrid->getCellDragEnabled());

        // A second run continues the list.
        StartInterval(m_window, 2, 0);
        ASSERT_TRUE(WaitForIntervalEnd(m_window, std::chrono::seconds(60)));
        TestSupport::ProcessPendingEvents();
        ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 8);
        EXPECT_NEAR(m_window->session().MeasList.Copy().back().getY(), 100.0 + kStep * 7, 1e-3);
        EXPECT_DOUBLE_EQ(m_window->statusPanel->GetState().second,
                         2.0 /
                             FormMain::GetMeasurementSpeed(m_window->session().MeasList.Copy()[6].getStartMeasureTime(),
                                                           m_window->session().MeasList.Copy()[7].getEndMeasureTime()) *
                             1000.0);
    });
}

TEST_F(IntervalUsb, AnFMARunCompletes)
{
    // Inside the main loop: the finish yields to the refresh timers.
    RunnerKit::RunInMainLoop([&] {
        OpenStepping();
        MeasurementTest::SelectTab(m_window, Chroma::MainTabFMA);
        ClearLog();
        StartInterval(m_window, 4, 0);
        ASSERT_TRUE(WaitForIntervalEnd(m_window, std::chrono::seconds(60))) << m_sim->Log().Dump();
        TestSupport::ProcessPendingEvents();
        ExpectIdle();
        EXPECT_EQ(m_completions, 1);
        EXPECT_EQ(MeasureCommands().size(), 4u) << m_sim->Log().Dump();
        ASSERT_EQ(m_window->session().FMAList.Size(), 4u);
        EXPECT_EQ(m_window->fmaTab().fmaDataGrid->GetNumberRows(), 4);
        EXPECT_EQ(m_window->fmaTab().fmaValueLabel->GetLabel(),
                  Chroma::Formatter::getFMA(m_window->session().FMAList.Copy().back()));
    });
}

TEST_F(IntervalUsb, AStopDuringASixtySecondWaitEndsTheRunWithoutCompletion)
{
    // Inside the main loop: the finish yields to the refresh timers.
    RunnerKit::RunInMainLoop([&] {
        OpenStepping();
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        ClearLog();
        StartInterval(m_window, 3, 60);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_window->colourTab().colorDataGrid->GetNumberRows() == 1; },
                                           "the first row", std::chrono::seconds(20)));
        // The row's texts whole in their columns while the run goes on (the
        // sync mode "PAL (50.00Hz)" among them).
        {
            wxCustomGrid* grid = m_window->colourTab().colorDataGrid;
            wxClientDC dc(grid);
            dc.SetFont(grid->GetDefaultCellFont());
            for (int col = 0; col < grid->GetNumberCols(); ++col)
                if (grid->IsColShown(col))
                    EXPECT_LE(dc.GetTextExtent(grid->GetCellValue(0, col)).GetWidth(), grid->GetColSize(col))
                        << "column " << col << " \"" << grid->GetCellValue(0, col).ToStdString(wxConvUTF8) << "\"";
        }
        // The status strip counts the run's results.
        EXPECT_EQ(m_window->statusPanel->GetState().status,
                  Chroma::CatalogFormat::FormatTwoLongs("STATUS_LABEL_MEASURE_COUNT", 1, 3));
        const auto stopped = std::chrono::steady_clock::now();
        StopInterval(m_window);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stopped).count();
        // The wait ends within its 10 ms poll; the rest is the final firing of
        // the refresh and the remote-mode check.
        EXPECT_LT(took, 5000);
        TestSupport::ProcessPendingEvents();
        TestSupport::ProcessPendingEvents();
        ExpectIdle();
        EXPECT_EQ(m_completions, 0);
        EXPECT_EQ(MeasureCommands().size(), 1u);
        EXPECT_EQ(m_window->session().MeasList.Size(), 1u);
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 1);
        EXPECT_EQ(m_window->statusPanel->GetState().statusKind, 2);
    });
}

TEST_F(IntervalUsb, AStopDuringAMeasurementKeepsItsResult)
{
    // Inside the main loop: the finish yields to the refresh timers.
    RunnerKit::RunInMainLoop([&] {
        OpenStepping();
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        // A first run's result, then a run of five stopped in its first
        // measurement.
        StartInterval(m_window, 1, 0);
        ASSERT_TRUE(WaitForIntervalEnd(m_window, std::chrono::seconds(30)));
        ASSERT_EQ(MeasureCommands().size(), 1u) << m_sim->Log().Dump();
        ClearLog();
        // The instrument's next measurement lasts until the stop has been
        // asked for, however long the window takes to ask.
        std::atomic<bool> held{false};
        struct Unhook {
            mxsim::Simulator& sim;
            ~Unhook() { sim.SetLookHook(nullptr); }
        } unhook{*m_sim};
        m_sim->SetLookHook([&] {
            if (held.exchange(true))
                return;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (m_window->session().IntervalFlg && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        StartInterval(m_window, 5, 0);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return MeasureCommands().size() == 1; }, "the measurement command",
                                           std::chrono::seconds(10)));
        // The instrument is measuring (its reply is held back): stop now.
        StopInterval(m_window);
        TestSupport::ProcessPendingEvents();
        ExpectIdle();
        EXPECT_EQ(m_completions, 1);  // the first run's
        EXPECT_EQ(MeasureCommands().size(), 1u) << m_sim->Log().Dump();
        ASSERT_EQ(m_window->session().MeasList.Size(), 2u);
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 2);
        EXPECT_EQ(m_window->session()._intervalCurrentSubCount, 1);
        EXPECT_EQ(m_window->colourTab().colorValueLabels[0]->GetLabel(),
                  Chroma::Formatter::getLv(m_window->session().MeasList.Copy().back()));
    });
}

}  // namespace
