// The value rules of the check box and both radio buttons, reached with the
// controls' own mouse events: which presses toggle or select, which send an
// event, what the event carries, and how groups clear their peers.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>

#include "ControlKit.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomRadioButtonExtended.h"

namespace {

// An event as a handler saw it, with the values of the watched controls at
// that moment.
struct Seen {
    wxEventType type;
    int id;
    // Kept as a raw pointer and only compared for identity, to tell which control sent the event.
    wxObject* object;
    int integer;
    // Stays empty when the test has set no m_values.
    std::vector<bool> values;
};

// Fixture that never shows its frame: the tests hand events straight to the controls, so no real
// pointer, focus or screen is involved. What reaches the panel is collected in m_seen.
class Selection : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "selection", wxPoint(0, 0), wxSize(500, 300));
        m_panel = new wxPanel(m_frame, wxID_ANY);
        // Command events travel up: the parent sees every one.
        m_panel->Bind(wxEVT_CHECKBOX, &Selection::Record, this);
        m_panel->Bind(wxEVT_RADIOBUTTON, &Selection::Record, this);
    }
    void TearDown() override
    {
        // The controls are children of the panel and go with the frame, so no test deletes them. A
        // frame's Destroy() defers the deletion, hence the event processing after it.
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }

    // Runs inside the control's own sending of the event when that is synchronous, so the values
    // are those at the moment of notification, not those after the press is finished. It does not
    // skip the event, which therefore stops at the panel.
    void Record(wxCommandEvent& event)
    {
        Seen seen{event.GetEventType(), event.GetId(), event.GetEventObject(), event.GetInt(), {}};
        // Calling an empty std::function throws, so tests that watch no values need this check.
        if (m_values)
            seen.values = m_values();
        m_seen.push_back(seen);
    }

    // Sends the control one of its own mouse events; true when it was
    // consumed.
    static bool Send(wxWindow* control, wxEventType type)
    {
        // Mouse events do not propagate to the parent as command events do, so a true result comes
        // from the control's own handling. Disabling a window does not stop ProcessEvent either: a
        // disabled control still gets the event here and must itself refuse it.
        wxMouseEvent event(type);
        event.SetEventObject(control);
        event.SetPosition(wxPoint(5, 5));
        return control->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    std::vector<Seen> m_seen;
    // Set by a test once its controls exist. It reads them through raw pointers, so it must not be
    // called after the frame is gone.
    std::function<std::vector<bool>()> m_values;
};

TEST_F(Selection, CheckBoxPressAndDoubleClickToggleAndSendTheEventBeforeReturning)
{
    auto* box = new wxCustomCheckBox(m_panel, 6201, "box", wxDefaultPosition, wxDefaultSize, "checkbox");
    m_values = [box] { return std::vector<bool>{box->GetValue()}; };
    // The second pass starts from the value the first one left, so the two passes toggle in
    // opposite directions.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}) {
        SCOPED_TRACE(type == wxEVT_LEFT_DOWN ? "press" : "double click");
        // Emptied for each pass, so that the size check below counts the events of this one press.
        m_seen.clear();
        const bool before = box->GetValue();
        EXPECT_TRUE(Send(box, type)) << "the mouse event goes no further";
        ASSERT_EQ(m_seen.size(), 1u) << "handled before the mouse handler returned";
        EXPECT_EQ(m_seen[0].type, wxEVT_CHECKBOX);
        EXPECT_EQ(m_seen[0].id, 6201);
        EXPECT_EQ(m_seen[0].object, box);
        // The integer is 0 whether the box was just checked or unchecked, so a handler has to ask
        // the control for its value; the event's IsChecked() would say false both times.
        EXPECT_EQ(m_seen[0].integer, 0);
        EXPECT_EQ(m_seen[0].values, std::vector<bool>{!before}) << "the new value is read in the handler";
        EXPECT_EQ(box->GetValue(), !before);
    }
}

TEST_F(Selection, DisabledCheckBoxIgnoresPressAndDoubleClick)
{
    auto* box = new wxCustomCheckBox(m_panel, wxID_ANY, "box", wxDefaultPosition, wxDefaultSize, "checkbox");
    for (bool value : {false, true}) {
        box->SetValue(value);
        box->Disable();
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}) {
            // The result is ignored on purpose: whether a disabled box consumes the press is left
            // open, only its value and its silence are checked.
            Send(box, type);
            EXPECT_EQ(box->GetValue(), value);
        }
        box->Enable();
    }
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(Selection, SetValueSendsNothing)
{
    auto* box = new wxCustomCheckBox(m_panel, wxID_ANY, "box", wxDefaultPosition, wxDefaultSize, "checkbox");
    auto* a = new wxCustomRadioButton(m_panel, wxID_ANY, "A", wxDefaultPosition, wxDefaultSize, "radio");
    auto* b = new wxCustomRadioButtonExtended(m_panel, wxID_ANY, "B", "2", wxDefaultPosition, wxDefaultSize, "radio");
    // Starting with true and going back and forth makes each control change in both directions.
    // The two radio buttons are in no group, so neither affects the other.
    for (bool value : {true, false, true}) {
        box->SetValue(value);
        a->SetValue(value);
        b->SetValue(value);
        EXPECT_EQ(box->GetValue(), value);
        EXPECT_EQ(a->GetValue(), value);
        EXPECT_EQ(b->GetValue(), value);
    }
    // An event that was queued rather than sent at once would only arrive here, so the check for
    // silence comes after it.
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(m_seen.empty());
}

// Both radio kinds follow the same rules with peers of their own kind.
template <class Radio>
Radio* NewRadio(wxWindow* parent, int id, const wxString& label);

// The specialisations hide the differing constructors, the extended button taking one more string
// after its label. The primary template has no body, so another type would fail to link.
template <>
wxCustomRadioButton* NewRadio<wxCustomRadioButton>(wxWindow* parent, int id, const wxString& label)
{
    return new wxCustomRadioButton(parent, id, label, wxDefaultPosition, wxDefaultSize, "radio");
}

template <>
wxCustomRadioButtonExtended* NewRadio<wxCustomRadioButtonExtended>(wxWindow* parent, int id, const wxString& label)
{
    return new wxCustomRadioButtonExtended(parent, id, label, "-3", wxDefaultPosition, wxDefaultSize, "radio");
}

// The tests reach the members through this-> because their base class depends on the type
// parameter.
template <class Radio>
class RadioSelection : public Selection {
protected:
    // A, B and C (ids 6301 to 6303), grouped both ways.
    void Group()
    {
        m_a = NewRadio<Radio>(m_panel, 6301, "A");
        m_b = NewRadio<Radio>(m_panel, 6302, "B");
        m_c = NewRadio<Radio>(m_panel, 6303, "C");
        // AddToGroup works in one direction only, so each ordered pair is added: 3 x 3 pairs less
        // the 3 with itself make 6 calls.
        for (Radio* member : {m_a, m_b, m_c})
            for (Radio* peer : {m_a, m_b, m_c})
                if (member != peer)
                    member->AddToGroup(peer);
        m_values = [this] { return Values(); };
    }
    // Always in the order A, B, C; Group() must have run, as the pointers are null before it.
    std::vector<bool> Values() const { return {m_a->GetValue(), m_b->GetValue(), m_c->GetValue()}; }

    Radio* m_a = nullptr;
    Radio* m_b = nullptr;
    Radio* m_c = nullptr;
};

using RadioKinds = ::testing::Types<wxCustomRadioButton, wxCustomRadioButtonExtended>;
TYPED_TEST_SUITE(RadioSelection, RadioKinds);

TYPED_TEST(RadioSelection, PressOnAnotherMemberSendsOneEventWithItsIdAndClearsThePeersSilently)
{
    this->Group();
    this->m_a->SetValue(true);
    EXPECT_EQ(this->Values(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(this->Send(this->m_c, wxEVT_LEFT_DOWN));
    ASSERT_EQ(this->m_seen.size(), 1u);
    EXPECT_EQ(this->m_seen[0].type, wxEVT_RADIOBUTTON);
    EXPECT_EQ(this->m_seen[0].id, 6303);
    EXPECT_EQ(this->m_seen[0].object, this->m_c);
    EXPECT_EQ(this->m_seen[0].integer, 0);
    // The peers are already cleared and C already set when the event is sent, so a handler never
    // sees two members selected or none.
    EXPECT_EQ(this->m_seen[0].values, (std::vector<bool>{false, false, true})) << "as the handler saw them";
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(this->m_seen.size(), 1u) << "no events for the cleared members";
}

TYPED_TEST(RadioSelection, PressOnTheSelectedMemberSendsNothing)
{
    this->Group();
    this->m_b->SetValue(true);
    this->Send(this->m_b, wxEVT_LEFT_DOWN);
    EXPECT_TRUE(this->m_seen.empty());
    EXPECT_EQ(this->Values(), (std::vector<bool>{false, true, false}));
}

TYPED_TEST(RadioSelection, SetValueTrueClearsThePeersAndFalseLeavesNoneSelected)
{
    this->Group();
    this->m_a->SetValue(true);
    this->m_c->SetValue(true);
    EXPECT_EQ(this->Values(), (std::vector<bool>{false, false, true}));
    // Clearing the selected member selects no other in its place: {false, false, true} becomes all
    // false.
    this->m_c->SetValue(false);
    EXPECT_EQ(this->Values(), (std::vector<bool>{false, false, false}));
    this->m_b->SetValue(true);
    this->m_b->unsetOthersInGroup();
    EXPECT_EQ(this->Values(), (std::vector<bool>{false, true, false})) << "unsetOthersInGroup leaves itself";
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(this->m_seen.empty());
}

// A group built one way: A knows B, B does not know A.
TYPED_TEST(RadioSelection, OneWayGroupClearsOnlyTheKnownPeer)
{
    TypeParam* a = NewRadio<TypeParam>(this->m_panel, 6311, "A");
    TypeParam* b = NewRadio<TypeParam>(this->m_panel, 6312, "B");
    a->AddToGroup(b);
    // Traced as (A, B): this press gives (false, true), the press on A gives (true, false), and
    // the last press on B gives (true, true).
    this->Send(b, wxEVT_LEFT_DOWN);
    this->Send(a, wxEVT_LEFT_DOWN);
    EXPECT_TRUE(a->GetValue());
    EXPECT_FALSE(b->GetValue()) << "selecting A clears B";
    this->Send(b, wxEVT_LEFT_DOWN);
    EXPECT_TRUE(b->GetValue());
    EXPECT_TRUE(a->GetValue()) << "selecting B leaves A selected";
    // Each of the three presses hit a button that was not selected at that moment, so each sent
    // its event.
    ASSERT_EQ(this->m_seen.size(), 3u);
    EXPECT_EQ(this->m_seen[2].id, 6312);
}

TYPED_TEST(RadioSelection, DisabledMemberAndDoubleClicksChangeNothing)
{
    this->Group();
    this->m_a->SetValue(true);
    // C is unselected, so an enabled C would take the selection from A; the unchanged values show
    // that the press was refused.
    this->m_c->Disable();
    this->Send(this->m_c, wxEVT_LEFT_DOWN);
    EXPECT_EQ(this->Values(), (std::vector<bool>{true, false, false}));
    // The second press of a quick pair arrives as a double click, which
    // the buttons do not handle.
    EXPECT_FALSE(this->Send(this->m_b, wxEVT_LEFT_DCLICK));
    EXPECT_EQ(this->Values(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(this->m_seen.empty());
}

}  // namespace
