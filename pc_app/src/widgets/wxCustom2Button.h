// The general-purpose button of every dialog, message box and progress
// window (112 x 42): a centred label, or an icon with the label placed by
// an alignment and a left margin.
//
// Raises no command event: the owner binds the mouse events on the button
// and treats a release as a click when IsPressedDown() is true.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/window.h>

#include "widgets/DrawnButton.h"

class wxCustom2Button : public DrawnButton {
public:
    wxCustom2Button(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);
    // At the given position, on the stock black background.
    wxCustom2Button(wxWindow* parent, int id, wxString label, wxPoint position, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);
    // The label drawn on the button.
    wxString GetLabel() const override { return m_label; }
    void SetLabelFont(wxFont font);
    // Alignment and left margin apply only once an icon is set; neither
    // repaints.
    void SetLabelAlignment(wxAlignment alignment);
    void SetLabelLeftMargin(int margin);
    // An empty bitmap means no icon for that state; no repaint.
    void AddIcon(wxBitmap normal, wxBitmap pressed, wxBitmap disabled);
    // A quick second press arrives as a double click: this makes it press
    // the button again, so that the following release completes a click.
    void EnableDoubleClickHandler();

    void render(wxDC& dc) override;

private:
    wxCustom2Button(wxWindow* parent, int id, wxString label, wxColour background, wxPoint position, wxSize size);

    void mouseDoubleClickDown(wxMouseEvent& event);

    wxFont m_font;
    int m_alignment;
    wxBitmap m_icon;
    wxBitmap m_iconPressed;
    wxBitmap m_iconDisabled;
    int m_labelLeftMargin;
};
