// Focus diversion: a click on the empty area of a diverted panel takes the
// focus from the field being edited and gives it to the focus panel, else to
// the close panel. Needs the X focus, so the pointer rests inside the frame.
#include <gtest/gtest.h>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomFrame.h"

namespace {

// Checks where the keyboard focus goes after a left press on a diverted panel. FocusFrame only
// lays out its panels and the field; each test calls InitializeClosePanel and DivertLeftClick
// itself, because which of them were called is what decides the outcome. A test then puts the
// focus in the field with EditField, sends a press with Click, and looks both at whether the press
// was consumed and at where the focus ended up.
static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_frame_input_test");

class FocusFrame : public wxCustomFrame {
public:
    FocusFrame() : wxCustomFrame(nullptr, wxID_ANY, "focus", wxPoint(1240, 80), wxSize(600, 300))
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        first = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(150, 150));
        second = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(150, 150));
        focusPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(150, 150));
        field = new wxTextCtrl(this, wxID_ANY, "12.5");
        row->Add(first);
        row->Add(second);
        row->Add(focusPanel);
        row->Add(field);
        closePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
        sizer->Add(row, 1, wxEXPAND);
        sizer->Add(closePanel, 0, wxEXPAND);
        SetSizer(sizer);
    }
    wxPanel* first;
    wxPanel* second;
    wxPanel* focusPanel;
    wxPanel* closePanel;
    wxTextCtrl* field;
};

class FocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new FocusFrame;
        m_frame->Show();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_frame->IsShownOnScreen(); }, "the frame on the screen"));
        // In the 600-pixel frame, x = 590 lies to the right of the three 150-pixel panels, which
        // take up the first 450 pixels of the row.
        const wxPoint rest = m_frame->GetScreenPosition() + wxPoint(590, 200);
        m_pointer.MouseMove(rest);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return wxGetMousePosition() == rest; }, "the pointer"));
    }
    void TearDown() override
    {
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }
    void EditField()
    {
        // The focus change may be reported only later, so the helper waits for it; a press sent
        // too early would not show the focus leaving the field.
        m_frame->field->SetFocus();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_frame->field->HasFocus(); }, "the field's focus"));
    }
    // A left press on the panel's empty area; true when something let it
    // through to the panel's own handling.
    bool Click(wxPanel* panel)
    {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        event.SetEventObject(panel);
        event.SetPosition(wxPoint(20, 20));
        // ProcessEvent returns true when a handler takes the event without skipping it, so the
        // negation makes Click false for a consumed press. The event goes straight to the panel's
        // handlers and leaves the real pointer where it is.
        return !panel->GetEventHandler()->ProcessEvent(event);
    }
    // Walks from the focused window up through its parents. A panel usually passes the focus on to
    // a child, so comparing with the panel alone would miss that case. With no focused window the
    // loop does not run and the result is false.
    static bool Inside(wxWindow* focus, wxWindow* panel)
    {
        for (; focus != nullptr; focus = focus->GetParent())
            if (focus == panel)
                return true;
        return false;
    }

    FocusFrame* m_frame = nullptr;
    wxUIActionSimulator m_pointer;
};

TEST_F(FocusTest, NullFocusPanelKeepsTheEarlierOne)
{
    m_frame->InitializeClosePanel(m_frame->closePanel, false);
    m_frame->DivertLeftClick(m_frame->first, m_frame->focusPanel);
    m_frame->DivertLeftClick(m_frame->second, nullptr);
    // The second panel was diverted with a null focus panel and must use the one given earlier;
    // the first must not have lost it through that later call. EditField moves the focus back to
    // the field in each round, so the second round cannot pass on the focus left by the first.
    for (wxPanel* clicked : {m_frame->second, m_frame->first}) {
        EditField();
        EXPECT_FALSE(Click(clicked));
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_frame->focusPanel->HasFocus(); }, "the focus panel's focus"));
    }
}

TEST_F(FocusTest, WithoutAFocusPanelTheClosePanelTakesTheFocus)
{
    m_frame->InitializeClosePanel(m_frame->closePanel, false);
    m_frame->DivertLeftClick(m_frame->first);
    EditField();
    EXPECT_FALSE(Click(m_frame->first));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return Inside(wxWindow::FindFocus(), m_frame->closePanel); },
                                       "the focus inside the close panel"));
}

TEST_F(FocusTest, WithNeitherTheClickIsConsumedAndTheFocusStays)
{
    // InitializeClosePanel is left out on purpose, so there is neither a focus panel nor a close
    // panel to receive the focus.
    m_frame->DivertLeftClick(m_frame->first);
    EditField();
    EXPECT_FALSE(Click(m_frame->first));
    // A focus change still waiting in the queue would otherwise go unseen by the check.
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(m_frame->field->HasFocus());
    // A panel that is not diverted lets its click through.
    EXPECT_TRUE(Click(m_frame->second));
}

}  // namespace
