// The main window's left column keeps, for each tab, one width for the
// language it was built in: every label the program relabels and every
// choice it refills is held at the widest text it can show on either
// series (a choice through FieldFit::FitChoiceTo), and the tab's column is
// given the width its rows need with those texts. A relabel, a run or
// another instrument then moves nothing, the Measure button included.
#pragma once

#include <vector>

#include <wx/string.h>

class wxWindow;

namespace ColumnWidth {

// Holds the label's least width at its widest text in its font; a width it
// was given stays the least.
void HoldWidest(wxWindow* label, const std::vector<wxString>& texts);

// The width the tab's column panel needs: what its rows need and, where
// they scroll, a vertical scroll bar's room beside them.
int Needed(wxWindow* panel);

}  // namespace ColumnWidth
