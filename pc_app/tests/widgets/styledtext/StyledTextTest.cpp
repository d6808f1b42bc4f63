// The styled text view driven by the program and by its own events: the
// styles, read-only views that take the program's changes, the maximum
// length of SetValue, the colour setters over styles 0 to 19, the
// line-number column and the wheel zoom undone after the event.
#include <utility>

#include <gtest/gtest.h>

#include "../textentry/TextEntryKit.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomStyledTextCtrl.h"

namespace {

using namespace TextEntryKit;

// Tests act on the wrapping view and read the result back from the wxStyledTextCtrl inside it,
// which GetStyledTextCtrl returns, so a check fails when the wrapper does not pass a setting down.
// Where the two may disagree, as with IsEditable and GetReadOnly, both are asked.
class StyledText : public EntryFixture {
protected:
    // Views are created at the same spot on m_panel, so two views in one test overlap. That does
    // no harm to checks of text and settings, which need no pixels.
    wxCustomStyledTextCtrl* View(int style, bool lineNumbers = false, const wxSize& size = wxSize(300, 150))
    {
        // The panel is the parent and owns the view, so a test need not delete it; the loop over
        // the styles calls Destroy itself.
        return new wxCustomStyledTextCtrl(m_panel, 15051, wxPoint(20, 20), size,
                                          Chroma::wxCustomStyledTextCtrlStyle(style), wxDefaultValidator, m_font, 4,
                                          lineNumbers);
    }
    // Kept as a member so that Styles can compare the face name and point size of the default
    // style with the very font that was passed in.
    wxFont m_font = Chroma::Fonts::font_command;
};

TEST_F(StyledText, Styles)
{
    // One row per style number: window flags that must be present, the wrap mode and whether the
    // text is read-only. Style 7 is expected to look just like style 0, and style 3 is the
    // editable one that wraps.
    const struct {
        int style;
        long flags;
        int wrap;
        bool readOnly;
    } cases[] = {
        {0, wxTE_PROCESS_ENTER | wxTE_RICH | wxTE_NO_VSCROLL, wxSTC_WRAP_NONE, false},
        {1, wxTE_PROCESS_ENTER | wxTE_RICH | wxTE_READONLY | wxTE_NO_VSCROLL, wxSTC_WRAP_NONE, true},
        {2, wxTE_PROCESS_ENTER | wxTE_RICH | wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL, wxSTC_WRAP_WORD, true},
        {3, wxTE_MULTILINE, wxSTC_WRAP_WORD, false},
        {7, wxTE_PROCESS_ENTER | wxTE_RICH | wxTE_NO_VSCROLL, wxSTC_WRAP_NONE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        wxCustomStyledTextCtrl* view = View(c.style);
        wxStyledTextCtrl* text = view->GetStyledTextCtrl();
        // The mask keeps the expected bits and drops the others, so this proves that the listed
        // flags are set, not that further flags are absent.
        EXPECT_EQ(text->GetWindowStyleFlag() & (c.flags | wxBORDER_NONE), c.flags | wxBORDER_NONE);
        EXPECT_EQ(text->GetWrapMode(), c.wrap);
        // After construction the inner read-only flag and the wrapper's answer agree. They are
        // separate sources, though, and part ways once SetEditable is called.
        EXPECT_EQ(text->GetReadOnly(), c.readOnly);
        EXPECT_EQ(view->IsEditable(), !c.readOnly);
        // The caller's ID goes to the inner control, whose events therefore carry 15051. The
        // wrapper must have a different ID, or a lookup by ID could find the wrong window.
        EXPECT_EQ(text->GetId(), 15051);
        EXPECT_NE(view->GetId(), 15051);
        // White on black, the selection deep blue, the font on the default
        // style, no built-in context menu.
        EXPECT_EQ(text->StyleGetForeground(wxSTC_STYLE_DEFAULT), wxColour(255, 255, 255));
        EXPECT_EQ(text->StyleGetBackground(wxSTC_STYLE_DEFAULT), wxColour(0, 0, 0));
        // Styles 0 and 19 are the two ends of the range that the colour setters cover, so they
        // stand for the styles between them.
        EXPECT_EQ(text->StyleGetForeground(0), wxColour(255, 255, 255));
        EXPECT_EQ(text->StyleGetBackground(19), wxColour(0, 0, 0));
        EXPECT_EQ(text->StyleGetFaceName(wxSTC_STYLE_DEFAULT), m_font.GetFaceName());
        EXPECT_EQ(text->StyleGetSize(wxSTC_STYLE_DEFAULT), m_font.GetPointSize());
        EXPECT_EQ(view->GetBackgroundColour(), wxColour(100, 100, 100));
        // Without line numbers neither the column nor the strip exists, and both getters return
        // null; callers have to check before using them.
        EXPECT_EQ(view->GetCustomStyledTextCtrlLine(), nullptr);
        EXPECT_EQ(view->GetCustomStyledTextCtrlSpacer(), nullptr);
        view->Destroy();
    }
}

TEST_F(StyledText, AReadOnlyViewTakesTheProgramsChangesAndStaysReadOnly)
{
    wxCustomStyledTextCtrl* view = View(2);
    wxStyledTextCtrl* text = view->GetStyledTextCtrl();
    // Scintilla refuses changes while its read-only flag is set, so SetValue, AppendText and
    // ClearAll must lift the flag for the change and set it again. The GetReadOnly checks after
    // them catch a flag left open.
    view->SetValue("first\n");
    view->AppendText("second\n");
    EXPECT_EQ(view->GetValue(), "first\nsecond\n");
    // Two newlines make three lines: the empty line after the last newline counts too.
    EXPECT_EQ(view->GetNumberOfLines(), 3);
    EXPECT_TRUE(text->GetReadOnly());
    // Nothing the user's editing path does gets in.
    text->AddText("typed");
    EXPECT_EQ(view->GetValue(), "first\nsecond\n");
    view->ClearAll();
    EXPECT_TRUE(view->IsEmpty());
    EXPECT_TRUE(text->GetReadOnly());

    // SetEditable switches the flag of the inner control and leaves the style alone. To learn
    // whether text can be entered right now, ask GetReadOnly of the inner control.
    view->SetEditable(true);
    EXPECT_FALSE(text->GetReadOnly());
    EXPECT_FALSE(view->IsEditable());  // answered from the style
    view->SetEditable(false);

    wxCustomStyledTextCtrl* input = View(3);
    input->SetValue("a");
    input->AppendText("b");
    EXPECT_EQ(input->GetValue(), "ab");
    EXPECT_TRUE(input->IsEditable());
    EXPECT_FALSE(input->GetStyledTextCtrl()->GetReadOnly());
    // Blanks, a newline and a tab count as empty, so IsEmpty being true does not mean that the
    // text has length zero.
    input->SetValue("  \n\t");
    EXPECT_TRUE(input->IsEmpty());
}

TEST_F(StyledText, SetValueKeepsTheMaximumLengthAppendTextDoesNotCut)
{
    wxCustomStyledTextCtrl* view = View(2);
    // The limit has to be set before SetValue to have an effect on it. Of the 15 characters the
    // first 10 stay; AppendText then adds its 5 in full, which makes 15 again.
    view->SetMaxLength(10);
    view->SetValue("123456789012345");
    EXPECT_EQ(view->GetValue(), "1234567890");
    view->AppendText("ABCDE");
    EXPECT_EQ(view->GetValue(), "1234567890ABCDE");
    view->SetValue("short");
    EXPECT_EQ(view->GetValue(), "short");
}

TEST_F(StyledText, ColourSettersReachStylesZeroToNineteen)
{
    wxCustomStyledTextCtrl* view = View(3);
    wxStyledTextCtrl* text = view->GetStyledTextCtrl();
    const wxColour red(255, 0, 0), green(0, 255, 0);
    // Read before the setters run, so that the last check can show that the first style past the
    // range kept its colour.
    const wxColour style20 = text->StyleGetForeground(20);
    // One call for the line-number style colours styles 0 to 19 as well as the named style, which
    // lies outside that range and is therefore checked separately after the loop.
    view->StyleSetForeground(wxSTC_STYLE_LINENUMBER, red);
    view->StyleSetBackground(wxSTC_STYLE_LINENUMBER, green);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(text->StyleGetForeground(i), red) << i;
        EXPECT_EQ(text->StyleGetBackground(i), green) << i;
    }
    EXPECT_EQ(text->StyleGetForeground(wxSTC_STYLE_LINENUMBER), red);
    EXPECT_EQ(text->StyleGetBackground(wxSTC_STYLE_LINENUMBER), green);
    EXPECT_EQ(text->StyleGetForeground(20), style20);

    view->SetCaretForeground(red);
    EXPECT_EQ(text->GetCaretForeground(), red);
    view->SetMarginType(0, wxSTC_MARGIN_NUMBER);
    view->SetMarginWidth(0, 31);
    EXPECT_EQ(text->GetMarginType(0), wxSTC_MARGIN_NUMBER);
    EXPECT_EQ(text->GetMarginWidth(0), 31);
    view->SetUseVerticalScrollBar(false);
    view->SetUseHorizontalScrollBar(false);
    EXPECT_FALSE(text->GetUseVerticalScrollBar());
    EXPECT_FALSE(text->GetUseHorizontalScrollBar());
}

TEST_F(StyledText, AWheelZoomSnapsBackAfterTheEvent)
{
    wxCustomStyledTextCtrl* view = View(3);
    view->SetValue("zoom me");
    wxStyledTextCtrl* text = view->GetStyledTextCtrl();
    // Builds one wheel notch with Ctrl held: a rotation of 120 over a delta of 120 is one step.
    // ProcessEvent runs the handlers before it returns, so the zoom can be read straight after the
    // call.
    const auto wheel = [&] {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.m_controlDown = true;
        event.m_wheelRotation = 120;
        event.m_wheelDelta = 120;
        event.m_linesPerAction = 3;
        event.SetEventObject(text);
        text->GetEventHandler()->ProcessEvent(event);
    };
    wheel();
    EXPECT_GT(text->GetZoom(), 0);  // the styled text zoomed on the event
    // The reset comes after the event has been handled, as the zoom above 0 just before shows, so
    // the test has to let events run until it happens.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return text->GetZoom() == 0; }, "the zoom back at 0"));

    view->SetEnableZoom(true);
    EXPECT_TRUE(view->GetEnableZoom());
    wheel();
    // The size of the step is left to the control; what matters is that the value stays the same.
    const int zoomed = text->GetZoom();
    EXPECT_GT(zoomed, 0);
    // Gives a queued reset the chance to run. Without this the next check would pass even if the
    // zoom were about to be undone.
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(text->GetZoom(), zoomed);
    // An explicit reset works at once, also while zooming is enabled.
    view->resetZoom();
    EXPECT_EQ(text->GetZoom(), 0);
}

TEST_F(StyledText, TheLineNumberColumn)
{
    wxCustomStyledTextCtrl* view = View(2, true, wxSize(300, 200));
    // Size and layout are applied by hand because the positions below are read without waiting for
    // a size event.
    view->SetSize(300, 200);
    view->Layout();
    wxCustomStyledTextCtrl* column = view->getLineNumberTextCtrl();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(view->GetCustomStyledTextCtrlLine(), column);
    // The column is itself a wxCustomStyledTextCtrl but has no column of its own, so the chain
    // ends after one link.
    EXPECT_EQ(column->getLineNumberTextCtrl(), nullptr);
    wxStyledTextCtrl* numbers = column->GetStyledTextCtrl();
    EXPECT_TRUE(numbers->GetReadOnly());
    EXPECT_FALSE(column->IsEditable());
    EXPECT_FALSE(numbers->GetUseVerticalScrollBar());
    EXPECT_FALSE(numbers->GetUseHorizontalScrollBar());
    // Margin 1 is the symbol margin, which Scintilla shows by default; at width 0 it takes no room
    // from the numbers.
    EXPECT_EQ(numbers->GetMarginWidth(1), 0);
    EXPECT_EQ(numbers->StyleGetForeground(wxSTC_STYLE_LINENUMBER), wxColour(255, 255, 255));
    EXPECT_EQ(numbers->StyleGetBackground(wxSTC_STYLE_LINENUMBER), wxColour(0, 0, 0));
    EXPECT_EQ(numbers->StyleGetBackground(wxSTC_STYLE_DEFAULT), wxColour(0, 0, 0));
    EXPECT_EQ(column->GetBackgroundColour(), wxColour(0, 0, 0));
    // Column, strip and text side by side; the strip is as tall as the text
    // beside it.
    wxPanel* spacer = view->GetCustomStyledTextCtrlSpacer();
    ASSERT_NE(spacer, nullptr);
    wxStyledTextCtrl* text = view->GetStyledTextCtrl();
    EXPECT_EQ(column->GetSize().x, 38);
    EXPECT_EQ(spacer->GetSize().x, 4);
    // GetRight is the last pixel inside the rectangle, hence the + 1. With the column at x, its
    // right edge is x + 37, the strip starts at x + 38 and the text at x + 42.
    EXPECT_EQ(spacer->GetPosition().x, column->GetRect().GetRight() + 1);
    EXPECT_EQ(text->GetPosition().x, spacer->GetRect().GetRight() + 1);
    EXPECT_EQ(spacer->GetPosition().y, text->GetPosition().y);
    EXPECT_EQ(spacer->GetSize().y, text->GetSize().y);
    EXPECT_EQ(spacer->GetBackgroundColour(), wxColour(0, 0, 0));

    // The column shows a right arrow for the pointer, and nothing else
    // decides it.
    wxSetCursorEvent cursor(5, 5);
    cursor.SetEventObject(numbers);
    // True means that a handler took the event without skipping it, and HasCursor that it also
    // chose a cursor.
    EXPECT_TRUE(numbers->GetEventHandler()->ProcessEvent(cursor));
    EXPECT_TRUE(cursor.HasCursor());

    // Zooming follows down the chain.
    view->SetEnableZoom(true);
    EXPECT_TRUE(column->GetEnableZoom());
}

}  // namespace
