#include "MainLoopKit.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include "widgets/wxCustomFrame.h"
#include "xwinshot/xwinshot.h"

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
          // XTest on a display connection of this thread's own: the
          // toolkit's input simulator asks GDK where the pointer is, which
          // only the GUI thread may do.
          xwinshot::Screen pointer;
          EXPECT_TRUE(pointer.Ok()) << "the clicker's display connection";
          for (const wxPoint& point : points)
              EXPECT_TRUE(pointer.Ok() && pointer.Click(point.x, point.y))
                  << "a click at " << point.x << ", " << point.y;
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
