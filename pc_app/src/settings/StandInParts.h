// Parts of the settings stand-in: the black face in a one-pixel grey
// frame, the caption row with its bar, and the OK and Cancel row of drawn
// buttons.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxCustom2Button;
class wxMouseEvent;
class wxPanel;
class wxSizer;
class wxWindow;

namespace Chroma::StandInParts {

// Fills the window with a grey frame one pixel wide around a black face of
// the given size, with white text, and returns the face. The window lays
// itself out once the face has its contents.
wxPanel* CreateFace(wxWindow* window, const wxSize& faceSize);

// The coloured bar and the caption text, side by side.
wxSizer* CreateCaptionRow(wxPanel* face, int captionId, const wxString& caption);

// OK and Cancel at the right of a panel of the given size.
struct ButtonRow {
    wxPanel* panel = nullptr;
    wxCustom2Button* ok = nullptr;
    wxCustom2Button* cancel = nullptr;
};
ButtonRow CreateButtonRow(wxPanel* face, const wxSize& size, int okId, const wxString& okLabel, int cancelId,
                          const wxString& cancelLabel);

// A release counts only on the button it was pressed on: then it lifts the
// button and gives true; else the event goes on.
bool TakeRelease(wxCustom2Button* button, wxMouseEvent& event);

}  // namespace Chroma::StandInParts
