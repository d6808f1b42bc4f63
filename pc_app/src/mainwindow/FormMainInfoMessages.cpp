// The main window's information boxes: a modal one that reports what has
// happened, and the one non-modal box that stays up while an action runs.
#include <wx/intl.h>

#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/FormInfo.h"
#include "widgets/IconType.h"
#include "widgets/WindowOrdering.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

namespace {

const wxSize kInfoSize(350, 75);
const wxSize kRunInfoSize(350, 100);

}  // namespace

void FormMain::ShowInfoMessage(wxString text, wxString title)
{
    // Over the sub-window shown modally, else over this window.
    wxCustomMessageBox box(GetTopWindow(), text, title, IconType::Information, wxGetTranslation("MSG_CONF_OK"),
                           wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    // The button pressed tells nothing here.
    ShowMessageWithDisable(box);
}

void FormMain::ShowInfoMessage(bool show, wxString text, wxString label2, wxSize size)
{
    // One box at a time: every show replaces the previous one.
    if (infoWindow != nullptr) {
        infoWindow->Destroy();
        infoWindow = nullptr;
    }
    if (!show)
        return;
    infoWindow = new FormInfo(this, text, wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT, size, true);
    infoWindow->SetCloseProtection(true);
    infoWindow->SetLabel2(label2);
    infoWindow->Show();
    infoWindow->Update();
    YieldEvents(YieldForm::AllButThread);
    // The main window comes up with its box only while the program is the
    // active application; another application keeps the desktop.
    WindowOrdering& ordering = WindowOrdering::Get();
    if (ordering.IsApplicationActive())
        ordering.Raise(this);
}

void FormMain::UpdateInfoMessage(wxString text, wxString label2)
{
    if (infoWindow == nullptr)
        return;
    infoWindow->SetLabel(text);
    infoWindow->SetLabel2(label2);
    infoWindow->Update();
}

void FormMain::ShowColorMeasInfoMessage(bool show)
{
    ShowInfoMessage(show, wxGetTranslation("MSG_COLOR_IN_PROGRESS"), wxString(), kInfoSize);
}

void FormMain::ShowJeitaMeasInfoMessage(bool show)
{
    const char* key = Settings::FlickerStandards == "JEITA" ? "MSG_JEITA_IN_PROGRESS" : "MSG_VESA_IN_PROGRESS";
    ShowInfoMessage(show, wxGetTranslation(key), wxString(), kInfoSize);
}

void FormMain::ShowFMAMeasInfoMessage(bool show)
{
    ShowInfoMessage(show, wxGetTranslation("MSG_FMA_IN_PROGRESS"), wxString(), kInfoSize);
}

void FormMain::ShowWaveformMeasInfoMessage(bool show)
{
    ShowInfoMessage(show, wxGetTranslation("MSG_WAVEFORM_IN_PROGRESS"), wxString(), kInfoSize);
}

void FormMain::ShowVRRMeasInfoMessage(bool show)
{
    ShowInfoMessage(show, wxGetTranslation("MSG_VRR_IN_PROGRESS"), wxString(), kInfoSize);
}

void FormMain::ShowContinuousInfoMessage(bool show)
{
    ShowInfoMessage(show, wxGetTranslation("MSG_CONTINUOUS_IN_PROGRESS"), wxString(), kRunInfoSize);
}

void FormMain::ShowIntervalInfoMessage(bool show)
{
    ShowInfoMessage(show, wxGetTranslation("MSG_INTERVAL_IN_PROGRESS"), wxString(), kRunInfoSize);
}

void FormMain::ShowPackageInfoMessage(bool show)
{
    ShowInfoMessage(show, wxGetTranslation("MSG_PACKAGE_IN_PROGRESS"), wxString(), kInfoSize);
}

void FormMain::ShowDataTransferInfoMessage(bool show)
{
    ShowInfoMessage(show, wxGetTranslation("MSG_TRANSFER"), wxString(), kInfoSize);
}

}  // namespace Chroma
