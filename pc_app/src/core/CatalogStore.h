// Where the translation catalogs "Vistrel.mo" are found: one folder per
// language below the catalog folder (<folder>/ja/LC_MESSAGES/Vistrel.mo).
//
// The folder is "locale" beside the executable when that exists (the build
// tree compiles the catalogs there), else share/locale under the install
// prefix, as for the pictures. Tests may point it at another folder.
//
// GUI thread only: the folder is plain state.
#pragma once

#include <wx/string.h>

namespace Chroma {

class CatalogStore {
public:
    CatalogStore() = delete;

    // The folder in use: the one set with SetFolder, else DefaultFolder().
    static wxString Folder();
    // Looks in folder from now on; an empty text returns to the default.
    static void SetFolder(const wxString& folder);

    // "locale" beside the running executable, else the install folder.
    static wxString DefaultFolder();
    // The same rule for an executable in exeDir.
    static wxString FolderBeside(const wxString& exeDir);
    // share/locale under the install prefix.
    static wxString InstallFolder();

private:
    static wxString s_folder;
};

}  // namespace Chroma
