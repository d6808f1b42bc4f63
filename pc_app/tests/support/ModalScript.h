// Drives a modal run from inside its loop: steps queued before ShowModal run
// one after another from timers on the GUI thread, in whichever loop is
// running then (a step may open a nested modal window; the following steps
// then run inside that one). A watchdog fails the test and ends every modal
// window of the program when the script has not finished by its deadline,
// so a loop that does not end never hangs the test.
//
//     TestSupport::ModalScript script;
//     script.WaitFor([&] { return box.IsShownOnScreen(); }, "the box on the screen")
//         .Then([&] { box.EndModal(4); });
//     script.Start();
//     EXPECT_EQ(box.ShowModal(), 4);
//     EXPECT_TRUE(script.Finished());
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <wx/timer.h>

namespace TestSupport {

class ModalScript {
public:
    explicit ModalScript(std::chrono::milliseconds deadline = std::chrono::milliseconds(10000));
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // A step, run a short pause after the one before.
    ModalScript& Then(std::function<void()> step);
    // Waits, polling, until condition() holds; the watchdog's deadline bounds
    // the wait, and its failure names what was awaited.
    ModalScript& WaitFor(std::function<bool()> condition, std::string what);

    // Arms the timers; call before ShowModal.
    void Start();
    // Every step has run.
    bool Finished() const { return m_next >= m_steps.size() && !m_waiting; }

    // Ends every modal run of the program with code (innermost first).
    static void EndAllModalRuns(int code);

private:
    struct Step {
        std::function<void()> run;
        std::function<bool()> until;
        std::string what;
    };

    void OnStep(wxTimerEvent&);
    void OnDeadline(wxTimerEvent&);

    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_waiting = false;
    std::chrono::milliseconds m_deadline;
    wxTimer m_stepTimer;
    wxTimer m_watchdog;
};

}  // namespace TestSupport
