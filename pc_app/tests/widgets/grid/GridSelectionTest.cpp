// The grid's selection rules driven as a user drives them: the simulated
// pointer over the cells and labels, the Shift key on the focused cell
// window; and the scrolling and focus operations.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <wx/button.h>
#include <wx/uiaction.h>

#include "GridTestKit.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGrid.h"

namespace {

// Corners of a selected range, both inclusive. The tests fill it by position in the order top,
// left, bottom, right, so the order of the fields must stay.
struct Block {
    int top, left, bottom, right;
    bool operator==(const Block& o) const
    {
        return top == o.top && left == o.left && bottom == o.bottom && right == o.right;
    }
};

// Lets a failed comparison print readable corners such as (2,1)-(5,3). It has to stand in the
// namespace of Block for the test library to find it.
std::ostream& operator<<(std::ostream& out, const Block& b)
{
    return out << "(" << b.top << "," << b.left << ")-(" << b.bottom << "," << b.right << ")";
}

// The blocks keep the order in which the grid lists them, and comparing two vectors depends on
// that order.
std::vector<Block> SelectedBlocks(wxGrid* grid)
{
    std::vector<Block> blocks;
    for (const wxGridBlockCoords& b : grid->GetSelectedBlocks())
        blocks.push_back({b.GetTopRow(), b.GetLeftCol(), b.GetBottomRow(), b.GetRightCol()});
    return blocks;
}

// Drives one grid in a shown frame with real pointer and key input. Handlers on the frame stand
// for the owner and record what reaches it; handlers on the cell window count what arrives there.
// Each input helper waits for its counter to rise before the test goes on, since simulated input
// comes back through the event loop.
class GridSelection : public ::testing::Test {
protected:
    static constexpr int kRows = 20;
    static constexpr int kCols = 8;
    static constexpr int kColWidth = 90;

    void SetUp() override
    {
        m_frame = gridtest::NewShownFrame(wxSize(700, 500));
        // Lies outside the grid's 500 by 330 area, so it covers no cell and can hold the focus
        // while the grid does not.
        m_button = new wxButton(m_frame, wxID_ANY, "other", wxPoint(560, 440), wxSize(90, 40));
        // Grid events travel up to the parent unless a handler on the way stops them, so a notice
        // that the grid refuses and does not pass on is missing from this list.
        m_frame->Bind(wxEVT_GRID_RANGE_SELECTED, [this](wxGridRangeSelectEvent& e) {
            m_notices.push_back(e);
            e.Skip();
        });
        m_frame->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& e) {
            ++m_ownerClicks;
            e.Skip();
        });
    }
    void TearDown() override
    {
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }

    wxCustomGrid* MakeGrid(bool ownSelection, int rows = kRows, int cols = kCols)
    {
        // ownSelection is the switch between the grid's own drag handling and the toolkit's; the
        // tests of range notices with id -1 pass true.
        m_grid = new wxCustomGrid(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(500, 330), wxBORDER_NONE, "grid", "No.",
                                  Chroma::Fonts::font_grid, ownSelection, false);
        m_grid->CreateGrid(rows, cols);
        for (int col = 0; col < cols; ++col)
            m_grid->SetColSize(col, kColWidth);
        // Pointer input only once the cells are on the screen.
        gridtest::RepaintAndWait({m_grid->GetGridWindow()});
        wxWindow* cells = m_grid->GetGridWindow();
        // The counting handlers skip each event so that the grid's handling still runs; without
        // that the grid would not react to the input under test.
        cells->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
            ++m_downs;
            e.Skip();
        });
        cells->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
            ++m_ups;
            e.Skip();
        });
        cells->Bind(wxEVT_MOTION, [this, cells](wxMouseEvent& e) {
            // Kept in screen coordinates so that Drag can compare it directly with the points of
            // its path.
            m_lastMotion = cells->ClientToScreen(e.GetPosition());
            e.Skip();
        });
        cells->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            ++m_keyDowns;
            e.Skip();
        });
        cells->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
            ++m_keyUps;
            e.Skip();
        });
        TestSupport::ProcessPendingEvents();
        return m_grid;
    }

    // Screen position of a point of a cell (its centre by default), with the
    // view's scrolling.
    wxPoint CellOnScreen(int row, int col, int dx = -1) const
    {
        // The rectangle is in grid coordinates, so it is shifted by the scrolling first and then
        // turned into a screen position. A dx of 88 in a column 90 wide lands 2 pixels before its
        // right edge.
        const wxRect r = m_grid->CellToRect(row, col);
        const wxPoint inCell(r.x + (dx < 0 ? r.width / 2 : dx), r.y + r.height / 2);
        return m_grid->GetGridWindow()->ClientToScreen(m_grid->CalcScrolledPosition(inCell));
    }
    wxPoint RowLabelOnScreen(int row) const
    {
        // Column 0 serves just to find the row's height and place; the horizontal position comes
        // from the label window, which does not scroll sideways.
        const wxRect r = m_grid->CellToRect(row, 0);
        const int y = m_grid->CalcScrolledPosition(wxPoint(0, r.y + r.height / 2)).y;
        return m_grid->GetGridRowLabelWindow()->ClientToScreen(wxPoint(m_grid->GetRowLabelSize() / 2, y));
    }

    // A failed assertion in this and the other input helpers ends the helper, not the test that
    // called it, so later failures may follow from the first.
    void MoveTo(const wxPoint& p)
    {
        m_sim.MouseMove(p);
        ASSERT_TRUE(TestSupport::WaitUntil([&]() { return wxGetMousePosition() == p; }, "the pointer"));
        TestSupport::ProcessPendingEvents();
    }
    // A press on the cell window. Two presses at one place in quick
    // succession make a double click, so the tests press at different cells.
    void Press(const wxPoint& p)
    {
        // Checked before any button goes down: a cell scrolled out of view or covered would send
        // the press to another window.
        ASSERT_EQ(wxFindWindowAtPoint(p), m_grid->GetGridWindow()) << "not over the cells: " << p.x << "," << p.y;
        MoveTo(p);
        // The count is read before the button goes down, so an earlier press cannot satisfy the
        // wait.
        const int downs = m_downs;
        m_sim.MouseDown();
        ASSERT_TRUE(TestSupport::WaitUntil([&]() { return m_downs > downs; }, "the press on the cells"));
    }
    void Release()
    {
        const int ups = m_ups;
        m_sim.MouseUp();
        ASSERT_TRUE(TestSupport::WaitUntil([&]() { return m_ups > ups; }, "the release on the cells"));
    }
    void Click(const wxPoint& p)
    {
        Press(p);
        Release();
    }
    void Drag(const wxPoint& from, const std::vector<wxPoint>& path)
    {
        Press(from);
        for (const wxPoint& p : path) {
            MoveTo(p);
            // The pointer is there on the X server before the cells have
            // seen the motion: a drag step waits until they have (a drag
            // that the grid vetoes may deliver none, hence no assertion).
            (void)TestSupport::WaitUntil([&]() { return m_lastMotion == p; }, "the cells' motion",
                                         std::chrono::milliseconds(1500));
        }
        Release();
    }
    // Click with a modifier key held.
    void ClickWith(int key, const wxPoint& p)
    {
        // The key goes down before the press and comes up after the release, so both button events
        // carry the modifier.
        m_sim.KeyDown(key);
        Click(p);
        m_sim.KeyUp(key);
        TestSupport::ProcessPendingEvents();
    }

    // Without a window manager the X server sends keys to the window under
    // the pointer: the pointer rests over the cells while keys are typed.
    void FocusCells()
    {
        MoveTo(CellOnScreen(0, 0));
        // Focuses the cell window directly, because the grid's own SetFocus takes effect later,
        // from the event loop.
        m_grid->GetGridWindow()->SetFocus();
        ASSERT_TRUE(TestSupport::WaitUntil([&]() { return m_grid->HasFocus(); }, "the grid's focus"));
    }
    void ShiftDown()
    {
        const int downs = m_keyDowns;
        m_sim.KeyDown(WXK_SHIFT);
        ASSERT_TRUE(TestSupport::WaitUntil([&]() { return m_keyDowns > downs; }, "the Shift press"));
    }
    void ShiftUp()
    {
        const int ups = m_keyUps;
        m_sim.KeyUp(WXK_SHIFT);
        ASSERT_TRUE(TestSupport::WaitUntil([&]() { return m_keyUps > ups; }, "the Shift release"));
    }

    // The last range notice that the own selection handling raised (id -1).
    std::optional<Block> LastOwnNotice() const
    {
        // Searches from the newest notice backwards. The list is not cleared within a test, so
        // after a second drag this still gives that drag's range, provided it raised a notice.
        for (auto it = m_notices.rbegin(); it != m_notices.rend(); ++it)
            if (it->GetId() == -1)
                return Block{it->GetTopRow(), it->GetLeftCol(), it->GetBottomRow(), it->GetRightCol()};
        return std::nullopt;
    }
    int OwnNotices() const
    {
        int n = 0;
        // The comparison counts as 1 or 0, so this adds up the notices with id -1.
        for (const auto& e : m_notices)
            n += e.GetId() == -1;
        return n;
    }

    // A range notice as the toolkit raises it, processed by the grid.
    bool RangeNoticeAllowed(int top, int left, int bottom, int right, bool* ownerSaw)
    {
        // The frame's handler adds a notice for each one that reaches it, so a longer list
        // afterwards means that the owner saw this one.
        const size_t before = m_notices.size();
        // Carries the grid's real id rather than -1, which keeps it out of LastOwnNotice and
        // OwnNotices.
        wxGridRangeSelectEvent notice(m_grid->GetId(), wxEVT_GRID_RANGE_SELECTED, m_grid, wxGridCellCoords(top, left),
                                      wxGridCellCoords(bottom, right), true);
        // Handled before the call returns, so the veto can be read from the same event object
        // right after it.
        m_grid->GetEventHandler()->ProcessEvent(notice);
        *ownerSaw = m_notices.size() > before;
        return notice.IsAllowed();
    }

    wxUIActionSimulator m_sim;
    wxFrame* m_frame = nullptr;
    wxButton* m_button = nullptr;
    wxCustomGrid* m_grid = nullptr;
    std::vector<wxGridRangeSelectEvent> m_notices;
    int m_ownerClicks = 0;
    int m_downs = 0, m_ups = 0, m_keyDowns = 0, m_keyUps = 0;
    // Starts at a place that no drag step uses, so the first wait in Drag cannot succeed before a
    // motion has arrived.
    wxPoint m_lastMotion{-1, -1};
};

TEST_F(GridSelection, OwnHandlingNoticesTheDraggedRange)
{
    MakeGrid(true);
    // The step through (4,2) raises motion on the way; the last notice must still run from the
    // pressed cell (2,1) to the final one (5,3).
    Drag(CellOnScreen(2, 1), {CellOnScreen(4, 2), CellOnScreen(5, 3)});
    ASSERT_TRUE(LastOwnNotice().has_value());
    EXPECT_EQ(*LastOwnNotice(), (Block{2, 1, 5, 3}));
    for (const auto& e : m_notices)
        if (e.GetId() == -1) {
            EXPECT_TRUE(e.Selecting());
            EXPECT_EQ(e.GetEventObject(), m_grid);
        }

    // From lower right to upper left: the same corners.
    Drag(CellOnScreen(6, 4), {CellOnScreen(4, 3), CellOnScreen(3, 2)});
    // Pressed at (6,4) and ended at (3,2): the notice carries the smaller row and column as its
    // upper left corner, not the cell pressed first.
    EXPECT_EQ(*LastOwnNotice(), (Block{3, 2, 6, 4}));

    // A move without the button raises nothing.
    const int before = OwnNotices();
    MoveTo(CellOnScreen(8, 5));
    MoveTo(CellOnScreen(9, 6));
    EXPECT_EQ(OwnNotices(), before);
}

TEST_F(GridSelection, OwnHandlingCountsTheHorizontalScroll)
{
    MakeGrid(true);
    int unitX = 0, unitY = 0;
    m_grid->GetScrollPixelsPerUnit(&unitX, &unitY);
    ASSERT_GT(unitX, 0);
    // Scroll counts in scroll units, so three columns, 270 pixels, are divided by the pixels per
    // unit.
    m_grid->Scroll(3 * kColWidth / unitX, 0);
    TestSupport::ProcessPendingEvents();
    int viewX = 0, viewY = 0;
    m_grid->GetViewStart(&viewX, &viewY);
    // Without real scrolling the drag below would pass even if the offset were ignored.
    ASSERT_GT(viewX, 0) << "the view did not scroll";

    // With 270 pixels scrolled away, the middle of column 4 at 405 appears at 135 in the window,
    // where column 1 stands unscrolled. The expected left column 4 shows that the offset was
    // added.
    Drag(CellOnScreen(1, 4), {CellOnScreen(2, 5), CellOnScreen(3, 5)});
    ASSERT_TRUE(LastOwnNotice().has_value());
    EXPECT_EQ(*LastOwnNotice(), (Block{1, 4, 3, 5}));
}

TEST_F(GridSelection, PressNearAColumnEdgeIsAResizePress)
{
    MakeGrid(true);
    // The press is at 90 + 88 = 178 in grid coordinates, 2 pixels before the separator at 180. The
    // flag holds from the press until the release.
    Press(CellOnScreen(3, 1, kColWidth - 2));
    EXPECT_TRUE(m_grid->getResizeGridHeaderEvent());
    Release();
    EXPECT_FALSE(m_grid->getResizeGridHeaderEvent());
    // The middle of the column is 45 pixels from either edge, well outside the range of a
    // separator.
    Press(CellOnScreen(3, 1));
    EXPECT_FALSE(m_grid->getResizeGridHeaderEvent());
    Release();

    // After scrolling, the edge under the pointer in grid coordinates.
    int unitX = 0, unitY = 0;
    m_grid->GetScrollPixelsPerUnit(&unitX, &unitY);
    m_grid->Scroll(2 * kColWidth / unitX, 0);
    TestSupport::ProcessPendingEvents();
    // One pixel into column 5 is 451 in grid coordinates, just past the separator at 450, so the
    // right side of an edge counts too.
    Press(CellOnScreen(2, 5, 1));
    EXPECT_TRUE(m_grid->getResizeGridHeaderEvent());
    Release();
}

TEST_F(GridSelection, NearColumnSeparator)
{
    MakeGrid(false);
    const struct {
        int x;
        bool near;
    } cases[] = {{kColWidth, true},
                 {kColWidth - 3, true},
                 {kColWidth + 3, true},
                 {kColWidth - 4, false},
                 {kColWidth + 4, false},
                 {3 * kColWidth + 3, true},
                 {3 * kColWidth - 4, false},
                 {kCols * kColWidth, true},
                 {kCols * kColWidth + 4, false},
                 {0, false},
                 {kColWidth / 2, false}};
    // The range is 3 pixels on either side, inclusive: 87 and 93 are near the separator at 90, 86
    // and 94 are not. The right edge of the last column at 720 counts as a separator, the left
    // edge of the grid at 0 does not.
    for (const auto& c : cases)
        EXPECT_EQ(m_grid->IsNearColSeparator(c.x), c.near) << c.x;

    wxCustomGrid* empty = new wxCustomGrid(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100), wxBORDER_NONE, "empty",
                                           "", Chroma::Fonts::font_grid, false, false);
    empty->CreateGrid(0, 0);
    // A grid without columns has no separator, not even at 0.
    EXPECT_FALSE(empty->IsNearColSeparator(0));
    EXPECT_FALSE(empty->IsNearColSeparator(2));
}

// A drag whose press the cell window never saw puts the grid into
// single-selection mode; the next press there takes it out again.
TEST_F(GridSelection, DragWithoutARecordedPressSwitchesSingleSelectionOn)
{
    MakeGrid(true);
    bool ownerSaw = false;
    EXPECT_TRUE(RangeNoticeAllowed(1, 0, 3, 2, &ownerSaw));

    // Built by hand and given straight to the handler, with the button marked as down, so the grid
    // sees a drag whose press it never received. The simulated pointer could not produce this.
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetLeftDown(true);
    // A mouse event holds window coordinates, so the cell's corner is converted for the scrolling
    // and moved 5 pixels inwards.
    motion.SetPosition(m_grid->CalcScrolledPosition(m_grid->CellToRect(2, 2).GetPosition()) + wxPoint(5, 5));
    motion.SetEventObject(m_grid->GetGridWindow());
    m_grid->GetGridWindow()->GetEventHandler()->ProcessEvent(motion);
    // The same range of rows 1 to 3 was allowed before the motion; now it is refused and does not
    // reach the owner.
    EXPECT_FALSE(RangeNoticeAllowed(1, 0, 3, 2, &ownerSaw));
    EXPECT_FALSE(ownerSaw);

    Click(CellOnScreen(4, 1));
    EXPECT_TRUE(RangeNoticeAllowed(1, 0, 3, 2, &ownerSaw));
    EXPECT_TRUE(ownerSaw);
}

TEST_F(GridSelection, SingleSelectionModeIsBoundOnce)
{
    MakeGrid(false);
    bool ownerSaw = false;
    m_grid->SingleSelectionMode(true);
    EXPECT_FALSE(RangeNoticeAllowed(2, 0, 4, 3, &ownerSaw)) << "multi-row range vetoed";
    EXPECT_FALSE(ownerSaw);
    EXPECT_TRUE(RangeNoticeAllowed(2, 0, 2, 3, &ownerSaw)) << "a one-row range passes";
    EXPECT_TRUE(ownerSaw);

    // Switches on a mode that is already on. If this bound the handlers a second time, the single
    // switch-off would leave one set behind and the range of rows 2 to 4 would still be refused.
    m_grid->SingleSelectionMode(true);
    m_grid->SingleSelectionMode(false);
    EXPECT_TRUE(RangeNoticeAllowed(2, 0, 4, 3, &ownerSaw)) << "one switch-off undoes both switch-ons";
    EXPECT_TRUE(ownerSaw);
}

TEST_F(GridSelection, SingleSelectionModeSelectsWholeRows)
{
    MakeGrid(false);
    m_grid->SingleSelectionMode(true);

    Click(CellOnScreen(3, 1));
    EXPECT_EQ(m_grid->GetGridCursorRow(), 3);
    // The click was on column 1, yet the block runs from column 0 to 7: the mode widens it to the
    // whole row.
    EXPECT_EQ(SelectedBlocks(m_grid), (std::vector<Block>{{3, 0, 3, kCols - 1}}));
    EXPECT_EQ(m_ownerClicks, 1);

    // Ctrl and Shift clicks are refused and reach no owner. (The Shift key
    // itself still takes its own rule on release.)
    ClickWith(WXK_CONTROL, CellOnScreen(6, 1));
    EXPECT_EQ(m_grid->GetGridCursorRow(), 3);
    EXPECT_EQ(SelectedBlocks(m_grid), (std::vector<Block>{{3, 0, 3, kCols - 1}}));
    ClickWith(WXK_SHIFT, CellOnScreen(7, 2));
    EXPECT_EQ(m_grid->GetGridCursorRow(), 3);
    // Still the one click from the start: neither the Ctrl click nor the Shift click was passed
    // on.
    EXPECT_EQ(m_ownerClicks, 1);

    // No drag selection.
    Drag(CellOnScreen(2, 1), {CellOnScreen(4, 2), CellOnScreen(5, 3)});
    // The press at (2,1) selects row 2 as a click does, and the motion down to row 5 adds nothing.
    EXPECT_EQ(SelectedBlocks(m_grid), (std::vector<Block>{{2, 0, 2, kCols - 1}}));

    // A row label click, a moved cursor.
    const wxPoint label = RowLabelOnScreen(5);
    MoveTo(label);
    m_sim.MouseClick();
    // The label window has no counting handlers, so the test waits for the selection itself to
    // change.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&]() {
            return SelectedBlocks(m_grid) == std::vector<Block>{{5, 0, 5, kCols - 1}};
        },
        "row 5 selected by its label"));
    // Moving the cursor from code follows the same rule as a click, here without any pointer
    // input.
    m_grid->SetGridCursor(9, 2);
    EXPECT_EQ(SelectedBlocks(m_grid), (std::vector<Block>{{9, 0, 9, kCols - 1}}));

    // A column label names no row.
    const wxPoint column = m_grid->GetGridColLabelWindow()->ClientToScreen(
        wxPoint(kColWidth + kColWidth / 2, m_grid->GetColLabelSize() / 2));
    MoveTo(column);
    m_sim.MouseClick();
    TestSupport::ProcessPendingEvents();

    // Switched off: Ctrl clicks work again.
    m_grid->SingleSelectionMode(false);
    ClickWith(WXK_CONTROL, CellOnScreen(7, 1));
    // While the mode was on, a Ctrl click left the cursor at row 3; now the cursor follows the
    // click.
    EXPECT_EQ(m_grid->GetGridCursorRow(), 7);
}

TEST_F(GridSelection, CellDragNeedsFocusAndPermission)
{
    MakeGrid(false);
    m_grid->setCellDragEnabled(false);
    Drag(CellOnScreen(2, 1), {CellOnScreen(4, 2), CellOnScreen(5, 3)});
    // A single selected cell is accepted, and so is an empty selection; what must not appear is a
    // block of more than one row or column.
    for (const Block& b : SelectedBlocks(m_grid))
        EXPECT_FALSE(b.bottom > b.top || b.right > b.left) << b;

    m_grid->setCellDragEnabled(true);
    // Leaves nothing of the first drag behind, so the comparison below sees the block of the
    // second drag alone.
    m_grid->ClearSelection();
    Drag(CellOnScreen(3, 2), {CellOnScreen(5, 3), CellOnScreen(6, 4)});
    EXPECT_EQ(SelectedBlocks(m_grid), (std::vector<Block>{{3, 2, 6, 4}}));
}

TEST_F(GridSelection, ShiftReleaseSelectsTheBlockOfItsRule)
{
    const struct {
        const char* name;
        // With toLastRow the block runs from the anchor's row to the end even if the cursor is
        // above it: anchor (10,2) and cursor (4,1) give rows 10 to 19 and columns 1 to 2. With
        // acrossAllColumns, anchor (3,2) and cursor (6,4) give rows 3 to 6 and columns 0 to 7. If
        // both are set, toLastRow decides and the columns stay between anchor and cursor.
        bool toLastRow, acrossAllColumns;
        int anchorRow, anchorCol, cursorRow, cursorCol;
        Block expected;
    } cases[] = {
        {"anchor to cursor", false, false, 2, 1, 5, 3, {2, 1, 5, 3}},
        {"anchor to cursor upwards", false, false, 8, 4, 5, 2, {5, 2, 8, 4}},
        {"to the last row, cursor above", true, false, 10, 2, 4, 1, {10, 1, kRows - 1, 2}},
        {"to the last row wins", true, true, 6, 3, 7, 3, {6, 3, kRows - 1, 3}},
        {"across all columns", false, true, 3, 2, 6, 4, {3, 0, 6, kCols - 1}},
    };
    MakeGrid(false);
    FocusCells();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_grid->ClearSelection();
        // The order matters: the anchor and its two flags are set before Shift goes down, the
        // cursor moves while it is held, and the release selects the block between them.
        m_grid->SetGridCursor(c.anchorRow, c.anchorCol, c.toLastRow, c.acrossAllColumns);
        ShiftDown();
        m_grid->SetGridCursor(c.cursorRow, c.cursorCol);
        ShiftUp();
        EXPECT_EQ(SelectedBlocks(m_grid), std::vector<Block>{c.expected});
    }
}

TEST_F(GridSelection, ShiftReleaseWithoutAnchorSelectsNothing)
{
    MakeGrid(false);
    FocusCells();
    m_grid->SelectBlock(1, 1, 2, 2);
    // A release with no press before it, so no anchor was recorded. The block selected above must
    // stay as it is.
    wxKeyEvent release(wxEVT_KEY_UP);
    release.m_keyCode = WXK_SHIFT;
    release.SetEventObject(m_grid->GetGridWindow());
    m_grid->GetGridWindow()->GetEventHandler()->ProcessEvent(release);
    EXPECT_EQ(SelectedBlocks(m_grid), (std::vector<Block>{{1, 1, 2, 2}}));

    // Nor in a grid without cells.
    wxCustomGrid* empty = new wxCustomGrid(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100), wxBORDER_NONE, "empty",
                                           "", Chroma::Fonts::font_grid, false, false);
    empty->CreateGrid(0, 0);
    // Both the press and the release must cope with a grid that has no cursor cell to take as an
    // anchor.
    for (wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
        wxKeyEvent key(type);
        key.m_keyCode = WXK_SHIFT;
        key.SetEventObject(empty->GetGridWindow());
        empty->GetGridWindow()->GetEventHandler()->ProcessEvent(key);
    }
    EXPECT_TRUE(SelectedBlocks(empty).empty());
}

TEST_F(GridSelection, SetFocusWaitsForTheEventLoop)
{
    MakeGrid(false);
    m_button->SetFocus();
    ASSERT_TRUE(TestSupport::WaitUntil([&]() { return wxWindow::FindFocus() == m_button; }, "the button's focus"));
    m_grid->SetFocus();
    // Right after the call the button still has the focus; the grid gets it once the event loop
    // runs.
    EXPECT_EQ(wxWindow::FindFocus(), m_button);
    EXPECT_FALSE(m_grid->HasFocus());
    ASSERT_TRUE(TestSupport::WaitUntil([&]() { return m_grid->HasFocus(); }, "the queued focus"));
    // Typed keys now reach the cell window.
    MoveTo(CellOnScreen(0, 0));
    const int downs = m_keyDowns;
    m_sim.Char('a');
    EXPECT_TRUE(TestSupport::WaitUntil([&]() { return m_keyDowns > downs; }, "a key on the cell window"));

    // A grid destroyed before its queued focus runs takes the call with it.
    wxCustomGrid* gone = new wxCustomGrid(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100), wxBORDER_NONE, "gone", "",
                                          Chroma::Fonts::font_grid, false, false);
    gone->CreateGrid(2, 2);
    gone->SetFocus();
    // Deleted at once rather than through Destroy, so the queued focus call is still waiting when
    // the grid goes. Running the events afterwards must not touch the deleted grid, and the focus
    // stays where it was.
    delete gone;
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(m_grid->HasFocus());
}

TEST_F(GridSelection, AppendRowScrollsToTheNewRow)
{
    MakeGrid(false, 3, kCols);
    for (int i = 0; i < 25; ++i) {
        m_grid->AppendRow();
        TestSupport::ProcessPendingEvents();
        const int last = m_grid->GetNumberRows() - 1;
        // Checked after every row, not just at the end. The last argument accepts a row that is
        // partly in view, and the first visible column keeps horizontal scrolling out of the
        // question.
        ASSERT_TRUE(m_grid->IsVisible(last, m_grid->GetFirstVisibleCol(), false)) << "row " << last;
    }
    int viewX = 0, viewY = 0;
    m_grid->GetViewStart(&viewX, &viewY);
    // The 28 rows do not fit the view, so the new rows can be visible only because the view has
    // moved down.
    EXPECT_GT(viewY, 0);
    EXPECT_EQ(m_grid->GetNumberRows(), 28);
}

TEST_F(GridSelection, FirstVisibleColumnStaysInTheGrid)
{
    MakeGrid(false);
    // In an unscrolled grid with several columns the answer is 1, not 0; the grid with a single
    // column further down answers 0.
    EXPECT_EQ(m_grid->GetFirstVisibleCol(), 1);
    // A last column wider than the view, so that the view can start in it.
    m_grid->SetColSize(kCols - 1, 1000);
    // Far beyond the end, so the view stops at its last position. The columns before the last take
    // 7 * 90 = 630 pixels and the last one 1000, so a view under 500 wide then starts inside
    // column 7, and the answer must be 7 and not a column past the end.
    m_grid->Scroll(10000, 0);
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(m_grid->GetFirstVisibleCol(), kCols - 1);
    m_grid->MakeRowVisible(kRows - 1);
    m_grid->MakeLastRowVisible();
    EXPECT_TRUE(m_grid->IsVisible(kRows - 1, kCols - 1, false));

    // Grids without columns or rows: nothing to scroll to, and no complaint.
    for (const auto& shape : {std::pair<int, int>{0, 0}, {5, 0}, {0, 5}}) {
        wxCustomGrid* grid = new wxCustomGrid(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100), wxBORDER_NONE,
                                              "small", "", Chroma::Fonts::font_grid, false, false);
        grid->CreateGrid(shape.first, shape.second);
        // Without columns the answer is -1; without rows but with five columns it is still 1.
        EXPECT_EQ(grid->GetFirstVisibleCol(), shape.second == 0 ? -1 : 1);
        grid->MakeLastRowVisible();
        grid->MakeRowVisible(0);
        grid->Destroy();
    }
    wxCustomGrid* one = new wxCustomGrid(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100), wxBORDER_NONE, "one", "",
                                         Chroma::Fonts::font_grid, false, false);
    one->CreateGrid(3, 1);
    EXPECT_EQ(one->GetFirstVisibleCol(), 0);
    one->MakeLastRowVisible();
}

TEST_F(GridSelection, EditableColumnsAndLabelPositions)
{
    MakeGrid(false);
    m_grid->SetEditableColumns(4);
    m_grid->SetEditableColumns(1);
    m_grid->SetEditableColumns(4);
    // The columns form a set: adding 4 twice keeps one entry, and the order of the calls does not
    // matter.
    EXPECT_EQ(m_grid->GetEditableColumns(), (std::set<int>{1, 4}));
    // The getter hands out the grid's own set, so erasing from the result changes the grid, as the
    // next check shows.
    m_grid->GetEditableColumns().erase(4);
    EXPECT_EQ(m_grid->GetEditableColumns(), (std::set<int>{1}));

    m_grid->SetColSize(1, 40);
    // The sizes are a copy taken at this moment, so they must be fetched after the width of column
    // 1 has changed.
    const wxGridSizesInfo sizes = m_grid->GetColSizes();
    EXPECT_EQ(m_grid->GetLabelPosition(sizes, 0), 0);
    EXPECT_EQ(m_grid->GetLabelPosition(sizes, 1), kColWidth);
    // Columns 0 to 2 lie before it: 90 + 40 + 90 = 220.
    EXPECT_EQ(m_grid->GetLabelPosition(sizes, 3), 2 * kColWidth + 40);

    m_grid->setCornerUpperLeftPressed(true);
    EXPECT_TRUE(m_grid->getCornerUpperLeftPressed());
}

}  // namespace
