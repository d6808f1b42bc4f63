#include "widgets/PictureStore.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#ifndef VISTREL_IMAGE_INSTALL_DIR
#define VISTREL_IMAGE_INSTALL_DIR "/usr/local/share/vistrel/images"
#endif

namespace Chroma {

namespace {

std::string Describe(const wxString& name, const wxString& path, const char* reason)
{
    return std::string(wxString::Format("picture \"%s\" %s (%s)", name, reason, path).utf8_str());
}

}  // namespace

PictureError::PictureError(const wxString& name, const wxString& path, const char* reason)
    : std::runtime_error(Describe(name, path, reason)), m_name(name), m_path(path)
{
}

wxString PictureStore::s_folder;

wxBitmap PictureStore::Load(const wxString& name)
{
    const wxString path = PathOf(name);
    if (!wxFileName::FileExists(path))
        throw PictureError(name, path, "is missing");
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    {
        // The handler's own message would only say that some file failed;
        // the error below names the picture.
        wxLogNull quiet;
        image.LoadFile(path, wxBITMAP_TYPE_PNG);
    }
    if (!image.IsOk())
        throw PictureError(name, path, "is no readable PNG file");
    wxBitmap bitmap(image);
    if (!bitmap.IsOk())
        throw PictureError(name, path, "could not be made into a bitmap");
    return bitmap;
}

wxString PictureStore::PathOf(const wxString& name) { return wxFileName(Folder(), name, "png").GetFullPath(); }

wxString PictureStore::Folder() { return s_folder.empty() ? DefaultFolder() : s_folder; }

void PictureStore::SetFolder(const wxString& folder) { s_folder = folder; }

wxString PictureStore::DefaultFolder()
{
    return FolderBeside(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
}

wxString PictureStore::FolderBeside(const wxString& exeDir)
{
    if (!exeDir.empty()) {
        const wxString beside = exeDir + "/images";
        if (wxFileName::DirExists(beside))
            return beside;
    }
    return InstallFolder();
}

wxString PictureStore::InstallFolder() { return wxString::FromUTF8(VISTREL_IMAGE_INSTALL_DIR); }

}  // namespace Chroma
