#include "widgets/RemoteModeCheck.h"

#include <chrono>
#include <system_error>
#include <thread>

#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "widgets/YieldEvents.h"

namespace Chroma {

namespace {

constexpr long long kRemoteWaitMicroseconds = 1999999;
constexpr int kGreyAfterMilliseconds = 300;
constexpr int kBoxTypeRounds = 7;
constexpr int kBoxTypeRoundMilliseconds = 100;

}  // namespace

bool RemoteModeCheck::StartQuery(MX_SDK::MXSDK* sdk, const ThreadStarter& start)
{
    // Cleared here, not by the thread, so that the wait cannot end on the
    // previous answer before the new thread has run.
    m_state->remote = false;
    m_state->finished = false;
    ++m_state->running;
    std::shared_ptr<State> state = m_state;
    const bool started = start([state, sdk] {
                             state->remote = sdk != nullptr && sdk->CheckRemoteMode() != 0;
                             state->finished = true;
                             --state->running;
                         }) == 0;
    if (!started) {
        --m_state->running;
        m_state->finished = true;
    }
    return started;
}

void RemoteModeCheck::WaitForAnswer(wxTimer& greyTimer) const
{
    wxStopWatch watch;
    greyTimer.StartOnce(kGreyAfterMilliseconds);
    // Timers only: the grey timer may fire meanwhile; input and thread
    // events wait for the loop.
    while (!m_state->finished && watch.TimeInMicro() <= kRemoteWaitMicroseconds) {
        YieldEvents(YieldForm::TimerOnly);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    greyTimer.Stop();
    if (!Settings::IsBoxTypeDeviceConnected)
        return;
    for (int round = 0; round < kBoxTypeRounds && !m_state->finished; ++round) {
        wxMilliSleep(kBoxTypeRoundMilliseconds);
        YieldEvents(YieldForm::Safe);
    }
}

bool RemoteModeCheck::End()
{
    m_state->ongoing = false;
    return m_state->finished && m_state->remote;
}

int RemoteModeCheck::StartDetached(std::function<void()> body)
{
    try {
        std::thread(std::move(body)).detach();
    } catch (const std::system_error& error) {
        return error.code().value() != 0 ? error.code().value() : -1;
    }
    return 0;
}

}  // namespace Chroma
