// Rows put into their initial state are read-only without an attribute per
// cell, and every cell is read-only or editable exactly as when each cell of
// those rows is marked itself (the grid does that for a table that is not
// its own, which serves as the reference here), through formats set before
// and after, a cell made editable, column attributes, rows deleted, inserted
// and appended, and the editor that opens only on an editable cell.
#include <functional>

#include <gtest/gtest.h>

#include "GridTestKit.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGrid.h"

namespace {

constexpr int kCols = 6;

class GridReadOnly : public gridtest::TwoGrids {
protected:
    void SetUp() override
    {
        TwoGrids::SetUp();
        m_tested->CreateGrid(6, kCols);
        m_reference->SetTable(new wxGridStringTable(6, kCols), true);
        TestSupport::ProcessPendingEvents();
    }

    // Every cell's state and alignment in both grids, read twice (the
    // second time from the grid's kept attribute of the last cell read).
    void ExpectSameCells(const char* after)
    {
        SCOPED_TRACE(after);
        ASSERT_EQ(m_tested->GetNumberRows(), m_reference->GetNumberRows());
        for (int pass = 0; pass < 2; ++pass)
            for (int row = 0; row < m_tested->GetNumberRows(); ++row)
                for (int col = 0; col < kCols; ++col) {
                    EXPECT_EQ(m_tested->IsReadOnly(row, col), m_reference->IsReadOnly(row, col)) << row << "," << col;
                    int h1 = 0, v1 = 0, h2 = 0, v2 = 0;
                    m_tested->GetCellAlignment(row, col, &h1, &v1);
                    m_reference->GetCellAlignment(row, col, &h2, &v2);
                    EXPECT_EQ(h1, h2) << row << "," << col;
                }
    }
};

TEST_F(GridReadOnly, RowRuleMarksCellsAsEachCellMarked)
{
    Both([](wxCustomGrid& g) { g.SetCellFormat(2, 1, wxCustomGrid::CellLeft); });
    Both([](wxCustomGrid& g) {
        for (int row = 1; row <= 4; ++row)
            g.SetRowInitialState(row);
    });
    ExpectSameCells("rows 1 to 4 put into their initial state");
    EXPECT_TRUE(m_tested->IsReadOnly(1, 0));
    EXPECT_FALSE(m_tested->IsReadOnly(0, 0));
    EXPECT_FALSE(m_tested->IsReadOnly(5, 0));
    for (int col = 0; col < kCols; ++col)
        EXPECT_FALSE(m_tested->GetTable()->GetAttrPtr(3, col, wxGridCellAttr::Cell)) << "no attribute of its own";

    Both([](wxCustomGrid& g) { g.SetCellFormat(3, 2, wxCustomGrid::CellLeft); });
    ExpectSameCells("a format set afterwards");
    EXPECT_TRUE(m_tested->IsReadOnly(3, 2));

    // The cell read last is the one the grid keeps an attribute for.
    Both([](wxCustomGrid& g) {
        g.IsReadOnly(2, 4);
        g.SetReadOnly(2, 4, false);
    });
    ExpectSameCells("one cell made editable");
    EXPECT_FALSE(m_tested->IsReadOnly(2, 4));
    EXPECT_TRUE(m_tested->IsReadOnly(2, 3));

    Both([](wxCustomGrid& g) {
        auto* editable = new wxGridCellAttr;
        editable->SetReadOnly(false);
        g.SetColAttr(5, editable);
        auto* centred = new wxGridCellAttr;
        centred->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
        g.SetColAttr(3, centred);
    });
    ExpectSameCells("column attributes");
    EXPECT_TRUE(m_tested->IsReadOnly(1, 5));
    EXPECT_FALSE(m_tested->IsReadOnly(0, 5));

    Both([](wxCustomGrid& g) { g.DeleteRows(1, 1); });
    ExpectSameCells("a row deleted");
    Both([](wxCustomGrid& g) { g.InsertRows(0, 2); });
    ExpectSameCells("rows inserted");
    EXPECT_FALSE(m_tested->IsReadOnly(0, 0));
    EXPECT_FALSE(m_tested->IsReadOnly(2, 0));
    EXPECT_TRUE(m_tested->IsReadOnly(3, 0));
    Both([](wxCustomGrid& g) {
        g.AppendRows(2);
        g.SetRowInitialState(g.GetNumberRows() - 1);
    });
    ExpectSameCells("rows appended");
    EXPECT_FALSE(m_tested->IsReadOnly(m_tested->GetNumberRows() - 2, 0));
    EXPECT_TRUE(m_tested->IsReadOnly(m_tested->GetNumberRows() - 1, 0));

    // Its initial state again: the editable cell (now in row 3) is read-only.
    ASSERT_FALSE(m_tested->IsReadOnly(3, 4));
    Both([](wxCustomGrid& g) { g.SetRowInitialState(3); });
    ExpectSameCells("a row's initial state again");
    EXPECT_TRUE(m_tested->IsReadOnly(3, 4));

    Both([](wxCustomGrid& g) { g.DeleteRows(0, g.GetNumberRows()); });
    Both([](wxCustomGrid& g) { g.AppendRows(3); });
    ExpectSameCells("all rows deleted and new ones appended");
    EXPECT_FALSE(m_tested->IsReadOnly(1, 0));
}

TEST_F(GridReadOnly, EditorOpensOnlyOnEditableCells)
{
    m_tested->SetRowInitialState(1);
    m_tested->SetRowInitialState(2);
    m_tested->SetReadOnly(2, 4, false);
    const struct {
        int row, col;
        bool opens;
    } cases[] = {{1, 0, false}, {1, 4, false}, {2, 3, false}, {2, 4, true}, {0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        m_tested->SetGridCursor(c.row, c.col);
        ASSERT_EQ(m_tested->CanEnableCellControl(), c.opens);
        if (c.opens) {
            m_tested->EnableCellEditControl();
            EXPECT_TRUE(m_tested->IsCellEditControlEnabled());
            m_tested->DisableCellEditControl();
        }
        TestSupport::ProcessPendingEvents();
    }
}

}  // namespace
