// Reopening an instrument while the program runs (after a plug-in, or a
// choice in the device-selection window while disconnected): the reopen
// under an information box, then the window and the open sub-window back in
// working order, the new instrument or probe told, the previous settings
// offered again and a zero calibration where the probe needs one.
#include <functional>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/intl.h>

#include "calibration/FormCalib.h"
#include "colourvolume/FormColorVolume.h"
#include "core/AppConfig.h"
#include "core/ConfigEnums.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "graphs/FormChangeScale.h"
#include "mainwindow/FormMain.h"
#include "memory/FormReadData.h"
#include "settings/FormSetting.h"
#include "widgets/FormInfo.h"
#include "widgets/IconType.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/WindowOrdering.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxModalWindowManager.h"

namespace Chroma {

namespace {

// The SDK's answer when the instrument is still configured from a
// connection that was lost without a close.
constexpr int kAlreadyConfigured = 403;

wxString Tr(const char* key) { return wxGetTranslation(key); }

// The events queued meanwhile are dispatched at once.
void WakeMainLoop()
{
    // Both pointers can be null, before the application object exists or while no main loop runs;
    // there is nothing to wake then.
    if (wxTheApp == nullptr)
        return;
    if (wxEventLoopBase* loop = wxTheApp->GetMainLoop())
        loop->WakeUp();
}

}  // namespace

// Only the colour volume and gamma windows react. With no sub-window open the casts give null and
// the call does nothing.
void FormMain::SetEnabledTopWindow(bool enable)
{
    if (auto* volume = dynamic_cast<FormColorVolume*>(topModalWindow))
        volume->SetEnabled(enable);
    else if (auto* gamma = dynamic_cast<FormGamma*>(topModalWindow))
        gamma->SetEnabled(enable);
}

// The exits of Reconnect all pass through here. The flag drops before the loop is woken, so the
// events dispatched next no longer see a reconnection in progress.
void FormMain::EndReconnection()
{
    isReconnecting = false;
    WakeMainLoop();
}

// Opens the instrument on a worker task while the GUI keeps yielding, then either reports the
// failure and returns, or compares serial numbers, refreshes the window, restores the sub-window,
// and offers the old settings. Since events run in between, the state flags are asked again after
// the long steps.
void FormMain::Reconnect(long long deviceId, int probeNo)
{
    // Raised before the first yield, so handlers dispatched there already see the reconnection.
    isReconnecting = true;
    Settings::IsNewDeviceConnected = true;
    wxModalWindowManager::CloseAll(true);
    YieldEvents(YieldForm::AllButThread);

    BtnStatus(false, kBtnPreviousProbeSettings, false);
    SetStatus(Tr("STATUS_LABEL_RECONNECTING"));

    // A box left from an earlier run goes first, or its pointer would be overwritten and the
    // window would stay up.
    if (reconnectInfoWindow != nullptr) {
        reconnectInfoWindow->Destroy();
        reconnectInfoWindow = nullptr;
    }
    // With a sub-window open the box belongs to it and stays above it. The cast gives both
    // branches a common pointer type.
    wxWindow* infoParent = topModalWindow != nullptr ? static_cast<wxWindow*>(topModalWindow) : this;
    reconnectInfoWindow =
        new FormInfo(infoParent, Tr("MSG_RECONNECTION_IN_PROGRESS"), wxSTAY_ON_TOP, wxSize(350, 75), true);
    if (auto* gamma = dynamic_cast<FormGamma*>(topModalWindow))
        gamma->SetEnabled(false);
    reconnectInfoWindow->SetCloseProtection(true);
    reconnectInfoWindow->SetLabel(Tr("MSG_RECONNECTION_IN_PROGRESS"));
    reconnectInfoWindow->SetLabel2(wxString());
    SetChildWindowOpen(true);
    reconnectInfoWindow->Show();
    // Paints the box at once, so the text is visible before the open begins.
    reconnectInfoWindow->Update();
    YieldEvents(YieldForm::AllButThread);

    // The task gets copies of the pointer and the two numbers and does not reach into the window.
    MX_SDK::MXSDK* wrapper = sdk;
    int result = RunAsyncAndYieldWhileWaiting([wrapper, deviceId, probeNo] {
        int rc = wrapper->Open(deviceId, probeNo);
        // Closes the stale connection and tries once more. A first 403 followed by 0 counts as
        // success; a second 403 is returned and ends in the failure branch.
        if (rc == kAlreadyConfigured) {
            wrapper->Close(true, true, false);
            rc = wrapper->Open(deviceId, probeNo);
        }
        return rc;
    });

    wxString newSerial;
    if (result == 0) {
        sdk->getMxSerialNo(currentSerial);
        // Keeps the low 32 bits: 0x100000005 would become 5.
        selectedDeviceId = static_cast<int>(deviceId & 0xffffffffLL);
        selectedBodyProbeNo = probeNo;
        sdk->getMxSerialNo(newSerial);
        // Without a serial number the instrument cannot be told apart from
        // another: the open counts as failed.
        if (newSerial.empty()) {
            sdk->Close(false, true, false);
            currentSerial.clear();
            // Sends an open that succeeded without a serial number into the failure branch below.
            result = -1;
        }
    }

    if (result != 0) {
        SetChildWindowOpen(false);
        if (reconnectInfoWindow != nullptr) {
            reconnectInfoWindow->Destroy();
            reconnectInfoWindow = nullptr;
        }
        SetStatus(Tr("STATUS_LABEL_DISCONNECTED"));
        // The lost-instrument state is applied second, so that it is the one that remains after
        // the switch-off from the start is undone.
        BtnStatus(true, kBtnPreviousProbeSettings, false);
        BtnStatus(false, kBtnInstrumentLost, false);
        EnableCloseButton(true);
        wxModalWindowManager::CloseAll(true);
        {
            wxCustomMessageBox box(this, Tr("MSG_FAILED_TO_RECONNECT"), Tr("MSG_TITLE_APP"), IconType::Caution,
                                   Tr("MSG_CONF_OK"), wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
            box.SetIsDisconnect(true);
            ShowMessage(box);
        }
        EndReconnection();
        return;
    }

    // Has to be compared before lastConnectedSerial is overwritten below, or each instrument would
    // look like the same one.
    const bool sameDevice = newSerial == lastConnectedSerial;
    bool probeChanged = false;
    if (sameDevice && Settings::IsBoxTypeDeviceConnected) {
        // With probe 2 current, a request for 3 is a change at once. A request for 2 still
        // compares the serial number with the one on display, which finds another probe plugged in
        // at the same place.
        if (probeNo != currentProbeNo) {
            probeChanged = true;
        } else if (probeNo != -1 && sdk->getProbesCount() > 0) {
            wxString probeSerial;
            sdk->getProbeSerialNo(probeSerial);
            probeChanged = probeSerial != probeSerialNoText;
        }
    }

    gammaDisabled = false;
    colorOnlyProbe = false;
    lastConnectedSerial = newSerial;
    // Cleared before the update, so finding it set afterwards means a loss that came during the
    // update.
    isDeviceRemoved = false;
    Settings::IsUIStatusConnected = true;
    UpdateDeviceState(false, false);
    wxModalWindowManager::CloseAll(true);
    SetChildWindowOpen(false);
    if (reconnectInfoWindow != nullptr) {
        reconnectInfoWindow->Destroy();
        reconnectInfoWindow = nullptr;
    }
    EnableCloseButton(true);

    if (isDeviceRemoved) {
        // Gone again during the update: the queued loss takes it down.
        EndReconnection();
        return;
    }

    SetStatus(Tr("STATUS_LABEL_READY"));
    bool gammaOnTop = false;
    bool colorVolumeOnTop = false;
    WindowOrdering& ordering = WindowOrdering::Get();
    const bool withProbe = !Settings::IsBoxTypeDeviceWithoutProbeConnected;
    // Decides which window is brought back; the casts below find out its kind.
    wxModalWindow* top = topModalWindow;
    // The sub-window shown modally comes back in front, its controls on.
    auto bringBack = [&](const char* statusKey, const std::function<void()>& enable) {
        // The buttons of the main window go off last, because the sub-window in front is modal
        // again.
        SetStatus(Tr(statusKey));
        if (enable)
            enable();
        ordering.Raise(top);
        BtnStatus(false, kBtnMessageBox, false);
    };
    if (top == nullptr) {
        BtnStatus(true, kBtnPreviousProbeSettings, false);
        BtnStatus(true, kBtnInstrumentLost, false);
    } else if (auto* calib = dynamic_cast<FormCalib*>(top)) {
        bringBack("STATUS_LABEL_USER_CALIBRATION", [calib] { calib->SetEnabled(true); });
    } else if (auto* gamma = dynamic_cast<FormGamma*>(top)) {
        bringBack("STATUS_LABEL_GAMMA", [gamma, withProbe] {
            if (withProbe)
                gamma->SetEnabled(true);
        });
        // Remembered for the end of the method: the zero calibration is then run by this window,
        // and the main window's buttons are set to match it.
        gammaOnTop = true;
    } else if (auto* volume = dynamic_cast<FormColorVolume*>(top)) {
        bringBack("STATUS_LABEL_COLOR_VOLUME", [volume, withProbe] {
            if (withProbe)
                volume->SetEnabled(true);
        });
        colorVolumeOnTop = true;
    } else if (auto* setting = dynamic_cast<FormSetting*>(top)) {
        bringBack("STATUS_LABEL_SETTINGS", [setting] { setting->SetEnabled(true); });
    } else if (auto* readData = dynamic_cast<FormReadData*>(top)) {
        bringBack("STATUS_LABEL_READ_DATA", [readData] { readData->SetEnabled(true); });
    } else if (dynamic_cast<FormChangeScale*>(top) != nullptr) {
        // This window is ended instead of brought back. Clearing the pointer makes the rest run as
        // if no sub-window were open.
        top->EndModal(16);
        topModalWindow = nullptr;
        BtnStatus(true, kBtnPreviousProbeSettings, false);
        BtnStatus(true, kBtnInstrumentLost, false);
    } else {
        bringBack("STATUS_LABEL_READY", nullptr);
    }

    // Without a probe there is nothing to send settings to, so no question is asked. The default
    // is recorded and the done flag set, which also keeps LoadWF further down from running.
    if (Settings::IsBoxTypeDeviceWithoutProbeConnected) {
        SettingsWindowConfig config = AppConfig::GetSettingsWindowConfig();
        config.SetWeightingFactorSetting("DEFAULT");
        AppConfig::SetSettingsWindowConfig(config);
        Settings::IsWeightingFactorStartupDone = true;
    } else {
        // The same box with another probe counts as different here: equal serials with probe 1
        // replaced by 2 pass false and get the other question.
        ApplyPreviousProbeSetting(sameDevice && !probeChanged);
    }

    // The user Tm may have been switched on the instrument meanwhile.
    if (conditions().WaveformFilterSelected == WaveformFilter_CIE249 &&
        waveformTab().waveformWeightingAsteriskNewProbe != nullptr)
        waveformTab().waveformWeightingAsteriskNewProbe->Show(Settings::IsSVMUserTmModeEnabled);

    // The question and the sends above let events run; if one of them ended the reconnection, this
    // refresh is skipped.
    if (isReconnecting) {
        bool changed = false;
        UpdateDisplayMode();
        UpdateMeasurementParams(&changed);
        // Asked again, as the connection may have been lost since the open.
        if (sdk->getIsOpen()) {
            GetDeviceSetting();
            UpdateForLuminanceUnit();
            if (sameDevice) {
                if (probeChanged && selectedBodyProbeNo != -1)
                    ShowInfoMessage(Tr("MSG_APP_NEW_PROBE"), Tr("MSG_TITLE_APP"));
            } else {
                SetEnabledTopWindow(false);
                const char* key = isSeriesChanged && !Settings::IsMX9ADevice ? "MSG_APP_NEW_DEVICE_9_FUNC_DISABLED"
                                                                             : "MSG_APP_NEW_DEVICE";
                ShowInfoMessage(Tr(key), Tr("MSG_TITLE_APP"));
                isSeriesChanged = false;
                // OnOpenSettings checks this when its dialog closes and then leaves out its own
                // message about the new instrument.
                isNewDeviceNotified = true;
                SetEnabledTopWindow(true);
                waveformTab().UpdateWAVEFORMSettings(false);
            }
            // The calibration is started by the sub-window in front, where there is one, so that
            // its messages belong to the window the user is working in. A null window pointer
            // falls back to the main window.
            if (!sdk->isProbeZeroCalibrated() && !Settings::IsBoxTypeDeviceWithoutProbeConnected) {
                BtnStatus(false, kBtnZeroCalibration, false);
                if (gammaOnTop && gammaWindow != nullptr)
                    gammaWindow->PerformZeroCal(true);
                else if (colorVolumeOnTop && colorVolumeWindow != nullptr)
                    colorVolumeWindow->PerformZeroCal(true);
                else
                    PerformZeroCal(true);
            }
            // A No to the question has already set the done flag, so with a probe this is reached
            // after a Yes.
            if (Settings::IsWeightingFactorStartup && !Settings::IsWeightingFactorStartupDone &&
                (selectedTab == MainTabJEITA || selectedTab == MainTabWaveform)) {
                BtnStatus(false, kBtnTabSwitch, false);
                LoadWF();
                BtnStatus(true, kBtnTabSwitch, false);
            }
        }
        // The close button was switched on after the open. With a gamma or colour volume window
        // still in front it has to go off again.
        if (gammaOnTop) {
            EnableCloseButton(false);
            BtnStatus(false, kBtnGammaWindow, false);
        } else if (colorVolumeOnTop) {
            EnableCloseButton(false);
            BtnStatus(false, kBtnColorVolumeWindow, false);
        }
    }

    EndReconnection();
}

}  // namespace Chroma
