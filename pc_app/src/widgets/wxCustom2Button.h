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

#include "widgets/ButtonState.h"

class wxCustom2Button : public wxWindow {
public:
    wxCustom2Button(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);
    // At the given position, on the stock black background.
    wxCustom2Button(wxWindow* parent, int id, wxString label, wxPoint position, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);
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

    void render(wxDC& dc);

private:
    wxCustom2Button(wxWindow* parent, int id, wxString label, wxColour background, wxPoint position, wxSize size);

    void mouseEnterWindow(wxMouseEvent& event);
    void mouseDown(wxMouseEvent& event);
    void mouseReleased(wxMouseEvent& event);
    void rightClick(wxMouseEvent& event);
    void mouseLeftWindow(wxMouseEvent& event);
    void keyPressed(wxKeyEvent& event);
    void keyReleased(wxKeyEvent& event);
    void mouseWheelMoved(wxMouseEvent& event);
    void killFocus(wxFocusEvent& event);
    void paintEvent(wxPaintEvent& event);
    void eraseEvent(wxEraseEvent& event);
    void mouseDoubleClickDown(wxMouseEvent& event);

    ButtonState m_state;
    wxString m_label;
    wxBrush m_background;
    ButtonPainting::StatePictures m_pictures;
    int m_width;
    int m_height;
    wxFont m_font;
    int m_alignment;
    wxBitmap m_icon;
    wxBitmap m_iconPressed;
    wxBitmap m_iconDisabled;
    int m_labelLeftMargin;

    wxDECLARE_EVENT_TABLE();
};
