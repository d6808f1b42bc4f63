// A caption: a CustomGray bar two pixels wide and as tall as the text, then
// the text, laid out once by the label's own sizer.
#pragma once

#include <wx/font.h>
#include <wx/panel.h>
#include <wx/stattext.h>

class wxCustomLabel : public wxPanel {
public:
    // id is the id of the text.
    wxCustomLabel(wxWindow* parent, int id, wxString text, wxFont font);

    // Replaces the text and repaints at once; the bar and the sizer's
    // layout stay as they are.
    void SetLabel(const wxString& text) override;

private:
    wxStaticText* m_text;
    wxPanel* m_bar;
};
