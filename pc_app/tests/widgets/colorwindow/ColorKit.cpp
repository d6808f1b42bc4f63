/*
 * Reads single pixels from the real screen and polls for results, so the tests see what the user
 * would. A window's centre is turned into a screen point, one pixel is captured there, and
 * ScreenShows repeats that until the colour matches. MovePointer and RunFor wait through the same
 * polling helper.
 */
#include "ColorKit.h"

#include <wx/timer.h>
#include <wx/window.h>

#include "support/Screenshot.h"
#include "support/WaitUntil.h"

namespace ColorKit {

wxPoint ScreenCentre(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    return window->ClientToScreen(wxPoint(size.GetWidth() / 2, size.GetHeight() / 2));
}

wxColour ScreenColourAtCentre(wxWindow* window)
{
    const wxImage image = TestSupport::CaptureScreenArea(wxRect(ScreenCentre(window), wxSize(1, 1)));
    if (!image.IsOk())
        return wxColour();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

::testing::AssertionResult ScreenShows(wxWindow* window, const wxColour& colour)
{
    // Kept outside the lambda so that the failure text can name the colour seen last.
    wxColour last;
    auto result = TestSupport::WaitUntil(
        [&] {
            last = ScreenColourAtCentre(window);
            return last.IsOk() && last == colour;
        },
        "the screen showing " + colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString());
    if (!result)
        result << " (shows " << (last.IsOk() ? last.GetAsString(wxC2S_CSS_SYNTAX).ToStdString() : "nothing") << ")";
    return result;
}

::testing::AssertionResult MovePointer(wxUIActionSimulator& sim, const wxPoint& screen)
{
    sim.MouseMove(screen);
    return TestSupport::WaitUntil([&] { return wxGetMousePosition() == screen; }, "the pointer");
}

::testing::AssertionResult RunFor(std::chrono::milliseconds duration)
{
    bool fired = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fired = true; });
    timer.StartOnce(static_cast<int>(duration.count()));
    // The limit lies five seconds past the timer's length, so a slow event loop does not fail the
    // wait.
    return TestSupport::WaitUntil([&] { return fired; }, "the test's own timer", duration + std::chrono::seconds(5));
}

}  // namespace ColorKit
