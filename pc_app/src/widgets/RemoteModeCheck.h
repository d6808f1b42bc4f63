// The remote-mode check that guards every instrument action of the main
// window and the settings window: the instrument is asked on a thread of
// its own while the GUI thread waits, letting only timers in. Each window
// owns one check; one query at a time per check.
//
// GUI thread only, except the query thread, which touches no window: it
// shares only the check's state, which it keeps alive, so that a query
// that outlives its check's owner writes nowhere it should not.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

class wxTimer;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class RemoteModeCheck {
public:
    // Starts body on a thread: 0, else the error (nothing runs then).
    using ThreadStarter = std::function<int(std::function<void()>)>;

    // What a check shares with its query thread.
    struct State {
        // A check is between Begin and End.
        std::atomic<bool> ongoing{false};
        // The query thread has stored its answer (true while none runs).
        std::atomic<bool> finished{true};
        std::atomic<bool> remote{false};
        // Query threads that have not ended yet.
        std::atomic<int> running{0};
    };

    RemoteModeCheck() : m_state(std::make_shared<State>()) {}

    // A check is running, or a query of an earlier one has not answered.
    bool Busy() const { return m_state->ongoing || !m_state->finished; }
    bool Ongoing() const { return m_state->ongoing; }
    bool Finished() const { return m_state->finished; }
    int RunningThreads() const { return m_state->running; }
    // For a caller that must see the thread end after the owner is gone.
    std::shared_ptr<const State> SharedState() const { return m_state; }

    void Begin() { m_state->ongoing = true; }
    // The answer without asking (the owner knows it).
    void AnswerWithoutQuery(bool remote) { m_state->remote = remote; }
    // Clears the answer and starts the query thread with start; false when
    // no thread could be started (then as a query that did not answer).
    bool StartQuery(MX_SDK::MXSDK* sdk, const ThreadStarter& start);
    // Starts greyTimer as a 300 ms one-shot (its handler greys the controls
    // of a slow check), then waits until the query answered or 2 s have
    // passed, letting only timer events in; stops the timer. A box-type
    // body's answer can take longer: then up to seven further rounds of
    // 100 ms, each with a safe yield.
    void WaitForAnswer(wxTimer& greyTimer) const;
    // Ends the check: true when the query answered that the instrument is
    // in remote mode (or the owner said so); a query still running has not
    // answered.
    bool End();

    // Starts body on a detached thread of its own.
    static int StartDetached(std::function<void()> body);

private:
    std::shared_ptr<State> m_state;
};

}  // namespace Chroma
