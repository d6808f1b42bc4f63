// Windows of the modal-window tests: plain program frames and test dialogs
// at fixed places, cleaned up at the end of each test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <wx/weakref.h>

#include "support/FakeWindowOrdering.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxModalWindow.h"

namespace ModalKit {

// A dialog as the message boxes close one: CustomClose ends a modal run
// with the code, else stores it and hides. It may be marked as a
// disconnect notice.
class TestDialog : public wxModalWindow {
public:
    explicit TestDialog(const wxString& title, wxWindow* parent = nullptr)
        : wxModalWindow(parent, wxID_ANY, title, wxPoint(300, 200), wxSize(300, 160), wxCAPTION)
    {
    }
    bool IsDisconnect() override { return disconnect; }
    void CustomClose(int code) override
    {
        ++customCloses;
        if (closeLog != nullptr)
            closeLog->push_back(this);
        if (IsModal()) {
            EndModal(code);
            return;
        }
        SetReturnCode(code);
        Show(false);
    }
    bool disconnect = false;
    int customCloses = 0;
    std::vector<TestDialog*>* closeLog = nullptr;
};

// Every test runs with the recording window-ordering layer, the program in
// the background: a real raise would take the X server's focus from other
// test programs.
class ModalTest : public ::testing::Test {
protected:
    void TearDown() override
    {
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
    wxCustomFrame* NewFrame(const wxString& title, const wxPoint& at)
    {
        auto* frame = Keep(new wxCustomFrame(nullptr, wxID_ANY, title, at, wxSize(240, 160)));
        frame->Show();
        return frame;
    }
    TestDialog* NewDialog(const wxString& title) { return Keep(new TestDialog(title)); }
    wxModalWindow* NewModalWindow(const wxString& title)
    {
        return Keep(new wxModalWindow(nullptr, wxID_ANY, title, wxPoint(320, 220), wxSize(300, 160)));
    }

    TestSupport::ScopedFakeWindowOrdering m_ordering;
    std::vector<wxWeakRef<wxWindow>> m_windows;
};

}  // namespace ModalKit
