// A tab of the current-data area (84 x 36). A press leaves it pressed and
// selected at once; it binds no release and no hover.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxDataTabButton : public DrawnButton {
public:
    wxDataTabButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    void SetLabel(wxString label);
    // Takes the focus when value is true; pressed and selected = value.
    void selected(bool value);
    bool isSelected() const { return m_selected; }

    void render(wxDC& dc) override;

private:
    void OnPress() override;

    // A tab takes no pointer enter or leave, so its state never hovers.
    bool m_selected;
};
