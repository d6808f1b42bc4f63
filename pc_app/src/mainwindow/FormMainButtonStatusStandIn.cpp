// The least of the button states, the status text and the box shown with
// the controls greyed, until their own issues replace this file: the plan
// of ButtonStates applied to the controls that are plain windows.
#include <wx/choice.h>

#include "core/Settings.h"
#include "mainwindow/ButtonStates.h"
#include "mainwindow/FormMain.h"
#include "widgets/wxAboutButton.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxManualButton.h"
#include "widgets/wxModalWindowManager.h"
#include "widgets/wxSelectProbeButton.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

// Gathers the window's fields and the Settings flags into one input, lets PlanBtnStatus decide,
// and applies the resulting plan control by control. The decisions lie in the plan, so this code
// holds no rule of its own on when a control is enabled. ShowMessageWithDisable puts a message box
// between two calls of BtnStatus under the same code, one disabling and one enabling. SetStatus
// stands apart from them and only writes to the status panel, if there is one.
void FormMain::BtnStatus(bool enable, int code, bool force)
{
    BtnStatusInput input;
    input.m_enable = enable;
    input.m_code = code;
    input.m_force = force;
    input.m_selectedTab = selectedTab;
    // The count is reduced to yes or no: one open dialog weighs the same in the plan as three.
    input.m_dialogOpen = wxModalWindowManager::DialogCount() != 0;
    input.m_continueRun = _ContinueFlg;
    input.m_uiConnected = Settings::IsUIStatusConnected;
    input.m_boxType = Settings::IsBoxTypeDeviceConnected;
    input.m_boxWithoutProbe = Settings::IsBoxTypeDeviceWithoutProbeConnected;
    input.m_waveformSupported = Settings::IsWaveformSupported;
    input.m_vrrSupported = Settings::IsVRRSupported;
    input.m_mx9Series = Settings::IsMX9ADevice;
    // Only a _circuit of 0 counts as the XYZ circuit; every other value gives false.
    input.m_xyzCircuit = _circuit == 0;
    input.m_devicesKnown = !_DeviceDataList.empty();
    // The pointer alone decides here; whether the window is visible is not asked.
    input.m_subWindowShown = topModalWindow != nullptr;
    input.m_measMode = measMode;
    const BtnStatusPlan plan = PlanBtnStatus(input);
    ForEachChange(plan, [this](BtnControl control, bool on) {
        // Stays null both for a control the switch does not list and for one whose member is still
        // null, so the check after the switch covers both cases.
        wxWindow* window = nullptr;
        switch (control) {
            case BtnControl::measureButton:
                window = measureButton;
                break;
            case BtnControl::colorTabButton:
                window = colorTabButton;
                break;
            case BtnControl::jeitaTabButton:
                window = jeitaTabButton;
                break;
            case BtnControl::fmaTabButton:
                window = fmaTabButton;
                break;
            case BtnControl::vrrTabButton:
                window = vrrTabButton;
                break;
            case BtnControl::waveformTabButton:
                window = waveformTabButton;
                break;
            case BtnControl::gammaButton:
                window = gammaButton;
                break;
            case BtnControl::zeroCalButton:
                window = zeroCalButton;
                break;
            case BtnControl::colorVolumeButton:
                window = colorVolumeButton;
                break;
            case BtnControl::userCalButton:
                window = userCalButton;
                break;
            case BtnControl::settingsButton:
                window = settingsButton;
                break;
            case BtnControl::manualButton:
                window = manualButton;
                break;
            case BtnControl::aboutButton:
                window = aboutButton;
                break;
            case BtnControl::measParamText1:
                window = measParamText1;
                break;
            case BtnControl::measParamText2:
                window = measParamText2;
                break;
            case BtnControl::readDataButton:
                window = readDataButton;
                break;
            case BtnControl::selectProbeButton:
                window = selectProbeButton;
                break;
            case BtnControl::measModeChoice:
                window = measModeChoice;
                break;
            // A control without a case is passed over silently, so a new BtnControl needs its own
            // case before the plan can reach its window.
            default:
                break;
        }
        if (window != nullptr)
            window->Enable(on);
    });
}

void FormMain::SetStatus(const wxString& text)
{
    if (statusPanel != nullptr)
        statusPanel->SetStatusLabel(text);
}

int FormMain::ShowMessageWithDisable(wxCustomMessageBox& box)
{
    BtnStatus(false, 14, false);
    const int code = ShowMessage(box);
    // The controls get a fresh plan rather than a saved state, so whatever changed while the box
    // was up is taken into account. The box's result is held in code so that this runs before the
    // return.
    BtnStatus(true, 14, false);
    return code;
}

}  // namespace Chroma
