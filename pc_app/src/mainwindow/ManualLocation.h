// Where the user manual is found: Settings::GetPathToFile names it
// relative ("Manual/<file>"); the build tree keeps that folder beside the
// executable, an installation keeps the file under share/vistrel/doc. Never
// resolved against the working folder.
#pragma once

#include <wx/string.h>

namespace Chroma::ManualLocation {

// The full path of the existing file; empty when neither place holds it
// (or relative is empty).
wxString Find(const wxString& relative);
// The same with the two places given.
wxString FindIn(const wxString& relative, const wxString& exeDir, const wxString& installDir);
// The install prefix's document folder.
wxString InstallFolder();
// Where Find looks in place of the executable's folder; empty brings the
// executable's folder back (tests).
void SetExecutableFolder(const wxString& folder);

}  // namespace Chroma::ManualLocation
