/*
 * An open-file button that gets its own state pictures after its base is built.
 */
#include "widgets/wxScanButton.h"

wxScanButton::wxScanButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size)
    : wxOpenFileButton(parent, id, label, background, size)
{
    // Must follow the base constructor, whose pictures it replaces.
    m_pictures = ButtonPainting::LoadStatePictures("button_56x32", true, true);
}
