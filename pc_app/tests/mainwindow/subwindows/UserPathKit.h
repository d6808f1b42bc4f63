// A sub-window's run as a person drives it: the pointer moved and clicked
// through XTest on the controls as the screen shows them;
// close requests sent as a window manager sends them; the threads of the
// process watched, so that a run's workers can be counted.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "MainLoopKit.h"
#include "support/ModalScript.h"
#include "xwinshot/xwinshot.h"

namespace UserPathKit {

inline wxPoint Centre(wxWindow* control)
{
    const wxRect r = control->GetScreenRect();
    return r.GetPosition() + wxPoint(r.width / 2, r.height / 2);
}

// The X server's pointer as a person moves it: onto a control, and once the
// window has seen it there (a window that has just come up under a pointer
// that jumps onto it drops the first press), a click. XTest runs on a
// display connection of a thread of its own, so that the GUI thread goes on
// handling events meanwhile.
class Pointer {
public:
    ~Pointer() { Join(); }

    // Steps of the script that click the control that control() names then,
    // once it is on the screen and takes input (no yield has the windows
    // disabled).
    void ClickOn(TestSupport::ModalScript& script, std::function<wxWindow*()> control, const std::string& what)
    {
        script.WaitFor([control] { return TakesInput(control()); }, what + " ready for the pointer");
        script.Then([this, control] {
            wxWindow* target = control();
            m_target = target;
            m_seen = false;
            m_moves = 0;
            Watch(target, true);
            MoveOnto(target);
        });
        // A move the window could not take (a yield had it disabled) is
        // made again, a pixel aside.
        script.WaitFor(
            [this, control] {
                if (m_seen && m_done)
                    return true;
                if (m_done && TakesInput(control()))
                    MoveOnto(control());
                return false;
            },
            "the pointer over " + what);
        script.Then([this, control] {
            Join();
            Watch(m_target, false);
            m_target = nullptr;
            Run([point = Centre(control())](xwinshot::Screen& screen) { return screen.Click(point.x, point.y); });
        });
        script.WaitFor([this] { return m_done.load(); }, "a click on " + what);
        script.Then([this] { Join(); });
    }
    int Failures() const { return m_failures; }

private:
    static bool TakesInput(wxWindow* control)
    {
        return control != nullptr && control->IsShownOnScreen() && control->IsEnabled() &&
               wxGetTopLevelParent(control)->IsEnabled() && !wxTheApp->GetMainLoop()->IsYielding();
    }
    void MoveOnto(wxWindow* target)
    {
        const wxPoint point = Centre(target) + wxPoint(m_moves++ % 2, 0);
        Run([point](xwinshot::Screen& screen) { return screen.MoveTo(point.x, point.y); });
    }
    // The control and the windows it is drawn with: mouse events do not
    // travel to parents.
    void Watch(wxWindow* window, bool on)
    {
        if (on) {
            window->Bind(wxEVT_MOTION, &Pointer::OnPointer, this);
            window->Bind(wxEVT_ENTER_WINDOW, &Pointer::OnPointer, this);
        } else {
            window->Unbind(wxEVT_MOTION, &Pointer::OnPointer, this);
            window->Unbind(wxEVT_ENTER_WINDOW, &Pointer::OnPointer, this);
        }
        for (wxWindow* child : window->GetChildren())
            Watch(child, on);
    }
    void OnPointer(wxMouseEvent& event)
    {
        m_seen = true;
        event.Skip();
    }
    void Run(std::function<bool(xwinshot::Screen&)> action)
    {
        Join();
        m_done = false;
        m_thread = std::thread([this, action = std::move(action)] {
            xwinshot::Screen screen;
            if (!screen.Ok() || !action(screen))
                ++m_failures;
            m_done = true;
        });
    }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    std::thread m_thread;
    std::atomic<bool> m_done{true};
    std::atomic<int> m_failures{0};
    bool m_seen = false;
    int m_moves = 0;
    wxWindow* m_target = nullptr;
};

// Counts the close requests that reach a window; its own handler goes on.
class CloseRequests {
public:
    void Watch(wxWindow* window) { window->Bind(wxEVT_CLOSE_WINDOW, &CloseRequests::OnClose, this); }
    int Count() const { return m_count; }

private:
    void OnClose(wxCloseEvent& event)
    {
        ++m_count;
        event.Skip();
    }
    int m_count = 0;
};

// The close request of a window manager's close button (WM_DELETE_WINDOW)
// to the program's top-level window with that title.
inline bool RequestClose(const wxTopLevelWindow* window)
{
    xwinshot::Screen screen;
    if (!screen.Ok())
        return false;
    const std::string title = window->GetTitle().utf8_string();
    for (unsigned long id : screen.WindowsOf(getpid()))
        if (screen.Title(id) == title)
            return screen.RequestClose(id);
    return false;
}

inline std::set<long> ThreadIds()
{
    std::set<long> ids;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                ids.insert(std::strtol(entry->d_name, nullptr, 10));
        closedir(dir);
    }
    return ids;
}

// A run's workers: the threads started after Begin that were alive at every
// Sample taken while the run went on. Short-lived helpers (a task per
// measurement) are not alive at all of them.
class WorkerWatch {
public:
    void Begin()
    {
        m_before = ThreadIds();
        m_during.clear();
        m_samples = 0;
    }
    void Sample()
    {
        std::set<long> fresh;
        for (long id : ThreadIds())
            if (m_before.count(id) == 0 && (m_samples == 0 || m_during.count(id) != 0))
                fresh.insert(id);
        m_during = fresh;
        ++m_samples;
    }
    int Samples() const { return m_samples; }
    size_t Workers() const { return m_during.size(); }
    // Every worker has ended.
    bool Ended() const
    {
        const std::set<long> now = ThreadIds();
        return std::none_of(m_during.begin(), m_during.end(), [&](long id) { return now.count(id) != 0; });
    }

private:
    std::set<long> m_before;
    std::set<long> m_during;
    int m_samples = 0;
};

// Runs the script inside the application's main loop, in a loop of its own
// that its last step ends, so that a click's handler may open a modal
// window there; a guard ends it should the script's own watchdog not.
inline void RunScript(TestSupport::ModalScript& script, std::chrono::seconds deadline)
{
    RunnerKit::RunInMainLoop([&] {
        wxGUIEventLoop loop;
        script.Then([&] { loop.ScheduleExit(); });
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            ADD_FAILURE() << "the script did not end";
            TestSupport::ModalScript::EndAllModalRuns(16);
            loop.ScheduleExit();
        });
        guard.StartOnce(static_cast<int>((deadline + std::chrono::seconds(10)) / std::chrono::milliseconds(1)));
        script.Start();
        loop.Run();
        guard.Stop();
        EXPECT_TRUE(script.Finished());
    });
}

}  // namespace UserPathKit
