/*
 * Runs a queued list of steps from one-shot timers, so that they fire inside whichever event loop
 * is turning at that moment. m_next is the index of the step to come, and the step timer is armed
 * again for each one: 20 ms before a new step, 10 ms between polls of a condition that does not
 * hold yet. A second timer bounds the whole script; it does nothing once the last step has been
 * started.
 */
#include "support/ModalScript.h"

#include <gtest/gtest.h>

#include <wx/toplevel.h>

#include "widgets/wxModalWindow.h"

namespace TestSupport {

namespace {

constexpr int kPauseMs = 20;
constexpr int kPollMs = 10;

}  // namespace

ModalScript::ModalScript(std::chrono::milliseconds deadline) : m_deadline(deadline)
{
    m_stepTimer.Bind(wxEVT_TIMER, &ModalScript::OnStep, this);
    m_watchdog.Bind(wxEVT_TIMER, &ModalScript::OnDeadline, this);
}

ModalScript::~ModalScript()
{
    m_stepTimer.Stop();
    m_watchdog.Stop();
}

ModalScript& ModalScript::Then(std::function<void()> step)
{
    // Each entry has either run or until set; OnStep tells the two kinds apart by until being
    // empty.
    m_steps.push_back({std::move(step), nullptr, std::string()});
    return *this;
}

ModalScript& ModalScript::WaitFor(std::function<bool()> condition, std::string what)
{
    m_steps.push_back({nullptr, std::move(condition), std::move(what)});
    return *this;
}

void ModalScript::Start()
{
    m_watchdog.StartOnce(static_cast<int>(m_deadline.count()));
    if (!m_steps.empty())
        m_stepTimer.StartOnce(kPauseMs);
}

void ModalScript::OnStep(wxTimerEvent&)
{
    if (m_next >= m_steps.size())
        return;
    Step& step = m_steps[m_next];
    if (step.until) {
        // Stays set between polls, so that OnDeadline can name the awaited condition in its
        // failure.
        m_waiting = true;
        if (!step.until()) {
            m_stepTimer.StartOnce(kPollMs);
            return;
        }
        m_waiting = false;
        ++m_next;
        if (m_next < m_steps.size())
            m_stepTimer.StartOnce(kPauseMs);
        return;
    }
    // The next step is armed first: this one may open a nested modal run,
    // inside which the next one must fire.
    ++m_next;
    if (m_next < m_steps.size())
        m_stepTimer.StartOnce(kPauseMs);
    // Copied out of m_steps, so the callable stays alive if the step queues more steps and the
    // vector reallocates.
    std::function<void()> run = step.run;
    run();
}

void ModalScript::OnDeadline(wxTimerEvent&)
{
    if (Finished())
        return;
    m_stepTimer.Stop();
    if (m_waiting && m_next < m_steps.size())
        ADD_FAILURE() << "waited " << m_deadline.count() << " ms for " << m_steps[m_next].what;
    else
        ADD_FAILURE() << "the modal run did not end within " << m_deadline.count() << " ms (" << m_next << " of "
                      << m_steps.size() << " steps run)";
    m_next = m_steps.size();
    m_waiting = false;
    EndAllModalRuns(-1);
}

void ModalScript::EndAllModalRuns(int code)
{
    // Gathered first, so the global list is not walked while windows are being ended. It is in
    // creation order; going backwards ends the newest first.
    std::vector<wxModalWindow*> modal;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* run = dynamic_cast<wxModalWindow*>(window);
        if (run != nullptr && run->IsModal())
            modal.push_back(run);
    }
    for (auto it = modal.rbegin(); it != modal.rend(); ++it)
        (*it)->EndModal(code);
}

}  // namespace TestSupport
