// The expand icon of the current-data area (26 x 26). A press only takes
// the focus: its pressed picture shows only through SetPressed(true).
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxExpandButton : public DrawnButton {
public:
    wxExpandButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool isPressed() const { return m_state.pressed; }
    void SetLabel(wxString label);

    void render(wxDC& dc) override;

private:
    void OnPress() override;
};
