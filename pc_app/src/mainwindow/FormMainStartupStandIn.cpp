// Closing and the About box in their least form: the closing issue
// replaces them.
#include <wx/app.h>
#include <wx/intl.h>

#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

void FormMain::OnAboutMenu(wxCommandEvent&)
{
    // The program's version.
    wxCustomMessageBox box(this, wxGetTranslation("ABOUT_VERSION") + versionText, wxGetTranslation("ABOUT_TITLE"),
                           IconType::Information, wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                           wxCAPTION | wxSTAY_ON_TOP);
    ShowMessage(box);
}

void FormMain::OnWindow_Close(wxCloseEvent&)
{
    ReleaseEventTarget();
    // No thread may still use the wrapper once it is closed and deleted.
    WaitForRunningThreads();
    sdk->Close(false, false, false);
    Destroy();
}

}  // namespace Chroma
