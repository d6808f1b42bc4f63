// Loading the main window once an instrument is open at start-up, the
// waveform conditions read on the way, the display mode of the selected tab
// and the target frequency of the instrument's synchronisation.
#include <cmath>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/timer.h>

#include "core/CLocalePrintf.h"
#include "core/ConfigEnums.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// A failed JEITA call is tolerated only where the JEITA tab cannot be used:
// a colour-only probe on a display-probe body or without waveform support.
bool JeitaFailureTolerated(bool colorOnlyProbe)
{
    // Both conditions are needed: a full probe's failure always counts, and so does a colour-only
    // probe's when no display-probe body is connected and waveforms are supported.
    return colorOnlyProbe && (Settings::IsBoxTypeDeviceConnected || !Settings::IsWaveformSupported);
}

}  // namespace

// Brings window and instrument to one state in a fixed order: defaults, timers and menus first,
// then the instrument's state and settings, then display mode and JEITA parameters, which depend
// on the circuit and mode settled before. It returns false at the first instrument step that fails
// and is not tolerated; what was set up to that point stays set, and neither the ready status nor
// the zero-calibration event follows.
bool FormMain::OnLoadMain()
{
    MX_SDK::MXSDK::_pFrame = this;
    // Set ahead of the instrument calls: DeviceDisconnected ignores a loss of remote mode while
    // this flag is false.
    Settings::IsUIStatusConnected = true;

    // The unit's read and write are not judged.
    if (!Settings::BrightnessUnitEnabled)
        sdk->setBrightnessUnit(1);
    sdk->getBrightnessUnit(luminanceUnit);

    // The load starts on circuit 1, the flicker circuit. The last-circuit values get the same
    // number and the changed flag is cleared, so that no circuit change appears to be pending.
    conditions()._circuit = 1;
    _circuitChanged = false;
    conditions()._jeita_last_circuit = 1;
    lastAppliedCircuit = 1;
    conditions()._waveform_last_circuit = 1;
    conditions()._waveform_last_sensor = 1;
    conditions()._vrr_last_circuit = 1;

    // Capacity is reserved once here, so the lists can grow to these sizes during a measurement
    // without reallocating; their contents do not change.
    session().VRRList.Update([](auto&, VrrStores& stores) { stores.trends.reserve(101); });
    session().WAVEFORMList.Update([](auto& list, auto&) { list.reserve(40001); });

    for (wxCustomGrid* grid : {colourTab().colorDataGrid, jeitaTab().jeitaDataGrid, fmaTab().fmaDataGrid}) {
        if (grid != nullptr)
            grid->SetMinSize(wxSize(600, 220));
    }

    Settings::IsVersionFirmwareMultiCHSupported = sdk->IsVersionFirmwareMultiCHSupported();
    ProbeSetting::isOldProbeFWMultiCHSupport = Settings::IsVersionFirmwareMultiCHSupported;

    dataGrids().ClearSizedFlags();

    // The timers are only created here, not started. Each has this window as owner and its own id,
    // by which the window's event handling tells them apart.
    intervalCurrentDataTimer = std::make_unique<wxTimer>(this, ID_TIMER_INTERVAL_CURRENT);
    intervalDataListTimer = std::make_unique<wxTimer>(this, ID_TIMER_INTERVAL_LIST);
    continuousUITimer = std::make_unique<wxTimer>(this, ID_TIMER_CONTINUOUS);
    disableUITimer = std::make_unique<wxTimer>(this, ID_TIMER_DISABLE_UI);

    dataGrids().MakeContextMenuDataGrid();
    graphMenus().MakeContextMenuChromaGraph();
    graphMenus().MakeContextMenuColorGraph();
    graphMenus().MakeContextMenuGraph();
    waveformTab().MakeContextMenuWaveformGraph();
    waveformTab().MakeContextMenuWaveformGraphNewProbe();
    waveformTab().MakeContextMenuSpectrumGraph();
    waveformTab().MakeContextMenuSpectrumGraphNewProbe();
    vrrTab().MakeContextMenuVRRGraph();

    // Starting values for an instrument without waveform support or a read that fails.
    // UpdateWAVEFORMSettingsOnLoad further down replaces them with what the instrument reports.
    conditions().WaveformSamplingNumber = 64;
    conditions().WaveformFilterSelected = 0;
    conditions().WaveformLowPassFilter = 1;
    waveformTab().waveformInterval = 1;
    waveformTab().graphHeightMargin = 5;

    chromaZoomPercent = 100;
    colourTab().SetUpChromaChart();
    colourTab().CIE1931xyChart(chromaChartSetup);

    if (measModeChoice != nullptr)
        measModeChoice->SetSelection(0);
    MeasModeSelected(0);

    // Null means that no such window is open: UpdateForDisconnect, ShowInfoMessage and LoadWF test
    // these pointers before they use or destroy the window behind them.
    topModalWindow = nullptr;
    infoWindow = nullptr;
    zeroCalInfo = nullptr;
    loadWFInfo = nullptr;
    waveformZoomSelection = 5;

    if (!UpdateDeviceState(false, true))
        return false;
    // Stays ahead of the waveform, display-mode and JEITA steps, so a failure here ends the load
    // before any of them talks to the instrument.
    if (!GetDeviceSetting())
        return false;

    if (sdk->IsWaveformSupported())
        UpdateWAVEFORMSettingsOnLoad();

    colourTab().Update_ColorModeLabels();
    ApplyAppConfig();

    // A body without a probe may refuse the display mode and still load; for every other
    // instrument a refusal ends the load.
    if (!UpdateDisplayMode() && !Settings::IsBoxTypeDeviceWithoutProbeConnected)
        return false;

    // JEITA parameters: the window and the instrument agree from here on.
    if (Settings::IsMX9ADevice) {
        // The window's own mode goes in as the starting value. Only a reported 0 or 1 is taken
        // over and shown on the radio buttons; another number leaves the window's mode as it was.
        int mode = conditions().JEITAModeSelected;
        double frequency = 0;
        if (sdk->GetJEITAFlickerParamMX9A(mode, frequency) != 0) {
            if (!JeitaFailureTolerated(colorOnlyProbe))
                return false;
        } else if (mode == 0 || mode == 1) {
            conditions().JEITAModeSelected = mode;
            jeitaTab().SetJEITAModeRadios(mode);
        }
        // Only mode 1, the fixed target frequency, has a target to send. When GetTargetFrequency
        // returns false, for example for a MANUAL period of 4 ms (250 Hz), the && chain stops,
        // nothing is sent and the load goes on.
        int syncMode = 0;
        double target = 0;
        if (conditions().JEITAModeSelected == 1 && GetTargetFrequency(syncMode, target) &&
            sdk->SetJEITAFlickerParamMX9A(1, target) != 0 && !JeitaFailureTolerated(colorOnlyProbe))
            return false;
    }
    // Read on every series, since the resolution is written back just below and also sets the
    // precision and the speed list at the end of the load.
    if (sdk->GetJEITAFlickerParam(jeitaFrequencyResolution, jeitaSamplingCode) != 0 &&
        !JeitaFailureTolerated(colorOnlyProbe))
        return false;
    // Outside mode 1 the resolution is written and then read again, so that the window works with
    // the value the instrument reports after the write. In mode 1 the write is left out, as the
    // target frequency has already been sent.
    if (conditions().JEITAModeSelected != 1) {
        if (sdk->SetJEITAFlickerParam(jeitaFrequencyResolution) != 0 && !JeitaFailureTolerated(colorOnlyProbe) &&
            !Settings::IsBoxTypeDeviceWithoutProbeConnected)
            return false;
        if (sdk->GetJEITAFlickerParam(jeitaFrequencyResolution, jeitaSamplingCode) != 0 &&
            !JeitaFailureTolerated(colorOnlyProbe))
            return false;
    }

    // The resolution is final from here on: precision, data list and speed choice are all set from
    // the same value, after the last read that could change it.
    Formatter::SetJEITASpeedPrecision(jeitaFrequencyResolution);
    jeitaTab().UpdateJEITADataList(conditions().JEITAModeSelected);
    jeitaTab().SetJEITASpeedCmb(jeitaFrequencyResolution);

    SetStatus(wxGetTranslation("STATUS_LABEL_READY"));
    // Switches off wxWidgets' own log output from this point. A load that returned false earlier
    // never gets here and leaves it on.
    wxLog::EnableLogging(false);

    // Answered by the dispatch once the window is shown: the zero-calibration
    // check must not run inside the load.
    auto* check = new wxThreadEvent(wxEVT_THREAD, ID_MSG_ZERO_CAL_CHECK);
    check->SetString(wxString());
    check->SetInt(0);
    check->SetExtraLong(0);
    // wxQueueEvent takes ownership of the heap event, so it must not be deleted or touched after
    // this call.
    wxQueueEvent(this, check);

    vrrGraphHeightReserve = 41;
    if (colorTabButton != nullptr)
        colorTabButton->SetFocus();
    return true;
}

// Turns a sampling number into its position in the choice, which starts at 64 and doubles with
// each entry: 64 gives 0, 128 gives 1, 2048 gives 5. Numbers below 64, and those from 4096 on for
// circuit 1, fall back to the first entry. The result is never negative, but it can lie beyond the
// list's end, so the caller compares it with the count.
int FormMain::WaveformSamplingNumberIndex(int samplingNumber, int circuit)
{
    if (samplingNumber < 64)
        return 0;
    // The flicker circuit's choice ends below 4096.
    if (circuit == 1 && samplingNumber >= 4096)
        return 0;
    // Counts the halvings down to 1, the base-2 logarithm rounded down: 512 gives 9, and 9 - 6 =
    // 3. A number between two powers takes the lower one, so 100 gives 6 and index 0.
    int k = 0;
    for (int n = samplingNumber; n > 1; n >>= 1)
        ++k;
    return k - 6;
}

// Reads the waveform conditions from the instrument and sets the tab's controls to match. The
// first half runs for every instrument; the second, which selects entries and fills the fields, is
// left out for a display-probe body.
void FormMain::UpdateWAVEFORMSettingsOnLoad()
{
    // The reads' results are not judged: what a failed read leaves stays.
    auto readConditions = [this] {
        // The two series report different conditions: the MX-9 a sampling frequency and a sync
        // mode, the older one a repetition interval. The values that a series does not report keep
        // their defaults.
        if (Settings::IsMX9ADevice)
            sdk->GetWaveformParams(conditions().WaveformSamplingNumber, conditions().WaveformSamplingFreq,
                                   waveformTab().waveformSensor, conditions().WaveformSyncMode);
        else
            sdk->GetWaveformParams(conditions().WaveformSamplingNumber, waveformTab().waveformInterval,
                                   waveformTab().waveformSensor);
        sdk->GetWaveformFilter(conditions().WaveformFilterSelected, conditions().WaveformLowPassFilter);
    };
    readConditions();
    waveformTab().UpdateWaveformSamplingNumberCmb();
    waveformTab().UpdateWaveformTrendZoomCmb();

    if (Settings::IsMX9ADevice) {
        // The flicker circuit measures Y alone: the other series' draw boxes
        // go grey; Y stays as it is.
        const bool xyz = conditions()._circuit == 0;
        if (waveformTab().waveformFrequencyLabel != nullptr)
            waveformTab().waveformFrequencyLabel->SetLabel(
                wxGetTranslation(xyz ? "WAVEFORM_DATA_FREQUENCY_XYZ_LABEL" : "WAVEFORM_DATA_FREQUENCY_FLICKER_LABEL"));
        for (size_t series : {size_t(0), size_t(2), size_t(3), size_t(4)}) {
            for (wxCustomCheckBox* box :
                 {waveformTab().ChannelOriginalCheck(series), waveformTab().ChannelWeightedCheck(series)}) {
                if (box != nullptr)
                    box->Enable(xyz);
            }
        }
    }

    if (Settings::IsBoxTypeDeviceConnected)
        return;
    // Read again after the lists have been rebuilt, so the selections below follow the
    // instrument's values and not what the rebuilding left behind.
    readConditions();
    if (waveformTab().waveformSamplingNumberCmb != nullptr && !waveformTab().waveformSamplingNumberCmb->IsEmpty()) {
        const int index = WaveformSamplingNumberIndex(conditions().WaveformSamplingNumber, conditions()._circuit);
        if (index < static_cast<int>(waveformTab().waveformSamplingNumberCmb->GetCount()))
            waveformTab().waveformSamplingNumberCmb->SetSelection(index);
    }
    // The filter number serves directly as the list position, so it is checked at both ends; a
    // number outside the list leaves the selection alone.
    if (waveformTab().waveformWeightingFactorCmb != nullptr && conditions().WaveformFilterSelected >= 0 &&
        conditions().WaveformFilterSelected < static_cast<int>(waveformTab().waveformWeightingFactorCmb->GetCount()))
        waveformTab().waveformWeightingFactorCmb->SetSelection(conditions().WaveformFilterSelected);
    if (waveformTab().waveformLowPassText != nullptr)
        waveformTab().waveformLowPassText->Enable(conditions().WaveformFilterSelected == WaveformFilter_LowPass);
    // The user weighting-factor file's caption and path, of the layout in use.
    const bool userFile = conditions().WaveformFilterSelected == WaveformFilter_User;
    wxWindow* const files[] = {Settings::IsMX9ADevice ? waveformTab().waveformUserFileCaptionNewProbe
                                                      : waveformTab().waveformUserFileCaptionOldProbe,
                               Settings::IsMX9ADevice ? waveformTab().waveformUserFileTextNewProbe
                                                      : waveformTab().waveformUserFileTextOldProbe};
    for (wxWindow* file : files) {
        if (file != nullptr)
            file->Enable(userFile);
    }

    const std::array<wxCustomRadioButton*, 3> radios = waveformTab().WaveformSensorRadios();
    // On the flicker circuit there is no sensor to choose: the value is fixed at 1 and no radio
    // button is marked. On the other circuit sensor 0 marks the first button, 1 the second and any
    // other number the third.
    if (conditions()._circuit == 1) {
        waveformTab().waveformSensor = 1;
        for (wxCustomRadioButton* radio : radios)
            radio->SetValue(false);
    } else if (radios[0] != nullptr) {
        const size_t chosen = waveformTab().waveformSensor == 0 ? 0 : waveformTab().waveformSensor == 1 ? 1 : 2;
        radios[chosen]->SetValue(true);
    }
    // ChangeValue raises no text event, unlike SetValue, so filling the fields is not taken for
    // input by the user.
    if (waveformTab().waveformIntervalText != nullptr)
        waveformTab().waveformIntervalText->ChangeValue(CLocalePrintf("%d", waveformTab().waveformInterval));
    if (waveformTab().waveformLowPassText != nullptr)
        waveformTab().waveformLowPassText->ChangeValue(CLocalePrintf("%d", conditions().WaveformLowPassFilter));
}

// Sends the display mode of the selected tab and then the kind of measurement. JEITA, FMA,
// waveform and VRR have one mode for each circuit and selection 2; any other tab uses the current
// colour mode and selection 1. On the flicker circuit the JEITA tab thus sends 8 and then 2. The
// second call is made only when the first succeeds, and false means that one of them failed.
bool FormMain::UpdateDisplayMode()
{
    int mode = colorMode;
    int selection = 1;
    const bool flicker = conditions()._circuit == 1;
    switch (selectedTab) {
        case MainTabJEITA:
            mode = flicker ? 8 : 12;
            selection = 2;
            break;
        case MainTabFMA:
            mode = flicker ? 6 : 11;
            selection = 2;
            break;
        case MainTabWaveform:
            mode = flicker ? 10 : 13;
            selection = 2;
            break;
        case MainTabVRR:
            mode = flicker ? 14 : 15;
            selection = 2;
            break;
        default:
            break;
    }
    if (sdk->setDisplayMode(static_cast<tagDisplayModes>(mode)) != 0)
        return false;
    return sdk->setColorFlickerMeas(selection) == 0;
}

// Derives the target in Hz from the instrument's synchronisation. False means there is no usable
// target: the sync mode or external frequency could not be read, or a MANUAL period lies outside
// the range. frequencyHz may have been written even then, so callers must look at the result
// first.
bool FormMain::GetTargetFrequency(int& syncMode, double& frequencyHz)
{
    double value = 0;
    if (sdk->getSyncMode(syncMode, value) != 0)
        return false;
    switch (syncMode) {
        case 1:  // PAL
            frequencyHz = 50.0;
            return true;
        case 2:  // EXT: the frequency the instrument measures
            return sdk->GetExternalFreq(frequencyHz) == 0;
        case 3:  // UNIV
            frequencyHz = 10.0;
            return true;
        case 4:  // INT
            frequencyHz = value;
            return true;
        case 5: {  // MANUAL: the period in ms
            // A period of 16.7 ms gives 59.8802395..., rounded up at the sixth decimal to 59.88024
            // Hz. The limits 0.5 and 240 Hz admit periods from about 4.17 to 2000 ms. A period of
            // 0 gives infinity and is refused by the upper limit.
            frequencyHz = std::ceil(1.0 / (value / 1000.0) * 1000000.0) / 1000000.0;
            return frequencyHz >= 0.5 && frequencyHz <= 240.0;
        }
        default:  // NTSC and anything unknown
            frequencyHz = 59.94;
            return true;
    }
}

}  // namespace Chroma
