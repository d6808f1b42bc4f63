/*
 * Reads pixels back from the X server, saves them as PNG files and lists the texts and windows on
 * show. The captures all end in ReadScreen and differ in what comes before it: CaptureWindow
 * repaints and goes on through CaptureScreenArea, which handles pending events, while ShownNow
 * reads at once. A read that fails records a test failure and returns an invalid image, which
 * WriteScreenshot refuses with a failed result.
 */
#include "support/Screenshot.h"

#include "support/EnglishCatalog.h"

#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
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
    // Checked before the folder is made or the file is opened, so a run without a catalog leaves
    // no new picture behind.
    const ::testing::AssertionResult catalog = ProgramCatalogLoaded();
    if (!catalog)
        return ::testing::AssertionFailure() << path << ": " << catalog.message();
    if (!image.IsOk())
        return ::testing::AssertionFailure() << "no image for " << path;
    if (!wxFileName::Mkdir(VISTREL_SCREENS_DIR, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return ::testing::AssertionFailure() << "cannot create " << VISTREL_SCREENS_DIR;
    // wxImage starts without a PNG handler. It is added on the first call that finds none, and
    // wxImage then owns it.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    if (!image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG))
        return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess();
}

std::vector<wxString> ShownStaticTexts(const wxWindow* window)
{
    std::vector<wxString> texts;
    if (window == nullptr)
        return texts;
    // The window's own label goes in before those of its children, and each child's whole subtree
    // before the next child.
    if (const auto* text = dynamic_cast<const wxStaticText*>(window); text != nullptr && text->IsShownOnScreen())
        texts.push_back(text->GetLabel());
    for (const wxWindow* child : window->GetChildren()) {
        const std::vector<wxString> below = ShownStaticTexts(child);
        texts.insert(texts.end(), below.begin(), below.end());
    }
    return texts;
}

std::vector<wxWindow*> ShownTopLevelWindows()
{
    std::vector<wxWindow*> shown;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShownOnScreen() && !window->IsBeingDeleted())
            shown.push_back(window);
    return shown;
}

// The pixels are read from the X server over the toolkit's own connection
// once it has done everything the toolkit sent. (A screen context of wxGTK 3
// keeps answering with the screen of its first read in a process.)
wxImage CaptureWindow(wxWindow* window)
{
    // Refresh only marks the window for painting; Update asks for that paint now rather than at a
    // later turn of the loop.
    window->Refresh();
    window->Update();
    return CaptureScreenArea(wxRect(window->GetScreenPosition(), window->GetSize()));
}

wxImage CaptureScreenArea(const wxRect& rect)
{
    ProcessPendingEvents();
    return ReadScreen(rect);
}

wxImage ShownNow(wxWindow* window) { return ReadScreen(wxRect(window->GetScreenPosition(), window->GetSize())); }

wxImage ReadScreen(const wxRect& rect)
{
    Display* display = wxGetX11Display();
    if (display == nullptr) {
        ADD_FAILURE() << "no X display to read the screen from";
        return wxImage();
    }
    // False keeps the events already received in the queue for the toolkit to handle.
    XSync(display, False);
    // Only the part on the screen can be read.
    const wxRect area = rect.Intersect(
        wxRect(0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))));
    if (area.IsEmpty()) {
        ADD_FAILURE() << "nothing of the area is on the screen";
        return wxImage();
    }
    XImage* shot = XGetImage(display, DefaultRootWindow(display), area.GetX(), area.GetY(), area.GetWidth(),
                             area.GetHeight(), AllPlanes, ZPixmap);
    if (shot == nullptr) {
        ADD_FAILURE() << "the screen could not be read";
        return wxImage();
    }
    // The image is as large as the visible part, not the requested one: a rectangle at x -10 and
    // 100 wide gives 90 columns, and column 0 is the screen's left edge.
    wxImage image(area.GetSize());
    for (int y = 0; y < area.GetHeight(); ++y)
        for (int x = 0; x < area.GetWidth(); ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            // The shifts rely on eight bits per channel with red on top: pixel 0x336699 gives 51,
            // 102, 153.
            image.SetRGB(x, y, (pixel & shot->red_mask) >> 16, (pixel & shot->green_mask) >> 8,
                         pixel & shot->blue_mask);
        }
    XDestroyImage(shot);
    return image;
}

}  // namespace TestSupport
