// The least of the status text and of the box shown with the controls
// greyed, until the instrument-state and device-selection issues replace
// this file.
#include "mainwindow/FormMain.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

void FormMain::SetStatus(const wxString& text)
{
    if (statusPanel != nullptr)
        statusPanel->SetStatusLabel(text);
}

int FormMain::ShowMessageWithDisable(wxCustomMessageBox& box)
{
    BtnStatus(false, 14, false);
    const int code = ShowMessage(box);
    BtnStatus(true, 14, false);
    return code;
}

}  // namespace Chroma
