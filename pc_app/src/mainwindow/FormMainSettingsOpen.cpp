// The settings button: the checks before the settings dialog opens (or the
// device selection that replaces it without an instrument), the values
// handed to it and read back, the refresh of the whole window after an
// apply, and the messages about a new instrument or probe afterwards.
#include <cmath>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "core/AppConfig.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "settings/FormSetting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxMainMeasureButton.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// The one yield that must run a queued event: the reconnection the device
// selection queued. No instrument is connected then, so no worker posts.
void YieldEverything()
{
    // Yielding is limited to the main thread and to a loop that is running; elsewhere the call
    // does nothing.
    if (wxTheApp == nullptr || !wxThread::IsMain())
        return;
    wxEventLoopBase* loop = wxTheApp->GetMainLoop();
    if (loop != nullptr && loop->IsRunning())
        loop->YieldFor(wxEVT_CATEGORY_ALL);
}

bool LuminanceSeriesEmpty(const MX_SDK::WaveformData& store)
{
    const auto series = store.data.find(MX_SDK::kLuminanceSeries);
    return series == store.data.end() || series->second.empty();
}

}  // namespace

// Without an instrument but with entries in the device list, the device selection runs and the
// method returns. Otherwise the dialog is shown modally, its values are applied on confirmation,
// and the rest of the method tells of a new instrument or probe, brings empty series to the
// present circuit and restores the controls.
void FormMain::OnOpenSettings(wxMouseEvent&)
{
    if (settingsButton == nullptr || !settingsButton->IsPressedDown())
        return;
    settingsButton->SetPressed(false);
    // A close that came meanwhile runs once the handler has returned.
    struct Leave {
        FormMain& window;
        ~Leave()
        {
            // Handlers can nest through the yields: an inner one takes the depth from 2 to 1 and
            // leaves the close alone, the outer one reaches 0 and carries it out.
            if (--window.m_settingsHandlerDepth > 0 || !window.m_closeAfterSettings)
                return;
            const bool forced = window.m_forcedCloseAfterSettings;
            window.m_closeAfterSettings = false;
            window.m_forcedCloseAfterSettings = false;
            FormMain* w = &window;
            // The window pointer and the flag are captured by value, since this object is gone
            // when the call runs.
            w->CallAfter([w, forced] { w->Close(forced); });
        }
    };
    // Raised just before the guard exists, so each return below lowers it exactly once.
    ++m_settingsHandlerDepth;
    const Leave leave{*this};
    colourTab().CloseColorEnlargedDataWindow();

    // Taken once, before the remote check and the list update, so the later branch follows the
    // state at the time of the click.
    const bool connectedUI = Settings::IsUIStatusConnected;
    if (connectedUI) {
        BtnStatus(false, kBtnSettingsWindow, false);
        if (sdk->CheckRemoteMode() == 0) {
            // The wrapper has queued the loss; the controls show it.
            BtnStatus(true, kBtnSettingsWindow, false);
            BtnStatus(false, kBtnInstrumentLost, false);
            return;
        }
    } else {
        settingsButton->SetEnabled(false);
    }

    unsigned long deviceCount = 0;
    UpdateDeviceList(deviceCount, false, true, false, true, nullptr);

    // With an empty list the settings dialog opens even though no instrument is connected.
    if (!connectedUI && !DeviceDataList.empty()) {
        SelectDeviceOnDisconnectState();
        // The depth marks the time in which a close must not destroy the window under this
        // handler; such a close leaves m_closeAfterYield set.
        ++m_allEventsYieldDepth;
        YieldEverything();
        --m_allEventsYieldDepth;
        if (m_closeAfterYield) {
            // A forced close came meanwhile; it runs once this handler is
            // left.
            m_closeAfterYield = false;
            QueueEvent(ID_MSG_CLOSE_MAIN_WINDOW, wxString(), -1, -1);
            return;
        }
        // The selection was given up or the reopen failed: the list is read again and the controls
        // go back to the lost-instrument state.
        if (!sdk->getIsOpen()) {
            UpdateDeviceList(deviceCount, false, true, false, true, nullptr);
            BtnStatus(false, kBtnInstrumentLost, false);
        }
        return;
    }

    // Working values for the dialog. ApplySettings copies them into the selection, so without an
    // apply the selection is not changed from them.
    dialogDeviceId = selectedDeviceId;
    dialogProbeNo = selectedBodyProbeNo;
    const int probeBefore = selectedBodyProbeNo;
    wxString probeSerialBefore;
    // Without a probe the serial number stays empty.
    if (dialogProbeNo != -1)
        sdk->getProbeSerialNo(probeSerialBefore);
    wxString dialogText;

    LoadWF();
    // A copy is needed, because Reconnect can change lastConnectedSerial while the dialog is open.
    const wxString serialBefore = lastConnectedSerial;

    // Lowered before the dialog; Reconnect raises it when it has already told the user about a new
    // instrument.
    isNewDeviceNotified = false;
    waveformTab().deviceModelChanged = false;
    settingDialog = new FormSetting(sdk, this, DeviceDataList, ProbeDataList, dialogDeviceId, dialogProbeNo, dialogText,
                                    SettingsMode_Settings);
    settingDialog->Centre(wxBOTH);
    SetChildWindowOpen(true);
    settingDialog->CallSafeYieldOnceOnShow();
    isSubWindowOpen = true;
    UnsetToolTips();
    SetStatus(Tr("STATUS_LABEL_SETTINGS"));
    sdk->saveSessionMemoryChannelNo();

    if (settingDialog->OnLoadSetting()) {
        settingApplyFlag = false;
        // Set before ShowModal, so that a reconnection during the dialog finds it and brings it
        // back in front.
        topModalWindow = settingDialog;
        // What is in force before the dialog; ApplySettings compares with these to decide what
        // needs a refresh.
        appliedFlickerStandard = Settings::FlickerStandards;
        appliedLuminanceUnit = luminanceUnit;
        appliedDateFormat = Settings::DateFormat;
        // Only result 4 applies the values here.
        if (settingDialog->ShowModal() == 4)
            ApplySettings(false);
    } else if (Settings::IsUIStatusConnected) {
        ShowErrorMessage(Tr("MSG_ERR_SETTINGS_READING_FAILED"), Tr("MSG_TITLE_APP"));
    }

    SetChildWindowOpen(false);
    // Destroy may leave the actual deletion to idle time, so the pointers are cleared at once to
    // keep later code away from the dialog.
    settingDialog->Destroy();
    settingDialog = nullptr;
    topModalWindow = nullptr;
    isSubWindowOpen = false;

    if (!isNewDeviceNotified) {
        wxString serialNow;
        sdk->getMxSerialNo(serialNow);
        // An empty serial number means no instrument to report. A changed one is stored, so the
        // next reconnection treats this instrument as known.
        if (!serialNow.empty() && serialNow != serialBefore) {
            lastConnectedSerial = serialNow;
            const bool lostFunctions = isSeriesChanged && !Settings::IsMX9ADevice;
            ShowInfoMessage(Tr(lostFunctions ? "MSG_APP_NEW_DEVICE_9_FUNC_DISABLED" : "MSG_APP_NEW_DEVICE"),
                            Tr("MSG_TITLE_APP"));
            isSeriesChanged = false;
        } else if (selectedBodyProbeNo != -1 && selectedBodyProbeNo != probeBefore) {
            wxString probeSerialNow;
            if (dialogProbeNo != -1)
                sdk->getProbeSerialNo(probeSerialNow);
            // The number alone is not enough: going from 1 to 2 with an equal serial number is the
            // same probe in another place and gives no message.
            if (dialogProbeNo == -1 || probeSerialNow != probeSerialBefore)
                ShowInfoMessage(Tr("MSG_APP_NEW_PROBE"), Tr("MSG_TITLE_APP"));
        }
    }

    bool redrawWaveform = false;
    bool redrawJeita = false;
    // The callbacks only note that something changed; drawing waits until the update is over and
    // so happens once, however many series were empty.
    session().WAVEFORMList.Update([&](auto&, WaveformSamples& series) {
        if (LuminanceSeriesEmpty(series.raw)) {
            series.raw.circuit = conditions()._circuit;
            conditions()._waveform_last_circuit = conditions()._circuit;
            redrawWaveform = true;
        }
    });
    session().jeitaSamples.Update([&](JeitaSamples& samples) {
        if (LuminanceSeriesEmpty(samples.series)) {
            samples.series.circuit = conditions()._circuit;
            redrawJeita = true;
        }
    });
    if (redrawWaveform)
        waveformTab().RedrawWaveformGraphs(false);
    if (redrawJeita) {
        jeitaTab().RedrawJeitaGraphs();
        if (selectedTab == MainTabWaveform)
            waveformTab().RedrawWaveformGraphs(true);
    }
    bool noWaveformResults = false;
    noWaveformResults = session().WAVEFORMList.Empty();
    if (noWaveformResults) {
        // A made-up event carries "skip" straight to the handler, without a click by the user.
        wxCommandEvent skip(wxEVT_NULL);
        skip.SetString("skip");
        waveformTab().check_DrawWaveformSelect_Click(skip);
        waveformTab().updateWaveformWeightedInfo(nullptr, true);
    }

    // Without a probe a smaller set of controls comes back. The lost-instrument state follows
    // where it applies, so that it has the last word.
    BtnStatus(true, Settings::IsBoxTypeDeviceWithoutProbeConnected ? kBtnTabsAndListsOnly : kBtnSettingsWindow, false);
    if (Settings::IsUIStatusConnected)
        SetStatus(Tr("STATUS_LABEL_READY"));
    else
        BtnStatus(false, kBtnInstrumentLost, false);

    // The removal flag is tested first, so the SDK is not asked about an instrument that has gone.
    if (!isDeviceRemoved && !sdk->isProbeZeroCalibrated() && !Settings::IsBoxTypeDeviceWithoutProbeConnected) {
        BtnStatus(false, kBtnZeroCalibration, false);
        PerformZeroCal(true);
        BtnStatus(true, kBtnZeroCalibration, false);
    }

    wxMilliSleep(100);
    // Waiting events are handled before the hover state is taken, since closing the dialog may
    // have changed what lies under the pointer.
    YieldEvents(YieldForm::Safe);
    if (measureButton != nullptr)
        measureButton->RefreshHoverState();
}

// The controls go the opposite way to the box: off when it appears, on when it goes. With
// keepButtons they are left as they are.
void FormMain::ShowApplySettingsInfoMessage(bool show, bool keepButtons)
{
    ShowInfoMessage(show, Tr("MSG_SETTINGS_APPLYING"), wxString(), wxSize(350, 75));
    if (!keepButtons)
        BtnStatus(!show, kBtnMessageBox, false);
}

// Takes over the dialog's instrument and probe first, since the refreshes after it depend on them.
// Each group of displays is then updated where its setting differs from the applied one, and a
// marked change of circuit is handled near the end.
void FormMain::ApplySettings(bool applyFlag)
{
    settingApplyFlag = applyFlag;
    // Device ids stay below 2^31 (the USB location id), so the cut is exact.
    selectedDeviceId = static_cast<int>(dialogDeviceId);
    sdk->getMxSerialNo(currentSerial);
    // Keeps the selected and the current probe number equal after an apply.
    selectedBodyProbeNo = currentProbeNo = dialogProbeNo;

    ShowApplySettingsInfoMessage(true, !applyFlag);

    UpdateDeviceState(!applyFlag, false);
    UpdateDisplayMode();
    // Filled by UpdateMeasurementParams and passed on to the JEITA tab further down.
    bool changed = false;
    UpdateMeasurementParams(&changed);

    if (appliedFlickerStandard != Settings::FlickerStandards)
        jeitaTab().UpdateForFlickerStandard();

    RefillWaveformWeightingNames(Settings::IsMX9ADevice);

    bool noWaveformResults = false;
    noWaveformResults = session().WAVEFORMList.Empty();
    if (noWaveformResults)
        waveformTab().UpdateWaveformWeightedDataLabelString();

    const bool dateFormatChanged = appliedDateFormat != Settings::DateFormat;
    if (dateFormatChanged) {
        jeitaTab().DataGridView_JEITA_UpdateSettings();
        fmaTab().DataGridView_FMA_UpdateSettings();
        vrrTab().DataGridView_VRR_UpdateSettings();
    }
    if (Settings::BrightnessUnitEnabled) {
        // Stays 1 if the call writes nothing.
        int unit = 1;
        sdk->getBrightnessUnit(unit);
        luminanceUnit = unit;
        // When unit and date format both changed, only UpdateForLuminanceUnit runs; the colour
        // grid gets its own update for the date format alone.
        if (luminanceUnit != appliedLuminanceUnit)
            UpdateForLuminanceUnit();
        else if (dateFormatChanged)
            colourTab().DataGridView_Color_UpdateSettings();
    } else if (dateFormatChanged) {
        colourTab().DataGridView_Color_UpdateSettings();
    }

    ShowApplySettingsInfoMessage(false, true);
    GetDeviceSetting();

    if (jeitaTabVisited)
        jeitaTab().update_JEITA_Checked(false, applyFlag, changed);

    // The comparison values move on with each apply. After a change of unit from 1 to 2, a second
    // apply with 2 finds no difference and skips that refresh.
    appliedLuminanceUnit = luminanceUnit;
    dialogProbeNo = selectedBodyProbeNo;
    appliedDateFormat = Settings::DateFormat;
    appliedFlickerStandard = Settings::FlickerStandards;

    if (!applyFlag)
        sdk->DisableTriggerCallback();

    bool redrawWaveform = false;
    session().WAVEFORMList.Update([&](auto&, WaveformSamples& series) {
        // Series with samples keep the unit and circuit recorded with them; only empty ones take
        // the present choice.
        if (LuminanceSeriesEmpty(series.raw)) {
            series.raw.luminanceUnit = luminanceUnit;
            series.raw.circuit = conditions()._circuit;
            if (conditions()._circuit == 0) {
                const WaveformTab& tab = waveformTab();
                // Channel 1 is the answer when neither of the two radios is set or they do not
                // exist; the first gives 0 and the second 2.
                int channel = 1;
                if (tab.waveformSensorXRadio != nullptr && tab.waveformSensorXRadio->GetValue())
                    channel = 0;
                else if (tab.waveformSensorZRadio != nullptr && tab.waveformSensorZRadio->GetValue())
                    channel = 2;
                series.raw.conversionFlag = channel;
            }
            // Nothing is redrawn for a hidden tab.
            redrawWaveform = selectedTab == MainTabWaveform;
        }
    });
    if (redrawWaveform)
        waveformTab().RedrawWaveformGraphs(true);

    waveformTab().UpdateWAVEFORMSettings(false);
    waveformTab().updateWaveformControlState(settingApplyFlag);
    if (Settings::IsVRRSupported)
        vrrTab().updateVRRControlState(settingApplyFlag);

    // Marked by ChooseMeasuringCircuit. Lowering it afterwards makes one choice reset the fields
    // once, so values typed later survive the next apply.
    if (_circuitChanged) {
        ApplyCircuitChange();
        _circuitChanged = false;
    }
    conditions()._waveform_last_circuit = conditions()._circuit;
    if (selectedTab == MainTabColor)
        conditions().ColorShutterMode = Settings::GetShutterMode() ? 1 : 0;
}

// Puts the frequency fields, labels and ranges to the defaults of the circuit now in conditions(),
// where 1 is the flicker circuit. The controls are checked for null, as they may not have been
// created.
void FormMain::ApplyCircuitChange()
{
    const bool flicker = conditions()._circuit == 1;
    if (waveformTab().waveformSamplingFreqText != nullptr)
        waveformTab().waveformSamplingFreqText->SetValue(wxString::Format("%.1f", flicker ? 20000.0 : 3000.0));
    if (waveformTab().waveformFrequencyLabel != nullptr)
        waveformTab().waveformFrequencyLabel->SetLabel(
            Tr(flicker ? "WAVEFORM_DATA_FREQUENCY_FLICKER_LABEL" : "WAVEFORM_DATA_FREQUENCY_XYZ_LABEL"));

    bool noWaveformResults = false;
    noWaveformResults = session().WAVEFORMList.Empty();
    // Only without results, so that the ticks belonging to a measurement on display are kept. Of
    // the five series just the luminance one stays ticked and usable, in both its original and its
    // weighted box.
    if (noWaveformResults && flicker) {
        for (size_t series = 0; series < 5; ++series) {
            const bool luminance = series == static_cast<size_t>(MX_SDK::kLuminanceSeries);
            for (wxCustomCheckBox* box :
                 {waveformTab().ChannelOriginalCheck(series), waveformTab().ChannelWeightedCheck(series)}) {
                if (box == nullptr)
                    continue;
                box->SetValue(luminance);
                box->Enable(luminance);
            }
        }
    }

    if (Settings::IsMX9ADevice) {
        if (vrrTab().vrrSamplingFreqText != nullptr) {
            vrrTab().vrrSamplingFreqText->SetValue(wxString::Format("%.1F", flicker ? 4000.0 : 3000.0));
            vrrTab().vrrSamplingFreqText->Show();
            double parsed = 0;
            // The frequency is taken back from the text of the field, and the former value stays
            // if that does not parse.
            if (vrrTab().vrrSamplingFreqText->GetValue().ToCDouble(&parsed))
                conditions().VRRSamplingFrequency = parsed;
        }
        if (vrrTab().vrrSamplingFreqRangeLabel != nullptr)
            vrrTab().vrrSamplingFreqRangeLabel->SetLabel(
                wxString::Format("(%0.1f ~ %0.1f)", flicker ? 2747.6 : 2000.0, flicker ? 200000.0 : 3000.0));
        if (vrrTab().vrrFixedFrequencyLabel != nullptr)
            vrrTab().vrrFixedFrequencyLabel->Hide();
        // The test keeps zero out of the division. The upper limit is cut to three decimals: 4000
        // gives 75, and 7000 gives 42.857 from 42.85714, so it does not exceed the exact quotient.
        if (conditions().VRRSamplingFrequency > 0)
            vrrTab().DisplayVRRMeasurementTimeRangeLabel(
                0.1, std::floor(300000.0 / conditions().VRRSamplingFrequency * 1000.0) / 1000.0);
    }

    bool noVrrSamples = false;
    noVrrSamples = session().VRRList.Read([](auto&, const VrrStores& stores) { return stores.trends.empty(); });
    // Existing samples keep their graphs, and a hidden tab is not drawn.
    if (noVrrSamples && selectedTab == MainTabVRR)
        vrrTab().RedrawVRRGraphs(false, false);

    if (vrrTab().vrrUserFilePathText != nullptr)
        vrrTab().vrrUserFilePathText->SetValue(AppConfig::GetSettingsWindowConfig().GetWeightingFactorFilepath());
    conditions()._vrr_last_circuit = conditions()._circuit;
}

void FormMain::ChooseMeasuringCircuit(int circuit)
{
    // Compared before the new value is stored, otherwise the two would be equal each time. The
    // fields are not touched here; ApplySettings does that when it finds the mark.
    _circuitChanged = circuit != conditions()._circuit;
    conditions()._circuit = circuit;
}

}  // namespace Chroma
