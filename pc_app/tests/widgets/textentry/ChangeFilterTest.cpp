// The change filter of number fields: every change of the text is checked
// character by character; a change it rejects reverts the field to the
// remembered value, which starts as the constructor's value. Handlers that
// a window connects later see each change first.
#include <algorithm>

#include <gtest/gtest.h>

#include "TextEntryKit.h"

namespace {

using namespace TextEntryKit;

struct FilterCase {
    const char* text;
    bool kept;
};

const FilterCase kFilter[] = {
    {"12", true},
    {"-12", true},
    {"0.5", true},
    {"-0.5", true},
    {"12.", true},
    {"", true},
    {"-", true},
    {".5", false},     // a point at the start
    {"-.5", false},    // a point right after the sign
    {"1.2.3", false},  // a second point
    {"1-2", false},    // a sign inside
    {"--1", false},
    {"1e5", false},
    {"12 ", false},
    {" 12", false},
    {"1,5", false},
    {"abc", false},
    {"\xEF\xBC\x91\xEF\xBC\x92", false},  // full-width digits, above 255
    {"\xC2\xB2", false},                  // superscript two, a Latin-1 letter
};

class TextEntryFilter : public EntryFixture {
protected:
    // A number field holding "5" as its constructor set it.
    wxCustomTextCtrl* NumberField()
    {
        wxCustomTextCtrl* field = New(2, "5");
        field->LimitPasteToNumbers(false);
        return field;
    }
};

TEST_F(TextEntryFilter, ARejectedChangeRevertsToTheConstructorsValue)
{
    for (const FilterCase& c : kFilter) {
        const wxString text = wxString::FromUTF8(c.text);
        SCOPED_TRACE(c.text);
        wxCustomTextCtrl* field = NumberField();
        // As typing or a paste changes it: the text control itself.
        field->GetTextCtrl()->SetValue(text);
        EXPECT_EQ(field->GetValue(), c.kept ? text : wxString("5"));
        field->Destroy();
    }
}

TEST_F(TextEntryFilter, TheLastAcceptedOrSetValueIsRemembered)
{
    wxCustomTextCtrl* field = NumberField();
    field->GetTextCtrl()->SetValue("12");
    field->GetTextCtrl()->SetValue("12x");
    EXPECT_EQ(field->GetValue(), "12");

    field->SetValue("7.25");
    field->GetTextCtrl()->SetValue("7.2.5");
    EXPECT_EQ(field->GetValue(), "7.25");

    field->ChangeValue("-3");
    field->GetTextCtrl()->SetValue("-3e");
    EXPECT_EQ(field->GetValue(), "-3");

    // A text the program sets is remembered even when the filter would not
    // keep it; the next rejected change goes back to it.
    field->SetValue("n/a");
    EXPECT_EQ(field->GetValue(), "n/a");
    field->GetTextCtrl()->SetValue("n/ab");
    EXPECT_EQ(field->GetValue(), "n/a");
}

TEST_F(TextEntryFilter, ActiveWithNumbersOnlyOrWithinLimitsOnly)
{
    const struct {
        const char* name;
        bool numbersOnly;
        bool withinLimits;
        bool filtered;
    } cases[] = {
        {"plain", false, false, false},
        {"numbers only", true, false, true},
        {"within limits", false, true, true},
        {"integers only", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxCustomTextCtrl* field = New(2, "5");
        if (c.numbersOnly)
            field->LimitPasteToNumbers(std::string(c.name) == "integers only");
        field->LimitPasteToNumbersMinMaxChecked(c.withinLimits);
        // The limits play no part in the filter.
        field->SetMaxNumValue(1);
        field->GetTextCtrl()->SetValue("1234.5");
        EXPECT_EQ(field->GetValue(), "1234.5");
        field->GetTextCtrl()->SetValue("abc");
        EXPECT_EQ(field->GetValue(), c.filtered ? "1234.5" : "abc");
        field->Destroy();
    }
}

TEST_F(TextEntryFilter, ConnectedHandlersSeeEveryChangeFirst)
{
    wxCustomTextCtrl* field = NumberField();
    TextWatcher watcher;
    field->Connect(wxEVT_TEXT, wxCommandEventHandler(TextWatcher::OnText), nullptr, &watcher);
    int reachedFrame = 0;
    m_panel->Bind(wxEVT_TEXT, [&](wxCommandEvent& e) {
        ++reachedFrame;
        e.Skip();
    });

    field->GetTextCtrl()->SetValue("42");
    field->GetTextCtrl()->SetValue("4x2");
    // Seen before the filter reverted it.
    EXPECT_NE(std::find(watcher.seen.begin(), watcher.seen.end(), "4x2"), watcher.seen.end());
    EXPECT_EQ(field->GetValue(), "42");
    // An accepted change ends at the field; a reverted one goes on to the
    // window.
    EXPECT_EQ(reachedFrame, 1);
}

}  // namespace
