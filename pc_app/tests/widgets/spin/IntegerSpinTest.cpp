// The integer spin field driven with its own events: arrows, keys, Enter,
// Tab and focus loss each end in the formatted stored value; the typed text
// is applied before a step; Enter applies plain digits up to the width of
// the maximum.
#include <climits>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "SpinKit.h"
#include "widgets/wxCustomIntegerValidator.h"

namespace {

using namespace SpinKit;
using namespace TextEntryKit;

// Checks the integer field through three views of one number: the text, the stored value and the
// spin button's position. The tests put a text in with ChangeValue(), which raises no text event,
// so the control deals with it when the following action or GetValue() call arrives. A text that
// parses is clamped to the range, while one that does not parse gives way to the stored value. The
// last two tests turn to the validator, which judges a character before it enters the text.
class IntegerSpin : public SpinFixture<EntryFixture> {};

// One user action on a field of 0..255 showing 255.
struct Action {
    const char* name;
    const char* typed;  // the text control's text before the action
    std::function<void(wxCustomSpinCtrl*)> act;
    const char* shown;  // the text afterwards
    int value;          // GetValue() afterwards
};

// The actions check the event's fate as well as sending it. The control consumes a plain or Shift
// arrow key, whereas Enter, Tab, Ctrl+Up and Alt+Down must travel on to whoever else handles them.
void Up(wxCustomSpinCtrl* s) { EXPECT_TRUE(SpinArrow(s->GetSpinButton(), true)); }
void Down(wxCustomSpinCtrl* s) { EXPECT_TRUE(SpinArrow(s->GetSpinButton(), false)); }
void UpKey(wxCustomSpinCtrl* s) { EXPECT_FALSE(KeyPassedOn(s->GetTextCtrl(), WXK_UP)); }
void DownKey(wxCustomSpinCtrl* s) { EXPECT_FALSE(KeyPassedOn(s->GetTextCtrl(), WXK_NUMPAD_DOWN)); }
void ShiftUp(wxCustomSpinCtrl* s) { EXPECT_FALSE(KeyPassedOn(s->GetTextCtrl(), WXK_UP, wxMOD_SHIFT)); }
void CtrlUp(wxCustomSpinCtrl* s) { EXPECT_TRUE(KeyPassedOn(s->GetTextCtrl(), WXK_UP, wxMOD_CONTROL)); }
void AltDown(wxCustomSpinCtrl* s) { EXPECT_TRUE(KeyPassedOn(s->GetTextCtrl(), WXK_DOWN, wxMOD_ALT)); }
void Enter(wxCustomSpinCtrl* s) { EXPECT_TRUE(EnterPassedOn(s->GetTextCtrl())); }
void Tab(wxCustomSpinCtrl* s) { EXPECT_TRUE(KeyPassedOn(s->GetTextCtrl(), WXK_TAB)); }
void FocusLoss(wxCustomSpinCtrl* s) { SendKillFocus(s->GetTextCtrl()); }

// Typed text is clamped first and stepped second: "-7" becomes 0 and Up makes it 1, and "300"
// becomes 255 and Down makes it 254. Where Enter leaves the text alone, text and value differ:
// "0042" has four digits against the three of 255, so it stays as typed while GetValue() reads 42,
// and "-5" stays while GetValue() clamps it to 0.
const Action kActions[] = {
    {"up at the maximum", "255", Up, "255", 255},
    {"up after typing 17", "17", Up, "18", 18},
    {"down after typing 17", "17", Down, "16", 16},
    {"up key after typing 17", "17", UpKey, "18", 18},
    {"keypad down", "17", DownKey, "16", 16},
    {"Shift+Up steps", "17", ShiftUp, "18", 18},
    {"Ctrl+Up is passed on", "17", CtrlUp, "17", 17},
    {"Alt+Down is passed on", "17", AltDown, "17", 17},
    {"up over a number past the maximum", "300", Up, "255", 255},
    {"down over a number past the maximum", "300", Down, "254", 254},
    {"up over no number", "", Up, "255", 255},
    {"down over a lone sign", "-", Down, "254", 254},
    {"up over a negative number", "-7", Up, "1", 1},
    {"Enter with digits", "42", Enter, "42", 42},
    {"Enter with three digits past the maximum", "999", Enter, "255", 255},
    {"Enter with four digits", "0042", Enter, "0042", 42},
    {"Enter with a sign", "-5", Enter, "-5", 0},
    {"Enter with nothing", "", Enter, "", 255},
    {"Tab", "300", Tab, "255", 255},
    {"Tab with no number", "4x", Tab, "255", 255},
    {"focus loss", "12", FocusLoss, "12", 12},
    {"focus loss past the maximum", "256", FocusLoss, "255", 255},
    {"focus loss with nothing", "", FocusLoss, "255", 255},
    {"focus loss with a foreign character", "1a", FocusLoss, "255", 255},
    {"focus loss with six digits", "255255", FocusLoss, "255", 255},
    {"up over six digits", "255255", Up, "255", 255},
    {"down over six digits", "255255", Down, "254", 254},
    {"Enter over six digits", "255255", Enter, "255255", 255},
};

TEST_F(IntegerSpin, EveryActionEndsInTheFormattedStoredValue)
{
    for (const Action& a : kActions) {
        SCOPED_TRACE(a.name);
        // A new field for each row, so that the stored value is 255 again and a row such as "Tab
        // with no number" has a known value to fall back on.
        wxCustomSpinCtrl* spin = Int(0, 255, 255);
        ASSERT_EQ(spin->GetTextCtrl()->GetValue(), "255");
        spin->GetTextCtrl()->ChangeValue(a.typed);
        a.act(spin);
        EXPECT_EQ(spin->GetTextCtrl()->GetValue(), a.shown);
        EXPECT_EQ(spin->GetValue(), a.value);
        // Has to follow the GetValue() call above, which itself moves the button to the number it
        // reads. After Ctrl+Up over "17" no step has been taken, yet the button must stand at 17
        // here.
        EXPECT_EQ(spin->GetSpinButton()->GetValue(), a.value);
        spin->Destroy();
    }
}

TEST_F(IntegerSpin, TheFormatShowsEveryValue)
{
    wxCustomSpinCtrl* spin = Int(1, 100, 7, "%03d");
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "007");
    Up(spin);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "008");
    // Focus loss rewrites even a valid text: "99" is in the range and still comes back padded to
    // "099".
    spin->GetTextCtrl()->ChangeValue("99");
    SendKillFocus(spin->GetTextCtrl());
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "099");
    spin->SetFormattedText(5);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "005");
    // An empty format shows the plain number. The first field is still alive, hence the other
    // position.
    EXPECT_EQ(Int(0, 10, 3, "", wxPoint(20, 140))->GetTextCtrl()->GetValue(), "3");
}

// Within the width Enter clamps and reformats: at a maximum of 255, "256" turns into "255", but
// the four digits of "1000" stay. At a maximum of 10, "05" loses its zero, and the three digits of
// "100" are still applied and give "10", although 10 has just two digits.
TEST_F(IntegerSpin, EnterAppliesAsManyDigitsAsTheMaximumHas)
{
    const struct {
        int max;
        const char* typed;
        const char* shown;
    } cases[] = {
        {9999, "1234", "1234"}, {9999, "12345", "12345"},  {9999, "99999", "99999"},
        {9999, "7", "7"},       {99999, "54321", "54321"}, {255, "256", "255"},
        {255, "1000", "1000"},  {10, "100", "10"},         {10, "05", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.max) + " " + c.typed);
        wxCustomSpinCtrl* spin = Int(0, c.max, 1);
        spin->GetTextCtrl()->ChangeValue(c.typed);
        Enter(spin);
        EXPECT_EQ(spin->GetTextCtrl()->GetValue(), c.shown);
        spin->Destroy();
    }
}

TEST_F(IntegerSpin, GetValueReadsTheTextAndMovesOnlyTheSpinButton)
{
    wxCustomSpinCtrl* spin = Int(-50, 50, 10);
    spin->GetTextCtrl()->ChangeValue("-17");
    EXPECT_EQ(spin->GetValue(), -17);
    EXPECT_EQ(spin->GetSpinButton()->GetValue(), -17);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "-17");
    // The stored value is still 10: a text that is no number gives it.
    spin->GetTextCtrl()->ChangeValue("x");
    EXPECT_EQ(spin->GetValue(), 10);
    // A number that parses but lies below the range is clamped to the nearer end, not replaced by
    // the stored 10.
    spin->GetTextCtrl()->ChangeValue("-999");
    EXPECT_EQ(spin->GetValue(), -50);
    // An overflow counts as no number, so the result is the stored 10 and not the maximum of 50.
    spin->GetTextCtrl()->ChangeValue("99999999999999999999");  // overflows a long
    EXPECT_EQ(spin->GetValue(), 10);
}

TEST_F(IntegerSpin, SetValueOutsideTheRangeIsIgnored)
{
    wxCustomSpinCtrl* spin = Int(1, 100, 500);  // initial outside: the minimum
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "1");
    // The neighbours of both ends, 0 and 101, are dropped without clamping; 100 below shows that
    // the end itself belongs to the range.
    spin->SetValue(0);
    spin->SetValue(101);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "1");
    spin->SetValue(100);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "100");
    EXPECT_EQ(spin->GetSpinButton()->GetValue(), 100);
    EXPECT_EQ(spin->GetSpinButton()->GetMin(), 1);
    EXPECT_EQ(spin->GetSpinButton()->GetMax(), 100);
}

TEST_F(IntegerSpin, TextRulesAndDigits)
{
    // The empty text and the lone sign pass because they occur on the way to typing "-1"; a sign
    // is valid in first place alone.
    const struct {
        const char* text;
        bool valid;
    } texts[] = {{"", true},    {"0", true},    {"123", true},  {"-1", true},  {"-", true},
                 {"1-", false}, {"--1", false}, {"1.5", false}, {" 1", false}, {"1e3", false}};
    for (const auto& t : texts)
        EXPECT_EQ(wxCustomSpinCtrl::IsValidText(t.text), t.valid) << t.text;

    // The sign is not counted, and 0 has one digit. INT_MIN has no positive counterpart in an int,
    // so a count that negates its argument first would overflow.
    const struct {
        int value;
        int digits;
    } digits[] = {{0, 1}, {9, 1}, {10, 2}, {255, 3}, {-255, 3}, {9999, 4}, {10000, 5}, {INT_MIN, 10}};
    for (const auto& d : digits)
        EXPECT_EQ(wxCustomSpinCtrl::GetIntegerDigits(d.value), d.digits) << d.value;
}

TEST_F(IntegerSpin, TheValidatorRefusesADigitThatWouldLeaveTheRange)
{
    wxCustomSpinCtrl* spin = Int(0, 255, 255);
    wxTextCtrl* text = spin->GetTextCtrl();
    // The validator judges the text as it would read with the character at the caret: "255" with a
    // 5 at the end would be 2555.
    text->SetInsertionPointEnd();
    EXPECT_FALSE(CharAccepted(text, '5'));
    EXPECT_FALSE(CharAccepted(text, 'a'));
    text->ChangeValue("25");
    text->SetInsertionPointEnd();
    EXPECT_TRUE(CharAccepted(text, '5'));
    EXPECT_FALSE(CharAccepted(text, '-'));  // the minimum is not negative
}

TEST_F(IntegerSpin, TheUnsignedValidatorEmptiesAFieldWithAForeignCharacter)
{
    wxCustomIntegerValidator<unsigned int> validator(nullptr, 0u, 4000000000u);
    // The text control keeps its own clone of the validator, so the local object serves just as
    // the source for it and for the explicit Clone() below.
    auto* text = new wxTextCtrl(m_panel, wxID_ANY, "", wxPoint(200, 80), wxSize(120, 30), 0, validator);
    EXPECT_FALSE(CharAccepted(text, '-'));
    // Another 9 would make 39999999999, beyond both the limit and a 32-bit unsigned integer, so
    // the check must not wrap round to a small number.
    text->ChangeValue("3999999999");
    text->SetInsertionPointEnd();
    EXPECT_FALSE(CharAccepted(text, '9'));
    text->ChangeValue("12-3");
    SendKillFocus(text);
    EXPECT_EQ(text->GetValue(), "12-3");  // number characters only: kept
    text->ChangeValue("12 3");
    SendKillFocus(text);
    EXPECT_EQ(text->GetValue(), "");
    // Clone() hands over a new object that the caller must delete. The cast fails if the copy has
    // lost its own type.
    std::unique_ptr<wxObject> copy(validator.Clone());
    auto* clone = dynamic_cast<wxCustomIntegerValidator<unsigned int>*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetMax(), 4000000000u);
}

}  // namespace
