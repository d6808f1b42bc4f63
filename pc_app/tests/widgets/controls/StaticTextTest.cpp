// The program's label on the screen: white text, CustomGray2 after
// Enable(false) with the window still enabled, and a click that takes the
// focus and goes on, whatever the colour.
#include <gtest/gtest.h>

#include <map>

#include <wx/textctrl.h>

#include "ControlKit.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomStaticText.h"

namespace {

using namespace controltest;

// Stands in front of the label's own handling and notes how each left
// press came back: consumed, or passed on to the default handling.
class PressRecorder : public wxEvtHandler {
public:
    bool ProcessEvent(wxEvent& event) override
    {
        const bool handled = wxEvtHandler::ProcessEvent(event);
        if (event.GetEventType() == wxEVT_LEFT_DOWN) {
            ++presses;
            lastHandled = handled;
        }
        return handled;
    }
    int presses = 0;
    bool lastHandled = true;
};

class StaticText : public ShownFrame {
protected:
    void SetUp() override
    {
        ShownFrame::SetUp();
        m_sink = new wxTextCtrl(m_panel, wxID_ANY, "", wxPoint(380, 10), wxSize(200, 30));
        m_label =
            new wxCustomStaticText(m_panel, 6601, "Integration time ||", wxPoint(40, 60), wxDefaultSize, 0, "label");
        m_label->PushEventHandler(&m_recorder);
        TestSupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        m_label->PopEventHandler(false);
        ShownFrame::TearDown();
    }

    // The strongest text pixel of the label as the screen shows it.
    wxColour ShownTextColour()
    {
        const wxImage shot = TestSupport::CaptureWindow(m_frame);
        const wxPoint at = m_label->GetScreenPosition() - m_frame->GetScreenPosition();
        return InkIn(shot, wxRect(at, m_label->GetSize()), *wxBLACK).strongest;
    }
    // The native label draws on its next frame: waits until the screen
    // shows its text in the colour.
    ::testing::AssertionResult ShowsText(const wxColour& colour)
    {
        wxColour shown;
        auto result = TestSupport::WaitUntil(
            [&] {
                // No ink yet (an invalid colour) while the label has not drawn.
                shown = ShownTextColour();
                return shown.IsOk() && Distance(shown, colour) <= kTextTolerance;
            },
            "the label's text in " + colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString());
        if (!result)
            result << " (shows " << (shown.IsOk() ? shown.GetAsString(wxC2S_CSS_SYNTAX).ToStdString() : "no text")
                   << ")";
        return result;
    }

    wxTextCtrl* m_sink = nullptr;
    wxCustomStaticText* m_label = nullptr;
    PressRecorder m_recorder;
};

TEST_F(StaticText, EnableFalseShowsCustomGray2AndKeepsTheWindowEnabled)
{
    EXPECT_EQ(m_label->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_TRUE(ShowsText(wxColour(255, 255, 255)));

    EXPECT_TRUE(m_label->Enable(false));
    EXPECT_TRUE(m_label->IsEnabled()) << "only the colour changes";
    EXPECT_EQ(m_label->GetForegroundColour(), wxColour(100, 100, 100));
    EXPECT_TRUE(ShowsText(wxColour(100, 100, 100)));

    EXPECT_TRUE(m_label->Disable()) << "Disable is Enable(false)";
    EXPECT_TRUE(m_label->IsEnabled());
    EXPECT_TRUE(m_label->Enable(true));
    EXPECT_EQ(m_label->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_TRUE(ShowsText(wxColour(255, 255, 255)));
}

// Grey or white, a click takes the focus from the text field and is passed
// on.
TEST_F(StaticText, ClickTakesTheFocusAndGoesOnAlsoWhenGreyed)
{
    int spot = 0;
    for (bool greyed : {false, true}) {
        SCOPED_TRACE(greyed ? "greyed" : "white");
        m_label->Enable(!greyed);
        m_sink->SetFocus();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_sink->HasFocus(); }, "the text field's focus"));
        const int before = m_recorder.presses;
        // Apart from the last press, so that the two make no double click.
        ASSERT_TRUE(MovePointer(m_label->GetScreenPosition() + wxPoint(8 + 12 * spot++, m_label->GetSize().y / 2)));
        m_pointer.MouseClick();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_recorder.presses > before; }, "the label's press"));
        EXPECT_FALSE(m_recorder.lastHandled) << "the press goes on";
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return wxWindow::FindFocus() == m_label; }, "the label's focus"));
    }
}

}  // namespace
