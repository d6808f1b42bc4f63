// A shown frame for the tests that drive the buttons with events, the
// keyboard focus and the real pointer: a text field to hold the focus
// elsewhere (like a field being edited), and the pointer parked in an empty
// corner of the frame unless a test moves it. Without a window manager the
// X server's focus follows the pointer, so a window of another test mapped
// under it would take the focus: the frame takes the X focus itself (these
// tests hold the focus lock) and takes it back when it lost it.
#pragma once

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "ButtonKit.h"
#include "support/WaitUntil.h"

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Bottom right, away from where other window tests open theirs.
        m_frame = new wxFrame(nullptr, wxID_ANY, "buttons", wxPoint(1240, 620), wxSize(640, 420));
        m_sink = new wxTextCtrl(m_frame, wxID_ANY, "", wxPoint(400, 10), wxSize(200, 30));
        m_frame->Show();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_frame->IsShownOnScreen(); }, "the frame on the screen"));
        TakeXFocus();
        ParkPointer();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }

    // A new button at (20, 60) of the frame, shown.
    wxWindow* New(const ButtonKit::Member& m)
    {
        wxWindow* b = m.create(m_frame);
        b->SetPosition(wxPoint(20, 60));
        TestSupport::ProcessPendingEvents();
        return b;
    }

    void TakeXFocus()
    {
        m_frame->Raise();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_frame->IsActive(); }, "the frame's X focus"));
    }

    void FocusSink()
    {
        if (!m_frame->IsActive())
            TakeXFocus();
        m_sink->SetFocus();
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_sink->HasFocus(); }, "the text field's focus"));
    }

    ::testing::AssertionResult MovePointer(const wxPoint& screen)
    {
        m_pointer.MouseMove(screen);
        return TestSupport::WaitUntil([&] { return wxGetMousePosition() == screen; }, "the pointer");
    }
    void ParkPointer() { ASSERT_TRUE(MovePointer(m_frame->GetScreenPosition() + wxPoint(600, 390))); }

    wxFrame* m_frame = nullptr;
    wxTextCtrl* m_sink = nullptr;
    wxUIActionSimulator m_pointer;
};
