// The drawn buttons under the real pointer (moved with wxUIActionSimulator
// on the X server): the pointer test, the hover rules that read it, the
// click protocol as an owner uses it, and the screenshot of every member in
// every state.
#include <gtest/gtest.h>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ButtonKit.h"
#include "InputFixture.h"
#include "support/EnglishCatalog.h"
#include "support/Screenshot.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxButtonUtility.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomBar.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxScanBar.h"
#include "widgets/wxSelectProbeButton.h"
#include "widgets/wxSubTabButton.h"

namespace {

using namespace ButtonKit;

class ButtonPointer : public InputFixture {
protected:
    // Counts the enter and leave events that reach a button, letting them
    // go on to the button's own handlers.
    void Watch(wxWindow* b)
    {
        b->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) {
            ++m_enters;
            e.Skip();
        });
        b->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
            ++m_leaves;
            e.Skip();
        });
    }
    // Moves the pointer onto the button (offset from its corner) and waits
    // for the enter event. Presses at points more than a few pixels apart
    // never make a double click.
    void PointAt(wxWindow* b, wxPoint offset = wxPoint(6, 6))
    {
        const int enters = m_enters;
        ASSERT_TRUE(MovePointer(b->GetScreenPosition() + offset));
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_enters > enters; }, "the enter event"));
    }
    void PointAway()
    {
        const int leaves = m_leaves;
        ParkPointer();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_leaves > leaves; }, "the leave event"));
    }
    std::string Drawn(const Member& m, wxWindow* b) { return DrawnPicture(m, Render(m, b)); }

    int m_enters = 0;
    int m_leaves = 0;
};

TEST_F(ButtonPointer, IsMouseOverTakesLeftAndTopEdgesInRightAndBottomOut)
{
    const Member& m = Find("wxCustom2Button");
    wxWindow* b = New(m);
    const wxRect r(b->GetScreenPosition(), b->GetSize());
    const struct {
        wxPoint at;
        bool over;
    } cases[] = {
        {r.GetTopLeft(), true},
        {r.GetBottomRight(), true},
        {wxPoint(r.GetRight() + 1, r.GetTop()), false},
        {wxPoint(r.GetLeft(), r.GetBottom() + 1), false},
        {wxPoint(r.GetLeft() - 1, r.GetTop() + 5), false},
        {wxPoint(r.GetLeft() + 5, r.GetTop() - 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x * 10000 + c.at.y);
        ASSERT_TRUE(MovePointer(c.at));
        EXPECT_EQ(wxButtonUtility::IsMouseOver(b), c.over);
    }
    EXPECT_FALSE(wxButtonUtility::IsMouseOver(nullptr));
}

TEST_F(ButtonPointer, MeasureButtonAfterAClickShowsNormalUntilHoverIsRefreshed)
{
    const Member& m = Find("wxMainMeasureButton");
    auto* b = static_cast<wxMainMeasureButton*>(New(m));
    Watch(b);
    int clicks = 0;
    b->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& e) {
        if (!b->IsPressedDown()) {
            e.Skip();
            return;
        }
        b->SetPressed(false);
        ++clicks;
    });
    PointAt(b);
    EXPECT_EQ(Drawn(m, b), "mesbottan_mo");
    m_pointer.MouseClick();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return clicks == 1; }, "the click"));
    EXPECT_TRUE(b->HasFocus());
    // Pointer still over the button: normal all the same.
    EXPECT_TRUE(wxButtonUtility::IsMouseOver(b));
    EXPECT_EQ(Drawn(m, b), "mesbottan_t");
    b->RefreshHoverState();
    EXPECT_EQ(Drawn(m, b), "mesbottan_mo");

    // Or the pointer re-enters.
    b->SetPressed(false);
    EXPECT_EQ(Drawn(m, b), "mesbottan_t");
    PointAway();
    PointAt(b);
    EXPECT_EQ(Drawn(m, b), "mesbottan_mo");
    // Without the focus the refresh shows no hover.
    FocusSink();
    b->RefreshHoverState();
    EXPECT_EQ(Drawn(m, b), "mesbottan_t");
}

TEST_F(ButtonPointer, HoverAfterEnablingNeedsPointerAndFocus)
{
    // Rule 2: the button does not take the focus itself.
    {
        const Member& m = Find("wxControlButton");
        auto* b = static_cast<wxControlButton*>(New(m));
        Watch(b);
        PointAt(b);
        b->SetEnabled(false);
        FocusSink();
        b->SetEnabled(true);
        EXPECT_EQ(Drawn(m, b), "bottan_95x52_t");  // pointer alone
        b->SetFocus();
        b->SetEnabled(true);
        EXPECT_EQ(Drawn(m, b), "bottan_95x52_mo");  // pointer and focus
        PointAway();
        b->SetEnabled(true);
        EXPECT_TRUE(b->HasFocus());
        EXPECT_EQ(Drawn(m, b), "bottan_95x52_t");  // focus alone
        b->Destroy();
    }
    // Rule 1: the measure button takes the focus when enabled.
    {
        const Member& m = Find("wxMainMeasureButton");
        auto* b = static_cast<wxMainMeasureButton*>(New(m));
        Watch(b);
        PointAt(b);
        b->SetEnabled(false);
        FocusSink();
        b->SetEnabled(true);
        EXPECT_TRUE(b->HasFocus());
        EXPECT_EQ(Drawn(m, b), "mesbottan_mo");
        PointAway();
        b->SetEnabled(true);
        EXPECT_EQ(Drawn(m, b), "mesbottan_t");
    }
}

TEST_F(ButtonPointer, AReleaseThenHoverFromPointerShowsHoverWithThePointerAlone)
{
    const struct {
        const char* name;
        const char* afterRelease;
    } cases[] = {
        {"wxCustomButton", "bottan_100x44_mo"},  // PressThenHoverFromPointer: the pointer is enough
        {"wxControlButton", "bottan_95x52_t"},   // PressThenHoverFromPointerAndFocus: the focus is gone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Member& m = Find(c.name);
        wxWindow* b = New(m);
        Watch(b);
        PointAt(b);
        m.setPressed(b, true);
        EXPECT_TRUE(b->HasFocus());
        FocusSink();
        m.setPressed(b, false);
        EXPECT_EQ(Drawn(m, b), c.afterRelease);
        // With the focus back both show hover.
        m.setPressed(b, true);
        m.setPressed(b, false);
        EXPECT_EQ(Drawn(m, b), m.hover);
        PointAway();
        b->Destroy();
    }
}

// An owner of a dialog button as the program binds one: the release is a
// click when the button still shows pressed; the release then goes no
// further.
class ClickOwner {
public:
    explicit ClickOwner(wxCustom2Button* button) : m_button(button)
    {
        button->Bind(wxEVT_LEFT_UP, &ClickOwner::OnRelease, this);
    }
    int clicks = 0;
    int releases = 0;

private:
    void OnRelease(wxMouseEvent& event)
    {
        ++releases;
        if (!m_button->IsPressedDown()) {
            event.Skip();
            return;
        }
        m_button->SetPressed(false);
        ++clicks;
    }
    wxCustom2Button* m_button;
};

TEST_F(ButtonPointer, ClickProtocolWithTheRealPointer)
{
    const Member& m = Find("wxCustom2Button");
    auto* b = static_cast<wxCustom2Button*>(New(m));
    Watch(b);
    ClickOwner owner(b);
    FocusSink();

    // Press and release on the button: one click; the button took the focus
    // (a field being edited loses it first) and shows hover after it.
    PointAt(b);
    m_pointer.MouseDown();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return b->IsPressedDown(); }, "the press"));
    EXPECT_TRUE(b->HasFocus());
    EXPECT_EQ(Drawn(m, b), "bottan_112x42_s");
    m_pointer.MouseUp();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return owner.releases == 1; }, "the release"));
    EXPECT_EQ(owner.clicks, 1);
    EXPECT_FALSE(b->IsPressedDown());
    EXPECT_EQ(Drawn(m, b), "bottan_112x42_mo");

    // Press, leave, enter again, release: no click.
    PointAway();
    PointAt(b, wxPoint(60, 30));
    m_pointer.MouseDown();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return b->IsPressedDown(); }, "the second press"));
    PointAway();
    EXPECT_FALSE(b->IsPressedDown());
    PointAt(b, wxPoint(60, 30));
    EXPECT_EQ(Drawn(m, b), "bottan_112x42_mo");
    m_pointer.MouseUp();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return owner.releases == 2; }, "the second release"));
    EXPECT_EQ(owner.clicks, 1);
    EXPECT_FALSE(b->IsPressedDown());

    // A disabled button takes no press.
    b->SetEnabled(false);
    FocusSink();
    m_pointer.MouseClick();
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(owner.clicks, 1);
    EXPECT_FALSE(b->IsPressedDown());
    EXPECT_TRUE(m_sink->HasFocus());
}

TEST_F(ButtonPointer, ASecondQuickClickCountsOnlyWithTheDoubleClickHandler)
{
    for (bool handler : {false, true}) {
        SCOPED_TRACE(handler ? "with the handler" : "without");
        auto* b = static_cast<wxCustom2Button*>(New(Find("wxCustom2Button")));
        Watch(b);
        ClickOwner owner(b);
        if (handler)
            b->EnableDoubleClickHandler();
        PointAt(b);
        // The second press arrives as a double click.
        m_pointer.MouseDblClick();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return owner.releases == 2; }, "two releases"));
        EXPECT_EQ(owner.clicks, handler ? 2 : 1);
        PointAway();
        b->Destroy();
    }
}

// Every member in its normal, hover, pressed and disabled state, and the
// three bars, on one frame; written to build/screens/toolkit_buttons.png.
TEST_F(ButtonPointer, ScreenshotOfEveryMemberInEveryState)
{
    const TestSupport::EnglishCatalog english;
    using Chroma::CustomColor;
    m_frame->Hide();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "toolkit buttons", wxPoint(0, 0), wxDefaultSize);
    frame->SetBackgroundColour(wxColour(24, 24, 24));
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto text = [&](const wxString& s) {
        auto* t = new wxStaticText(frame, wxID_ANY, s);
        t->SetForegroundColour(CustomColor::White);
        return t;
    };
    const char* const states[] = {"normal", "hover", "pressed", "disabled"};
    struct Cell {
        const Member* member;
        wxWindow* button;
    };
    std::vector<Cell> cells;
    const std::vector<Member>& members = Members();
    const size_t half = (members.size() + 1) / 2;
    for (size_t group = 0; group < 2; ++group) {
        auto* grid = new wxFlexGridSizer(5, 6, 12);
        grid->Add(text(""));
        for (const char* s : states)
            grid->Add(text(s));
        for (size_t i = group * half; i < std::min(members.size(), (group + 1) * half); ++i) {
            const Member& m = members[i];
            grid->Add(text(m.name), 0, wxALIGN_CENTER_VERTICAL);
            for (size_t s = 0; s < 4; ++s) {
                wxWindow* b = m.create(frame);
                grid->Add(b, 0, wxALIGN_CENTER_VERTICAL);
                cells.push_back({&m, b});
            }
        }
        columns->Add(grid, 0, wxALL, 16);
    }
    auto* bars = new wxBoxSizer(wxHORIZONTAL);
    bars->Add(wxCustomBar::CreateBar(frame, nullptr), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    bars->Add(text("wxCustomBar"), 0, wxRIGHT, 24);
    bars->Add(wxCustomBar::CreateBar(frame, nullptr, CustomColor::DeepSkyBlue), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
              6);
    bars->Add(text("wxCustomBar (colour)"), 0, wxRIGHT, 24);
    bars->Add(wxCustomColorBar::CreateColorBar(frame, wxSize(40, 20), wxColour(220, 40, 40)), 0, wxRIGHT, 6);
    bars->Add(text("wxCustomColorBar"), 0, wxRIGHT, 24);
    bars->Add(new wxScanBar(frame, 30), 0, wxRIGHT, 6);
    bars->Add(text("wxScanBar"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(columns);
    top->Add(bars, 0, wxALL, 16);
    frame->SetSizerAndFit(top);
    // In the screen's bottom right corner, the pointer outside it.
    const wxSize size = frame->GetSize(), screen = wxGetDisplaySize();
    frame->Move(std::max(0, screen.GetWidth() - size.GetWidth() - 4),
                std::max(0, screen.GetHeight() - size.GetHeight() - 4));
    ASSERT_TRUE(MovePointer(wxPoint(2, 2)));
    frame->Show();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return frame->IsShownOnScreen(); }, "the screenshot frame"));

    // States: presses first (each takes the focus), then the disabled ones,
    // then hover through the buttons' own enter events; the real pointer
    // stays parked outside the frame.
    for (size_t i = 0; i < cells.size(); ++i) {
        const Member& m = *cells[i].member;
        wxWindow* b = cells[i].button;
        const size_t state = i % 4;
        if (m.name == "wxSelectProbeButton" && state != 0)
            m.setEnabled(b, true);
        if (state == 2) {
            if (m.setPressed)
                m.setPressed(b, true);
            else
                static_cast<wxSubTabButton*>(b)->SetSelected(true);
        }
        if (state == 3)
            m.setEnabled(b, false);
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i % 4 == 1)
            Send(cells[i].button, kEnter);
    }
    const wxImage shot = TestSupport::CaptureWindow(frame);
    EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "toolkit_buttons"));

    // What the screen shows is what each button's painting draws.
    for (const Cell& c : cells) {
        if (c.member->normal.empty())
            continue;
        SCOPED_TRACE(c.member->name);
        const wxImage drawn = Render(*c.member, c.button);
        const std::string picture = DrawnPicture(*c.member, drawn);
        ASSERT_FALSE(picture.empty());
        const wxPoint at = c.button->GetScreenPosition() - frame->GetScreenPosition() + c.member->pictureAt;
        EXPECT_EQ(DrawnPicture(shot, at, {picture}), picture);
    }
    frame->Destroy();
}

}  // namespace
