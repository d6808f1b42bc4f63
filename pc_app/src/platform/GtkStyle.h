// Style rules added to one window's own GTK widget, on top of the theme and
// of the toolkit's colours and fonts: for what the toolkit offers no call
// for (the parts of compound widgets). Nothing
// happens on other toolkits.
#pragma once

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

}  // namespace GtkStyle
