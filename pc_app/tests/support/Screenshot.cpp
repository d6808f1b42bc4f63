#include "support/Screenshot.h"

#include <wx/filename.h>
#include <wx/window.h>

#include "support/ScreenRead.h"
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
    ProcessPendingEvents();
    return ShownNow(window);
}

wxImage ShownNow(wxWindow* window) { return ReadScreen(wxRect(window->GetScreenPosition(), window->GetSize())); }

}  // namespace TestSupport
