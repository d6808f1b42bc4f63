/*
 * Turns tooltips on and sets their timing in milliseconds on construction.
 */
#include "widgets/wxCustomGraphToolTip.h"

wxCustomGraphToolTip::wxCustomGraphToolTip(const wxString& text) : wxToolTip(text)
{
    wxToolTip::Enable(true);
    wxToolTip::SetAutoPop(5000);
    wxToolTip::SetDelay(500);
    wxToolTip::SetReshow(100);
}
