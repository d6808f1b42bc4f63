#include "mainwindow/ColumnFit.h"

#include <algorithm>
#include <memory>

#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Chroma::ColumnFit {

namespace {

// A panel's rows: the scrolled view it hosts, or none.
wxScrolledWindow* ViewOf(wxWindow* panel)
{
    for (wxWindow* child : panel->GetChildren())
        if (auto* view = dynamic_cast<wxScrolledWindow*>(child); view != nullptr && view->GetSizer() != nullptr)
            return view;
    return nullptr;
}

struct Fit {
    wxWindow* column;
    wxBoxSizer* panels;
    int designedWidth;
    std::function<void()> widened;
    bool pending = false;

    void Apply()
    {
        pending = false;
        const int width = NeededWidth(panels, designedWidth);
        if (column->GetMinSize().x == width)
            return;
        column->SetMinSize(wxSize(width, column->GetMinSize().y));
        if (column->GetParent() != nullptr)
            column->GetParent()->Layout();
        if (widened)
            widened();
    }
};

// Every label of the view: a text set later changes the label's size
// (wxGTK sizes a label to its text), and with it the row's width.
void BindLabels(wxWindow* window, const std::function<void(wxSizeEvent&)>& handler)
{
    for (wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<wxStaticText*>(child) != nullptr)
            child->Bind(wxEVT_SIZE, handler);
        BindLabels(child, handler);
    }
}

}  // namespace

int NeededWidth(wxBoxSizer* panels, int designedWidth)
{
    int width = designedWidth;
    for (wxSizerItem* item : panels->GetChildren()) {
        wxWindow* panel = item->GetWindow();
        if (panel == nullptr || !item->IsShown())
            continue;
        wxScrolledWindow* view = ViewOf(panel);
        if (view == nullptr)
            continue;
        const wxSize rows = view->GetSizer()->GetMinSize();
        // Rows taller than the view bring a bar beside them.
        int bar = 0;
        if (rows.y > panel->GetSize().y)
            bar = std::max(view->GetSize().x - view->GetClientSize().x,
                           wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, view));
        width = std::max(width, rows.x + std::max(bar, 0));
    }
    return width;
}

void KeepWideEnough(wxWindow* column, wxBoxSizer* panels, int designedWidth, std::function<void()> widened)
{
    auto fit = std::make_shared<Fit>(Fit{column, panels, designedWidth, std::move(widened)});
    // Once after the events of a layout pass, never inside a size handler.
    auto later = [fit](wxSizeEvent& event) {
        event.Skip();
        if (fit->pending)
            return;
        fit->pending = true;
        fit->column->CallAfter([fit] { fit->Apply(); });
    };
    for (wxSizerItem* item : panels->GetChildren())
        if (wxWindow* panel = item->GetWindow()) {
            panel->Bind(wxEVT_SIZE, later);
            BindLabels(panel, later);
        }
    fit->Apply();
}

}  // namespace Chroma::ColumnFit
