// A top tab (130 x 56, or 180 x 56 in the wide style). A press leaves it
// pressed, not selected, until the owner calls selected() on it and its
// sibling tabs; it binds no release and no hover.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxTopTabButton : public DrawnButton {
public:
    enum TopTabButtonStyle { STYLE_NORMAL = 0, STYLE_WIDE = 1 };

    wxTopTabButton(wxWindow* parent, int id, wxString label, wxColour background, TopTabButtonStyle style);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    void SetLabel(wxString label);
    wxString GetLabel() const override { return m_label; }
    // Takes the focus when value is true; pressed and selected = value.
    void selected(bool value);
    bool isSelected() const { return m_selected; }
    bool isPressed() const { return m_state.pressed; }

    void render(wxDC& dc) override;

private:
    // A tab takes no pointer enter or leave, so its state never hovers.
    bool m_selected;
};
