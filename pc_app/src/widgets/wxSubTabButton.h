// A text sub-tab of the settings dialog (133 x 50): no state pictures, an
// underline while selected, a separator at its right edge, and a background
// of its own while disabled. A press selects it until the owner calls
// SetSelected.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxSubTabButton : public DrawnButton {
public:
    wxSubTabButton(wxWindow* parent, int id, wxString label, wxColour background, wxColour disabledBackground);

    void SetEnabled(bool enable);
    void SetLabel(wxString label);
    // Takes the focus when value is true.
    void SetSelected(bool value);
    bool IsSelected() const { return m_selected; }

    void render(wxDC& dc) override;

private:
    void OnPress() override;

    bool m_selected;
    bool m_enabled;
    wxBrush m_disabledBackground;
    wxBitmap m_underline;
};
