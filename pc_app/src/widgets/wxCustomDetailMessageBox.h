// The message box with a second, detail text under the message (the
// calibration window uses it); otherwise as wxCustomMessageBox, whose ids it
// shares: a modal window with a dark grey frame around a black face holding
// an icon, the wrapped texts in white and one or two drawn buttons. It ends with 4 (first button, Return, keypad
// Enter), 16 (second button, Escape, wxModalWindowManager::CloseAll) or 5101 (hidden otherwise, such as by a close
// request). It closes once: from the first CustomClose on it no longer reacts to its buttons and keys.
//
// Shown through wxCustomFrame::ShowMessage; its owner destroys it. A test
// can answer it through Chroma::Seams. GUI thread only.
#pragma once

#include "widgets/wxCustomMessageBoxBase.h"

class wxCustomDetailMessageBox : public wxCustomMessageBoxBase {
public:
    // Both texts are wrapped; the box grows for the message alone.
    // An empty second label gives a box with one button. The box is centred
    // on its parent.
    wxCustomDetailMessageBox(wxWindow* parent, wxString message, wxString detail, wxString title, Chroma::IconType icon,
                             wxString button1Label, wxString button2Label, wxSize size, int style);
    ~wxCustomDetailMessageBox() override;

    // Marks the class's boxes as shown, then runs the modal loop.
    int ShowModal();

    // Whether a box of this class has been shown (class-wide, apart from
    // wxCustomMessageBox's).
    static void SetShown(bool shown) { s_shown = shown; }
    static bool GetShown() { return s_shown; }

    // SetLabel replaces the message (not the detail); both texts are wrapped
    // again, the size stays.
    void WrapMessage() override;

protected:
    wxSizer* CreateTextColumn() override;

private:
    wxBoxSizer* m_textColumn = nullptr;
    wxStaticText* m_detailText = nullptr;
    wxString m_detail;

    static bool s_shown;
};
