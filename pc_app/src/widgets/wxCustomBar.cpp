/*
 * Builds decorations from plain panels that show nothing but their background colour, so they need
 * no paint code.
 */
#include "widgets/wxCustomBar.h"

#include <wx/panel.h>

#include "widgets/GuiStyle.h"

namespace {

wxPanel* NewPanel(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxColour& colour)
{
    wxPanel* panel = new wxPanel(parent, wxID_ANY, position, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    panel->SetBackgroundColour(colour);
    return panel;
}

}  // namespace

wxPanel* wxCustomBar::CreateBar(wxWindow* parent, wxStaticText* caption)
{
    return CreateBar(parent, caption, Chroma::CustomColor::CustomGray);
}

wxPanel* wxCustomBar::CreateBar(wxWindow* parent, wxStaticText*, wxColour colour)
{
    return NewPanel(parent, wxDefaultPosition, wxSize(3, 17), colour);
}

wxPanel* wxCustomColorBar::CreateColorBar(wxWindow* parent, wxSize size, wxColour colour)
{
    wxPanel* frame = NewPanel(parent, wxDefaultPosition, size, wxColour(50, 50, 50));
    // The frame is simply the outer panel left uncovered: a 20 x 10 swatch gets an 18 x 8 inner
    // panel at (1, 1). As a child of the frame, it is destroyed with it.
    NewPanel(frame, wxPoint(1, 1), wxSize(size.GetWidth() - 2, size.GetHeight() - 2), colour);
    return frame;
}
