// The styled text view under the real pointer and keyboard: hover and focus
// colours on the screen (none for hover beside a line-number column), clicks
// on the column and the strip that focus the main text and select nothing,
// and user actions switched off against the user's events and against real
// clicks and keys.
#include <utility>

#include <gtest/gtest.h>

#include "../textentry/TextEntryKit.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomStyledTextCtrl.h"

namespace {

using namespace TextEntryKit;

// The expected screen colours as plain numbers, not taken from the style objects, so a changed
// style shows up as a failure. Frame means the outer edge of the view, inner the panel around the
// text.
const wxColour kFrameRest(100, 100, 100);
const wxColour kFrameFocused(0, 135, 170);
const wxColour kInnerRest(0, 0, 0);
const wxColour kInnerHover(6, 20, 22);

// Builds views, moves the real pointer over them and compares screen colours. Send is the other
// way in: it hands an event straight to the text without pointer or keyboard.
class StyledInput : public InputFixture {
protected:
    wxCustomStyledTextCtrl* View(int style, bool lineNumbers, const wxPoint& pos)
    {
        auto* view = new wxCustomStyledTextCtrl(m_panel, wxID_ANY, pos, wxSize(260, 120),
                                                Chroma::wxCustomStyledTextCtrlStyle(style), wxDefaultValidator, m_font,
                                                4, lineNumbers);
        // Counts the pointer's arrivals for Enter. Skip is essential: without it this handler
        // would consume the event and the view's own hover handling would not see it.
        view->GetStyledTextCtrl()->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) {
            ++m_enters;
            e.Skip();
        });
        return view;
    }
    // The frame at the middle of the left edge; the inner panel in the
    // strip above the text (the border).
    static ::testing::AssertionResult Shows(wxCustomStyledTextCtrl* view, const wxColour& frame, const wxColour& inner,
                                            const std::string& what)
    {
        wxStyledTextCtrl* text = view->GetStyledTextCtrl();
        // The text's position is relative to the inner panel; adding (1, 1) turns it into the
        // view's coordinates. For a text at (4, 4) and 200 wide the point is (105, 3), two pixels
        // above its top edge and thus in the strip.
        const wxPoint above = text->GetPosition() + wxPoint(1, 1) + wxPoint(text->GetSize().x / 2, -2);
        return ShowsColours(view, {{wxPoint(0, view->GetSize().y / 2), frame}, {above, inner}}, what);
    }
    ::testing::AssertionResult PointAt(wxWindow* window, const wxPoint& offset)
    {
        return MovePointer(window->GetScreenPosition() + offset);
    }
    ::testing::AssertionResult Enter(wxCustomStyledTextCtrl* view)
    {
        // Taken before the move, so that only a new arrival counts. The pointer must start outside
        // this text, or no enter event comes and the wait fails. The counter is shared by the
        // views of a test.
        const int enters = m_enters;
        wxStyledTextCtrl* text = view->GetStyledTextCtrl();
        if (!PointAt(text, wxPoint(text->GetSize().x / 2, text->GetSize().y / 2)))
            return ::testing::AssertionFailure() << "the pointer did not move";
        return TestSupport::WaitUntil([&] { return m_enters > enters; }, "the enter event");
    }

    // The event as the toolkit sends it to the styled text.
    static void Send(wxCustomStyledTextCtrl* view, wxEvent& event)
    {
        // The object and the id are set to the text's, so handlers see the event as its own.
        // ProcessEvent runs them before it returns, so callers can check the outcome at once
        // without waiting.
        wxStyledTextCtrl* text = view->GetStyledTextCtrl();
        event.SetEventObject(text);
        event.SetId(text->GetId());
        text->GetEventHandler()->ProcessEvent(event);
    }

    // Copied when the fixture is constructed, once for each test, so the style fonts must exist by
    // then.
    wxFont m_font = Chroma::Fonts::font_command;
    int m_enters = 0;
};

// Covers the states in turn: rest, hover, focus, both together, and rest again. Focus wins over
// hover, and a view with a column shows no hover.
TEST_F(StyledInput, HoverAndFocusColours)
{
    // The views lie one above the other without overlapping (y 20 to 140 and 160 to 280), so
    // entering one means leaving the other.
    wxCustomStyledTextCtrl* plain = View(3, false, wxPoint(20, 20));
    wxCustomStyledTextCtrl* withColumn = View(2, true, wxPoint(20, 160));
    withColumn->AppendText("a\nb\n");
    Start();
    EXPECT_TRUE(Shows(plain, kFrameRest, kInnerRest, "at rest"));
    EXPECT_TRUE(Enter(plain));
    EXPECT_TRUE(Shows(plain, kFrameRest, kInnerHover, "under the pointer"));
    // This one move serves two checks: it takes the pointer off the plain view and puts it over
    // the one with the column.
    EXPECT_TRUE(Enter(withColumn));
    EXPECT_TRUE(Shows(plain, kFrameRest, kInnerRest, "the pointer gone"));
    EXPECT_TRUE(Shows(withColumn, kFrameRest, kInnerRest, "no hover beside a column"));

    plain->GetStyledTextCtrl()->SetFocus();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return plain->GetStyledTextCtrl()->HasFocus(); }, "the focus"));
    EXPECT_TRUE(Shows(plain, kFrameFocused, kInnerRest, "focused"));
    // The pointer was still over the other view, so the check above saw focus alone; this one sees
    // focus and hover together, and the inner panel stays black.
    EXPECT_TRUE(Enter(plain));
    EXPECT_TRUE(Shows(plain, kFrameFocused, kInnerRest, "focused under the pointer"));
    // The pointer goes first; were it still over the text when the focus left, the hover colour
    // could appear where rest is expected.
    ParkPointer();
    FocusSink();
    EXPECT_TRUE(Shows(plain, kFrameRest, kInnerRest, "the focus gone"));
}

TEST_F(StyledInput, AClickOnTheColumnOrTheStripFocusesTheTextAndSelectsNothing)
{
    wxCustomStyledTextCtrl* view = View(2, true, wxPoint(20, 20));
    view->SetValue("first\nsecond\nthird\n");
    // The column is a view of the same class with its own text control, so its selection and caret
    // can be read separately from the main text's.
    wxCustomStyledTextCtrl* column = view->getLineNumberTextCtrl();
    column->SetValue("1\n2\n3\n");
    Start();
    wxStyledTextCtrl* numbers = column->GetStyledTextCtrl();
    wxStyledTextCtrl* text = view->GetStyledTextCtrl();
    wxPanel* spacer = view->GetCustomStyledTextCtrlSpacer();
    const struct {
        const char* name;
        wxWindow* target;
        // Position 2 is the digit 2 at the start of the second line, since "1\n" takes up
        // positions 0 and 1. The extra (2, 4) moves the point from the corner into the character.
        wxPoint at;
    } clicks[] = {
        {"the column", numbers, numbers->PointFromPosition(2) + wxPoint(2, 4)},
        {"the strip", spacer, wxPoint(2, spacer->GetSize().y / 2)},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.name);
        // Takes the focus away at the start of each round; otherwise the focus won by the first
        // click would satisfy the second round.
        FocusSink();
        ASSERT_TRUE(PointAt(c.target, c.at));
        m_input.MouseDown();
        ASSERT_TRUE(PointAt(c.target, c.at + wxPoint(0, 30)));  // a drag that would select
        m_input.MouseUp();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return text->HasFocus(); }, "the main text's focus"));
        EXPECT_EQ(numbers->GetSelectionStart(), numbers->GetSelectionEnd());
        // A click that reached the column would have moved its caret to the second line, at
        // position 2 or beyond.
        EXPECT_EQ(numbers->GetCurrentPos(), 0);
        EXPECT_TRUE(Shows(view, kFrameFocused, kInnerRest, "focused"));
    }
}

// Sends the same events with user actions off and then on. The second half shows that the events
// do have an effect, so the first half does not pass merely because they do nothing.
TEST_F(StyledInput, WithoutUserActionsTheUsersEventsAreSwallowedAndTheProgramsChangesShow)
{
    wxCustomStyledTextCtrl* view = View(3, false, wxPoint(20, 20));
    wxStyledTextCtrl* text = view->GetStyledTextCtrl();
    wxWindow* inner = text->GetParent();
    Start();
    int menus = 0;
    // Context menu events travel up to parent windows when no handler takes them, so a count on
    // the panel tells whether the view let one out.
    m_panel->Bind(wxEVT_CONTEXT_MENU, [&](wxContextMenuEvent&) { ++menus; });

    // What each of the user's events does when it reaches the styled text.
    const auto user = [&] {
        // Starts the caret at 2 so that each outcome is distinct: a click on the first character
        // takes it to 0, the right arrow to 3, and a swallowed event leaves it at 2.
        text->GotoPos(2);
        wxMouseEvent left(wxEVT_LEFT_DOWN);
        left.SetPosition(text->PointFromPosition(0) + wxPoint(1, 2));
        Send(view, left);
        // The release completes the click, so the text is not left in the middle of a drag when
        // the key follows.
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(left.GetPosition());
        Send(view, up);
        const int afterClick = text->GetCurrentPos();
        // Puts the caret back, so the result for the key does not depend on what the click did.
        text->GotoPos(2);
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_RIGHT;
        Send(view, key);
        const int afterKey = text->GetCurrentPos();
        wxContextMenuEvent menu(wxEVT_CONTEXT_MENU);
        Send(view, menu);
        return std::make_pair(afterClick, afterKey);
    };

    view->SetValue("hello");
    view->SetEnabledUserAction(false);
    // Both numbers are still 2: neither the click nor the key moved the caret.
    EXPECT_EQ(user(), std::make_pair(2, 2));
    EXPECT_EQ(menus, 0);
    // Neither the pointer nor the focus change the colours.
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    Send(view, enter);
    wxFocusEvent focus(wxEVT_SET_FOCUS);
    Send(view, focus);
    // Reads the windows' background colours and not the screen, which needs no repaint because
    // Send has already run the handlers.
    EXPECT_EQ(inner->GetBackgroundColour(), wxColour(0, 0, 0));
    EXPECT_EQ(view->GetBackgroundColour(), wxColour(100, 100, 100));
    // The switch holds back the user only; the program can still replace the text.
    view->SetValue("changed");
    EXPECT_EQ(view->GetValue(), "changed");

    view->SetEnabledUserAction(true);
    Send(view, enter);
    EXPECT_EQ(inner->GetBackgroundColour(), wxColour(6, 20, 22));
    // With "changed" as the text, the click reaches 0 and the right arrow goes from 2 to 3.
    EXPECT_EQ(user(), std::make_pair(0, 3));
    EXPECT_EQ(menus, 1);
    // Focus replaces the hover colour set above: the inner panel goes back to black and the frame
    // turns blue.
    Send(view, focus);
    EXPECT_EQ(inner->GetBackgroundColour(), wxColour(0, 0, 0));
    EXPECT_EQ(view->GetBackgroundColour(), wxColour(0, 135, 170));
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    Send(view, lost);
    EXPECT_EQ(view->GetBackgroundColour(), wxColour(100, 100, 100));
}

TEST_F(StyledInput, WithoutUserActionsRealClicksAndKeysDoNothing)
{
    wxCustomStyledTextCtrl* view = View(3, false, wxPoint(20, 20));
    view->SetValue("hello");
    wxStyledTextCtrl* text = view->GetStyledTextCtrl();
    Start();
    text->SetFocus();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return text->HasFocus(); }, "the focus"));
    // Leaves the caret after "hello", so that the marker typed later lands at the end unless
    // something has moved it.
    text->GotoPos(5);
    FocusSink();
    EXPECT_TRUE(Shows(view, kFrameRest, kInnerRest, "at rest"));

    view->SetEnabledUserAction(false);
    // Aims at position 1. A click that got through would move the caret there, and the marker
    // would then give "hqello".
    ASSERT_TRUE(PointAt(text, text->PointFromPosition(1) + wxPoint(1, 4)));
    m_input.MouseClick();
    m_input.MouseClick(wxMOUSE_BTN_RIGHT);
    // The clicks are not expected to give the focus, so the program sets it; otherwise the keys
    // would go to another window and prove nothing.
    text->SetFocus();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return text->HasFocus(); }, "the focus"));
    m_input.Text("xyz");
    // A marker that gets through once user actions are back: every key
    // before it has been handled.
    TestSupport::ProcessPendingEvents();
    view->SetEnabledUserAction(true);
    m_input.Text("q");
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return view->GetValue().Contains("q"); }, "the marker key"));
    // Covers clicks and keys at once: leaked keys would give "helloxyzq", and a moved caret would
    // put the q elsewhere.
    EXPECT_EQ(view->GetValue(), "helloq");
    // The colours stayed at rest while the user could do nothing.
    view->SetEnabledUserAction(false);
    // The text still has the focus from before, so it is taken away and given back; a fresh focus
    // event then arrives with user actions off.
    FocusSink();
    text->SetFocus();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return text->HasFocus(); }, "the focus"));
    EXPECT_TRUE(Shows(view, kFrameRest, kInnerRest, "focused without user actions"));
    view->SetValue("still set");
    EXPECT_EQ(view->GetValue(), "still set");
}

}  // namespace
