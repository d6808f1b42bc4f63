// The control panel: the mode choice and the two fields as built, what the
// fields' validators let in and what they empty on focus loss, and which
// hidden buttons keep their place, judged by where their neighbours sit.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "MainWindowKit.h"
#include "support/WaitUntil.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomTextCtrl.h"

namespace {

using namespace MainWindowTest;
using Chroma::FormMain;

// A typed character as the validator sees it; true when it may go in.
bool CharAccepted(wxTextCtrl* text, wxChar ch)
{
    // ProcessEvent returns true when a handler kept the event without skipping it, which here
    // means the character was refused; hence the negation. Both the key code and the Unicode value
    // are set, so a handler may read either.
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = ch;
    event.m_uniChar = ch;
    event.SetEventObject(text);
    event.SetId(text->GetId());
    return !text->GetEventHandler()->ProcessEvent(event);
}

// A key down as the field's handlers see it; true when passed on.
bool KeyPassedOn(wxTextCtrl* text, int code)
{
    // The same negation as in CharAccepted, but on the key-down event that comes before the
    // character. The length limits are tested through this event, the kinds of character through
    // the other.
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.m_uniChar = code;
    event.SetEventObject(text);
    event.SetId(text->GetId());
    return !text->GetEventHandler()->ProcessEvent(event);
}

void LoseFocus(wxTextCtrl* text)
{
    // The handlers run on a made event, so the field need not have the real keyboard focus.
    wxFocusEvent event(wxEVT_KILL_FOCUS, text->GetId());
    event.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(event);
}

class ControlPanel : public WindowFixture {};

TEST_F(ControlPanel, TheModeChoiceAndTheFieldsStartAsSingleTenAndZero)
{
    FormMain* w = Build();
    // Fatal, because the loop below reads four entries by index.
    ASSERT_EQ(w->measModeChoice->GetCount(), 4u);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(w->measModeChoice->GetString(i), w->measModeNames[i]);
    EXPECT_EQ(w->measModeChoice->GetString(0), wxGetTranslation("OVERALL_MEASUREMENT_SINGLE"));
    EXPECT_EQ(w->measModeChoice->GetSelection(), 0);
    EXPECT_EQ(w->measModeChoice->GetName(), "choice");
    EXPECT_EQ(w->measParamText1->GetValue(), "10");
    EXPECT_EQ(w->measParamText2->GetValue(), "0");
    EXPECT_EQ(w->measParamText1->GetTextCtrl()->GetId(), 10001);
    EXPECT_EQ(w->measParamText2->GetTextCtrl()->GetId(), 10002);
    EXPECT_FALSE(w->settingApplyFlag);
}

TEST_F(ControlPanel, TheFieldsTakeDigitsInsideTheirRangesAndLengths)
{
    FormMain* w = Build();
    wxTextCtrl* count = w->measParamText1->GetTextCtrl();
    wxTextCtrl* seconds = w->measParamText2->GetTextCtrl();
    // The zero cases tell the two fields apart: a lone 0 is refused in the count but accepted in
    // the seconds, while 0 after a 1 makes 10 and is accepted in the count.
    const struct {
        const char* name;
        wxTextCtrl* field;
        const char* text;
        wxChar typed;
        bool accepted;
    } typing[] = {
        {"letter in count", count, "", 'a', false},           {"letter in seconds", seconds, "1", 'x', false},
        {"0 into the empty count", count, "", '0', false},    {"0 after a 1", count, "1", '0', true},
        {"0 into the empty seconds", seconds, "", '0', true}, {"minus in count", count, "", '-', false},
        {"minus in seconds", seconds, "5", '-', false},       {"point in count", count, "1", '.', false},
        {"digit in count", count, "123", '4', true},
    };
    for (const auto& c : typing) {
        // ChangeValue sets the text without a text-changed event, so each case starts from its own
        // text whatever the case before left.
        c.field->ChangeValue(c.text);
        // The place of the caret decides what the typed character would make: 0 at the end of "1"
        // gives 10, at its start 01.
        c.field->SetInsertionPointEnd();
        EXPECT_EQ(CharAccepted(c.field, c.typed), c.accepted) << c.name;
    }

    // The text is what the field holds before the key. With "1234" a further 7 would be the fifth
    // character, which the count passes and the seconds field stops; the count stops the sixth.
    const struct {
        const char* name;
        wxTextCtrl* field;
        const char* text;
        bool passed;
    } lengths[] = {
        {"fifth character of count", count, "1234", true},
        {"sixth character of count", count, "12345", false},
        {"fourth character of seconds", seconds, "123", true},
        {"fifth character of seconds", seconds, "1234", false},
    };
    for (const auto& c : lengths) {
        c.field->ChangeValue(c.text);
        c.field->SetInsertionPointEnd();
        // A digit is used, so that the length alone can be the ground for a refusal.
        EXPECT_EQ(KeyPassedOn(c.field, '7'), c.passed) << c.name;
    }

    // Leaving a field empties it as a whole when it holds a letter or a space: "1a" becomes "",
    // not "1". Comma, minus and point survive here, although typing a minus or a point is refused
    // above.
    const struct {
        const char* text;
        const char* after;
    } focus[] = {
        {"12", "12"}, {"1,2", "1,2"}, {"-3", "-3"}, {"1.5", "1.5"}, {"1a", ""}, {"x", ""}, {"1 2", ""},
    };
    for (wxTextCtrl* field : {count, seconds}) {
        for (const auto& c : focus) {
            field->ChangeValue(c.text);
            LoseFocus(field);
            EXPECT_EQ(field->GetValue(), c.after) << c.text;
        }
    }
}

TEST_F(ControlPanel, HiddenButtonsKeepOrFreeTheirPlace)
{
    FormMain* w = Build();
    ShowAt(wxSize(1400, 800));
    // Read anew at each call, since every layout may move the buttons.
    auto x = [&](wxWindow* button) { return button->GetPosition().x; };

    // As built, the colour-volume button stands shown beside the gamma button.
    EXPECT_TRUE(w->gammaButton->IsShown());
    EXPECT_TRUE(w->colorVolumeButton->IsShown());
    // The 3 is the gap in pixels between the right edge of one button and the left edge of the
    // next.
    EXPECT_EQ(x(w->colorVolumeButton), x(w->gammaButton) + w->gammaButton->GetSize().x + 3);
    EXPECT_EQ(w->colorVolumeButton->GetPosition().y, w->gammaButton->GetPosition().y);

    // The neighbour is the control whose position shows the effect. With keeps true it must stay
    // where it was while the button is hidden; with keeps false it must move.
    const struct {
        const char* name;
        wxControlButton* hidden;
        wxWindow* neighbour;
        bool keeps;
    } cases[] = {
        {"zero calibration", w->zeroCalButton, w->settingsButton, false},
        {"settings", w->settingsButton, w->readDataButton, false},
        {"memory readout", w->readDataButton, w->userCalButton, false},
        {"user calibration", w->userCalButton, w->gammaButton, true},
        {"gamma", w->gammaButton, w->colorVolumeButton, true},
        {"colour volume", w->colorVolumeButton, w->measModePanel, true},
    };
    for (const auto& c : cases) {
        const int before = x(c.neighbour);
        c.hidden->Hide();
        // Hiding a window does not arrange its siblings again; without this call the neighbour
        // would stay put in all cases.
        w->controlPanelOuter->Layout();
        // Two truth values are compared, so a failure would not show the positions by itself; the
        // message adds them.
        EXPECT_EQ(x(c.neighbour) == before, c.keeps) << c.name << ": " << before << " -> " << x(c.neighbour);
        c.hidden->Show();
        w->controlPanelOuter->Layout();
        // The button is back before the next case, which therefore starts from the full row; this
        // also checks that showing it undoes the move.
        EXPECT_EQ(x(c.neighbour), before) << c.name;
    }
}

}  // namespace
