// Where the user manual is found: Settings::GetPathToFile names it
// relative ("Manual/<file>"); the build tree keeps that folder beside the
// executable, an installation keeps the file under share/vistrel/doc. Never
// resolved against the working folder.
#pragma once

#include <wx/string.h>

namespace Chroma::ManualLocation {

// The full path of the existing file in one of the two places; empty when
// neither holds it (or relative is empty).
wxString FindIn(const wxString& relative, const wxString& exeDir, const wxString& installDir);
// The manual to open for relative: that file where it exists, else the
// English manual beside it, which serves every language without its own;
// empty when neither exists.
wxString FindManual(const wxString& relative);
// The same with the two places given.
wxString FindManualIn(const wxString& relative, const wxString& exeDir, const wxString& installDir);
// The English manual's name in relative's folder: its language suffix
// (the text from the name's last "_") made "_eng".
wxString EnglishOf(const wxString& relative);
// The install prefix's document folder.
wxString InstallFolder();
// Where FindManual looks in place of the executable's folder; empty brings the
// executable's folder back (tests).
void SetExecutableFolder(const wxString& folder);

}  // namespace Chroma::ManualLocation
