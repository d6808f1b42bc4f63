// Screenshots of window tests: build/screens/<name>.png beside the build
// trees (the CMake binary folder's parent).
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class wxWindow;

namespace TestSupport {

// The file a screenshot of that name is written to.
std::string ScreenshotPath(const std::string& name);

// Writes the image as PNG, creating the folder when needed; fails without a
// catalog of the program loaded (see EnglishCatalog.h).
::testing::AssertionResult WriteScreenshot(const wxImage& image, const std::string& name);

// The labels of the static texts in the window and its children that are
// shown on the screen, in creation order: what a shot of it reads.
std::vector<wxString> ShownStaticTexts(const wxWindow* window);

// The program's top-level windows that are shown on the screen now.
std::vector<wxWindow*> ShownTopLevelWindows();

// What the window shows on the screen now: it is repainted first, then its
// screen rectangle is read back from the X server (the part on the screen).
wxImage CaptureWindow(wxWindow* window);

// What the window shows on the screen now, without a repaint.
wxImage ShownNow(wxWindow* window);

// What the screen shows in that rectangle (screen coordinates) now, after
// pending paints: for several windows at once, such as a dialog over the
// frame it disabled.
wxImage CaptureScreenArea(const wxRect& area);

// The screen in that rectangle as the X server has it, without processing
// any event first.
wxImage ReadScreen(const wxRect& area);

}  // namespace TestSupport
