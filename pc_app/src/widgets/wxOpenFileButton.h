// The small open-file button of the settings dialog (56 x 42), centred label.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/window.h>

#include "widgets/ButtonState.h"

class wxOpenFileButton : public wxWindow {
public:
    wxOpenFileButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);

    void render(wxDC& dc);

protected:
    ButtonState m_state;
    wxString m_label;
    wxBrush m_background;
    ButtonPainting::StatePictures m_pictures;
    int m_width;
    int m_height;

private:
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

    wxDECLARE_EVENT_TABLE();
};
