// Applying the window's settings: connecting the chosen instrument or probe,
// the questions that would discard results, the instrument writes (one task
// at a time) and the program's own run-time settings.
#include <cstring>

#include <wx/choice.h>

#include "core/AppConfig.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/MainTab.h"
#include "core/ProbeSetting.h"
#include "core/Settings.h"
#include "measurement/MeasurementSession.h"
#include "settings/CommandPage.h"
#include "settings/FormSetting.h"
#include "settings/InfoPage.h"
#include "settings/ModePage.h"
#include "settings/SettingsHost.h"
#include "settings/SyncAssistPage.h"
#include "settings/WeightingPage.h"
#include "tabs/jeita/JeitaTab.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"

namespace Chroma {

namespace {

using Device = MX_SDK::tagMXSDK2DeviceDataExpanded;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// Reads at most 8 bytes of the record's serial, stopping early at a terminator, so a serial that
// fills the field without one is not read past its end.
wxString RecordSerial(const Device& d) { return wxString(d.serialNo, wxConvLibc, strnlen(d.serialNo, 8)); }

bool IsMainBody(const Device& d) { return d.probeType == MX_SDK::kBodyWithProbePorts; }

// True when the stored waveform has samples under key 1. The lookup uses find, so a missing series
// counts as no values and nothing is inserted while the list is read.
bool HasWaveformValues(SettingsHost* main)
{
    MeasurementSession& session = main->session();
    return session.WAVEFORMList.Read([](const auto&, const WaveformSamples& wave) {
        const auto series = wave.raw.data.find(1);
        return series != wave.raw.data.end() && !series->second.empty();
    });
}

}  // namespace

// Works in stages: the device-selection window only connects and returns early; the settings
// window validates, asks, connects, then writes to the instrument and to the program's settings.
// The order matters because the questions that can stop the apply come before the writes, and the
// writes depend on which instrument and probe ended up connected.
bool FormSetting::ApplySettings(bool)
{
    Device record = m_infoPage->SelectedRecord();
    // An empty serial marks a record without an instrument and gives the id -1. The settings
    // branch below compares this id with connectedDeviceId to decide whether the instrument
    // changes, so it must be set first.
    m_infoPage->deviceIdRef = record.serialNo[0] == '\0' ? -1 : record.deviceID;
    const bool mainBody = IsMainBody(record);
    const wxString serial = RecordSerial(record);

    if (settingsMode == SettingsMode_DeviceSelection) {
        // With nothing in the list there is nothing to connect, and the pass still counts as a
        // success.
        if (m_infoPage->GetDeviceChoice()->IsEmpty())
            return ApplySucceeded();
        // The probe check runs only after a successful connection. If either part fails, control
        // falls through to the device-change sequence and a second connection attempt, this time
        // with false as the last argument.
        if (m_infoPage->ConnectToSelectedDevice(record, true) &&
            !m_infoPage->UserPerformedIllegalProbeChange(true, mainBody, serial, m_infoPage->chosenProbeSerial)) {
            // A probe number of -1 means no probe, so the caller gets an empty serial even if
            // chosenProbeSerial still holds text.
            m_infoPage->probeSerialRef = m_infoPage->probeNoRef == -1 ? wxString() : m_infoPage->chosenProbeSerial;
            return ApplySucceeded();
        }
        m_infoPage->chosenDeviceSerial = m_infoPage->probeNoRef == -1 ? wxString() : serial;
        deviceReconnected = true;
        if (!m_infoPage->UnexpectedDeviceChangeCheckSequence(record)) {
            m_infoPage->deviceChangeCheckActive = false;
            return false;
        }
        if (!m_infoPage->ConnectToSelectedDevice(record, false)) {
            ShowErrorMessage(Tr("MSG_ERR_SETTINGS_CONNECT_DEVICE_FAIL"));
            cancelInProgress = okInProgress = false;
            return false;
        }
        m_infoPage->probeSerialRef = m_infoPage->probeNoRef == -1 ? wxString() : m_infoPage->chosenProbeSerial;
        return ApplySucceeded();
    }
    if (settingsMode != SettingsMode_Settings)
        return ApplySucceeded();

    // Without a live connection the apply stops silently, before any question is asked or value
    // read.
    if (sdk == nullptr || !sdk->isDeviceConnected())
        return false;
    // Comes before ValidateSettings, so the sync-assist questions are settled before the pages'
    // values are collected into setting.
    m_syncAssistPage->ConfirmThenSetSyncAssistSetting();
    ProbeSetting setting;
    // The flicker question is asked only once the entries were accepted; a refused value ends the
    // apply first.
    if (!ValidateSettings(setting) || !ConfirmFlickerStdSetting())
        return false;

    SettingsHost* main = MainWindow();
    // Shared ending of the failed connection paths in the settings window. The flag is set before
    // the page check runs.
    auto lost = [this] {
        deviceChangeFailed = true;
        CheckDeviceDisconnectedState();
    };
    auto connectError = [this] { ShowErrorMessage(Tr("MSG_ERR_SETTINGS_CONNECT_DEVICE_FAIL")); };
    // Answering no keeps the instrument's probe settings: the flicker
    // circuit and the original weighting factor are what it then runs with.
    auto keepCircuitOne = [main] {
        if (main != nullptr)
            main->ChooseMeasuringCircuit(1);
    };

    // Cleared at the start of each settings apply, so a failure from an earlier attempt does not
    // carry over into this one.
    deviceChangeFailed = false;
    bool reconnected = false;
    // Same instrument id as the one connected, but the probe check reports a change: the
    // connection has to be rebuilt before the settings can be sent. The connection is closed
    // before the device-change sequence runs; with an empty device list both are skipped and only
    // the reconnection is tried.
    if (m_infoPage->connectedDeviceId == m_infoPage->deviceIdRef &&
        m_infoPage->UserPerformedIllegalProbeChange(true, mainBody, serial, m_infoPage->chosenProbeSerial)) {
        if (!m_infoPage->GetDeviceChoice()->IsEmpty()) {
            deviceReconnected = true;
            sdk->Close(false, false, true);
            if (!m_infoPage->UnexpectedDeviceChangeCheckSequence(record)) {
                m_infoPage->deviceChangeCheckActive = false;
                lost();
                return false;
            }
        }
        if (!m_infoPage->ConnectToSelectedDevice(record, false)) {
            connectError();
            lost();
            cancelInProgress = okInProgress = false;
            return false;
        }
        reconnected = true;
    }
    // deviceReconnected is a member reset only near the end of a successful settings apply, so a
    // retry after a failed reconnection still sends the weighting factor. The local reconnected
    // covers the empty-list path, which leaves the member alone.
    bool applyWeighting = deviceReconnected || reconnected;

    // full decides whether the probe settings are written. Unchanged probe: true. From probe 1 to
    // 2: the user is asked, yes gives true and no gives false. From no probe (-1) to 2, or from a
    // probe to none: false without a question.
    bool full = true;
    if (m_infoPage->connectedDeviceId == m_infoPage->deviceIdRef) {
        if (m_infoPage->IsBodyProbeChanged() && m_infoPage->probeNoRef != -1) {
            full = false;
            if (m_infoPage->connectedProbeNo != -1) {
                if (ShowConfMessage(Tr("MSG_SETTINGS_DEVICE_CHANGED"), Tr("MSG_TITLE_SETTINGS"), true) == 4) {
                    full = true;
                } else {
                    keepCircuitOne();
                    sdk->SetOriginalFSF();
                }
            }
            // Runs whichever way the question was answered: a no refuses the sending of the
            // settings, not the change of probe.
            if (!m_infoPage->ConnectToSelectedBodyProbe(m_infoPage->probeNoRef)) {
                connectError();
                m_infoPage->deviceChangeCheckActive = false;
                lost();
                cancelInProgress = okInProgress = false;
                return false;
            }
        } else if (m_infoPage->IsBodyProbeChanged()) {
            full = false;
        }
    } else {
        // Stored flicker and waveform results are put at stake only when the new instrument's
        // series differs from the current one. Declining either question returns before the
        // connection is touched and keeps the window open.
        if (record.secondSeries != Settings::IsMX9ADevice && main != nullptr) {
            if (!main->IsFlickerTabEmpty()) {
                const char* key = Settings::FlickerStandards == "VESA" ? "MSG_CONF_VESA_DEVICE_CHANGED_CLEAR"
                                                                       : "MSG_CONF_JEITA_DEVICE_CHANGED_CLEAR";
                if (ShowConfMessage(Tr(key), Tr("MSG_TITLE_SETTINGS"), true) != 4)
                    return false;
                main->jeitaTab().Clear_JEITAData();
            }
            if (HasWaveformValues(main)) {
                if (ShowConfMessage(Tr("MSG_CONF_WAVEFORM_DEVICE_CHANGED_CLEAR"), Tr("MSG_TITLE_SETTINGS"), true) != 4)
                    return false;
                main->waveformTab().Clear_WAVEFORMData();
            }
        }
        // The trigger reply target is dropped before the instrument is switched, and again after
        // the connection is made.
        m_commandPage->ForgetTrigger();
        sdk->SetTrgrMeasReplyCallback(nullptr, nullptr);
        // A no does not cancel the change of instrument. It selects circuit 1, marks the
        // weighting-factor startup as done and leaves full false, so the new instrument is
        // connected but not sent the probe settings.
        const bool yes = ShowConfMessage(Tr("MSG_SETTINGS_DEVICE_CHANGED"), Tr("MSG_TITLE_SETTINGS"), true) == 4;
        if (yes) {
            applyWeighting = true;
        } else {
            keepCircuitOne();
            Settings::IsWeightingFactorStartupDone = true;
            if (main != nullptr)
                main->waveformTab().ResetWaveformSensitivityWF();
        }
        // The first attempt passes true; if it fails, or the probe check objects, the connection
        // is closed, the device-change sequence runs and a second attempt passes false. Only the
        // failure of that second attempt shows the connection error.
        const bool connected = m_infoPage->ConnectToSelectedDevice(record, true);
        if (!connected || reconnected ||
            m_infoPage->UserPerformedIllegalProbeChange(false, mainBody, serial, m_infoPage->chosenProbeSerial)) {
            sdk->Close(false, false, true);
            deviceReconnected = true;
            if (!m_infoPage->UnexpectedDeviceChangeCheckSequence(record)) {
                m_infoPage->deviceChangeCheckActive = false;
                lost();
                return false;
            }
            if (!m_infoPage->ConnectToSelectedDevice(record, false)) {
                connectError();
                if (main != nullptr)
                    main->ForceDisconnectDevice();
                m_infoPage->deviceChangeCheckActive = false;
                lost();
                cancelInProgress = okInProgress = false;
                return false;
            }
        }
        // The opened serials follow the chosen ones only here, after a connection has succeeded,
        // so a failed change leaves them describing the earlier instrument.
        m_infoPage->openedProbeSerial = m_infoPage->chosenProbeSerial;
        m_infoPage->openedDeviceSerial = m_infoPage->chosenDeviceSerial;
        m_commandPage->ForgetTrigger();
        sdk->SetTrgrMeasReplyCallback(nullptr, nullptr);
        Settings::IsIntegrationTimeSupported = sdk->IsIntegrationTimeSupported();
        full = yes;
    }
    // PerformApplySettings reads this after its reload to decide whether to put the
    // weighting-factor flags back.
    probeSettingsApplied = full;

    // Worked out after the connecting steps, which can change the probe. No probe on a box-type
    // device gives -1; otherwise an unnumbered probe (-1) becomes 1, and a numbered one, say 3,
    // stays 3.
    const int shutterProbe = Settings::IsBoxTypeDeviceWithoutProbeConnected
                                 ? -1
                                 : (m_infoPage->connectedProbeNo == -1 ? 1 : m_infoPage->connectedProbeNo);
    // The shutter mode is read when the lambda is called, not when it is defined, so both branches
    // below set IsShutterClose before calling it.
    auto writeShutter = [this, shutterProbe] {
        const int close = Settings::GetShutterMode() ? 1 : 0;
        RunAsyncAndYieldWhileWaiting([this, close, shutterProbe] { return sdk->setShutterMode(close, shutterProbe); });
    };
    if (full) {
        const int circuit = m_modePage->ChosenCircuit();
        if (main != nullptr) {
            main->ChooseMeasuringCircuit(circuit);
            main->UpdateDisplayMode();
        }
        MX_SDK::MXSDK* wrapper = sdk;
        // The task holds setting by reference, which relies on this call returning only after the
        // task has finished. The same holds for the two writes that follow.
        RunAsyncAndYieldWhileWaiting(
            [wrapper, &setting] { ProbeSetting::ApplyProbeSetting(wrapper, setting, true, false); });
        // A non-zero result shows a message but does not stop the apply; the remaining settings
        // are still written.
        if (RunAsyncAndYieldWhileWaiting(
                [wrapper, &setting] { return ProbeSetting::ApplyLuminanceSetting(wrapper, setting); }) != 0)
            ShowErrorMessage(Tr("MSG_ERR_SETTINGS_LUMINANCE_UNIT_INVALID"));
        // Sent only after a reconnection or an accepted change of instrument. An ordinary apply to
        // the same connected instrument skips it.
        if (applyWeighting)
            RunAsyncAndYieldWhileWaiting(
                [wrapper, &setting] { return ProbeSetting::ApplyWeightingFactorSetting(wrapper, setting); });
        if (record.secondSeries) {
            // Opening the shutter must come before IsShutterOpen is read below, so that the stored
            // flag and the value written reflect it.
            if (main != nullptr && main->GetSelectedTab() != 0 && m_modePage->IsFlickerCircuitChosen())
                m_modePage->OpenShutter();
            Settings::IsShutterClose = !m_modePage->IsShutterOpen();
            writeShutter();
        }
        RunAsyncAndYieldWhileWaiting([wrapper] { return wrapper->saveSessionMemoryChannelNo(); });
    } else {
        Settings::IsShutterClose = false;
        if (main != nullptr)
            main->ResetColorShutterMode();
        // The instrument just connected decides: the program's MX-9A flag
        // still describes the one before.
        if (record.secondSeries)
            writeShutter();
    }

    m_infoPage->ApplyDateSetting();
    Settings::FlickerStandards = m_modePage->ChosenFlickerStandard();
    // SelectCurrentDevice may pick a probe by itself. If none was chosen before (-1) and it now
    // reports, say, 1, both numbers go back to -1, so the choice of no probe survives.
    const int probeBefore = m_infoPage->probeNoRef;
    m_infoPage->SelectCurrentDevice();
    if (probeBefore == -1 && m_infoPage->probeNoRef != -1) {
        m_infoPage->probeNoRef = -1;
        m_infoPage->connectedProbeNo = -1;
    }
    deviceReconnected = false;
    return ApplySucceeded();
}

// The path recorded here is what SaveAppConfig stores later when a custom weighting factor is
// loaded and the revert was confirmed. It returns true so that callers can end with it directly.
bool FormSetting::ApplySucceeded()
{
    m_wfPage->wfAppliedPath = m_wfPage->GetWfPreviewPathText()->GetValue();
    m_wfPage->settingsApplied = true;
    m_infoPage->deviceChangeCheckActive = false;
    return true;
}

// Applies, lets the main window take over the new settings, then reloads the pages from the
// instrument so that they show what it holds. settingsApplying stays set through the reload and is
// cleared both on success and when ApplySettings refuses.
bool FormSetting::PerformApplySettings()
{
    ButtonStatus(false, 0);
    if (sdk == nullptr || !sdk->CheckRemoteMode())
        return false;
    settingsApplying = true;
    if (!ApplySettings(false)) {
        settingsApplying = false;
        ButtonStatus(true, 0);
        return false;
    }
    if (settingsMode == SettingsMode_Settings)
        m_syncAssistPage->UpdateDeviceMode(true);
    if (SettingsHost* main = MainWindow()) {
        main->ApplySettings(true);
        // Read after the main window has applied its settings, since the next check uses this
        // number to clear the flag for a missing probe.
        m_infoPage->connectedProbeNo = main->getSelectedProbe();
    }
    if (Settings::IsBoxTypeDeviceWithoutProbeConnected && m_infoPage->connectedProbeNo != -1)
        Settings::IsBoxTypeDeviceWithoutProbeConnected = false;

    // Saved before OnLoadSetting and restored after it when the probe settings were sent, so the
    // reload does not lose the state of the user's file choice.
    const bool attempted = m_wfPage->wfFileSelected;
    const bool loaded = m_wfPage->wfFileLoaded;
    OnLoadSetting();
    if (probeSettingsApplied) {
        m_wfPage->wfFileSelected = attempted;
        m_wfPage->wfFileLoaded = loaded;
    }
    if (m_wfPage->GetWfRadio(false)->GetValue())
        m_wfPage->ShowOriginalProfile();
    // The probe went: its pages need it. (The main window reports no probe
    // kind without a flicker circuit, so that second rule has nothing to read.)
    const bool onSubPage = GetShownSubPage() == SubPageWf || GetShownSubPage() == SubPageSyncAssist;
    if (Settings::IsBoxTypeDeviceWithoutProbeConnected && GetShownPage() == PageSetting && onSubPage)
        SwitchSubTabTo(kModeSubTabId);
    SaveAppConfig(true);
    settingsApplying = false;
    applyWasEnabled = false;
    ButtonStatus(true, 0);
    okButton->SetFocus();
    return true;
}

// Asks only when the standard differs from the loaded one and flicker results exist. Going from
// JEITA to VESA with results present asks once: a yes makes VESA the loaded standard, so the next
// apply is silent, while a no keeps JEITA and the question returns.
bool FormSetting::ConfirmFlickerStdSetting()
{
    const wxString chosen = m_modePage->ChosenFlickerStandard();
    SettingsHost* main = MainWindow();
    if (chosen != loadedFlickerStandard && main != nullptr && !main->IsFlickerTabEmpty()) {
        const wxString text = CatalogFormat::FormatText("MSG_SETTINGS_FLICKER_STD_CONF_APPLY", loadedFlickerStandard);
        if (ShowConfMessage(text, Tr("MSG_TITLE_SETTINGS"), true) != 4)
            return false;
    }
    loadedFlickerStandard = chosen;
    return true;
}

// The box opens where the previous one was left, and its position is stored after it closes.
int FormSetting::ShowConfMessage(wxString message, wxString title, bool disableOthers)
{
    wxCustomMessageBox box(this, message, title, IconType::Warning, Tr("MSG_CONF_YES"), Tr("MSG_CONF_NO"),
                           wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    box.SetDisablesOtherWindows(disableOthers);
    box.SetPosition(Settings::PositionSettingsMessageBox);
    const int answer = ShowMessage(box);
    Settings::PositionSettingsMessageBox = box.GetPosition();
    return answer;
}

void FormSetting::SaveAppConfig(bool fromApply)
{
    SettingsWindowConfig config = AppConfig::GetSettingsWindowConfig();
    if (m_syncAssistPage->GetSyncAssistSamplingText() != nullptr)
        config.SetSamplingNumber(m_syncAssistPage->GetSyncAssistSamplingText()->GetValue());
    // The USER or DEFAULT choice is stored only by an apply, and only when no weighting-factor
    // startup is pending. Otherwise the stored choice stays as it was and only the path and
    // sampling number are updated.
    const bool writeSetting =
        fromApply && (!Settings::IsWeightingFactorStartup || Settings::IsWeightingFactorStartupDone);
    if (sdk != nullptr && sdk->IsWeightingFactorCustom()) {
        config.SetWeightingFactorFilepath(m_wfPage->wfRevertConfirmed ? m_wfPage->wfAppliedPath
                                                                      : sdk->GetLoadedWFFilename());
        if (writeSetting)
            config.SetWeightingFactorSetting("USER");
    } else {
        config.SetWeightingFactorFilepath(m_wfPage->GetWfPreviewPathText()->GetValue());
        if (writeSetting)
            config.SetWeightingFactorSetting("DEFAULT");
    }
    // Checked against the resulting choice, whether just set or kept from before: DEFAULT never
    // keeps a file path, even if one was filled in above.
    if (config.GetWeightingFactorSetting() == "DEFAULT")
        config.SetWeightingFactorFilepath(wxString());
    AppConfig::SetSettingsWindowConfig(config);
}

}  // namespace Chroma
