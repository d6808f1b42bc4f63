// Stand-in for wxCustomControlUtils::GetTextDisplayHeight until the
// toolkit's drawing utilities are in: the height of the text in the font
// on the panel, plus 6 pixels.
#pragma once

#include <wx/dcclient.h>
#include <wx/panel.h>

namespace TextHeightStandIn {

inline int GetTextDisplayHeight(wxPanel* panel, const wxString& text, const wxFont& font)
{
    wxClientDC dc(panel);
    dc.SetFont(font);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    return height + 6;
}

}  // namespace TextHeightStandIn
