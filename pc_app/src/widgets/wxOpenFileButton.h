// The small open-file button of the settings dialog (56 x 42), centred label;
// wider when its label needs it.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxOpenFileButton : public DrawnButton {
public:
    wxOpenFileButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);

    void render(wxDC& dc) override;

    // Free on each side of the label when the button grows to it.
    static constexpr int kLabelMargin = 6;

protected:
    // The given width, or wider for the label (a wider font or language);
    // the picture is widened with it.
    void FitLabel();

    int m_initialWidth;
};
