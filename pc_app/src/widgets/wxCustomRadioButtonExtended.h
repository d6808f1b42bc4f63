// A radio button with a raised second label right after the label (an
// exponent after a unit). Groups, events and colours as wxCustomRadioButton;
// the picture is always shown.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/window.h>

class wxCustomRadioButtonExtended : public wxWindow {
public:
    // A default size lets the button measure itself; a given size is kept.
    wxCustomRadioButtonExtended(wxWindow* parent, int id, const wxString& label, const wxString& secondLabel,
                                const wxPoint& pos, const wxSize& size, const wxString& name);

    // True also clears every peer.
    void SetValue(bool value);
    bool GetValue() const { return m_value; }
    // Keeps the size measured before.
    void SetLabel(const wxString& label, const wxString& secondLabel);
    void AddToGroup(wxCustomRadioButtonExtended* peer);
    void unsetOthersInGroup();

    void paintNow();
    void initialDraw();
    void render(wxDC& dc);

private:
    void eraseEvent(wxEraseEvent& event);
    void paintEvent(wxPaintEvent& event);
    void mouseDownEvent(wxMouseEvent& event);

    wxBitmap m_on;
    wxBitmap m_off;
    wxBitmap m_onGray;
    bool m_value = false;
    wxString m_label;
    wxSize m_size;
    std::vector<wxCustomRadioButtonExtended*> m_peers;
    wxString m_secondLabel;

    wxDECLARE_EVENT_TABLE();
};
