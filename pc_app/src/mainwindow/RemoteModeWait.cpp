/*
 * Keeps the GUI thread waiting for a flag that another thread sets, while letting a limited set of
 * events through. A first wait of about 2 s serves all devices, and a box-type device gets up to
 * 0.7 s more.
 */
#include "mainwindow/RemoteModeWait.h"

#include <chrono>
#include <thread>

#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "core/Settings.h"
#include "widgets/YieldEvents.h"

namespace Chroma {

namespace {

constexpr long long kRemoteWaitMicroseconds = 1999999;
constexpr int kGreyAfterMilliseconds = 300;
constexpr int kBoxTypeRounds = 7;
constexpr int kBoxTypeRoundMilliseconds = 100;

}  // namespace

void WaitForRemoteModeAnswer(const std::atomic<bool>& finished, wxTimer& greyTimer)
{
    wxStopWatch watch;
    greyTimer.StartOnce(kGreyAfterMilliseconds);
    // Timers only: the grey timer may fire meanwhile; input and thread
    // events wait for the loop.
    while (!finished && watch.TimeInMicro() <= kRemoteWaitMicroseconds) {
        YieldEvents(YieldForm::TimerOnly);
        // The short sleep keeps the loop from using a full core.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopped on both ways out of the loop, so a quick answer never greys the controls afterwards.
    greyTimer.Stop();
    if (!Settings::IsBoxTypeDeviceConnected)
        return;
    for (int round = 0; round < kBoxTypeRounds && !finished; ++round) {
        wxMilliSleep(kBoxTypeRoundMilliseconds);
        YieldEvents(YieldForm::Safe);
    }
}

}  // namespace Chroma
