// Typing into number fields with the real keyboard (XTest): the validator
// refuses the characters its rule refuses, and a real focus loss empties a
// field that holds a foreign character.
#include <gtest/gtest.h>

#include "TextEntryKit.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomFloatingPointValidator.h"

namespace {

using namespace TextEntryKit;

class TextEntryTyping : public InputFixture {
protected:
    wxTextCtrl* FocusedNumberField(double lowest, double highest)
    {
        wxCustomFloatingPointValidator<double> validator(2);
        validator.SetAllLimits(lowest, highest);
        wxTextCtrl* text = New(2, "", wxSize(140, 36), validator)->GetTextCtrl();
        Start();
        text->SetFocus();
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return text->HasFocus(); }, "the field's focus"));
        return text;
    }
    // Types the text, then a marker digit that the field accepts, and
    // waits for the marker: every key before it has been handled.
    ::testing::AssertionResult Type(wxTextCtrl* text, const char* keys, const wxString& expected)
    {
        m_input.Text(keys);
        return TestSupport::WaitUntil([&] { return text->GetValue() == expected; },
                                      std::string("the field to read ") + expected.ToStdString());
    }
};

TEST_F(TextEntryTyping, TheValidatorKeepsRefusedCharactersOut)
{
    wxTextCtrl* text = FocusedNumberField(0.5, 100);
    // "-" and "a" refused, a third decimal refused, the final 1 a marker
    // that the field accepts in place of the third decimal.
    EXPECT_TRUE(Type(text, "-0a.555", "0.55"));
    text->SetInsertionPointEnd();
    m_input.Char(WXK_BACK);
    EXPECT_TRUE(Type(text, "1", "0.51"));
}

TEST_F(TextEntryTyping, ARealFocusLossEmptiesAFieldWithAForeignCharacter)
{
    wxTextCtrl* text = FocusedNumberField(-100, 100);
    text->ChangeValue("12x");
    FocusSink();
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return text->GetValue().empty(); }, "the emptied field"));
    text->ChangeValue("-1.5");
    text->SetFocus();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return text->HasFocus(); }, "the field's focus"));
    FocusSink();
    EXPECT_EQ(text->GetValue(), "-1.5");
}

}  // namespace
