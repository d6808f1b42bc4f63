// The main window's measure button: the state picture on a tiled margin,
// the label bold to the right of the picture's measure symbol.
//
// Raises no command event: the owner binds the mouse events on the button
// and treats a release as a click when IsPressedDown() is true.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxMainMeasureButton : public DrawnButton {
public:
    // The window is 20 pixels wider and 10 taller than size: the tile shows
    // as a margin of 10 left and right and 5 above and below the picture.
    wxMainMeasureButton(wxWindow* parent, int id, wxString label, wxSize size, wxString name);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);
    wxString GetLabel() const override { return m_label; }
    // Hover again from pointer and focus, pressed cleared.
    void RefreshHoverState();

    void render(wxDC& dc) override;

private:
    wxBitmap m_tile;
};
