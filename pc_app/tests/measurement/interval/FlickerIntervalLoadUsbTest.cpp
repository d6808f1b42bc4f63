// Interval runs of 1000 results on the JEITA/VESA, waveform and VRR tabs of
// a simulated MX-9 that answers at once: every result is kept, in the
// order it was measured (on the VRR tab the newest 100, each beside its
// series set and graph entry), and the display has shown the last one.
#include <gtest/gtest.h>

#include <vector>

#include "IntervalKit.h"
#include "MainLoopKit.h"
#include "SingleKit.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "widgets/wxCustomGrid.h"

namespace {

// One parameterised test runs a full interval measurement for each tab and then compares what the
// session stored with what the window shows. The test body executes inside the main loop, and
// RunIntervalToEnd returns before any result is examined. The tab parameter then selects the list
// to check: two keep the whole run, while the VRR stores are limited and must agree with each
// other.
auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_flicker_interval_load_usb_test");

using Chroma::FormMain;
using Chroma::MainTab;

constexpr long kResults = 1000;

class FlickerIntervalLoadUsb : public MeasurementTest::SimWindowTest, public ::testing::WithParamInterface<MainTab> {};

TEST_P(FlickerIntervalLoadUsb, AThousandResultsAreKeptInOrder)
{
    RunnerKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx9(), true);
        // The limit covers the whole run of 1000 results; on failure the simulator's log is added
        // to the message.
        ASSERT_TRUE(MeasurementTest::RunIntervalToEnd(m_window, GetParam(), kResults, std::chrono::minutes(25)))
            << m_sim->Log().Dump();
        MeasurementTest::ExpectIntervalIdle(m_window);
        EXPECT_EQ(m_window->session()._intervalCurrentCount, kResults);
        // The session's counter and the one on display are checked separately, since the display
        // could lag behind the measurements.
        EXPECT_EQ(m_window->shownCurrentCount, kResults);
        switch (GetParam()) {
            case Chroma::MainTabJEITA:
                ASSERT_EQ(m_window->session().JEITAList.Size(), static_cast<size_t>(kResults));
                EXPECT_EQ(m_window->jeitaTab().jeitaDataGrid->GetNumberRows(), kResults);
                MeasurementTest::ExpectInMeasuredOrder(m_window->session().JEITAList.Copy());
                break;
            case Chroma::MainTabWaveform:
                ASSERT_EQ(m_window->session().WAVEFORMList.Size(), static_cast<size_t>(kResults));
                MeasurementTest::ExpectInMeasuredOrder(m_window->session().WAVEFORMList.Copy());
                break;
            default: {
                // Of 1000 results the oldest 900 have been dropped, so the newest stands at index
                // 99, which must also be the selected one.
                ASSERT_EQ(m_window->session().VRRList.Size(), 100u);
                EXPECT_EQ(m_window->session().VRRList.CopyCompanion().trends.size(), 100u);
                EXPECT_EQ(m_window->vrrTab().VRRGraphHistory.size(), 100u);
                EXPECT_EQ(m_window->session()._currentVRRSelection, 99);
                EXPECT_EQ(m_window->vrrTab().vrrDataGrid->GetNumberRows(), 100);
                // The order check works on waveform records, so the waveform is taken out of each
                // VRR record, in list order.
                std::vector<MX_SDK::Waveform_MeasureData> measured;
                for (const MX_SDK::VRR_MeasureData& r : m_window->session().VRRList.Copy())
                    measured.push_back(r.waveform);
                MeasurementTest::ExpectInMeasuredOrder(measured);
                break;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Tabs, FlickerIntervalLoadUsb,
                         ::testing::Values(Chroma::MainTabJEITA, Chroma::MainTabWaveform, Chroma::MainTabVRR),
                         [](const ::testing::TestParamInfo<MainTab>& info) {
                             // Test names must be unique within the suite. The last branch catches
                             // everything else, so a further tab added to the values needs its own
                             // name here, or it would be a second "VRR".
                             return std::string(info.param == Chroma::MainTabJEITA      ? "JEITA"
                                                : info.param == Chroma::MainTabWaveform ? "Waveform"
                                                                                        : "VRR");
                         });

}  // namespace
