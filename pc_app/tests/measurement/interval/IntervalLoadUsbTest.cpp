// Order and no loss under load: interval colour runs at 0 s against a
// simulated instrument on emulated USB whose light steps with every
// measurement, while the test clicks the colour data-view buttons, scrolls
// the grid and resizes the window; and runs stopped at random moments.
// Every stored result reaches the list, the grid and the chart, in order.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <wx/timer.h>

#include "IntervalKit.h"
#include "MainLoopKit.h"
#include "SingleKit.h"
#include "core/Formatter.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxDataTabButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_interval_load_usb_test");

using Chroma::FormMain;

constexpr double kStep = 0.01;

using MeasurementTest::IsMeasureCommand;

class IntervalLoadUsb : public MeasurementTest::SimWindowTest {
protected:
    void OpenStepping()
    {
        Open(MeasurementTest::Mx7Body(), false);
        m_sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "0.01"; });
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        ClearLog();
    }
    size_t Measured() const
    {
        size_t n = 0;
        for (const std::string& c : Commands())
            n += IsMeasureCommand(c) ? 1 : 0;
        return n;
    }
    // The list, the grid and the chart hold the same results, each once,
    // in the simulator's order.
    void ExpectAllInOrder(size_t expected)
    {
        ASSERT_EQ(m_window->session().MeasList.Size(), expected);
        ASSERT_EQ(static_cast<size_t>(m_window->colourTab().colorDataGrid->GetNumberRows()), expected);
        ASSERT_EQ(m_window->colourTab().chromaPlottedPoints.size(), expected);
        EXPECT_EQ(Measured(), expected);
        for (size_t i = 0; i < expected; ++i) {
            SCOPED_TRACE(i);
            const MX_SDK::ColorMeasureData r = m_window->session().MeasList.Copy()[i];
            ASSERT_NEAR(r.getY(), 100.0 + kStep * static_cast<double>(i), 1e-3);
            ASSERT_EQ(m_window->colourTab().colorDataGrid->GetCellValue(static_cast<int>(i), 1),
                      Chroma::Formatter::getY(r));
            // At (x, y), or at (u', v') while the u'v' button was selected; a
            // run's start redraws the chart from the grid's texts (5 digits).
            const wxRealPoint p = m_window->colourTab().chromaPlottedPoints[i];
            const bool xy = std::abs(p.x - r.getsX()) < 1e-5 && std::abs(p.y - r.getsY()) < 1e-5;
            const bool uv = std::abs(p.x - r.getud()) < 1e-5 && std::abs(p.y - r.getvd()) < 1e-5;
            ASSERT_TRUE(xy || uv) << p.x << ", " << p.y;
        }
    }
};

TEST_F(IntervalLoadUsb, TwoThousandResultsArriveInOrderWhileTheWindowIsUsed)
{
    constexpr int kCount = 2000;
    RunnerKit::RunInMainLoop([&] {
        OpenStepping();
        ShowAt(wxSize(1280, 730));
        int clicks = 0, scrolls = 0, resizes = 0;
        wxTimer user;
        user.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const int step = clicks + scrolls + resizes;
            switch (step % 3) {
                case 0: {
                    wxDataTabButton* button = m_window->colourTab().colorModeButtons[static_cast<size_t>(clicks++ % 3)];
                    wxMouseEvent down(wxEVT_LEFT_DOWN);
                    down.SetEventObject(button);
                    down.SetId(button->GetId());
                    button->GetEventHandler()->ProcessEvent(down);
                    break;
                }
                case 1: {
                    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
                    wheel.SetEventObject(m_window->colourTab().colorDataGrid->GetGridWindow());
                    wheel.m_wheelRotation = (scrolls++ % 2 == 0) ? -120 : 120;
                    wheel.m_wheelDelta = 120;
                    wheel.m_linesPerAction = 3;
                    m_window->colourTab().colorDataGrid->GetGridWindow()->GetEventHandler()->ProcessEvent(wheel);
                    break;
                }
                default:
                    m_window->SetSize(resizes++ % 2 == 0 ? wxSize(1100, 650) : wxSize(1280, 730));
                    break;
            }
        });
        user.Start(15);
        MeasurementTest::StartInterval(m_window, kCount, 0);
        const bool ended = MeasurementTest::WaitForIntervalEnd(m_window, std::chrono::minutes(12));
        user.Stop();
        ASSERT_TRUE(ended) << m_window->session().MeasList.Size() << " stored";
        TestSupport::ProcessPendingEvents();
        // The window was used during the run: how often depends on how busy
        // the machine keeps the event loop, so only that each kind happened.
        EXPECT_GE(clicks, 3);
        EXPECT_GE(scrolls, 3);
        EXPECT_GE(resizes, 3);
        ExpectAllInOrder(kCount);
    });
}

TEST_F(IntervalLoadUsb, RunsStoppedAtRandomMomentsLoseNothing)
{
    RunnerKit::RunInMainLoop([&] {
        OpenStepping();
        std::mt19937 random(20261219);
        std::uniform_int_distribution<int> delayMs(0, 400);
        for (int run = 0; run < 8; ++run) {
            SCOPED_TRACE(run);
            const size_t before = m_window->session().MeasList.Size();
            MeasurementTest::StartInterval(m_window, 4000, 0);
            const auto stopAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(random));
            ASSERT_TRUE(MeasurementTest::RunLoopUntil([&] { return std::chrono::steady_clock::now() >= stopAt; },
                                                      "the moment of the stop"));
            MeasurementTest::StopInterval(m_window);
            ASSERT_FALSE(m_window->session().IntervalFlg);
            ASSERT_TRUE(MeasurementTest::WaitForIntervalEnd(m_window, std::chrono::seconds(30)));
            EXPECT_EQ(m_window->session()._intervalCurrentSubCount,
                      static_cast<long>(m_window->session().MeasList.Size() - before));
            ExpectAllInOrder(m_window->session().MeasList.Size());
        }
    });
}

}  // namespace
