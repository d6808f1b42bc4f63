// Order and no loss through the measure button: 300 single colour
// measurements started by Ctrl+M and by presses of the button, in turn, as
// fast as the window takes them (a press while a run goes on finds the
// button disabled), while the test clicks the colour data-view buttons.
// The simulated light steps by 0.5 cd/m2 with every measurement, so that
// each row names its measurement.
#include <gtest/gtest.h>

#include <set>

#include <wx/timer.h>

#include "StartKit.h"
#include "core/Formatter.h"
#include "support/GuiEnvironment.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_order_usb_test");

using Chroma::FormMain;

constexpr int kRuns = 300;
constexpr double kStep = 0.5;

class Order : public StartKit::StartTest {};

TEST_F(Order, ThreeHundredPressesGiveThreeHundredRowsInOrder)
{
    OpenOn(MeasurementTest::Mx7Body(), false, Chroma::MainTabColor, 0);
    m_sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "0.5"; });
    ClearLog();
    const long firstSerial = m_window->session().RunSerialCount();
    auto started = [&] { return m_window->session().RunSerialCount() - firstSerial; };

    // Presses every 5 ms, Ctrl+M and the button in turn, until 300 runs
    // have started.
    int presses = 0;
    wxTimer presser;
    presser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (started() >= kRuns)
            return;
        if (presses++ % 2 == 0)
            StartKit::CtrlM(m_window);
        else
            StartKit::Click(m_window);
    });
    int clicks = 0;
    wxTimer clicker;
    clicker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { MeasurementTest::ClickColourModeButton(m_window, clicks++ % 3); });
    presser.Start(5);
    clicker.Start(20);
    const bool all = TestSupport::WaitUntil(
        [&] {
            return started() >= kRuns && !m_window->session().SingleFlg && m_window->session()._runningThreadCount == 0;
        },
        "300 runs", std::chrono::seconds(700));
    presser.Stop();
    clicker.Stop();
    ASSERT_TRUE(all) << started() << " runs started";
    TestSupport::ProcessPendingEvents();

    EXPECT_GT(presses, kRuns) << "the presses came no faster than the runs";
    EXPECT_GT(clicks, 0);
    EXPECT_EQ(started(), kRuns);
    EXPECT_EQ(Measured(), kRuns);
    ASSERT_EQ(m_window->session().MeasList.Size(), static_cast<size_t>(kRuns));
    ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), kRuns);
    std::set<wxString> seen;
    for (int i = 0; i < kRuns; ++i) {
        SCOPED_TRACE(i);
        const MX_SDK::ColorMeasureData record = m_window->session().MeasList.Copy()[static_cast<size_t>(i)];
        ASSERT_NEAR(record.getY(), 100.0 + kStep * i, 1e-3);
        const wxString cell = m_window->colourTab().colorDataGrid->GetCellValue(i, 1);
        EXPECT_EQ(cell, Chroma::Formatter::getY(record));
        EXPECT_TRUE(seen.insert(cell).second) << "a duplicate row";
    }
    MeasurementTest::ExpectIdle(m_window);
}

}  // namespace
