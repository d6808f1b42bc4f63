// Services the settings window's pages share: the remote-mode check that
// guards every instrument action, zero calibration, the window's message
// boxes, the enabling rules of its controls and the temporary instrument
// settings.
#include <system_error>
#include <thread>

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "measurement/MeasurementSession.h"
#include "settings/CommandPage.h"
#include "settings/FormSelectProbe.h"
#include "settings/FormSetting.h"
#include "settings/InfoPage.h"
#include "settings/ModePage.h"
#include "settings/SettingsHost.h"
#include "settings/SyncAssistPage.h"
#include "settings/WeightingPage.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/FormInfo.h"
#include "widgets/GuiStyle.h"
#include "widgets/IconType.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/ZeroCalInfoBox.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomSpinCtrlDouble.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxModalWindowManager.h"
#include "widgets/wxOpenFileButton.h"
#include "widgets/wxScanButton.h"
#include "widgets/wxSubTabButton.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

constexpr int kSerialReadTimeOut = 215;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

}  // namespace

// ---- remote-mode check ----

bool FormSetting::CheckRemoteModeWithDisable()
{
    // With no connected instrument there is nothing to ask, so the check passes at once.
    if (!Settings::IsUIStatusConnected)
        return true;
    // Events still run during the wait below, so a second action can get here before the first
    // check has ended. It gets false and starts no query of its own.
    if (remoteModeCheck.Busy())
        return false;
    remoteModeCheck.Begin();
    SettingsHost* main = MainWindow();
    const bool started = remoteModeCheck.StartQuery(sdk, [main](std::function<void()> body) {
        // Counted in the main window's session too: its close waits for the
        // thread before the wrapper goes.
        return main != nullptr ? main->StartCountedThread(std::move(body))
                               : RemoteModeCheck::StartDetached(std::move(body));
    });
    // Tm_DisableUI may grey the controls meanwhile.
    if (started)
        remoteModeCheck.WaitForAnswer(*remoteCheckTimer);

    // The flag tells whether the timer fired during the wait; a quick answer leaves the controls
    // untouched. After a late one they come back only if the instrument is still connected, but
    // the flag is cleared either way so the next check starts fresh.
    if (timerDisabledControls) {
        if (Settings::IsUIStatusConnected)
            ButtonStatus(true, 0);
        timerDisabledControls = false;
    }
    return remoteModeCheck.End();
}

// Greys the controls and leaves the flag as a note for CheckRemoteModeWithDisable, which turns
// them on again once its wait is over.
void FormSetting::Tm_DisableUI(wxTimerEvent&)
{
    ButtonStatus(false, 0);
    timerDisabledControls = true;
}

// ---- zero calibration and messages ----

bool FormSetting::PerformZeroCal(bool disable)
{
    if (disable)
        ButtonStatus(false, 0);
    const int code = ZeroCalWithInfoBox(*this, *sdk, zeroCalInfoWindow);
    if (disable)
        ButtonStatus(true, 0);
    // The remote mode is asked for again after the calibration, whatever its code. A code of 0
    // with the remote mode gone still gives false.
    const bool remote = sdk->CheckRemoteMode() != 0;
    return code == 0 && remote;
}

void FormSetting::ShowErrorMessage(wxString message)
{
    // Cancel stands for the state of the whole window. If the controls were already grey before
    // the call, they stay grey after the box.
    const bool reenable = cancelButton->IsEnabled();
    if (reenable)
        ButtonStatus(false, 0);
    // The case is recognised by its translated text, so the message must come from the same
    // catalogue key and arrive unchanged.
    if (message == Tr("MSG_FAILED_TO_RECONNECT_PROBE_MISSING")) {
        for (wxCustom2Button* button : {okButton, cancelButton, applyButton})
            button->SetPressed(false);
        okButton->SetEnabled(false);
    }
    {
        wxCustomMessageBox box(this, message, Tr("MSG_TITLE_SETTINGS"), IconType::Caution, Tr("MSG_CONF_OK"),
                               wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        box.SetPosition(Settings::PositionSettingsMessageBox);
        ShowMessage(box);
        Settings::PositionSettingsMessageBox = box.GetPosition();
    }
    if (reenable)
        ButtonStatus(true, 0);
}

void FormSetting::ShowSdkError(int code)
{
    // A read time-out ends here without a box. Any other value goes on to one, 0 included, so a
    // success code must not be passed in.
    if (code == kSerialReadTimeOut)
        return;
    wxString message;
    MX_SDK::MXSDK::GetSDKErrorMsg(code, message);
    ShowErrorMessage(message);
}

int FormSetting::ShowConfMessageWithDisable(wxString message, wxString title, bool disableOtherWindows)
{
    // Unlike ShowErrorMessage, this does not look at the state it finds: the controls are on
    // afterwards even if they were off before the call.
    ButtonStatus(false, 0);
    int answer = 16;
    {
        wxCustomMessageBox box(this, message, title, IconType::Warning, Tr("MSG_CONF_YES"), Tr("MSG_CONF_NO"),
                               wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        box.SetDisablesOtherWindows(disableOtherWindows);
        box.SetPosition(Settings::PositionSettingsMessageBox);
        answer = ShowMessage(box);
        Settings::PositionSettingsMessageBox = box.GetPosition();
    }
    ButtonStatus(true, 0);
    return answer;
}

// ---- enabling ----

void FormSetting::ButtonStatus(bool enable, int caller)
{
    okButton->SetEnabled(enable);
    cancelButton->SetEnabled(enable);
    if (enable) {
        // Apply returns to its remembered state instead of simply going on. With Apply on, a first
        // disable stores true, a second finds controlsEnabled false and stores nothing, and the
        // next enable turns Apply on again.
        applyButton->SetEnabled(applyWasEnabled);
    } else {
        // A second disable finds the controls off and keeps the first state.
        if (controlsEnabled)
            applyWasEnabled = applyButton->IsEnabled();
        applyButton->SetEnabled(false);
    }

    if (settingsMode != SettingsMode_DeviceSelection) {
        for (wxTopTabButton* tab : {settingTabButton, infoTabButton, commandTabButton})
            tab->SetEnabled(enable);
        modeSubTabButton->SetEnabled(enable);
        // For a box-type device without a probe, this tab, wfSubTabButton and the mode page keep
        // their state on both enable and disable. wfSubTabButton is also left alone when the main
        // window is colour-only.
        if (!Settings::IsBoxTypeDeviceWithoutProbeConnected)
            syncAssistSubTabButton->SetEnabled(enable);
        SettingsHost* main = MainWindow();
        const bool colourOnly = main != nullptr && main->IsColorTabOnly();
        if (!colourOnly && !Settings::IsBoxTypeDeviceWithoutProbeConnected)
            wfSubTabButton->SetEnabled(enable);
        if (!Settings::IsBoxTypeDeviceWithoutProbeConnected)
            m_modePage->ButtonStatus(enable);
        m_wfPage->ButtonStatus(enable);
    }

    // A sync-assist run (caller 1) keeps its page's own controls on.
    if (m_syncAssistPage)
        m_syncAssistPage->ButtonStatus(enable, caller);
    // A command run keeps its own controls as it set them.
    if (m_commandPage)
        m_commandPage->ButtonStatus(enable);

    m_infoPage->ButtonStatus(enable, !m_infoPage->deviceList.empty() && !m_infoPage->deviceChangeCheckActive);

    // Must follow the general enabling above, which may just have turned these tabs on; after a
    // failed device change they are switched off again.
    if (deviceChangeFailed && enable) {
        commandTabButton->SetEnabled(false);
        syncAssistSubTabButton->SetEnabled(false);
        wfSubTabButton->SetEnabled(false);
    }
    // Set only now, because the Apply branch above needs the previous value, and before
    // YieldEvents, during which handlers may call back into this window.
    controlsEnabled = enable;
    // OK of the device list also needs a selected row.
    if (enable)
        UpdateOkButton();
    Refresh();
    Update();
    YieldEvents(YieldForm::Safe);
}

void FormSetting::setDisableBtnApply()
{
    if (!m_modePage->BlankCommentBlocks())
        return;
    applyButton->SetEnabled(false);
    okButton->SetEnabled(false);
}

// ---- temporary instrument settings ----

void FormSetting::UpdateTemporarySetting(bool restore)
{
    if (sdk == nullptr || Settings::IsBoxTypeDeviceWithoutProbeConnected)
        return;
    if (restore) {
        if (!loadedStateRead)
            return;
        // The sync mode goes first, and if the instrument refuses it the rest is not written. The
        // external voltage follows only for loaded sync mode 2.
        if (sdk->setSyncMode(loadedSyncMode, loadedSyncValue) != 0)
            return;
        sdk->setAveragingTimes(loadedAveragingTimes);
        if (Settings::IsEXTVoltageSupported && loadedSyncMode == 2)
            sdk->setExtVoltage(loadedExtVoltage);
        if (Settings::IsIntegrationTimeSupported)
            sdk->setIntegrationMode(loadedIntegrationMode);
        return;
    }
    // Applies only while the sync-assist tab is selected. Averaging drops to 1 only after mode 4
    // with the page's frequency was accepted.
    if (syncAssistSubTabButton->IsSelected() &&
        sdk->setSyncMode(4, m_syncAssistPage->GetSyncAssistFreqSpin()->GetValue()) == 0)
        sdk->setAveragingTimes(1);
}

}  // namespace Chroma
