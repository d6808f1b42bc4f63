// The program's message box: a modal window with a dark grey frame around a
// black face holding an icon, the wrapped message in white and one or two
// drawn buttons. It ends with 4 (first button, Return, keypad Enter), 16
// (second button, Escape, wxModalWindowManager::CloseAll) or 5101 (hidden
// otherwise, such as by a close request). It closes once: from the first
// CustomClose on it no longer reacts to its buttons and keys.
//
// Shown through wxCustomFrame::ShowMessage; its owner destroys it. A test
// can answer it through Chroma::Seams. GUI thread only.
#pragma once

#include "widgets/wxCustomMessageBoxBase.h"

class wxCustomMessageBox : public wxCustomMessageBoxBase {
public:
    // An empty second label gives a box with one button. The box is centred
    // on its parent.
    wxCustomMessageBox(wxWindow* parent, wxString message, wxString title, Chroma::IconType icon, wxString button1Label,
                       wxString button2Label, wxSize size, int style);
    ~wxCustomMessageBox() override;

    // Marks the class's boxes as shown, then runs the modal loop.
    int ShowModal();

    // Whether a box of this class has been shown (class-wide).
    static void SetShown(bool shown) { s_shown = shown; }
    static bool GetShown() { return s_shown; }

private:
    static bool s_shown;
};
