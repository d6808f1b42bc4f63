// The result grids' shared handling in the real main window on a simulated
// MX-7 body on emulated USB through the real SDK: which clicks select and
// which cell may be edited, the comment text rule for typing and pasting and
// the comment's way into its record, the column widths set by hand, and the
// deletion of selected lines with its confirmation. Hand-made records where
// the rows must be told apart; menus and boxes answered through the seams.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "../colour/ColourTabKit.h"
#include "SingleKit.h"
#include "core/MeasureData.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "tabs/DataGrids.h"
#include "tabs/GridRowColour.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"

namespace {

// A namespace-scope initialiser, so the GUI environment is installed during static initialisation,
// before any test body of this program runs.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_grids_usb_test");

using Chroma::ColourTab;
using Chroma::DataGrids;
using Chroma::FormMain;
using Chroma::MeasurementSession;

constexpr int kComment = ColourTab::kCommentColumn;

// Fixture for the tests below. They act on the grids either by raising the grid's own events
// (Send, SendSize, CtrlKey) or by calling DataGrids directly, and then compare two places that
// have to agree: the records in the session's lists and the cells, labels and widths shown in the
// grid.
class GridsUsb : public ColourTabTest::ColourTabUsb {
protected:
    void SetUp() override
    {
        ColourTabUsb::SetUp();
        OpenShown();
    }
    void TearDown() override
    {
        // Cleared before the base class tears the window down, because a test may end with the
        // flag still set, as the one on edits during a save does.
        m_window->session().listSaveRunning = false;
        ColourTabUsb::TearDown();
    }
    DataGrids& Grids() { return m_window->dataGrids(); }
    // The colour list as it is now.
    std::vector<MX_SDK::ColorMeasureData> List() { return m_window->session().MeasList.Copy(); }

    // A record told apart by its serial text "r<i>", with an error class.
    static MX_SDK::ColorMeasureData Record(int i, MX_SDK::MeasErrorType type = MX_SDK::MEAS_ERR_TYPE_NORMAL)
    {
        MX_SDK::ColorMeasureData record;
        record.setSerialNo(wxString::Format("r%d", i));
        // The seconds wrap at 60 so that the date stays valid for any index. Records 0 and 60
        // therefore share a time, and only the serial text tells them apart.
        record.setDate(wxDateTime(1, wxDateTime::Jan, 2026, 12, 0, i % 60));
        if (type != MX_SDK::MEAS_ERR_TYPE_NORMAL) {
            // The code and the class are set together, so an abnormal record carries a non-zero
            // code: 2 for a warning, 7 for any other abnormal class.
            record.setErrCode(type == MX_SDK::MEAS_ERR_TYPE_WARNING ? 2 : 7);
            record.setErrType(type);
        }
        return record;
    }
    // Rows as a run adds them: the record into the list, then its row.
    void AddRows(int count, int first = 0)
    {
        // On an empty list with first at 0, grid row i, list index i and serial "r<i>" all match,
        // and the deletion and comment tests rely on that. A second call needs its own first
        // value, or the serials repeat.
        for (int i = first; i < first + count; ++i) {
            const MX_SDK::ColorMeasureData record = Record(i);
            m_window->session().MeasList.Append(record);
            m_window->colourTab().Add_DataGrid_Color(record, false);
        }
    }
    // The serial texts in list order, which show both which records survived a deletion and that
    // their order was kept.
    std::vector<std::string> Serials()
    {
        std::vector<std::string> serials;
        for (const auto& record : List())
            serials.push_back(record.getSerialNo().ToStdString());
        return serials;
    }
    // The row labels as displayed, to check that the numbering is closed up again after a
    // deletion.
    std::vector<std::string> RowLabels()
    {
        std::vector<std::string> labels;
        for (int row = 0; row < Grid().GetNumberRows(); ++row)
            labels.push_back(Grid().GetRowLabelValue(row).ToStdString());
        return labels;
    }

    // A grid event as the grid raises it; true when it was not vetoed.
    bool Send(wxEventType type, int row, int col, bool ctrl = false, bool shift = false)
    {
        // The two -1 values are the mouse position, which these tests leave unset. The keyboard
        // state takes control, shift, alt and meta in that order.
        wxGridEvent event(Grid().GetId(), type, &Grid(), row, col, -1, -1, true,
                          wxKeyboardState(ctrl, shift, false, false));
        Grid().GetEventHandler()->ProcessEvent(event);
        // Handlers may postpone work to the event loop, so it is run here and callers can check
        // the outcome at once. The event is a local object, so its veto state can still be read
        // afterwards.
        TestSupport::ProcessPendingEvents();
        return event.IsAllowed();
    }
    void SendSize(wxEventType type, int col)
    {
        // Unlike Send, this leaves pending events waiting, so a test can raise two size events
        // back to back and choose for itself when the queue is run.
        wxGridSizeEvent event(Grid().GetId(), type, &Grid(), col);
        Grid().GetEventHandler()->ProcessEvent(event);
    }
    // The comment editor open on a row, its text control returned.
    wxTextCtrl* OpenEditor(int row)
    {
        // The click has to come first: a new row is read-only, and a click on its comment cell is
        // what unlocks it. The grid opens an editor only on a cell that may be edited.
        EXPECT_TRUE(Send(wxEVT_GRID_CELL_LEFT_CLICK, row, kComment));
        // EnableCellEditControl works on the cell under the grid cursor, and an event raised by
        // hand does not by itself guarantee that the cursor has moved there.
        Grid().SetGridCursor(row, kComment);
        Grid().EnableCellEditControl();
        TestSupport::ProcessPendingEvents();
        wxGridCellEditor* editor = Grid().GetCellEditor(row, kComment);
        auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        // GetCellEditor hands out a counted reference, which has to be released here or the editor
        // leaks. The text control belongs to the editor, so callers must not delete it. The result
        // is null if the editor uses another kind of control.
        editor->DecRef();
        return text;
    }
    void PutOnClipboard(const wxString& text)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes ownership of the data object, hence the new without a delete. Close
        // has to follow, since the code under test opens the clipboard itself.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    // A paste into the editor, as the text control raises it.
    void PasteInto(wxTextCtrl* text)
    {
        // The event only announces a paste and carries no text. What the control holds afterwards
        // was therefore written by the handler bound to it, which reads the clipboard.
        wxClipboardTextEvent paste(wxEVT_TEXT_PASTE, text->GetId());
        paste.SetEventObject(text);
        text->GetEventHandler()->ProcessEvent(paste);
    }
    // A key press with Ctrl as the grid's cell window passes it to the grid;
    // true when it was passed on.
    bool CtrlKey(int code)
    {
        wxWindow* cells = Grid().GetGridWindow();
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.SetEventObject(cells);
        key.m_keyCode = code;
        key.m_controlDown = true;
        cells->GetEventHandler()->ProcessEvent(key);
        TestSupport::ProcessPendingEvents();
        // A handler that calls Skip passes the key on, while one that does not has consumed it.
        // The Ctrl+C check depends on this difference.
        return key.GetSkipped();
    }
    // The pointer over the grid, where the X server's focus follows it.
    void PointerOnGrid()
    {
        m_window->Raise();
        wxUIActionSimulator input;
        // Five pixels inside the corner puts the pointer safely within the cell window and off its
        // edge.
        input.MouseMove(Grid().GetGridWindow()->GetScreenRect().GetPosition() + wxPoint(5, 5));
        TestSupport::ProcessPendingEvents();
    }
};

// ---- Selection ------------------------------------------------------------------

TEST_F(GridsUsb, ACellClickMakesOnlyTheCommentCellEditableAndLabelClicksSetTheirStates)
{
    // Two measurements through the SDK give rows 0 and 1, so this test sees rows as a real run
    // creates them, without the hand-made records.
    ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
    ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
    TestSupport::ProcessPendingEvents();
    ASSERT_EQ(Grid().GetNumberRows(), 2);
    EXPECT_TRUE(Grid().IsReadOnly(0, 3) && Grid().IsReadOnly(0, kComment)) << "a new row is read-only";

    // Column 3 is not the comment column: the click is accepted and selects the cell, but the cell
    // stays locked.
    ASSERT_TRUE(Send(wxEVT_GRID_CELL_LEFT_CLICK, 0, 3));
    EXPECT_TRUE(Grid().IsReadOnly(0, 3));
    EXPECT_TRUE(Grid().IsInSelection(0, 3));
    EXPECT_EQ(Grids().lastClickedCell, wxGridCellCoords(0, 3));
    ASSERT_TRUE(Send(wxEVT_GRID_CELL_LEFT_CLICK, 1, kComment, true));
    EXPECT_FALSE(Grid().IsReadOnly(1, kComment));
    EXPECT_TRUE(Grid().IsInSelection(0, 3) && Grid().IsInSelection(1, kComment)) << "Ctrl adds";
    ASSERT_TRUE(Send(wxEVT_GRID_CELL_LEFT_CLICK, 0, 5, false, true));
    EXPECT_TRUE(Grid().IsInSelection(1, kComment) && Grid().IsInSelection(0, 5)) << "Shift adds";
    ASSERT_TRUE(Send(wxEVT_GRID_CELL_LEFT_CLICK, 1, 1));
    EXPECT_FALSE(Grid().IsInSelection(0, 5)) << "a plain click replaces";

    // Label clicks: (row, col, rowSelectedByLabel, corner state).
    const struct {
        // A coordinate of -1 stands for the label side: (1, -1) is the label of row 1, (-1, 4) the
        // label of column 4 and (-1, -1) the corner. Only the row label sets rowSelectedByLabel,
        // while all three set the corner state.
        int row, col;
        bool byLabel, corner;
    } labels[] = {{1, -1, true, true}, {-1, 4, false, true}, {-1, -1, false, true}};
    for (const auto& label : labels) {
        // A plain cell click puts both states back to false before each round, so a true value
        // afterwards comes from that round's label click and not from the one before.
        ASSERT_TRUE(Send(wxEVT_GRID_CELL_LEFT_CLICK, 0, 0));
        EXPECT_FALSE(m_window->rowSelectedByLabel);
        EXPECT_FALSE(Grid().getCornerUpperLeftPressed());
        EXPECT_TRUE(Send(wxEVT_GRID_LABEL_LEFT_CLICK, label.row, label.col));
        EXPECT_EQ(m_window->rowSelectedByLabel, label.byLabel) << label.row << "," << label.col;
        EXPECT_EQ(Grid().getCornerUpperLeftPressed(), label.corner) << label.row << "," << label.col;
        EXPECT_TRUE(Grids().labelClicked);
    }
    EXPECT_EQ(Grid().GetGridCursorCol(), 0) << "the corner puts the cursor at (0, 0)";
}

TEST_F(GridsUsb, ClicksAreRefusedDuringAMeasurementASaveAndOnTheWaveformTab)
{
    AddRows(2);
    Grids().MakeContextMenuDataGrid();
    MeasurementSession& session = m_window->session();
    // Each entry switches one blocking state on and off again, so every round tests a single
    // reason for refusing and leaves nothing behind for the next.
    const struct {
        const char* what;
        std::function<void(bool)> set;
    } states[] = {
        {"a continuous run", [&](bool on) { session.ContinueFlg = on; }},
        {"a list save", [&](bool on) { session.listSaveRunning = on; }},
        {"the waveform tab",
         [&](bool on) { m_window->selectedTab = on ? Chroma::MainTabWaveform : Chroma::MainTabColor; }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.what);
        // Made anew for each round and given no answers. It serves as a recorder here: an empty
        // list proves that the right click opened no menu.
        TestSupport::AnsweredMenus menus;
        state.set(true);
        // The click goes to the comment cell on purpose. The veto alone would not show that the
        // cell was left locked, so the read-only state is checked as well.
        EXPECT_FALSE(Send(wxEVT_GRID_CELL_LEFT_CLICK, 0, kComment));
        EXPECT_TRUE(Grid().IsReadOnly(0, kComment));
        Send(wxEVT_GRID_CELL_RIGHT_CLICK, 0, 1);
        EXPECT_TRUE(menus.shown.empty()) << "no menu";
        // Label clicks are expected to be vetoed in the two running states only. With the waveform
        // tab selected, this test makes no demand on them.
        if (m_window->selectedTab == Chroma::MainTabColor) {
            EXPECT_FALSE(Send(wxEVT_GRID_LABEL_LEFT_CLICK, 1, -1));
            EXPECT_FALSE(Send(wxEVT_GRID_LABEL_RIGHT_CLICK, 1, -1));
        }
        state.set(false);
    }
    // The counter-check: with all states off, the same right click does open a menu, so the empty
    // results above are due to the states.
    TestSupport::AnsweredMenus menus({wxID_NONE});
    Send(wxEVT_GRID_CELL_RIGHT_CLICK, 0, 1);
    ASSERT_EQ(menus.shown.size(), 1u) << "the menu once nothing runs";
    EXPECT_EQ(menus.shown[0], (std::vector<wxString>{wxGetTranslation("GRAPH_CONTEXT_TITLE_CLIPBOARD"),
                                                     wxGetTranslation("GRAPH_CONTEXT_CLIPBOARD"),
                                                     wxGetTranslation("GRAPH_CONTEXT_CLEAR")}));
}

// ---- Comments ---------------------------------------------------------------------

TEST_F(GridsUsb, ATypedCommentKeepsFiftyCharactersAndReachesItsRecordAndWidensTheColumn)
{
    AddRows(3);
    PointerOnGrid();
    wxTextCtrl* text = OpenEditor(1);
    ASSERT_NE(text, nullptr);
    text->SetFocus();
    // Simulated keys go to whichever window has the focus, so typing before the editor has it
    // would lose characters.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return wxWindow::FindFocus() == text; }, "the editor's focus"));
    const int narrow = Grid().GetColSize(kComment);
    wxUIActionSimulator input;
    // Ten characters more than the limit: of the 60 typed, the first 50 stay.
    const std::string typed(60, 'w');
    input.Text(typed.c_str());
    // The wait accepts 50 or more, so a text that grew past the limit ends the wait and fails in
    // the exact comparison below, not as a timeout.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return text->GetValue().length() >= 50; }, "the typed text"));
    EXPECT_EQ(text->GetValue(), wxString(50, 'w'));
    // Closing the editor is what commits the text: the grid stores the value in the cell and
    // raises its change event, and from there the comment reaches the record.
    Grid().DisableCellEditControl();
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(List()[1].getComment(), wxString(50, 'w'));
    EXPECT_EQ(Grid().GetCellValue(1, kComment), wxString(50, 'w'));
    const int wide = Grid().GetColSize(kComment);
    EXPECT_GT(wide, narrow);

    // A shorter comment never narrows the column.
    Grids().UpdateCommentCell(0, kComment, "x");
    EXPECT_EQ(List()[0].getComment(), "x");
    EXPECT_EQ(Grid().GetColSize(kComment), wide);
}

TEST_F(GridsUsb, APasteIntoTheEditorKeepsPrintableAsciiAndPutsTheCaretBehindIt)
{
    AddRows(1);
    // Tab, line break and 0x7f each become a space, so "a\tb\rc\x7f" gives "a b c " with the caret
    // at 6, while the accented letters vanish. In "abcdefgh" the selection 2 to 5 ("cde") is
    // replaced: "ab" + "XY" + "fgh", caret 4. In the last case five digits and 45 of the 60 z fill
    // the limit of 50, and "56789" is pushed out.
    const struct {
        const char* before;
        long from, to;
        wxString clip;
        wxString after;
        long caret;
    } cases[] = {
        {"", 0, 0, "two\nwords", "two words", 9},
        {"", 0, 0, "a\tb\rc\x7f", "a b c ", 6},
        {"keep", 4, 4, wxString::FromUTF8("\xc3\xa9\xc3\xa0\xc3\xbc"), "keep", 4},
        {"abcdefgh", 2, 5, "XY", "abXYfgh", 4},
        {"0123456789", 5, 5, wxString(60, 'z'), wxString("01234") + wxString(45, 'z'), 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after.ToStdString());
        wxTextCtrl* text = OpenEditor(0);
        ASSERT_NE(text, nullptr);
        // ChangeValue raises no text event, so the starting text is set without running the
        // handlers for typed text.
        text->ChangeValue(c.before);
        // Equal bounds select nothing and only place the caret. Different bounds mark the text
        // that the paste has to replace.
        text->SetSelection(c.from, c.to);
        PutOnClipboard(c.clip);
        PasteInto(text);
        EXPECT_EQ(text->GetValue(), c.after);
        EXPECT_EQ(text->GetInsertionPoint(), c.caret);
        Grid().DisableCellEditControl();
        TestSupport::ProcessPendingEvents();
        // The cleaned text, not the clipboard's original, has to arrive in the record once the
        // editor closes.
        EXPECT_EQ(List()[0].getComment(), c.after);
    }
}

TEST_F(GridsUsb, CtrlVWritesTheClipboardIntoTheSelectedCommentCellsOnly)
{
    AddRows(4);
    PutOnClipboard("line one\nline two");
    // The selection is built from nothing: comment cells in rows 0 and 2 and a number cell in row
    // 3. The comment cell of row 1 stays out, to show that a row between two selected ones is
    // skipped.
    Grid().ClearSelection();
    Grid().SelectBlock(0, kComment, 0, kComment, true);
    Grid().SelectBlock(2, kComment, 2, kComment, true);
    Grid().SelectBlock(3, 4, 3, 4, true);
    const wxString number = Grid().GetCellValue(3, 4);
    CtrlKey('V');
    // The lower of the two selected comment cells is waited for, then the others are compared. The
    // line break in the clipboard text arrives as a space, as it does in the editor.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return List()[2].getComment() == "line one line two"; }, "the paste"));
    EXPECT_EQ(List()[0].getComment(), "line one line two");
    EXPECT_EQ(Grid().GetCellValue(0, kComment), "line one line two");
    EXPECT_EQ(List()[1].getComment(), "");
    EXPECT_EQ(List()[3].getComment(), "");
    EXPECT_EQ(Grid().GetCellValue(3, 4), number) << "a number cell writes nothing";

    // During a list save the paste is refused and loses nothing.
    m_window->session().listSaveRunning = true;
    PutOnClipboard("later");
    CtrlKey('V');
    m_window->session().listSaveRunning = false;
    EXPECT_EQ(List()[0].getComment(), "line one line two");
    EXPECT_EQ(Grid().GetCellValue(0, kComment), "line one line two");

    // Ctrl+C copies the selection, consumed so that no char event copies
    // it again.
    PutOnClipboard("before");
    // A different text was put on the clipboard just before, so finding the comment there proves
    // that this key press copied it.
    EXPECT_FALSE(CtrlKey('C'));
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    // Several cells are selected, so the copied text holds more than the comment and is searched
    // rather than compared whole.
    EXPECT_NE(data.GetText().Find("line one line two"), wxNOT_FOUND) << data.GetText();
}

TEST_F(GridsUsb, ACommentOfAGammaRowReachesTheStoreRecordAndAnEditDuringASaveIsUndone)
{
    // A gamma run filled both: red 2, green 1, blue 0, white 1 records.
    AddRows(4);
    // The gamma lists hold records of their own beside the colour list, so a comment has to be
    // written to both. Counted through the lists, rows 0 and 1 lie in store[0] and row 2 in
    // store[1]. Row 3 is the first of store[3], since store[2] is empty.
    auto& store = m_window->session().gammaLists;
    store[0].Append(List()[0]);
    store[0].Append(List()[1]);
    store[1].Append(List()[2]);
    store[3].Append(List()[3]);
    Grids().UpdateCommentCell(3, kComment, "white one");
    Grids().UpdateCommentCell(2, kComment, "green one");
    EXPECT_EQ(store[3].Copy()[0].getComment(), "white one");
    EXPECT_EQ(store[1].Copy()[0].getComment(), "green one");
    EXPECT_EQ(List()[3].getComment(), "white one");

    Grids().UpdateCommentCell(9, kComment, "no row") /* a row without record is ignored */;
    EXPECT_EQ(List().size(), 4u);

    m_window->session().listSaveRunning = true;
    // SetCellValue changes the cell without raising an event, which mimics an edit that finished
    // while the save was running. The change event is then sent by hand. The record must keep its
    // empty comment.
    Grid().SetCellValue(0, kComment, "typed meanwhile");
    EXPECT_FALSE(Send(wxEVT_GRID_CELL_CHANGED, 0, kComment)) << "the change is undone";
    EXPECT_EQ(List()[0].getComment(), "");
}

// ---- Widths -------------------------------------------------------------------------

TEST_F(GridsUsb, ADraggedColumnKeepsItsWidthUntilADoubleClickOnItsBorderFitsIt)
{
    ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
    TestSupport::ProcessPendingEvents();
    const int fitted = Grid().GetColSize(2);
    // Setting the width in code raises no event, so the size event that follows plays the part of
    // the user's drag and marks the column as sized by hand. The 77 extra pixels keep the width
    // distinct from the fitted one.
    Grid().SetColSize(2, fitted + 77);
    SendSize(wxEVT_GRID_COL_SIZE, 2);
    Grid().SetColSize(3, 3);  // not flagged: the next fit takes it back
    // The second measurement fits the columns again: column 2 has to keep its dragged width, while
    // column 3 grows back from 3 pixels.
    ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(Grid().GetColSize(2), fitted + 77);
    EXPECT_GT(Grid().GetColSize(3), 3);

    // The double click does two things: it restores the fitted width and clears the column's flag,
    // so later fits include the column again.
    SendSize(wxEVT_GRID_COL_AUTO_SIZE, 2);
    EXPECT_EQ(Grid().GetColSize(2), fitted);
    EXPECT_FALSE(m_window->colourTab().colorColumnSized[2]);
    // The fit's own notice is not a drag; a drag after it is.
    SendSize(wxEVT_GRID_COL_SIZE, 2);
    EXPECT_FALSE(m_window->colourTab().colorColumnSized[2]);
    // Only after the pending events have run is the next size event sent, and that one has to
    // count as a drag, here on column 5.
    TestSupport::ProcessPendingEvents();
    SendSize(wxEVT_GRID_COL_SIZE, 5);
    EXPECT_TRUE(m_window->colourTab().colorColumnSized[5]);

    // The load clears every flag.
    Grids().skipNextColumnSize = true;
    Grids().ClearSizedFlags();
    EXPECT_FALSE(m_window->colourTab().colorColumnSized[5]);
    EXPECT_FALSE(Grids().skipNextColumnSize);
}

TEST_F(GridsUsb, AJeitaGridOfThreeThousandColumnsIsFittedOverItsFirst2858)
{
    wxCustomGrid& jeita = *m_window->jeitaTab().jeitaDataGrid;
    MeasurementTest::SelectTab(m_window, Chroma::MainTabJEITA);
    // Adds only the difference, so the grid ends at 3000 columns however many it had.
    jeita.AppendCols(3000 - jeita.GetNumberCols());
    jeita.AppendRows(1);
    // The limit of 2858 columns covers indexes 0 to 2857. The picks are the first and last column
    // inside and the first and last outside.
    for (int col : {0, 2857, 2858, 2999}) {
        jeita.SetCellValue(0, col, "a cell text far wider than thirty pixels");
        // The text needs far more than the 30 pixels set here, so a fitted column is clearly wider
        // and an untouched one still measures exactly 30.
        jeita.SetColSize(col, 30);
    }
    m_window->ManualColumnResize();
    EXPECT_GT(jeita.GetColSize(0), 100);
    EXPECT_GT(jeita.GetColSize(2857), 100);
    EXPECT_EQ(jeita.GetColSize(2858), 30);
    EXPECT_EQ(jeita.GetColSize(2999), 30);

    // Built by hand because SendSize addresses the colour grid. A drag on column 2900, beyond the
    // fitted range, must neither change the number of flags nor set one.
    wxGridSizeEvent drag(jeita.GetId(), wxEVT_GRID_COL_SIZE, &jeita, 2900);
    jeita.GetEventHandler()->ProcessEvent(drag);
    const auto& flags = m_window->jeitaTab().jeitaColumnSized;
    EXPECT_EQ(flags.size(), static_cast<size_t>(Chroma::JeitaTab::kSizedColumnFlags));
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 0);
}

// ---- Deletion --------------------------------------------------------------------------

TEST_F(GridsUsb, DeletingRowsTwoAndFiveOfSixLeavesTheOtherRecordsRenumbered)
{
    AddRows(6);
    Grids().MakeContextMenuDataGrid();
    // Set to 5 so that indexes 1 and 4 both lie below it: 5 minus 2 gives the 3 expected at the
    // end.
    m_window->session()._continueColorCurrentCount = 5;
    Grid().SelectRow(1);
    // Only some cells of row 4 are selected, and the whole line still has to be deleted, just like
    // the fully selected row 1.
    Grid().SelectBlock(4, 3, 4, 7, true);

    // Menu and box both run inside the click below, so their answers have to be in place first.
    // The menu answer picks the deletion, and 4 is the box answer that confirms it.
    TestSupport::AnsweredMenus menus({DataGrids::ID_DELETE_LINES});
    TestSupport::AnsweredBoxes boxes({4});
    Send(wxEVT_GRID_CELL_RIGHT_CLICK, 4, 3);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_CONF_DELETE_SELECTED_LINES"));
    EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_COLOR_MEASUREMENT"));
    EXPECT_EQ(Serials(), (std::vector<std::string>{"r0", "r2", "r3", "r5"}));
    EXPECT_EQ(RowLabels(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Grid().GetNumberRows(), 4);
    EXPECT_FALSE(Grid().IsSelection());
    // Both deleted rows lay below the count of 5.
    EXPECT_EQ(m_window->session()._continueColorCurrentCount, 3);
}

TEST_F(GridsUsb, TheDeleteQuestionNamesTheSelectedLinesInBothLanguages)
{
    AddRows(3);
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        const TestSupport::ProgramCatalog catalog(language);
        const wxString selected = wxGetTranslation("MSG_CONF_DELETE_SELECTED_LINES");
        // A text without a translation comes back as its own key, so a result different from the
        // key proves that the catalog was loaded.
        ASSERT_NE(selected, "MSG_CONF_DELETE_SELECTED_LINES") << "no catalog text";
        // The clear buttons' question is about the whole list.
        EXPECT_NE(selected, wxGetTranslation("MSG_CONF_DELETE"));
        Grid().ClearSelection();
        Grid().SelectRow(1);
        // DataGridView_LineClear works on the grid named here. A test that calls it without a
        // right click has to set it first.
        Grids().menuGrid = &Grid();
        TestSupport::AnsweredBoxes boxes({16});
        Grids().DataGridView_LineClear();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, selected);
    }
    EXPECT_EQ(Grid().GetNumberRows(), 3) << "both questions were answered with the second button";
}

TEST_F(GridsUsb, AFullListLosesEveryOtherRowAndKeepsTheRest)
{
    // A full list of hand-made records, its rows bare: the deletion's own
    // work is what is timed.
    const int rows = static_cast<int>(FormMain::kDataListCapacity);
    for (int i = 0; i < rows; ++i)
        m_window->session().MeasList.Append(Record(i));
    Grid().AppendRows(rows);
    // The batch holds back repainting while thousands of rows are selected one by one.
    Grid().BeginBatch();
    // The even rows go and the odd ones stay, so the first survivor is "r1" and the last carries
    // the highest index.
    for (int row = 0; row < rows; row += 2)
        Grid().SelectRow(row, true);
    Grid().EndBatch();
    Grids().menuGrid = &Grid();
    TestSupport::AnsweredBoxes boxes({4});
    const wxLongLong start = wxGetLocalTimeMillis();
    Grids().DataGridView_LineClear();
    const wxLongLong took = wxGetLocalTimeMillis() - start;
    // The time is only recorded and printed. No limit is checked, so a slow machine does not fail
    // the test.
    RecordProperty("delete_20000_of_40000_ms", took.ToString().ToStdString());
    std::cout << "deleting 20000 of 40000 rows took " << took.ToString() << " ms\n";
    ASSERT_EQ(List().size(), static_cast<size_t>(rows / 2));
    EXPECT_EQ(Grid().GetNumberRows(), rows / 2);
    EXPECT_EQ(List().front().getSerialNo(), "r1");
    EXPECT_EQ(List().back().getSerialNo(), wxString::Format("r%d", rows - 1));
    // The labels count from 1, so the last remaining row carries the number of remaining rows.
    EXPECT_EQ(Grid().GetRowLabelValue(rows / 2 - 1), wxString::Format("%d", rows / 2));
}

TEST_F(GridsUsb, ACancelledOrClosedQuestionDeletesNothing)
{
    AddRows(3);
    Grid().SelectRow(1);
    // Neither answer confirms the question. Nothing is deleted in the first round, so the
    // selection still stands for the second.
    for (int answer : {16, 5101}) {
        TestSupport::AnsweredBoxes boxes({answer});
        Grids().menuGrid = &Grid();
        Grids().DataGridView_LineClear();
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(Serials(), (std::vector<std::string>{"r0", "r1", "r2"})) << answer;
        EXPECT_EQ(Grid().GetNumberRows(), 3);
    }
    // During a measurement nothing is asked and nothing deleted.
    TestSupport::AnsweredBoxes none;
    m_window->session().ContinueFlg = true;
    Grids().DataGridView_LineClear();
    m_window->session().ContinueFlg = false;
    EXPECT_TRUE(none.shown.empty());
    EXPECT_EQ(Grid().GetNumberRows(), 3);
}

TEST_F(GridsUsb, DeletingGammaRowsErasesTheirStoreRecordsAndTheLastOneClearsTheStore)
{
    AddRows(3);
    auto& store = m_window->session().gammaLists;
    // Row 0 belongs to store[0], rows 1 and 2 to store[2]. Deleting row 1 must remove the first
    // entry of store[2] alone, leaving "r2" there and store[0] untouched.
    store[0].Append(List()[0]);
    store[2].Append(List()[1]);
    store[2].Append(List()[2]);
    Grids().menuGrid = &Grid();
    Grid().SelectRow(1);
    {
        TestSupport::AnsweredBoxes boxes({4});
        Grids().DataGridView_LineClear();
    }
    ASSERT_EQ(store[2].Size(), 1u);
    EXPECT_EQ(store[2].Copy()[0].getSerialNo(), "r2");
    EXPECT_EQ(store[0].Size(), 1u);

    // The two remaining rows go in one deletion. With the colour list empty, no gamma list may
    // keep a record.
    Grid().SelectAll();
    {
        TestSupport::AnsweredBoxes boxes({4});
        Grids().DataGridView_LineClear();
    }
    EXPECT_TRUE(List().empty());
    for (const auto& colour : store)
        EXPECT_TRUE(colour.Empty());
}

TEST_F(GridsUsb, DeletingTheLastJeitaRowEmptiesTheWaveformSeries)
{
    MeasurementTest::SelectTab(m_window, Chroma::MainTabJEITA);
    ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
    TestSupport::ProcessPendingEvents();
    wxCustomGrid& jeita = *m_window->jeitaTab().jeitaDataGrid;
    ASSERT_EQ(jeita.GetNumberRows(), 1);
    // The series is checked to hold samples first, otherwise finding it empty after the deletion
    // would prove nothing.
    ASSERT_FALSE(m_window->session().jeitaSamples.Copy().series.data[MX_SDK::kLuminanceSeries].empty());
    jeita.SelectRow(0);
    Grids().menuGrid = &jeita;
    TestSupport::AnsweredBoxes boxes({4});
    Grids().DataGridView_LineClear();
    EXPECT_EQ(jeita.GetNumberRows(), 0);
    EXPECT_TRUE(m_window->session().JEITAList.Empty());
    EXPECT_TRUE(m_window->session().jeitaSamples.Copy().series.data[MX_SDK::kLuminanceSeries].empty());
}

TEST_F(GridsUsb, DeletingVrrRowsMovesTheSelectionAsTheRowsGo)
{
    MeasurementSession& session = m_window->session();
    Chroma::VrrTab& vrr = m_window->vrrTab();
    MeasurementTest::SelectTab(m_window, Chroma::MainTabVRR);
    auto fill = [&](int count, int selected) {
        // A record, its trend entry and its graph history entry belong together by index. The
        // first two change inside one Update call, and the history is cleared and filled
        // alongside, so all three start each case with equal length.
        session.VRRList.Update([](auto& list, Chroma::VrrStores& stores) {
            list.clear();
            stores.trends.clear();
        });
        m_window->vrrTab().VRRGraphHistory.clear();
        for (int i = 0; i < count; ++i) {
            MX_SDK::VRR_MeasureData record;
            record.text = wxString::Format("v%d", i);
            session.VRRList.Update([&](auto& list, Chroma::VrrStores& stores) {
                list.push_back(record);
                stores.trends.emplace_back();
            });
            m_window->vrrTab().VRRGraphHistory.emplace_back();
        }
        // The newest record is selected while the grid is being filled, and the index under test
        // is set only afterwards.
        session._currentVRRSelection = count - 1;
        vrr.Update_DataGrid_VRR();
        session._currentVRRSelection = selected;
    };
    auto texts = [&] {
        std::vector<std::string> all;
        for (const auto& record : session.VRRList.Copy())
            all.push_back(record.text.ToStdString());
        return all;
    };
    // With 3 selected and rows 0 and 1 deleted, the index falls by two to 1 and still means "v3".
    // Deleting row 3 behind a selection of 1 changes nothing. When the selected index 2 itself
    // goes, 2 stays valid and now names "v3", the new last record. An empty list gives -1.
    const struct {
        int count, selected;
        std::vector<int> rows;
        std::vector<std::string> left;
        int selection;
    } cases[] = {
        {4, 2, {2}, {"v0", "v1", "v3"}, 2},  // the selected one goes: the new last
        {4, 3, {0, 1}, {"v2", "v3"}, 1},     // rows in front move it up
        {4, 1, {3}, {"v0", "v1", "v2"}, 1},  // a row behind leaves it
        {1, 0, {0}, {}, -1},                 // the last one: none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        fill(c.count, c.selected);
        ASSERT_EQ(vrr.vrrDataGrid->GetNumberRows(), c.count);
        // The cases share one grid, so a selection left from the previous case would delete
        // further rows.
        vrr.vrrDataGrid->ClearSelection();
        for (int row : c.rows)
            vrr.vrrDataGrid->SelectRow(row, true);
        Grids().menuGrid = vrr.vrrDataGrid;
        TestSupport::AnsweredBoxes boxes({4});
        Grids().DataGridView_LineClear();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_VRR_MEASUREMENT"));
        EXPECT_EQ(texts(), c.left);
        // Trend entries and graph histories have to shrink together with the records, or later
        // indexes would point at another record's data.
        EXPECT_EQ(session.VRRList.CopyCompanion().trends.size(), c.left.size());
        EXPECT_EQ(m_window->vrrTab().VRRGraphHistory.size(), c.left.size());
        EXPECT_EQ(session._currentVRRSelection, c.selection);
    }
}

// ---- Row colours and pictures -------------------------------------------------------------

TEST_F(GridsUsb, ErrorClassesGiveWhiteCyanAndYellowRows)
{
    const struct {
        MX_SDK::MeasErrorType type;
        wxColour colour;
    } classes[] = {{MX_SDK::MEAS_ERR_TYPE_NORMAL, wxColour(255, 255, 255)},
                   {MX_SDK::MEAS_ERR_TYPE_WARNING, wxColour(0, 255, 255)},
                   {MX_SDK::MEAS_ERR_TYPE_ERROR, wxColour(255, 255, 0)}};
    // Serves as record number and as grid row at once, which holds because each pass adds exactly
    // one row.
    int row = 0;
    for (const auto& c : classes) {
        EXPECT_EQ(Chroma::GetDataColorByType(c.type), c.colour);
        const MX_SDK::ColorMeasureData record = Record(row, c.type);
        m_window->session().MeasList.Append(record);
        m_window->colourTab().Add_DataGrid_Color(record, false);
        // Checks the text colour in the first column and in the comment column, so a colour given
        // only to the measured values would be noticed.
        for (int col : {0, kComment})
            EXPECT_EQ(Grid().GetCellTextColour(row, col), c.colour) << row << "," << col;
        ++row;
    }
}

TEST_F(GridsUsb, ScreenshotsOfTheCommentEditorAndTheDeleteQuestion)
{
    List().clear();
    const MX_SDK::MeasErrorType types[] = {MX_SDK::MEAS_ERR_TYPE_NORMAL, MX_SDK::MEAS_ERR_TYPE_WARNING,
                                           MX_SDK::MEAS_ERR_TYPE_ERROR, MX_SDK::MEAS_ERR_TYPE_NORMAL};
    for (int i = 0; i < 4; ++i) {
        MX_SDK::ColorMeasureData record = Record(i, types[i]);
        record.setComment(i == 0 ? "reference panel" : "");
        m_window->session().MeasList.Append(record);
        m_window->colourTab().Add_DataGrid_Color(record, false);
        // The comment is also written into the cell here, so that the picture shows it.
        Grid().SetCellValue(i, kComment, record.getComment());
    }
    m_window->ManualColumnResize();
    wxTextCtrl* text = OpenEditor(3);
    ASSERT_NE(text, nullptr);
    text->ChangeValue("typed note");
    // The comment column may lie outside the visible part of the grid, so it is scrolled into view
    // before the picture is taken.
    Grid().MakeCellVisible(3, kComment);
    Shot("grid_comment_editing");
    Grid().DisableCellEditControl();
    TestSupport::ProcessPendingEvents();

    // The real box over two selected rows, photographed while it runs.
    Grid().ClearSelection();
    Grid().SelectRow(1, true);
    Grid().SelectRow(2, true);
    Grids().menuGrid = &Grid();
    // Removing the scripted answer lets the real message box open. The previous answer is kept and
    // put back after the call.
    const Chroma::Seams::BoxAnswer previous = Chroma::Seams::SetBoxAnswer(nullptr);
    TestSupport::ModalScript script;
    script
        .WaitFor(
            [&] {
                for (wxWindow* top : wxTopLevelWindows) {
                    // The box has to be modal and on the screen already, otherwise the picture
                    // could be taken before it is drawn.
                    auto* box = dynamic_cast<wxCustomMessageBox*>(top);
                    if (box != nullptr && box->IsModal() && box->IsShownOnScreen())
                        return true;
                }
                return false;
            },
            "the question on the screen")
        .Then([&] { Shot("grid_delete_confirm"); })
        .Then([] { TestSupport::ModalScript::EndAllModalRuns(16); });
    // Started before the deletion, because that call blocks in the modal box until the script ends
    // it.
    script.Start();
    Grids().DataGridView_LineClear();
    Chroma::Seams::SetBoxAnswer(previous);
    // Shows that every step ran, so the box really appeared and was photographed before it closed.
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(List().size(), 4u) << "ended with the second button";
}

}  // namespace
