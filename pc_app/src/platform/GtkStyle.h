// Style rules added to one window's own GTK widget, on top of the theme and
// of the toolkit's colours and fonts: for what the toolkit offers no call
// for (the parts of compound widgets). Nothing
// happens on other toolkits.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace GtkStyle {

void Apply(wxWindow* window, const char* css);

// Lays out the window's GTK widget top to bottom (its "orientation"), where
// the widget has one and the toolkit's style flag does not reach it.
void SetVertical(wxWindow* window);

// Scroll bars that stand beside the content and stay shown, where the
// window's GTK widget would otherwise lay them over the content and show
// them only while the pointer moves over it (its "overlay-scrolling").
void UseClassicScrollbars(wxWindow* window);

// The least size the window's GTK widget can be laid out in (its minimum,
// not its natural size): given less, GTK lays it out with a critical
// warning. wxDefaultSize on other toolkits.
wxSize MinimumSize(wxWindow* window);

}  // namespace GtkStyle
