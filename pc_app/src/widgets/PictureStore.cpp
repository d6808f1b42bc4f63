#include "widgets/PictureStore.h"

#include <sys/stat.h>

#include <map>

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

// A file as it was when it was decoded: a file replaced or rewritten since
// differs in one of these.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long long modifiedNs = -1;
    bool operator==(const FileState& o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs;
    }
};

bool StateOf(const wxString& path, FileState& state)
{
    struct stat info {};
    if (::stat(path.utf8_str(), &info) != 0)
        return false;
    state.device = info.st_dev;
    state.inode = info.st_ino;
    state.size = info.st_size;
    state.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return true;
}

// The main window alone shows a few hundred pictures of a few dozen files:
// each file is decoded once. Images, not bitmaps, are kept: they hold no
// toolkit object and may outlive the toolkit.
struct Decoded {
    FileState state;
    wxImage image;
};
std::map<wxString, Decoded>& DecodedFiles()
{
    static std::map<wxString, Decoded> files;
    return files;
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
    FileState state;
    const bool known = StateOf(path, state);
    const auto kept = DecodedFiles().find(path);
    wxImage image;
    if (known && kept != DecodedFiles().end() && kept->second.state == state) {
        image = kept->second.image;
    } else {
        {
            // The handler's own message would only say that some file failed;
            // the error below names the picture.
            wxLogNull quiet;
            image.LoadFile(path, wxBITMAP_TYPE_PNG);
        }
        if (!image.IsOk()) {
            DecodedFiles().erase(path);
            throw PictureError(name, path, "is no readable PNG file");
        }
        if (known)
            DecodedFiles()[path] = Decoded{state, image};
    }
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
    // The running executable stays where it is: its folder is looked up once.
    static const wxString exeDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    return FolderBeside(exeDir);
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
