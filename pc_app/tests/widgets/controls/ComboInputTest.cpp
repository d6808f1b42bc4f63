// The combo box in a shown window: the wheel over it, the popup's height
// limit and expanded width, the focus hand-over when the popup closes, the
// closing double click and Clear, and its disabled face on the screen.
#include <gtest/gtest.h>

#include <wx/odcombo.h>
#include <wx/textctrl.h>

#include "ControlKit.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomOwnerDrawnComboBox.h"

namespace {

using namespace controltest;

class ComboInput : public ShownFrame {
protected:
    void SetUp() override
    {
        ShownFrame::SetUp();
        m_combo =
            new wxCustomOwnerDrawnComboBox(m_panel, 6701, wxPoint(40, 40), wxSize(180, 30), "combo", wxCB_READONLY);
        m_combo->AppendItems(
            {"100 ms", "200 ms", "400 ms", "800 ms", "1.6 s", "3.2 s", "6.4 s", "12.8 s", "25.6 s", "51.2 s"});
        m_combo->SetSelection(2);
        m_next = new wxTextCtrl(m_panel, 6702, "", wxPoint(40, 300), wxSize(150, 30));
        m_target = new wxTextCtrl(m_panel, 6703, "", wxPoint(300, 300), wxSize(150, 30));
        TestSupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        if (m_combo->IsPopupShown())
            m_combo->Dismiss();
        ShownFrame::TearDown();
    }

    ::testing::AssertionResult Opened(wxComboCtrl* combo)
    {
        combo->Popup();
        return TestSupport::WaitUntil([&] { return combo->IsPopupShown(); }, "the popup shown");
    }
    ::testing::AssertionResult Focus(wxWindow* window)
    {
        window->SetFocus();
        return TestSupport::WaitUntil([&] { return window->HasFocus(); }, "the focus");
    }
    static bool Wheel(wxWindow* window, int rotation)
    {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(window);
        wheel.SetPosition(wxPoint(20, 10));
        wheel.m_wheelRotation = rotation;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        return window->GetEventHandler()->ProcessEvent(wheel);
    }

    wxCustomOwnerDrawnComboBox* m_combo = nullptr;
    wxTextCtrl* m_next = nullptr;
    wxTextCtrl* m_target = nullptr;
};

// The toolkit's own combo box turns the same wheel into a new selection.
TEST_F(ComboInput, WheelNeverChangesTheSelection)
{
    auto* plain =
        new wxOwnerDrawnComboBox(m_panel, wxID_ANY, "", wxPoint(240, 40), wxSize(180, 30), 0, nullptr, wxCB_READONLY);
    for (const char* text : {"a", "b", "c", "d", "e"})
        plain->Append(text);
    plain->SetSelection(2);
    ASSERT_TRUE(Focus(plain));
    Wheel(plain, -120);
    EXPECT_NE(plain->GetSelection(), 2) << "the wheel reaches a combo box";

    ASSERT_TRUE(Focus(m_combo));
    for (int rotation : {-120, 120, 120, -360}) {
        EXPECT_TRUE(Wheel(m_combo, rotation)) << "the wheel is consumed";
        EXPECT_EQ(m_combo->GetSelection(), 2);
    }
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(m_combo->GetSelection(), 2);
    EXPECT_EQ(m_combo->GetValue(), "400 ms");
}

TEST_F(ComboInput, PopupMaxItemsLimitsThePopupToThatManyRows)
{
    ASSERT_TRUE(Opened(m_combo));
    const int unlimited = m_combo->GetPopupControl()->GetControl()->GetClientSize().y;
    m_combo->Dismiss();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !m_combo->IsPopupShown(); }, "the popup closed"));
    EXPECT_GT(unlimited, 100);

    m_combo->SetPopupMaxItems(4);
    ASSERT_TRUE(Opened(m_combo));
    // Four rows of 25 pixels inside the list's frame.
    wxWindow* list = m_combo->GetPopupControl()->GetControl();
    EXPECT_EQ(list->GetClientSize().y, 100);
    EXPECT_EQ(m_combo->GetPopupWindow()->GetSize().y, 100 + list->GetSize().y - list->GetClientSize().y);
}

// With the switch set before the items come, the popup takes the width of
// the widest text + 10 in the list font.
TEST_F(ComboInput, ExpandedPopupIsAsWideAsItsWidestItem)
{
    auto* combo =
        new wxCustomOwnerDrawnComboBox(m_panel, wxID_ANY, wxPoint(240, 40), wxSize(120, 30), "combo", wxCB_READONLY);
    combo->setExpandDropdown(true);
    const wxString wide = "A measurement speed far wider than the box";
    combo->AppendItems({"Fast", wide, "Slow"});
    const int text = TextExtent(Chroma::Fonts::font_normal_cmb, wide).x;
    ASSERT_GT(text + 10, combo->GetSize().x);
    EXPECT_EQ(combo->GetWidestItemWidth(), text + 10);
    EXPECT_EQ(combo->GetWidestItem(), 1);
    ASSERT_TRUE(Opened(combo));
    EXPECT_GE(combo->GetPopupControl()->GetControl()->GetClientSize().x, text + 10);
    combo->Dismiss();
}

// Chosen with the pointer: the popup opens on a press on the face, closes
// on a press on an item, and the focus goes to the target.
TEST_F(ComboInput, ClosingThePopupHandsTheFocusToTheTarget)
{
    m_combo->EnablePassFocusOnClose(m_target);
    ASSERT_TRUE(Focus(m_next));
    ASSERT_TRUE(MovePointer(m_combo->GetScreenPosition() + wxPoint(40, 15)));
    m_pointer.MouseClick();
    // What is tested is the hand-over on closing: under a loaded X server a
    // first press can be taken before the face has the pointer, so a press
    // that opened nothing is made once more.
    if (!TestSupport::WaitUntil([&] { return m_combo->IsPopupShown(); }, "the popup opened by a press",
                                std::chrono::seconds(3)))
        m_pointer.MouseClick();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_combo->IsPopupShown(); }, "the popup opened by a press"));
    wxWindow* list = m_combo->GetPopupControl()->GetControl();
    // The fifth row, away from the face.
    ASSERT_TRUE(MovePointer(list->GetScreenPosition() + wxPoint(30, 4 * 25 + 12)));
    m_pointer.MouseClick();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !m_combo->IsPopupShown(); }, "the popup closed by a press"));
    EXPECT_EQ(m_combo->GetSelection(), 4);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_target->HasFocus(); }, "the target's focus"));
}

// Without a target the focus moves on from the combo box to the next
// control of its parent.
TEST_F(ComboInput, ClosingThePopupWithoutATargetMovesTheFocusToTheNextControl)
{
    m_combo->EnablePassFocusOnClose(nullptr);
    ASSERT_TRUE(Focus(m_combo));
    ASSERT_TRUE(Opened(m_combo));
    m_combo->Dismiss();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !m_combo->IsPopupShown(); }, "the popup closed"));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_next->HasFocus(); }, "the next control's focus"));
}

TEST_F(ComboInput, WithoutTheSwitchTheFocusIsNotHandedOn)
{
    ASSERT_TRUE(Focus(m_target));
    ASSERT_TRUE(Opened(m_combo));
    m_combo->Dismiss();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !m_combo->IsPopupShown(); }, "the popup closed"));
    TestSupport::ProcessPendingEvents();
    EXPECT_FALSE(m_next->HasFocus());
}

TEST_F(ComboInput, DoubleClickAndClearCloseAShownPopup)
{
    ASSERT_TRUE(Opened(m_combo));
    wxMouseEvent twice(wxEVT_LEFT_DCLICK);
    twice.SetEventObject(m_combo);
    EXPECT_TRUE(m_combo->GetEventHandler()->ProcessEvent(twice)) << "consumed while the popup is shown";
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !m_combo->IsPopupShown(); }, "the popup closed"));

    ASSERT_TRUE(Opened(m_combo));
    m_combo->Clear();
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !m_combo->IsPopupShown(); }, "the popup closed by Clear"));
    EXPECT_EQ(m_combo->GetCount(), 0u);
}

// A disabled combo box keeps a press from the toolkit's handling: no popup.
TEST_F(ComboInput, DisabledComboKeepsThePressAndShowsItsGreyFace)
{
    m_combo->Disable();
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(m_combo);
    press.SetPosition(wxPoint(40, 15));
    EXPECT_TRUE(m_combo->GetEventHandler()->ProcessEvent(press));
    TestSupport::ProcessPendingEvents();
    EXPECT_FALSE(m_combo->IsPopupShown());

    const wxPoint at = m_combo->GetScreenPosition() - m_frame->GetScreenPosition();
    const wxSize size = m_combo->GetSize();
    wxImage shot;
    // Left of the text, inside the face, once the face is drawn anew.
    EXPECT_TRUE(TestSupport::WaitUntil(
        [&] {
            shot = TestSupport::CaptureWindow(m_frame);
            return PixelAt(shot, at.x + 3, at.y + size.y / 2) == wxColour(204, 204, 204);
        },
        "the grey face on the screen"));
    const Ink text = InkIn(shot, wxRect(at.x + 2, at.y + 4, size.x / 2, size.y - 8), wxColour(204, 204, 204));
    ASSERT_GT(text.count, 0);
    EXPECT_LE(Distance(text.strongest, wxColour(150, 150, 150)), kTextTolerance);
}

}  // namespace
