// The measure button of the user-calibration window (112 x 42): the state
// picture with the state's measure icon centred on it; no label is drawn.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxMeasureButton : public DrawnButton {
public:
    wxMeasureButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);

    void render(wxDC& dc) override;

private:
    wxBitmap m_icon;
    wxBitmap m_iconPressed;
    wxBitmap m_iconDisabled;
};
