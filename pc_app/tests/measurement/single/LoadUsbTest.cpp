// Order and no loss under load: 300 single colour measurements back to
// back, each started as soon as the last has finished, while another thread
// keeps events of ended runs in the window's queue and the test clicks the
// colour data-view buttons. The simulated light steps by 0.5 cd/m2 with
// every measurement, so that each result names its measurement.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/time.h>

#include "SingleKit.h"
#include "core/Formatter.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxDataTabButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_load_usb_test");

using Chroma::FormMain;

constexpr int kRuns = 300;
constexpr double kStep = 0.5;

bool IsMeasureCommand(const std::string& c) { return c == "XYZ,1" || c == "MES,1" || c == "MES,2" || c == "MSD,1"; }

class LoadUsb : public MeasurementTest::SimWindowTest {};

TEST_F(LoadUsb, ThreeHundredColourRunsKeepTheirOrderUnderStaleEvents)
{
    Open(MeasurementTest::Mx7Body(), false);
    MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
    m_sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "0.5"; });
    ClearLog();

    // What reaches the window, before its own handler: the finishes of the
    // run in progress, and stale events handled during a run.
    int finishes = 0;
    int staleDuringRuns = 0;
    m_window->Bind(wxEVT_THREAD, [&](wxThreadEvent& event) {
        if (event.GetId() == FormMain::ID_MSG_SINGLE_STOP && m_window->session().IsRunInProgress(event.GetExtraLong()))
            ++finishes;
        else if (m_window->session().SingleFlg)
            ++staleDuringRuns;
        event.Skip();
    });

    // Events of ended runs: every serial below the counter read, and 0; a
    // few at a time in the queue, the next once the window has handled one,
    // so that a slow machine handles the same stream more slowly.
    constexpr long kInFlight = 8;
    std::atomic<bool> stop{false};
    std::atomic<long> posted{0};
    std::atomic<long> floodHandled{0};
    m_window->Bind(wxEVT_THREAD, [&](wxThreadEvent& event) {
        if (event.GetString() == "flood")
            ++floodHandled;
        event.Skip();
    });
    std::thread flood([&] {
        const int ids[] = {FormMain::ID_MSG_MEASURE_ERROR_CODE, FormMain::ID_MSG_MEASURE_INFO,
                           FormMain::ID_MSG_SINGLE_STOP};
        long k = 0;
        while (!stop) {
            if (posted - floodHandled >= kInFlight) {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                continue;
            }
            const long counter = m_window->session().RunSerialCount();
            const long serial = counter > 1 ? counter - 1 - k % counter : 0;
            auto* event = new wxThreadEvent(wxEVT_THREAD, ids[k % 3]);
            event->SetExtraLong(serial);
            event->SetInt(20);
            event->SetString("flood");
            wxQueueEvent(m_window, event);
            ++posted;
            ++k;
        }
    });

    // The data-view buttons, clicked while the runs go on: when the loop has
    // handled everything before, at most every 20 ms.
    int clicks = 0;
    wxLongLong lastClick = 0;
    const auto onIdle = [&](wxIdleEvent& event) {
        event.Skip();
        if (stop || wxGetLocalTimeMillis() - lastClick < 20)
            return;
        lastClick = wxGetLocalTimeMillis();
        MeasurementTest::ClickColourModeButton(m_window, clicks++ % 3);
    };
    m_window->Bind(wxEVT_IDLE, onIdle);

    const long firstSerial = m_window->session().RunSerialCount();
    for (int run = 0; run < kRuns; ++run) {
        MeasurementTest::StartSingle(m_window);
        if (!TestSupport::WaitUntil([&] { return !m_window->session().SingleFlg; },
                                    "the end of run " + std::to_string(run), std::chrono::seconds(20))) {
            ADD_FAILURE() << m_sim->Log().Dump();
            break;
        }
    }
    stop = true;
    m_window->Unbind(wxEVT_IDLE, onIdle);
    flood.join();
    m_window->WaitForRunningThreads();
    TestSupport::ProcessPendingEvents();
    TestSupport::ProcessPendingEvents();

    EXPECT_GT(posted, kRuns);
    EXPECT_GE(clicks, kRuns / 2) << "the clicks went on during the runs";
    EXPECT_GT(staleDuringRuns, 0) << "no stale event met a run";
    EXPECT_EQ(finishes, kRuns);
    EXPECT_EQ(m_window->session().RunSerialCount() - firstSerial, kRuns) << "a stale event started a run";
    EXPECT_FALSE(m_window->session().SingleFlg);

    int measured = 0;
    for (const std::string& c : Commands())
        measured += IsMeasureCommand(c) ? 1 : 0;
    EXPECT_EQ(measured, kRuns);
    ASSERT_EQ(m_window->session().MeasList.Size(), static_cast<size_t>(kRuns));
    ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), kRuns);
    // In the simulator's order, each once: the light of measurement i.
    for (int i = 0; i < kRuns; ++i) {
        SCOPED_TRACE(i);
        const double Y = 100.0 + kStep * i;
        ASSERT_NEAR(m_window->session().MeasList.Copy()[static_cast<size_t>(i)].getY(), Y, 1e-3);
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetCellValue(i, 1),
                  Chroma::Formatter::getY(m_window->session().MeasList.Copy()[static_cast<size_t>(i)]));
    }
}

}  // namespace
