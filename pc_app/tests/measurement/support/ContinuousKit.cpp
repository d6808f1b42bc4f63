#include "ContinuousKit.h"

#include <wx/choice.h>

#include "core/MXSDK.h"
#include <wx/intl.h>
#include <wx/timer.h>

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
    if (!FormMain::_ContinueFlg) {
        window->BtnStatus(false, 3, false);
        window->sdk->ResetLastMeasureErrorCode();
    }
    window->measureButton->SetEnabled(true);
    window->EnableColorDataTab(true);
    switch (window->selectedTab) {
        case Chroma::MainTabColor:
            window->Meas_Color_Continue();
            break;
        case Chroma::MainTabJEITA:
            window->Meas_JEITA_Continue();
            break;
        case Chroma::MainTabFMA:
            window->Meas_FMA_Continue();
            break;
        case Chroma::MainTabWaveform:
            window->Meas_Waveform_Continue();
            break;
        case Chroma::MainTabVRR:
            window->Meas_VRR_Continue();
            break;
    }
}

::testing::AssertionResult WaitForResults(long n)
{
    return TestSupport::WaitUntil([n] { return FormMain::_continueMeasureCount >= n; },
                                  std::to_string(n) + " results of the run", std::chrono::seconds(20));
}

void ExpectContinuousIdle(FormMain* window)
{
    EXPECT_FALSE(FormMain::_ContinueFlg);
    EXPECT_TRUE(FormMain::_isMeasureThreadFinished);
    EXPECT_EQ(FormMain::_runningThreadCount, 0);
    EXPECT_EQ(FormMain::_activeRunSerial, 0);
    EXPECT_EQ(window->infoWindow, nullptr);
    EXPECT_TRUE(window->measureButton->IsEnabled());
    EXPECT_EQ(window->measureButton->GetLabel(), wxGetTranslation("OVERALL_MEASUREMENT_BUTTON"));
    EXPECT_FALSE(window->continuousUITimer->IsRunning());
    EXPECT_TRUE(window->isContinuousUIUpdateFinished);
}

}  // namespace MeasurementTest
