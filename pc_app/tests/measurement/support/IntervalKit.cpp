/*
 * Starts, stops and awaits interval runs of the main window on the test's own thread.
 * StartInterval prepares the fields and counters the run works from and then calls the window's
 * toggle; the waiting functions keep the event loop turning until the run flag is clear and no
 * worker is left. RunIntervalToEnd joins these steps for one tab, and ExpectIntervalIdle checks
 * the state afterwards.
 */
#include "IntervalKit.h"

#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/intl.h>
#include <wx/timer.h>

#include <wx/choice.h>
#include "SingleKit.h"
#include "core/MXSDK.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"

#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxMainMeasureButton.h"

namespace MeasurementTest {

using Chroma::FormMain;

void ExpectIntervalIdle(FormMain* window)
{
    EXPECT_FALSE(window->session().IntervalFlg);
    EXPECT_EQ(window->session()._runningThreadCount, 0);
    EXPECT_EQ(window->session().ActiveRunSerial(), 0);
    EXPECT_EQ(window->infoWindow, nullptr);
    EXPECT_FALSE(window->intervalCurrentDataTimer->IsRunning());
    EXPECT_FALSE(window->intervalDataListTimer->IsRunning());
    EXPECT_TRUE(window->measureButton->IsEnabled());
    EXPECT_EQ(window->intervalCount, 0);
}

// Compares whole commands, so "MES,3" is refused here although DisplayModel::IsColourMeasurement,
// which looks at the prefix, would take it.
bool IsMeasureCommand(const std::string& c) { return c == "XYZ,1" || c == "MES,1" || c == "MES,2" || c == "MSD,1"; }

// A tab other than these three has no grid here and counts as 0 rows.
int GridRows(FormMain* window)
{
    wxCustomGrid* grid = nullptr;
    switch (window->selectedTab) {
        case Chroma::MainTabColor:
            grid = window->colourTab().colorDataGrid;
            break;
        case Chroma::MainTabJEITA:
            grid = window->jeitaTab().jeitaDataGrid;
            break;
        case Chroma::MainTabFMA:
            grid = window->fmaTab().fmaDataGrid;
            break;
        default:
            break;
    }
    return grid == nullptr ? 0 : grid->GetNumberRows();
}

void StartInterval(FormMain* window, long count, long seconds, bool clearList)
{
    // The interval mode is the one chosen.
    if (window->measMode != 2) {
        window->measModeChoice->SetSelection(2);
        window->MeasModeSelected(2);
    }
    // The fields the parameter check read.
    window->measParamText1->ChangeValue(wxString::Format("%ld", count));
    window->measParamText2->ChangeValue(wxString::Format("%ld", seconds));
    window->BtnStatus(false, 4, false);
    window->intervalCount = count;
    window->intervalSeconds = seconds;
    window->clearListAtIntervalStart = clearList;
    // The three counters below share this start: with 5 rows in the grid and the list kept, each
    // begins at 5; with the list cleared, at 0.
    const long start = clearList ? 0 : GridRows(window);
    window->session()._intervalCurrentCount = start;
    window->shownCurrentCount = start;
    window->shownListCount = start;
    window->measureButton->SetLabel(wxGetTranslation("OVERALL_MEASUREMENT_HOLD_BUTTON"));
    window->measureButton->SetEnabled(true);
    window->measureButton->Refresh();
    window->measureButton->Update();
    window->EnableColorDataTab(true);
    window->sdk->ResetLastMeasureErrorCode();
    window->StartOrFinishInterval(window->selectedTab);
}

void StopInterval(FormMain* window)
{
    Chroma::MainTab tab = Chroma::MainTabColor;
    // With no tab selected there is nothing to toggle, but the controls are still given back.
    if (window->FirstSelectedTab(tab))
        window->StartOrFinishInterval(tab);
    window->BtnStatus(true, 4, false);
}

::testing::AssertionResult RunLoopUntil(const std::function<bool()>& condition, const std::string& what,
                                        std::chrono::milliseconds deadline)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        // Thread events as the main loop hands them out, outside any yield.
        // A bounded number of toolkit events: while a run keeps the grid
        // repainting, a yield would not return before the run ends.
        wxTheApp->ProcessPendingEvents();
        wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        // GetActive returns null when no loop is running; the dispatching is then skipped and only
        // pending and idle events are handled.
        for (int i = 0; loop != nullptr && i < 50 && loop->Pending(); ++i)
            loop->Dispatch();
        wxTheApp->ProcessIdle();
        // Tested after the events and before the deadline, so a condition met in the last pass
        // still counts as success.
        if (condition())
            return ::testing::AssertionSuccess();
        if (std::chrono::steady_clock::now() - start > deadline)
            return ::testing::AssertionFailure() << "waited " << deadline.count() << " ms for " << what;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

::testing::AssertionResult WaitForIntervalEnd(FormMain* window, std::chrono::milliseconds deadline)
{
    // The flag alone is not enough, as a worker may still be running when it is already clear.
    return RunLoopUntil(
        [window] { return !window->session().IntervalFlg && window->session()._runningThreadCount == 0; },
        "the end of the interval run", deadline);
}

::testing::AssertionResult RunIntervalToEnd(FormMain* window, Chroma::MainTab tab, long count,
                                            std::chrono::milliseconds deadline)
{
    SelectTab(window, tab);
    // Set up before the start, so that a box shown by the start itself is recorded too.
    TestSupport::AnsweredBoxes none;
    StartInterval(window, count, 0, true);
    const ::testing::AssertionResult ended = WaitForIntervalEnd(window, deadline);
    // Handles what is still queued when the wait ends, before the recorded boxes are read.
    TestSupport::ProcessPendingEvents();
    // ADD_FAILURE does not return, so each box is reported and the caller still gets the result of
    // the wait.
    for (const Chroma::Seams::ShownBox& box : none.shown)
        ADD_FAILURE() << "box shown: " << box.message;
    return ended;
}

}  // namespace MeasurementTest
