// The screenshot of the text entry: fields of styles 0, 2, 4 and 8 at rest,
// focused and disabled (build/screens/toolkit_textentry.png). Only one field
// can hold the focus at a time: the focused column is put together from
// one capture per field.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/stattext.h>

#include "TextEntryKit.h"
#include "core/ConstData.h"
#include "support/EnglishCatalog.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"

namespace {

using namespace TextEntryKit;

class TextEntryScreenshot : public InputFixture {};

TEST_F(TextEntryScreenshot, StylesAtRestFocusedAndDisabled)
{
    const TestSupport::EnglishCatalog english;
    const struct {
        int style;
        const char* value;
    } rows[] = {{0, "Channel 01"}, {2, "2.20"}, {4, "MX-9A 1.05"}, {8, "/home/user/run.csv"}};
    const char* const columns[] = {"at rest", "focused", "disabled"};
    constexpr int kLeft = 80, kTop = 40, kWidth = 140, kHeight = 36, kColumn = 150, kRow = 50;

    for (int col = 0; col < 3; ++col) {
        auto* caption =
            new wxStaticText(m_panel, wxID_ANY, columns[col], wxPoint(kLeft + col * kColumn, 110 + kTop - 26));
        caption->SetForegroundColour(*wxWHITE);
    }
    wxCustomTextCtrl* fields[4][3];
    for (int row = 0; row < 4; ++row) {
        auto* label = new wxStaticText(m_panel, wxID_ANY, wxString::Format("style %d", rows[row].style),
                                       wxPoint(8, 110 + kTop + row * kRow + 10));
        label->SetForegroundColour(*wxWHITE);
        for (int col = 0; col < 3; ++col) {
            fields[row][col] = New(rows[row].style, rows[row].value, wxSize(kWidth, kHeight), wxDefaultValidator,
                                   wxPoint(kLeft + col * kColumn, 110 + kTop + row * kRow));
        }
        fields[row][2]->Enable(false);
    }
    Start();

    // The whole column block at rest, then each field of the middle column
    // while it has the focus.
    const wxRect block(0, 110, 80 + 3 * kColumn, kTop + 4 * kRow + 10);
    wxImage shot = ScreenImage(m_panel).GetSubImage(wxRect(0, 80, block.width, block.height + 30));
    for (int row = 0; row < 4; ++row) {
        wxCustomTextCtrl* field = fields[row][1];
        field->GetTextCtrl()->SetFocus();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return field->GetTextCtrl()->HasFocus(); }, "the focus"));
        ASSERT_TRUE(ShowsColours(field, {{wxPoint(0, kHeight / 2), wxColour(0, 135, 170)}}, "the focus frame"));
        const wxImage focused = ScreenImage(m_panel).GetSubImage(field->GetRect());
        shot.Paste(focused, field->GetPosition().x, field->GetPosition().y - 80);
    }
    EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "toolkit_textentry"));
}

}  // namespace
