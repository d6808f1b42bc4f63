// What the X server shows in a rectangle of the screen now, read straight
// from the server (every call a new read).
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace TestSupport {

// Pixels outside the screen are black; an empty image without a display.
wxImage ReadScreen(const wxRect& area);

}  // namespace TestSupport
