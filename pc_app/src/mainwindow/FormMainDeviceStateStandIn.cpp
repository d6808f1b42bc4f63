// Least forms of the main window's services that other issues build: the
// control enabling per UI-state code, the package-mode entry and the box
// shown with the controls greyed. Their issues replace them whole.
#include "mainwindow/FormMain.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

void FormMain::BtnStatus(bool, int, bool) {}

void FormMain::EnablePackageMode(bool) {}

int FormMain::ShowMessageWithDisable(wxCustomMessageBox& box) { return ShowMessage(box); }

}  // namespace Chroma
