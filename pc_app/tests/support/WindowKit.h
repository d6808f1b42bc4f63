// Shared pieces of the window tests: the windows' own mouse and key events,
// the screen's colour at a window's centre, a watch on the first paints of
// a window's parts, and a fixture that destroys what a test made and keeps
// the real window-ordering layer out (a real raise would take the X
// server's focus from other test programs).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <wx/weakref.h>
#include <wx/window.h>

#include "support/FakeWindowOrdering.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxModalWindowManager.h"

namespace WindowKit {

inline void Send(wxWindow* window, wxEventType type)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->ProcessEvent(event);
}

// A press and a release on the button without leaving it.
inline void Click(wxWindow* button)
{
    Send(button, wxEVT_LEFT_DOWN);
    Send(button, wxEVT_LEFT_UP);
}

// A key as the toolkit delivers it first: the character hook, starting at
// the focused window and going up to its frame (a character hook event
// propagates as made).
inline void Key(wxWindow* focused, int keyCode)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = keyCode;
    event.SetEventObject(focused);
    focused->GetEventHandler()->ProcessEvent(event);
}

// The colour the screen shows at the centre of the window now.
inline wxColour ScreenColourAtCentre(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    const wxPoint centre = window->ClientToScreen(wxPoint(size.GetWidth() / 2, size.GetHeight() / 2));
    const wxImage image = TestSupport::CaptureScreenArea(wxRect(centre, wxSize(1, 1)));
    if (!image.IsOk())
        return wxColour();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

// Shown is not yet drawn: the screen keeps what was there until the parts
// have painted themselves. Done once as many paints as parts have come
// since the watch began. The parts may outlive the watch.
class PaintWatch {
public:
    explicit PaintWatch(std::vector<wxWindow*> parts) : m_wanted(static_cast<int>(parts.size()))
    {
        for (wxWindow* part : parts) {
            part->Bind(wxEVT_PAINT, &PaintWatch::OnPaint, this);
            m_parts.emplace_back(part);
        }
    }
    ~PaintWatch()
    {
        for (wxWeakRef<wxWindow>& part : m_parts)
            if (part)
                part->Unbind(wxEVT_PAINT, &PaintWatch::OnPaint, this);
    }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    bool Done() const { return m_painted >= m_wanted; }

private:
    void OnPaint(wxPaintEvent& event)
    {
        ++m_painted;
        event.Skip();
    }

    std::vector<wxWeakRef<wxWindow>> m_parts;
    int m_wanted;
    int m_painted = 0;
};

class WindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        wxModalWindowManager::CloseAll(true);
        // The last made first: a window goes before the ones it was made on.
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
            if (*it)
                (*it)->Destroy();
        TestSupport::ProcessPendingEvents();
    }
    template <class Window>
    Window* Keep(Window* window)
    {
        m_windows.emplace_back(window);
        return window;
    }

    TestSupport::ScopedFakeWindowOrdering m_ordering;
    std::vector<wxWeakRef<wxWindow>> m_windows;
};

}  // namespace WindowKit
