// The waveform tab's view in its two layouts (the MX-9A's and the older
// series'), both built at start-up: the condition and value panels of the
// left column, the curve selection, the trend copies, the record shown
// last, and the graph images with their pictures and scales. The main
// window owns one and builds it into its panels; everything here runs on
// the GUI thread.
#pragma once

#include <array>
#include <map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "core/FlickerMeasureData.h"
#include "core/WaveformData.h"
#include "graphs/AxisScale.h"
#include "graphs/SpectrumGraph.h"

class wxChoice;
class wxCustomCheckBox;
class wxCustomGrid;
class wxCustomStaticText;
class wxGridEvent;
class wxCustomRadioButton;
class wxCustomTextCtrl;
class wxPanel;
class wxSizer;
class wxStaticBitmap;
class wxStaticText;

namespace Chroma {

class FormMain;

// An event handler, so that what its controls bind to it ends with it.
class WaveformTab : public wxEvtHandler {
public:
    explicit WaveformTab(FormMain& form);

    // ---- Built by the window tree ----------------------------------------
    bool InitializeWaveformCurrentDataOldProbe(wxPanel* host);
    bool InitializeWaveformCurrentDataNewProbe(wxPanel* host);
    void InitializeWaveformListTrendOldProbe(wxPanel* panel);
    void InitializeWaveformListTrendNewProbe(wxPanel* panel);

    // ---- Services the load calls ------------------------------------------
    void MakeContextMenuWaveformGraph();
    void MakeContextMenuWaveformGraphNewProbe();
    void MakeContextMenuSpectrumGraph();
    void MakeContextMenuSpectrumGraphNewProbe();

    // ---- Condition controls -------------------------------------------------
    // Points the aliases at the MX-9A layout or at the older one.
    void SelectWaveformLayout(bool mx9Series);
    // Bound by both layouts' builders; they pass the event on.
    void OnSamplingNumberSelected(wxCommandEvent& event);
    void checkWaveformSyncModeClick(wxCommandEvent& event);
    void OnWaveformSamplingFreqChanged(wxFocusEvent& event);
    bool GetWaveformSamplingNumberCmb(int& number);
    void SetWaveformSamplingNumberCmb(int number);
    void SetWaveformWeightingFactorCmb(int filter);
    void SwitchWaveformTab();
    // The sampling numbers of the circuit in the older layout's choice.
    void UpdateWaveformSamplingNumberCmb();
    void UpdateWAVEFORMSettings(bool keepSelection);
    void updateWaveformControlState(bool measuring);
    void radio_Waveform_SensorCheckedChanged(wxCommandEvent& event);
    // The sensor (0 X, 1 Y, 2 Z) as the settings give it, without an event;
    // anything else leaves it.
    void SelectWaveformSensor(int sensor);
    void OnWeightingFactorSelected(wxCommandEvent& event);
    void ResetWaveformSensitivityWF();
    // Rebuilds the waveform draw selection ("skip" as the command text: no
    // redraw asked).
    void check_DrawWaveformSelect_Click(wxCommandEvent& event);
    void UpdateWaveformTrendZoomCmb();
    void UpdateWaveformWeightedDataLabelString();

    // ---- Results and graphs -------------------------------------------------
    void Clear_WAVEFORMData();
    void TrendGraphCopyThenSet_WAVEFORM();
    void DataDisplay_WVFM_NewProbe(MX_SDK::Waveform_MeasureData& data);
    void DataDisplay_WVFM_OldProbe(MX_SDK::Waveform_MeasureData& data);
    void updateWaveformWeightedInfo(MX_SDK::Waveform_MeasureData* data, bool firstVisit);
    void RedrawWaveformGraphs(bool keepZoom);
    wxSize WaveformSpectrumImageSize() const;
    void SetWaveformSpectrumImage(const wxBitmap& image);
    wxSize WaveformGraphImageSize() const;
    void SetWaveformGraphImage(const wxBitmap& image);

    // ---- Left column of both layouts ---------------------------------------
    // Each builder fills its host panel; the older-series one runs first and
    // points the aliases at its own controls.
    bool InitializeCenterLeftWaveformTabOldProbe(wxPanel* host);
    bool InitializeCenterLeftWaveformTabNewProbe(wxPanel* host);

    // The controls both layouts have, of the layout shown (also called
    // waveformSamplingNumberChoice, waveformSyncModeCheck and
    // waveformWeightingChoice).
    wxChoice* waveformSamplingNumberCmb = nullptr;
    wxCustomCheckBox* waveformSyncCheckBox = nullptr;
    wxChoice* waveformWeightingFactorCmb = nullptr;
    wxCustomTextCtrl* waveformLowPassText = nullptr;
    wxCustomStaticText* waveformFlickerCaption = nullptr;

    // Older-series layout (every model but the MX-9A).
    wxChoice* waveformSamplingNumberChoiceOldProbe = nullptr;
    wxCustomTextCtrl* waveformIntervalText = nullptr;
    wxCustomCheckBox* waveformSyncModeCheckOldProbe = nullptr;
    wxChoice* waveformWeightingChoiceOldProbe = nullptr;
    wxCustomTextCtrl* waveformLowPassTextOldProbe = nullptr;
    wxCustomStaticText* waveformLowPassUnitOldProbe = nullptr;
    wxCustomStaticText* waveformUserFileCaptionOldProbe = nullptr;
    wxCustomTextCtrl* waveformUserFileTextOldProbe = nullptr;
    wxCustomRadioButton* waveformSensorXRadio = nullptr;
    wxCustomRadioButton* waveformSensorYRadio = nullptr;
    wxCustomRadioButton* waveformSensorZRadio = nullptr;
    wxCustomStaticText* waveformFlickerCaptionOldProbe = nullptr;
    wxCustomStaticText* waveformFlickerValueOldProbe = nullptr;
    wxCustomStaticText* waveformDetectedFreqValueOldProbe = nullptr;
    wxCustomStaticText* waveformWeightedDataCaptionOldProbe = nullptr;
    wxCustomStaticText *waveformMaxCaption = nullptr, *waveformMaxValue = nullptr, *waveformMaxUnit = nullptr;
    wxCustomStaticText *waveformMinCaption = nullptr, *waveformMinValue = nullptr, *waveformMinUnit = nullptr;
    wxCustomStaticText *waveformAveCaption = nullptr, *waveformAveValue = nullptr, *waveformAveUnit = nullptr;
    wxCustomStaticText* waveformDepthValueOldProbe = nullptr;
    wxCustomStaticText* waveformModulationDepthValueOldProbe = nullptr;
    wxCustomStaticText* waveformDepthWarningOldProbe = nullptr;
    // X, Y, Z in that order.
    std::array<wxCustomRadioButton*, 3> WaveformSensorRadios() const
    {
        return {waveformSensorXRadio, waveformSensorYRadio, waveformSensorZRadio};
    }

    // MX-9A layout.
    wxChoice* waveformSamplingNumberChoiceNewProbe = nullptr;
    // The sampling-frequency caption (waveformSamplingFreqCaption).
    wxCustomStaticText* waveformFrequencyLabel = nullptr;
    wxCustomTextCtrl* waveformSamplingFreqText = nullptr;
    wxCustomCheckBox* waveformSyncModeCheckNewProbe = nullptr;
    wxCustomStaticText* waveformSvmWarningLabel = nullptr;
    // Shown beside the weighting caption while CIE 249:2022 uses the user Tm.
    wxCustomStaticText* waveformWeightingAsteriskNewProbe = nullptr;
    wxChoice* waveformWeightingChoiceNewProbe = nullptr;
    wxCustomTextCtrl* waveformLowPassTextNewProbe = nullptr;
    wxCustomStaticText* waveformLowPassUnitNewProbe = nullptr;
    wxCustomStaticText* waveformUserFileCaptionNewProbe = nullptr;
    wxCustomTextCtrl* waveformUserFileTextNewProbe = nullptr;
    wxCustomStaticText* waveformFlickerCaptionNewProbe = nullptr;
    wxCustomStaticText* waveformFlickerValueNewProbe = nullptr;
    wxCustomStaticText* waveformFlickerUnitNewProbe = nullptr;
    wxCustomStaticText* waveformDetectedFreqValueNewProbe = nullptr;
    wxCustomStaticText* waveformWeightedDataCaptionNewProbe = nullptr;
    wxCustomGrid* waveformWeightedDataGrid = nullptr;
    wxCustomStaticText* waveformDepthValueNewProbe = nullptr;
    wxCustomStaticText* waveformModulationDepthValueNewProbe = nullptr;
    wxCustomStaticText* waveformDepthWarningNewProbe = nullptr;
    wxCustomStaticText* waveformSvmCaption = nullptr;
    wxCustomStaticText* waveformSvmAsterisk = nullptr;
    wxCustomStaticText* waveformSvmValue = nullptr;

    // Curve check boxes of the graphs: the older layout's original and
    // weighted box, and the MX-9A layout's (original, weighted) pair per
    // series X, Y, Z, X low, Y low.
    wxCustomCheckBox* originalDataCheck = nullptr;
    wxCustomCheckBox* weightedDataCheck = nullptr;
    std::vector<wxCustomCheckBox*> waveformChannelChecks;
    wxCustomCheckBox* ChannelOriginalCheck(size_t series) const;
    wxCustomCheckBox* ChannelWeightedCheck(size_t series) const;

    int waveformSensor = 1;
    int waveformInterval = 1;
    std::vector<bool> waveformShowUnweighted = std::vector<bool>(5, true);
    std::vector<bool> waveformShowWeighted = std::vector<bool>(5, true);
    // The SVM amplitude kind and its axis scales.
    int waveformSVMSpectrumAmplitude = 0;
    std::map<int, AxisScale> svmSpectrumAxisScales;
    // The record shown last.
    MX_SDK::Waveform_MeasureData waveformShownRecord;
    // Trend copies taken under the list's mutex.
    MX_SDK::WaveformData waveformTrendCopy;
    MX_SDK::WaveformData waveformTrendFilterCopy;
    std::vector<double> waveformTrendTimeCopy;
    // The images a continuous run drew last, and the graph's scale.
    wxBitmap waveformSpectrumImage, waveformGraphImage;
    AxisScale waveformGraphAxisScale;
    // The spectrum pictures the interval refresh draws into ([0] older
    // layout, [1] MX-9 series); null until the tab makes them.
    wxStaticBitmap* waveformSpectrumPictures[2] = {nullptr, nullptr};
    // Draws this tab's spectra and remembers their Y range.
    SpectrumGraph spectrumGraph;

private:
    // The weighted-data grid takes no click while this tab is shown.
    void OnWeightedDataGridClick(wxGridEvent& event);
    wxChoice* MakeChoice(wxWindow* parent, const wxSize& size, const std::vector<wxString>& items,
                         void (WaveformTab::*handler)(wxCommandEvent&));

    FormMain& m_form;
};

}  // namespace Chroma
