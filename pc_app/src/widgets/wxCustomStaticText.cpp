/*
 * Shows a label whose colour alone stands for its enabled state: Enable picks the colour, and the
 * event table sends clicks and erase requests to the two handlers below.
 */
#include "widgets/wxCustomStaticText.h"

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;

// clang-format off
wxBEGIN_EVENT_TABLE(wxCustomStaticText, wxStaticText)
    EVT_LEFT_DOWN(wxCustomStaticText::mouseDown)
    EVT_ERASE_BACKGROUND(wxCustomStaticText::eraseEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    wxCustomStaticText::wxCustomStaticText(wxWindow* parent, int id, const wxString& label, const wxPoint& pos,
                                           const wxSize& size, long style, const wxString& name)
    : wxStaticText(parent, id, label, pos, size, style, name), m_enabledColour(CustomColor::White)
{
    SetForegroundColour(m_enabledColour);
}

bool wxCustomStaticText::Enable(bool enable)
{
    SetForegroundColour(enable ? m_enabledColour : CustomColor::CustomGray2);
    Refresh();
    return true;
}

void wxCustomStaticText::SetLabel(const wxString& label)
{
    if (label == GetLabel())
        return;
    // Qualified, because a plain call would come back to this override and never end.
    wxStaticText::SetLabel(label);
}

void wxCustomStaticText::mouseDown(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    SetFocus();
    event.Skip();
}

// Not skipped, so the default erasing does not run either.
void wxCustomStaticText::eraseEvent(wxEraseEvent&) {}
