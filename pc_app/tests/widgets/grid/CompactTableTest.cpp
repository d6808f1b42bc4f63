// The compact table of the long lists against the toolkit's string table
// with each cell marked itself (the reference): after the steps a list goes
// through (texts set and replaced, row formats, row colours, read-only rows,
// a cell changed through the toolkit's own calls, column formats, rows
// deleted, inserted and appended, every text cleared) both grids hold the
// same texts, labels, alignments, text colours and read-only states, and
// draw every cell with the same pixels; the compact one with no attribute
// of a cell's own for what is kept per row.
#include <functional>

#include <gtest/gtest.h>

#include "GridTestKit.h"
#include "support/WaitUntil.h"
#include "widgets/CompactGridTable.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomGridCellRenderer.h"

namespace {

constexpr int kCols = 6;
const wxColour kMarker(1, 2, 3);

class CompactTable : public gridtest::TwoGrids {
protected:
    void SetUp() override
    {
        TwoGrids::SetUp();
        m_tested->CreateCompactGrid(5, kCols);
        m_reference->SetTable(new wxGridStringTable(5, kCols), true);
        for (wxCustomGrid* g : {m_tested, m_reference}) {
            g->SetDefaultCellFormat(wxCustomGrid::CellRight);
            g->SetDefaultRenderer(new wxCustomGridCellRenderer(false));
            for (int col = 0; col < kCols; ++col)
                g->SetColSize(col, 70);
        }
        TestSupport::ProcessPendingEvents();
    }

    // A row as a list fills it: a text per cell from its number, the last
    // cell empty (the comment), labelled with its number from 1.
    static void Fill(wxCustomGrid& g, int row)
    {
        g.SetRowLabelValue(row, wxString::Format("%d", row + 1));
        for (int col = 0; col + 1 < kCols; ++col)
            g.SetCellValue(row, col, wxString::Format("%d.%04d", row, col * 37));
    }

    // The grid's cells and lines as the grid draws them.
    static wxImage Drawn(wxCustomGrid& g)
    {
        const wxRect last = g.CellToRect(g.GetNumberRows() - 1, kCols - 1);
        const wxSize area(last.GetRight() + 1, last.GetBottom() + 1);
        return gridtest::Render(area, kMarker, [&](wxDC& dc) {
            g.Render(dc, wxPoint(0, 0), area, wxGridCellCoords(0, 0),
                     wxGridCellCoords(g.GetNumberRows() - 1, kCols - 1), wxGRID_DRAW_CELL_LINES);
        });
    }

    // Every cell in both grids, read twice (the second time from the
    // grid's kept attribute of the last cell read), and both grids drawn.
    void ExpectSameCells(const char* after)
    {
        SCOPED_TRACE(after);
        ASSERT_EQ(m_tested->GetNumberRows(), m_reference->GetNumberRows());
        for (int row = 0; row < m_tested->GetNumberRows(); ++row)
            EXPECT_EQ(m_tested->GetRowLabelValue(row), m_reference->GetRowLabelValue(row)) << row;
        for (int pass = 0; pass < 2; ++pass)
            for (int row = 0; row < m_tested->GetNumberRows(); ++row)
                for (int col = 0; col < kCols; ++col) {
                    SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
                    EXPECT_EQ(m_tested->GetCellValue(row, col), m_reference->GetCellValue(row, col));
                    EXPECT_EQ(m_tested->GetTable()->IsEmptyCell(row, col),
                              m_reference->GetTable()->IsEmptyCell(row, col));
                    EXPECT_EQ(m_tested->IsReadOnly(row, col), m_reference->IsReadOnly(row, col));
                    int h1 = 0, v1 = 0, h2 = 0, v2 = 0;
                    m_tested->GetCellAlignment(row, col, &h1, &v1);
                    m_reference->GetCellAlignment(row, col, &h2, &v2);
                    EXPECT_EQ(h1, h2);
                    EXPECT_EQ(v1, v2);
                    EXPECT_EQ(m_tested->GetCellTextColour(row, col), m_reference->GetCellTextColour(row, col));
                }
        if (m_tested->GetNumberRows() == 0)
            return;
        const wxImage a = Drawn(*m_tested), b = Drawn(*m_reference);
        ASSERT_EQ(a.GetSize(), b.GetSize());
        int differing = 0, lit = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x) {
                differing += gridtest::PixelAt(a, x, y) != gridtest::PixelAt(b, x, y);
                lit += gridtest::PixelAt(b, x, y) != gridtest::PixelAt(b, 0, 0);
            }
        EXPECT_EQ(differing, 0) << "pixels that differ";
        EXPECT_GT(lit, 0) << "something was drawn";
    }

    // No cell of the compact grid holds an attribute of its own but those
    // given through the toolkit's calls.
    int OwnCellAttributes()
    {
        int own = 0;
        for (int row = 0; row < m_tested->GetNumberRows(); ++row)
            for (int col = 0; col < kCols; ++col)
                own += m_tested->GetTable()->GetAttrPtr(row, col, wxGridCellAttr::Cell) ? 1 : 0;
        return own;
    }
};

TEST_F(CompactTable, KeepsWhatTheStringTableKeepsCellByCell)
{
    Both([](wxCustomGrid& g) {
        for (int row = 0; row < g.GetNumberRows(); ++row)
            Fill(g, row);
    });
    ExpectSameCells("rows filled");

    // Texts replaced, emptied, longer than their cells, beyond ASCII.
    Both([](wxCustomGrid& g) {
        g.SetCellValue(0, 0, "");
        g.SetCellValue(0, 5, "a comment of the first row");
        g.SetCellValue(1, 2, "12345678901234567890123456789");
        g.SetCellValue(1, 2, "1.5");
        g.SetCellValue(2, 3, wxString::FromUTF8("500 cd/m\xc2\xb2 \xc2\xb5s"));
        g.SetCellValue(4, 4, "1234567890123456789012345678901234567890");
        g.SetCellValue(3, 1, wxString());
    });
    ExpectSameCells("texts replaced");
    EXPECT_EQ(m_tested->GetCellValue(2, 3), wxString::FromUTF8("500 cd/m\xc2\xb2 \xc2\xb5s"));
    EXPECT_EQ(m_tested->GetCellValue(1, 1), "1.0037") << "the neighbours of a changed text keep theirs";
    EXPECT_EQ(m_tested->GetCellValue(1, 3), "1.0111");

    // What a list's append does to a row: formats, colour, read-only.
    Both([](wxCustomGrid& g) {
        for (int row = 0; row < g.GetNumberRows(); ++row) {
            for (int col : {2, 5})
                g.SetCellFormat(row, col, wxCustomGrid::CellLeft);
            g.SetRowInitialState(row);
        }
        g.SetCellFormat(1, 3, wxCustomGrid::CellCentre);
        g.SetRowTextColor(1, Chroma::CustomColor::Cyan);
        g.SetRowTextColor(3, Chroma::CustomColor::Yellow);
    });
    ExpectSameCells("rows formatted, coloured and read-only");
    EXPECT_EQ(OwnCellAttributes(), 0);
    EXPECT_EQ(m_tested->GetCellTextColour(3, 0), Chroma::CustomColor::Yellow);
    int h = 0, v = 0;
    m_tested->GetCellAlignment(0, 2, &h, &v);
    EXPECT_EQ(h, wxALIGN_LEFT);
    m_tested->GetCellAlignment(0, 1, &h, &v);
    EXPECT_EQ(h, wxALIGN_RIGHT);

    // A click makes the comment cell editable and the others read-only, cell
    // by cell through the toolkit; the cell read last is the one the grid
    // keeps an attribute for.
    Both([](wxCustomGrid& g) {
        g.IsReadOnly(2, 5);
        g.SetReadOnly(2, 5, false);
        g.SetReadOnly(2, 0, true);
        g.SetCellTextColour(4, 1, *wxRED);
    });
    ExpectSameCells("cells changed through the toolkit");
    EXPECT_FALSE(m_tested->IsReadOnly(2, 5));
    EXPECT_TRUE(m_tested->IsReadOnly(2, 4));
    EXPECT_EQ(m_tested->GetCellTextColour(4, 1), *wxRED);

    Both([](wxCustomGrid& g) {
        g.SetColumnFormat(4, wxCustomGrid::CellLeft);
        g.SetColumnFormat(2, wxCustomGrid::CellRight);
    });
    ExpectSameCells("column formats");

    Both([](wxCustomGrid& g) { g.DeleteRows(1, 2); });
    ExpectSameCells("rows deleted");
    EXPECT_EQ(m_tested->GetCellTextColour(1, 0), Chroma::CustomColor::Yellow) << "the row's colour moved up";
    Both([](wxCustomGrid& g) { g.InsertRows(1, 2); });
    ExpectSameCells("rows inserted");
    EXPECT_TRUE(m_tested->GetTable()->IsEmptyCell(1, 0));
    EXPECT_FALSE(m_tested->IsReadOnly(1, 0));
    Both([](wxCustomGrid& g) {
        g.AppendRows(2);
        Fill(g, g.GetNumberRows() - 1);
        g.SetRowTextColor(g.GetNumberRows() - 1, Chroma::CustomColor::Cyan);
        // The labels numbered anew, as after a deletion.
        for (int row = 0; row < g.GetNumberRows(); ++row)
            g.SetRowLabelValue(row, wxString::Format("%d", row + 1));
        g.SetRowLabelValue(0, "first");
    });
    ExpectSameCells("rows appended and labelled");
    EXPECT_EQ(m_tested->GetRowLabelValue(0), "first");
    EXPECT_EQ(m_tested->GetRowLabelValue(6), "7");

    Both([](wxCustomGrid& g) { g.ClearGrid(); });
    ExpectSameCells("every text cleared");
    Both([](wxCustomGrid& g) { g.DeleteRows(0, g.GetNumberRows()); });
    Both([](wxCustomGrid& g) {
        g.AppendRows(2);
        Fill(g, 1);
    });
    ExpectSameCells("all rows deleted and new ones appended");
    EXPECT_EQ(OwnCellAttributes(), 0);
}

// Cells and rows outside the table are refused without harm.
TEST_F(CompactTable, RefusesCellsAndRowsItLacks)
{
    auto* table = dynamic_cast<CompactGridTable*>(m_tested->GetTable());
    ASSERT_NE(table, nullptr);
    const struct {
        int row, col;
    } outside[] = {{-1, 0}, {0, -1}, {5, 0}, {0, kCols}};
    for (const auto& c : outside) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        table->SetValue(c.row, c.col, "x");
        table->SetCellAlignment(c.row, c.col, wxALIGN_LEFT);
        EXPECT_EQ(table->GetValue(c.row, c.col), "");
        EXPECT_TRUE(table->IsEmptyCell(c.row, c.col));
        EXPECT_EQ(table->LookAttr(c.row, c.col), nullptr);
    }
    table->SetRowTextColour(7, *wxRED);
    table->SetRowReadOnly(-1);
    EXPECT_FALSE(table->DeleteRows(5, 1));
    EXPECT_FALSE(table->InsertRows(6, 1));
    EXPECT_EQ(table->GetNumberRows(), 5);
    EXPECT_TRUE(table->DeleteRows(3, 10)) << "as many rows as there are from the first";
    EXPECT_EQ(m_tested->GetNumberRows(), 3);
}

}  // namespace

// The renderer of the lists, counting the cells it measures.
class CountingRenderer : public wxCustomGridCellRenderer {
public:
    explicit CountingRenderer(int& measured) : wxCustomGridCellRenderer(false), m_measured(measured) {}
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override
    {
        ++m_measured;
        return wxCustomGridCellRenderer::GetBestSize(grid, attr, dc, row, col);
    }

private:
    int& m_measured;
};

// A fit gives every column the width the toolkit's own fit gives it, through
// the changes a list sees; after rows are appended it measures only those.
TEST_F(CompactTable, FitsColumnsAsTheToolkitAndMeasuresOnlyNewRows)
{
    int measured = 0;
    m_tested->SetDefaultRenderer(new CountingRenderer(measured));
    Both([](wxCustomGrid& g) {
        for (int row = 0; row < g.GetNumberRows(); ++row)
            Fill(g, row);
        g.SetColLabelValue(1, "a label wider than its texts");
        g.SetColMinimalWidth(3, 120);
        g.SetCellValue(2, 4, "9999.9999");
    });
    auto expectSameWidths = [this](const char* after) {
        SCOPED_TRACE(after);
        for (int col = 0; col < kCols; ++col) {
            m_tested->FitColumn(col);
            m_reference->AutoSizeColumn(col, false);
            EXPECT_EQ(m_tested->GetColSize(col), m_reference->GetColSize(col)) << "column " << col;
        }
    };
    expectSameWidths("rows filled");
    EXPECT_EQ(measured, 5 * kCols);

    measured = 0;
    Both([](wxCustomGrid& g) {
        g.AppendRows(1);
        Fill(g, g.GetNumberRows() - 1);
        g.SetCellValue(g.GetNumberRows() - 1, 0, "12345678901234567890");
    });
    expectSameWidths("a wider row appended");
    EXPECT_EQ(measured, kCols) << "only the new row is measured";

    const struct {
        const char* what;
        std::function<void(wxCustomGrid&)> step;
    } changes[] = {
        {"the widest text made narrow", [](wxCustomGrid& g) { g.SetCellValue(2, 4, "1"); }},
        {"the widest row deleted", [](wxCustomGrid& g) { g.DeleteRows(g.GetNumberRows() - 1, 1); }},
        {"a row inserted at the top", [](wxCustomGrid& g) { g.InsertRows(0, 1); }},
        {"a cell's own font, twice",
         [](wxCustomGrid& g) {
             g.SetCellFont(3, 2, Chroma::Fonts::font_grid.Scaled(1.5f));
             g.SetCellFont(3, 2, Chroma::Fonts::font_grid.Scaled(2.0f));
         }},
        {"the default font", [](wxCustomGrid& g) { g.SetDefaultCellFont(Chroma::Fonts::font_grid.Scaled(1.3f)); }},
        {"every text cleared", [](wxCustomGrid& g) { g.ClearGrid(); }},
        {"all rows deleted", [](wxCustomGrid& g) { g.DeleteRows(0, g.GetNumberRows()); }},
    };
    for (const auto& change : changes) {
        Both(change.step);
        expectSameWidths(change.what);
    }
}
