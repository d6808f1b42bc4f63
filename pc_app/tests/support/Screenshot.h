// Screenshots of window tests: build/screens/<name>.png beside the build
// trees (the CMake binary folder's parent).
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/image.h>

class wxWindow;

namespace TestSupport {

// The file a screenshot of that name is written to.
std::string ScreenshotPath(const std::string& name);

// Writes the image as PNG, creating the folder when needed.
::testing::AssertionResult WriteScreenshot(const wxImage& image, const std::string& name);

// What the window shows on the screen now: it is repainted first, then its
// screen rectangle is read back from the X server.
wxImage CaptureWindow(wxWindow* window);

}  // namespace TestSupport
