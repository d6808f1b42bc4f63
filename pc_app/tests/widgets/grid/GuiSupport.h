// What the grid's window tests share: one GUI application on the test
// display, waits with a deadline, pixels of memory drawings, and the
// screenshot folder of the build tree.
#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/image.h>

// Colours print as "rgb(r, g, b)" in failure messages.
inline void PrintTo(const wxColour& colour, std::ostream* out)
{
    *out << colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
}

namespace gridtest {

// Runs the event loop until the condition holds or the time is up; returns
// whether it held.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = std::chrono::milliseconds(5000));

// Handles every pending event once.
void Pump();

// A shown top-level frame at a fixed place of the screen.
wxFrame* NewShownFrame(const wxSize& clientSize);

// Draws with the function into a bitmap first filled with the background
// and returns the picture.
wxImage Render(const wxSize& size, const wxColour& background, const std::function<void(wxDC&)>& draw);

wxColour PixelAt(const wxImage& image, int x, int y);

// Repaints the windows and waits until each has painted itself.
void RepaintAndWait(const std::vector<wxWindow*>& windows);

// The window's pixels as they stand on the screen.
wxImage GrabWindow(wxWindow* window);

// Writes the picture as <build tree>/../screens/<name>.png; returns the path.
std::string SaveScreenshot(const wxImage& image, const std::string& name);

}  // namespace gridtest
