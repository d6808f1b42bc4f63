/*
 * Builds the small controls that the tabs' contents are put together from, and fills, blanks or
 * enables them. Each control is created as a child of the given parent, which wxWidgets makes its
 * owner, so callers keep plain pointers and delete nothing. Fonts are read from the shared Fonts
 * values when a control is made, so these must be set up before the first call.
 */
#include "tabs/StandInParts.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/ConstData.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomTextCtrl.h"

namespace Chroma {
namespace StandIn {

// The extern declarations in the header give these constants external linkage; without that
// include, a const at namespace scope would stay local to this file.
const wxString kBlank = "----";
const wxSize kGraphImageSize(600, 220);

wxStaticText* ValueText(wxWindow* parent, wxSizer* sizer)
{
    auto* text = new wxStaticText(parent, wxID_ANY, kBlank);
    text->SetForegroundColour(*wxWHITE);
    text->SetFont(Fonts::font_lrg_value);
    sizer->Add(text, 0, wxALL, 5);
    return text;
}

wxCustomGrid* MakeGrid(wxWindow* parent, const std::vector<wxString>& titles)
{
    auto* grid = new wxCustomGrid(parent, wxID_ANY, wxDefaultPosition, wxSize(600, 220), wxWANTS_CHARS, "grid",
                                  wxString(), Fonts::font_grid, true, false);
    // The table must exist before its column labels can be set, hence CreateGrid ahead of the
    // loop.
    grid->CreateGrid(0, static_cast<int>(titles.size()));
    for (size_t i = 0; i < titles.size(); ++i)
        grid->SetColLabelValue(static_cast<int>(i), titles[i]);
    return grid;
}

void AppendRow(wxCustomGrid* grid, const std::vector<wxString>& cells)
{
    if (grid == nullptr)
        return;
    grid->AppendRows(1);
    // Read after the append, so it is the new row: 4 rows before give row 4.
    const int row = grid->GetNumberRows() - 1;
    for (size_t col = 0; col < cells.size() && static_cast<int>(col) < grid->GetNumberCols(); ++col)
        grid->SetCellValue(row, static_cast<int>(col), cells[col]);
}

void EmptyGrid(wxCustomGrid* grid)
{
    // Columns and their titles stay, so AppendRow can fill the grid again at once.
    if (grid != nullptr && grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
}

void Blank(const std::vector<wxStaticText*>& texts)
{
    // Each entry must be a made control; unlike EnableAll, this loop has no null test.
    for (wxStaticText* text : texts)
        text->SetLabel(kBlank);
}

wxStaticText* Caption(wxWindow* parent, const wxString& text)
{
    auto* caption = new wxStaticText(parent, wxID_ANY, text);
    caption->SetForegroundColour(*wxWHITE);
    caption->SetFont(Fonts::font_default);
    return caption;
}

// A caption and its control on one row.
void AddRow(wxWindow* parent, wxSizer* column, const wxString& caption, wxWindow* control)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Caption(parent, caption), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    // The column sizer takes ownership of the row sizer.
    column->Add(row, 0, wxALL, 3);
}

wxCustomTextCtrl* NumberField(wxWindow* parent, const wxString& text, const wxValidator& rule)
{
    return new wxCustomTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, wxSize(90, 30), TEXT_STYLE_RIGHT, rule,
                                Fonts::font_text_default);
}

wxChoice* Choice(wxWindow* parent, const std::vector<wxString>& entries)
{
    auto* choice = new wxChoice(parent, wxID_ANY);
    choice->SetFont(Fonts::font_small_cmb);
    for (const wxString& entry : entries)
        choice->Append(entry);
    // A new wxChoice has nothing selected, and an empty one has no entry 0 to select. SetSelection
    // sends no event, so no handler runs while the tab is built.
    if (!entries.empty())
        choice->SetSelection(0);
    return choice;
}

void EnableAll(const std::vector<wxWindow*>& windows, bool enable)
{
    for (wxWindow* window : windows) {
        if (window != nullptr)
            window->Enable(enable);
    }
}

}  // namespace StandIn
}  // namespace Chroma
