// The runner yields only through the application's main loop, so its window
// tests run their bodies inside that loop: the body is posted to the
// application, the main loop runs it and ends when it returns.
//
// Also the test's own input and posting threads: clicks made with the real
// pointer from a thread of their own (so that no call of the simulator
// handles events on the GUI thread), and numbered thread events posted by
// several threads through wxCustomFrame::QueueEvent.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <wx/gdicmn.h>

class wxCustomFrame;

namespace RunnerKit {

// Runs body inside the application's main loop and returns once it has
// returned and the loop has ended.
void RunInMainLoop(const std::function<void()>& body);

// A thread that clicks the left button once at each screen point, in turn.
class Clicker {
public:
    explicit Clicker(std::vector<wxPoint> points);
    ~Clicker();
    bool Done() const { return m_done; }
    void Join();

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

// Threads that each post count thread events with the id, the thread's
// number as the int and the event's number (0 to count-1) as the long.
class Posters {
public:
    Posters(wxCustomFrame* frame, int id, int threads, int count);
    ~Posters();
    void Join();

private:
    std::vector<std::thread> m_threads;
};

}  // namespace RunnerKit
