// How the window ends its work: OK, Apply, Cancel, the close request every
// one of them reaches, and the thread events left to this window.
#include <cstring>

#include <wx/choice.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "settings/CommandPage.h"
#include "settings/FormSetting.h"
#include "settings/InfoPage.h"
#include "settings/ModePage.h"
#include "settings/SettingsHost.h"
#include "settings/SyncAssistPage.h"
#include "settings/WeightingPage.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxSubTabButton.h"

namespace Chroma {

namespace {

using Device = MX_SDK::tagMXSDK2DeviceDataExpanded;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// A release counts only on the button it was pressed on.
bool TakeRelease(wxCustom2Button* button, wxMouseEvent& event)
{
    if (!button->IsPressedDown()) {
        event.Skip();
        return false;
    }
    button->SetPressed(false);
    return true;
}

}  // namespace

bool FormSetting::IsOkEnabled() const { return okButton->IsEnabled(); }

// Enables OK only while controlsEnabled is set and the picked entry has a serial number. The index
// of the choice goes straight into deviceList, so the two must keep the same order. No selection
// gives -1, and an index past the list, such as 2 with two records, is refused before the record
// is read.
void FormSetting::UpdateOkButton()
{
    const int index = m_infoPage->GetDeviceChoice()->GetSelection();
    const bool chosen = index >= 0 && index < static_cast<int>(m_infoPage->deviceList.size()) &&
                        m_infoPage->deviceList[static_cast<size_t>(index)].serialNo[0] != '\0';
    okButton->SetEnabled(controlsEnabled && chosen);
}

// Switches pages by sending the tab button a left press, so a switch made by the program takes the
// same route as one made with the mouse. ProcessEvent runs the handlers before it returns, so the
// new page is in place for the caller. An id without a button changes nothing.
void FormSetting::SwitchSubTabTo(int id)
{
    wxSubTabButton* button = GetSubTabButton(id);
    if (button == nullptr)
        return;
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetId(id);
    press.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(press);
}

// Applies the settings and ends the window with result 4; a cancelled or closed window ends with
// 16. A failed ApplySettings keeps the window open and gives the buttons back, so the user can
// correct the values and try again.
void FormSetting::OnOK_Click(wxMouseEvent& event)
{
    if (!TakeRelease(okButton, event))
        return;
    if (m_commandPage->IsTriggerCommandOn())
        m_commandPage->EnableTriggerCommand(false);
    // OnClose reads this flag: while it is set, a close request does not run the cancel steps,
    // which would put back what OK has just applied.
    okInProgress = true;
    cancelInProgress = applyInProgress = false;
    ButtonStatus(false, 0);
    if (sdk == nullptr || !sdk->CheckRemoteMode())
        return;
    settingsApplying = true;
    if (!ApplySettings(false)) {
        settingsApplying = false;
        ButtonStatus(true, 0);
        return;
    }
    if (settingsMode == SettingsMode_Settings) {
        m_syncAssistPage->UpdateDeviceMode(true);
        SaveAppConfig(true);
    }
    EndModal(4);
}

// Applies the settings and leaves the window open. Unlike okInProgress, applyInProgress does not
// keep OnClose from running the cancel steps, so closing after an Apply still goes through
// OnCancel_Click.
void FormSetting::OnApply_Click(wxMouseEvent& event)
{
    if (!TakeRelease(applyButton, event))
        return;
    if (m_commandPage->IsTriggerCommandOn())
        m_commandPage->EnableTriggerCommand(false);
    applyInProgress = true;
    okInProgress = cancelInProgress = false;
    PerformApplySettings();
    // Tested after the apply, because it can change the connection and deviceChangeFailed. Zero
    // calibration is offered only for a connected instrument that lacks it, not after a failed
    // device change and not for a box type device.
    if (sdk != nullptr && sdk->isDeviceConnected() && !sdk->isProbeZeroCalibrated() && !deviceChangeFailed &&
        !Settings::IsBoxTypeDeviceConnected)
        PerformZeroCal(true);
}

// Returns to the instrument and probe that were in use when the window opened, reconnecting if
// needed, and then asks the window to close. OnClose also calls it for the title bar; cancelFailed
// tells that caller whether the way back failed.
void FormSetting::OnCancel_Click(wxMouseEvent& event)
{
    // A close from the title bar has no button press behind it, so the release test is left out
    // and the event is not read.
    if (!closeFromTitleBar && !TakeRelease(cancelButton, event))
        return;
    cancelFailed = false;
    if (m_commandPage->IsTriggerCommandOn())
        m_commandPage->EnableTriggerCommand(false);
    ButtonStatus(false, 0);
    // Set before Close is called at the end: OnClose then sees a cancel under way and does not
    // start a second one.
    cancelInProgress = true;
    okInProgress = applyInProgress = false;
    SettingsHost* main = MainWindow();
    if (main != nullptr)
        main->setSettingApplyFlag(false);

    m_infoPage->chosenProbeSerial = m_infoPage->openedProbeSerial;
    m_infoPage->chosenDeviceSerial = m_infoPage->openedDeviceSerial;
    // Kept before the flag is cleared, since an earlier failed change is one of the two reasons to
    // reconnect below.
    const bool failedBefore = deviceChangeFailed;
    deviceChangeFailed = false;

    // A probe only looked at on the Info page is not the one in use.
    if (settingsMode == SettingsMode_Settings)
        m_infoPage->probeNoRef = m_infoPage->connectedProbeNo;
    bool restoreWeighting = deviceReconnected;
    if (!m_infoPage->GetDeviceChoice()->IsEmpty()) {
        // Starts with the first record, or the default one for an empty list, and replaces it with
        // the record whose serial number is the opened one. Without a match the first record
        // stays. strnlen stops at 8 because a full serial number need not end in a zero byte.
        Device record = m_infoPage->deviceList.empty() ? MX_SDK::DeviceData::GetDefaultDeviceData()
                                                       : m_infoPage->deviceList.front();
        for (const Device& d : m_infoPage->deviceList)
            if (wxString(d.serialNo, wxConvLibc, strnlen(d.serialNo, 8)) == m_infoPage->openedDeviceSerial)
                record = d;
        m_infoPage->deviceIdRef = record.deviceID;
        // Only a body with probe ports has a probe number; for other kinds probeNoRef becomes -1,
        // meaning no probe.
        const bool mainBody = record.probeType == MX_SDK::kBodyWithProbePorts;
        if (!mainBody)
            m_infoPage->probeNoRef = -1;
        const bool illegal = settingsMode == SettingsMode_Settings &&
                             m_infoPage->UserPerformedIllegalProbeChange(
                                 true, mainBody, wxString(record.serialNo, wxConvLibc, strnlen(record.serialNo, 8)),
                                 m_infoPage->chosenProbeSerial);
        // Without a failed change or a probe change that the check reports, the connection is left
        // alone. Otherwise it is closed first and opened again with the record found above.
        if (failedBefore || illegal) {
            deviceReconnected = true;
            if (sdk != nullptr)
                sdk->Close(false, false, true);
            if (!m_infoPage->UnexpectedDeviceChangeCheckSequence(record)) {
                deviceChangeFailed = true;
                ButtonStatus(true, 0);
                cancelFailed = true;
                CheckDeviceDisconnectedState();
                return;
            }
            if (!m_infoPage->ConnectToSelectedDevice(record, false)) {
                deviceChangeFailed = true;
                ShowErrorMessage(Tr("MSG_ERR_SETTINGS_CONNECT_DEVICE_FAIL"));
                cancelFailed = true;
                cancelInProgress = okInProgress = applyInProgress = false;
                ButtonStatus(true, 0);
                CheckDeviceDisconnectedState();
                return;
            }
            restoreWeighting = true;
        }
    } else {
        m_infoPage->deviceIdRef = -1;
        restoreWeighting = false;
    }

    // A reconnected instrument needs the current weighting factor sent again. deviceReconnected is
    // cleared only here, so a reconnect made earlier in this window counts too. The main window
    // reads the device settings afterwards and so sees the restored state.
    if (restoreWeighting && sdk != nullptr) {
        const MX_SDK::WeightingFactorData& wf = m_wfPage->currentWeightingFactor;
        sdk->SetCustomFSF(wf.startFrequency, wf.endFrequency, wf.step, wf.pointCount, wf.gain, wf.phase);
        deviceReconnected = false;
        if (main != nullptr) {
            main->UpdateSelectedBodyProbe(m_infoPage->probeNoRef);
            main->GetDeviceSetting();
        }
    }
    cancelButton->SetPressed(false);
    m_infoPage->deviceChangeCheckActive = false;
    // From the title bar OnClose is already running and carries on by itself; a Close here would
    // enter it a second time. The false argument lets OnClose veto.
    if (!closeFromTitleBar)
        Close(false);
}

// Takes a close request through the cancel steps if neither OK nor Cancel is under way, then
// through the checks that can refuse it, and last through the clean-up. The refusals come before
// the clean-up, so a vetoed window keeps its trigger callback and its pages.
void FormSetting::OnClose(wxCloseEvent& event)
{
    if (forcedClose || !IsModal()) {
        event.Skip();
        return;
    }
    // A sync-assist run refuses before the cancel greys the controls: its
    // hold button must stay usable, or the run could not be held.
    if (event.CanVeto() && SyncAssistPage::_syncAssistFlg) {
        event.Veto();
        return;
    }
    if (!cancelInProgress && !okInProgress) {
        closeFromTitleBar = true;
        // An empty event is enough, because closeFromTitleBar keeps OnCancel_Click from looking at
        // it.
        wxMouseEvent none;
        OnCancel_Click(none);
        closeFromTitleBar = false;
        if (cancelFailed) {
            if (event.CanVeto())
                event.Veto();
            return;
        }
    }
    // Cleared before the veto tests below: if one of them refuses, the next close request runs the
    // cancel steps afresh.
    cancelInProgress = okInProgress = applyInProgress = false;
    m_modePage->RememberSyncFields();

    if (settingsMode == SettingsMode_DeviceSelection && sdk != nullptr) {
        // The search skips the ports the pid file names.
        Settings::WriteToConfigFile("");
        DeviceList bodies, probes;
        size_t count = 0;
        sdk->GetAllDevices(bodies, probes, count);
    }
    if (event.CanVeto() && (IsChildWindowOpen() || SyncAssistPage::_syncAssistFlg || CommandPage::_commandFlag ||
                            m_modePage->IsScanRunning())) {
        event.Veto();
        return;
    }
    if (!m_wfPage->ConfirmJEITASettings())
        return;
    ButtonStatus(false, 0);
    if (settingsMode == SettingsMode_Settings && sdk != nullptr) {
        if (!sdk->CheckRemoteMode())
            return;
        wxString reply;
        sdk->IMx_Command("TMS,0", reply);
        sdk->SetTrgrMeasReplyCallback(nullptr, nullptr);
        m_syncAssistPage->UpdateDeviceMode(true);
        UpdateTemporarySetting(true);
    }
    if (m_syncAssistPage->GetColorWindowPanel() != nullptr)
        m_syncAssistPage->GetColorWindowPanel()->CloseColorWindow();
    m_infoPage->CloseProbeSelectionWindow();
    // A weighting file that was loaded but not applied may still be set in the SDK; the applied
    // path replaces it when the two differ.
    if (sdk != nullptr && sdk->GetLoadedWFFilename() != m_wfPage->wfAppliedPath)
        sdk->SetCustomFSFFilenames(m_wfPage->wfAppliedPath.ToStdWstring());
    SaveAppConfig(false);
    if (SettingsHost* main = MainWindow())
        main->setSettingApplyFlag(false);
    if (m_commandPage->IsTriggerCommandOn())
        m_commandPage->EnableTriggerCommand(false);
    // forcedClose was false at the top but may have been set since. ForceCloseWindow has then
    // ended the modal loop itself, and it must not be ended twice.
    if (!forcedClose)
        EndModal(16);
}

void FormSetting::OnMessage(wxThreadEvent& event)
{
    // 6100 and 6112 have handlers of their own, bound by id.
    if (event.GetId() == SettingsHost::ID_MSG_SDK_ERROR)
        Update();
    else
        event.Skip();
}

// Closes the window without asking and without a veto. The probe selection window and a running
// sync-assist run end first, since both depend on this window. forcedClose is set before EndModal,
// so a close event that still arrives is passed on without the cancel steps.
void FormSetting::ForceCloseWindow()
{
    m_infoPage->CloseProbeSelectionWindow();
    if (SyncAssistPage::_syncAssistFlg)
        m_syncAssistPage->StopSyncAssistRun();
    // Best effort: the instrument may be gone already.
    if (m_commandPage->IsTriggerCommandOn() && sdk != nullptr && sdk->isDeviceConnected())
        m_commandPage->EnableTriggerCommand(false);
    // No trigger reply may arrive for a window that is closing.
    if (sdk != nullptr)
        sdk->SetTrgrMeasReplyCallback(nullptr, nullptr);
    m_commandPage->ForgetTrigger();
    forcedClose = true;
    EndModal(16);
}

}  // namespace Chroma
