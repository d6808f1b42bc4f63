// The close button under the real pointer: a click closes the frame (which
// takes the button along inside the button's own event), a press dragged
// off the button closes nothing.
#include <gtest/gtest.h>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "support/WaitUntil.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFrame.h"

namespace {

// Drives the close button with simulated pointer input and counts the close requests that reach
// the frame. SetUp shows a ClickFrame, finds the button by its id and parks the pointer near the
// frame's top left corner, so each test starts with the pointer off the button. The tests then
// move, press and release through m_pointer, and Move returns only once the system reports the new
// position or the wait gives up. The frame can die in the middle of a test, so its life is
// followed through the weak reference m_alive.
class ClickFrame : public wxCustomFrame {
public:
    ClickFrame() : wxCustomFrame(nullptr, wxID_ANY, "close click", wxPoint(1240, 80), wxSize(420, 240))
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
        sizer->Add(new wxPanel(this, wxID_ANY), 1, wxEXPAND);
        sizer->Add(panel, 0, wxEXPAND);
        SetSizer(sizer);
        InitializeClosePanel(panel, false);
        Layout();
    }
};

class ClickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new ClickFrame;
        m_alive = m_frame;
        m_frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            ++m_closeRequests;
            // Skipping hands the event on to the frame's own close handling; without it the
            // request would be counted but the frame would stay open.
            event.Skip();
        });
        m_frame->Show();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_frame->IsShownOnScreen(); }, "the frame on the screen"));
        m_button = m_frame->FindWindow(wxCustomFrame::kCloseButtonId);
        ASSERT_NE(m_button, nullptr);
        ASSERT_TRUE(Move(m_frame->GetScreenPosition() + wxPoint(20, 20)));
    }
    void TearDown() override
    {
        // m_alive turns null when the frame is deleted, while m_frame keeps its old value, so only
        // m_alive can tell whether there is still a frame to destroy.
        if (m_alive)
            m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }
    ::testing::AssertionResult Move(const wxPoint& screen)
    {
        m_pointer.MouseMove(screen);
        return TestSupport::WaitUntil([&] { return wxGetMousePosition() == screen; }, "the pointer");
    }
    // The offset (30, 20) falls inside the button, which FrameTest measures at 112 by 42 pixels.
    wxPoint OnButton() const { return m_button->GetScreenPosition() + wxPoint(30, 20); }

    ClickFrame* m_frame = nullptr;
    wxWeakRef<wxWindow> m_alive;
    wxWindow* m_button = nullptr;
    int m_closeRequests = 0;
    wxUIActionSimulator m_pointer;
};

TEST_F(ClickTest, ClickOnTheCloseButtonClosesTheFrame)
{
    ASSERT_TRUE(Move(OnButton()));
    m_pointer.MouseDown();
    m_pointer.MouseUp();
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !m_alive; }, "the frame's end"));
    EXPECT_EQ(m_closeRequests, 1);
}

TEST_F(ClickTest, PressDraggedOffTheButtonClosesNothing)
{
    ASSERT_TRUE(Move(OnButton()));
    m_pointer.MouseDown();
    // The press must have reached the button before the pointer leaves; otherwise the test could
    // pass without any press having been dragged off.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return static_cast<wxCustom2Button*>(m_button)->IsPressedDown(); },
                                       "the pressed look"));
    ASSERT_TRUE(Move(m_frame->GetScreenPosition() + wxPoint(20, 20)));
    m_pointer.MouseUp();
    // Going back onto the button and handling what is pending gives a late close request the
    // chance to be counted before the checks.
    ASSERT_TRUE(Move(OnButton()));
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(m_closeRequests, 0);
    EXPECT_TRUE(m_alive);
}

}  // namespace
