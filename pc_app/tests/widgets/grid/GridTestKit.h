// What the grid's window tests share beyond the program's window-test
// support: a shown frame, drawings into memory bitmaps and their pixels, a
// repaint that waits for the paint itself.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/image.h>

// Colours print as "rgb(r, g, b)" in failure messages.
inline void PrintTo(const wxColour& colour, std::ostream* out)
{
    *out << colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
}

namespace gridtest {

// A shown top-level frame at a fixed place of the screen.
wxFrame* NewShownFrame(const wxSize& clientSize);

// Draws with the function into a bitmap first filled with the background
// and returns the picture.
wxImage Render(const wxSize& size, const wxColour& background, const std::function<void(wxDC&)>& draw);

wxColour PixelAt(const wxImage& image, int x, int y);

// Repaints the windows and waits until each has painted itself.
void RepaintAndWait(const std::vector<wxWindow*>& windows);

}  // namespace gridtest
