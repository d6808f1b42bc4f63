#include "widgets/wxManualButton.h"

#include <wx/intl.h>

#include "widgets/PictureStore.h"

wxManualButton::wxManualButton(wxWindow* parent, int id)
    : wxIconButton(parent, id, wxString(), wxColour(*wxBLACK), wxSize(56, 56))
{
    m_pictures = ButtonPainting::LoadStatePictures("top_icon_help", false, false);
    m_tile = Chroma::PictureStore::Load("toptab_bg");
    // The picture alone does not say what the button opens.
    SetToolTip(wxGetTranslation("OVERALL_MANUAL_TOOLTIP"));
}
