// Message boxes in tests: the boxes' own mouse and key events, their parts
// found by id, and a fixture that cleans up and keeps the real
// window-ordering layer out (a real raise would take the X server's focus
// from other test programs).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <wx/weakref.h>

#include "support/FakeWindowOrdering.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxModalWindowManager.h"

namespace BoxKit {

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
// the window that has the focus and going up to its frame.
inline void Key(wxWindow* focused, int keyCode)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = keyCode;
    event.SetEventObject(focused);
    focused->GetEventHandler()->ProcessEvent(event);
}

inline wxWindow* Part(wxWindow* box, int id) { return box->FindWindow(id); }
inline wxWindow* Button1(wxWindow* box) { return Part(box, wxCustomMessageBox::kButton1Id); }
inline wxWindow* Button2(wxWindow* box) { return Part(box, wxCustomMessageBox::kButton2Id); }
inline wxWindow* Message(wxWindow* box) { return Part(box, wxCustomMessageBox::kMessageId); }
inline wxWindow* Icon(wxWindow* box) { return Part(box, wxCustomMessageBox::kIconId); }
// The black face that holds icon, texts and buttons.
inline wxWindow* Face(wxWindow* box) { return Button1(box)->GetParent(); }

class BoxTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        wxModalWindowManager::CloseAll(true);
        for (wxWeakRef<wxWindow>& window : m_windows)
            if (window)
                window->Destroy();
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

}  // namespace BoxKit
