// Tooltip of the graphs; making one sets the process-wide tooltip timing.
#pragma once

#include <wx/tooltip.h>

class wxCustomGraphToolTip : public wxToolTip {
public:
    explicit wxCustomGraphToolTip(const wxString& text);
};
