// The combo box's drawing callbacks into memory bitmaps: the closed face in
// its enabled and disabled colours, popup items plain and highlighted, the
// text alignment, items the copy lacks, the backgrounds, row heights and
// the widths of the expanded popup; and its fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <wx/frame.h>
#include <wx/panel.h>

#include "ControlKit.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomOwnerDrawnComboBox.h"

namespace {

using namespace controltest;
using Chroma::Fonts;

const wxColour kBlack(0, 0, 0);
const wxColour kWhite(255, 255, 255);
const wxColour kDeepSkyBlue(50, 205, 225);
const wxColour kGray4(204, 204, 204);
const wxColour kGray5(150, 150, 150);
const wxSize kRow(200, 25);
// Inside the row: filled rectangles are anti-aliased on their last column
// and row, so probes and text searches keep off the edge.
const wxRect kInside = wxRect(kRow).Deflate(1);

class ComboDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "combo", wxPoint(0, 0), wxSize(500, 300));
        m_panel = new wxPanel(m_frame, wxID_ANY);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }
    wxCustomOwnerDrawnComboBox* NewCombo(long style = wxCB_READONLY)
    {
        auto* combo =
            new wxCustomOwnerDrawnComboBox(m_panel, wxID_ANY, wxPoint(10, 10), wxSize(200, 30), "combo", style);
        combo->AppendItems({"Alpha", "Bravo", "Charlie"});
        return combo;
    }
    static wxImage Item(wxCustomOwnerDrawnComboBox* combo, int item, int flags, const wxColour& ground)
    {
        return Render(kRow, ground, [&](wxDC& dc) { combo->OnDrawItem(dc, wxRect(kRow), item, flags); });
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
};

TEST_F(ComboDrawing, StartsWithItsColoursAndTheItemsInTheCopyAndTheList)
{
    wxCustomOwnerDrawnComboBox* combo = NewCombo();
    EXPECT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(2), "Charlie");
    EXPECT_EQ(combo->GetBackgroundColour(), kWhite);
    EXPECT_EQ(combo->GetForegroundColour(), kBlack);
    EXPECT_FALSE(combo->getExpandDropdown());
    EXPECT_EQ(combo->GetName(), "combo");
}

// The face: black text when the control itself is enabled (a disabled
// parent does not count); grey text on a light grey fill when it is not.
TEST_F(ComboDrawing, ClosedFaceInItsEnabledAndDisabledColours)
{
    wxCustomOwnerDrawnComboBox* combo = NewCombo();
    combo->SetSelection(1);
    const struct {
        bool enabled;
        bool parentEnabled;
        wxColour fill;
        wxColour text;
    } rows[] = {
        {true, true, kWhite, kBlack},
        {true, false, kWhite, kBlack},
        {false, true, kGray4, kGray5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "enabled " << row.enabled << ", parent " << row.parentEnabled);
        combo->Enable(row.enabled);
        m_panel->Enable(row.parentEnabled);
        const wxImage face = Item(combo, 1, wxODCB_PAINTING_CONTROL, kWhite);
        EXPECT_EQ(PixelAt(face, 1, 1), row.fill);
        EXPECT_EQ(PixelAt(face, kRow.x - 2, kRow.y - 2), row.fill);
        const Ink text = InkIn(face, kInside, row.fill);
        ASSERT_GT(text.count, 0);
        EXPECT_LE(Distance(text.strongest, row.text), kTextTolerance) << text.strongest.GetAsString();
        m_panel->Enable(true);
    }
    combo->Enable(true);
    // No selection: a negative item draws nothing.
    EXPECT_EQ(InkIn(Item(combo, -1, wxODCB_PAINTING_CONTROL, kWhite), wxRect(kRow), kWhite).count, 0);
    EXPECT_EQ(InkIn(Item(combo, -1, 0, kBlack), wxRect(kRow), kBlack).count, 0);
}

TEST_F(ComboDrawing, PopupItemsWhiteOnTheListAndBlackOnTheMouseOverColour)
{
    wxCustomOwnerDrawnComboBox* combo = NewCombo();
    const wxImage plain = Item(combo, 0, 0, kBlack);
    const Ink plainText = InkIn(plain, wxRect(kRow), kBlack);
    ASSERT_GT(plainText.count, 0);
    EXPECT_LE(Distance(plainText.strongest, kWhite), kTextTolerance);

    for (const wxColour& over : {kDeepSkyBlue, wxColour(200, 40, 40)}) {
        if (over != kDeepSkyBlue)
            combo->SetTextMouseOverColor(over);
        const wxImage lit = Item(combo, 0, wxODCB_PAINTING_SELECTED, kBlack);
        EXPECT_EQ(PixelAt(lit, 1, 1), over);
        EXPECT_EQ(PixelAt(lit, kRow.x - 2, kRow.y - 2), over);
        const Ink litText = InkIn(lit, kInside, over);
        ASSERT_GT(litText.count, 0);
        EXPECT_LE(Distance(litText.strongest, kBlack), kTextTolerance);
        EXPECT_EQ(litText.box, plainText.box) << "the same text at the same place";
    }
}

// Left: one blank before the text; right: one blank after it; centred: as
// it is. The text is centred vertically in the row.
TEST_F(ComboDrawing, PopupTextAlignment)
{
    wxCustomOwnerDrawnComboBox* combo = NewCombo();
    const wxSize blank = TextExtent(Fonts::font_normal_cmb, " ");
    const wxSize text = TextExtent(Fonts::font_normal_cmb, "Bravo");
    ASSERT_GT(blank.x, 1);
    auto ink = [&] { return InkIn(Item(combo, 1, 0, kBlack), wxRect(kRow), kBlack).box; };

    const wxRect left = ink();
    EXPECT_GE(left.x, blank.x);
    EXPECT_LE(left.x, blank.x + 2);
    EXPECT_NEAR(left.y + left.height / 2.0, kRow.y / 2.0, 3.0);

    combo->SetTextAlignment(wxALIGN_RIGHT);
    const wxRect right = ink();
    EXPECT_LE(right.GetRight(), kRow.x - 1 - blank.x);
    EXPECT_GE(right.GetRight(), kRow.x - 1 - blank.x - 2);

    combo->SetTextAlignment(wxALIGN_CENTER_HORIZONTAL);
    const wxRect centred = ink();
    EXPECT_NEAR(centred.x, (kRow.x - text.x) / 2.0, 2.0);
    EXPECT_EQ(centred.y, left.y);
}

// An item that reached the list past the copy is drawn without text, plain
// or highlighted, and without a complaint.
TEST_F(ComboDrawing, ItemTheCopyLacksIsDrawnWithoutText)
{
    wxCustomOwnerDrawnComboBox* combo = NewCombo();
    combo->wxOwnerDrawnComboBox::Append("Delta");
    ASSERT_EQ(combo->GetCount(), 4u);
    EXPECT_EQ(InkIn(Item(combo, 3, 0, kBlack), wxRect(kRow), kBlack).count, 0);
    const wxImage lit = Item(combo, 3, wxODCB_PAINTING_SELECTED, kBlack);
    EXPECT_EQ(InkIn(lit, kInside, kDeepSkyBlue).count, 0);
    EXPECT_EQ(PixelAt(lit, 5, 5), kDeepSkyBlue);

    // Clear empties the copy with the list: an item added past the copy
    // again draws nothing, not the old first text.
    combo->Clear();
    EXPECT_EQ(combo->GetCount(), 0u);
    combo->wxOwnerDrawnComboBox::Append("Echo");
    EXPECT_EQ(InkIn(Item(combo, 0, 0, kBlack), wxRect(kRow), kBlack).count, 0);
    combo->Append("Foxtrot");
    EXPECT_EQ(combo->GetCount(), 2u);
}

TEST_F(ComboDrawing, BackgroundsBlackForPlainItemsAndEditableFacesPreparedForTheRest)
{
    wxCustomOwnerDrawnComboBox* readOnly = NewCombo(wxCB_READONLY);
    wxCustomOwnerDrawnComboBox* editable = NewCombo(0);
    const wxColour ground(90, 30, 120);
    auto background = [&](wxCustomOwnerDrawnComboBox* combo, int flags) {
        return Render(kRow, ground, [&](wxDC& dc) { combo->OnDrawBackground(dc, wxRect(kRow), 0, flags); });
    };
    auto prepared = [&](wxCustomOwnerDrawnComboBox* combo, int flags) {
        return Render(kRow, ground, [&](wxDC& dc) { combo->PrepareBackground(dc, wxRect(kRow), flags); });
    };
    auto same = [](const wxImage& a, const wxImage& b) {
        return memcmp(a.GetData(), b.GetData(), a.GetWidth() * a.GetHeight() * 3) == 0;
    };

    for (wxCustomOwnerDrawnComboBox* combo : {readOnly, editable}) {
        const wxImage item = background(combo, 0);
        EXPECT_EQ(PixelAt(item, 1, 1), kBlack);
        EXPECT_EQ(PixelAt(item, kRow.x / 2, kRow.y / 2), kBlack);
        EXPECT_EQ(PixelAt(item, kRow.x - 2, kRow.y - 2), kBlack);
        EXPECT_TRUE(same(background(combo, wxODCB_PAINTING_SELECTED),
                         prepared(combo, wxCONTROL_SELECTED | wxCONTROL_ISSUBMENU)))
            << "highlighted item";
        EXPECT_TRUE(same(background(combo, wxODCB_PAINTING_CONTROL | wxODCB_PAINTING_SELECTED),
                         prepared(combo, wxCONTROL_SELECTED)))
            << "highlighted face";
    }
    EXPECT_TRUE(same(background(readOnly, wxODCB_PAINTING_CONTROL), prepared(readOnly, wxCONTROL_SELECTED)));
    const wxImage editableFace = background(editable, wxODCB_PAINTING_CONTROL);
    EXPECT_EQ(PixelAt(editableFace, kRow.x / 2, kRow.y / 2), kBlack);
    EXPECT_EQ(PixelAt(editableFace, kRow.x - 2, 1), kBlack);
}

TEST_F(ComboDrawing, RowsAre25PixelsAndExpandedWidthsAreTextPlusTen)
{
    wxCustomOwnerDrawnComboBox* combo = NewCombo();
    combo->Append("A considerably longer entry");
    for (size_t i = 0; i < combo->GetCount(); ++i) {
        EXPECT_EQ(combo->OnMeasureItem(i), 25);
        EXPECT_EQ(combo->OnMeasureItemWidth(i), -1) << "the toolkit's width without the switch";
    }
    combo->setExpandDropdown(true);
    EXPECT_TRUE(combo->getExpandDropdown());
    for (size_t i = 0; i < combo->GetCount(); ++i)
        EXPECT_EQ(combo->OnMeasureItemWidth(i), TextExtent(Fonts::font_normal_cmb, combo->GetString(i)).x + 10)
            << combo->GetString(i);
    // Measured in the list font.
    combo->SetFont(wxNullFont, Fonts::font_text_default);
    EXPECT_EQ(combo->OnMeasureItemWidth(3), TextExtent(Fonts::font_text_default, combo->GetString(3)).x + 10);
}

// The face and the list have fonts of their own; the window's font stays.
TEST_F(ComboDrawing, FontsOfFaceAndListAreSetApartFromTheWindowsFont)
{
    wxCustomOwnerDrawnComboBox* combo = NewCombo();
    combo->SetSelection(0);
    const wxFont windowFont = combo->GetFont();
    const wxFont large = Fonts::font_text_default;
    const wxFont small = Fonts::font_labels_small;
    auto faceWidth = [&] {
        return InkIn(Item(combo, 0, wxODCB_PAINTING_CONTROL, kWhite), wxRect(kRow), kWhite).box.width;
    };
    auto itemWidth = [&] { return InkIn(Item(combo, 0, 0, kBlack), wxRect(kRow), kBlack).box.width; };
    auto near = [](int ink, const wxFont& font) { return std::abs(ink - TextExtent(font, "Alpha").x) <= 2; };
    EXPECT_TRUE(near(faceWidth(), Fonts::font_normal_cmb));
    EXPECT_TRUE(near(itemWidth(), Fonts::font_normal_cmb));

    EXPECT_FALSE(combo->SetFont(wxNullFont, wxNullFont)) << "neither font valid";
    EXPECT_TRUE(combo->SetFont(large, wxNullFont));
    EXPECT_TRUE(near(faceWidth(), large));
    EXPECT_TRUE(near(itemWidth(), Fonts::font_normal_cmb));
    EXPECT_TRUE(combo->SetFont(wxNullFont, small));
    EXPECT_TRUE(near(faceWidth(), large));
    EXPECT_TRUE(near(itemWidth(), small));
    // The single font sets both.
    EXPECT_TRUE(combo->SetFont(Fonts::font_normal_cmb));
    EXPECT_TRUE(near(faceWidth(), Fonts::font_normal_cmb));
    EXPECT_TRUE(near(itemWidth(), Fonts::font_normal_cmb));
    EXPECT_EQ(combo->GetFont(), windowFont);
}

}  // namespace
