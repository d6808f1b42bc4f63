// A control-panel button of the main window: the label centred on the
// normal picture (95 x 52). A label wider than the picture allows widens
// the button and its picture.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxControlButton : public DrawnButton {
public:
    wxControlButton(wxWindow* parent, int id, wxString label, wxString name, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);
    wxString GetLabel() const override { return m_label; }
    // The width of the drawn picture, which the label is centred on: the
    // picture's own, or the label's with a margin on each side when that is
    // more.
    int PictureWidth() const;

    void render(wxDC& dc) override;

private:
    void FitLabel();
    int m_initialWidth;
};
