// What the connected instrument reports, turned into the main window's
// state: capability flags, measuring circuit, the series' settings sections,
// and the texts of the status strip, the device panel and the probe button.
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "core/AppConfig.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/MainWindowConfig.h"
#include "core/Settings.h"
#include "mainwindow/DeviceStatusTexts.h"
#include "mainwindow/FormMain.h"
#include "widgets/IconType.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxDeviceInfoPanel.h"
#include "widgets/wxSelectProbeButton.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// These two numbers matter for probe types 800 and 801: UpdateDeviceState replaces mode 4 by mode
// 3 when such a probe reports it.
constexpr int kAveragingAuto = 3;
constexpr int kAveragingUnsupported = 4;

// The warning box before data of the other series are cleared.
void ShowSeriesChangeBox(FormMain& window, const DeviceStatusTexts::BoxTexts& texts)
{
    // The box informs and does not ask. Its result is dropped, and the callers clear the data once
    // it has closed.
    wxCustomMessageBox box(&window, texts.message, texts.title, IconType::Warning, Tr("MSG_CONF_OK"), wxString(),
                           wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    window.ShowMessageWithDisable(box);
}

int WeightingSelection(wxChoice* choice)
{
    // A null choice and a choice without a selection both give 0, so wxNOT_FOUND (-1) reaches
    // neither the settings sections nor WaveformFilterSelected.
    const int index = choice != nullptr ? choice->GetSelection() : 0;
    return index == wxNOT_FOUND ? 0 : index;
}

}  // namespace

// ---- Examining the instrument --------------------------------------------------

bool FormMain::UpdateDeviceState(bool keepControls, bool skipConfigSave)
{
    // Must be taken first, because Settings::IsMX9ADevice is rewritten twice below. The
    // comparisons with this copy decide whether JEITA and waveform data are cleared and which
    // series' section receives the values on screen.
    const bool previousSeries = Settings::IsMX9ADevice;

    Settings::IsVRRSupported = sdk->IsVRRSupported();
    vrrTab().updateVRRControlState(!Settings::IsVRRSupported);

    // Starts from the state with a probe attached. The branches below switch to body-only again
    // where it applies, and those calls pass false for keepButtons even when keepControls is true.
    SwitchToBodyOnlyState(false, keepControls);
    colorOnlyProbe = false;

    // SetCurrentSerial raises this flag. It is lowered at the end of this method, so a failed
    // probe type read, which returns early, leaves it raised.
    const bool newDevice = Settings::IsNewDeviceConnected;
    if (newDevice) {
        const bool mx9 = sdk->IsMX9ADevice();
        // Assigned for a new device alone, so between connections it keeps its old value. That is
        // why the restore step further down tests newDevice as well.
        isSeriesChanged = previousSeries != mx9;
        if (isSeriesChanged)
            waveformTab().deviceModelChanged = true;
        if (mx9)
            sdk->SetCutoffFrequencyMode(0, 0);
        if (isSeriesChanged) {
            // The series connected before keeps its waveform and VRR settings
            // in its own sections.
            const int filter = WeightingSelection(waveformTab().waveformWeightingFactorCmb);
            int samplingNumber = 0;
            // When the box yields no valid number, the last entry of its list is taken instead.
            // The IsEmpty test matters because GetCount() - 1 is no valid index for an empty list.
            if (!waveformTab().GetWaveformSamplingNumberCmb(samplingNumber) &&
                waveformTab().waveformSamplingNumberCmb != nullptr &&
                !waveformTab().waveformSamplingNumberCmb->IsEmpty()) {
                long last = 0;
                waveformTab()
                    .waveformSamplingNumberCmb->GetString(waveformTab().waveformSamplingNumberCmb->GetCount() - 1)
                    .ToCLong(&last);
                samplingNumber = static_cast<int>(last);
            }
            // With skipConfigSave the values of the series being left are not written, but the
            // switch to the new series still goes on.
            if (!skipConfigSave) {
                // The section is chosen by previousSeries and not by mx9, since the values on
                // screen belong to the series being left. The stored section is passed in together
                // with them.
                WaveformTabConfig section =
                    previousSeries ? AppConfig::GetWaveformTabConfig9A() : AppConfig::GetWaveformTabConfig();
                section = MainWindowConfig::WaveformSectionToSave(
                    section,
                    waveformTab().waveformSyncCheckBox != nullptr && waveformTab().waveformSyncCheckBox->GetValue(),
                    waveformTab().waveformLowPassText != nullptr ? waveformTab().waveformLowPassText->GetValue()
                                                                 : wxString(),
                    static_cast<tagWaveformSensor>(waveformTab().waveformSensor), previousSeries, filter,
                    samplingNumber);
                if (previousSeries)
                    AppConfig::SetWaveformTabConfig9A(section);
                else
                    AppConfig::SetWaveformTabConfig(section);
                if (Settings::IsVRRSupported) {
                    const VRRTabConfig vrr = MainWindowConfig::VRRSectionToSave(
                        vrrTab().vrrSamplingFreqText->GetValue(), vrrTab().vrrMeasureTimeText->GetValue(),
                        vrrTab().vrrTrendWindowText->GetValue(), WeightingSelection(vrrTab().vrrWeightingFactorCmb));
                    // The naming runs opposite to the waveform sections. For VRR the plain name
                    // belongs to the 9A series and the suffix 7 to the other one, while for
                    // waveform the plain name is the other series and 9A has the suffix. The
                    // restore step below relies on the same pairing.
                    if (previousSeries)
                        AppConfig::SetVRRTabConfig(vrr);
                    else
                        AppConfig::SetVRRTabConfig7(vrr);
                }
            }
            // Set ahead of SelectWaveformLayout, which picks the controls by this flag. The
            // assignment after the body check below may still change it to false.
            Settings::IsMX9ADevice = mx9;
            // Manual axis limits of the three spectrum scales were chosen for the other series'
            // data, so each scale returns to automatic on all three axes.
            for (int kind = 0; kind < 3; ++kind) {
                AxisScale& scale = waveformTab().svmSpectrumAxisScales[kind];
                scale.isAutoX = scale.isAutoY1 = scale.isAutoY2 = true;
            }
            if (!mx9)
                waveformTab().waveformSVMSpectrumAmplitude = 2;
        }
    }
    // The aliases name the controls of the model connected now, also when
    // the window was built while that model's series was already known.
    waveformTab().SelectWaveformLayout(Settings::IsMX9ADevice);

    // At this point the flag differs from previousSeries through the assignment in the
    // series-change branch above, so a reconnected instrument of the same series keeps its JEITA
    // data.
    if (jeitaTabVisited && Settings::IsMX9ADevice != previousSeries) {
        if (jeitaTab().jeitaDataGrid != nullptr && jeitaTab().jeitaDataGrid->GetNumberRows() > 0) {
            ShowSeriesChangeBox(
                *this, DeviceStatusTexts::JEITASeriesChangeBox(Settings::FlickerStandards, GetSelectedTabString()));
            jeitaTab().Clear_JEITAData();
        }
        // Stands outside the row check, so the JEITA selection is reset after a series change even
        // when the grid was empty and no box appeared.
        if (conditions().JEITAModeSelected == 1)
            jeitaTab().update_JEITA_Checked(true, false, false);
    }

    // Read after SelectWaveformLayout, so this is the selection in the controls of the model
    // connected now, unlike the filter saved above.
    conditions().WaveformFilterSelected = WeightingSelection(waveformTab().waveformWeightingFactorCmb);

    // While settings are being applied the tabs keep their state. Otherwise both are enabled
    // first, and a color-only probe may disable the flicker tab again further down.
    if (!settingApplyFlag) {
        EnableGamma(true);
        EnableFlickerTab(true);
    }

    // Both flags are cleared before the checks below raise them again, so nothing of the
    // instrument or probe connected before survives.
    Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
    Settings::IsNormalProbeTypeDeviceConnected = false;

    Settings::IsWaveformSupported = sdk->IsWaveformSupported();
    // Waveforms recorded with the other series are cleared, but just when the new instrument
    // supports waveform measurement; otherwise the list stays as it is.
    if (Settings::IsWaveformSupported && Settings::IsMX9ADevice != previousSeries) {
        bool waveformRows = false;
        waveformRows = !session().WAVEFORMList.Empty();
        if (waveformRows) {
            ShowSeriesChangeBox(*this, DeviceStatusTexts::WaveformSeriesChangeBox(GetSelectedTabString()));
            waveformTab().Clear_WAVEFORMData();
        }
        if (selectedTab == MainTabWaveform)
            waveformTab().SwitchWaveformTab();
    }

    const bool displayProbeBody = sdk->IsDPDevice();
    bool mx9Series = false;
    if (displayProbeBody) {
        EnableBodyOnlyFeatures(true);
        // A selected number of -1 takes the state without a probe. No probe type can be read then,
        // so the circuit is set to 1 here and the whole probe block below is skipped.
        if (selectedBodyProbeNo == -1) {
            Settings::IsBoxTypeDeviceWithoutProbeConnected = true;
            _circuitChanged = conditions()._circuit != 1;
            conditions()._circuit = 1;
            Settings::IsShutterClose = false;
            conditions().ColorShutterMode = 0;
            SwitchToBodyOnlyState(true, false);
        }
    } else {
        EnableBodyOnlyFeatures(false);
        mx9Series = sdk->IsMX9ADevice();
    }
    // The final value of the series flag. A body for which IsDPDevice() holds ends as false here,
    // whatever was set above, and the probe classification and the choice of sections below use
    // this result.
    Settings::IsMX9ADevice = mx9Series;

    Settings::IsEXTVoltageSupported = sdk->IsEXTVoltageSupported();
    Settings::IsSyncAssistScanSupported = sdk->IsSyncAssistScanSupported();
    Settings::IsIntegrationTimeSupported = sdk->IsIntegrationTimeSupported();
    Settings::IsVersionFirmwareMultiCHSupported = sdk->IsVersionFirmwareMultiCHSupported();
    // Mode 0 stands when the instrument has no integration time support and also when reading it
    // fails; neither case stops the update.
    conditions()._integrationMode = 0;
    if (Settings::IsIntegrationTimeSupported) {
        int mode = 0;
        if (sdk->getIntegrationMode(mode) == 0)
            conditions()._integrationMode = mode;
    }

    if (!Settings::IsBoxTypeDeviceWithoutProbeConnected) {
        int type = 0;
        // A failure here leaves the capability flags already updated but skips the section
        // restore, the lowering of the new-device flag and the circuit update.
        if (sdk->getProbeTypeNo(type) != 0)
            return false;
        // Depends on the series and waveform flags being settled above. The returned effects are
        // applied one by one below, and when they name neither a color-only probe nor circuit 1,
        // the circuit stays as it was.
        const DeviceStatusTexts::ProbeTypeEffects effects = DeviceStatusTexts::ClassifyProbeType(
            type, Settings::IsMX9ADevice, Settings::IsWaveformSupported, displayProbeBody, -1);
        if (effects.normalProbeTypeConnected)
            Settings::IsNormalProbeTypeDeviceConnected = true;
        if (effects.colorOnlyProbe) {
            colorOnlyProbe = true;
            // Marks a real change only. Going from circuit 1 to 0 resets the sampling fields
            // below, while a probe that finds circuit 0 already set leaves the entered frequencies
            // alone.
            if (conditions()._circuit != 0)
                _circuitChanged = true;
            conditions()._circuit = 0;
            waveformTab().UpdateWAVEFORMSettings(false);
            if (effects.disableFlickerTab)
                EnableFlickerTab(false);
        } else if (effects.circuit == 1) {
            if (conditions()._circuit != 1)
                _circuitChanged = true;
            conditions()._circuit = 1;
        }
        if (effects.disableWaveformTab)
            EnableWaveformTab(false);
        // This also raises Settings::IsBoxTypeDeviceWithoutProbeConnected, which GetDeviceSetting
        // later passes to ShowsNoProbe. The rest of this block still runs.
        if (effects.bodyOnlyState)
            SwitchToBodyOnlyState(true, false);

        // Sampling frequencies depend on the circuit, so they return to the defaults when it
        // changes. The VRR fields are included for the 9A series alone.
        if (_circuitChanged) {
            ResetSamplingFieldsForCircuit(Settings::IsMX9ADevice);
            conditions()._vrr_last_circuit = conditions()._circuit;
        }
        _circuitChanged = false;

        // For these two types an averaging mode of 4 is replaced by 3. If the mode cannot be read,
        // the instrument is left as it is.
        if (type == 800 || type == 801) {
            int averaging = -1;
            if (sdk->getAveragingMode(averaging) == 0 && averaging == kAveragingUnsupported)
                sdk->setAveragingMode(kAveragingAuto);
        }
        if (!Settings::IsMX9ADevice) {
            Settings::IsShutterClose = false;
            conditions().ColorShutterMode = 0;
        }
    }

    // Comes after the layout switch and after the circuit is known: the values must land in the
    // new model's controls, and the sensor is restored for circuit 0 only.
    if (newDevice && isSeriesChanged) {
        const WaveformTabConfig section =
            Settings::IsMX9ADevice ? AppConfig::GetWaveformTabConfig9A() : AppConfig::GetWaveformTabConfig();
        if (section.GetSyncModeCondition()) {
            waveformTab().waveformSyncCheckBox->SetValue(true);
            conditions().WaveformSyncMode = waveformTab().waveformSyncCheckBox->GetValue() ? 1 : 0;
            waveformTab().updateWaveformControlState(false);
        }
        waveformTab().SetWaveformWeightingFactorCmb(section.GetWeightingFactor());
        waveformTab().waveformLowPassText->SetValue(section.GetLowPassStringValue());
        waveformTab().SetWaveformSamplingNumberCmb(section.GetSamplingNumberValue());
        session().WAVEFORMList.Update(
            [this](auto&, WaveformSamples& series) { series.raw.circuit = conditions()._circuit; });
        if (conditions()._circuit == 0)
            waveformTab().SelectWaveformSensor(MainWindowConfig::WaveformSensorRadio(section.GetSensor()));
        if (Settings::IsVRRSupported)
            ApplyVRRTabSection(Settings::IsMX9ADevice ? AppConfig::GetVRRTabConfig() : AppConfig::GetVRRTabConfig7());
    }

    Settings::IsNewDeviceConnected = false;
    // Last, because it sends the display modes that belong to the circuit settled above.
    UpdateDeviceCircuitState();
    return true;
}

// ---- Reading the settings ------------------------------------------------------

bool FormMain::GetDeviceSetting()
{
    // The reads run in sequence, filling probeSetting and the texts on the way. A failed required
    // read returns false at once and leaves what was already stored or shown. Run it after
    // UpdateDeviceState, whose capability flags and circuit it uses.
    sdk->saveSessionMemoryChannelNo();
    int channel = 0;
    if (sdk->getMemoryChannelNo(channel) != 0)
        return false;
    probeSetting.memoryChannelNo = channel;

    int syncMode = 0;
    double syncValue = 0.0;
    const int syncResult = sdk->getSyncMode(syncMode, syncValue);
    // The result code is judged together with the mode, unlike the other reads, which are simply
    // compared with 0.
    if (!DeviceStatusTexts::IsSyncReadAccepted(syncResult, syncMode))
        return false;
    probeSetting.syncMode = syncMode;
    probeSetting.syncValue = syncValue;
    const DeviceStatusTexts::SyncText sync = DeviceStatusTexts::SyncModeText(syncMode, syncValue);

    int averagingMode = 0;
    if (sdk->getAveragingMode(averagingMode) != 0)
        return false;
    probeSetting.averagingMode = averagingMode;

    // Has to be set before UpdateChPanel, which shows this text. The strip changes only now, after
    // channel, sync and averaging mode have all been read.
    channelStatusText = DeviceStatusTexts::ChannelText(channel);
    SetSyncModeStatus(sync.label, sync.value);
    SetSpeedStatus(DeviceStatusTexts::SpeedText(averagingMode, syncMode));
    UpdateChPanel();

    int integrationMode = 0;
    // An instrument without support is not asked at all. That case and a failed read both end as
    // 0, and the external voltage below is handled the same way.
    if (Settings::IsIntegrationTimeSupported && sdk->getIntegrationMode(integrationMode) != 0)
        integrationMode = 0;
    probeSetting.integrationMode = integrationMode;
    SetIntTimeStatus(DeviceStatusTexts::IntegrationText(integrationMode));

    SetFOSStatus(DeviceStatusTexts::FlickerOutputSensorText(selectedTab, Settings::IsVRRSupported,
                                                            Settings::IsMX9ADevice, conditions()._circuit));

    int extVoltage = 0;
    if (Settings::IsEXTVoltageSupported && sdk->getExtVoltage(extVoltage) != 0)
        extVoltage = 0;
    probeSetting.extVoltage = extVoltage;

    wxString type;
    if (sdk->getMxType(type) != 0)
        return false;
    SetDeviceTypeStatus(DeviceStatusTexts::DeviceTypeText(type));
    wxString serial;
    if (sdk->getMxSerialNo(serial) != 0)
        return false;
    SetDeviceSerialNoStatus(DeviceStatusTexts::DeviceSerialText(serial));

    if (DeviceStatusTexts::ShowsNoProbe(sdk->IsDPDevice(), Settings::IsBoxTypeDeviceWithoutProbeConnected,
                                        sdk->getProbesCount(), selectedBodyProbeNo)) {
        const DeviceStatusTexts::ProbeTexts none = DeviceStatusTexts::NoProbeTexts();
        SetProbeNoStatus(none.number);
        SetProbeTypeStatus(none.type);
        SetProbeSerialNoStatus(none.serial);
    } else {
        int number = selectedBodyProbeNo;
        if (sdk->getProbeNumber(number) != 0)
            return false;
        // The type and serial are not known yet, so 0 and an empty string fill their places and
        // just the number text is used. Each text is shown as soon as its value is read.
        SetProbeNoStatus(DeviceStatusTexts::ProbeButtonTexts(number, 0, wxString(), Settings::IsMX9ADevice).number);
        int probeType = 0;
        if (sdk->getProbeTypeNo(probeType) != 0)
            return false;
        SetProbeTypeStatus(
            DeviceStatusTexts::ProbeButtonTexts(number, probeType, wxString(), Settings::IsMX9ADevice).type);
        wxString probeSerial;
        if (sdk->getProbeSerialNo(probeSerial) != 0)
            return false;
        // The remembered serial and number change only after all three probe reads have succeeded,
        // so they always belong to the same probe.
        probeSerialNoText = probeSerial;
        currentProbeNo = number;
        SetProbeSerialNoStatus(
            DeviceStatusTexts::ProbeButtonTexts(number, probeType, probeSerial, Settings::IsMX9ADevice).serial);
    }

    // With the unit option switched off, unit 1 is written to the instrument first. The unit kept
    // below is then read back from the instrument.
    if (!Settings::BrightnessUnitEnabled && sdk->setBrightnessUnit(1) != 0)
        return false;
    int unit = 1;
    if (sdk->getBrightnessUnit(unit) != 0)
        return false;
    probeSetting.brightnessUnit = unit;
    luminanceUnit = unit;
    int averagingTimes = 1;
    if (sdk->getAveragingTimes(averagingTimes) != 0)
        return false;
    probeSetting.averagingTimes = averagingTimes;

    bool custom = false;
    sdk->IsFSFCustom(&custom);
    // Must precede the final GetWeightingFactorData, which overwrites probeSetting.weightingFactor
    // and with it the table to be sent.
    if (isPreviousProbeSettingApplied) {
        // The user table of the probe used before the reconnection, sent
        // once again when the instrument lost it.
        const MX_SDK::WeightingFactorData& table = probeSetting.weightingFactor;
        // The table is sent only if the instrument reports no custom one and the kept table is
        // user defined. Should that call fail, the file at IsWeightingFactorPath is tried instead.
        if (!custom && table.IsWFUserDefined() &&
            sdk->SetCustomFSF(table.startFrequency, table.endFrequency, table.step, table.pointCount, table.gain,
                              table.phase) != 0)
            sdk->SetCustomFSF(Settings::IsWeightingFactorPath);
        // Cleared whatever the outcome, so the table is sent for one reconnection and not on each
        // later read.
        isPreviousProbeSettingApplied = false;
    }
    return sdk->GetWeightingFactorData(probeSetting.weightingFactor) == 0;
}

void FormMain::UpdateDeviceCircuitState()
{
    // Remembers the mode in use, with LvXY as the starting value, because the loop leaves the
    // instrument in the last mode of the list.
    tagDisplayModes shown = DisplayMode_LvXY;
    sdk->getDisplayMode(shown);
    for (tagDisplayModes mode :
         DeviceStatusTexts::CircuitDisplayModes(conditions()._circuit, Settings::IsWaveformSupported))
        sdk->setDisplayMode(mode);
    sdk->setDisplayMode(shown);
}

// ---- Status setters --------------------------------------------------------------

void FormMain::SetStatus(wxString text) { statusPanel->SetStatusLabel(text); }

void FormMain::SetSyncModeStatus(wxString label, wxString value) { statusPanel->SetSyncModeLabel(label, value); }

void FormMain::SetSpeedStatus(wxString text) { statusPanel->SetSpeedLabel(text); }

void FormMain::SetIntTimeStatus(wxString text) { statusPanel->SetIntTimeLabel(text); }

void FormMain::SetFOSStatus(wxString text) { statusPanel->SetFOSLabel(text); }

void FormMain::SetChannelStatus(wxString text) { statusPanel->SetChannelLabel(text); }

void FormMain::SetDeviceTypeStatus(wxString text) { deviceInfoPanel->SetDeviceTypeLabel(text); }

void FormMain::SetDeviceSerialNoStatus(wxString text) { deviceInfoPanel->SetDeviceSerialNoLabel(text); }

void FormMain::SetProbeNoStatus(wxString text) { selectProbeButton->SetProbeNoLabel(text); }

void FormMain::SetProbeTypeStatus(wxString text) { selectProbeButton->SetProbeTypeLabel(text); }

void FormMain::SetProbeSerialNoStatus(wxString text) { selectProbeButton->SetProbeSerialNoLabel(text); }

void FormMain::SetCurrentSerial(wxString serial)
{
    currentSerial = serial;
    // Raised without comparing serials, so the same instrument connected again also counts as new
    // in the next UpdateDeviceState.
    Settings::IsNewDeviceConnected = true;
}

void FormMain::ResetSamplingFieldsForCircuit(bool withVRR)
{
    if (withVRR) {
        vrrTab().vrrSamplingFreqRangeLabel->SetLabel(MainWindowConfig::VRRRangeLabel(conditions()._circuit));
        vrrTab().vrrSamplingFreqText->SetValue(
            CLocalePrintf("%.1F", MainWindowConfig::VRRDefaultSamplingFrequency(conditions()._circuit)));
        // The condition is parsed back from the field, so it equals the displayed value: a default
        // of 12.34 would be shown and used as 12.3. Writing and parsing both use the C locale,
        // which keeps the decimal point independent of the system language.
        vrrTab().vrrSamplingFreqText->GetValue().ToCDouble(&conditions().VRRSamplingFrequency);
        const MainWindowConfig::Range range = MainWindowConfig::VRRSamplingFrequencyRange(conditions()._circuit);
        // Both limits are inclusive. The upper measurement time is computed from the frequency, so
        // outside the range there is no time range to show and the label is hidden.
        if (conditions().VRRSamplingFrequency >= range.lower && conditions().VRRSamplingFrequency <= range.upper)
            vrrTab().DisplayVRRMeasurementTimeRangeLabel(
                0.1, MainWindowConfig::VRRMeasurementTimeUpper(conditions().VRRSamplingFrequency));
        else
            vrrTab().HideVRRMeasurementTimeRangeLabel();
        vrrTab().vrrSamplingFreqText->Show();
        vrrTab().vrrFixedFrequencyLabel->Hide();
    }
    // Done for both series, whatever withVRR says.
    const MainWindowConfig::FrequencyLabel label = MainWindowConfig::WaveformFrequencyLabel(conditions()._circuit);
    waveformTab().waveformFrequencyLabel->SetLabel(Tr(label.key));
    waveformTab().waveformSamplingFreqText->SetValue(label.value);
}

// ---- Body-only state and the channel field ---------------------------------------

void FormMain::SwitchToBodyOnlyState(bool bodyOnly, bool keepButtons)
{
    // The flag and the waveform tab are handled before the early return, so they take effect even
    // when the buttons are to be kept. Leaving the state does not enable the waveform tab here.
    Settings::IsBoxTypeDeviceWithoutProbeConnected = bodyOnly;
    if (bodyOnly)
        EnableWaveformTab(false);
    if (settingApplyFlag || keepButtons)
        return;
    // The direct settings below follow this call, so they have the last word on the probe,
    // settings and read buttons.
    BtnStatus(!bodyOnly, kBtnInstrumentLost, false);
    SetProbeButtonEnabled(true);
    settingsButton->SetEnabled(true);
    if (!bodyOnly) {
        measModeChoice->Enable();
        jeitaTab().EnableSamplingSpeedControl(true);
    } else {
        // Without a probe the stored data can still be read, while the measuring mode and sampling
        // speed are locked.
        readDataButton->SetEnabled(true);
        measModeChoice->Disable();
        jeitaTab().EnableSamplingSpeedControl(false);
    }
}

void FormMain::EnableBodyOnlyFeatures(bool enable)
{
    // Recorded even while settings are being applied; only the button changes are held back then.
    Settings::IsBoxTypeDeviceConnected = enable;
    if (settingApplyFlag)
        return;
    SetProbeButtonEnabled(enable);
    readDataButton->SetEnabled(enable);
    // On the JEITA tab the package mode is left untouched.
    if (selectedTab != MainTabJEITA)
        EnablePackageMode(enable);
}

void FormMain::UpdateChPanel()
{
    // -1 covers both firmware without multi-channel support and a failed read, and leads to the
    // ordinary channel text.
    int calibMode = -1;
    if (sdk->IsVersionFirmwareMultiCHSupported() && sdk->GetCalibMode(&calibMode) != 0)
        calibMode = -1;
    // The automatic text needs calibration mode 1 and the color tab together. On another tab the
    // text kept in channelStatusText returns, so the method has to run again when the tab changes.
    if (calibMode == 1 && selectedTab == MainTabColor) {
        statusPanel->setMultiCHPos(20);
        SetChannelStatus(Tr("SETTINGS_AUTO_CH_PANEL_TEXT"));
    } else {
        statusPanel->setMultiCHPos(0);
        SetChannelStatus(channelStatusText);
    }
}

// ---- Title of the selected tab ---------------------------------------------------

wxString FormMain::GetSelectedTabString()
{
    // The buttons are tested in order and the first selected one decides. With none selected the
    // title is empty.
    if (colorTabButton->isSelected())
        return Tr("MSG_TITLE_MEASUREMENT_COLOR");
    if (jeitaTabButton->isSelected())
        return Settings::FlickerStandards == "JEITA" ? Tr("MSG_TITLE_MEASUREMENT_JEITA")
                                                     : Tr("MSG_TITLE_MEASUREMENT_VESA");
    if (fmaTabButton->isSelected())
        return Tr("MSG_TITLE_MEASUREMENT_FMA");
    if (waveformTabButton->isSelected())
        return Tr("MSG_TITLE_MEASUREMENT_WAVEFORM");
    if (vrrTabButton->isSelected())
        return Tr("MSG_TITLE_MEASUREMENT_VRR");
    return wxString();
}

}  // namespace Chroma
