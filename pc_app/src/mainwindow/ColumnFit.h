// The main window's left column: as wide as the widest row of the panel it
// shows (never narrower than its designed width), so that no row of a
// panel's scrolled view reaches past the view sideways.
#pragma once

#include <functional>

class wxBoxSizer;
class wxWindow;

namespace Chroma::ColumnFit {

// Keeps `column`, whose sizer `panels` holds one shown panel at a time,
// wide enough from now on: after a panel is shown or resized and after a
// text of its rows changes. `widened` runs after the column's width changed.
void KeepWideEnough(wxWindow* column, wxBoxSizer* panels, int designedWidth, std::function<void()> widened);

// The width the column needs now for the panel it shows.
int NeededWidth(wxBoxSizer* panels, int designedWidth);

}  // namespace Chroma::ColumnFit
