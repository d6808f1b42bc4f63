// The paste rules of the text entry, with the X clipboard owned by the
// test: the paste request as the toolkit raises it (allowed or refused),
// and for allowed pastes the real paste of the text control, after which
// the change filter has its say. CanPasteNumber for the windows' own paste
// handlers.
#include <gtest/gtest.h>

#include <functional>

#include "TextEntryKit.h"
#include "support/WaitUntil.h"

namespace {

using namespace TextEntryKit;

// One row of the table: a field is built from style, size and setup, the clipboard is filled, and
// the paste request must be answered with allowed. For an allowed paste, after is the value left
// once the change filter has run, so a paste can be allowed and still leave the field as it was.
struct PasteCase {
    const char* name;
    int style;
    // Part of the rule under test: a style 8 field refuses "a|b" when built with a size of its own
    // and takes it when built with wxDefaultSize.
    wxSize size;
    // Called on the finished field, which already holds "7", before the caret is moved to the end.
    std::function<void(wxCustomTextCtrl*)> setup;
    const char* clipboard;
    bool allowed;
    const char* after;  // the value once the paste went through; null when refused
};

const wxSize kSized(140, 36);

// With false, signs and fractions pass the paste check: "12.5" and "-3" are both allowed.
void NumbersOnly(wxCustomTextCtrl* f) { f->LimitPasteToNumbers(false); }
// With true, "15" is allowed while "-5" and "1.5" are refused.
void IntegersOnly(wxCustomTextCtrl* f) { f->LimitPasteToNumbers(true); }
// Both limits are inclusive: 0 and 100 are allowed, -0.5 and 100.01 refused. The number on the
// clipboard is what gets compared, not the resulting text, so pasting 100 behind the 7 leaves 7100
// in the field.
void Limits0To100(wxCustomTextCtrl* f)
{
    f->LimitPasteToNumbers(false);
    f->LimitPasteToNumbersMinMaxChecked(true);
    f->SetMinNumValue(0);
    f->SetMaxNumValue(100);
}
// Sets no limits, so the field's own defaults apply: 99999999 is still allowed and 100000000 is
// not. The "-5" row is refused by the integer rule already.
void IntegersWithinDefaultLimits(wxCustomTextCtrl* f)
{
    f->LimitPasteToNumbers(true);
    f->LimitPasteToNumbersMinMaxChecked(true);
}
// For rows without extra rules. An empty std::function would throw when Field calls it, so setup
// has to hold something callable.
void Nothing(wxCustomTextCtrl*) {}

// Every field starts as "7" with the caret at the end.
const PasteCase kPastes[] = {
    {"paste disabled", 2, kSized, [](wxCustomTextCtrl* f) { f->DisablePasteFunction(); }, "5", false, nullptr},
    {"paste disabled, numbers only", 2, kSized,
     [](wxCustomTextCtrl* f) {
         // The clipboard text "5" would satisfy the number rule, so a refusal here shows that
         // disabling the paste wins over it.
         f->LimitPasteToNumbers(false);
         f->DisablePasteFunction();
     },
     "5", false, nullptr},
    {"a number", 2, kSized, NumbersOnly, "12.5", true, "712.5"},
    {"a blank after the number: the filter reverts", 2, kSized, NumbersOnly, "12 ", true, "7"},
    {"an exponent: the filter reverts", 2, kSized, NumbersOnly, "1e5", true, "7"},
    {"a negative number", 2, kSized, NumbersOnly, "-3", true, "7"},  // a sign inside: reverted
    {"not a number", 2, kSized, NumbersOnly, "abc", false, nullptr},
    {"an empty clipboard text", 2, kSized, NumbersOnly, "", false, nullptr},
    {"a comma", 2, kSized, NumbersOnly, "1,5", false, nullptr},
    {"the upper limit", 2, kSized, Limits0To100, "100", true, "7100"},
    {"the lower limit", 2, kSized, Limits0To100, "0", true, "70"},
    {"above the limits", 2, kSized, Limits0To100, "100.01", false, nullptr},
    {"below the limits", 2, kSized, Limits0To100, "-0.5", false, nullptr},
    {"integers only", 2, kSized, IntegersOnly, "15", true, "715"},
    {"integers only, a sign", 2, kSized, IntegersOnly, "-5", false, nullptr},
    {"integers only, a fraction", 2, kSized, IntegersOnly, "1.5", false, nullptr},
    {"integers within the default limits, a sign", 2, kSized, IntegersWithinDefaultLimits, "-5", false, nullptr},
    {"integers within the default limits", 2, kSized, IntegersWithinDefaultLimits, "99999999", true, "799999999"},
    {"integers above the default limits", 2, kSized, IntegersWithinDefaultLimits, "100000000", false, nullptr},
    {"a path", 8, kSized, Nothing, "/data/run 1.csv", true, "7/data/run 1.csv"},
    {"a path with a bar", 8, kSized, Nothing, "/data/a|b", false, nullptr},
    {"a path with a star", 8, kSized, Nothing, "*.csv", false, nullptr},
    {"a path with a question mark", 8, kSized, Nothing, "a?.csv", false, nullptr},
    {"a path with angle brackets", 8, kSized, Nothing, "<a>", false, nullptr},
    {"a path with a double quote", 8, kSized, Nothing, "\"a\"", false, nullptr},
    {"read-only path field", 9, kSized, Nothing, "a|b", false, nullptr},
    {"a path field of the default size has no exclusions", 8, wxDefaultSize, Nothing, "a|b", true, "7a|b"},
    {"a plain field", 0, kSized, Nothing, "any *?<>| text", true, "7any *?<>| text"},
};

class TextEntryPaste : public InputFixture {
protected:
    // The "7" given to the constructor is also the value the change filter goes back to, which is
    // why reverted rows expect "7".
    wxCustomTextCtrl* Field(const PasteCase& c)
    {
        wxCustomTextCtrl* field = New(c.style, "7", c.size);
        // Gives the field a usable size after construction. The exclusions of style 8 stay off all
        // the same, so it is the size passed to the constructor that counts.
        if (c.size == wxDefaultSize)
            field->SetSize(140, 36);
        c.setup(field);
        // The expected values rely on the caret standing behind the 7: "12.5" gives "712.5" there,
        // but would give "12.57" at the start.
        field->SetInsertionPointEnd();
        return field;
    }

    // The text control's own paste (as Ctrl+V makes it); waits until the
    // pasted text has arrived.
    ::testing::AssertionResult PasteForReal(wxCustomTextCtrl* field, TextWatcher& watcher)
    {
        // Waits for a new entry in the watcher rather than for a new value: a paste that the
        // filter reverts leaves "7" again, which looks as if nothing had arrived.
        const size_t before = watcher.seen.size();
        field->GetTextCtrl()->Paste();
        return TestSupport::WaitUntil([&] { return watcher.seen.size() > before; }, "the pasted text");
    }
};

TEST_F(TextEntryPaste, Rules)
{
    Start();
    for (const PasteCase& c : kPastes) {
        SCOPED_TRACE(c.name);
        wxCustomTextCtrl* field = Field(c);
        SetClipboardText(wxString::FromUTF8(c.clipboard));
        // Asks for the decision alone; the text is still unchanged when the real paste follows.
        EXPECT_EQ(PasteAllowed(field->GetTextCtrl()), c.allowed);
        if (c.allowed && c.after != nullptr && field->IsEditable()) {
            TextWatcher watcher;
            field->Connect(wxEVT_TEXT, wxCommandEventHandler(TextWatcher::OnText), nullptr, &watcher);
            // Must be an ASSERT, since front() below needs at least one recorded text.
            ASSERT_TRUE(PasteForReal(field, watcher));
            // The pasted text did arrive, whatever the filter then made of it.
            EXPECT_EQ(watcher.seen.front(), wxString("7") + wxString::FromUTF8(c.clipboard));
            // With "1e5" the watcher sees "71e5" first and the field then returns to "7"; with
            // "12.5" the filter keeps "712.5".
            EXPECT_EQ(field->GetValue(), wxString::FromUTF8(c.after));
        }
        field->Destroy();
    }
}

TEST_F(TextEntryPaste, TypingABarIntoAPathFieldIsAllowed)
{
    wxCustomTextCtrl* field = New(8, "", kSized);
    Start();
    field->GetTextCtrl()->SetFocus();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return field->GetTextCtrl()->HasFocus(); }, "the field's focus"));
    // Real key input goes to the window with the focus, hence the wait above. The bar is excluded
    // from pastes but not from typing, as the refused "c|d" in the same field then shows.
    m_input.Text("a|b");
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return field->GetValue() == "a|b"; }, "the typed text"));
    SetClipboardText("c|d");
    EXPECT_FALSE(PasteAllowed(field->GetTextCtrl()));
}

TEST_F(TextEntryPaste, AClipboardThatCannotBeOpenedRefuses)
{
    wxCustomTextCtrl* numbers = New(2, "7", kSized);
    numbers->LimitPasteToNumbers(false);
    wxCustomTextCtrl* path = New(8, "", kSized, wxDefaultValidator, wxPoint(20, 80));
    wxCustomTextCtrl* plain = New(0, "", kSized, wxDefaultValidator, wxPoint(20, 140));
    Start();
    // Filled before the clipboard is held, and with a number that the numbers field would accept,
    // so that its refusal can come from nothing but the failed opening.
    SetClipboardText("5");
    AssertRecorder asserts;
    // Keeps the clipboard occupied until the end of the test, so the checks below run against one
    // that cannot be opened.
    ClipboardHeld held;
    EXPECT_FALSE(PasteAllowed(numbers->GetTextCtrl()));
    EXPECT_FALSE(PasteAllowed(path->GetTextCtrl()));
    // CanPasteNumber needs an event as its argument, but the answer follows the clipboard: the
    // next test passes one and the same event for different texts.
    wxClipboardTextEvent unused(wxEVT_TEXT_PASTE);
    EXPECT_FALSE(wxCustomTextCtrl::CanPasteNumber(unused));
    // A field without rules does not look at the clipboard.
    EXPECT_TRUE(PasteAllowed(plain->GetTextCtrl()));
    // The toolkit says why it could not open it.
    ASSERT_FALSE(AssertRecorder::Messages().empty());
    EXPECT_NE(AssertRecorder::Messages().front().find("already open"), std::string::npos)
        << AssertRecorder::Messages().front();
}

TEST_F(TextEntryPaste, CanPasteNumberReadsTheWholeTrimmedText)
{
    // The text must be a number to its end once outer white space is gone: "12 " passes and "12 x"
    // does not. "1e5" counts as a number here although the change filter would reject it, so a
    // true answer does not promise that the field keeps the paste.
    const struct {
        const char* clipboard;
        bool number;
    } cases[] = {
        {"12", true}, {"12 ", true},  {"-1.5\n", true}, {"1e5", true},    {"abc", false},
        {"", false},  {"1,5", false}, {"12 x", false},  {"1.5.2", false},
    };
    Start();
    wxClipboardTextEvent unused(wxEVT_TEXT_PASTE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        SetClipboardText(c.clipboard);
        EXPECT_EQ(wxCustomTextCtrl::CanPasteNumber(unused), c.number);
    }
}

}  // namespace
