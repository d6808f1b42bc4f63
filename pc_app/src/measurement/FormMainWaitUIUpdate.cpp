// The wait every continuous and interval stop goes through: the worker has
// ended and every running refresh timer has shown the last result.
#include <chrono>
#include <thread>

#include <wx/intl.h>
#include <wx/timer.h>

#include "mainwindow/FormMain.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// One pass of a wait: the window's events but no worker's, then a short
// pause so that the wait does not spin.
void YieldAndPause()
{
    YieldEvents(YieldForm::AllButThread);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// A refresh timer whose final firing found the refresh busy and did not
// catch up fires once more.
void RearmIfStillBehind(wxTimer* timer, bool finished, bool wasArmed)
{
    if (wasArmed && !finished && timer != nullptr && !timer->IsRunning())
        timer->StartOnce(timer->GetInterval());
}

}  // namespace

void FormMain::WaitUIUpdate()
{
    measureButton->SetEnabled(false);
    EnableCloseButton(false);
    EnableColorDataTab(false);

    while (!_isMeasureThreadFinished)
        YieldAndPause();

    wxTimer* timers[] = {continuousUITimer.get(), intervalDataListTimer.get(), intervalCurrentDataTimer.get()};
    bool armed[3] = {false, false, false};
    for (size_t i = 0; i < 3; ++i) {
        if (timers[i] != nullptr && timers[i]->IsRunning()) {
            timers[i]->Start(-1, wxTIMER_ONE_SHOT);
            armed[i] = true;
        }
    }

    if (jeitaTabButton != nullptr && jeitaTabButton->isSelected() && measMode == 2)
        UpdateInfoMessage(wxGetTranslation("MSG_INTERVAL_LIST_UPDATE"), wxString());

    while (!_isCurrentDataUpdateFinished || !_isDataListUpdateFinished || !isContinuousUIUpdateFinished) {
        YieldAndPause();
        RearmIfStillBehind(timers[0], isContinuousUIUpdateFinished, armed[0]);
        RearmIfStillBehind(timers[1], _isDataListUpdateFinished, armed[1]);
        RearmIfStillBehind(timers[2], _isCurrentDataUpdateFinished, armed[2]);
    }

    measureButton->SetEnabled(true);
    EnableCloseButton(true);
    EnableColorDataTab(true);
}

}  // namespace Chroma
