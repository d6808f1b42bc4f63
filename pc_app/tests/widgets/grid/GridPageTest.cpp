// A page of the colour list drawn by the program's grid is the picture the
// toolkit's own drawing of the same page gives, pixel for pixel: cells (right,
// left and centred, texts too long for their cells, texts that are not plain
// ASCII, an empty cell), row labels and the custom-background column labels,
// at the top of the list and in its middle. (Texts running on over empty
// cells are the renderer's own, see CellRendererTest.)
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include "GridTestKit.h"
#include "support/EnglishCatalog.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"

namespace {

using gridtest::PixelAt;

constexpr int kRows = 60;
constexpr int kCols = 21;

// The toolkit's label drawing: header renderers of the default kinds, which
// the grid leaves to the toolkit.
class ToolkitRowHeader : public wxGridRowHeaderRendererDefault {};
class ToolkitColumnHeader : public wxGridColumnHeaderRendererDefault {};

class ToolkitHeaders : public wxGridCellAttrProvider {
public:
    const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int) override { return m_column; }
    const wxGridRowHeaderRenderer& GetRowHeaderRenderer(int) override { return m_row; }

private:
    ToolkitColumnHeader m_column;
    ToolkitRowHeader m_row;
};

// A colour list as the colour tab fills it; the reference draws its cells
// with the toolkit's string renderer and its labels with the toolkit's.
wxCustomGrid* ColourList(wxWindow* parent, const wxPoint& at, bool reference)
{
    auto* grid = new wxCustomGrid(parent, wxID_ANY, at, wxSize(700, 560), wxBORDER_NONE, "colorGrid", "No.",
                                  Chroma::Fonts::font_grid, false, true);
    grid->CreateGrid(0, kCols, wxGrid::wxGridSelectCells);
    if (reference)
        grid->GetTable()->SetAttrProvider(new ToolkitHeaders);
    grid->SetDefaultCellFormat(wxCustomGrid::CellRight);
    grid->setEnableCustomBackgroundLable(true);
    grid->SetColLabelColor(Chroma::CustomColor::Black);
    grid->setRowLabelBackgroundColor(Chroma::CustomColor::Black);
    if (reference)
        grid->SetDefaultRenderer(new wxGridCellStringRenderer);
    else
        grid->SetDefaultRenderer(new wxCustomGridCellRenderer(false));
    grid->SetEditableColumns(20);
    for (int col = 0; col < kCols; ++col) {
        grid->SetColLabelValue(col, wxString::Format("Column %d", col));
        grid->SetColSize(col, 96);
    }
    grid->SetColLabelValue(5, wxString::FromUTF8("Lv [cd/m\u00b2]"));
    for (int row = 0; row < kRows; ++row) {
        grid->AppendRows(1);
        grid->SetRowLabelValue(row, wxString::Format("%d", row + 1));
        for (int col = 0; col < 20; ++col)
            grid->SetCellValue(row, col, wxString::Format("%.4f", 95.047 + row * 0.0137 + col * 1.1));
        for (int col : {14, 15, 17, 20})
            grid->SetCellFormat(row, col, wxCustomGrid::CellLeft);
        grid->SetRowInitialState(row);
    }
    grid->SetCellFormat(4, 2, wxCustomGrid::CellCentre);
    grid->SetCellValue(6, 3, "");
    grid->SetCellValue(7, 2, "a comment too long for its cell");
    grid->SetCellValue(8, 1, wxString::FromUTF8("\u6e2c\u5b9a"));
    grid->SetCellValue(12, 4, "123456789012345678");
    grid->SetCellValue(13, 6, "j_g|W");
    return grid;
}

// The cells of rows top to bottom and columns 0 to 7 with their lines, and
// their row and column labels, each drawn as its window draws it: into one
// context, the rows from their place in the scrolled list.
struct Page {
    wxImage cells, rowLabels, colLabels;
};

Page Picture(wxCustomGrid& grid, int top, int bottom)
{
    const wxColour marker(255, 0, 0);
    const wxRect first = grid.CellToRect(top, 0), last = grid.CellToRect(bottom, 7);
    const wxSize cells(last.GetRight() - first.x + 1, last.GetBottom() - first.y + 1);
    Page page;
    page.cells = gridtest::Render(cells, marker, [&](wxDC& dc) {
        grid.Render(dc, wxPoint(0, 0), wxDefaultSize, wxGridCellCoords(top, 0), wxGridCellCoords(bottom, 7),
                    wxGRID_DRAW_CELL_LINES);
    });
    page.rowLabels = gridtest::Render(wxSize(grid.GetRowLabelSize(), cells.y), marker, [&](wxDC& dc) {
        dc.SetDeviceOrigin(0, -first.y);
        for (int row = top; row <= bottom; ++row)
            grid.DrawRowLabel(dc, row);
    });
    page.colLabels = gridtest::Render(wxSize(cells.x, grid.GetColLabelSize()), marker, [&](wxDC& dc) {
        for (int col = 0; col <= 7; ++col)
            grid.DrawColLabel(dc, col);
    });
    return page;
}

// Pixels that differ, and pixels of the label and cell text colour.
void Compare(const wxImage& drawn, const wxImage& expected, int* differing, int* lit)
{
    ASSERT_EQ(drawn.GetSize(), expected.GetSize());
    for (int y = 0; y < drawn.GetHeight(); ++y)
        for (int x = 0; x < drawn.GetWidth(); ++x) {
            *differing += PixelAt(drawn, x, y) != PixelAt(expected, x, y);
            *lit += PixelAt(expected, x, y) == *wxWHITE;
        }
}

TEST(GridPage, PageIsTheToolkitsPicture)
{
    const TestSupport::EnglishCatalog english;
    ASSERT_TRUE(wxCustomControlUtils::NeedsCompatibilityFix());
    wxFrame* frame = gridtest::NewShownFrame(wxSize(1420, 560));
    wxCustomGrid* program = ColourList(frame, wxPoint(0, 0), false);
    wxCustomGrid* reference = ColourList(frame, wxPoint(720, 0), true);
    TestSupport::ProcessPendingEvents();

    const struct {
        const char* what;
        int top, bottom;
    } pages[] = {{"the top of the list", 0, 16}, {"its middle", 30, 46}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.what);
        // Twice: the second time from the texts laid out the first.
        for (int pass = 0; pass < 2; ++pass) {
            const Page drawn = Picture(*program, page.top, page.bottom);
            const Page expected = Picture(*reference, page.top, page.bottom);
            const struct {
                const char* part;
                const wxImage &drawn, &expected;
                int leastLit;
            } parts[] = {{"cells", drawn.cells, expected.cells, 2000},
                         {"row labels", drawn.rowLabels, expected.rowLabels, 100},
                         {"column labels", drawn.colLabels, expected.colLabels, 200}};
            for (const auto& part : parts) {
                int differing = 0, lit = 0;
                Compare(part.drawn, part.expected, &differing, &lit);
                EXPECT_EQ(differing, 0) << part.part << ", pass " << pass;
                EXPECT_GT(lit, part.leastLit) << part.part << ": texts were drawn";
            }
        }
    }

    // The program's page on the screen, scrolled into the middle.
    program->MakeCellVisible(46, 1);
    gridtest::RepaintAndWait({program->GetGridWindow(), program->GetGridColLabelWindow(),
                              program->GetGridRowLabelWindow(), program->GetGridCornerLabelWindow()});
    ASSERT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(program), "toolkit_grid_page"));

    frame->Destroy();
    TestSupport::ProcessPendingEvents();
}

}  // namespace
