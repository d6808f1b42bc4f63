// The label of the program's windows: white text that turns grey when
// "disabled", takes the focus when clicked and never erases its background.
// Enable only recolours: the label keeps reacting to clicks.
#pragma once

#include <wx/stattext.h>

class wxCustomStaticText : public wxStaticText {
public:
    wxCustomStaticText(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name);

    // White for true, CustomGray2 for false; the window's enabled state
    // stays as it is. Always true.
    bool Enable(bool enable = true) override;
    // The text it already shows is not set again: GTK would lay the
    // window out anew for it, and the run's refresh sets every label of a
    // panel each time.
    void SetLabel(const wxString& label) override;

private:
    void mouseDown(wxMouseEvent& event);
    void eraseEvent(wxEraseEvent& event);

    wxColour m_enabledColour;

    wxDECLARE_EVENT_TABLE();
};
