// The waveform tab's view: the measurement-condition controls of both
// layouts (older series and MX-9 series) with the draw selection, the trend
// copies, the record shown last, and the graph images with their pictures
// and scales. The main window owns one and builds it into its panels;
// everything here runs on the GUI thread.
#pragma once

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
    void InitializeWaveformCurrentDataOldProbe(wxPanel* panel);
    void InitializeWaveformCurrentDataNewProbe(wxPanel* panel);
    void InitializeWaveformListTrendOldProbe(wxPanel* panel);
    void InitializeWaveformListTrendNewProbe(wxPanel* panel);

    // ---- Services the load calls ------------------------------------------
    void MakeContextMenuWaveformGraph();
    void MakeContextMenuWaveformGraphNewProbe();
    void MakeContextMenuSpectrumGraph();
    void MakeContextMenuSpectrumGraphNewProbe();

    // ---- Condition controls -------------------------------------------------
    // The condition controls of the layout in use (MX-9 series or older).
    void SelectWaveformLayout(bool mx9Series);
    bool GetWaveformSamplingNumberCmb(int& number);
    void SetWaveformSamplingNumberCmb(int number);
    void SetWaveformWeightingFactorCmb(int filter);
    void SwitchWaveformTab();
    // The sampling numbers of the circuit in the older layout's choice.
    void UpdateWaveformSamplingNumberCmb();
    void UpdateWAVEFORMSettings(bool keepSelection);
    void updateWaveformControlState(bool measuring);
    void radio_Waveform_SensorCheckedChanged(wxCommandEvent& event);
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

    // Waveform conditions, per layout ([0] older, [1] MX-9 series); the
    // plain members point to the layout in use.
    struct WaveformConditionControls {
        wxCustomCheckBox* syncCheckBox = nullptr;
        wxCustomTextCtrl* intervalText = nullptr;
        wxCustomTextCtrl* samplingFreqText = nullptr;  // MX-9 series only
        wxChoice* samplingNumberChoice = nullptr;
        wxChoice* weightingFactorChoice = nullptr;
        wxCustomTextCtrl* lowPassText = nullptr;
        wxCustomTextCtrl* userFilePathText = nullptr;    // the user weighting-factor file
        std::vector<wxCustomRadioButton*> sensorRadios;  // X, Y, Z; MX-9 series only
        std::vector<wxCustomCheckBox*> drawUnweighted;   // per series 0..4 (older: series 1)
        std::vector<wxCustomCheckBox*> drawWeighted;
    };
    WaveformConditionControls waveformLayouts[2];
    wxCustomCheckBox* waveformSyncCheckBox = nullptr;
    wxCustomTextCtrl* waveformIntervalText = nullptr;
    wxCustomTextCtrl* waveformSamplingFreqText = nullptr;
    wxChoice* waveformSamplingNumberCmb = nullptr;
    wxChoice* waveformWeightingFactorCmb = nullptr;
    wxCustomTextCtrl* waveformLowPassText = nullptr;
    int waveformSensor = 1;
    int waveformInterval = 1;
    std::vector<bool> waveformShowUnweighted = std::vector<bool>(5, true);
    std::vector<bool> waveformShowWeighted = std::vector<bool>(5, true);
    // The frequency label (MX-9 series layout).
    wxStaticText* waveformFrequencyLabel = nullptr;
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
    // Rows both layouts share: the sync box and the interval; the weighting
    // choice of filters, the low-pass field and the user file's path.
    void AddSyncAndIntervalRows(wxPanel* panel, wxSizer* column, WaveformConditionControls& controls);
    void AddFilterRows(wxPanel* panel, wxSizer* column, WaveformConditionControls& controls,
                       const std::vector<wxString>& filters);

    FormMain& m_form;
};

}  // namespace Chroma
