// The check box and the radio buttons under the real pointer: presses and
// quick pairs of presses (the second arrives as a double click), disabled
// controls, the keyboard focus, and a group.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ControlKit.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomRadioButtonExtended.h"

namespace {

using namespace controltest;

class CheckRadioInput : public ShownFrame {
protected:
    void SetUp() override
    {
        ShownFrame::SetUp();
        m_sink = new wxTextCtrl(m_panel, wxID_ANY, "", wxPoint(380, 10), wxSize(200, 30));
        m_panel->Bind(wxEVT_CHECKBOX, &CheckRadioInput::Record, this);
        m_panel->Bind(wxEVT_RADIOBUTTON, &CheckRadioInput::Record, this);
    }

    // The controls one below the other from the top left, each in its
    // measured size.
    void Place(const std::vector<wxWindow*>& controls)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        for (wxWindow* control : controls) {
            control->SetBackgroundColour(*wxBLACK);
            sizer->Add(control, 0, wxALL, 8);
        }
        auto* outer = new wxBoxSizer(wxHORIZONTAL);
        outer->Add(sizer);
        outer->AddStretchSpacer();
        m_panel->SetSizer(outer);
        m_panel->Layout();
        // The text field stays where it was put.
        m_sink->SetPosition(wxPoint(380, 10));
        TestSupport::ProcessPendingEvents();
    }

    void FocusSink()
    {
        m_sink->SetFocus();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_sink->HasFocus(); }, "the text field's focus"));
    }

    // The pointer over the control's picture.
    ::testing::AssertionResult PointAt(wxWindow* control, int dx = 0)
    {
        return MovePointer(control->GetScreenPosition() + wxPoint(10 + dx, control->GetSize().y / 2));
    }

    void Record(wxCommandEvent& event)
    {
        m_events.push_back(event.GetId());
        if (m_onEvent)
            m_onEvent();
    }

    wxTextCtrl* m_sink = nullptr;
    std::vector<int> m_events;
    std::function<void()> m_onEvent;
};

TEST_F(CheckRadioInput, DisabledCheckBoxTakesNoPressOrDoubleClick)
{
    auto* off = new wxCustomCheckBox(m_panel, 6401, "Off", wxDefaultPosition, wxDefaultSize, "checkbox");
    auto* on = new wxCustomCheckBox(m_panel, 6402, "On", wxDefaultPosition, wxDefaultSize, "checkbox");
    on->SetValue(true);
    Place({off, on});
    off->Disable();
    on->Disable();
    FocusSink();
    int spot = 0;
    for (wxCustomCheckBox* box : {off, on}) {
        SCOPED_TRACE(box->GetId());
        const bool value = box->GetValue();
        ASSERT_TRUE(PointAt(box, spot++ * 7));
        m_pointer.MouseClick();
        TestSupport::ProcessPendingEvents();
        ASSERT_TRUE(PointAt(box, spot++ * 7));
        m_pointer.MouseDblClick();
        // The controls are enabled again only after the presses are done
        // with, so that a late press would show.
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(box->GetValue(), value);
    }
    EXPECT_TRUE(m_events.empty());
    EXPECT_TRUE(m_sink->HasFocus()) << "no disabled box took the focus";
}

// Each of two quick presses toggles the box once: the handler of the first
// reads the inverted value, that of the second the start value again.
TEST_F(CheckRadioInput, TwoQuickPressesSendTwoEventsThatSeeTheValueInvertedThenBack)
{
    auto* box = new wxCustomCheckBox(m_panel, 6403, "Twice", wxDefaultPosition, wxDefaultSize, "checkbox");
    Place({box});
    FocusSink();
    std::vector<bool> seen;
    m_onEvent = [&] { seen.push_back(box->GetValue()); };
    ASSERT_TRUE(PointAt(box));
    m_pointer.MouseDblClick();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_events.size() >= 2; }, "two check box events"));
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(m_events, (std::vector<int>{6403, 6403}));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(box->GetValue());
    EXPECT_TRUE(box->HasFocus()) << "the first press takes the focus";

    // A single press a little aside (no double click with the pair)
    // toggles once.
    ASSERT_TRUE(PointAt(box, 8));
    m_pointer.MouseClick();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_events.size() == 3; }, "the third event"));
    EXPECT_TRUE(box->GetValue());
}

TEST_F(CheckRadioInput, RadioGroupPressSelectsTakesTheFocusAndIgnoresTheSelectedOne)
{
    auto* a = new wxCustomRadioButton(m_panel, 6411, "A", wxDefaultPosition, wxDefaultSize, "radio");
    auto* b = new wxCustomRadioButton(m_panel, 6412, "B", wxDefaultPosition, wxDefaultSize, "radio");
    auto* c = new wxCustomRadioButton(m_panel, 6413, "C", wxDefaultPosition, wxDefaultSize, "radio");
    for (auto* member : {a, b, c})
        for (auto* peer : {a, b, c})
            if (member != peer)
                member->AddToGroup(peer);
    a->SetValue(true);
    Place({a, b, c});
    FocusSink();

    ASSERT_TRUE(PointAt(a));
    m_pointer.MouseClick();
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(m_events.empty()) << "a press on the selected button";
    EXPECT_TRUE(a->GetValue());

    ASSERT_TRUE(PointAt(c));
    m_pointer.MouseClick();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !m_events.empty(); }, "the radio event"));
    EXPECT_EQ(m_events, std::vector<int>{6413});
    EXPECT_FALSE(a->GetValue());
    EXPECT_FALSE(b->GetValue());
    EXPECT_TRUE(c->GetValue());
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return c->HasFocus(); }, "C's focus"));

    // The second press of a quick pair on B selects B once and no more.
    ASSERT_TRUE(PointAt(b));
    m_pointer.MouseDblClick();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_events.size() >= 2; }, "B's event"));
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(m_events, (std::vector<int>{6413, 6412}));
    EXPECT_TRUE(b->GetValue());
    EXPECT_FALSE(c->GetValue());
}

TEST_F(CheckRadioInput, DisabledRadioButtonsOfBothKindsTakeNoPress)
{
    auto* plain = new wxCustomRadioButton(m_panel, 6421, "Plain", wxDefaultPosition, wxDefaultSize, "radio");
    auto* extended =
        new wxCustomRadioButtonExtended(m_panel, 6422, "Extended", "2", wxDefaultPosition, wxDefaultSize, "radio");
    Place({plain, extended});
    plain->Disable();
    extended->Disable();
    FocusSink();
    for (wxWindow* radio : {static_cast<wxWindow*>(plain), static_cast<wxWindow*>(extended)}) {
        ASSERT_TRUE(PointAt(radio));
        m_pointer.MouseClick();
        TestSupport::ProcessPendingEvents();
    }
    EXPECT_FALSE(plain->GetValue());
    EXPECT_FALSE(extended->GetValue());
    EXPECT_TRUE(m_events.empty());

    // Enabled, the extended kind selects on a press like the plain one (a
    // press aside from the last, which would make a double click).
    extended->Enable();
    ASSERT_TRUE(PointAt(extended, 12));
    m_pointer.MouseClick();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !m_events.empty(); }, "the extended button's event"));
    EXPECT_EQ(m_events, std::vector<int>{6422});
    EXPECT_TRUE(extended->GetValue());
}

}  // namespace
