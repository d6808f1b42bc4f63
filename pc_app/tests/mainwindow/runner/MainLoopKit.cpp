#include "MainLoopKit.h"

#include <wx/app.h>
#include <wx/uiaction.h>

#include "widgets/wxCustomFrame.h"

namespace RunnerKit {

void RunInMainLoop(const std::function<void()>& body)
{
    // A test's frame going must not end the loop under the body.
    wxTheApp->SetExitOnFrameDelete(false);
    wxTheApp->CallAfter([&body] {
        body();
        wxTheApp->ExitMainLoop();
    });
    wxTheApp->OnRun();
}

Clicker::Clicker(std::vector<wxPoint> points)
    : m_thread([this, points = std::move(points)] {
          // The simulator's own display connection; nothing of it runs
          // events of the GUI thread.
          wxUIActionSimulator pointer;
          for (const wxPoint& point : points) {
              pointer.MouseMove(point);
              pointer.MouseClick();
          }
          m_done = true;
      })
{
}

Clicker::~Clicker() { Join(); }

void Clicker::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

Posters::Posters(wxCustomFrame* frame, int id, int threads, int count)
{
    for (int t = 0; t < threads; ++t)
        m_threads.emplace_back([frame, id, t, count] {
            for (int i = 0; i < count; ++i)
                frame->QueueEvent(id, wxString(), i, t);
        });
}

Posters::~Posters() { Join(); }

void Posters::Join()
{
    for (std::thread& thread : m_threads)
        if (thread.joinable())
            thread.join();
}

}  // namespace RunnerKit
