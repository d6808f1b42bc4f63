// A small icon control on a tiled background (56 x 56), the picture at
// (14, 14). It binds no enter, leave or focus handler, so it never shows
// hover, and SetEnabled changes its look only: a press is still taken.
// Its pictures are empty; the derived classes load them.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxIconButton : public DrawnButton {
public:
    wxIconButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    // The look SetEnabled chose; the window itself stays enabled.
    bool LooksEnabled() const { return m_state.enabled; }
    void SetPressed(bool pressed);
    void SetLabel(wxString label);

    void render(wxDC& dc) override;

protected:
    wxBitmap m_tile;
};
