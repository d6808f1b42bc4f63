// The show button of the colour-window control panel (130 x 54): a framed
// colour swatch at the left, the label centred in the part right of it.
#pragma once

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/window.h>

#include "widgets/ButtonState.h"

class wxColorWinButton : public wxWindow {
public:
    wxColorWinButton(wxWindow* parent, int id, wxString label, wxColour background, wxSize size);

    void SetEnabled(bool enable);
    void SetPressed(bool pressed);
    bool IsPressedDown() const { return m_state.pressed; }
    void SetLabel(wxString label);

    void render(wxDC& dc);
    void SetPanelBackgroundColor(wxColour colour);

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

    ButtonState m_state;
    wxString m_label;
    wxBrush m_background;
    ButtonPainting::StatePictures m_pictures;
    int m_width;
    int m_height;
    wxPen m_framePen;
    wxBrush m_frameBrush;
    wxRect m_frameRect;
    wxColour m_swatchColour;
    wxRect m_swatchRect;
    int m_labelShift;

    wxDECLARE_EVENT_TABLE();
};
