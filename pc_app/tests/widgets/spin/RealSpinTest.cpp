// The real-number spin field driven with its own events: steps by the
// increment that reach the ends of the spin range, the spin range kept
// apart from the limits, and Enter, Tab, focus loss and the keys as in the
// integer field.
#include <functional>

#include <gtest/gtest.h>

#include "SpinKit.h"

namespace {

using namespace SpinKit;
using namespace TextEntryKit;

// Steps and edits a real-number field whose arrows may have a narrower range than the values it
// accepts. Typed text is clamped to the limits and shown in the field's format, and a text that is
// no number brings back the stored value. A step from outside the spin range returns to the last
// value inside it, so those tests depend on the order of their calls. The spin button holds whole
// counts of the increment, which is why many values here have no exact binary form.
class RealSpin : public SpinFixture<EntryFixture> {
protected:
    static void Up(wxCustomSpinCtrlDouble* s) { EXPECT_TRUE(SpinArrow(s->GetSpinButton(), true)); }
    static void Down(wxCustomSpinCtrlDouble* s) { EXPECT_TRUE(SpinArrow(s->GetSpinButton(), false)); }
};

TEST_F(RealSpin, StepsReachTheEndsOfTheRangeAndStayThere)
{
    const struct {
        const char* name;
        double min, max, initial, increment;
        bool up;
        int steps;
        const char* shown;
        double value;
    } cases[] = {
        {"9.98 up", 0.01, 9.99, 9.98, 0.01, true, 1, "9.99", 9.99},
        {"9.98 up twice", 0.01, 9.99, 9.98, 0.01, true, 2, "9.99", 9.99},
        {"9.99 up", 0.01, 9.99, 9.99, 0.01, true, 1, "9.99", 9.99},
        {"2.2 up", 0.01, 9.99, 2.2, 0.01, true, 1, "2.21", 2.21},
        {"0.02 down twice", 0.01, 9.99, 0.02, 0.01, false, 2, "0.01", 0.01},
        {"0.3 down by 0.1 three times", 0.0, 1.0, 0.3, 0.1, false, 3, "0.00", 0.0},
        {"0.7 up by 0.1 three times", 0.0, 1.0, 0.7, 0.1, true, 3, "1.00", 1.0},
        {"999.99 up by 0.01", 0.0, 999.991, 999.98, 0.01, true, 2, "999.99", 999.99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxCustomSpinCtrlDouble* spin = Real(c.min, c.max, c.initial, c.increment);
        for (int i = 0; i < c.steps; ++i)
            (c.up ? Up : Down)(spin);
        EXPECT_EQ(spin->GetTextCtrl()->GetValue(), c.shown);
        // The tolerance allows for binary rounding but is far smaller than an increment, so a
        // missed or an extra step still fails.
        EXPECT_NEAR(spin->GetValue(), c.value, 1e-12);
        spin->Destroy();
    }
}

TEST_F(RealSpin, ValuesTypedOutsideTheSpinRangeComeBackToTheLastValueInsideIt)
{
    wxCustomSpinCtrlDouble* spin = Real(0, 100, 5, 1);
    // Narrows what the arrows reach; the limits stay 0..100, so 50 and 70 remain valid values
    // below.
    spin->SetSpinButtonRange(0, 10);
    Up(spin);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "6.00");
    // Both directions expect 6.00, the value remembered from the step above: the arrow goes back
    // to it without adding or taking off the increment. The first pass ends at 6 again, which sets
    // up the second.
    for (bool up : {true, false}) {
        SCOPED_TRACE(up ? "up" : "down");
        spin->GetTextCtrl()->ChangeValue("50");
        EXPECT_EQ(spin->GetValue(), 50);  // a valid value of the limits
        (up ? Up : Down)(spin);
        EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "6.00");
    }
    // A value set outside the spin range is shown and stored, not
    // remembered as the spin value.
    spin->SetValue(70);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "70.00");
    // From 70 the arrow returns to 6, not to 69 or to the spin range's end at 10.
    Down(spin);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "6.00");
    // At an end of the spin range, typed text inside it is applied.
    spin->GetTextCtrl()->ChangeValue("10");
    Up(spin);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "10.00");
}

TEST_F(RealSpin, SpinRangesThatAreEmptyInvertedOrBeyondTheLimitsAreIgnored)
{
    const struct {
        double low, high;
        bool taken;
    } ranges[] = {{5, 5, false}, {6, 5, false}, {-1, 5, false}, {5, 101, false}, {0, 100, true}, {2, 8, true}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::to_string(r.low) + ".." + std::to_string(r.high));
        wxCustomSpinCtrlDouble* spin = Real(0, 100, 8, 1);
        // The field starts at 8, so the range 2..8 leaves no room upwards. In the other five rows
        // Up must reach 9, as the range is either ignored or extends to 100.
        spin->SetSpinButtonRange(r.low, r.high);
        Up(spin);
        // Taken, the range ends at 8 and the step stays there.
        EXPECT_EQ(spin->GetValue(), r.taken && r.high == 8 ? 8 : 9);
        spin->Destroy();
    }
}

// The default format has two decimals, so "3.14159" becomes "3.14". Out of range, "12" drops to
// 9.99 and "0.005" rises to 0.01. Unlike in the integer field, Enter over an empty text brings the
// stored 2.20 back. Ctrl+Up leaves "3" unformatted, which shows that the text was not applied at
// all.
TEST_F(RealSpin, EnterTabAndFocusLossApplyTheText)
{
    const struct {
        const char* name;
        const char* typed;
        std::function<void(wxCustomSpinCtrlDouble*)> act;
        const char* shown;
    } cases[] = {
        {"Enter", "3.14159", [](wxCustomSpinCtrlDouble* s) { EXPECT_TRUE(EnterPassedOn(s->GetTextCtrl())); }, "3.14"},
        {"Enter past the maximum", "12",
         [](wxCustomSpinCtrlDouble* s) { EXPECT_TRUE(EnterPassedOn(s->GetTextCtrl())); }, "9.99"},
        {"Enter with nothing", "", [](wxCustomSpinCtrlDouble* s) { EXPECT_TRUE(EnterPassedOn(s->GetTextCtrl())); },
         "2.20"},
        {"Enter with a lone point", ".",
         [](wxCustomSpinCtrlDouble* s) { EXPECT_TRUE(EnterPassedOn(s->GetTextCtrl())); }, "2.20"},
        {"Tab", "0.005", [](wxCustomSpinCtrlDouble* s) { EXPECT_TRUE(KeyPassedOn(s->GetTextCtrl(), WXK_TAB)); },
         "0.01"},
        {"focus loss", "7.5", [](wxCustomSpinCtrlDouble* s) { SendKillFocus(s->GetTextCtrl()); }, "7.50"},
        {"focus loss with a foreign character", "7x",
         [](wxCustomSpinCtrlDouble* s) { SendKillFocus(s->GetTextCtrl()); }, "2.20"},
        {"focus loss with two points", "1.2.3", [](wxCustomSpinCtrlDouble* s) { SendKillFocus(s->GetTextCtrl()); },
         "2.20"},
        {"up key", "3", [](wxCustomSpinCtrlDouble* s) { EXPECT_FALSE(KeyPassedOn(s->GetTextCtrl(), WXK_UP)); }, "3.01"},
        {"Shift+Up", "3",
         [](wxCustomSpinCtrlDouble* s) { EXPECT_FALSE(KeyPassedOn(s->GetTextCtrl(), WXK_UP, wxMOD_SHIFT)); }, "3.01"},
        {"Ctrl+Up", "3",
         [](wxCustomSpinCtrlDouble* s) { EXPECT_TRUE(KeyPassedOn(s->GetTextCtrl(), WXK_UP, wxMOD_CONTROL)); }, "3"},
        {"keypad down", "3",
         [](wxCustomSpinCtrlDouble* s) { EXPECT_FALSE(KeyPassedOn(s->GetTextCtrl(), WXK_NUMPAD_DOWN)); }, "2.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxCustomSpinCtrlDouble* spin = Real(0.01, 9.99, 2.2, 0.01);
        // Raises no text event, so the stored value is still 2.2 when the action arrives.
        spin->GetTextCtrl()->ChangeValue(c.typed);
        c.act(spin);
        EXPECT_EQ(spin->GetTextCtrl()->GetValue(), c.shown);
        spin->Destroy();
    }
}

TEST_F(RealSpin, FormatSpinButtonAndTexts)
{
    wxCustomSpinCtrlDouble* spin = Real(0, 999.991, 40, 0.01, "%.1f");
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "40.0");
    // Just past the maximum of 999.991, so the call is ignored rather than clamped.
    spin->SetValue(1000);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "40.0");

    // The spin button counts increments; the ends that are not exact in
    // binary count whole.
    wxCustomSpinCtrlDouble* gamma = Real(0.01, 9.99, 9.98, 0.01, "", wxPoint(20, 200));
    // The count is the value divided by the increment, rounded: 9.99 / 0.01 must give 999 even if
    // the binary quotient falls a little short, where cutting off the fraction would give 998. The
    // result is not held to the field's limits, as -0.3 gives -30.
    EXPECT_EQ(gamma->GetSpinValue(9.99), 999);
    EXPECT_EQ(gamma->GetSpinValue(9.98), 998);
    EXPECT_EQ(gamma->GetSpinValue(0.01), 1);
    EXPECT_EQ(gamma->GetSpinValue(-0.3), -30);
    EXPECT_EQ(gamma->GetSpinButton()->GetMin(), 1);
    EXPECT_EQ(gamma->GetSpinButton()->GetMax(), 999);
    // Below its end, so that its up arrow still works.
    EXPECT_EQ(gamma->GetSpinButton()->GetValue(), 998);

    // One decimal point may stand at either end of the digits, as in ".5" and "5."; a comma or an
    // exponent is refused.
    const struct {
        const char* text;
        bool valid;
    } texts[] = {{"", true},       {"1.5", true}, {"-1.5", true}, {".5", true},   {"5.", true},
                 {"1.2.3", false}, {"1-", false}, {"1,5", false}, {"1e3", false}, {" 1", false}};
    for (const auto& t : texts)
        EXPECT_EQ(wxCustomSpinCtrlDouble::IsValidText(t.text), t.valid) << t.text;
}

TEST_F(RealSpin, TheValidatorTakesTheControlsLimits)
{
    wxCustomSpinCtrlDouble* spin = Real(0.01, 9.99, 2.2, 0.01);
    wxTextCtrl* text = spin->GetTextCtrl();
    // The same "9.9" is tried at both ends of the text: a 9 behind it makes 9.99, exactly the
    // maximum, and a 1 in front makes a number beyond it.
    text->ChangeValue("9.9");
    text->SetInsertionPointEnd();
    EXPECT_TRUE(CharAccepted(text, '9'));
    text->ChangeValue("9.9");
    text->SetInsertionPoint(0);
    EXPECT_FALSE(CharAccepted(text, '1'));  // 19.9
    // With a 5 the text would be 2.215, well inside the limits, so it is the number of decimals
    // that rules the digit out.
    text->ChangeValue("2.21");
    text->SetInsertionPointEnd();
    EXPECT_FALSE(CharAccepted(text, '5'));  // a third decimal
    EXPECT_FALSE(CharAccepted(text, '-'));
}

}  // namespace
