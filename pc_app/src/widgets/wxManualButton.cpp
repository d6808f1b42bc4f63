#include "widgets/wxManualButton.h"

#include "widgets/PictureStore.h"

wxManualButton::wxManualButton(wxWindow* parent, int id)
    : wxIconButton(parent, id, wxString(), wxColour(*wxBLACK), wxSize(56, 56))
{
    m_pictures = ButtonPainting::LoadStatePictures("top_icon_help", false, false);
    m_tile = Chroma::PictureStore::Load("toptab_bg");
}
