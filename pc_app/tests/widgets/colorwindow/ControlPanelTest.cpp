// The colour-window control panel in a test frame that plays the owner,
// with its own storage: the repeating up and down buttons under the real
// pointer, the spin fields, placement and storage of the patch window, the
// enabling, both layouts and the screenshot.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "ColorKit.h"
#include "core/DisplayUtils.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/TestCatalog.h"
#include "support/WaitUntil.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/FormColorWnd.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxBarSeparatorPanel.h"
#include "widgets/wxColorWinButton.h"
#include "widgets/wxCustomSpinCtrl.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxDownButton.h"
#include "widgets/wxRoundedPanel.h"
#include "widgets/wxUpButton.h"

namespace {

using Chroma::CustomColor;
using Chroma::FormColorWnd;
using namespace std::chrono_literals;

// Builds a frame with a layout 1 panel for each test. The storage members reach the panel only
// through UseStorage(), so a test that does not call it runs the panel without storage. They
// belong to the fixture and therefore outlive the panel that holds their addresses.
class ControlPanelTest : public ::testing::Test {
protected:
    void SetUp() override { Build(1); }
    void TearDown() override
    {
        // The override points to vectors local to the test body, which are gone by now, so it is
        // dropped before the windows are taken down.
        DisplayUtils::SetDisplaysForTesting(nullptr);
        // The panel is a child of the owner, and so is an open patch window, so both go with it.
        m_owner->Destroy();
        TestSupport::ProcessPendingEvents();
    }

    // Replaces m_owner and m_panel without destroying the old ones, so a test that builds again
    // must call m_owner->Destroy() first. The owner is passed twice: as the parent window and as
    // the owner the panel serves.
    void Build(long layout)
    {
        m_owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(10, 40), wxSize(1900, 120));
        m_owner->SetBackgroundColour(CustomColor::Black);
        m_panel = new ColorWindowControlPanel(m_owner, m_owner, wxID_ANY, wxPoint(0, 0), wxSize(1900, 63), layout);
        m_owner->Show();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_owner->IsShownOnScreen(); }, "the owner on the screen"));
    }

    // Reads the colour back from the three spin fields, so the tests compare what the user sees in
    // them and not a value the panel holds internally.
    wxColour Fields() const
    {
        return wxColour(m_panel->GetSpin(0)->GetValue(), m_panel->GetSpin(1)->GetValue(),
                        m_panel->GetSpin(2)->GetValue());
    }

    // Hands the panel the addresses of the members. It reads its starting values from them and
    // later writes moves, resizes and colours back, so a test sets the members before this call
    // and looks at them afterwards.
    void UseStorage()
    {
        m_panel->SetLastSizePosition(&m_size, &m_position);
        m_panel->SetLastColor(&m_colour);
    }

    wxFrame* m_owner = nullptr;
    ColorWindowControlPanel* m_panel = nullptr;
    // Defaults for tests that set nothing themselves. The white colour is why a field that is not
    // edited reads 255 after UseStorage().
    wxSize m_size{400, 300};
    wxPoint m_position{500, 300};
    wxColour m_colour{255, 255, 255};
    wxUIActionSimulator m_sim;
};

// The button's first step at once, the others from the timers, the other
// button disabled while one is held.
struct HoldCase {
    // Selects the held button; the opposite one is then expected to be disabled.
    bool up;
    wxColour start;
    wxColour limitReached;  // red at its limit, green untouched
    int blueAfter;          // blue keeps stepping past red's limit
};

// Each channel stops at its own limit while the others go on. Up from (250, 255, 0), five steps
// give (255, 255, 5) and four more bring blue to 9 with red still at 255. Down from (5, 0, 255),
// five steps give (0, 0, 250) and four more bring blue to 246.
TEST_F(ControlPanelTest, HoldingAButtonRepeatsUntilEachChannelsLimit)
{
    const HoldCase cases[] = {
        {true, wxColour(250, 255, 0), wxColour(255, 255, 5), 9},
        {false, wxColour(5, 0, 255), wxColour(0, 0, 250), 246},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.up ? "up" : "down");
        m_panel->SetInitialColor(c.start);
        // The two buttons have different classes, so one branch is cast to wxWindow* to give the
        // conditional expression a common type.
        wxWindow* held = c.up ? static_cast<wxWindow*>(m_panel->GetUpButton()) : m_panel->GetDownDown();
        wxWindow* other = c.up ? static_cast<wxWindow*>(m_panel->GetDownDown()) : m_panel->GetUpButton();
        ASSERT_TRUE(ColorKit::MovePointer(m_sim, ColorKit::ScreenCentre(held)));
        m_sim.MouseDown();
        bool greenChanged = false;
        // Called on each poll, it latches a change of green, so even one that is undone before the
        // end of the hold is remembered.
        const auto watch = [&] {
            greenChanged = greenChanged || Fields().Green() != c.start.Green();
            return false;
        };
        // This match lasts for a single step, as blue moves on with the next one, so the condition
        // has to be polled at least once between two steps.
        ASSERT_TRUE(TestSupport::WaitUntil(
            [&] {
                watch();
                return Fields() == c.limitReached;
            },
            "red at its limit"));
        EXPECT_FALSE(other->IsEnabled());
        ASSERT_TRUE(TestSupport::WaitUntil(
            [&] {
                watch();
                return Fields().Blue() == c.blueAfter;
            },
            "blue stepping on"));
        // Blue may step again between the last poll and this release. Only red is therefore
        // compared with a fixed value below, and the rest with the fields as read after the
        // release.
        m_sim.MouseUp();
        // The other button coming back shows that the panel has handled the release, so the fields
        // read after this are final.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return other->IsEnabled(); }, "the other button enabled again"));
        EXPECT_FALSE(greenChanged);
        EXPECT_EQ(Fields().Red(), c.limitReached.Red());
        const wxColour released = Fields();
        ASSERT_TRUE(ColorKit::RunFor(300ms));
        EXPECT_EQ(Fields(), released) << "stepped on after the release";
    }
}

// The click steps each channel once, from 100 to 101 or 99. The double click adds two steps,
// ending at 103 or 97, so its second press has to count like the first.
TEST_F(ControlPanelTest, ShortPressStepsOnceAndDoubleClickTwice)
{
    for (bool up : {true, false}) {
        SCOPED_TRACE(up ? "up" : "down");
        const int d = up ? 1 : -1;
        m_panel->SetInitialColor(wxColour(100, 100, 100));
        wxWindow* button = up ? static_cast<wxWindow*>(m_panel->GetUpButton()) : m_panel->GetDownDown();
        ASSERT_TRUE(ColorKit::MovePointer(m_sim, ColorKit::ScreenCentre(button)));
        m_sim.MouseClick();
        ASSERT_TRUE(
            TestSupport::WaitUntil([&] { return Fields() == wxColour(100 + d, 100 + d, 100 + d); }, "one step"));
        // Longer than the first repeat's 500 ms: a released button no longer repeats.
        ASSERT_TRUE(ColorKit::RunFor(700ms));
        EXPECT_EQ(Fields(), wxColour(100 + d, 100 + d, 100 + d));
        m_sim.MouseDblClick();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return Fields() == wxColour(100 + 3 * d, 100 + 3 * d, 100 + 3 * d); },
                                           "two more steps"));
        // Waits past the first repeat again, since the second press of the double click could have
        // left a timer running too.
        ASSERT_TRUE(ColorKit::RunFor(700ms));
        EXPECT_EQ(Fields(), wxColour(100 + 3 * d, 100 + 3 * d, 100 + 3 * d));
        // Each press disables the opposite button, so both must be enabled again once the clicks
        // are over.
        EXPECT_TRUE(m_panel->GetUpButton()->IsEnabled());
        EXPECT_TRUE(m_panel->GetDownDown()->IsEnabled());
    }
}

TEST_F(ControlPanelTest, LeavingTheHeldButtonActsAsARelease)
{
    m_panel->SetInitialColor(wxColour(10, 10, 10));
    ASSERT_TRUE(ColorKit::MovePointer(m_sim, ColorKit::ScreenCentre(m_panel->GetUpButton())));
    m_sim.MouseDown();
    // 13 is three steps from 10. The press itself accounts for one, so the repeat timer must have
    // run.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return Fields().Red() >= 13; }, "repeating"));
    // Over the show button the pointer has left the up button; X keeps the
    // grab, GTK still reports the leave.
    ASSERT_TRUE(ColorKit::MovePointer(m_sim, ColorKit::ScreenCentre(m_panel->GetShowButton())));
    // The mouse button is still physically down here, so the down button can only have been
    // enabled by the pointer leaving.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_panel->GetDownDown()->IsEnabled(); }, "the release"));
    const wxColour left = Fields();
    ASSERT_TRUE(ColorKit::RunFor(300ms));
    EXPECT_EQ(Fields(), left);
    // Releases the real mouse button, which would otherwise stay pressed into the next test; the
    // events are handled while the panel still exists.
    m_sim.MouseUp();
    TestSupport::ProcessPendingEvents();
}

// The release after EnableControls(false) goes to a disabled button, so the repeat cannot depend
// on it to stop. Disabling has to end the repeat by itself.
TEST_F(ControlPanelTest, DisablingTheControlsWhileAButtonIsHeldEndsTheRepeat)
{
    m_panel->SetInitialColor(wxColour(10, 10, 10));
    ASSERT_TRUE(ColorKit::MovePointer(m_sim, ColorKit::ScreenCentre(m_panel->GetUpButton())));
    m_sim.MouseDown();
    // 12 takes a second step, which comes from the timer, so the repeat is known to be active when
    // the controls are disabled.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return Fields().Red() >= 12; }, "repeating"));
    m_panel->EnableControls(false);
    // Read straight after disabling, with no event loop in between, so no timer step can slip in
    // before the value is taken.
    const wxColour disabled = Fields();
    m_sim.MouseUp();
    ASSERT_TRUE(ColorKit::RunFor(400ms));
    EXPECT_EQ(Fields(), disabled) << "the repeat went on while the controls were disabled";
    m_panel->EnableControls(true);
}

// An edit of one field must reach the stored colour, the patch on the screen and the show button's
// swatch. Green is not typed, so it keeps the 255 of the stored white until the arrows are used.
TEST_F(ControlPanelTest, FieldChangesApplyToSwatchStorageAndPatch)
{
    UseStorage();
    m_panel->ShowColorWindow(false);
    FormColorWnd* window = m_panel->GetColorWindow();
    ASSERT_NE(window, nullptr);
    // Text typed into a field.
    m_panel->GetSpin(0)->GetTextCtrl()->SetValue("17");
    m_panel->GetSpin(2)->GetTextCtrl()->SetValue("200");
    EXPECT_EQ(m_colour, wxColour(17, 255, 200));
    EXPECT_TRUE(ColorKit::ScreenShows(window->GetColorPanel(), wxColour(17, 255, 200)));
    // A step of the green field's arrows, as the toolkit reports it.
    wxSpinButton* arrows = m_panel->GetSpin(1)->GetSpinButton();
    // One arrow step arrives as two events, the direction and then the general one. Together they
    // must lower green once, from 255 to 254.
    for (wxEventType type : {wxEVT_SPIN_DOWN, wxEVT_SPIN}) {
        wxSpinEvent event(type, arrows->GetId());
        event.SetEventObject(arrows);
        arrows->ProcessWindowEvent(event);
    }
    EXPECT_EQ(m_panel->GetSpin(1)->GetTextCtrl()->GetValue(), "254");
    EXPECT_EQ(m_colour, wxColour(17, 254, 200));
    EXPECT_TRUE(ColorKit::ScreenShows(window->GetColorPanel(), wxColour(17, 254, 200)));
    // The show button's swatch: the colour stands on the screen inside it.
    const wxImage button = TestSupport::CaptureWindow(m_panel->GetShowButton());
    // Counts the pixels that match the colour exactly; more than 20 are asked for so that a few
    // stray matches do not pass as a swatch.
    int hits = 0;
    for (int y = 0; y < button.GetHeight(); ++y)
        for (int x = 0; x < button.GetWidth(); ++x)
            hits += button.GetRed(x, y) == 17 && button.GetGreen(x, y) == 254 && button.GetBlue(x, y) == 200;
    EXPECT_GT(hits, 20) << "no swatch of the colour on the show button";
}

// The stored colour is set before the panel gets its address, so the fields must take it over. The
// second check makes sure that filling the three fields one after another leaves no partly updated
// colour in the storage.
TEST_F(ControlPanelTest, StoredColourFillsTheFields)
{
    m_colour = wxColour(1, 2, 3);
    UseStorage();
    EXPECT_EQ(Fields(), wxColour(1, 2, 3));
    EXPECT_EQ(m_colour, wxColour(1, 2, 3));
}

// A stored place that lies on no display is given up together with its size: the window opens at
// 690 x 548 in the middle of the primary display, and the storage takes over that new place.
TEST_F(ControlPanelTest, PositionOnAGoneDisplayOpensCentredOnThePrimary)
{
    const std::vector<DisplayInfo> displays = {
        {wxRect(0, 0, 1920, 1080), wxRect(0, 0, 1920, 1080), true},
        {wxRect(1920, 0, 1280, 1024), wxRect(1920, 0, 1280, 1024), false},
    };
    DisplayUtils::SetDisplaysForTesting(&displays);
    m_position = wxPoint(2100, 200);
    m_size = wxSize(300, 200);
    UseStorage();
    // x 2100 lies in the second display's range of 1920 to 3199, which gives index 1.
    EXPECT_EQ(m_panel->GetDisplayIndex(), 1);
    // The second display is unplugged.
    const std::vector<DisplayInfo> one = {displays[0]};
    // The override holds a pointer, so this vector has to stay alive while the panel uses it. With
    // only the first display left, x 2100 is outside.
    DisplayUtils::SetDisplaysForTesting(&one);
    m_panel->ShowColorWindow(false);
    FormColorWnd* window = m_panel->GetColorWindow();
    ASSERT_NE(window, nullptr);
    // On 1920 x 1080 this is (615, 266).
    const wxPoint centred((1920 - 690) / 2, (1080 - 548) / 2);
    EXPECT_EQ(window->GetSize(), wxSize(690, 548));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return window->GetPosition() == centred; }, "the centred window"));
    EXPECT_EQ(m_size, wxSize(690, 548));
    EXPECT_EQ(m_position, centred);
    EXPECT_FALSE(m_panel->GetShowButton()->IsEnabled());
    EXPECT_TRUE(m_panel->isColorWindowOpen());
}

// The first 1920 columns are described as two displays of 960 each, so the real window can cross a
// display border on a single screen. x 200 and 300 belong to display 0, x 1000 to display 1.
TEST_F(ControlPanelTest, MovesResizesAndCloseAreWrittenBack)
{
    const std::vector<DisplayInfo> displays = {
        {wxRect(0, 0, 960, 1080), wxRect(0, 0, 960, 1080), true},
        {wxRect(960, 0, 960, 1080), wxRect(960, 0, 960, 1080), false},
    };
    DisplayUtils::SetDisplaysForTesting(&displays);
    m_position = wxPoint(200, 300);
    m_size = wxSize(320, 240);
    UseStorage();
    m_panel->SetInitialColor(wxColour(250, 255, 0));
    m_panel->ShowColorWindow(false);
    FormColorWnd* window = m_panel->GetColorWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return window->GetPosition() == wxPoint(200, 300); }, "stored place"));
    EXPECT_EQ(window->GetSize(), wxSize(320, 240));
    EXPECT_TRUE(ColorKit::ScreenShows(window->GetColorPanel(), wxColour(250, 255, 0)));

    window->Move(wxPoint(1000, 250));
    // The panel writes the position when the move event arrives, so the storage is polled.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_position == wxPoint(1000, 250); }, "the move stored"));
    EXPECT_EQ(m_panel->GetDisplayIndex(), 1);
    window->SetSize(wxSize(360, 280));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_size == wxSize(360, 280); }, "the resize stored"));

    // A second show only disables the button again.
    m_panel->GetShowButton()->SetEnabled(true);
    m_panel->ShowColorWindow(true);
    EXPECT_EQ(m_panel->GetColorWindow(), window);
    EXPECT_FALSE(m_panel->GetShowButton()->IsEnabled());

    window->Move(wxPoint(300, 310));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_position == wxPoint(300, 310); }, "the move stored"));
    // The weak reference turns null once the window is really deleted. The panel forgets its
    // pointer at once, while the deletion itself is left to the event loop, hence the wait at the
    // end.
    wxWeakRef<FormColorWnd> weak(window);
    m_panel->CloseColorWindow();
    EXPECT_EQ(m_panel->GetColorWindow(), nullptr);
    EXPECT_FALSE(m_panel->isColorWindowOpen());
    EXPECT_TRUE(m_panel->GetShowButton()->IsEnabled());
    EXPECT_EQ(m_panel->GetDisplayIndex(), 0);
    // Closing must leave the last moved position in the storage for the next opening.
    EXPECT_EQ(m_position, wxPoint(300, 310));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !weak; }, "the window destroyed"));
}

// Without a call to SetColorWindowStyle the window stays on top. The new style is set while no
// window is open and checked on the next one created.
TEST_F(ControlPanelTest, WindowTakesTheStyleTheOwnerSet)
{
    m_panel->ShowColorWindow(false);
    ASSERT_NE(m_panel->GetColorWindow(), nullptr);
    EXPECT_TRUE(m_panel->GetColorWindow()->HasFlag(wxSTAY_ON_TOP));
    EXPECT_EQ(m_panel->GetColorWindow()->GetParent(), m_owner);
    // No translation catalogue is in place here, so the title is the message key itself.
    EXPECT_EQ(m_panel->GetColorWindow()->GetTitle(), "COLOR_TITLE");
    m_panel->CloseColorWindow();
    ASSERT_EQ(m_panel->GetColorWindow(), nullptr);
    m_panel->SetColorWindowStyle(wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT);
    m_panel->ShowColorWindow(false);
    ASSERT_NE(m_panel->GetColorWindow(), nullptr);
    EXPECT_TRUE(m_panel->GetColorWindow()->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_FALSE(m_panel->GetColorWindow()->HasFlag(wxSTAY_ON_TOP));
    // Without storage the window keeps 690 x 548, centred on its owner.
    EXPECT_EQ(m_panel->GetColorWindow()->GetSize(), wxSize(690, 548));
}

// Closes the window by a real click on its own button, which must leave the panel in the same
// state as CloseColorWindow(): no window pointer and the show button enabled.
TEST_F(ControlPanelTest, CloseButtonOfTheWindowClosesIt)
{
    UseStorage();
    m_panel->ShowColorWindow(false);
    FormColorWnd* window = m_panel->GetColorWindow();
    ASSERT_NE(window, nullptr);
    wxWeakRef<FormColorWnd> weak(window);
    wxWindow* close = window->FindWindow(wxCustomFrame::kCloseButtonId);
    ASSERT_NE(close, nullptr);
    // The button must be on the screen before its centre is worked out and the pointer sent there.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return close->IsShownOnScreen(); }, "the close button"));
    ASSERT_TRUE(ColorKit::MovePointer(m_sim, ColorKit::ScreenCentre(close)));
    m_sim.MouseClick();
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !weak; }, "the window destroyed"));
    EXPECT_TRUE(m_panel->GetShowButton()->IsEnabled());
    EXPECT_EQ(m_panel->GetColorWindow(), nullptr);
}

// Captions are told apart by colour, grey when disabled and white when enabled, while the fields
// and buttons are checked for their enabled state. With no window open, enabling also brings back
// the show button.
TEST_F(ControlPanelTest, EnableControlsGreysCaptionsAndDisablesTheControls)
{
    m_panel->EnableControls(false);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(m_panel->GetChannelCaption(c)->GetForegroundColour(), CustomColor::CustomGray2);
        EXPECT_FALSE(m_panel->GetSpin(c)->IsEnabled());
    }
    EXPECT_FALSE(m_panel->GetUpButton()->IsEnabled());
    EXPECT_FALSE(m_panel->GetDownDown()->IsEnabled());
    EXPECT_FALSE(m_panel->GetShowButton()->IsEnabled());
    m_panel->EnableControls(true);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(m_panel->GetChannelCaption(c)->GetForegroundColour(), CustomColor::White);
        EXPECT_TRUE(m_panel->GetSpin(c)->IsEnabled());
    }
    EXPECT_TRUE(m_panel->GetShowButton()->IsEnabled());
    // With a window open the show button stays disabled; the window follows.
    m_panel->ShowColorWindow(false);
    // Enabling the panel must not enable the show button while the patch window is open, as the
    // window already exists.
    m_panel->EnableControls(true);
    EXPECT_FALSE(m_panel->GetShowButton()->IsEnabled());
    m_panel->EnableControls(false);
    EXPECT_FALSE(m_panel->GetColorWindow()->IsCloseButtonEnabled());
    // Reaches the window's title bar buttons directly, after the panel-wide call above has
    // disabled them.
    m_panel->EnableControlsWindowOnly(true);
    EXPECT_TRUE(m_panel->GetColorWindow()->IsCloseButtonEnabled());
}

// Without an owner the panel creates no child controls, so each call has to return without using
// them. The stored colour must also stay (1, 2, 3) although (4, 5, 6) is passed in.
TEST_F(ControlPanelTest, PanelWithoutOwnerDoesNothing)
{
    auto* orphan = new ColorWindowControlPanel(m_owner, nullptr, wxID_ANY, wxPoint(0, 70), wxSize(100, 40), 1);
    wxSize size(1, 1);
    wxPoint position(1, 1);
    wxColour colour(1, 2, 3);
    orphan->SetLastSizePosition(&size, &position);
    orphan->SetLastColor(&colour);
    orphan->SetInitialColor(wxColour(4, 5, 6));
    orphan->ShowColorWindow(true);
    orphan->EnableControls(false);
    orphan->EnableControlsWindowOnly(false);
    orphan->EnableColorWindow(false);
    orphan->CloseColorWindow();
    EXPECT_FALSE(orphan->isColorWindowOpen());
    EXPECT_EQ(orphan->GetUpButton(), nullptr);
    EXPECT_EQ(orphan->GetChildren().GetCount(), 0u);
    EXPECT_EQ(colour, wxColour(1, 2, 3));
    // Destroyed here, while the locals whose addresses it was given still exist.
    orphan->Destroy();
}

// GetRight() is the last column inside a rectangle, so the free columns between two controls are
// next.x - previous.GetRight() - 1. A control at x 0 with a width of 10 has its right at 9, and a
// neighbour at x 20 leaves a gap of 10.
TEST_F(ControlPanelTest, LayoutOneSizesAndGaps)
{
    m_panel->Layout();
    EXPECT_EQ(m_panel->GetLeftCap()->GetSize(), wxSize(10, 63));
    EXPECT_EQ(m_panel->GetRightCap()->GetSize(), wxSize(8, 63));
    EXPECT_EQ(m_panel->GetSeparator()->GetSize(), wxSize(10, 62));
    EXPECT_EQ(m_panel->GetLeftCap()->GetPosition().x, 0);
    // The right cap ends on the last column of the inner panel, with nothing left over.
    EXPECT_EQ(m_panel->GetRightCap()->GetRect().GetRight(), m_panel->GetInnerPanel()->GetClientSize().x - 1);
    for (int c = 0; c < 3; ++c) {
        // Fitted to the text field and arrows it holds.
        wxCustomSpinCtrl* spin = m_panel->GetSpin(c);
        EXPECT_GE(spin->GetSize().x, spin->GetTextCtrl()->GetSize().x + spin->GetSpinButton()->GetSize().x);
        EXPECT_EQ(m_panel->GetSpin(c)->GetPosition().y, 14);
        EXPECT_EQ(m_panel->GetChannelCaption(c)->GetPosition().y, 22);
        // Each field starts directly after its caption, without a gap.
        EXPECT_EQ(m_panel->GetSpin(c)->GetPosition().x, m_panel->GetChannelCaption(c)->GetRect().GetRight() + 1);
    }
    // The second caption stands between the two fields, so its width is taken off to leave the gap
    // of 10.
    EXPECT_EQ(m_panel->GetSpin(1)->GetPosition().x - m_panel->GetSpin(0)->GetRect().GetRight() - 1 -
                  m_panel->GetChannelCaption(1)->GetSize().x,
              10);
    const wxRect down = m_panel->GetDownDown()->GetRect();
    const wxRect up = m_panel->GetUpButton()->GetRect();
    const wxRect show = m_panel->GetShowButton()->GetRect();
    EXPECT_EQ(down.GetSize(), wxSize(54, 54));
    EXPECT_EQ(show.GetSize(), wxSize(130, 54));
    EXPECT_EQ(down.x - m_panel->GetSpin(2)->GetRect().GetRight() - 1, 25);
    EXPECT_EQ(up.x - down.GetRight() - 1, 10);
    EXPECT_EQ(show.x - up.GetRight() - 1, 25);
    // At y 4 a button of 54 leaves five rows below it in the height of 63.
    EXPECT_EQ(down.y, 4);
    const wxRect label = m_panel->GetColorLabel()->GetRect();
    const wxRect separator = m_panel->GetSeparator()->GetRect();
    EXPECT_EQ(label.y, 22);
    EXPECT_EQ(separator.x - label.GetRight() - 1, 10);
    EXPECT_EQ(m_panel->GetChannelCaption(0)->GetPosition().x - separator.GetRight() - 1, 10);
    // The stretching spacers share the room left and right alike.
    const int leftGap = label.x - m_panel->GetLeftCap()->GetRect().GetRight() - 1;
    const int rightGap = m_panel->GetRightCap()->GetPosition().x - show.GetRight() - 1;
    EXPECT_GT(leftGap, 0);
    // An odd number of spare columns cannot be split evenly, so the two sides may differ by one.
    EXPECT_NEAR(leftGap, rightGap, 1);
}

TEST_F(ControlPanelTest, LayoutTwoSizesAndGaps)
{
    // The layout 1 frame from SetUp goes first, as Build() overwrites the pointer to it. TearDown
    // then destroys the new one.
    m_owner->Destroy();
    Build(2);
    m_panel->Layout();
    EXPECT_EQ(m_panel->GetSeparator(), nullptr);
    EXPECT_EQ(m_panel->GetLeftCap()->GetSize(), wxSize(10, 63));
    EXPECT_EQ(m_panel->GetRightCap()->GetSize(), wxSize(8, 63));
    EXPECT_EQ(m_panel->GetLeftCap()->GetPosition().x, 31);
    // The left cap starts at 31 and is 10 wide, so the inner panel begins right after it at 41.
    EXPECT_EQ(m_panel->GetInnerPanel()->GetPosition().x, 41);
    const wxRect show = m_panel->GetShowButton()->GetRect();
    // The show button is followed by 44 free columns before the right cap.
    EXPECT_EQ(m_panel->GetRightCap()->GetPosition().x - show.GetRight() - 1, 94 - 50);
    const wxRect label = m_panel->GetColorLabel()->GetRect();
    EXPECT_EQ(m_panel->GetChannelCaption(0)->GetPosition().x - label.GetRight() - 1, 120);
    // The label is centred vertically here; halving an odd remainder may put it one row off.
    EXPECT_NEAR(label.y, (m_panel->GetInnerPanel()->GetSize().y - label.height) / 2, 1);
    EXPECT_EQ(m_panel->GetChannelCaption(1)->GetPosition().x - m_panel->GetSpin(0)->GetRect().GetRight() - 1, 10);
    const wxRect down = m_panel->GetDownDown()->GetRect();
    EXPECT_EQ(down.x - m_panel->GetSpin(2)->GetRect().GetRight() - 1, 25);
    EXPECT_EQ(m_panel->GetUpButton()->GetPosition().x - down.GetRight() - 1, 10);
    EXPECT_EQ(show.x - m_panel->GetUpButton()->GetRect().GetRight() - 1, 25);
    // The right cap closes the inner panel: the panel is exactly as wide as the cap's last column
    // plus one.
    EXPECT_EQ(m_panel->GetInnerPanel()->GetSize().x, m_panel->GetRightCap()->GetRect().GetRight() + 1);
}

TEST_F(ControlPanelTest, ScreenshotLayoutOneWithItsPatchOpen)
{
    // The texts a user sees, so that the picture shows the strip as it is.
    const std::string mo = testcatalog::BuildMo({{"COLOR_LABEL", "Color"},
                                                 {"COLOR_RED_SPIN", "R"},
                                                 {"COLOR_GREEN_SPIN", "G"},
                                                 {"COLOR_BLUE_SPIN", "B"},
                                                 {"COLOR_SHOW_BUTTON", "Show"},
                                                 {"COLOR_TITLE", "Color Window"},
                                                 {"OVERALL_CLOSE_BUTTON", "Close"}});
    auto* translations = new wxTranslations;
    translations->SetLoader(new testcatalog::MemoryLoader(mo));
    translations->SetLanguage("ja");
    ASSERT_TRUE(translations->AddCatalog("Vistrel"));
    // wxTranslations::Set() takes ownership, so the object is freed when it is replaced.
    wxTranslations::Set(translations);
    // The destructor also runs when an ASSERT leaves the test early, so the translations do not
    // leak into later tests.
    struct Restore {
        ~Restore() { wxTranslations::Set(nullptr); }
    } restore;
    // The panel from SetUp was built before the catalogue was set, so it is replaced by one built
    // with the texts in place.
    m_owner->Destroy();
    Build(1);
    m_position = wxPoint(300, 250);
    m_size = wxSize(500, 360);
    UseStorage();
    m_panel->SetInitialColor(wxColour(250, 255, 0));
    m_panel->ShowColorWindow(false);
    FormColorWnd* window = m_panel->GetColorWindow();
    ASSERT_NE(window, nullptr);
    // Waits until the patch is painted, so that the picture does not catch an empty window.
    ASSERT_TRUE(ColorKit::ScreenShows(window->GetColorPanel(), wxColour(250, 255, 0)));
    // Parks the pointer below the captured area, so that neither it nor a hover effect appears in
    // the picture.
    ASSERT_TRUE(ColorKit::MovePointer(m_sim, wxPoint(1900, 1060)));
    // The smallest rectangle around both windows, so the strip and its patch appear in one
    // picture.
    const wxRect area = m_owner->GetScreenRect().Union(window->GetScreenRect());
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(area), "colorwindow_panel_layout1"));
}

}  // namespace
