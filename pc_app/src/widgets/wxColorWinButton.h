// The show button of the colour-window control panel (130 x 54): a framed
// colour swatch at the left, the label centred in the part right of it.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxColorWinButton : public DrawnButton {
public:
    wxColorWinButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);

    void render(wxDC& dc) override;
    void SetPanelBackgroundColor(wxColour colour);

private:
    wxPen m_framePen;
    wxBrush m_frameBrush;
    wxRect m_frameRect;
    wxColour m_swatchColour;
    wxRect m_swatchRect;
    int m_labelShift;
};
