// The tone-down button of the colour-window control panel (54 x 54): the
// state picture alone. Its owner drives the repeat from its own handlers
// bound on the button, so it has no IsPressedDown; it keeps its hover look
// when it loses the focus.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxDownButton : public DrawnButton {
public:
    wxDownButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    void SetLabel(wxString label);

    void render(wxDC& dc) override;
};
