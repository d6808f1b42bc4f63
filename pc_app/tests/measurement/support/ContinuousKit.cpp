/*
 * Drives the main window's continuous measurement from a test, without going through a click on
 * the button. The same toggle starts or stops a run depending on the session's run flag, after
 * which the caller waits for a number of results or checks that the window has come to rest.
 */
#include "ContinuousKit.h"

#include <wx/choice.h>

#include <wx/intl.h>
#include <wx/timer.h>
#include "core/MXSDK.h"

#include "support/WaitUntil.h"
#include "widgets/wxMainMeasureButton.h"

namespace MeasurementTest {

using Chroma::FormMain;

void ToggleContinuous(FormMain* window)
{
    if (window->measMode != 1) {
        window->measModeChoice->SetSelection(1);
        window->MeasModeSelected(1);
    }
    // Only a start greys the controls and resets the error code; when stopping, the flag is still
    // set here and both are skipped.
    if (!window->session().ContinueFlg) {
        window->BtnStatus(false, 3, false);
        window->sdk->ResetLastMeasureErrorCode();
    }
    window->measureButton->SetEnabled(true);
    window->EnableColorDataTab(true);
    window->StartOrStopContinuous(window->selectedTab);
}

::testing::AssertionResult WaitForResults(Chroma::FormMain* window, long n)
{
    // At least n, since the count can pass n between two looks at it.
    return TestSupport::WaitUntil([window, n] { return window->session()._continueMeasureCount >= n; },
                                  std::to_string(n) + " results of the run", std::chrono::seconds(20));
}

void ExpectContinuousIdle(FormMain* window)
{
    EXPECT_FALSE(window->session().ContinueFlg);
    EXPECT_TRUE(window->session()._isMeasureThreadFinished);
    EXPECT_EQ(window->session()._runningThreadCount, 0);
    EXPECT_EQ(window->session().ActiveRunSerial(), 0);
    EXPECT_EQ(window->infoWindow, nullptr);
    EXPECT_TRUE(window->measureButton->IsEnabled());
    EXPECT_EQ(window->measureButton->GetLabel(), wxGetTranslation("OVERALL_MEASUREMENT_BUTTON"));
    EXPECT_FALSE(window->continuousUITimer->IsRunning());
    EXPECT_TRUE(window->isContinuousUIUpdateFinished);
}

}  // namespace MeasurementTest
