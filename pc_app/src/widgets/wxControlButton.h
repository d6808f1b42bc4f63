// A control-panel button of the main window: the label centred on the
// normal picture (95 x 52).
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxControlButton : public DrawnButton {
public:
    wxControlButton(wxWindow* parent, int id, wxString label, wxString name, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);

    void render(wxDC& dc) override;
};
