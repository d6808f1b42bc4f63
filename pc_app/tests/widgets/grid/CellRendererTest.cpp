// The grid's cell renderer: which background a cell gets (disabled grid,
// selection with and without focus, a custom colour, the plain form), its
// colour accessors and Clone; and the outlining renderer base.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "GridTestKit.h"
#include "support/WaitUntil.h"
#include "widgets/DataList.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"

namespace {

using gridtest::PixelAt;

// Draws single cells into images and checks the pixels, so the results do not depend on what the
// screen shows. The fixture builds a grid of 6 rows and 4 columns with a text in cell (1, 1), and
// a button beside it that can take the focus away. Draw renders that cell and Background reads one
// pixel of the result. Focus and enabled state are read from the grid at the time of drawing, so a
// test sets them before it draws. The red kMarker goes to each Render call and is no colour the
// tests expect in an image.
const wxColour kMarker(255, 0, 0);

class CellRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = gridtest::NewShownFrame(wxSize(600, 400));
        m_button = new wxButton(m_frame, wxID_ANY, "other", wxPoint(500, 350), wxSize(90, 40));
        m_grid = new wxCustomGrid(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(480, 340), wxBORDER_NONE, "grid", "No.",
                                  Chroma::Fonts::font_grid, false, false);
        m_grid->CreateGrid(6, 4);
        m_grid->SetCellValue(1, 1, "12.5");
        TestSupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }

    // The focus goes to the grid's cell window or to the button, and the helper waits until the
    // grid reports the matching state, because the selection colour depends on it.
    void FocusGrid(bool grid)
    {
        if (grid)
            m_grid->GetGridWindow()->SetFocus();
        else
            m_button->SetFocus();
        ASSERT_TRUE(TestSupport::WaitUntil([&]() { return m_grid->HasFocus() == grid; }, "the focus to move"));
    }

    // The background the renderer paints for cell (1, 1): a corner pixel,
    // away from the text.
    wxColour Background(wxGridCellRenderer& renderer, bool selected) { return PixelAt(Draw(renderer, selected), 1, 1); }
    wxImage Draw(wxGridCellRenderer& renderer, bool selected)
    {
        // Only the size of this rectangle is used: the cell is drawn at the origin of an image
        // that is just as large, so pixel (1, 1) is the cell's own corner.
        const wxRect cell = m_grid->CellToRect(1, 1);
        wxGridCellAttrPtr attr = m_grid->GetOrCreateCellAttrPtr(1, 1);
        return gridtest::Render(cell.GetSize(), kMarker, [&](wxDC& dc) {
            renderer.Draw(*m_grid, *attr, dc, wxRect(wxPoint(0, 0), cell.GetSize()), 1, 1, selected);
        });
    }

    wxFrame* m_frame = nullptr;
    wxButton* m_button = nullptr;
    wxCustomGrid* m_grid = nullptr;
};

TEST_F(CellRenderer, Backgrounds)
{
    const wxColour custom(10, 60, 110);
    wxCustomGridCellRenderer* renderer = new wxCustomGridCellRenderer(false);
    // The grid takes over the renderer's reference here, so this test must not call DecRef, unlike
    // the tests that keep the renderer to themselves.
    m_grid->SetDefaultRenderer(renderer);

    FocusGrid(true);
    EXPECT_EQ(Background(*renderer, false), wxColour(0, 0, 0)) << "the attribute's background";
    EXPECT_EQ(Background(*renderer, true), wxColour(50, 205, 225)) << "selected, focused";
    // The second argument works the opposite way from what GetBGCellColorSet reports: false puts
    // the colour in force and true takes it out again.
    renderer->SetBGCellColor(custom, false);
    EXPECT_EQ(Background(*renderer, false), custom) << "custom colour in force";
    EXPECT_EQ(Background(*renderer, true), wxColour(50, 205, 225)) << "a selection wins over the custom colour";
    renderer->SetBGCellColor(custom, true);
    EXPECT_EQ(Background(*renderer, false), wxColour(0, 0, 0)) << "custom colour out of force";

    FocusGrid(false);
    EXPECT_EQ(Background(*renderer, true), wxColour(192, 192, 192)) << "selected without focus";
    EXPECT_EQ(Background(*renderer, false), wxColour(0, 0, 0));

    // Being disabled outranks the selection: both calls give the system's button face colour,
    // whether the cell is selected or not.
    m_grid->Disable();
    EXPECT_EQ(Background(*renderer, true), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)) << "disabled";
    EXPECT_EQ(Background(*renderer, false), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)) << "disabled";
    m_grid->Enable();
}

TEST_F(CellRenderer, TextOnTheBackground)
{
    wxCustomGridCellRenderer* renderer = new wxCustomGridCellRenderer(false);
    FocusGrid(true);
    const wxRect cell = m_grid->CellToRect(1, 1);
    // The middle half of the cell's width, two pixels in from top and bottom. In a cell 80 pixels
    // wide it starts at x = 20 and is 40 wide.
    const wxRect middle(cell.width / 4, 2, cell.width / 2, cell.height - 4);
    auto count = [&](const wxImage& image, const wxColour& colour) {
        int n = 0;
        for (int y = middle.y; y < middle.GetBottom(); ++y)
            for (int x = middle.x; x < middle.GetRight(); ++x)
                n += PixelAt(image, x, y) == colour;
        // Only exact matches count, so the blended edge pixels of smoothed text add nothing.
        return n;
    };
    EXPECT_GT(count(Draw(*renderer, false), *wxWHITE), 0) << "white text on black";
    // The focused selection is painted in (50, 205, 225), so black pixels can come only from the
    // text.
    EXPECT_GT(count(Draw(*renderer, true), wxColour(0, 0, 0)), 0) << "black text on the selection";
    renderer->DecRef();
}

TEST_F(CellRenderer, PlainFormShowsNoSelection)
{
    wxCustomGridCellRenderer* plain = new wxCustomGridCellRenderer(true);
    FocusGrid(true);
    // The grid has the focus and the cell is drawn as selected, yet the black background stays;
    // the ordinary form gives (50, 205, 225) in the same state.
    EXPECT_EQ(Background(*plain, true), wxColour(0, 0, 0));
    plain->SetBGCellColor(wxColour(10, 60, 110), false);
    EXPECT_EQ(Background(*plain, false), wxColour(0, 0, 0)) << "the plain form draws as the string renderer";
    plain->DecRef();
}

TEST_F(CellRenderer, ColourAccessorsAndClone)
{
    wxCustomGridCellRenderer* renderer = new wxCustomGridCellRenderer(true);
    EXPECT_FALSE(renderer->GetBGCellColorSet());
    EXPECT_FALSE(renderer->GetBGCellColor().IsOk());
    renderer->SetBGCellColor(*wxRED, false);
    EXPECT_TRUE(renderer->GetBGCellColorSet());
    // With true the colour argument is ignored: blue is not stored, and the red from the call
    // before is still returned below although it is no longer in force.
    renderer->SetBGCellColor(*wxBLUE, true);
    EXPECT_FALSE(renderer->GetBGCellColorSet());
    EXPECT_EQ(renderer->GetBGCellColor(), *wxRED);

    renderer->SetBGCellColor(*wxGREEN, false);
    // The clone starts with no colour, even though green is in force in the original.
    wxGridCellRenderer* clone = renderer->Clone();
    auto* copy = dynamic_cast<wxCustomGridCellRenderer*>(clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetBGCellColorSet());
    EXPECT_FALSE(copy->GetBGCellColor().IsOk());
    // Not plain: the clone shows the selection that the original hides.
    FocusGrid(true);
    EXPECT_EQ(Background(*copy, true), wxColour(50, 205, 225));
    EXPECT_EQ(Background(*renderer, true), wxColour(0, 0, 0));
    // clone and copy are the same object, so a single DecRef releases it; the original holds a
    // separate reference.
    clone->DecRef();
    renderer->DecRef();
}

TEST_F(CellRenderer, BestSizeIsTheStringRenderers)
{
    wxCustomGridCellRenderer* renderer = new wxCustomGridCellRenderer(false);
    wxGridCellStringRenderer* string = new wxGridCellStringRenderer;
    wxGridCellAttrPtr attr = m_grid->GetOrCreateCellAttrPtr(1, 1);
    // No bitmap is selected, because the context serves only to measure text, and both renderers
    // measure with the same one.
    wxMemoryDC dc;
    EXPECT_EQ(renderer->GetBestSize(*m_grid, *attr, dc, 1, 1), string->GetBestSize(*m_grid, *attr, dc, 1, 1));
    EXPECT_GT(renderer->GetBestSize(*m_grid, *attr, dc, 1, 1).GetWidth(), 0);
    renderer->DecRef();
    string->DecRef();
}

// The renderer measures a one-line text once and places it itself; the
// string renderer (the plain form draws as it does) is the reference, pixel
// for pixel, for every alignment, a text clipped by a full neighbour, and
// the texts it leaves to the toolkit (several lines, shortened).
TEST_F(CellRenderer, TextIsPlacedAsTheStringRendererPlacesIt)
{
    struct Case {
        const char* what;
        int row, col;
        const char* text;
        int hAlign;
        bool ellipsize;
        double fontScale = 1.0;
    };
    const Case cases[] = {
        {"right-aligned", 1, 1, "95.0470", wxALIGN_RIGHT, false},
        {"left-aligned", 1, 1, "95.0470", wxALIGN_LEFT, false},
        {"centred", 1, 1, "95.0470", wxALIGN_CENTRE, false},
        {"wider than the cell, clipped by a full neighbour", 1, 1, "123456789012345678", wxALIGN_RIGHT, false},
        {"several lines", 1, 1, "1.0\n2.0", wxALIGN_RIGHT, false},
        {"shortened to fit", 1, 1, "123456789012345678", wxALIGN_LEFT, true},
        {"empty", 1, 1, "", wxALIGN_RIGHT, false},
        // A text measured before in the grid's font, now in a larger one.
        {"in another font", 1, 1, "95.0470", wxALIGN_RIGHT, false, 1.5},
    };
    // One renderer serves all the cases, so a text size it keeps from an early case would be wrong
    // for the same text in the larger font of the last one.
    wxCustomGridCellRenderer* custom = new wxCustomGridCellRenderer(false);
    wxCustomGridCellRenderer* plain = new wxCustomGridCellRenderer(true);
    m_grid->SetDefaultRowSize(31, true);
    for (int col = 0; col < 4; ++col)
        m_grid->SetColSize(col, 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_grid->ClearGrid();
        // Every cell of the row is filled before the tested one gets its text, so a long text
        // always meets a full neighbour and has to be clipped.
        for (int col = 0; col < 4; ++col)
            m_grid->SetCellValue(1, col, "0.5");
        m_grid->SetCellValue(c.row, c.col, c.text);
        m_grid->SetCellAlignment(c.row, c.col, c.hAlign, wxALIGN_CENTRE);
        // Overflow lets a text run past its cell where there is room, while Ellipsize shortens it
        // to fit. The mode is set in every round because the cell keeps it from the round before.
        m_grid->SetCellFitMode(c.row, c.col, c.ellipsize ? wxGridFitMode::Ellipsize() : wxGridFitMode::Overflow());
        m_grid->SetCellFont(c.row, c.col, Chroma::Fonts::font_grid.Scaled(static_cast<float>(c.fontScale)));
        const wxRect cell = m_grid->CellToRect(c.row, c.col);
        wxGridCellAttrPtr attr = m_grid->GetOrCreateCellAttrPtr(c.row, c.col);
        // The image reaches from the grid's origin to the end of the last column, so the cell is
        // drawn at its place in the grid and text that leaves it to the right is compared as well.
        // GetRight and GetBottom name the last pixel inside, hence the + 1.
        const wxSize area(m_grid->CellToRect(c.row, 3).GetRight() + 1, cell.GetBottom() + 1);
        auto draw = [&](wxGridCellRenderer& renderer) {
            return gridtest::Render(area, kMarker,
                                    [&](wxDC& dc) { renderer.Draw(*m_grid, *attr, dc, cell, c.row, c.col, false); });
        };
        // Drawn twice: the second time with the text's size already known.
        const wxImage expected = draw(*plain), actual = draw(*custom), again = draw(*custom);
        // differing compares the first drawing with the reference and differingAgain the second.
        // lit counts the white pixels of the reference, so that two equally blank images cannot
        // pass for a match.
        int differing = 0, differingAgain = 0, lit = 0;
        for (int y = 0; y < area.y; ++y)
            for (int x = 0; x < area.x; ++x) {
                differing += PixelAt(actual, x, y) != PixelAt(expected, x, y);
                differingAgain += PixelAt(again, x, y) != PixelAt(expected, x, y);
                lit += PixelAt(expected, x, y) == *wxWHITE;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(differingAgain, 0);
        // The empty text has no pixels to find, so for it only the equality of the images counts.
        if (c.text[0] != '\0') {
            EXPECT_GT(lit, 0) << "some text was drawn";
        }
    }
    custom->DecRef();
    plain->DecRef();
}

// A text too long for its cell runs on over an empty neighbour, and stops
// at a full one (the renderer measures it only where it may run on).
TEST_F(CellRenderer, LongTextRunsOnOnlyOverEmptyCells)
{
    wxCustomGridCellRenderer* renderer = new wxCustomGridCellRenderer(false);
    for (int col = 0; col < 4; ++col)
        m_grid->SetColSize(col, 90);
    const wxString text = "123456789012345678901234";
    // Counts the white pixels between the cell's right edge and the end of the last column. Only
    // this one cell is drawn, so the neighbour's own "0.5" never adds to the count.
    auto inkRightOf = [&](int row, int col) {
        const wxRect cell = m_grid->CellToRect(row, col);
        wxGridCellAttrPtr attr = m_grid->GetOrCreateCellAttrPtr(row, col);
        const wxSize area(m_grid->CellToRect(row, 3).GetRight() + 1, cell.GetBottom() + 1);
        const wxImage image = gridtest::Render(
            area, kMarker, [&](wxDC& dc) { renderer->Draw(*m_grid, *attr, dc, cell, row, col, false); });
        int ink = 0;
        for (int y = cell.y; y <= cell.GetBottom(); ++y)
            for (int x = cell.GetRight() + 1; x < area.x; ++x)
                ink += PixelAt(image, x, y) == *wxWHITE;
        return ink;
    };
    m_grid->ClearGrid();
    m_grid->SetCellValue(2, 0, text);
    EXPECT_GT(inkRightOf(2, 0), 0) << "the neighbours are empty";
    // One full cell directly to the right is enough to stop the text, although columns 2 and 3 are
    // still empty.
    m_grid->SetCellValue(2, 1, "0.5");
    EXPECT_EQ(inkRightOf(2, 0), 0) << "the neighbour holds a value";
    renderer->DecRef();
}

// The outlining base in the form a list would give it.
class OutlinedList : public DataList {
public:
    // The size is arbitrary, as the test below calls only Draw.
    wxSize GetBestSize(wxGrid&, wxGridCellAttr&, wxDC&, int, int) override { return wxSize(10, 10); }
    wxGridCellRenderer* Clone() const override { return new OutlinedList; }
};

TEST_F(CellRenderer, DataListOutlinesTheCellInBlue)
{
    OutlinedList* list = new OutlinedList;
    const wxRect cell = m_grid->CellToRect(1, 1);
    const wxImage image = Draw(*list, false);
    // The four samples are the midpoints of the left, right, top and bottom edges. The last one,
    // in the centre, must still be black, which shows that the cell is outlined and not filled.
    EXPECT_EQ(PixelAt(image, 0, cell.height / 2), wxColour(0, 0, 255));
    EXPECT_EQ(PixelAt(image, cell.width - 1, cell.height / 2), wxColour(0, 0, 255));
    EXPECT_EQ(PixelAt(image, cell.width / 2, 0), wxColour(0, 0, 255));
    EXPECT_EQ(PixelAt(image, cell.width / 2, cell.height - 1), wxColour(0, 0, 255));
    EXPECT_EQ(PixelAt(image, cell.width / 2, cell.height / 2), wxColour(0, 0, 0));
    list->DecRef();
}

}  // namespace
