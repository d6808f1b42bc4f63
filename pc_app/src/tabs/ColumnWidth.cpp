/*
 * Works out pixel widths that hold a column's layout still while its texts change. One function
 * raises a label's least width to the widest of its texts; the other reads what a panel's rows
 * need.
 */
#include "tabs/ColumnWidth.h"

#include <algorithm>

#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/window.h>

namespace ColumnWidth {

void HoldWidest(wxWindow* label, const std::vector<wxString>& texts)
{
    const wxSize given = label->GetMinSize();
    int widest = std::max(given.GetWidth(), label->GetBestSize().GetWidth());
    for (const wxString& text : texts)
        widest = std::max(widest, label->GetTextExtent(text).GetWidth());
    label->SetMinSize(wxSize(widest, given.GetHeight()));
    label->InvalidateBestSize();
}

int Needed(wxWindow* panel)
{
    wxWindow* rows = panel;
    int bar = 0;
    for (wxWindow* child : panel->GetChildren()) {
        if (dynamic_cast<wxScrolledWindow*>(child) != nullptr) {
            rows = child;
            // Room for the bar the rows get in a short frame, so that it
            // covers none of them.
            bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, child);
            break;
        }
    }
    wxSizer* sizer = rows->GetSizer();
    // GetMetric gives -1 where the platform has no such metric; the lower bound of 0 keeps that
    // from narrowing the column.
    return (sizer != nullptr ? sizer->GetMinSize().GetWidth() : rows->GetBestSize().GetWidth()) + std::max(bar, 0);
}

}  // namespace ColumnWidth
