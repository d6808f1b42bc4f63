#include "support/Screenshot.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/window.h>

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
    wxBitmap bitmap(rect.GetWidth(), rect.GetHeight(), 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetX(), rect.GetY());
    }
    return bitmap.ConvertToImage();
}

}  // namespace TestSupport
