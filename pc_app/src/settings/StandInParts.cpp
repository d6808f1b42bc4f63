/*
 * Builds common pieces of a window from wxWidgets panels and sizers and handles the release of its
 * drawn buttons. CreateFace comes first, because the other two builders need the face as parent.
 * They leave placement to the caller, who puts the caption row and the button panel into the
 * face's own sizer. TakeRelease is then called from a button's mouse handler. The windows created
 * belong to their parents, which destroy them.
 */
#include "settings/StandInParts.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomBar.h"
#include "widgets/wxGridPanel.h"

namespace Chroma::StandInParts {

namespace {

constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;

}  // namespace

wxPanel* CreateFace(wxWindow* window, const wxSize& faceSize)
{
    auto* outer = new wxPanel(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    outer->SetBackgroundColour(CustomColor::CustomGray);
    auto* face = new wxPanel(outer, wxID_ANY, wxDefaultPosition, faceSize, kPanelStyle, "panel");
    face->SetBackgroundColour(CustomColor::Black);
    face->SetForegroundColour(CustomColor::White);

    auto* outerSizer = new wxBoxSizer(wxVERTICAL);
    // The margin of one pixel on all sides leaves the outer panel's grey visible as the frame.
    outerSizer->Add(face, 1, wxEXPAND | wxALL, 1);
    outer->SetSizer(outerSizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(outer, 1, wxEXPAND);
    window->SetSizer(frameSizer);
    return face;
}

// The returned sizer has no owner until the caller adds it to another sizer or sets it on a
// window.
wxSizer* CreateCaptionRow(wxPanel* face, int captionId, const wxString& caption)
{
    auto* text = new wxStaticText(face, captionId, caption);
    text->SetForegroundColour(CustomColor::White);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(wxCustomBar::CreateBar(face, text), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

ButtonRow CreateButtonRow(wxPanel* face, const wxSize& size, int okId, const wxString& okLabel, int cancelId,
                          const wxString& cancelLabel)
{
    ButtonRow made;
    made.panel = new wxGridPanel(face, wxID_ANY, wxDefaultPosition, size);
    // The buttons are children of the row's panel, not of the face, because that panel's sizer
    // positions them.
    made.ok = new wxCustom2Button(made.panel, okId, okLabel, CustomColor::CustomGray2, wxSize(112, 42));
    made.cancel = new wxCustom2Button(made.panel, cancelId, cancelLabel, CustomColor::CustomGray2, wxSize(112, 42));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Only this spacer stretches, which pushes the buttons right. The fixed widths add up to 254,
    // so a panel 400 wide gives it the other 146.
    row->Add(10, 1, 1);
    row->Add(made.ok, 0, wxTOP, 7);
    row->Add(10, 1);
    row->Add(made.cancel, 0, wxTOP, 7);
    row->Add(10, 1);
    made.panel->SetSizer(row);
    return made;
}

bool TakeRelease(wxCustom2Button* button, wxMouseEvent& event)
{
    if (!button->IsPressedDown()) {
        // Skipping lets wxWidgets continue handling a release that belongs to no press here.
        event.Skip();
        return false;
    }
    button->SetPressed(false);
    return true;
}

}  // namespace Chroma::StandInParts
