// A range chip of the list and range views (60 x 30): its picture follows
// the selection alone (selected blue, else has-selection black, else grey);
// the label is always white.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxCustomRangeButton : public DrawnButton {
public:
    wxCustomRangeButton(wxWindow* parent, int id, wxString label, wxString name, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);

    void render(wxDC& dc) override;
    void SetSelected(bool selected);
    void SetHasSelection(bool hasSelection);

private:
    bool m_selected;
    bool m_hasSelection;
    wxBitmap m_black;
    wxBitmap m_grey;
    wxBitmap m_blue;
};
