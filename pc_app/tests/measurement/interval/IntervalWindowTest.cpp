// Interval runs of the main window against the fake wrapper (the orders
// the simulated instrument cannot give): an SDK error in the middle of a
// run, a completion that arrives after the run was stopped, a run that
// stores nothing, and the refresh when several results arrive within one
// period.
#include <gtest/gtest.h>

#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "IntervalKit.h"
#include "MainLoopKit.h"
#include "MainWindowKit.h"
#include "SingleKit.h"
#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomStaticText.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_interval_window_test");

using Chroma::FormMain;
using MeasurementTest::StartInterval;
using MeasurementTest::StopInterval;
using MeasurementTest::WaitForIntervalEnd;

class IntervalWindow : public MainWindowTest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Build();
        // The timers the load makes.
        m_window->intervalCurrentDataTimer = std::make_unique<wxTimer>(m_window, FormMain::ID_TIMER_INTERVAL_CURRENT);
        m_window->intervalDataListTimer = std::make_unique<wxTimer>(m_window, FormMain::ID_TIMER_INTERVAL_LIST);
        m_window->continuousUITimer = std::make_unique<wxTimer>(m_window, FormMain::ID_TIMER_CONTINUOUS);
        m_sdk->setDeviceConnected(true);
        Settings::IsUIStatusConnected = true;
        Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        m_window->Bind(wxEVT_THREAD, [this](wxThreadEvent& event) {
            if (event.GetId() == FormMain::ID_MSG_INTERVAL_STOP)
                ++m_completions;
            event.Skip();
        });
        TestSupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        if (m_window != nullptr) {
            m_window->session().IntervalFlg = false;
            m_window->WaitForRunningThreads();
        }
        Settings::IsUIStatusConnected = false;
        WindowFixture::TearDown();
    }
    void ExpectIdle() { MeasurementTest::ExpectIntervalIdle(m_window); }
    int m_completions = 0;
};

TEST_F(IntervalWindow, AnSdkErrorOnTheThirdOfTenKeepsTwoRowsAndFinishesOnce)
{
    // Inside the main loop: the finish yields to the refresh timers.
    RunnerKit::RunInMainLoop([&] {
        TestSupport::AnsweredBoxes boxes({4});
        m_sdk->onMeasure = [this] { m_sdk->measureResult = m_sdk->measureCount == 2 ? 410 : 0; };
        const long serials = m_window->session().RunSerialCount();
        StartInterval(m_window, 10, 0);
        ASSERT_TRUE(WaitForIntervalEnd(m_window, std::chrono::seconds(20)));
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return !boxes.shown.empty(); }, "the error box"));
        TestSupport::ProcessPendingEvents();
        ExpectIdle();
        EXPECT_EQ(m_window->session().MeasList.Size(), 2u);
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 2);
        ASSERT_EQ(boxes.shown.size(), 1u);
        wxString text;
        MX_SDK::MXSDK::GetSDKErrorMsg(410, text);
        EXPECT_EQ(boxes.shown[0].message, text);
        // One run, ended once: no second call of the toggle started another.
        EXPECT_EQ(m_window->session().RunSerialCount() - serials, 1);
        EXPECT_EQ(m_completions, 0);
    });
}

TEST_F(IntervalWindow, ACompletionAfterAStopStartsNothing)
{
    // Inside the main loop: the finish yields to the refresh timers.
    RunnerKit::RunInMainLoop([&] {
        StartInterval(m_window, 5, 60);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_window->colourTab().colorDataGrid->GetNumberRows() == 1; },
                                           "the first row"));
        const long serial = m_window->session().ActiveRunSerial();
        StopInterval(m_window);
        ExpectIdle();
        // As if the worker had posted its completion while the stop ran.
        auto* late = new wxThreadEvent(wxEVT_THREAD, FormMain::ID_MSG_INTERVAL_STOP);
        late->SetExtraLong(serial);
        wxQueueEvent(m_window, late);
        TestSupport::ProcessPendingEvents();
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(m_completions, 1);
        ExpectIdle();
        EXPECT_EQ(m_sdk->measureCount, 1);
        EXPECT_EQ(m_window->session().MeasList.Size(), 1u);
        // The speed figure covers the stored result: 1 result in its 250 ms.
        const Chroma::StatusStripState& state = m_window->statusPanel->GetState();
        EXPECT_EQ(state.statusKind, 2);
        EXPECT_DOUBLE_EQ(state.first, 0.25);
        EXPECT_DOUBLE_EQ(state.second, 4.0);
    });
}

TEST_F(IntervalWindow, ACountOfZeroFinishesAtOnceWithReady)
{
    // Inside the main loop: the finish yields to the refresh timers.
    RunnerKit::RunInMainLoop([&] {
        StartInterval(m_window, 0, 0);
        ASSERT_TRUE(WaitForIntervalEnd(m_window, std::chrono::seconds(10)));
        TestSupport::ProcessPendingEvents();
        ExpectIdle();
        EXPECT_EQ(m_sdk->measureCount, 0);
        EXPECT_EQ(m_completions, 1);
        EXPECT_EQ(m_window->statusPanel->GetState().statusKind, 0);
        EXPECT_EQ(m_window->statusPanel->GetState().status, wxGetTranslation("STATUS_LABEL_READY"));
    });
}

TEST_F(IntervalWindow, ThreeResultsWithinOnePeriodShowTheThirdAndAddThreeRows)
{
    // Inside the main loop: the finish yields to the refresh timers.
    RunnerKit::RunInMainLoop([&] {
        // A run in progress whose worker stored three results since the last
        // firing of either timer.
        m_window->session().IntervalFlg = true;
        m_window->session()._isMeasureThreadFinished = false;
        m_window->_isCurrentDataUpdateFinished = false;
        m_window->_isDataListUpdateFinished = false;
        m_window->intervalCount = 10;
        for (int i = 1; i <= 3; ++i) {
            MX_SDK::ColorMeasureData record;
            record.setLvCdm(100.0 * i);
            record.setsX(0.1 * i);
            record.setsY(0.2 * i);
            m_window->session().MeasList.Append(record);
        }
        m_window->session()._intervalCurrentCount = 3;
        m_window->session()._intervalCurrentSubCount = 3;
        wxTimerEvent tick;
        m_window->Tm_IntervalCurrentDataUpdate(tick);
        EXPECT_EQ(m_window->colourTab().colorValueLabels[0]->GetLabel(),
                  Chroma::Formatter::getLv(m_window->session().MeasList.Copy()[2]));
        EXPECT_EQ(m_window->shownCurrentCount, 3);
        EXPECT_EQ(m_window->statusPanel->GetState().status,
                  Chroma::CatalogFormat::FormatTwoLongs("STATUS_LABEL_MEASURE_COUNT", 3, 10));
        EXPECT_EQ(m_window->colorTrendBuffer.size(), 3u);
        m_window->Tm_IntervalDatalistUpdate(tick);
        ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 3);
        ASSERT_EQ(m_window->colourTab().chromaPlottedPoints.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(m_window->colourTab().colorDataGrid->GetCellValue(i, 5),
                      Chroma::Formatter::getLv(m_window->session().MeasList.Copy()[i]));
            EXPECT_DOUBLE_EQ(m_window->colourTab().chromaPlottedPoints[static_cast<size_t>(i)].x, 0.1 * (i + 1));
        }
        // While the run is on, neither reports that it caught up.
        EXPECT_FALSE(m_window->_isCurrentDataUpdateFinished);
        EXPECT_FALSE(m_window->_isDataListUpdateFinished);
        // A count ahead of the list (out of step) shows nothing and adds no row.
        m_window->session()._intervalCurrentCount = 5;
        m_window->Tm_IntervalCurrentDataUpdate(tick);
        m_window->Tm_IntervalDatalistUpdate(tick);
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 3);
        // The run over: both report at the next firing.
        m_window->session()._intervalCurrentCount = 3;
        m_window->shownCurrentCount = 3;
        m_window->shownListCount = 3;
        m_window->session().IntervalFlg = false;
        m_window->session()._isMeasureThreadFinished = true;
        m_window->Tm_IntervalCurrentDataUpdate(tick);
        m_window->Tm_IntervalDatalistUpdate(tick);
        EXPECT_TRUE(m_window->_isCurrentDataUpdateFinished);
        EXPECT_TRUE(m_window->_isDataListUpdateFinished);
    });
}

TEST_F(IntervalWindow, TheUVChartModePlotsUV)
{
    // Inside the main loop: the finish yields to the refresh timers.
    RunnerKit::RunInMainLoop([&] {
        m_window->colorMode = 5;
        MX_SDK::ColorMeasureData record;
        record.setud(0.19);
        record.setvd(0.47);
        record.setsX(0.31);
        record.setsY(0.33);
        m_window->session().MeasList.Append(record);
        m_window->session()._intervalCurrentCount = 1;
        wxTimerEvent tick;
        m_window->Tm_IntervalDatalistUpdate(tick);
        ASSERT_EQ(m_window->colourTab().chromaPlottedPoints.size(), 1u);
        EXPECT_DOUBLE_EQ(m_window->colourTab().chromaPlottedPoints[0].x, 0.19);
        EXPECT_DOUBLE_EQ(m_window->colourTab().chromaPlottedPoints[0].y, 0.47);
    });
}

}  // namespace
