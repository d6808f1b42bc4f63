/*
 * Works out the catalog folder anew on each request: a folder that was set wins without any check
 * that it exists, then a locale folder beside the executable, then the install path fixed at
 * compile time.
 */
#include "core/CatalogStore.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#ifndef VISTREL_CATALOG_INSTALL_DIR
#define VISTREL_CATALOG_INSTALL_DIR "/usr/local/share/locale"
#endif

namespace Chroma {

wxString CatalogStore::s_folder;

wxString CatalogStore::Folder() { return s_folder.empty() ? DefaultFolder() : s_folder; }

void CatalogStore::SetFolder(const wxString& folder) { s_folder = folder; }

wxString CatalogStore::DefaultFolder()
{
    return FolderBeside(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
}

wxString CatalogStore::FolderBeside(const wxString& exeDir)
{
    // An empty exeDir would make the candidate "/locale" at the file system root, so it goes
    // straight to the install folder.
    if (!exeDir.empty()) {
        const wxString beside = exeDir + "/locale";
        if (wxFileName::DirExists(beside))
            return beside;
    }
    return InstallFolder();
}

wxString CatalogStore::InstallFolder() { return wxString::FromUTF8(VISTREL_CATALOG_INSTALL_DIR); }

}  // namespace Chroma
