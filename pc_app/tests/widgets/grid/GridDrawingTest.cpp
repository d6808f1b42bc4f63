// The grid's look: construction defaults, the corner, the column-1 icon
// header, both label drawings and the highlighted grid lines, probed on the
// pixels the grid's own drawing functions leave in a memory bitmap, and on
// the screen.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "GridTestKit.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomGrid.h"

namespace {

using gridtest::PixelAt;
using gridtest::Render;

// Each probe compares a pixel with one of these colours exactly. They are written out as numbers
// rather than read from the grid, so a changed default in the grid fails the tests instead of
// moving the expectation along with it.
const wxColour kBorder(160, 160, 160);
const wxColour kGray(50, 50, 50);
const wxColour kGray2(100, 100, 100);
const wxColour kMarker(255, 0, 0);  // memory background the drawing did not touch

wxBitmap SolidBitmap(const wxSize& size, const wxColour& colour)
{
    wxBitmap bitmap(size, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    // The bitmap is released from the DC before it is handed out, because a bitmap still selected
    // into one DC must not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// GetBottom and GetRight name the last pixel inside the rectangle, so the + 1 makes both bounds
// exclusive. An empty area runs no pass and gives false. The area is not clipped here, so callers
// keep it within the image.
bool Contains(const wxImage& image, const wxRect& area, const wxColour& colour)
{
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
        for (int x = area.x; x < area.GetRight() + 1; ++x)
            if (PixelAt(image, x, y) == colour)
                return true;
    return false;
}

// Every test gets its own frame and grid, so it may change sizes, labels and pens without putting
// them back. The helpers below call the grid's drawing functions directly and return the result as
// an image, independent of what is on the screen.
class GridDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = gridtest::NewShownFrame(wxSize(700, 500));
        m_grid = new wxCustomGrid(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(700, 500), wxBORDER_NONE, "grid", "No.",
                                  Chroma::Fonts::font_grid, false, false);
        m_grid->CreateGrid(20, 5);
        TestSupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        // The release is set through a static call and so outlives the fixture. Clearing it here
        // also covers a test that stopped at a failed assertion; otherwise later tests would draw
        // their labels for the wrong release.
        wxCustomControlUtils::SetKernelReleaseForTesting(nullptr);
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }

    wxSize CornerSize() const { return m_grid->GetGridCornerLabelWindow()->GetClientSize(); }
    // The left edge of a column in an unscrolled grid, as the sum of the widths before it: column
    // 0 gives 0, column 2 gives the widths of columns 0 and 1, and the number of columns gives the
    // full width.
    int ColLeft(int col) const
    {
        int left = 0;
        for (int c = 0; c < col; ++c)
            left += m_grid->GetColSize(c);
        return left;
    }
    // A label is drawn at its column's own position, not at 0, so the image spans all columns and
    // probes add ColLeft(col). The pixels of untouched columns stay kMarker.
    wxImage ColLabel(int col)
    {
        const wxSize size(ColLeft(m_grid->GetNumberCols()) + 10, m_grid->GetColLabelSize());
        return Render(size, kMarker, [&](wxDC& dc) { m_grid->DrawColLabel(dc, col); });
    }
    // The image reaches from the top of the grid to just below the asked row, since the label is
    // drawn at the row's own height. Probes therefore start from the y of CellToRect.
    wxImage RowLabel(int row)
    {
        const wxRect cell = m_grid->CellToRect(row, 0);
        const wxSize size(m_grid->GetRowLabelSize() + 4, cell.GetBottom() + 4);
        return Render(size, kMarker, [&](wxDC& dc) { m_grid->DrawRowLabel(dc, row); });
    }
    wxImage Corner()
    {
        return Render(CornerSize(), kMarker, [&](wxDC& dc) { m_grid->DrawCornerLabel(dc); });
    }

    // The grid is a child of the frame and is deleted with it.
    wxFrame* m_frame = nullptr;
    wxCustomGrid* m_grid = nullptr;
};

TEST_F(GridDrawing, ConstructionDefaults)
{
    EXPECT_EQ(m_grid->GetDefaultRowSize(), 31);
    EXPECT_EQ(m_grid->GetRowSize(0), 31);
    EXPECT_EQ(m_grid->GetRowMinimalAcceptableHeight(), 23);
    EXPECT_EQ(m_grid->GetRowLabelSize(), 75);
    EXPECT_EQ(m_grid->GetCellHighlightPenWidth(), 0);
    EXPECT_EQ(m_grid->GetGridLineColour(), kGray2);
    EXPECT_EQ(m_grid->GetDefaultCellTextColour(), wxColour(255, 255, 255));
    EXPECT_EQ(m_grid->GetDefaultCellBackgroundColour(), wxColour(0, 0, 0));
    EXPECT_EQ(m_grid->GetSelectionBackground(), wxColour(50, 205, 225));
    EXPECT_EQ(m_grid->GetSelectionForeground(), wxColour(0, 0, 0));
    EXPECT_EQ(m_grid->GetLabelTextColour(), wxColour(255, 255, 255));
    EXPECT_EQ(m_grid->GetLabelBackgroundColour(), kGray);
    EXPECT_EQ(m_grid->GetGridRowLabelWindow()->GetBackgroundColour(), wxColour(0, 0, 0));
    EXPECT_FALSE(m_grid->CanDragRowSize(0));
    EXPECT_FALSE(m_grid->IsEditable());
    int h = 0, v = 0;
    m_grid->GetDefaultCellAlignment(&h, &v);
    EXPECT_EQ(h, wxALIGN_CENTRE);
    // The vertical value is masked, so other bits in it do not matter, while the horizontal one
    // above must match in full.
    EXPECT_EQ(v & wxALIGN_CENTRE_VERTICAL, wxALIGN_CENTRE_VERTICAL);
    EXPECT_EQ(m_grid->GetDefaultCellFont(), Chroma::Fonts::font_grid);
    EXPECT_EQ(m_grid->GetLabelFont(), Chroma::Fonts::font_grid);
    EXPECT_EQ(m_grid->GetCornerLabel(), "No.");
    EXPECT_TRUE(m_grid->getCellDragEnabled());
    EXPECT_FALSE(m_grid->getCornerUpperLeftPressed());
    EXPECT_FALSE(m_grid->getEnableCustomBackgroundLable());
    EXPECT_FALSE(m_grid->getResizeGridHeaderEvent());
    EXPECT_TRUE(m_grid->GetEditableColumns().empty());
    for (int line = 0; line < 5; ++line) {
        EXPECT_EQ(m_grid->GetRowGridLinePen(line).GetColour(), kGray2);
        EXPECT_EQ(m_grid->GetColGridLinePen(line).GetColour(), kGray2);
    }
    // On this system the grid takes the compatibility drawing.
    EXPECT_TRUE(wxCustomControlUtils::NeedsCompatibilityFix());

    // This grid differs from the fixture's in the last constructor argument, which decides whether
    // it is editable. It belongs to the frame too, so TearDown removes it.
    wxCustomGrid* editable = new wxCustomGrid(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100), wxBORDER_NONE,
                                              "editable", "", Chroma::Fonts::font_grid, false, true);
    editable->CreateGrid(2, 3);
    EXPECT_TRUE(editable->IsEditable());
    // In an editable grid the call marks each cell of that one row read-only; row 0 shows that
    // other rows are left alone.
    editable->SetRowInitialState(1);
    for (int col = 0; col < 3; ++col) {
        EXPECT_TRUE(editable->IsReadOnly(1, col));
        EXPECT_FALSE(editable->IsReadOnly(0, col));
    }
    // In a grid that is not editable the same call leaves the cells unmarked. IsReadOnly asks for
    // the cell's own state, so it is false here although the grid as a whole cannot be edited.
    m_grid->SetRowInitialState(1);
    EXPECT_FALSE(m_grid->IsReadOnly(1, 0));
}

TEST_F(GridDrawing, CellFormatsApplyToExistingRowsOnly)
{
    m_grid->SetDefaultCellFormat(wxCustomGrid::CellRight);
    m_grid->SetColumnFormat(2, wxCustomGrid::CellLeft);
    m_grid->SetCellFormat(3, 4, wxCustomGrid::CellCentre);
    // The row is appended after the column format was given. Cell 19,2 was there in time and is
    // left-aligned, while the new cell 20,2 falls back to the default, right.
    m_grid->AppendRows(1);
    const struct {
        int row, col, align;
    } cases[] = {{0, 0, wxALIGN_RIGHT},  {0, 2, wxALIGN_LEFT},   {19, 2, wxALIGN_LEFT},
                 {20, 2, wxALIGN_RIGHT}, {3, 4, wxALIGN_CENTRE}, {2, 4, wxALIGN_RIGHT}};
    for (const auto& c : cases) {
        int h = 0, v = 0;
        m_grid->GetCellAlignment(c.row, c.col, &h, &v);
        EXPECT_EQ(h, c.align) << c.row << "," << c.col;
        EXPECT_EQ(v & wxALIGN_CENTRE_VERTICAL, wxALIGN_CENTRE_VERTICAL) << c.row << "," << c.col;
    }
}

TEST_F(GridDrawing, TextCorner)
{
    const wxSize size = CornerSize();
    const wxImage image = Corner();
    // White frame in the border colour, the grey face inside it.
    EXPECT_EQ(PixelAt(image, 0, size.y / 2), kBorder);
    EXPECT_EQ(PixelAt(image, 1, size.y / 2), *wxWHITE);
    EXPECT_EQ(PixelAt(image, 3, 3), kGray);
    // The text, in white, centred by its measured extent.
    wxMemoryDC measure;
    measure.SetFont(Chroma::Fonts::font_grid);
    const wxSize text = measure.GetTextExtent("No.");
    // Both halves are cut to whole pixels separately, which can differ from halving the
    // difference: a corner 74 wide with a text 21 wide gives 37 - 10 = 27, not (74 - 21) / 2 = 26.
    const wxRect textBox(size.x / 2 - text.x / 2, size.y / 2 - text.y / 2, text.x, text.y);
    EXPECT_TRUE(Contains(image, textBox, *wxWHITE));
    // Plain face 3 pixels outside either end of the box shows that the text is neither wider than
    // measured nor off centre.
    EXPECT_EQ(PixelAt(image, textBox.x - 3, size.y / 2), kGray);
    EXPECT_EQ(PixelAt(image, textBox.GetRight() + 3, size.y / 2), kGray);
}

TEST_F(GridDrawing, ImageCornerShowsNormalOrSelectedNeverTheThird)
{
    const wxColour normal(200, 0, 0), selected(0, 200, 0), third(0, 0, 200);
    m_grid->SetCornerLabel(SolidBitmap(wxSize(12, 12), normal), SolidBitmap(wxSize(12, 12), selected),
                           SolidBitmap(wxSize(12, 12), third));
    // Setting pictures empties the corner's text.
    EXPECT_EQ(m_grid->GetCornerLabel(), "");
    const wxSize size = CornerSize();
    // Half of the 12-pixel picture is 6, so this is its centred place. GetRight and GetBottom
    // below then hit its last pixels, and x - 1 the face just outside.
    const wxRect picture(size.x / 2 - 6, size.y / 2 - 6, 12, 12);
    const wxRect whole(0, 0, size.x, size.y);

    wxImage image = Corner();
    EXPECT_EQ(PixelAt(image, picture.x, picture.y), normal);
    EXPECT_EQ(PixelAt(image, picture.GetRight(), picture.GetBottom()), normal);
    EXPECT_EQ(PixelAt(image, picture.x - 1, picture.y), kGray);
    EXPECT_FALSE(Contains(image, whole, third));

    m_grid->SelectCorner(true);
    image = Corner();
    EXPECT_EQ(PixelAt(image, size.x / 2, size.y / 2), selected);
    EXPECT_FALSE(Contains(image, whole, third));

    // The selected picture is shown only while the third one is set.
    m_grid->SetCornerLabel(SolidBitmap(wxSize(12, 12), normal), SolidBitmap(wxSize(12, 12), selected), wxNullBitmap);
    // The corner is still selected from the step above, yet without a third picture the normal one
    // is drawn.
    image = Corner();
    EXPECT_EQ(PixelAt(image, size.x / 2, size.y / 2), normal);

    // A text corner empties the pictures.
    m_grid->SetCornerLabel("No.");
    image = Corner();
    EXPECT_FALSE(Contains(image, whole, normal));
    EXPECT_EQ(m_grid->GetCornerLabel(), "No.");
}

TEST_F(GridDrawing, CornerSizeIsTheRowLabelWidth)
{
    m_grid->SetCornerLabelSize(90);
    EXPECT_EQ(m_grid->GetRowLabelSize(), 90);
    m_grid->SetRowLabelSize(60);
    TestSupport::ProcessPendingEvents();
    // The image is dropped because only the side effect counts: once the corner has been drawn,
    // the row label width is back at 90 from the 60 set through the toolkit's call.
    Corner();
    EXPECT_EQ(m_grid->GetRowLabelSize(), 90);
}

TEST_F(GridDrawing, ColumnOneIconHeader)
{
    const wxColour icon(255, 0, 255);
    // A text that must not appear: the icon replaces it in the drawing.
    m_grid->SetColLabelValue(1, "HIDDEN");
    m_grid->SetColumnIconLabel(SolidBitmap(wxSize(14, 10), icon));
    // x0 is where column 1 begins, so x0 - 1 is the last pixel of column 0, and the label's outer
    // edge is drawn there.
    const int x0 = m_grid->GetColSize(0), cw = m_grid->GetColSize(1), lh = m_grid->GetColLabelSize();
    const wxImage image = ColLabel(1);
    EXPECT_EQ(PixelAt(image, x0 - 1, lh / 2), kBorder);
    EXPECT_EQ(PixelAt(image, x0, lh / 2), *wxWHITE);
    EXPECT_EQ(PixelAt(image, x0 + 2, lh / 2), kGray);
    // The 14 by 10 icon is centred with halves 7 and 5.
    const wxRect iconBox(x0 + cw / 2 - 7, lh / 2 - 5, 14, 10);
    EXPECT_EQ(PixelAt(image, iconBox.x, iconBox.y), icon);
    EXPECT_EQ(PixelAt(image, iconBox.GetRight(), iconBox.GetBottom()), icon);
    // No label text: the face holds only grey and the icon.
    for (int y = 3; y < lh - 2; ++y)
        for (int x = x0 + 2; x < x0 + cw - 2; ++x) {
            const wxColour c = PixelAt(image, x, y);
            // An assertion ends the test at the first wrong pixel instead of reporting every one
            // of them.
            ASSERT_TRUE(c == kGray || c == icon) << x << "," << y << " " << c.GetAsString();
        }
    // Other columns keep their own labels.
    const wxImage other = ColLabel(2);
    EXPECT_NE(PixelAt(other, ColLeft(2) + m_grid->GetColSize(2) / 2, lh / 2), icon);
}

// Which drawing the labels take follows the kernel release.
TEST_F(GridDrawing, LabelDrawingFollowsTheKernelRelease)
{
    // Majors 18 and 19 take the compatibility drawing and 17 does not. A text that is no release
    // counts as not needing it.
    const struct {
        const char* release;
        bool compatibility;
    } cases[] = {{"18.0.0", true}, {"19.6.0", true}, {"17.7.0", false}, {"not a release", false}};
    // Both labels are emptied so that no glyph can cover the pixel probed in the middle of the
    // face.
    m_grid->SetRowLabelValue(4, "");
    m_grid->SetColLabelValue(2, "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        wxCustomControlUtils::SetKernelReleaseForTesting(c.release);
        EXPECT_EQ(wxCustomControlUtils::NeedsCompatibilityFix(), c.compatibility);

        // Column: a light left edge and the grey face, or the toolkit's label
        // alone (which leaves the face to the window's background).
        const int left = ColLeft(2), lh = m_grid->GetColLabelSize();
        const wxImage col = ColLabel(2);
        // Comparing the two truth values checks both directions: the edge must be there with the
        // compatibility drawing and must be missing without it.
        EXPECT_EQ(PixelAt(col, left - 1, lh / 2) == kBorder, c.compatibility);
        // kMarker in the middle means that nothing painted the face.
        EXPECT_EQ(PixelAt(col, left + m_grid->GetColSize(2) / 2, lh / 2), c.compatibility ? kGray : kMarker);

        // Row: a light frame around the row-label fill.
        const wxRect cell = m_grid->CellToRect(4, 0);
        const wxImage row = RowLabel(4);
        EXPECT_EQ(PixelAt(row, 0, cell.y + cell.height / 2) == kBorder, c.compatibility);
        EXPECT_EQ(PixelAt(row, m_grid->GetRowLabelSize() / 2, cell.y + cell.height / 2),
                  c.compatibility ? wxColour(0, 0, 0) : kMarker);
    }
}

TEST_F(GridDrawing, CompatibilityLabelsOfEmptySizesDrawNothing)
{
    // With no width there is no room for edges or face, so none of the three label colours may
    // appear anywhere in the image, neighbouring columns included.
    m_grid->SetColSize(3, 0);
    const wxImage col = ColLabel(3);
    EXPECT_FALSE(Contains(col, wxRect(0, 0, col.GetWidth(), col.GetHeight()), kBorder));
    EXPECT_FALSE(Contains(col, wxRect(0, 0, col.GetWidth(), col.GetHeight()), *wxWHITE));
    EXPECT_FALSE(Contains(col, wxRect(0, 0, col.GetWidth(), col.GetHeight()), kGray));

    m_grid->SetRowSize(5, 0);
    const wxImage row = RowLabel(5);
    EXPECT_FALSE(Contains(row, wxRect(0, 0, row.GetWidth(), row.GetHeight()), kBorder));
}

TEST_F(GridDrawing, RowLabelFillAndText)
{
    const wxColour fill(0, 90, 0);
    m_grid->setRowLabelBackgroundColor(fill);
    const wxRect cell = m_grid->CellToRect(6, 0);
    // The fill colour is set before the drawing. The frame takes the first and last pixel across
    // the label width, and the fill is already there 2 pixels in.
    const wxImage row = RowLabel(6);
    const int lw = m_grid->GetRowLabelSize();
    EXPECT_EQ(PixelAt(row, 0, cell.y + 1), kBorder);
    EXPECT_EQ(PixelAt(row, lw - 1, cell.y + 1), kBorder);
    EXPECT_EQ(PixelAt(row, 2, cell.y + 2), fill);
    // The label "7" in the label text colour somewhere in the middle.
    EXPECT_TRUE(Contains(row, wxRect(2, cell.y + 2, lw - 4, cell.height - 4), *wxWHITE));
}

TEST_F(GridDrawing, CustomBackgroundColumnLabel)
{
    m_grid->setEnableCustomBackgroundLable(true);
    m_grid->SetColLabelValue(2, "");
    // With the custom background the face is grey as in the compatibility drawing, but the light
    // edge left of the column is missing, though this system would otherwise take that drawing.
    const wxImage col = ColLabel(2);
    const int left = ColLeft(2), lh = m_grid->GetColLabelSize();
    EXPECT_EQ(PixelAt(col, left + m_grid->GetColSize(2) / 2, lh / 2), kGray);
    EXPECT_NE(PixelAt(col, left - 1, lh / 2), kBorder);
}

TEST_F(GridDrawing, HighlightedGridLines)
{
    // One row line and one column line take the darker pen; the lines next to them keep the
    // default colour.
    m_grid->setTempRowCol(3, 2);
    EXPECT_EQ(m_grid->GetRowGridLinePen(3).GetColour(), kGray);
    EXPECT_EQ(m_grid->GetColGridLinePen(2).GetColour(), kGray);
    EXPECT_EQ(m_grid->GetRowGridLinePen(3).GetWidth(), 1);
    EXPECT_EQ(m_grid->GetRowGridLinePen(2).GetColour(), kGray2);
    EXPECT_EQ(m_grid->GetColGridLinePen(3).GetColour(), kGray2);

    // On the screen: the line under row 3 and right of column 2 (the cell
    // rectangles end just before their grid lines).
    gridtest::RepaintAndWait({m_grid->GetGridWindow()});
    // The capture reads the screen, so the repaint above must finish first, or the old lines would
    // still be seen.
    wxImage cells = TestSupport::CaptureWindow(m_grid->GetGridWindow());
    const wxRect row3 = m_grid->CellToRect(3, 0);
    const wxRect col2 = m_grid->CellToRect(0, 2);
    const wxRect row2 = m_grid->CellToRect(2, 0);
    // The probe sits 10 pixels into the cell, clear of the vertical lines. The row 2 probe below
    // shows that the line above the highlighted row is unchanged.
    EXPECT_EQ(PixelAt(cells, row3.x + 10, row3.GetBottom() + 1), kGray);
    EXPECT_EQ(PixelAt(cells, row2.x + 10, row2.GetBottom() + 1), kGray2);
    EXPECT_EQ(PixelAt(cells, col2.GetRight() + 1, col2.y + 10), kGray);
    // The pixel left of column 2 belongs to the line of column 1, which is not highlighted.
    EXPECT_EQ(PixelAt(cells, col2.x - 1, col2.y + 10), kGray2);

    // -1 matches no line, so this ends the highlight for both directions, first in the pens and,
    // after a repaint, on the screen.
    m_grid->setTempRowCol(-1, -1);
    for (int line = 0; line < 5; ++line) {
        EXPECT_EQ(m_grid->GetRowGridLinePen(line).GetColour(), kGray2);
        EXPECT_EQ(m_grid->GetColGridLinePen(line).GetColour(), kGray2);
    }
    gridtest::RepaintAndWait({m_grid->GetGridWindow()});
    cells = TestSupport::CaptureWindow(m_grid->GetGridWindow());
    EXPECT_EQ(PixelAt(cells, row3.x + 10, row3.GetBottom() + 1), kGray2);
    EXPECT_EQ(PixelAt(cells, col2.GetRight() + 1, col2.y + 10), kGray2);

    const wxPen red(wxColour(200, 0, 0), 1);
    m_grid->SetDefaultGridLinePen(red);
    EXPECT_EQ(m_grid->GetRowGridLinePen(0).GetColour(), red.GetColour());
}

TEST_F(GridDrawing, LabelWindowColours)
{
    // The two label colours go to separate windows, so different values are used to show that
    // neither call reaches the other's window.
    m_grid->SetRowLabelColor(wxColour(1, 2, 3));
    m_grid->SetColLabelColor(wxColour(4, 5, 6));
    EXPECT_EQ(m_grid->GetGridRowLabelWindow()->GetBackgroundColour(), wxColour(1, 2, 3));
    EXPECT_EQ(m_grid->GetGridColLabelWindow()->GetBackgroundColour(), wxColour(4, 5, 6));
    m_grid->SetDefaultCellTextColor(wxColour(7, 8, 9));
    EXPECT_EQ(m_grid->GetDefaultCellTextColour(), wxColour(7, 8, 9));
}

}  // namespace
