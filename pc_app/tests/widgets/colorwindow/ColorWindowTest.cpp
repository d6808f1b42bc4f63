// The colour patch window on its own: the channel and tone rules as the
// screen shows them, the test seam's record of every colour shown, the
// close-button panel at small sizes and the drag over the patch.
#include <gtest/gtest.h>

#include <vector>

#include <wx/frame.h>

#include "ColorKit.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/FormColorWnd.h"
#include "widgets/wxGridPanel.h"

namespace {

// Initialising this static installs the environment before main() runs the tests.
static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_colorwindow_test");

using Chroma::FormColorWnd;

// Gives each test its own owner frame and patch window. The owner covers x 40 to 339 and the patch
// starts at x 400, so the owner does not hide the pixel that ScreenShows reads.
class ColorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(40, 40), wxSize(300, 200));
        m_owner->Show();
        m_window = new FormColorWnd(m_owner, "patch", wxSize(320, 260), wxDEFAULT_FRAME_STYLE);
        m_window->Move(wxPoint(400, 120));
        m_window->Display();
        // A failure here skips the test body, but TearDown still runs and destroys both frames.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_window->IsShownOnScreen(); }, "the patch window"));
    }
    void TearDown() override
    {
        // The observer is static and may hold references to locals of the finished test, so it
        // goes before anything else can change a colour.
        FormColorWnd::SetShownColourObserverForTesting(nullptr);
        // The patch window goes before its owner, because destroying a parent also takes its
        // children and would leave m_window dangling.
        m_window->Destroy();
        m_owner->Destroy();
        // Destroy() on a frame only schedules the deletion; handling the pending events carries it
        // out before the next test builds its windows.
        TestSupport::ProcessPendingEvents();
    }

    wxFrame* m_owner = nullptr;
    FormColorWnd* m_window = nullptr;
};

TEST_F(ColorWindowTest, NewWindowShowsWhiteInTheGreyChannel)
{
    EXPECT_EQ(m_window->GetColor(), 3);
    EXPECT_EQ(m_window->GetName(), "modalwindow");
    EXPECT_TRUE(ColorKit::ScreenShows(m_window->GetColorPanel(), wxColour(255, 255, 255)));
}

// One call of SetColorWindowTone and what must follow: color is the channel index, 0 red, 1 green,
// 2 blue and 3 grey.
struct ToneCase {
    wxColour base;
    int tone;
    wxColour shown;
    int color;
};

// The base picks the channel and the tone becomes that channel's value: pure red with 128 gives
// (128, 0, 0), while white puts the tone in all three components. Of a larger tone the remainder
// modulo 256 is left, so 273 shows as 17.
TEST_F(ColorWindowTest, BaseChoosesTheChannelAndTheScreenShowsTheTone)
{
    const ToneCase cases[] = {
        {wxColour(255, 255, 255), 77, wxColour(77, 77, 77), 3},
        {wxColour(255, 0, 0), 128, wxColour(128, 0, 0), 0},
        {wxColour(0, 255, 0), 201, wxColour(0, 201, 0), 1},
        {wxColour(0, 0, 255), 33, wxColour(0, 0, 33), 2},
        // Only the low 8 bits count.
        {wxColour(255, 0, 0), 256, wxColour(0, 0, 0), 0},
        {wxColour(255, 255, 255), 256 + 17, wxColour(17, 17, 17), 3},
    };
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(c.base.GetAsString().ToStdString() + " tone " + std::to_string(c.tone));
        m_window->SetColorWindowTone(c.base, c.tone);
        EXPECT_EQ(m_window->GetShownColour(), c.shown);
        EXPECT_EQ(m_window->GetColor(), c.color);
        EXPECT_TRUE(ColorKit::ScreenShows(m_window->GetColorPanel(), c.shown));
    }
}

// Only white and the three pure primaries select a channel. Bases close to them, mixed ones, black
// and a half-bright red must leave everything alone, the tone included: had the 10 been taken, the
// patch would be (0, 10, 0) and not (0, 90, 0).
TEST_F(ColorWindowTest, OtherBaseChangesNeitherPatchNorChannel)
{
    m_window->SetColorWindowTone(wxColour(0, 255, 0), 90);
    for (const wxColour& base :
         {wxColour(254, 255, 255), wxColour(255, 255, 0), wxColour(0, 0, 0), wxColour(128, 0, 0)}) {
        m_window->SetColorWindowTone(base, 10);
        EXPECT_EQ(m_window->GetShownColour(), wxColour(0, 90, 0));
        EXPECT_EQ(m_window->GetColor(), 1);
    }
    EXPECT_TRUE(ColorKit::ScreenShows(m_window->GetColorPanel(), wxColour(0, 90, 0)));
}

TEST_F(ColorWindowTest, SetColorToneKeepsTheChannel)
{
    m_window->SetColorWindowTone(wxColour(0, 0, 255), 10);
    m_window->SetColorTone(250);
    EXPECT_EQ(m_window->GetColor(), 2);
    EXPECT_EQ(m_window->GetShownColour(), wxColour(0, 0, 250));
    EXPECT_TRUE(ColorKit::ScreenShows(m_window->GetColorPanel(), wxColour(0, 0, 250)));
    // A direct colour leaves the channel for the next tone.
    m_window->SetBackgroundColour(wxColour(12, 34, 56));
    EXPECT_TRUE(ColorKit::ScreenShows(m_window->GetColorPanel(), wxColour(12, 34, 56)));
    // The tone builds the colour anew from the remembered blue channel, so nothing of (12, 34, 56)
    // survives and the result is (0, 0, 3).
    m_window->SetColorTone(3);
    EXPECT_EQ(m_window->GetShownColour(), wxColour(0, 0, 3));
}

TEST_F(ColorWindowTest, SeamReportsEveryShownColourInOrder)
{
    std::vector<wxColour> shown;
    // The lambda refers to the local vector, so it may only be called while this test body runs.
    FormColorWnd::SetShownColourObserverForTesting([&](const wxColour& c) { shown.push_back(c); });
    m_window->SetColorWindowTone(wxColour(255, 0, 0), 0);
    m_window->SetColorTone(64);
    m_window->SetColorWindowTone(wxColour(1, 2, 3), 99);  // ignored
    m_window->SetColorWindowTone(wxColour(255, 255, 255), 255);
    // Four calls give three entries, because the base (1, 2, 3) selects no channel and must not be
    // reported.
    const std::vector<wxColour> expected = {wxColour(0, 0, 0), wxColour(64, 0, 0), wxColour(255, 255, 255)};
    EXPECT_EQ(shown, expected);
}

// The panel needs a width of at least 149 and a height of at least 151. 148 x 300 fails on the
// width alone, 300 x 150 on the height alone, and 149 x 151 is the smallest size that shows it.
// The steps alternate between hidden and shown, so each one has to change the state.
TEST_F(ColorWindowTest, SmallWindowHidesTheCloseButtonPanel)
{
    const struct {
        wxSize size;
        bool hidden;
    } steps[] = {
        {wxSize(148, 300), true},  {wxSize(300, 300), false}, {wxSize(300, 150), true},
        {wxSize(149, 151), false}, {wxSize(100, 100), true},  {wxSize(320, 260), false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.size.GetWidth()) + " x " + std::to_string(s.size.GetHeight()));
        m_window->SetSize(s.size);
        // The window manager may apply a resize later, so the panel is checked only once the size
        // has arrived.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_window->GetSize() == s.size; }, "the new size"));
        EXPECT_EQ(m_window->IsCloseButtonPanelHidden(), s.hidden);
        EXPECT_EQ(m_window->GetCloseButtonPanel()->IsShown(), !s.hidden);
    }
}

TEST_F(ColorWindowTest, DragOverThePatchMovesTheWindowByThePointersMovement)
{
    wxUIActionSimulator sim;
    // Taken once in screen coordinates: the panel moves along with the window during the drag, so
    // later targets are counted from this fixed point.
    const wxPoint grab = ColorKit::ScreenCentre(m_window->GetColorPanel());
    ASSERT_TRUE(ColorKit::MovePointer(sim, grab));
    sim.MouseDown();
    TestSupport::ProcessPendingEvents();
    // The first motions with the button down record where the drag began
    // (the X server may report the press after the first of them).
    for (const wxPoint& offset : {wxPoint(2, 2), wxPoint(5, 3)}) {
        ASSERT_TRUE(ColorKit::MovePointer(sim, grab + offset));
        TestSupport::ProcessPendingEvents();
    }
    // Read after the warm-up motions, when the pointer is at grab + (5, 3); the movement expected
    // below is counted from there.
    const wxPoint start = m_window->GetPosition();
    for (const wxPoint& offset : {wxPoint(20, 10), wxPoint(60, 40)}) {
        ASSERT_TRUE(ColorKit::MovePointer(sim, grab + offset));
        TestSupport::ProcessPendingEvents();
    }
    sim.MouseUp();
    // The pointer goes from offset (5, 3) to (60, 40), so the window has to move by (55, 37).
    const wxPoint expectedMove = wxPoint(60, 40) - wxPoint(5, 3);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_window->GetPosition() == start + expectedMove; },
                                       "the window moved by the pointer"))
        << "from " << start.x << "," << start.y << " to " << m_window->GetPosition().x << ","
        << m_window->GetPosition().y;
    // With the button up a motion moves nothing.
    const wxPoint after = m_window->GetPosition();
    // The centre is asked for again because the drag has moved the window away from the old grab
    // point.
    ASSERT_TRUE(ColorKit::MovePointer(sim, ColorKit::ScreenCentre(m_window->GetColorPanel()) + wxPoint(10, 10)));
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(m_window->GetPosition(), after);
}

TEST_F(ColorWindowTest, EnableControlsRecordsTheTitleBarButtons)
{
    m_window->EnableControls(false);
    EXPECT_FALSE(m_window->IsCloseButtonEnabled());
    EXPECT_FALSE(m_window->IsMinimizeButtonEnabled());
    EXPECT_FALSE(m_window->IsMaximizeButtonEnabled());
    m_window->EnableControls(true);
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
    EXPECT_TRUE(m_window->IsMaximizeButtonEnabled());
}

}  // namespace
