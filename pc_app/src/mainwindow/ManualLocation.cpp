#include "mainwindow/ManualLocation.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#ifndef VISTREL_DOC_INSTALL_DIR
#define VISTREL_DOC_INSTALL_DIR "/usr/local/share/vistrel/doc"
#endif

namespace Chroma::ManualLocation {

namespace {

wxString& ExecutableFolderOverride()
{
    static wxString folder;
    return folder;
}

}  // namespace

wxString FindIn(const wxString& relative, const wxString& exeDir, const wxString& installDir)
{
    if (relative.empty())
        return wxString();
    const wxFileName name(relative);
    if (!exeDir.empty()) {
        wxFileName beside(name);
        beside.MakeAbsolute(exeDir);
        if (beside.FileExists())
            return beside.GetFullPath();
    }
    if (!installDir.empty()) {
        const wxFileName installed(installDir, name.GetFullName());
        if (installed.FileExists())
            return installed.GetFullPath();
    }
    return wxString();
}

wxString InstallFolder() { return wxString::FromUTF8(VISTREL_DOC_INSTALL_DIR); }

void SetExecutableFolder(const wxString& folder) { ExecutableFolderOverride() = folder; }

wxString Find(const wxString& relative)
{
    wxString exeDir = ExecutableFolderOverride();
    if (exeDir.empty())
        exeDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    return FindIn(relative, exeDir, InstallFolder());
}

}  // namespace Chroma::ManualLocation
