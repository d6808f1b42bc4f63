// The probe button (another probe of the body, with the settings carried
// over), the question after a reconnection whether the previous probe's
// settings are sent again, and the probe number the shutter calls take.
//
// Every send runs as a task of its own through the runner, one after
// another; the probe switch and the read-back run on the GUI thread.
#include <wx/intl.h>

#include "core/AppConfig.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/IconType.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxSelectProbeButton.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// Only this answer takes the resend branch in ApplyPreviousProbeSetting; whatever else the box
// returns is handled as a No.
constexpr int kYes = 4;

bool OnJeitaOrWaveformTab(MainTab tab) { return tab == MainTabJEITA || tab == MainTabWaveform; }

// Uses find instead of the index operator, so asking does not create the series. A missing series
// 1 counts the same as one without samples.
bool LuminanceSeriesEmpty(const MX_SDK::WaveformData& store)
{
    const auto series = store.data.find(1);
    return series == store.data.end() || series->second.empty();
}

// Series with no samples yet take the circuit now selected; true then.
bool EmptySeriesTookCircuit(MeasurementSession& session, int circuit)
{
    // A series that holds samples keeps the circuit already recorded with it, because changing it
    // would mislabel those samples.
    return session.WAVEFORMList.Update([circuit](auto&, WaveformSamples& series) {
        if (!LuminanceSeriesEmpty(series.raw))
            return false;
        series.raw.circuit = circuit;
        return true;
    });
}

// Reads the whole configuration, changes one entry and stores it back, so the other settings
// survive. The done flag then keeps the start-up LoadWF in OnSelectProbe_Click and Reconnect from
// running.
void RecordDefaultWeightingFactor()
{
    SettingsWindowConfig config = AppConfig::GetSettingsWindowConfig();
    config.SetWeightingFactorSetting("DEFAULT");
    AppConfig::SetSettingsWindowConfig(config);
    Settings::IsWeightingFactorStartupDone = true;
}

}  // namespace

// The box flag is tested first, so it wins over a number left from an earlier selection. Otherwise
// -1 becomes 1 and other numbers pass through: a selection of 3 gives 3.
int FormMain::GetConnectedProbeNo() const
{
    if (Settings::IsBoxTypeDeviceWithoutProbeConnected)
        return -1;
    return selectedBodyProbeNo == -1 ? 1 : selectedBodyProbeNo;
}

// Records the number only; neither the instrument nor currentProbeNo is touched.
void FormMain::UpdateSelectedBodyProbe(int probeNo) { selectedBodyProbeNo = probeNo; }

void FormMain::OnSelectProbe_Click(wxMouseEvent& event)
{
    event.Skip();
    if (!selectProbeButton->IsPressedDown())
        return;
    selectProbeButton->SetPressed(false);

    Device record;
    record.probeNo = selectedBodyProbeNo;
    // The controls come back before the result is looked at, so the early return below leaves them
    // usable. The lost-instrument state has to follow, or the switch-on would cover it.
    BtnStatus(false, kBtnProbeSelectionWindow, false);
    const bool confirmed = GetSelectedBodyProbe(record);
    BtnStatus(true, kBtnProbeSelectionWindow, false);
    if (!Settings::IsUIStatusConnected)
        BtnStatus(false, kBtnInstrumentLost, false);
    if (!confirmed || !CheckRemoteModeWithDisable())
        return;

    // With probe 2 selected, choosing 2 only refreshes the device state, -1 clears the selection
    // without a switch call, and 3 goes through SelectBodyProbe(3). Taking -1 out first matters,
    // since the cast to unsigned would turn it into a huge number.
    const int chosen = record.probeNo;
    if (chosen == selectedBodyProbeNo) {
        // Nothing to switch.
    } else if (chosen == -1) {
        selectedBodyProbeNo = -1;
        currentProbeNo = -1;
        settingsButton->SetEnabled(true);
        SetProbeNoStatus("-");
        SetProbeTypeStatus("-");
        SetProbeSerialNoStatus("-");
        GetDeviceSetting();
    } else if (sdk->SelectBodyProbe(static_cast<unsigned>(chosen)) != 0) {
        // Both probe numbers still name the former probe here, as they are written only after a
        // successful switch.
        ShowErrorMessage(wxGetTranslation("MSG_ERR_APP_SELECT_PROBE_FAIL"), wxGetTranslation("MSG_TITLE_APP"));
    } else {
        SwitchToBodyOnlyState(false, false);
        // Both numbers are set before the settings are sent and read back, so whatever runs during
        // the wait already sees the new probe.
        selectedBodyProbeNo = chosen;
        currentProbeNo = chosen;
        RunAsyncAndYieldWhileWaiting([this] { ProbeSetting::ApplyProbeSetting(sdk, probeSetting, false, false); });
        GetDeviceSetting();
        ShowInfoMessage(wxGetTranslation("MSG_APP_NEW_PROBE"), wxGetTranslation("MSG_TITLE_APP"));
        // The removal flag is checked here because the instrument may have gone during the send or
        // while the message was up.
        if (!Settings::IsBoxTypeDeviceWithoutProbeConnected && Settings::IsWeightingFactorStartup &&
            !Settings::IsWeightingFactorStartupDone && !isDeviceRemoved && OnJeitaOrWaveformTab(selectedTab)) {
            BtnStatus(false, kBtnTabSwitch, false);
            LoadWF();
            BtnStatus(true, kBtnTabSwitch, false);
        }
    }
    UpdateDeviceState(false, false);
}

// A Yes sends the kept settings to the instrument again; another answer puts the weighting factor,
// the shutter and the circuit back to their defaults. Most paths then meet at the end, where empty
// series take the circuit.
void FormMain::ApplyPreviousProbeSetting(bool sameDevice)
{
    // The same instrument decides first. Otherwise the text depends on a flag stored at the end of
    // an earlier call, so it still describes the previous probe.
    const char* key = sameDevice                                 ? "MSG_CONF_APPLY_PREVIOUS_PROBE_SETTING_SAME_DEVICE"
                      : ProbeSetting::isOldProbeFWMultiCHSupport ? "MSG_SETTINGS_DEVICE_CHANGED_UPDATE"
                                                                 : "MSG_CONF_APPLY_PREVIOUS_PROBE_SETTING";
    SetEnabledTopWindow(false);
    int answer = 0;
    {
        // The inner block destroys the box before the sub-window is enabled again.
        wxCustomMessageBox box(GetTopWindow(), wxGetTranslation(key), wxGetTranslation("MSG_TITLE_SETTINGS"),
                               IconType::Warning, wxGetTranslation("MSG_CONF_YES"), wxGetTranslation("MSG_CONF_NO"),
                               wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        answer = ShowMessageWithDisable(box);
    }
    SetEnabledTopWindow(true);

    if (answer == kYes) {
        if (!Settings::IsBoxTypeDeviceWithoutProbeConnected) {
            BtnStatus(false, kBtnPreviousProbeSettings, false);
            isPreviousProbeSettingApplied = true;
            RunAsyncAndYieldWhileWaiting([this] { ProbeSetting::ApplyProbeSetting(sdk, probeSetting, true, true); });
            RunAsyncAndYieldWhileWaiting(
                [this] { return ProbeSetting::ApplyWeightingFactorSetting(sdk, probeSetting); });
            const int unitResult =
                RunAsyncAndYieldWhileWaiting([this] { return sdk->setBrightnessUnit(probeSetting.brightnessUnit); });
            BtnStatus(true, kBtnPreviousProbeSettings, false);
            if (unitResult != 0)
                ShowErrorMessage(wxGetTranslation("MSG_ERR_SETTINGS_LUMINANCE_UNIT_INVALID"),
                                 wxGetTranslation("MSG_TITLE_APP"));
            if (conditions().JEITAModeSelected == 1 && probeSetting.syncMode == 2)
                jeitaTab().FixedFreqSelected(false);
            // Mode and probe number are worked out here and copied into the task, which therefore
            // does not read them while the window may change them.
            const int closeShutter = Settings::GetShutterMode() ? 1 : 0;
            const int probe = GetConnectedProbeNo();
            RunAsyncAndYieldWhileWaiting(
                [this, closeShutter, probe] { return sdk->setShutterMode(closeShutter, probe); });
        }
    } else {
        waveformTab().ResetWaveformSensitivityWF();
        // Cleared before the send below, because the task reads probeSetting when it runs and has
        // to find flag 0.
        probeSetting.weightingFactor.flag = 0;
        Settings::IsShutterClose = false;
        conditions().ColorShutterMode = 0;
        const int probe = GetConnectedProbeNo();
        RunAsyncAndYieldWhileWaiting([this, probe] { return sdk->setShutterMode(0, probe); });
        RunAsyncAndYieldWhileWaiting([this] { return ProbeSetting::ApplyWeightingFactorSetting(sdk, probeSetting); });
        if (!Settings::IsBoxTypeDeviceWithoutProbeConnected)
            RecordDefaultWeightingFactor();

        const int circuit = colorOnlyProbe ? 0 : 1;
        // Going from circuit 0 to 1 sets the mark, staying on 1 does not. It is lowered again once
        // handled, otherwise the next ApplySettings would run ApplyCircuitChange for it.
        _circuitChanged = circuit != conditions()._circuit;
        conditions()._circuit = circuit;
        if (_circuitChanged) {
            if (Settings::IsMX9ADevice)
                ResetSamplingFieldsForCircuit(true);
            _circuitChanged = false;
        }

        // Only colour-only probes and box-type instruments get past this block to the radio reset
        // below.
        if (!colorOnlyProbe && !Settings::IsBoxTypeDeviceConnected) {
            if (EmptySeriesTookCircuit(session(), conditions()._circuit)) {
                conditions()._waveform_last_circuit = conditions()._circuit;
                waveformTab().RedrawWaveformGraphs(false);
            }
            return;
        }
        // The frequency-resolution mode of the JEITA/VESA tab.
        jeitaTab().SetJEITAModeRadios(0);
    }

    if (EmptySeriesTookCircuit(session(), conditions()._circuit)) {
        conditions()._waveform_last_circuit = conditions()._circuit;
        waveformTab().RedrawWaveformGraphs(true);
    }
    // Stored for the choice of the question's text at the next call.
    ProbeSetting::isOldProbeFWMultiCHSupport = sdk->IsVersionFirmwareMultiCHSupported();
}

}  // namespace Chroma
