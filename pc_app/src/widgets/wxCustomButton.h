// A push button of the list and range views (100 x 44), centred label.
// A release by SetPressed(false) shows hover whenever the pointer is over it.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxCustomButton : public DrawnButton {
public:
    wxCustomButton(wxWindow* parent, int id, wxString label, wxString name, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);

    void render(wxDC& dc) override;
};
