// The program's check box: a picture at the left, the label in white to its
// right, grey when disabled. A press or a double click toggles it and sends
// wxEVT_CHECKBOX at once; SetValue sends nothing.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

class wxCustomCheckBox : public wxWindow {
public:
    // The given size is not used: the box always measures itself.
    wxCustomCheckBox(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                     const wxString& name);

    void SetValue(bool value);
    bool GetValue() const { return m_value; }
    // The next drawing measures the box again in the new font.
    bool SetFont(const wxFont& font) override;

    void paintNow();
    void initialDraw();
    void render(wxDC& dc);

private:
    void eraseEvent(wxEraseEvent& event);
    void paintEvent(wxPaintEvent& event);
    void mouseDownEvent(wxMouseEvent& event);
    void mouseDoubleClickEvent(wxMouseEvent& event);

    void Toggle();

    wxBitmap m_on;
    wxBitmap m_off;
    wxBitmap m_onDisabled;
    bool m_value = false;
    wxString m_label;
    wxSize m_size;

    wxDECLARE_EVENT_TABLE();
};
