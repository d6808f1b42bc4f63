// The save-range button of the range views (170 x 40), centred label; it
// has no disabled picture of its own.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxCustomSaveRangeButton : public DrawnButton {
public:
    wxCustomSaveRangeButton(wxWindow* parent, int id, wxString label, wxString name, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);

    void render(wxDC& dc) override;
};
