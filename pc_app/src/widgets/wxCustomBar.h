// Decorations placed beside captions and swatches: the small caption bar
// and the framed colour swatch. Both return a new panel owned by parent.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxPanel;
class wxStaticText;
class wxWindow;

class wxCustomBar {
public:
    // A 3 x 17 bar in CustomGray; the caller places it before the caption,
    // which the bar does not use.
    static wxPanel* CreateBar(wxWindow* parent, wxStaticText* caption);
    // The same bar in colour.
    static wxPanel* CreateBar(wxWindow* parent, wxStaticText* caption, wxColour colour);
};

class wxCustomColorBar {
public:
    // A swatch of the given size: an inner panel of colour inside a 1-pixel
    // (50, 50, 50) frame.
    static wxPanel* CreateColorBar(wxWindow* parent, wxSize size, wxColour colour);
};
