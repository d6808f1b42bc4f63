// The styles of the text entry: the inner control's flags, the layout and
// the inner control's background for every style value, with an explicit
// size and with wxDefaultSize; the parts every field has; the empty static
// event table.
#include <gtest/gtest.h>

#include <wx/sizer.h>

#include "TextEntryKit.h"
#include "widgets/GuiStyle.h"

namespace {

using namespace TextEntryKit;

// The two backgrounds Check() tells apart. Transparent is judged by the alpha value alone, Black
// by the whole colour.
enum class Bg { Transparent, Black };

// One table row: the style handed to New() and what Check() must find. `flags` also settles
// whether the control has to be multi-line, so that needs no column of its own.
struct StyleCase {
    int style;
    long flags;  // without wxBORDER_NONE, which every style has
    bool stretched;
    Bg background;
};

// The flags most rows start from. Rows 6 to 10 of the first table spell theirs out because they
// lack wxTE_RICH.
constexpr long kEnterRich = wxTE_PROCESS_ENTER | wxTE_RICH;

// With an explicit size.
const StyleCase kSized[] = {
    {0, kEnterRich | wxTE_NO_VSCROLL, false, Bg::Transparent},
    {1, kEnterRich | wxTE_MULTILINE | wxTE_NO_VSCROLL, true, Bg::Black},
    {2, kEnterRich | wxTE_RIGHT | wxTE_NO_VSCROLL, false, Bg::Transparent},
    {3, kEnterRich | wxTE_RIGHT | wxTE_PROCESS_TAB | wxTE_NO_VSCROLL, false, Bg::Transparent},
    {4, kEnterRich | wxTE_READONLY | wxTE_NO_VSCROLL, false, Bg::Transparent},
    {5, kEnterRich | wxTE_RIGHT | wxTE_READONLY | wxTE_NO_VSCROLL, false, Bg::Transparent},
    {6, wxTE_PROCESS_ENTER | wxTE_MULTILINE | wxTE_READONLY, false, Bg::Black},
    {7, wxTE_PROCESS_ENTER | wxTE_RIGHT, false, Bg::Transparent},
    {8, 0, false, Bg::Transparent},
    {9, wxTE_READONLY, false, Bg::Transparent},
    {10, wxTE_MULTILINE, false, Bg::Black},
    {11, kEnterRich | wxTE_NO_VSCROLL, false, Bg::Transparent},
    {-3, kEnterRich | wxTE_NO_VSCROLL, false, Bg::Transparent},
};

// With wxDefaultSize: every style but 4 and 6 becomes a stretched plain
// entry (multi-line for 1); the background still follows the style.
const StyleCase kDefaultSized[] = {
    {0, kEnterRich | wxTE_NO_VSCROLL, true, Bg::Transparent},
    {1, kEnterRich | wxTE_MULTILINE | wxTE_NO_VSCROLL, true, Bg::Black},
    {2, kEnterRich | wxTE_NO_VSCROLL, true, Bg::Transparent},
    {3, kEnterRich | wxTE_NO_VSCROLL, true, Bg::Transparent},
    {4, kEnterRich | wxTE_READONLY | wxTE_NO_VSCROLL, false, Bg::Transparent},
    {5, kEnterRich | wxTE_NO_VSCROLL, true, Bg::Transparent},
    {6, wxTE_PROCESS_ENTER | wxTE_MULTILINE | wxTE_READONLY, false, Bg::Black},
    {7, kEnterRich | wxTE_NO_VSCROLL, true, Bg::Transparent},
    {8, kEnterRich | wxTE_NO_VSCROLL, true, Bg::Transparent},
    {9, kEnterRich | wxTE_NO_VSCROLL, true, Bg::Transparent},
    {10, kEnterRich | wxTE_NO_VSCROLL, true, Bg::Black},
    {12, kEnterRich | wxTE_NO_VSCROLL, true, Bg::Transparent},
};

// Both size tests run their table through the one Check(), so they differ only in the size given
// to the constructor and in the expected rows.
class TextEntryStyle : public EntryFixture {
protected:
    // Builds one field, compares it with its row and destroys it. An ASSERT in here returns from
    // Check() only: the caller's loop goes on with the next row, and the field left behind goes
    // with the frame in TearDown().
    void Check(const StyleCase& c, const wxSize& size)
    {
        // Without the trace a failure would not tell which row of the table it belongs to.
        SCOPED_TRACE("style " + std::to_string(c.style));
        wxCustomTextCtrl* field = New(c.style, "12.5", size);
        wxTextCtrl* text = field->GetTextCtrl();
        // Large enough for every layout to be seen.
        field->SetSize(160, 60);
        // Places the children for the new size before their rectangles are read; the frame is
        // never shown here.
        field->Layout();

        // The whole flag word is compared, so a flag too many fails just as a missing one does.
        EXPECT_EQ(text->GetWindowStyleFlag(), c.flags | wxBORDER_NONE);
        EXPECT_EQ(text->IsMultiLine(), (c.flags & wxTE_MULTILINE) != 0);

        // wxDynamicCast gives null when the parent is no wxPanel, which the next assertion catches
        // before the pointer is used.
        wxPanel* inner = wxDynamicCast(text->GetParent(), wxPanel);
        ASSERT_NE(inner, nullptr);
        ASSERT_EQ(inner->GetParent(), field);
        wxSizerItem* item = inner->GetSizer()->GetItem(text);
        ASSERT_NE(item, nullptr);
        // Proportion 1 gives the text all the width its sizer has left over.
        EXPECT_EQ(item->GetProportion(), 1);
        if (c.stretched) {
            EXPECT_EQ(item->GetFlag(), wxEXPAND);
            EXPECT_EQ(item->GetBorder(), 0);
            // A field of 160 x 60 less the one-pixel ring leaves an inner panel of 158 x 58, so
            // the text gets the rectangle (2, 0, 154, 58): full height, two pixels free on the
            // left and right.
            EXPECT_EQ(text->GetRect(), wxRect(2, 0, inner->GetClientSize().x - 4, inner->GetClientSize().y));
        } else {
            // The other layout keeps the text at its own height, centred, with a border of five
            // pixels at the top only. Its height depends on the font, hence bounds instead of an
            // exact rectangle.
            EXPECT_EQ(item->GetFlag(), wxALIGN_CENTER_VERTICAL | wxTOP);
            EXPECT_EQ(item->GetBorder(), 5);
            EXPECT_EQ(text->GetPosition().x, 2);
            EXPECT_GE(text->GetPosition().y, 5);
            EXPECT_LT(text->GetSize().y, inner->GetClientSize().y);
        }

        // The inner control's own background; a field without one lets the
        // inner panel show through (transparent on GTK).
        EXPECT_TRUE(text->UseBackgroundColour());
        if (c.background == Bg::Black)
            EXPECT_EQ(text->GetBackgroundColour(), wxColour(0, 0, 0));
        else
            EXPECT_EQ(text->GetBackgroundColour().Alpha(), wxALPHA_TRANSPARENT);
        EXPECT_TRUE(text->UseForegroundColour());
        EXPECT_EQ(text->GetForegroundColour(), wxColour(255, 255, 255));
        // Removes the field before the next row builds its own at the same place on the panel.
        field->Destroy();
    }
};

TEST_F(TextEntryStyle, FlagsLayoutAndBackgroundWithAnExplicitSize)
{
    // 11 and -3 lie outside 0 to 10 and expect the same as style 0.
    for (const StyleCase& c : kSized)
        Check(c, wxSize(120, 36));
}

TEST_F(TextEntryStyle, DefaultSizeOverridesEveryStyleButFourAndSix)
{
    // Style 2, for example, loses wxTE_RIGHT and is stretched, while style 10 loses wxTE_MULTILINE
    // but stays black. Rows 4 and 6 equal those of the first table.
    for (const StyleCase& c : kDefaultSized)
        Check(c, wxDefaultSize);
}

TEST_F(TextEntryStyle, EveryFieldHasAFrameAroundABlackInnerPanel)
{
    // The size is explicit because the ring is checked against it: 120 - 2 = 118 and 36 - 2 = 34.
    wxCustomTextCtrl* field = New(2, "", wxSize(120, 36));
    wxTextCtrl* text = field->GetTextCtrl();
    wxWindow* inner = text->GetParent();

    EXPECT_NE(field->GetId(), text->GetId());
    // New() passes 1000 + style to the constructor, here 1002. That id must end up on the inner
    // control, whose events carry it, and not on the field.
    EXPECT_EQ(text->GetId(), 1002);
    EXPECT_EQ(field->GetBackgroundColour(), wxColour(100, 100, 100));
    EXPECT_EQ(inner->GetBackgroundColour(), wxColour(0, 0, 0));
    EXPECT_EQ(inner->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_TRUE(inner->HasFlag(wxTAB_TRAVERSAL));
    // The one-pixel ring: the inner panel fills the field but for a pixel
    // on every side.
    EXPECT_EQ(inner->GetRect(), wxRect(1, 1, 118, 34));
    EXPECT_EQ(text->GetFont(), Chroma::Fonts::font_text_default);

    // Spacers of two pixels on either side of the text, as tall as the
    // measured text.
    wxSizer* sizer = inner->GetSizer();
    // Stops the test before the indices 0 and 2 are used on a sizer with fewer items; the text is
    // item 1, between the spacers.
    ASSERT_EQ(sizer->GetItemCount(), 3u);
    for (size_t i : {size_t(0), size_t(2)}) {
        ASSERT_TRUE(sizer->GetItem(i)->IsSpacer());
        EXPECT_EQ(sizer->GetItem(i)->GetSize().x, 2);
        EXPECT_GT(sizer->GetItem(i)->GetSize().y, 6);
    }
}

TEST_F(TextEntryStyle, TheStaticEventTableIsEmpty)
{
    // The event table members are protected, so a derived class has to hand them out. Peek
    // declares no table itself, and its unqualified `sm_eventTable` is therefore the one it
    // inherits.
    struct Peek : wxCustomTextCtrl {
        static const wxEventTable* Table() { return &sm_eventTable; }
        static const wxEventTable* PanelTable() { return &wxPanel::sm_eventTable; }
        // Naming the function through Peek satisfies the access rule, yet the pointer can be
        // applied to a field that is no Peek. The call stays virtual, so it returns the table the
        // object really uses.
        static const wxEventTable* Of(const wxCustomTextCtrl* field) { return (field->*&Peek::GetEventTable)(); }
    };
    const wxEventTable* table = Peek::Table();
    // An entry of type wxEVT_NULL ends an event table; as the first entry it means that the table
    // holds no handlers.
    EXPECT_EQ(table->entries[0].m_eventType, wxEVT_NULL);
    EXPECT_EQ(table->entries[0].m_fn, nullptr);
    EXPECT_EQ(table->baseTable, Peek::PanelTable());
    EXPECT_EQ(Peek::Of(New(2)), table);
}

TEST_F(TextEntryStyle, SmallOperations)
{
    // The steps below share this field and build on each other's text and caret. Text of white
    // space alone counts as empty, but trailing blanks after "abc" do not.
    wxCustomTextCtrl* field = New(0, "abc  ");
    EXPECT_FALSE(field->IsEmpty());
    field->ChangeValue(" \t ");
    EXPECT_TRUE(field->IsEmpty());
    field->ChangeValue("");
    EXPECT_TRUE(field->IsEmpty());

    field->ChangeValue("hello");
    EXPECT_FALSE(field->hasSelection());
    // The end of a selection is exclusive: 1 to 3 covers the characters at 1 and 2, "el".
    field->GetTextCtrl()->SetSelection(1, 3);
    EXPECT_TRUE(field->hasSelection());
    EXPECT_EQ(field->GetStringSelection(), "el");
    field->SetInsertionPoint(2);
    EXPECT_EQ(field->GetInsertionPoint(), 2);
    field->SetInsertionPointEnd();
    EXPECT_EQ(field->GetInsertionPoint(), 5);
    field->AppendText("!");
    EXPECT_EQ(field->GetValue(), "hello!");
    EXPECT_TRUE(field->IsEditable());
    // Style 4 carries wxTE_READONLY, so a second field is needed; both are destroyed with the
    // frame.
    EXPECT_FALSE(New(4)->IsEditable());

    field->setTextColor(wxColour(255, 0, 0));
    EXPECT_EQ(field->GetTextCtrl()->GetForegroundColour(), wxColour(255, 0, 0));

    EXPECT_EQ(field->GetMinNumValue(), -99999999);
    EXPECT_EQ(field->GetMaxNumValue(), 99999999);
    // -1.5 and 2.5 are exact in binary, so comparing them with == below is sound.
    field->SetMinNumValue(-1.5);
    field->SetMaxNumValue(2.5);
    EXPECT_EQ(field->GetMinNumValue(), -1.5);
    EXPECT_EQ(field->GetMaxNumValue(), 2.5);
}

}  // namespace
