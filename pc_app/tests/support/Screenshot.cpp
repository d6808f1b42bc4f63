#include "support/Screenshot.h"

#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/WaitUntil.h"

namespace TestSupport {

std::string ScreenshotPath(const std::string& name) { return std::string(VISTREL_SCREENS_DIR) + "/" + name + ".png"; }

::testing::AssertionResult WriteScreenshot(const wxImage& image, const std::string& name)
{
    const std::string path = ScreenshotPath(name);
    if (!image.IsOk())
        return ::testing::AssertionFailure() << "no image for " << path;
    if (!wxFileName::Mkdir(VISTREL_SCREENS_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return ::testing::AssertionFailure() << "cannot create " << VISTREL_SCREENS_DIR;
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    if (!image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG))
        return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess();
}

wxImage CaptureWindow(wxWindow* window)
{
    window->Refresh();
    window->Update();
    return CaptureScreenArea(wxRect(window->GetScreenPosition(), window->GetSize()));
}

wxImage CaptureScreenArea(const wxRect& rect)
{
    ProcessPendingEvents();
    // Read from the X server itself: a screen drawing context of the toolkit
    // keeps the first picture it took and returns it again on later reads.
    Display* display = wxGetX11Display();
    if (display == nullptr)
        return wxImage();
    XSync(display, False);
    const wxRect area = rect.Intersect(
        wxRect(0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))));
    if (area.IsEmpty())
        return wxImage();
    XImage* shot = XGetImage(display, DefaultRootWindow(display), area.GetX(), area.GetY(), area.GetWidth(),
                             area.GetHeight(), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return wxImage();
    auto channel = [](unsigned long pixel, unsigned long mask) {
        if (mask == 0)
            return static_cast<unsigned char>(0);
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        const unsigned long top = mask >> shift;
        return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / top);
    };
    wxImage image(area.GetWidth(), area.GetHeight());
    for (int y = 0; y < area.GetHeight(); ++y)
        for (int x = 0; x < area.GetWidth(); ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.SetRGB(x, y, channel(pixel, shot->red_mask), channel(pixel, shot->green_mask),
                         channel(pixel, shot->blue_mask));
        }
    XDestroyImage(shot);
    return image;
}

}  // namespace TestSupport
