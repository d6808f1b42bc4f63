// A list/trend switch of the main window (124 x 46); its position in the row
// (0 left, 1 middle, 2 right) chooses its normal picture. A press leaves it
// pressed and selected at once; SetPressed changes no focus.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxListDataButton : public DrawnButton {
public:
    wxListDataButton(wxWindow* parent, int id, wxString label, int position, wxColour background, wxSize size);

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
