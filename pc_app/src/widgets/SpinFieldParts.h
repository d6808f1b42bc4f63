// What the two spin fields share: which keys they leave alone, the
// clipboard text a paste stands for, and their arrows on GTK.
#pragma once

#include <wx/event.h>
#include <wx/string.h>

class wxSpinButton;
class wxTextCtrl;

namespace SpinFieldParts {

// Ctrl or Alt held (the Command, Option or Control keys of the fields'
// rule): the key is none of the fields' business.
bool HasCommandModifier(const wxKeyEvent& event);

// The clipboard's text; false when the clipboard cannot be opened.
bool ReadClipboardText(wxString* text);

// GTK's spin button takes no orientation from wxSP_VERTICAL: it lays out a
// hidden entry and its "-" and "+" buttons side by side with theme padding,
// far wider than the fields' 20-pixel strip, and a 75-pixel field would
// keep too little room for the three digits of 255. Stacked, without the
// padding and the entry, white arrows on the fields' grey, it takes the
// width its two buttons need at the given height.
void FitArrows(wxSpinButton* button, int height);

}  // namespace SpinFieldParts
