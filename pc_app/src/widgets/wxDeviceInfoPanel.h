// The device field of the tab bars: the instrument's model and serial
// number on the tab bar's tile, with a double line on its left.
//
// Draws at its own drawing size, 250 x 56 until the first Layout(), which
// the toolkit calls on size changes once automatic layout is on. The texts
// stand in a column at the right, 90 pixels wide or as wide as the longer
// text needs; the field's minimum width grows with that column.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxDeviceInfoPanel : public wxPanel {
public:
    wxDeviceInfoPanel(wxWindow* parent, int id, wxPoint position, wxSize size);

    void SetDeviceTypeLabel(wxString text);
    void SetDeviceSerialNoLabel(wxString text);
    wxString GetDeviceTypeLabel() const { return m_deviceType; }
    wxString GetDeviceSerialNoLabel() const { return m_serialNo; }

    // Takes the window's size as the drawing size and repaints.
    bool Layout() override;

    void paintNow();
    void render(wxDC& dc);

    // Where the two texts start in the drawing width, and the width the
    // field needs for them.
    int TextColumnWidth() const;
    int TextX() const { return m_width - TextColumnWidth(); }
    int NeededWidth() const;

private:
    void paintEvent(wxPaintEvent& event);
    void eraseEvent(wxEraseEvent& event);
    void FitTexts();

    wxBitmap m_background;
    wxString m_deviceType;
    wxString m_serialNo;
    int m_width;
    int m_height;
    // The width the window was made with: the field never asks for less.
    int m_initialWidth;

    wxDECLARE_EVENT_TABLE();
};
