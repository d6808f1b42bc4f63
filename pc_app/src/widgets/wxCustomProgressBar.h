// The program's progress bar: a percentage (determinate mode) or a block of
// a fifth of the bar that moves on at each pulse. It shows a cached image,
// rebuilt only when the value, the mode or the pulse position changes; a
// resize shows the old image until then.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/panel.h>

class wxCustomProgressBar : public wxPanel {
public:
    wxCustomProgressBar(wxWindow* parent, int id, const wxPoint& position, const wxSize& size, long style,
                        const wxString& name, wxColour foreground, wxColour background);

    // Determinate mode only; above 100 counts as 100.
    void SetValue(int value);
    // Pulse mode only: the block moves to the next of its five places.
    void Pulse();
    // A change of mode starts again from 0.
    void SetIsDeterminate(bool determinate);
    // Shown from the next rebuild of the image.
    void SetForegroundColor(wxColour colour);
    void SetBackgroundColor(wxColour colour);

    // Rebuilds the image and repaints.
    void UpdateImage();
    // Draws the image at once into a client context.
    void paintNow();
    void render(wxDC& dc);

private:
    void paintEvent(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    wxBitmap m_image;
    bool m_determinate;
    int m_value;
    int m_width;
    int m_height;
    wxColour m_background;
    wxColour m_foreground;

    wxDECLARE_EVENT_TABLE();
};
