// The colours of the text entry on the screen: the frame (the entry panel's
// one-pixel ring) and the inner panel, which a field without a background
// of its own shows through its text, at rest, under the real pointer,
// focused (by a click or by the keyboard focus) and after Enable(false).
#include <gtest/gtest.h>

#include "TextEntryKit.h"
#include "support/WaitUntil.h"

namespace {

using namespace TextEntryKit;

const wxColour kFrameRest(100, 100, 100);
const wxColour kFrameFocused(0, 135, 170);
const wxColour kInnerRest(0, 0, 0);
const wxColour kInnerHover(6, 20, 22);

class TextEntryColours : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        // Empty and right-aligned: the left part of the text shows no
        // glyph and no caret.
        m_field = New(2, "", wxSize(120, 36));
        m_field->GetTextCtrl()->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) {
            ++m_enters;
            e.Skip();
        });
        Start();
    }

    // Frame, inner panel (the spacer left of the text) and the text area.
    ::testing::AssertionResult Shows(const wxColour& frame, const wxColour& inner, const std::string& what)
    {
        const int middle = m_field->GetSize().y / 2;
        wxTextCtrl* text = m_field->GetTextCtrl();
        const wxPoint textArea =
            text->GetPosition() + wxPoint(1, 1) + wxPoint(text->GetSize().x / 4, text->GetSize().y / 2);
        return ShowsColours(m_field, {{wxPoint(0, middle), frame}, {wxPoint(1, middle), inner}, {textArea, inner}},
                            what);
    }

    void PointAtField()
    {
        const int enters = m_enters;
        wxTextCtrl* text = m_field->GetTextCtrl();
        ASSERT_TRUE(MovePointer(text->GetScreenPosition() + wxPoint(10, text->GetSize().y / 2)));
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_enters > enters; }, "the enter event"));
    }

    wxCustomTextCtrl* m_field = nullptr;
    int m_enters = 0;
};

TEST_F(TextEntryColours, AtRestUnderThePointerAndBack)
{
    EXPECT_TRUE(Shows(kFrameRest, kInnerRest, "at rest"));
    PointAtField();
    EXPECT_TRUE(Shows(kFrameRest, kInnerHover, "under the pointer"));
    ParkPointer();
    EXPECT_TRUE(Shows(kFrameRest, kInnerRest, "the pointer gone"));
}

TEST_F(TextEntryColours, FocusedByTheKeyboardFocusShowsNoHover)
{
    m_field->GetTextCtrl()->SetFocus();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_field->GetTextCtrl()->HasFocus(); }, "the field's focus"));
    EXPECT_TRUE(Shows(kFrameFocused, kInnerRest, "focused"));
    PointAtField();
    EXPECT_TRUE(Shows(kFrameFocused, kInnerRest, "focused under the pointer"));
    ParkPointer();
    FocusSink();
    EXPECT_TRUE(Shows(kFrameRest, kInnerRest, "after the focus moved on"));
}

TEST_F(TextEntryColours, AClickFocusesTheField)
{
    PointAtField();
    EXPECT_TRUE(Shows(kFrameRest, kInnerHover, "under the pointer"));
    m_input.MouseClick();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_field->GetTextCtrl()->HasFocus(); }, "the field's focus"));
    EXPECT_TRUE(Shows(kFrameFocused, kInnerRest, "clicked"));
}

TEST_F(TextEntryColours, EnableFalseShowsTheFrameAtRest)
{
    m_field->GetTextCtrl()->SetFocus();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_field->GetTextCtrl()->HasFocus(); }, "the field's focus"));
    EXPECT_TRUE(Shows(kFrameFocused, kInnerRest, "focused"));
    EXPECT_TRUE(m_field->Enable(false));
    EXPECT_FALSE(m_field->IsEnabled());
    EXPECT_FALSE(m_field->GetTextCtrl()->IsEnabled());
    EXPECT_TRUE(Shows(kFrameRest, kInnerRest, "disabled"));
    EXPECT_TRUE(m_field->Enable(true));
    EXPECT_TRUE(Shows(kFrameRest, kInnerRest, "enabled again"));
    // A second Enable(true) changes nothing and says so.
    EXPECT_FALSE(m_field->Enable(true));
}

TEST_F(TextEntryColours, ADisabledFieldIgnoresAClick)
{
    m_field->Enable(false);
    wxTextCtrl* text = m_field->GetTextCtrl();
    ASSERT_TRUE(MovePointer(text->GetScreenPosition() + wxPoint(10, text->GetSize().y / 2)));
    m_input.MouseClick();
    TestSupport::ProcessPendingEvents();
    EXPECT_FALSE(text->HasFocus());
    EXPECT_TRUE(ShowsColours(m_field, {{wxPoint(0, m_field->GetSize().y / 2), kFrameRest}}, "disabled, clicked"));
}

}  // namespace
