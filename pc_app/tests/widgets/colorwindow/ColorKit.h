// Shared pieces of the colour-window tests: reading what the screen shows,
// moving the real pointer and waiting without fixed sleeps.
#pragma once

#include <chrono>

#include <gtest/gtest.h>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/uiaction.h>

class wxWindow;

namespace ColorKit {

// The colour the screen shows at the centre of the window.
wxColour ScreenColourAtCentre(wxWindow* window);
// Waits until the screen shows exactly that colour at the window's centre.
::testing::AssertionResult ScreenShows(wxWindow* window, const wxColour& colour);
// Moves the pointer and waits until the X server has it there.
::testing::AssertionResult MovePointer(wxUIActionSimulator& sim, const wxPoint& screen);
// The centre of the window in screen coordinates.
wxPoint ScreenCentre(wxWindow* window);
// Lets the event loop run until a one-shot timer of that length has fired.
::testing::AssertionResult RunFor(std::chrono::milliseconds duration);

}  // namespace ColorKit
