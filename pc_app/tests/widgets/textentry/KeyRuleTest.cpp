// The keys of the text entry: the length rule (Ctrl is the Command key),
// Ctrl+A, Tab setting the value again, and the removal of trailing zeros
// that the maximum length would hide.
#include <gtest/gtest.h>

#include "TextEntryKit.h"

namespace {

using namespace TextEntryKit;

class TextEntryKeys : public EntryFixture {};

TEST_F(TextEntryKeys, AFullFieldSwallowsPrintableKeysUnlessCtrlOrASelection)
{
    wxCustomTextCtrl* field = New(2);
    field->SetMaxLength(5);
    field->SetValue("12345");
    field->SetInsertionPointEnd();

    const struct {
        const char* name;
        int code;
        int modifiers;
        bool passed;
    } full[] = {
        {"digit", '6', 0, false},
        {"space", ' ', 0, false},
        {"tilde", '~', 0, false},
        {"shifted letter", 'A', wxMOD_SHIFT, false},
        {"Ctrl+digit", '6', wxMOD_CONTROL, true},
        {"Ctrl+V", 'V', wxMOD_CONTROL, true},
        {"backspace", WXK_BACK, 0, true},
        {"delete", WXK_DELETE, 0, true},
        {"left arrow", WXK_LEFT, 0, true},
        {"Enter", WXK_RETURN, 0, true},
    };
    for (const auto& c : full) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyPassedOn(field, c.code, c.modifiers), c.passed);
    }

    field->GetTextCtrl()->SetSelection(1, 3);
    EXPECT_TRUE(KeyPassedOn(field, '6'));

    field->SetValue("1234");
    EXPECT_TRUE(KeyPassedOn(field, '6'));

    wxCustomTextCtrl* unlimited = New(2, "1234567890", wxSize(120, 36), wxDefaultValidator, wxPoint(20, 80));
    EXPECT_TRUE(KeyPassedOn(unlimited, '6'));
}

TEST_F(TextEntryKeys, SetValueCutsToTheMaximumLengthChangeValueDoesNot)
{
    wxCustomTextCtrl* field = New(10);  // multi-line: no native limit
    field->SetValue("1234567");
    EXPECT_EQ(field->GetValue(), "1234567");
    field->SetMaxLength(5);
    field->SetValue("1234567");
    EXPECT_EQ(field->GetValue(), "12345");
    field->ChangeValue("1234567");
    EXPECT_EQ(field->GetValue(), "1234567");
}

TEST_F(TextEntryKeys, CtrlASelectsAllAndIsPassedOn)
{
    for (int code : {'A', 'a'}) {
        wxCustomTextCtrl* field = New(0, "select me");
        field->SetMaxLength(9);
        EXPECT_TRUE(KeyPassedOn(field, code, wxMOD_CONTROL));
        EXPECT_EQ(field->GetStringSelection(), "select me");
        field->Destroy();
    }
    // Without Ctrl, 'A' is a printable key of a full field.
    wxCustomTextCtrl* field = New(0, "full");
    field->SetMaxLength(4);
    EXPECT_FALSE(KeyPassedOn(field, 'A'));
    EXPECT_EQ(field->GetStringSelection(), "");
}

TEST_F(TextEntryKeys, TabSetsTheValueAgainForTheTextHandlers)
{
    wxCustomTextCtrl* field = New(2, "42");
    TextWatcher watcher;
    field->Connect(wxEVT_TEXT, wxCommandEventHandler(TextWatcher::OnText), nullptr, &watcher);
    EXPECT_TRUE(KeyPassedOn(field, WXK_TAB));
    ASSERT_FALSE(watcher.seen.empty());
    EXPECT_EQ(watcher.seen.back(), "42");
    EXPECT_EQ(field->GetValue(), "42");

    // In a number field too: the cleared text and the value again both
    // pass the filter, and the value stays.
    field->LimitPasteToNumbers(false);
    watcher.seen.clear();
    EXPECT_TRUE(KeyPassedOn(field, WXK_TAB));
    ASSERT_FALSE(watcher.seen.empty());
    EXPECT_EQ(watcher.seen.back(), "42");
    EXPECT_EQ(field->GetValue(), "42");
}

// GTK's single-line field cuts its own text to the maximum length, so a
// longer number cannot stand in it; the multi-line field keeps what the
// program sets, and shows the rule whole.
TEST_F(TextEntryKeys, TrailingZerosBeyondTheMaximumLengthGoOnFocusLoss)
{
    const struct {
        const char* value;
        const char* after;
    } cases[] =
        {
            {"1.23000", "1.230"},  {"1.", "1"},           {"100000", "100000"},
            {"abc", "abc"},        {"10.000", "10.00"},   {"1.5", "1.5"},
            {"0.000000", "0.000"}, {"-2.50000", "-2.50"}, {"1.2300.", "1.2300."},  // not a number: left alone
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        wxCustomTextCtrl* field = New(10);
        field->SetMaxLength(5);
        field->ChangeValue(c.value);
        SendKillFocus(field->GetTextCtrl());
        EXPECT_EQ(field->GetValue(), c.after);
        field->Destroy();
    }
}

TEST_F(TextEntryKeys, TrailingZerosInTheSingleLineFieldAndWithoutALimit)
{
    wxCustomTextCtrl* field = New(2);
    field->SetMaxLength(5);
    // GTK's single-line field holds no more than its maximum length: the
    // program's text is cut to it, as SetValue cuts.
    field->ChangeValue("1.23000");
    EXPECT_EQ(field->GetValue(), "1.230");
    field->ChangeValue("100000");
    EXPECT_EQ(field->GetValue(), "10000");
    field->ChangeValue("7.");
    SendKillFocus(field->GetTextCtrl());
    EXPECT_EQ(field->GetValue(), "7");

    // Enable runs the rule too, and the change filter remembers the result.
    field->LimitPasteToNumbers(false);
    field->ChangeValue("8.");
    field->Enable(false);
    EXPECT_EQ(field->GetValue(), "8");
    field->GetTextCtrl()->SetValue("8x");
    EXPECT_EQ(field->GetValue(), "8");

    wxCustomTextCtrl* unlimited = New(2, "", wxSize(120, 36), wxDefaultValidator, wxPoint(20, 80));
    unlimited->ChangeValue("1.");
    SendKillFocus(unlimited->GetTextCtrl());
    EXPECT_EQ(unlimited->GetValue(), "1.");
}

}  // namespace
