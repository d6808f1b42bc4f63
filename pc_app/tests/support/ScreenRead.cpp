// The screen read straight from the X server. A blit from wxScreenDC reads
// through GDK's cached surface of the root window, which cairo snapshots on
// first use: later reads in the same process return that first picture.
// Kept apart from the other support sources because of Xlib's macros.
#include "support/ScreenRead.h"

#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace TestSupport {

namespace {

// A channel of a TrueColor pixel, scaled to 0..255.
unsigned char Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long max = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    return static_cast<unsigned char>(value * 255 / max);
}

}  // namespace

wxImage ReadScreen(const wxRect& area)
{
    Display* display = static_cast<Display*>(wxGetDisplay());
    if (display == nullptr || area.IsEmpty())
        return wxImage();
    wxImage image(area.GetWidth(), area.GetHeight());  // black where the screen ends
    const int screen = DefaultScreen(display);
    const wxRect visible = area.Intersect(wxRect(0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)));
    if (visible.IsEmpty())
        return image;
    XImage* shot = XGetImage(display, RootWindow(display, screen), visible.x, visible.y, visible.width, visible.height,
                             AllPlanes, ZPixmap);
    if (shot == nullptr)
        return wxImage();
    for (int y = 0; y < visible.height; ++y) {
        for (int x = 0; x < visible.width; ++x) {
            const unsigned long p = XGetPixel(shot, x, y);
            image.SetRGB(visible.x - area.x + x, visible.y - area.y + y, Channel(p, shot->red_mask),
                         Channel(p, shot->green_mask), Channel(p, shot->blue_mask));
        }
    }
    XDestroyImage(shot);
    return image;
}

}  // namespace TestSupport
