// Which of the shared handlers each drawn button reacts to, its enable and
// press rules, driven with the buttons' own mouse, focus and key events.
// The pointer stays parked away from the buttons.
#include <gtest/gtest.h>

#include "ButtonKit.h"
#include "InputFixture.h"
#include "support/GuiEnvironment.h"
#include "widgets/wxSubTabButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_buttons_input_test");

using namespace ButtonKit;

// What a test can see of a button: the picture drawn (its whole rendering
// for members without pictures), its pressed and selected reports and
// whether it has the focus.
struct Seen {
    std::string picture;
    wxImage image;
    int pressedDown = -1;  // -1: no IsPressedDown
    int selected = -1;     // -1: no selection report
    bool focus = false;
};

Seen Look(const Member& m, wxWindow* b)
{
    Seen s;
    s.image = Render(m, b);
    if (!m.normal.empty())
        s.picture = DrawnPicture(m, s.image);
    if (m.isPressedDown)
        s.pressedDown = m.isPressedDown(b);
    if (m.isSelected)
        s.selected = m.isSelected(b);
    s.focus = b->HasFocus();
    return s;
}

void ExpectSame(const Seen& before, const Seen& after)
{
    EXPECT_EQ(Difference(after.image, before.image).count, 0);
    EXPECT_EQ(after.pressedDown, before.pressedDown);
    EXPECT_EQ(after.selected, before.selected);
    EXPECT_EQ(after.focus, before.focus);
}

const char* HandlerName(int h)
{
    static const char* const names[] = {"",         "enter",  "left down", "left up",    "right down", "leave",
                                        "key down", "key up", "wheel",     "kill focus", "paint",      "erase"};
    return names[h];
}

class ButtonBehaviour : public InputFixture {
protected:
    // A new button with the focus elsewhere; the probe selector's look
    // enabled (it starts disabled).
    wxWindow* Fresh(const Member& m)
    {
        wxWindow* b = New(m);
        if (m.name == "wxSelectProbeButton")
            m.setEnabled(b, true);
        FocusSink();
        return b;
    }
};

TEST_F(ButtonBehaviour, EachMemberReactsToItsHandlerSetOnly)
{
    for (const Member& m : Members()) {
        for (int h : {kEnter, kLeftDown, kLeftUp, kRightDown, kLeave, kKeyDown, kKeyUp, kWheel, kKillFocus, kErase}) {
            SCOPED_TRACE(m.name + " " + HandlerName(h));
            wxWindow* b = Fresh(m);
            // The state each handler acts on.
            if (h == kLeftUp)
                Send(b, kLeftDown);
            if (h == kLeave || h == kRightDown || h == kKeyDown || h == kKeyUp || h == kWheel || h == kErase) {
                Send(b, kEnter);
                Send(b, kLeftDown);
            }
            if (h == kKillFocus)
                Send(b, kEnter);
            const Seen before = Look(m, b);

            // None of the handlers lets the event go on: handled means bound.
            EXPECT_EQ(Send(b, h), m.Binds(h));
            const Seen after = Look(m, b);

            const bool hasPictures = !m.normal.empty();
            switch (h) {
                case kEnter:
                    if (hasPictures) {
                        EXPECT_EQ(after.picture, m.Binds(kEnter) ? m.hover : m.normal);
                    }
                    break;
                case kLeftDown:
                    EXPECT_TRUE(after.focus);
                    if (hasPictures) {
                        EXPECT_EQ(after.picture, m.pressShowsPressed ? m.pressed : m.normal);
                    }
                    if (m.isPressedDown) {
                        EXPECT_TRUE(after.pressedDown);
                    }
                    if (m.isSelected) {
                        EXPECT_EQ(after.selected, m.pressSelects ? 1 : 0);
                    }
                    break;
                case kLeftUp:
                    if (!m.Binds(kLeftUp)) {
                        // Tabs keep the pressed look after the release.
                        ExpectSame(before, after);
                    } else if (hasPictures) {
                        EXPECT_EQ(after.picture, m.normal);
                    }
                    if (m.isPressedDown) {
                        EXPECT_FALSE(after.pressedDown);
                    }
                    break;
                case kLeave:
                    if (!m.Binds(kLeave)) {
                        ExpectSame(before, after);
                    } else {
                        if (hasPictures) {
                            EXPECT_EQ(after.picture, m.normal);
                        }
                        if (m.isPressedDown) {
                            EXPECT_FALSE(after.pressedDown);
                        }
                    }
                    break;
                case kKillFocus:
                    if (hasPictures) {
                        EXPECT_EQ(after.picture, m.Binds(kKillFocus) ? m.normal : before.picture);
                    }
                    break;
                default:
                    // Right button, keys, wheel and erase change nothing.
                    ExpectSame(before, after);
                    break;
            }
            b->Destroy();
        }
    }
}

TEST_F(ButtonBehaviour, TabsStayPressedAfterTheRelease)
{
    for (const char* name : {"wxTopTabButton", "wxDataTabButton", "wxListDataButton", "wxSubTabButton"}) {
        SCOPED_TRACE(name);
        const Member& m = Find(name);
        wxWindow* b = Fresh(m);
        Send(b, kLeftDown);
        Send(b, kLeftUp);
        Send(b, kLeave);
        const Seen s = Look(m, b);
        if (!m.normal.empty()) {
            EXPECT_EQ(s.picture, m.pressed);
        }
        // A top tab is selected only when its owner says so; the data and
        // list tabs and the sub-tab report it at once.
        EXPECT_EQ(s.selected, m.pressSelects ? 1 : 0);
    }
    auto* top = static_cast<wxTopTabButton*>(Fresh(Find("wxTopTabButton")));
    top->selected(true);
    EXPECT_TRUE(top->isSelected());
    EXPECT_TRUE(top->HasFocus());
    EXPECT_EQ(DrawnPicture(Find("wxTopTabButton"), Render(Find("wxTopTabButton"), top)), "toptab130x56_s");
    FocusSink();
    top->selected(false);
    EXPECT_FALSE(top->isSelected());
    EXPECT_TRUE(m_sink->HasFocus());
    EXPECT_EQ(DrawnPicture(Find("wxTopTabButton"), Render(Find("wxTopTabButton"), top)), "toptab130x56_t");

    auto* sub = static_cast<wxSubTabButton*>(Fresh(Find("wxSubTabButton")));
    sub->SetSelected(true);
    EXPECT_TRUE(sub->IsSelected());
    EXPECT_TRUE(sub->HasFocus());
}

TEST_F(ButtonBehaviour, EnableRules)
{
    for (const Member& m : Members()) {
        SCOPED_TRACE(m.name);
        wxWindow* b = Fresh(m);
        m.setEnabled(b, false);
        // Every rule but the look-only one disables the window itself.
        EXPECT_EQ(b->IsEnabled(), m.enableRule == EnableRule::LookOnly);
        if (!m.normal.empty()) {
            EXPECT_EQ(DrawnPicture(m, Render(m, b)), m.disabled);
        }

        FocusSink();
        Send(b, kLeftDown);
        if (m.enableRule == EnableRule::LookOnly) {
            // Still takes a press.
            EXPECT_TRUE(b->HasFocus());
        } else {
            EXPECT_TRUE(m_sink->HasFocus());
            if (m.isPressedDown) {
                EXPECT_FALSE(m.isPressedDown(b));
            }
            if (m.isSelected) {
                EXPECT_FALSE(m.isSelected(b));
            }
        }

        // Only EnableTakingFocus takes the focus when enabling.
        FocusSink();
        m.setEnabled(b, true);
        EXPECT_TRUE(b->IsEnabled());
        EXPECT_EQ(b->HasFocus(), m.enableRule == EnableRule::TakingFocus);
        if (!m.normal.empty()) {
            EXPECT_EQ(DrawnPicture(m, Render(m, b)),
                      m.enableRule == EnableRule::LookOnly ? m.pressed : m.normal);  // the accepted press shows now
            b->Destroy();
        }
    }
}

TEST_F(ButtonBehaviour, PressRules)
{
    for (const Member& m : Members()) {
        if (!m.setPressed)
            continue;
        SCOPED_TRACE(m.name);
        wxWindow* b = Fresh(m);
        Send(b, kEnter);
        m.setPressed(b, true);
        // Every rule but the look-only one takes the focus when pressing.
        EXPECT_EQ(b->HasFocus(), m.pressRule != PressRule::LookOnly);
        if (!m.normal.empty()) {
            EXPECT_EQ(DrawnPicture(m, Render(m, b)), m.pressed);
        }
        if (m.isPressedDown) {
            EXPECT_TRUE(m.isPressedDown(b));
        }

        // With the pointer away, a release shows hover only where the
        // press left the hover flag alone (PressKeepingHover).
        Send(b, kEnter);
        m.setPressed(b, false);
        if (m.isPressedDown) {
            EXPECT_FALSE(m.isPressedDown(b));
        }
        if (!m.normal.empty()) {
            EXPECT_EQ(DrawnPicture(m, Render(m, b)),
                      m.pressRule == PressRule::KeepingHover && m.Binds(kEnter) ? m.hover : m.normal);
        }
        b->Destroy();
    }
}

}  // namespace
