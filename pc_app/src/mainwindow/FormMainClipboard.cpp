// The main window's clipboard services: a text buffer that commands fill,
// the system clipboard taking its text or a picture, and the copy of the
// data grids' selections and titles as tab-separated stored values.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/intl.h>

#include "core/MeasureData.h"
#include "export/ColourColumns.h"
#include "export/DataManager.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"
#include "tabs/colour/ColourTab.h"
#include "tabs/fma/FmaTab.h"
#include "tabs/jeita/JeitaTab.h"
#include "tabs/vrr/VrrTab.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

namespace {

// The cells of row that are selected, left to right.
std::vector<int> SelectedColumns(wxCustomGrid* grid, int row)
{
    // The columns come out in ascending order, which CopyDataGrid needs to walk them with a single
    // index. An empty result marks a row without selected cells.
    std::vector<int> columns;
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        if (grid->IsInSelection(row, col))
            columns.push_back(col);
    return columns;
}

}  // namespace

// The buffer is created on first use. With "A" held, adding "B" leaves "AB", or just "B" when
// clear is set.
void FormMain::AddToClipboardStringBuffer(wxString& text, bool clear)
{
    if (clipboardStringBuffer == nullptr)
        clipboardStringBuffer = new wxString();
    else if (clear)
        clipboardStringBuffer->clear();
    *clipboardStringBuffer << text;
}

void FormMain::SetClipboardTextData()
{
    // When the clipboard can't be opened, its content stays as it was and the caller isn't told.
    // After a successful Open every path must reach Close, or other programs stay locked out.
    if (!wxTheClipboard->Open())
        return;
    // The clipboard owns the data object it is given.
    clipboardTextData = new wxTextDataObject(clipboardStringBuffer != nullptr ? *clipboardStringBuffer : wxString());
    wxTheClipboard->SetData(clipboardTextData);
    wxTheClipboard->Close();
}

void FormMain::SetClipboardImageData(wxImage& image)
{
    // The picture is tested before Open: the other order could return with the clipboard still
    // open.
    if (!image.IsOk() || !wxTheClipboard->Open())
        return;
    clipboardImageData = new wxBitmapDataObject(wxBitmap(image));
    wxTheClipboard->SetData(clipboardImageData);
    wxTheClipboard->Close();
}

// Takes the detour over wxImage so that both picture forms share one path to the clipboard. An
// invalid bitmap is turned away first because it can't be converted.
void FormMain::SetClipboardBitmapData(wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return;
    wxImage image = bitmap.ConvertToImage();
    SetClipboardImageData(image);
}

// Titles can be copied from a grid without rows or selection; values need both. A tab without a
// data grid copies nothing.
void FormMain::DataGridView_Clipboard(bool fromKey, bool titlesOnly)
{
    const MainTab tab = GetSelectedTab();
    wxCustomGrid* grid = tab == MainTabColor   ? colourTab().colorDataGrid
                         : tab == MainTabJEITA ? jeitaTab().jeitaDataGrid
                         : tab == MainTabFMA   ? fmaTab().fmaDataGrid
                         : tab == MainTabVRR   ? vrrTab().vrrDataGrid
                                               : nullptr;
    if (grid == nullptr)
        return;
    wxString text;
    if (titlesOnly) {
        if (tab == MainTabVRR)
            CopyTitleVRRGrid(&text);
        else
            CopyTitleGrid(grid, &text);
    } else {
        if (grid->GetNumberRows() == 0) {
            // The box appears only when the request did not come from the key; the key on an empty
            // grid does nothing.
            if (!fromKey) {
                wxCustomMessageBox box(this, wxGetTranslation("MSG_ERR_NO_DATA"), wxGetTranslation("MSG_TITLE_APP"),
                                       IconType::Caution, wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                                       wxCAPTION | wxSTAY_ON_TOP);
                ShowMessageWithDisable(box);
            }
            return;
        }
        if (!grid->IsSelection())
            return;
        CopyDataGrid(grid, &text);
    }
    // Nothing to copy leaves both the text buffer and the system clipboard with their former
    // content.
    if (text.empty())
        return;
    AddToClipboardStringBuffer(text, true);
    SetClipboardTextData();
}

// Writes one line for each row that has a selected cell. The values come from the measurement
// list, not from the cell text, so row n of the grid must stand for record n of the list.
void FormMain::CopyDataGrid(wxCustomGrid* grid, wxString* out)
{
    out->clear();
    const MainTab tab = GetSelectedTab();
    // The copy key reaches here during a run: the tab's list is copied at
    // one moment.
    MeasurementSession& lists = session();
    // Only the list of the selected tab is copied and the others stay empty. The switch in value
    // goes by the same tab, so it reads the list that was filled.
    auto jeita = tab == MainTabJEITA ? lists.JEITAList.Copy() : std::vector<MX_SDK::JEITA_MeasureData>();
    auto fma = tab == MainTabFMA ? lists.FMAList.Copy() : std::vector<MX_SDK::FMA_MeasureData>();
    auto vrr = tab == MainTabVRR ? lists.VRRList.Copy() : std::vector<MX_SDK::VRR_MeasureData>();
    auto colour = tab == MainTabJEITA || tab == MainTabFMA || tab == MainTabVRR
                      ? std::vector<MX_SDK::ColorMeasureData>()
                      : lists.MeasList.Copy();
    const auto value = [&](int row, int col) -> wxString {
        switch (tab) {
            case MainTabJEITA:
                // The placeholder is passed on as shown, without asking the list for a value.
                if (grid->GetCellValue(row, col) == "----")
                    return "----";
                return DataManager::GetRawDataValue(jeita, row, col);
            case MainTabFMA:
                return DataManager::GetRawDataValue(fma, row, col);
            case MainTabVRR:
                return DataManager::GetRawDataValue(vrr, row, col);
            default:
                return DataManager::GetRawDataValue(colour, row, col);
        }
    };
    const bool numbered = grid->getCornerUpperLeftPressed();
    // The row form keeps each value in its grid column, the other form closes the gaps. With b and
    // d selected in columns 1 and 3 of four, the first gives an empty field, b, an empty field, d;
    // the second gives b, d.
    const bool rowForm = !grid->GetSelectedRows().IsEmpty() || rowSelectedByLabel;
    const int columns = grid->GetNumberCols();
    {
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            const std::vector<int> selected = SelectedColumns(grid, row);
            if (selected.empty())
                continue;
            wxString line;
            if (rowForm) {
                // In the row form the number, counted from 1, is written only if the row's first
                // column is selected; in the other form it does not depend on the column.
                if (numbered && selected.front() == 0)
                    line << wxString::Format("%i", row + 1) << "\t";
                size_t next = 0;
                for (int col = 0; col < columns; ++col) {
                    if (col > 0)
                        line << "\t";
                    // next moves on only at a match, which works because selected is ascending.
                    // Its bound is tested first, as the columns go on after the last selected one.
                    if (next < selected.size() && selected[next] == col) {
                        line << value(row, col);
                        ++next;
                    }
                }
            } else {
                if (numbered)
                    line << wxString::Format("%i", row + 1) << "\t";
                for (size_t i = 0; i < selected.size(); ++i) {
                    if (i > 0)
                        line << "\t";
                    line << value(row, selected[i]);
                }
            }
            *out << line << "\n";
        }
    }
    // Drops the line feed after the last row. The check is needed because an empty string has no
    // last character to remove.
    if (!out->empty())
        out->RemoveLast();
    // The mark counts for one copy only; the next one goes by the grid's own selected rows unless
    // the mark is set again.
    rowSelectedByLabel = false;
}

// Appends to out without clearing it, unlike CopyDataGrid, so the caller hands in an empty string.
void FormMain::CopyTitleGrid(wxCustomGrid* grid, wxString* out)
{
    const wxString corner = grid->GetCornerLabel();
    if (!corner.empty())
        *out << corner << "\t";
    const bool colour = GetSelectedTab() == MainTabColor;
    const auto& colourColumns = ColourColumns::All();
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        const size_t at = static_cast<size_t>(col);
        *out << grid->GetColLabelValue(col);
        // Units are added on the colour tab only, and a grid column beyond the end of
        // ColourColumns gets its plain title.
        if (colour && at < colourColumns.size())
            *out << ListColumnUnit(colourColumns[at].unitInTitle);
        *out << "\t";
    }
    if (!out->empty())
        out->RemoveLast();
}

// Writes the titles as two lines with the same column order, so that a two-part title stays above
// its own column.
void FormMain::CopyTitleVRRGrid(wxString* out)
{
    wxCustomGrid* corner = vrrTab().vrrCornerGrid;
    wxCustomGrid* header = vrrTab().vrrHeaderGrid;
    if (corner != nullptr && corner->GetNumberRows() > 0 && corner->GetNumberCols() > 0 &&
        !corner->GetCellValue(0, 0).empty())
        *out << corner->GetCellValue(0, 0) << "\t";
    if (header == nullptr || header->GetNumberRows() < 1)
        return;
    const int columns = header->GetNumberCols();
    std::vector<wxString> setAside(static_cast<size_t>(columns));
    for (int col = 0; col < columns; ++col) {
        wxString title = header->GetCellValue(0, col);
        const int feed = title.Find('\n');
        if (feed != wxNOT_FOUND) {
            // A title "A", line feed, "B" puts A on the first line and keeps B for the second.
            // Left inside the field, the line feed would break the row apart.
            setAside[static_cast<size_t>(col)] = title.Mid(static_cast<size_t>(feed) + 1);
            title = title.Left(static_cast<size_t>(feed));
        }
        *out << title << "\t";
    }
    *out << "\n\t";
    for (int col = 0; col < columns; ++col) {
        // The header's own second row takes precedence; the part set aside is used only where that
        // cell is empty or the row does not exist.
        const wxString second = header->GetNumberRows() > 1 ? header->GetCellValue(1, col) : wxString();
        *out << (second.empty() ? setAside[static_cast<size_t>(col)] : second) << "\t";
    }
    // Needs no check for an empty string, since the line feed and tab were appended before.
    out->RemoveLast();
}

}  // namespace Chroma
