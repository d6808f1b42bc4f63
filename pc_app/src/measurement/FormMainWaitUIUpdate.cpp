// The wait every continuous and interval stop goes through: the worker must
// have ended, and every refresh timer that was running must have shown the
// last result. The window stays responsive meanwhile; thread events wait for
// the event loop, so no worker event runs inside the stop.
#include <wx/intl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "mainwindow/FormMain.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// Between two yields, so that the wait does not spin.
constexpr unsigned long kPauseMilliseconds = 5;

void YieldOnce()
{
    YieldEvents(YieldForm::AllButThread);
    wxMilliSleep(kPauseMilliseconds);
}

}  // namespace

void FormMain::WaitUIUpdate()
{
    measureButton->SetEnabled(false);
    EnableCloseButton(false);
    EnableColorDataTab(false);

    while (!session()._isMeasureThreadFinished)
        YieldOnce();

    // Each running refresh fires once more and so shows what the worker
    // stored last; in this order: continuous, interval list, interval
    // current data.
    struct Drain {
        wxTimer* timer;
        bool* finished;
    };
    const Drain drains[] = {{continuousUITimer.get(), &isContinuousUIUpdateFinished},
                            {intervalDataListTimer.get(), &_isDataListUpdateFinished},
                            {intervalCurrentDataTimer.get(), &_isCurrentDataUpdateFinished}};
    for (const Drain& drain : drains) {
        if (drain.timer != nullptr && drain.timer->IsRunning())
            drain.timer->Start(-1, wxTIMER_ONE_SHOT);
    }

    if (jeitaTabButton != nullptr && jeitaTabButton->isSelected() && measMode == 2)
        UpdateInfoMessage(wxGetTranslation("MSG_INTERVAL_LIST_UPDATE"), wxString());

    const auto allShown = [&drains] {
        for (const Drain& drain : drains) {
            if (drain.timer != nullptr && !*drain.finished)
                return false;
        }
        return true;
    };
    while (!allShown()) {
        YieldOnce();
        // A last firing that found its refresh busy did nothing, and a
        // one-shot fires no more: it is armed once again.
        for (const Drain& drain : drains) {
            if (drain.timer != nullptr && !*drain.finished && !drain.timer->IsRunning())
                drain.timer->Start(-1, wxTIMER_ONE_SHOT);
        }
    }

    measureButton->SetEnabled(true);
    EnableCloseButton(true);
    EnableColorDataTab(true);
}

}  // namespace Chroma
