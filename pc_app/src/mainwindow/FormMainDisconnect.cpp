// The loss of the instrument in use (unplugged, out of remote mode, or
// dropped by the settings window): the connection goes, every sub-window is
// put into a safe state, the controls show the disconnected state, and the
// user is told once per loss.
#include <chrono>
#include <thread>

#include <wx/intl.h>

#include "calibration/FormCalib.h"
#include "colourvolume/FormColorVolume.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/HotPlugRules.h"
#include "memory/FormReadData.h"
#include "settings/FormSelectProbe.h"
#include "settings/FormSetting.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxModalWindowManager.h"

namespace Chroma {

namespace {

// The remote-mode check reports a loss with this reason.
constexpr int kRemoteModeLost = 437;
// The value of a posted text that shows as a disconnect notice.
constexpr long kDisconnectNotice = -2;

HotPlugRules::SubWindow KindOf(wxModalWindow* window)
{
    using HotPlugRules::SubWindow;
    if (dynamic_cast<FormCalib*>(window) != nullptr)
        return SubWindow::Calibration;
    if (dynamic_cast<FormGamma*>(window) != nullptr)
        return SubWindow::Gamma;
    if (dynamic_cast<FormSetting*>(window) != nullptr)
        return SubWindow::Settings;
    if (dynamic_cast<FormReadData*>(window) != nullptr)
        return SubWindow::ReadData;
    if (dynamic_cast<FormColorVolume*>(window) != nullptr)
        return SubWindow::ColorVolume;
    return SubWindow::Other;
}

void DisableSubWindow(wxModalWindow* window, HotPlugRules::SubWindow kind)
{
    using HotPlugRules::SubWindow;
    switch (kind) {
        case SubWindow::Calibration:
            static_cast<FormCalib*>(window)->SetEnabled(false);
            break;
        case SubWindow::Gamma:
            static_cast<FormGamma*>(window)->SetEnabled(false);
            break;
        case SubWindow::Settings:
            static_cast<FormSetting*>(window)->SetEnabled(false);
            break;
        case SubWindow::ReadData:
            static_cast<FormReadData*>(window)->SetEnabled(false);
            break;
        case SubWindow::ColorVolume:
            static_cast<FormColorVolume*>(window)->SetEnabled(false);
            break;
        case SubWindow::Other:
            break;
    }
}

}  // namespace

void FormMain::DeviceDisconnected(int reason)
{
    currentSerial.clear();
    if (reason == kRemoteModeLost) {
        // Nothing was shown as connected: nothing to take down.
        if (!Settings::IsUIStatusConnected)
            return;
        isRemoteModeLost = true;
    }
    Settings::IsUIStatusConnected = false;
    wxModalWindowManager::CloseAll(true);
    if (session().ContinueFlg || session().IntervalFlg || session().PackageFlg || session().gammaThreadRunning) {
        // The run ends through its error path; its boxes stay silent.
        isDeviceRemoved = true;
        isMeasurementInterrupted = true;
    }
    Disconnect();
    EndRunAfterLoss();
    // The connected flag makes this message one per loss.
    if (sdk->isDeviceConnected()) {
        wxString text;
        if (isRemoteModeLost) {
            isRemoteModeLost = false;
            MX_SDK::MXSDK::GetSDKErrorMsg(kRemoteModeLost, text);
        } else {
            text = wxGetTranslation("MSG_ERR_APP_DEVICE_UNPLUGGED");
        }
        // A disconnect notice: the error handling of the run that the loss
        // ends closes the other boxes, not this one.
        QueueEvent(ID_MSG_SDK_ERROR, text, kDisconnectNotice, -1);
        sdk->setDeviceConnected(false);
    }
    isDeviceRemoved = true;
}

void FormMain::Disconnect()
{
    UpdateForDisconnect();
    sdk->setIsOpen(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sdk->CloseCleanup();
}

void FormMain::UpdateForDisconnect()
{
    int keptState = 0;
    if (wxModalWindow* window = topModalWindow) {
        const HotPlugRules::SubWindow kind = KindOf(window);
        const HotPlugRules::DisconnectAction action = HotPlugRules::DisconnectActionFor(kind);
        if (action.dismissColourWindow)
            static_cast<FormCalib*>(window)->DismissUserCalColorWindow(false);
        if (action.disable)
            DisableSubWindow(window, kind);
        if (action.closeChildWindows)
            static_cast<FormReadData*>(window)->CloseChildWindows();
        if (action.forceClose)
            static_cast<FormSetting*>(window)->ForceCloseWindow();
        if (action.endModal)
            window->EndModal(16);
        if (action.staysOpen) {
            keptState = action.buttonState;
        } else {
            if (settingsWindow == window)
                settingsWindow = nullptr;
            topModalWindow = nullptr;
        }
    }
    if (selectProbeWindow != nullptr && selectProbeWindow->IsModal())
        selectProbeWindow->EndModal(16);
    ShowInfoMessage(false, wxString(), wxString(), wxDefaultSize);

    // After a loss of remote mode the instrument is still plugged in: the
    // lists stay.
    if (!isRemoteModeLost) {
        unsigned long count = 0;
        UpdateDeviceList(count, false, true, false, true, nullptr);
    }
    EnableCloseButton(true);
    BtnStatus(false, kBtnInstrumentLost, false);
    measureButton->SetLabel(wxGetTranslation("OVERALL_MEASUREMENT_BUTTON"));
    SetStatus(wxGetTranslation("STATUS_LABEL_DISCONNECTED"));
    if (keptState != 0) {
        // The kept window stays over a window that cannot close.
        EnableCloseButton(false);
        BtnStatus(false, keptState, false);
    }
}

void FormMain::CheckForDisconnect(bool showMessage)
{
    if (isDeviceRemoved) {
        Disconnect();
        if (sdk->isDeviceConnected()) {
            // A loss message that came during the run is the one shown.
            if (showMessage && !hasKeptSdkError)
                QueueEvent(ID_MSG_SDK_ERROR, wxGetTranslation("MSG_ERR_APP_DEVICE_UNPLUGGED"), -1, -1);
            sdk->setDeviceConnected(false);
        }
    }
    DispatchKeptSdkError();
}

void FormMain::DispatchKeptSdkError()
{
    if (!hasKeptSdkError)
        return;
    hasKeptSdkError = false;
    QueueEvent(ID_MSG_SDK_ERROR, keptSdkErrorText, keptSdkErrorValue, -1);
    keptSdkErrorText.clear();
    keptSdkErrorValue = -1;
}

void FormMain::ForceDisconnectDevice()
{
    isDeviceRemoved = true;
    QueueEvent(ID_MSG_DEVICE_DISCONNECTED, wxString(), -1, -1);
}

}  // namespace Chroma
