// What the drawn fields of the tab bar share so that their texts fit: the
// width of a text as their drawing measures it, the event a field sends to
// its parents when the width it needs has changed, and a state picture
// widened to a grown field.
//
// wxGTK's fonts are wider than the pixel widths the fields were drawn for,
// so a field keeps its layout and grows to its measured texts; the window
// that holds it lays itself out again on the event.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxChoice;
class wxWindow;

namespace FieldFit {

// The width of the text in that font, measured on a memory context as a
// paint measures it.
int TextWidth(const wxFont& font, const wxString& text);

// Sets the field's minimum width and, when it changed, sends
// EVT_FIELD_WIDTH_CHANGED up through its parents.
void SetNeededWidth(wxWindow* field, int width);
// The same for the minimum width and height.
void SetNeededSize(wxWindow* field, const wxSize& size);

// Grows the choice's minimum width to its widest entry and a space of its
// font before the arrow (wxGTK sizes a choice to its widest text exactly, or
// to the width it was given); a width or height it was given stays the
// least.
void FitChoice(wxChoice* choice);

// The same for entries the choice may be given later (a refill keeps the
// width).
void FitChoiceTo(wxChoice* choice, const std::vector<wxString>& entries);

// The picture at that width: its left and right halves as they are, the
// column between them repeated. A width not above the picture's own gives
// the picture unchanged.
wxBitmap Widened(const wxBitmap& picture, int width);

}  // namespace FieldFit

// A command event, so that it climbs to the window that lays the field out.
wxDECLARE_EVENT(EVT_FIELD_WIDTH_CHANGED, wxCommandEvent);
