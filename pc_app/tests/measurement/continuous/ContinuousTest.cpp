// Continuous runs of the main window against the fake wrapper, for what the
// simulated instrument cannot give: 401 stretches, the per-measurement code
// sequences, the VRR question, the refresh's tick rules driven by the
// test's own counters, and a final refresh firing that found the refresh
// busy during the stop's drain.
#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "ContinuousKit.h"
#include "MainWindowKit.h"
#include "MeasurementStatics.h"
#include "SingleKit.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomStaticText.h"

namespace {

// Drives the window's continuous mode in two ways. The run tests toggle a real run on, let the
// fake's onMeasure hook choose the result or code of each call, wait for a number of results,
// toggle the run off and then check that the window is idle. The tick tests start no worker: they
// fill the colour list, set the session's and the window's counters by hand and call the refresh
// handler directly. Both rest on the same bookkeeping, in which the session counts what was
// measured and the window what it has shown and handled.
auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_continuous_test");

using Chroma::FormMain;
using MeasurementTest::SelectTab;
using MeasurementTest::ToggleContinuous;
using MeasurementTest::WaitForResults;

// The fake instrument's measurement time.
void Pace() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

// Builds the window over the fake and supplies by hand what a run needs: the timers, a connected
// device and the colour tab. Tests replace onMeasure to script the instrument.
class Continuous : public MainWindowTest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Build();
        // The timers the load creates.
        m_window->intervalCurrentDataTimer = std::make_unique<wxTimer>(m_window, FormMain::ID_TIMER_INTERVAL_CURRENT);
        m_window->intervalDataListTimer = std::make_unique<wxTimer>(m_window, FormMain::ID_TIMER_INTERVAL_LIST);
        m_window->continuousUITimer = std::make_unique<wxTimer>(m_window, FormMain::ID_TIMER_CONTINUOUS);
        m_sdk->setDeviceConnected(true);
        m_sdk->onMeasure = Pace;
        Settings::IsUIStatusConnected = true;
        SelectTab(m_window, Chroma::MainTabColor);
        // Handles what the tab selection queued before the recorder below is bound.
        TestSupport::ProcessPendingEvents();
        // The worker's events that reach the window, before its handler.
        m_window->Bind(wxEVT_THREAD, [this](wxThreadEvent& event) {
            // The event carries the number of its run; events of a run no longer in progress are
            // not recorded.
            if (m_window->session().IsRunInProgress(event.GetExtraLong()))
                m_events.push_back(event.GetId());
            // Passes the event on, so the window's own handler still acts on it and the recorder
            // only listens.
            event.Skip();
        });
    }
    void TearDown() override
    {
        if (m_window != nullptr) {
            // A test that ended on a failed assertion may leave its run going, so the flag is
            // cleared before the wait for the threads.
            m_window->session().ContinueFlg = false;
            m_window->WaitForRunningThreads();
        }
        if (m_window != nullptr)
            m_window->continuousUITimer->Stop();
        // These settings are static and outlive the window; left set, they would change the tests
        // that follow.
        Settings::IsUIStatusConnected = false;
        Settings::IsMX9ADevice = false;
        Settings::IsShutterClose = false;
        Settings::IsVRRSupported = false;
        WindowFixture::TearDown();
    }
    // The calls to the fake that begin with prefix.
    std::vector<std::string> CallsStarting(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& c : m_sdk->Calls())
            if (c.rfind(prefix, 0) == 0)
                found.push_back(c);
        return found;
    }
    // Ids in order of arrival; a test with several runs clears the list before each.
    std::vector<int> m_events;
    // Atomic because the onMeasure hooks count it while the test polls it.
    std::atomic<int> m_calls{0};
};

TEST_F(Continuous, BusyStretchesOnTheColourTabStaySilentAndTheRunGoesOn)
{
    // The stops wait through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        TestSupport::AnsweredBoxes boxes;
        m_sdk->onMeasure = [this] {
            Pace();
            const int call = ++m_calls;
            // Calls 1 and 2 succeed, calls 3 to 30 return 401, and from call 31 on they succeed
            // again. The hook runs before the fake returns, so it sets the result of the very call
            // it is in.
            m_sdk->measureResult = call >= 3 && call <= 30 ? 401 : 0;
        };
        ToggleContinuous(m_window);
        ASSERT_TRUE(TestSupport::WaitUntil([this] { return m_calls > 30; }, "the end of the 401 stretch"));
        // Two results came before the stretch, so the sixth needs four good measurements after it:
        // the run really resumed.
        ASSERT_TRUE(WaitForResults(m_window, 6));
        EXPECT_TRUE(m_window->session().ContinueFlg);
        ToggleContinuous(m_window);
        MeasurementTest::ExpectContinuousIdle(m_window);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_TRUE(m_events.empty());
        // Nothing of the 401 calls was stored or counted.
        const long n = m_window->session()._continueMeasureCount;
        // Compared only once the run is idle, when neither counter moves any more.
        EXPECT_EQ(n, m_sdk->measureCount);
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), std::min(n, 100L));
    });
}

TEST_F(Continuous, TheFirstBusyOnTheJeitaTabEndsTheRunWithItsText)
{
    // The stops wait through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        SelectTab(m_window, Chroma::MainTabJEITA);
        TestSupport::AnsweredBoxes boxes({4});
        m_sdk->onMeasure = [this] {
            Pace();
            // Only the third call fails, which leaves exactly two results stored before the error.
            m_sdk->measureResult = ++m_calls == 3 ? 401 : 0;
        };
        ToggleContinuous(m_window);
        // No second toggle here: the error itself has to end the run. Both conditions are needed,
        // since the flag can be down while the worker is still finishing.
        ASSERT_TRUE(TestSupport::WaitUntil(
            [&] { return !m_window->session().ContinueFlg && m_window->session()._runningThreadCount == 0; },
            "the end of the run after the error", std::chrono::seconds(20)));
        MeasurementTest::ExpectContinuousIdle(m_window);
        ASSERT_EQ(boxes.shown.size(), 1u);
        wxString text;
        // The expected text comes from the same lookup by error number, so the test holds no copy
        // of the wording.
        MX_SDK::MXSDK::GetSDKErrorMsg(401, text);
        EXPECT_EQ(boxes.shown[0].message, text);
        EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_APP"));
        // The two results measured before it reached the grid.
        EXPECT_EQ(m_window->session()._continueMeasureCount, 2);
        EXPECT_EQ(m_window->jeitaTab().jeitaDataGrid->GetNumberRows(), 2);
        // The worker made no further call after the one that failed.
        EXPECT_EQ(m_calls, 3);
    });
}

TEST_F(Continuous, CodeChangesReachTheInformationBoxOnTheColourTabAndOnceOnTheJeitaTab)
{
    // The stops wait through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        // Codes 20, 20, 20, ok, 20, then 20 again.
        const int codes[] = {20, 20, 20, 0, 20};
        // On the colour tab an event marks a change of code: call 1 brings 20, call 4 brings ok,
        // call 5 brings 20 again. Calls 2, 3 and those after 5 repeat the code before them and
        // send nothing.
        const std::vector<int> colour = {FormMain::ID_MSG_MEASURE_ERROR_CODE, FormMain::ID_MSG_MEASURE_INFO,
                                         FormMain::ID_MSG_MEASURE_ERROR_CODE};
        // The JEITA tab reports the first code only; the later ok and the second 20 stay silent.
        const std::vector<int> jeita = {FormMain::ID_MSG_MEASURE_ERROR_CODE};
        for (const auto& [tab, expected] :
             {std::make_pair(Chroma::MainTabColor, colour), std::make_pair(Chroma::MainTabJEITA, jeita)}) {
            SCOPED_TRACE(static_cast<int>(tab));
            SelectTab(m_window, tab);
            m_events.clear();
            m_calls = 0;
            m_sdk->onMeasure = [&] {
                Pace();
                const int call = ++m_calls;
                // Calls past the fifth keep using the last entry: call 8 reads index min(8, 5) - 1
                // = 4, which is 20.
                m_sdk->measureCode = codes[std::min(call, 5) - 1];
            };
            ToggleContinuous(m_window);
            // Eight results take the run past the five scripted codes, so an event for a repeated
            // code would have had its chance to appear.
            ASSERT_TRUE(WaitForResults(m_window, 8));
            TestSupport::ProcessPendingEvents();
            ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_events.size() >= expected.size(); }, "the code events"));
            // Handles anything still queued, so that a surplus event fails the exact comparison
            // below instead of arriving after it.
            TestSupport::ProcessPendingEvents();
            EXPECT_EQ(m_events, expected);
            // The box of the run shows the range text of code 20.
            ASSERT_NE(m_window->infoWindow, nullptr);
            ToggleContinuous(m_window);
            MeasurementTest::ExpectContinuousIdle(m_window);
            m_sdk->measureCode = 0;
        }
    });
}

TEST_F(Continuous, TheVrrQuestionAnsweredNoStartsNothingAndYesClearsTheTabAndStarts)
{
    // The stops wait through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        Settings::IsMX9ADevice = true;
        Settings::IsShutterClose = true;
        Settings::IsVRRSupported = true;
        SelectTab(m_window, Chroma::MainTabVRR);
        const auto keepOne = [&] {
            MX_SDK::VRR_MeasureData old;
            // A negative mark that tells the old result from those of a run, which are expected
            // above zero further down.
            old.vrrMax = -7;
            m_window->session().VRRList.Update([&](auto& vrrs, auto& vrrStores) {
                vrrs.assign(1, old);
                // The trends run parallel to the results, so both are replaced together and keep
                // the same length.
                vrrStores.trends.assign(1, MX_SDK::VRRData());
            });
        };
        // Two different answers must both count as a refusal.
        for (int no : {16, 5101}) {
            SCOPED_TRACE(no);
            keepOne();
            TestSupport::AnsweredBoxes boxes({no});
            ToggleContinuous(m_window);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_MEASUREMENT_CONTINUOUS"));
            EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_VRR_MEASUREMENT"));
            EXPECT_EQ(boxes.shown[0].icon, static_cast<int>(Chroma::IconType::Warning));
            EXPECT_EQ(boxes.shown[0].buttons,
                      (std::vector<wxString>{wxGetTranslation("MSG_CONF_YES"), wxGetTranslation("MSG_CONF_NO")}));
            // Nothing started, nothing cleared, the shutter left alone.
            EXPECT_FALSE(m_window->session().ContinueFlg);
            EXPECT_EQ(m_window->session()._runningThreadCount, 0);
            ASSERT_EQ(m_window->session().VRRList.Size(), 1u);
            EXPECT_EQ(m_window->session().VRRList.Copy()[0].vrrMax, -7);
            EXPECT_TRUE(CallsStarting("setShutterMode").empty());
            EXPECT_EQ(m_window->infoWindow, nullptr);
        }
        {
            // The result kept by the last refusal is still in the list, so the question comes up
            // again.
            TestSupport::AnsweredBoxes boxes({4});
            ToggleContinuous(m_window);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(m_window->session().ContinueFlg);
            ASSERT_TRUE(WaitForResults(m_window, 2));
            ToggleContinuous(m_window);
            MeasurementTest::ExpectContinuousIdle(m_window);
            // The old result went; the run's results stand in its place.
            // The list keeps the newest 100, however fast the fake answers.
            const long n = std::min<long>(m_window->session()._continueMeasureCount, FormMain::kContinueKeep);
            ASSERT_EQ(m_window->session().VRRList.Size(), static_cast<size_t>(n));
            EXPECT_GT(m_window->session().VRRList.Copy()[0].vrrMax, 0);
            // The first call belongs to the start, the second to the stop. The fake's log covers
            // the whole test, so this exact match also shows that the refusals sent nothing.
            EXPECT_EQ(CallsStarting("setShutterMode"),
                      (std::vector<std::string>{"setShutterMode 0 1", "setShutterMode 1 1"}));
        }
        // An empty list asks nothing and opens the shutter.
        {
            m_window->session().VRRList.Update([&](auto& vrrs, auto& vrrStores) {
                vrrs.clear();
                vrrStores.trends.clear();
            });
            // No answer is prepared, as no box is expected.
            TestSupport::AnsweredBoxes boxes;
            ToggleContinuous(m_window);
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_TRUE(m_window->session().ContinueFlg);
            ASSERT_TRUE(WaitForResults(m_window, 1));
            ToggleContinuous(m_window);
            // Two calls from the run before and two from this one.
            EXPECT_EQ(CallsStarting("setShutterMode").size(), 4u);
        }
    });
}

// The refresh's tick, with the run's counters set by the test.
class Ticks : public Continuous {
protected:
    // Makes each record name its own index: record 47 has x 0.047 and Lv 47, so a plotted point or
    // a label tells which result it came from.
    void Fill(int n)
    {
        m_window->session().MeasList.Update([&](auto& colours) {
            colours.clear();
            for (int i = 0; i < n; ++i) {
                MX_SDK::ColorMeasureData record;
                record.setsX(i / 1000.0);
                record.setsY(0.3);
                record.setLvCdm(i);
                colours.push_back(record);
            }
        });
    }
    void Tick()
    {
        // Calling the handler directly leaves the timer out of it: each Tick is exactly one
        // refresh.
        wxTimerEvent tick;
        m_window->Tm_ContinuousUIUpdate(tick);
    }
    // wxBitmap shares its data by reference, and IsSameAs compares that reference, not the pixels.
    // A picture drawn anew therefore differs even when it looks the same.
    wxBitmap TrendPicture() const { return m_window->colourTab().img_ColorTrend->GetBitmap(); }
    // The chart points plotted, by the index their x names.
    std::vector<int> Plotted() const
    {
        std::vector<int> indexes;
        for (const auto& point : m_window->colourTab().chromaPlottedPoints)
            indexes.push_back(static_cast<int>(point.x * 1000.0 + 0.5));
        return indexes;
    }
};

TEST_F(Ticks, TenNewResultsAfterFortyAreShownInOrderAndTheTrendRedrawnOnce)
{
    // The stops wait through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        m_window->session().ContinueFlg = true;
        Fill(50);
        m_window->session()._continueCurrentCount = 50;
        m_window->session()._continueMeasureCount = 50;
        // With 40 shown of 50 in the list, the tick owes indexes 40 to 49.
        m_window->continueShownCount = 40;
        m_window->continueHandledMeasureCount = 40;
        // Emptied so that only the points of the coming tick are counted.
        m_window->colourTab().chromaPlottedPoints.clear();
        // A drawing replaces the trend control's picture.
        const wxBitmap before = TrendPicture();
        Tick();
        EXPECT_EQ(Plotted(), (std::vector<int>{40, 41, 42, 43, 44, 45, 46, 47, 48, 49}));
        const wxBitmap drawn = TrendPicture();
        EXPECT_FALSE(drawn.IsSameAs(before)) << "the trend was not drawn";
        // The trend takes the whole list, while the chart got only the ten new points.
        EXPECT_EQ(m_window->colorTrendBuffer.size(), 50u);
        EXPECT_EQ(m_window->colourTab().colorValueLabels[0]->GetLabel(),
                  Chroma::Formatter::getLv(m_window->session().MeasList.Copy()[49]));
        EXPECT_EQ(m_window->continueShownCount, 50);
        EXPECT_EQ(m_window->continueHandledMeasureCount, 50);
        EXPECT_FALSE(m_window->isContinueListFull);
        // No news: nothing is drawn.
        Tick();
        EXPECT_EQ(m_window->colourTab().chromaPlottedPoints.size(), 10u);
        EXPECT_TRUE(TrendPicture().IsSameAs(drawn)) << "the trend was drawn again";
        // A tick that finds the refresh at work does nothing.
        m_window->session()._continueMeasureCount = 51;
        m_window->isContinuousUIUpdating = true;
        Tick();
        EXPECT_TRUE(TrendPicture().IsSameAs(drawn)) << "the trend was drawn again";
        EXPECT_EQ(m_window->continueHandledMeasureCount, 50);
        m_window->isContinuousUIUpdating = false;
        m_window->session().ContinueFlg = false;
    });
}

TEST_F(Ticks, AtAHundredOnlyTheNewestIsShown)
{
    // The stops wait through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        m_window->session().ContinueFlg = true;
        Fill(100);
        // The tick that fills the list: 95 .. 99, then only index 99.
        m_window->session()._continueCurrentCount = 100;
        m_window->session()._continueMeasureCount = 100;
        m_window->continueShownCount = 95;
        m_window->continueHandledMeasureCount = 95;
        m_window->colourTab().chromaPlottedPoints.clear();
        Tick();
        EXPECT_EQ(Plotted(), (std::vector<int>{95, 96, 97, 98, 99}));
        EXPECT_TRUE(m_window->isContinueListFull);
        // The shown count stops one short of the list's length, so that index 99 is due again at
        // the next tick, when a newer result has taken that place.
        EXPECT_EQ(m_window->continueShownCount, 99);
        // The list stays at 100 records, so only the measurement count tells of news. Steps of 20,
        // 1 and 279 measurements each plot a single point.
        for (long measured : {120L, 121L, 400L}) {
            SCOPED_TRACE(measured);
            m_window->colourTab().chromaPlottedPoints.clear();
            m_window->session()._continueMeasureCount = measured;
            Tick();
            EXPECT_EQ(Plotted(), std::vector<int>{99});
            EXPECT_EQ(m_window->continueShownCount, 99);
            EXPECT_EQ(m_window->continueHandledMeasureCount, measured);
        }
        // The run over and everything handled: the refresh has finished.
        m_window->isContinuousUIUpdateFinished = false;
        m_window->session().ContinueFlg = false;
        // The run is off and all 400 are handled, but a worker not yet finished could still add a
        // result, so the first tick must not declare the end.
        m_window->session()._isMeasureThreadFinished = false;
        Tick();
        EXPECT_FALSE(m_window->isContinuousUIUpdateFinished);
        m_window->session()._isMeasureThreadFinished = true;
        Tick();
        EXPECT_TRUE(m_window->isContinuousUIUpdateFinished);
    });
}

TEST_F(Continuous, AFinalFiringThatFindsTheRefreshBusyStillEndsTheStop)
{
    // The stops wait through the main loop.
    ZeroCalKit::RunInMainLoop([&] {
        ToggleContinuous(m_window);
        ASSERT_TRUE(WaitForResults(m_window, 10));
        // Every firing of the drain finds the refresh at work until the test's
        // timer ends that 300 ms later.
        m_window->isContinuousUIUpdating = true;
        // The stop waits through the main loop, so this timer can fire inside the second toggle
        // below.
        wxTimer release;
        release.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_window->isContinuousUIUpdating = false; });
        release.StartOnce(300);
        // Fails the test rather than hanging it.
        wxTimer watchdog;
        watchdog.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            ADD_FAILURE() << "the stop did not end";
            // Sets the flag the stop is waiting for, which lets the toggle return after the
            // failure is recorded.
            m_window->isContinuousUIUpdateFinished = true;
        });
        watchdog.StartOnce(20000);
        const auto start = std::chrono::steady_clock::now();
        ToggleContinuous(m_window);
        watchdog.Stop();
        // Shows that the stop really waited for the release; the 50 ms below the timer's 300 allow
        // for its inaccuracy.
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
        MeasurementTest::ExpectContinuousIdle(m_window);
        const long n = m_window->session()._continueMeasureCount;
        // A firing after the release caught up with every result, so the ones that found the
        // refresh busy lost nothing.
        EXPECT_EQ(m_window->continueHandledMeasureCount, n);
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), std::min(n, 100L));
    });
}

}  // namespace
