// The least of the status text, until the instrument-state issue replaces
// this file.
#include "mainwindow/FormMain.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

void FormMain::SetStatus(const wxString& text)
{
    if (statusPanel != nullptr)
        statusPanel->SetStatusLabel(text);
}

}  // namespace Chroma
