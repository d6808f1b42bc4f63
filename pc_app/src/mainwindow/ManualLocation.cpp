/*
 * Finds the manual on disk by trying the folder beside the executable first and the installation
 * folder second. FindManual supplies both folders to FindManualIn, which repeats the whole search
 * with the English name when the first one fails.
 */
#include "mainwindow/ManualLocation.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#ifndef VISTREL_DOC_INSTALL_DIR
#define VISTREL_DOC_INSTALL_DIR "/usr/local/share/vistrel/doc"
#endif

namespace Chroma::ManualLocation {

namespace {

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
wxString& ExecutableFolderOverride()
{
    static wxString folder;
    return folder;
}

wxString ExecutableFolder()
{
    const wxString& folder = ExecutableFolderOverride();
    return folder.empty() ? wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() : folder;
}

}  // namespace

wxString FindIn(const wxString& relative, const wxString& exeDir, const wxString& installDir)
{
    if (relative.empty())
        return wxString();
    const wxFileName name(relative);
    if (!exeDir.empty()) {
        // A copy, because MakeAbsolute changes the object and the relative name is needed again
        // below.
        wxFileName beside(name);
        beside.MakeAbsolute(exeDir);
        if (beside.FileExists())
            return beside.GetFullPath();
    }
    if (!installDir.empty()) {
        // Only the file name is kept here: "Manual/Guide_jpn.pdf" is looked for as "Guide_jpn.pdf"
        // directly in installDir.
        const wxFileName installed(installDir, name.GetFullName());
        if (installed.FileExists())
            return installed.GetFullPath();
    }
    return wxString();
}

wxString EnglishOf(const wxString& relative)
{
    wxFileName name(relative);
    const wxString stem = name.GetName();
    // Searches from the end: "Guide_v2_jpn" is cut at index 8 and becomes "Guide_v2_eng".
    const int suffix = stem.Find('_', true);
    if (suffix == wxNOT_FOUND)
        return wxString();
    name.SetName(stem.Left(suffix) + "_eng");
    return name.GetFullPath();
}

wxString FindManualIn(const wxString& relative, const wxString& exeDir, const wxString& installDir)
{
    const wxString own = FindIn(relative, exeDir, installDir);
    // A name without "_" gives an empty English name, for which FindIn returns empty.
    return own.empty() ? FindIn(EnglishOf(relative), exeDir, installDir) : own;
}

wxString InstallFolder() { return wxString::FromUTF8(VISTREL_DOC_INSTALL_DIR); }

void SetExecutableFolder(const wxString& folder) { ExecutableFolderOverride() = folder; }

wxString FindManual(const wxString& relative) { return FindManualIn(relative, ExecutableFolder(), InstallFolder()); }

}  // namespace Chroma::ManualLocation
