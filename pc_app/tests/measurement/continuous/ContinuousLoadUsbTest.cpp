// Order and no loss under load: colour runs on an instrument that answers
// at once, each stopped at a random moment (one right after its start),
// while the test clicks the colour data-view buttons and resizes the window
// after each refresh of the run. Every stop leaves exactly the newest min(100, n) results in
// the grid, oldest first, n being the measurements the instrument made, and
// the last refresh has shown the newest.
#include <functional>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/timer.h>

#include "ContinuousKit.h"
#include "SingleKit.h"
#include "core/Formatter.h"
#include "mainwindow/FormMain.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxDataTabButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_continuous_load_usb_test");

using Chroma::FormMain;

constexpr int kStops = 20;
constexpr double kStep = 0.5;

class ContinuousLoadUsb : public MeasurementTest::SimWindowTest {
protected:
    long Measurements() const
    {
        long n = 0;
        for (const std::string& c : Commands())
            n += c == "XYZ,1" || c == "MES,1" || c == "MES,2" || c == "MSD,1" ? 1 : 0;
        return n;
    }
};

TEST_F(ContinuousLoadUsb, TwentyRandomStopsKeepTheNewestResultsInOrder)
{
    // The texts a user has: with the keys shown, the control buttons alone
    // would make the main panel, and every trend it draws, thousands of
    // pixels wide.
    const TestSupport::EnglishCatalog english;
    ZeroCalKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx7Body(), false);
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        m_sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "0.5"; });
        m_window->Show();
        ClearLog();

        // Clicks on the data-view buttons and a resize, each when the loop
        // has nothing left to handle (the window has handled the one before)
        // and the run's refresh has run since: a mode change relabels and
        // redraws, and load that came faster than the window handles it
        // would starve the refresh on a slow machine instead of testing it.
        int clicks = 0;
        int ticks = 0;
        int ticksAtStep = 0;
        bool stopped = false;
        const auto onTick = [&](wxTimerEvent& event) {
            ++ticks;
            event.Skip();
        };
        const auto onIdle = [&](wxIdleEvent& event) {
            event.Skip();
            if (stopped || ticks == ticksAtStep)
                return;
            ticksAtStep = ticks;
            MeasurementTest::ClickColourModeButton(m_window, clicks % 3);
            m_window->SetSize(wxSize(1100 + (clicks % 2) * 180, 650 + (clicks % 3) * 40));
            ++clicks;
        };
        m_window->Bind(wxEVT_TIMER, onTick, FormMain::ID_TIMER_CONTINUOUS);
        m_window->Bind(wxEVT_IDLE, onIdle);
        // Also when an assertion ends the test early.
        const std::unique_ptr<void, std::function<void(void*)>> unbind(m_window, [&](void*) {
            m_window->Unbind(wxEVT_TIMER, onTick, FormMain::ID_TIMER_CONTINUOUS);
            m_window->Unbind(wxEVT_IDLE, onIdle);
        });

        std::mt19937 random(20261219);
        std::uniform_int_distribution<int> results(1, 150);
        long total = 0;
        for (int stop = 0; stop < kStops; ++stop) {
            SCOPED_TRACE(stop);
            MeasurementTest::ToggleContinuous(m_window);
            ASSERT_TRUE(m_window->session().ContinueFlg);
            // The first stop comes right after the start; the others after
            // a random number of results.
            if (stop > 0)
                ASSERT_TRUE(MeasurementTest::WaitForResults(m_window, results(random)));
            MeasurementTest::ToggleContinuous(m_window);
            MeasurementTest::ExpectContinuousIdle(m_window);

            const long n = m_window->session()._continueMeasureCount;
            const long measured = Measurements();
            ASSERT_EQ(n, measured - total) << "results lost or counted twice";
            const long kept = std::min(n, 100L);
            ASSERT_EQ(m_window->session().MeasList.Size(), static_cast<size_t>(kept));
            ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), kept);
            for (long row = 0; row < kept; ++row) {
                const MX_SDK::ColorMeasureData record = m_window->session().MeasList.Copy()[static_cast<size_t>(row)];
                const double Y = 100.0 + kStep * static_cast<double>(measured - kept + row);
                ASSERT_NEAR(record.getY(), Y, 1e-3) << "row " << row;
                ASSERT_EQ(m_window->colourTab().colorDataGrid->GetCellValue(static_cast<int>(row), 1),
                          Chroma::Formatter::getY(record))
                    << "row " << row;
            }
            // The last tick handled every result and drew the newest.
            EXPECT_EQ(m_window->continueHandledMeasureCount, n);
            if (n > 0) {
                ASSERT_EQ(m_window->colorTrendBuffer.size(), static_cast<size_t>(kept));
                EXPECT_NEAR(m_window->colorTrendBuffer.back().getY(), m_window->session().MeasList.Copy().back().getY(),
                            1e-9);
            }
            total = measured;
        }
        stopped = true;
        EXPECT_GT(clicks, kStops);
        EXPECT_GT(total, 1000) << "too little load";
    });
}

}  // namespace
