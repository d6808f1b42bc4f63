// Continuous measurements of the main window against simulated instruments
// on emulated USB, through the real wrapper and SDK: a run of 250 colour
// measurements whose count is the instrument's, the newest 100 in the grid;
// a run on each tab of an MX-9; a hold pressed while the instrument
// measures; a colour view click that does not wait for the run, nor runs
// its refresh; the MX-9's
// shutter at every start and stop. The simulated light
// steps with every measurement, so that each result names its measurement.
#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <wx/intl.h>
#include <wx/timer.h>

#include "ContinuousKit.h"
#include "SingleKit.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxMainMeasureButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_continuous_usb_test");

using Chroma::FormMain;
using MeasurementTest::SelectTab;
using MeasurementTest::ToggleContinuous;
using MeasurementTest::WaitForResults;

constexpr double kStep = 0.5;

class ContinuousUsb : public MeasurementTest::SimWindowTest {
protected:
    void StepLight()
    {
        m_sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "0.5"; });
    }
    long Count(const std::string& command) const
    {
        const std::vector<std::string> commands = Commands();
        return static_cast<long>(std::count(commands.begin(), commands.end(), command));
    }
    // The colour measurement commands the instrument received.
    long Measurements() const
    {
        long n = 0;
        for (const std::string& c : Commands())
            n += c == "XYZ,1" || c == "MES,1" || c == "MES,2" || c == "MSD,1" ? 1 : 0;
        return n;
    }
    // Starts a run and stops it once it has produced n results.
    void RunFor(long n)
    {
        ToggleContinuous(m_window);
        ASSERT_TRUE(m_window->session().ContinueFlg);
        EXPECT_EQ(m_window->measureButton->GetLabel(), wxGetTranslation("OVERALL_MEASUREMENT_HOLD_BUTTON"));
        EXPECT_NE(m_window->infoWindow, nullptr);
        EXPECT_TRUE(WaitForResults(m_window, n)) << m_sim->Log().Dump();
        ToggleContinuous(m_window);
        MeasurementTest::ExpectContinuousIdle(m_window);
    }
};

TEST_F(ContinuousUsb, TwoHundredFiftyColourMeasurementsLeaveTheNewestHundredInTheGrid)
{
    // The stops wait through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx7Body(), false);
        SelectTab(m_window, Chroma::MainTabColor);
        StepLight();
        ClearLog();
        RunFor(250);
        const long n = m_window->session()._continueMeasureCount;
        ASSERT_GE(n, 250);
        // Every measurement the instrument made was counted and none twice.
        EXPECT_EQ(n, Measurements()) << m_sim->Log().Dump();
        EXPECT_EQ(m_window->session()._continueCurrentCount, 100);
        ASSERT_EQ(m_window->session().MeasList.Size(), 100u);
        ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 100);
        // Oldest first: the light of measurements n - 99 .. n.
        for (int row = 0; row < 100; ++row) {
            SCOPED_TRACE(row);
            const MX_SDK::ColorMeasureData record = m_window->session().MeasList.Copy()[static_cast<size_t>(row)];
            EXPECT_NEAR(record.getY(), 100.0 + kStep * static_cast<double>(n - 100 + row), 1e-3);
            EXPECT_EQ(m_window->colourTab().colorDataGrid->GetCellValue(row, 1), Chroma::Formatter::getY(record));
        }
        // The newest is shown, its time in the status strip.
        EXPECT_EQ(m_window->colourTab().colorValueLabels[0]->GetLabel(),
                  Chroma::Formatter::getLv(m_window->session().MeasList.Copy().back()));
        EXPECT_EQ(m_window->statusPanel->GetState().statusKind, 1);
    });
}

TEST_F(ContinuousUsb, EachTabOfAnMX9KeepsItsNewestResults)
{
    // The stops wait through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx9(), true);
        struct Case {
            Chroma::MainTab tab;
            long results;
            size_t kept;
        };
        const Case cases[] = {{Chroma::MainTabColor, 5, 5},
                              {Chroma::MainTabFMA, 5, 5},
                              {Chroma::MainTabJEITA, 3, 3},
                              {Chroma::MainTabWaveform, 3, 1},
                              {Chroma::MainTabVRR, 2, 2}};
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.tab));
            SelectTab(m_window, c.tab);
            RunFor(c.results);
            const long n = m_window->session()._continueMeasureCount;
            // A loaded machine may stop the run late: the lists keep at most
            // their limit, the newest.
            const long shown = std::min<long>(n, m_window->continueListLimit);
            switch (c.tab) {
                case Chroma::MainTabColor:
                    EXPECT_EQ(m_window->session().MeasList.Size(), static_cast<size_t>(shown));
                    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), shown);
                    break;
                case Chroma::MainTabFMA:
                    EXPECT_EQ(m_window->session().FMAList.Size(), static_cast<size_t>(shown));
                    EXPECT_EQ(m_window->fmaTab().fmaDataGrid->GetNumberRows(), shown);
                    break;
                case Chroma::MainTabJEITA:
                    EXPECT_EQ(m_window->session().JEITAList.Size(), static_cast<size_t>(shown));
                    EXPECT_EQ(m_window->jeitaTab().jeitaDataGrid->GetNumberRows(), shown);
                    // The run's end gives the list view back.
                    EXPECT_FALSE(m_window->jeitaTab().jeitaSpectrumPanel->IsShown());
                    EXPECT_TRUE(m_window->jeitaTab().jeitaListPanel->IsShown());
                    break;
                case Chroma::MainTabWaveform:
                    // The waveform tab keeps one result, the newest.
                    EXPECT_EQ(m_window->session().WAVEFORMList.Size(), 1u);
                    EXPECT_EQ(m_window->session()._continueCurrentCount, 1);
                    EXPECT_EQ(m_window->continueListLimit, 1);
                    // The spectrum of the newest result, at the size the graphs take.
                    EXPECT_EQ(m_window->waveformTab().ActiveSpectrumGraph()->GetBitmap().GetSize(),
                              m_window->waveformTab().WaveformDrawSize());
                    // The newest result's average in the layout shown.
                    EXPECT_EQ(Settings::IsMX9ADevice
                                  ? m_window->waveformTab().waveformWeightedDataGrid->GetCellValue(3, 2)
                                  : m_window->waveformTab().waveformAveValue->GetLabel(),
                              Chroma::Formatter::getAveExponential(m_window->session().WAVEFORMList.Copy().back(), 1));
                    break;
                case Chroma::MainTabVRR:
                    EXPECT_EQ(m_window->session().VRRList.Size(), static_cast<size_t>(shown));
                    EXPECT_EQ(m_window->session().VRRList.CopyCompanion().trends.size(), static_cast<size_t>(shown));
                    EXPECT_EQ(m_window->session()._currentVRRSelection, shown - 1);
                    break;
                default:
                    break;
            }
            EXPECT_GE(n, c.results);
            EXPECT_GE(n, static_cast<long>(c.kept));
        }
    });
}

TEST_F(ContinuousUsb, AHoldDuringAMeasurementStoresThatMeasurement)
{
    // The stops wait through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx7Body(), false);
        SelectTab(m_window, Chroma::MainTabColor);
        StepLight();
        ClearLog();
        ToggleContinuous(m_window);
        ASSERT_TRUE(WaitForResults(m_window, 5));
        // The next three measurements take 700 ms each; the hold comes while
        // the second or third of them is at the instrument.
        const long before = Measurements();
        for (const char* measure : {"XYZ", "MES"})
            m_sim->InjectFor(measure, mxsim::Fault::Delay(700), 3);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return Measurements() >= before + 2; }, "a slow measurement"));
        // The window is served while the stop waits.
        int ticks = 0;
        wxTimer ticker;
        ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
        ticker.Start(20);
        ToggleContinuous(m_window);
        ticker.Stop();
        m_sim->ClearFaults();
        MeasurementTest::ExpectContinuousIdle(m_window);
        EXPECT_GT(ticks, 0);
        const long n = m_window->session()._continueMeasureCount;
        EXPECT_EQ(n, Measurements()) << m_sim->Log().Dump();
        // The list keeps the newest 100, however late a loaded machine stops.
        const long kept = std::min<long>(n, FormMain::kContinueKeep);
        ASSERT_EQ(m_window->session().MeasList.Size(), static_cast<size_t>(kept));
        ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), kept);
        EXPECT_NEAR(m_window->session().MeasList.Copy().back().getY(), 100.0 + kStep * static_cast<double>(n - 1),
                    1e-3);
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetCellValue(static_cast<int>(kept - 1), 1),
                  Chroma::Formatter::getY(m_window->session().MeasList.Copy().back()));
    });
}

// A colour view click while the instrument is busy with a slow measurement
// of the run switches the view at once and sends the instrument nothing;
// after the run a click sends the display mode.
TEST_F(ContinuousUsb, AViewClickDuringARunDoesNotWaitForTheInstrument)
{
    // The stop waits through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx7Body(), false);
        SelectTab(m_window, Chroma::MainTabColor);
        StepLight();
        ClearLog();
        ToggleContinuous(m_window);
        ASSERT_TRUE(WaitForResults(m_window, 3));
        // The next two measurements are slow: the one counted after the
        // injection is still at the instrument at the click.
        for (const char* measure : {"XYZ", "MES"})
            m_sim->InjectFor(measure, mxsim::Fault::Delay(3000), 2);
        const long before = Measurements();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return Measurements() > before; }, "the slow measurement"));
        const long shown = m_window->session()._continueMeasureCount;
        const auto pressed = std::chrono::steady_clock::now();
        MeasurementTest::ClickColourModeButton(m_window, 1);
        const auto took = std::chrono::steady_clock::now() - pressed;
        // Well inside the measurement still at the instrument.
        EXPECT_LT(took, std::chrono::milliseconds(1500));
        EXPECT_EQ(m_window->session()._continueMeasureCount, shown) << "the click waited for the measurement";
        EXPECT_EQ(m_window->colorMode, DisplayMode_XYZ);
        EXPECT_TRUE(m_window->colourTab().colorModeButtons[1]->isSelected());
        m_sim->ClearFaults();
        ToggleContinuous(m_window);
        MeasurementTest::ExpectContinuousIdle(m_window);
        const long n = m_window->session()._continueMeasureCount;
        // No display mode reached the instrument during the run, and each
        // measurement gave one result.
        EXPECT_EQ(CommandsStarting("MDS"), std::vector<std::string>{}) << m_sim->Log().Dump();
        EXPECT_EQ(n, Measurements()) << m_sim->Log().Dump();
        ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), std::min<long>(n, FormMain::kContinueKeep));
        EXPECT_EQ(m_window->colourTab().colorValueLabels[0]->GetLabel(),
                  Chroma::Formatter::getX(m_window->session().MeasList.Copy().back()));

        ClearLog();
        MeasurementTest::ClickColourModeButton(m_window, 2);
        // The remote-mode check, then the display mode with colour
        // measurement.
        EXPECT_EQ(Commands(), (std::vector<std::string>{"Require ER10", "MDS,5", "FMS,0", "MMS,1"}));
        EXPECT_EQ(m_window->colourTab().colorValueLabels[0]->GetLabel(),
                  Chroma::Formatter::getLv(m_window->session().MeasList.Copy().back()));
    });
}

// A mode click during a run leaves the results that came since the last
// refresh to the refresh after it: its relabel's yield runs no refresh
// tick, even one that is due.
TEST_F(ContinuousUsb, AModeClickDuringARunLeavesTheNewResultsToTheNextRefresh)
{
    // The relabel yields through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx7Body(), false);
        SelectTab(m_window, Chroma::MainTabColor);
        StepLight();
        ToggleContinuous(m_window);
        ASSERT_TRUE(WaitForResults(m_window, 3));
        ASSERT_TRUE(
            TestSupport::WaitUntil([&] { return m_window->continueHandledMeasureCount > 0; }, "the first refresh"));
        // No event is served meanwhile: the worker's results pile up and the
        // refresh, armed for 10 ms, comes due (20 measurements take longer).
        const long handled = m_window->continueHandledMeasureCount;
        const auto deadline = std::chrono::steady_clock::now() + TestSupport::kDefaultDeadline;
        while (m_window->session()._continueMeasureCount < handled + 20 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_GE(m_window->session()._continueMeasureCount, handled + 20) << "the run's results";
        ASSERT_TRUE(m_window->continuousUITimer->IsRunning());

        MeasurementTest::ClickColourModeButton(m_window, 1);
        EXPECT_EQ(m_window->continueHandledMeasureCount, handled) << "the click ran the refresh";
        EXPECT_EQ(m_window->colorMode, DisplayMode_XYZ);
        const long measured = m_window->session()._continueMeasureCount;
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_window->continueHandledMeasureCount >= measured; },
                                           "the refresh after the click"));
        ToggleContinuous(m_window);
        MeasurementTest::ExpectContinuousIdle(m_window);
    });
}

TEST_F(ContinuousUsb, TheMX9ShutterOpensAtEachStartAndClosesAtEachStop)
{
    // The stops wait through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx9(), true);
        SelectTab(m_window, Chroma::MainTabColor);
        Settings::IsShutterClose = true;
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            ClearLog();
            RunFor(3);
            const std::vector<std::string> commands = Commands();
            const auto first = std::find(commands.begin(), commands.end(), "XYZ,1");
            const auto last = std::find(commands.rbegin(), commands.rend(), "XYZ,1");
            ASSERT_NE(first, commands.end()) << m_sim->Log().Dump();
            const std::vector<std::string> shutter = CommandsStarting("DMT");
            EXPECT_EQ(shutter, (std::vector<std::string>{"DMT,1,1", "DMT,1,0"})) << m_sim->Log().Dump();
            // Opened before the first measurement, closed after the last.
            EXPECT_LT(std::find(commands.begin(), commands.end(), "DMT,1,1"), first);
            EXPECT_LT(std::find(commands.rbegin(), commands.rend(), "DMT,1,0"), last);
            EXPECT_EQ(m_window->session()._continueMeasureCount, Count("XYZ,1"));
        }
        // Without the setting nothing is sent.
        Settings::IsShutterClose = false;
        ClearLog();
        RunFor(2);
        EXPECT_TRUE(CommandsStarting("DMT").empty()) << m_sim->Log().Dump();
    });
}

}  // namespace
