// The main window's side of the settings file: the stored sections applied
// once the instrument is open, the window's state stored back at closing,
// and the luminance unit of the results held.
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
#include "mainwindow/FormMain.h"
#include "mainwindow/LuminanceUnitConversion.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxDataTabButton.h"

namespace Chroma {

namespace {

// Moves settings between the AppConfig sections and the tab controls, and converts held results
// when the luminance unit changes. ApplyAppConfig settles weighting, date format and circuit
// first, then sets the controls that depend on the circuit and the flicker standard, with
// RefillWaveformWeightingNames and ApplyVRRTabSection as two of its steps. SaveAppConfig goes the
// other way and reads the controls back into the sections. Both choose the waveform and VRR
// sections by Settings::IsMX9ADevice and must choose alike. UpdateForLuminanceUnit works on the
// session's lists instead and redraws what they feed.
wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// Ties a window tag to the Settings variables holding its size and position. The members are
// pointers, so one table serves both loading into Settings and saving from it.
struct ColorWindowPlace {
    ColorWindowParentWindowTag tag;
    wxSize* size;
    wxPoint* position;
};

// The colour patch windows of the main, gamma, user-calibration and
// settings windows.
std::vector<ColorWindowPlace> ColorWindowPlaces()
{
    return {{ColorWindowParent_Main, &Settings::SizeMainColorWindow, &Settings::PositionMainColorWindow},
            {ColorWindowParent_Gamma, &Settings::SizeGammaColorWindow, &Settings::PositionGammaColorWindow},
            {ColorWindowParent_UserCal, &Settings::SizeCalibColorWindow, &Settings::PositionCalibColorWindow},
            {ColorWindowParent_Settings, &Settings::SizeSettingsColorWindow, &Settings::PositionSettingsColorWindow}};
}

// Gives 0 for a missing control and for no selection, so the save code never passes on wxNOT_FOUND
// (-1). A stored 0 can therefore mean the first entry or nothing selected.
int Selection(wxChoice* choice)
{
    const int index = choice != nullptr ? choice->GetSelection() : 0;
    return index == wxNOT_FOUND ? 0 : index;
}

}  // namespace

void FormMain::ApplyAppConfig()
{
    const bool mx9Series = Settings::IsMX9ADevice;
    const ColorTabConfig colorSection = AppConfig::GetColorTabConfig();
    const WaveformTabConfig waveformSection =
        mx9Series ? AppConfig::GetWaveformTabConfig9A() : AppConfig::GetWaveformTabConfig();
    const VRRTabConfig vrrSection = mx9Series ? AppConfig::GetVRRTabConfig() : AppConfig::GetVRRTabConfig7();
    const SettingsWindowConfig settingsSection = AppConfig::GetSettingsWindowConfig();
    // Kept from before ApplyCircuit, because the sampling and zoom choices are rebuilt only when
    // the final circuit differs from this one.
    const int circuitBefore = conditions()._circuit;

    const MainWindowConfig::WeightingFactorStartup weighting =
        MainWindowConfig::ApplyWeightingFactor(settingsSection, Settings::IsBoxTypeDeviceWithoutProbeConnected);
    Settings::IsWeightingFactorPath = weighting.path;
    Settings::IsWeightingFactorStartup = weighting.startup;
    Settings::IsWeightingFactorStartupDone = weighting.startupDone;
    if (weighting.storeBack)
        AppConfig::SetSettingsWindowConfig(weighting.section);

    Settings::DateFormat =
        MainWindowConfig::DateFormatForIndex(settingsSection.GetSWDateFormat(), Settings::DateFormat);

    const MainWindowConfig::CircuitAfterApply circuit = MainWindowConfig::ApplyCircuit(
        conditions()._circuit, settingsSection.GetFlickerOutputSensor(), Settings::IsNormalProbeTypeDeviceConnected,
        Settings::IsBoxTypeDeviceConnected, colorOnlyProbe);
    // Each intermediate circuit goes into the conditions before UpdateDeviceCircuitState runs,
    // since that call takes no argument. The final circuit is set after the loop without such a
    // call.
    for (int update : circuit.circuitStateUpdates) {
        conditions()._circuit = update;
        UpdateDeviceCircuitState();
    }
    conditions()._circuit = circuit.circuit;
    if (conditions()._circuit != circuitBefore) {
        waveformTab().UpdateWaveformSamplingNumberCmb();
        waveformTab().UpdateWaveformTrendZoomCmb();
    }

    if (mx9Series) {
        const MainWindowConfig::FrequencyLabel label = MainWindowConfig::WaveformFrequencyLabel(conditions()._circuit);
        waveformTab().waveformFrequencyLabel->SetLabel(Tr(label.key));
        waveformTab().waveformSamplingFreqText->SetValue(label.value);
    }

    waveformTab().updateWaveformControlState(false);
    if (Settings::IsVRRSupported)
        vrrTab().updateVRRControlState(false);

    // Only a stored VESA changes anything here; otherwise FlickerStandards keeps its value. This
    // has to precede the refill below, which picks its names by FlickerStandards.
    if (MainWindowConfig::IsVESAStored(settingsSection.GetFlickerStandard())) {
        Settings::FlickerStandards = "VESA";
        jeitaTab().UpdateForFlickerStandard();
    }

    RefillWaveformWeightingNames(mx9Series);

    // The stored display mode as a click on its button.
    const int buttonId = MainWindowConfig::ColorModeButtonId(colorSection.GetColorSpace());
    wxMouseEvent click(wxEVT_LEFT_UP);
    click.SetId(buttonId);
    // An id below ID_DATA_SEL_FIRST would become a huge size_t and fail the bounds test, so the
    // vector is not read out of range. The click is then still sent with its id, but without an
    // event object.
    const size_t buttonIndex = static_cast<size_t>(buttonId - ID_DATA_SEL_FIRST);
    if (buttonIndex < colourTab().colorModeButtons.size())
        click.SetEventObject(colourTab().colorModeButtons[buttonIndex]);
    colourTab().OnDataSel_Click(click);

    // A stored sync mode can only switch the box on; when it is not set, the box and
    // WaveformSyncMode stay as they are. The control state is refreshed again because the earlier
    // call ran before the box was ticked.
    if (waveformSection.GetSyncModeCondition()) {
        waveformTab().waveformSyncCheckBox->SetValue(true);
        conditions().WaveformSyncMode = waveformTab().waveformSyncCheckBox->GetValue() ? 1 : 0;
        waveformTab().updateWaveformControlState(false);
    }
    // Comes after the refill, so that the stored filter is looked up among the names now in the
    // list.
    waveformTab().SetWaveformWeightingFactorCmb(waveformSection.GetWeightingFactor());
    bool anyWaveformResult = false;
    anyWaveformResult = !session().WAVEFORMList.Empty();
    if (!anyWaveformResult)
        waveformTab().UpdateWaveformWeightedDataLabelString();
    waveformTab().waveformLowPassText->SetValue(waveformSection.GetLowPassStringValue());
    waveformTab().SetWaveformSamplingNumberCmb(waveformSection.GetSamplingNumberValue());
    session().WAVEFORMList.Update(
        [this](auto&, WaveformSamples& series) { series.raw.circuit = conditions()._circuit; });
    // The stored sensor is applied with circuit 0 alone; with another circuit the present sensor
    // choice stays.
    if (conditions()._circuit == 0)
        waveformTab().SelectWaveformSensor(MainWindowConfig::WaveformSensorRadio(waveformSection.GetSensor()));

    for (const ColorWindowPlace& place : ColorWindowPlaces())
        AppConfig::GetColorWindowConfig(place.tag, *place.size, *place.position);

    ApplyVRRTabSection(vrrSection);

    conditions()._vrr_last_circuit = conditions()._circuit;
    conditions()._waveform_last_circuit = conditions()._circuit;
}

// Rebuilds the filter list for the current flicker standard and restores the selection by index,
// not by name. The CIE names are appended behind the others, so they do not shift the earlier
// indexes. An old index that no longer fits is not restored: index 9 is dropped when the new list
// has 8 entries.
void FormMain::RefillWaveformWeightingNames(bool withCieFilters)
{
    if (waveformTab().waveformWeightingFactorCmb == nullptr)
        return;
    const int selected = waveformTab().waveformWeightingFactorCmb->GetSelection();
    waveformTab().waveformWeightingFactorCmb->Clear();
    for (const wxString& name :
         Settings::FlickerStandards == "VESA" ? waveformFilterNamesVesa : waveformFilterNamesJeita)
        waveformTab().waveformWeightingFactorCmb->Append(name);
    if (withCieFilters)
        for (const wxString& name : waveformCieFilterNames)
            waveformTab().waveformWeightingFactorCmb->Append(name);
    if (selected != wxNOT_FOUND && selected < static_cast<int>(waveformTab().waveformWeightingFactorCmb->GetCount()))
        waveformTab().waveformWeightingFactorCmb->SetSelection(selected);
}

// Copies the values worked out by MainWindowConfig::ApplyVRR into the controls. It reads the
// circuit from the conditions, so the circuit must be settled before the call. The frequency field
// and the fixed-frequency label exclude each other: one is shown, the other hidden.
void FormMain::ApplyVRRTabSection(const VRRTabConfig& section)
{
    const MainWindowConfig::VRRApplied vrr =
        MainWindowConfig::ApplyVRR(section, Settings::IsMX9ADevice, conditions()._circuit);
    vrrTab().vrrSamplingFreqRangeLabel->SetLabel(vrr.rangeLabel);
    conditions().VRRSamplingFrequency = vrr.samplingFrequency;
    if (vrr.frequencyFieldShown) {
        vrrTab().vrrSamplingFreqText->SetValue(vrr.samplingFrequencyText);
        vrrTab().vrrSamplingFreqText->Show();
        vrrTab().vrrFixedFrequencyLabel->Hide();
        vrrTab().DisplayVRRMeasurementTimeRangeLabel(0.1, vrr.measureTimeUpper);
    } else {
        vrrTab().vrrSamplingFreqText->Hide();
        vrrTab().vrrFixedFrequencyLabel->Show();
        vrrTab().vrrObservationTimeLabel->SetLabel(vrr.observationTimeLabel);
    }
    vrrTab().vrrMeasureTimeText->SetValue(vrr.measureTimeText);
    vrrTab().vrrWeightingFactorCmb->SetSelection(vrr.weightingIndex);
    vrrTab().vrrUserFilePathText->Enable(vrr.userFileEnabled);
    vrrTab().vrrTrendWindowText->SetValue(vrr.trendIntervalText);
    // Showing or hiding a control does not move its neighbours by itself; the sizer has to run
    // again.
    vrrCurrentDataPanel->Layout();
}

// Reads the controls directly, so it must run while the tabs still exist. The stored colour
// section is fetched first and only its colour space replaced, which keeps its other values.
void FormMain::SaveAppConfig()
{
    const bool mx9Series = Settings::IsMX9ADevice;
    ColorTabConfig colorSection = AppConfig::GetColorTabConfig();
    colorSection.SetColorSpace(static_cast<tagDisplayModes>(colorMode));
    AppConfig::SetColorTabConfig(colorSection);

    int samplingNumber = 0;
    // When the selected number cannot be read, the last entry of a filled list is stored instead:
    // with the entries 100, 200 and 400 that is 400.
    if (!waveformTab().GetWaveformSamplingNumberCmb(samplingNumber) &&
        waveformTab().waveformSamplingNumberCmb != nullptr && !waveformTab().waveformSamplingNumberCmb->IsEmpty()) {
        long last = 0;
        waveformTab()
            .waveformSamplingNumberCmb->GetString(waveformTab().waveformSamplingNumberCmb->GetCount() - 1)
            .ToCLong(&last);
        samplingNumber = static_cast<int>(last);
    }
    const WaveformTabConfig waveformSection = MainWindowConfig::WaveformSectionToSave(
        mx9Series ? AppConfig::GetWaveformTabConfig9A() : AppConfig::GetWaveformTabConfig(),
        waveformTab().waveformSyncCheckBox->GetValue(), waveformTab().waveformLowPassText->GetValue(),
        static_cast<tagWaveformSensor>(waveformTab().waveformSensor), mx9Series,
        Selection(waveformTab().waveformWeightingFactorCmb), samplingNumber);
    if (mx9Series)
        AppConfig::SetWaveformTabConfig9A(waveformSection);
    else
        AppConfig::SetWaveformTabConfig(waveformSection);

    AppConfig::SetSettingsWindowConfig(MainWindowConfig::SettingsSectionToSave(
        AppConfig::GetSettingsWindowConfig(), Settings::DateFormat, Settings::IsBoxTypeDeviceWithoutProbeConnected,
        conditions()._circuit, Settings::FlickerStandards));

    for (const ColorWindowPlace& place : ColorWindowPlaces())
        AppConfig::SetColorWindowConfig(place.tag, *place.size, *place.position);

    // The VRR section is built from the fields alone; without VRR support the stored one is left
    // untouched.
    if (Settings::IsVRRSupported) {
        const VRRTabConfig vrrSection = MainWindowConfig::VRRSectionToSave(
            vrrTab().vrrSamplingFreqText->GetValue(), vrrTab().vrrMeasureTimeText->GetValue(),
            vrrTab().vrrTrendWindowText->GetValue(), Selection(vrrTab().vrrWeightingFactorCmb));
        if (mx9Series)
            AppConfig::SetVRRTabConfig(vrrSection);
        else
            AppConfig::SetVRRTabConfig7(vrrSection);
    }
}

void FormMain::UpdateForLuminanceUnit()
{
    // Starts as the present unit, so that LuminanceUnitAfterQuery gets a defined value even when
    // no query is made.
    int reported = luminanceUnit;
    if (Settings::BrightnessUnitEnabled)
        sdk->getBrightnessUnit(reported);
    luminanceUnit =
        LuminanceUnitConversion::LuminanceUnitAfterQuery(Settings::BrightnessUnitEnabled, luminanceUnit, reported);

    colourTab().DataGridView_Color_UpdateSettings();

    // The JEITA records carry the unit of the JEITA samples they came with.
    int jeitaUnitBefore = luminanceUnit;
    bool jeitaFlickerCircuit = true;
    // The old unit and circuit are taken before ConvertDataTo, because the JEITA records further
    // down still stand in the old unit and need it for their own conversion.
    session().jeitaSamples.Update([&](JeitaSamples& samples) {
        jeitaUnitBefore = samples.series.luminanceUnit;
        jeitaFlickerCircuit = samples.series.circuit == 1;
        samples.series.ConvertDataTo(luminanceUnit);
    });
    MX_SDK::Waveform_MeasureData record;
    // Both series are converted before the record is built from them. With an empty list the
    // builder gets null in place of the newest entry, and its record is displayed all the same.
    session().WAVEFORMList.Update([&](auto& list, WaveformSamples& series) {
        series.raw.ConvertDataTo(luminanceUnit);
        series.weighted.ConvertDataTo(luminanceUnit);
        record = LuminanceUnitConversion::WaveformRecordForUnit(
            list.empty() ? nullptr : &list.back(), conditions().WaveformFilterSelected, series.raw, series.weighted);
    });
    if (Settings::IsMX9ADevice)
        waveformTab().DataDisplay_WVFM_NewProbe(record);
    else
        waveformTab().DataDisplay_WVFM_OldProbe(record);
    waveformTab().updateWaveformWeightedInfo(&record, false);
    waveformTab().RedrawWaveformGraphs(true);
    jeitaTab().RedrawJeitaGraphs();

    // The JEITA records are converted in mode 1 only. The column to rewrite follows the circuit
    // the samples were taken with, not the one now set.
    if (conditions().JEITAModeSelected == 1) {
        session().JEITAList.Update([&](auto& list, auto&) {
            if (!list.empty()) {
                const std::vector<wxString> texts = LuminanceUnitConversion::ConvertJEITARecords(
                    list, jeitaUnitBefore, luminanceUnit, jeitaFlickerCircuit);
                const int column = LuminanceUnitConversion::JEITALuminanceColumn(jeitaFlickerCircuit);
                if (jeitaTab().jeitaDataGrid != nullptr && column < jeitaTab().jeitaDataGrid->GetNumberCols()) {
                    // The smaller count limits the loop, so neither the grid nor the texts are
                    // overrun: 5 rows and 3 texts rewrite rows 0 to 2.
                    const int rows =
                        std::min(jeitaTab().jeitaDataGrid->GetNumberRows(), static_cast<int>(texts.size()));
                    for (int row = 0; row < rows; ++row)
                        jeitaTab().jeitaDataGrid->SetCellValue(row, column, texts[static_cast<size_t>(row)]);
                }
            }
        });
    }

    if (Settings::IsVRRSupported) {
        bool changed = false;
        session().VRRList.Update([&](auto& list, VrrStores& stores) {
            const size_t count = std::min(stores.trends.size(), list.size());
            for (size_t i = 0; i < count; ++i) {
                changed = LuminanceUnitConversion::ConvertVRRAcquisition(stores.trends[i], list[i], luminanceUnit);
                const std::array<wxString, 3> texts = LuminanceUnitConversion::VRRColumnTexts(list[i]);
                // A record without a grid row is converted all the same; only its texts are
                // skipped. The three texts go to columns 6, 7 and 8.
                if (vrrTab().vrrDataGrid != nullptr && static_cast<int>(i) < vrrTab().vrrDataGrid->GetNumberRows()) {
                    for (int column = 0; column < 3; ++column)
                        vrrTab().vrrDataGrid->SetCellValue(static_cast<int>(i), 6 + column,
                                                           texts[static_cast<size_t>(column)]);
                }
            }
        });
        vrrTab().DataDisplay_VRR(session()._currentVRRSelection);
        vrrTab().RedrawVRRGraphs(false, changed);
    }
}

int FormMain::GetLuminanceUnit() { return luminanceUnit; }

}  // namespace Chroma
