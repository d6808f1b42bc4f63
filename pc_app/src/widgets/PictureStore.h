// The pictures of the drawn controls: PNG files named after the picture
// ("bottan_112x42_t" is "bottan_112x42_t.png") in one image folder.
//
// The folder is "images" beside the executable when that exists (the build
// tree copies the pictures there), else share/vistrel/images under the
// install prefix. Tests may point the store at another folder.
//
// GUI thread only: the folder and the decoded files are plain state and
// the PNG handler is registered on first use.
#pragma once

#include <stdexcept>
#include <string>

#include <wx/bitmap.h>
#include <wx/string.h>

namespace Chroma {

// A picture that could not be loaded: its file is missing or is no
// readable PNG. what() names the picture and the file.
class PictureError : public std::runtime_error {
public:
    PictureError(const wxString& name, const wxString& path, const char* reason);
    const wxString& name() const { return m_name; }
    const wxString& path() const { return m_path; }

private:
    wxString m_name;
    wxString m_path;
};

class PictureStore {
public:
    // Reads the picture of that name from the image folder; a file is
    // decoded again only when it changed since (another file, size or
    // modification time). Throws PictureError, never returns an empty
    // bitmap.
    static wxBitmap Load(const wxString& name);

    // The file a name is read from.
    static wxString PathOf(const wxString& name);

    // The folder in use: the one set with SetFolder, else DefaultFolder().
    static wxString Folder();
    // Reads the pictures from folder from now on; an empty text returns to
    // the default folder.
    static void SetFolder(const wxString& folder);

    // "images" beside the running executable, else the install folder.
    static wxString DefaultFolder();
    // The same rule for an executable in exeDir.
    static wxString FolderBeside(const wxString& exeDir);
    // share/vistrel/images under the install prefix.
    static wxString InstallFolder();

private:
    static wxString s_folder;
};

}  // namespace Chroma
