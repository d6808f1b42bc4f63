// The waveform tab's view in its two layouts (the MX-9A's and the older
// series'), both built at start-up: the condition and value panels of the
// left column, the curve selection, the trend copies, the record shown
// last, and the graph images with their pictures and scales. The main
// window owns one and builds it into its panels; everything here runs on
// the GUI thread.
#pragma once

#include <array>
#include <limits>
#include <map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "core/FlickerMeasureData.h"
#include "core/WaveformData.h"
#include "graphs/AxisScale.h"
#include "graphs/SelectionBox.h"
#include "graphs/SpectrumGraph.h"
#include "graphs/TrendGraph.h"
#include "measurement/TabView.h"

class wxBoxSizer;
class wxChoice;
class wxCustomButton;
class wxCustomCheckBox;
class wxCustomGenericStaticBitmap;
class wxCustomMouseEvent;
class wxCustomRadioButtonExtended;
class wxCustomGrid;
class wxCustomStaticText;
class wxGridEvent;
class wxCustomRadioButton;
class wxCustomTextCtrl;
class wxPanel;
class wxSizer;
class wxStaticText;

namespace Chroma {

class TabHost;

// An event handler, so that what its controls bind to it ends with it.
class WaveformTab : public wxEvtHandler, public TabView {
public:
    explicit WaveformTab(TabHost& host);

    // ---- Runs (WaveformTabRun.cpp) -----------------------------------------
    void StartRun(RunKind kind) override;
    void FinishRun(RunKind kind) override;
    void ShowContinuousResults(long count) override;
    void ShowIntervalCurrentData(long k) override;
    void ShowIntervalDataList(long k) override;
    void ShowRunError(int code) override;
    // The start of each run kind and the finish of a single and a
    // continuous run. The waveform list holds only the current run.
    void Meas_Waveform_Single();
    void Meas_Waveform_Single_Finish();
    void Meas_Waveform_Continue();
    void Meas_Waveform_Continue_Finish();
    void Meas_Waveform_Interval();
    // The newest result of a continuous run up to count, its spectrum
    // drawn; the newest of an interval run up to count k.
    void UpdateWAVEFORMTabContinuousUI(long count);
    void UpdateWAVEFORMTabIntervalCurrentData(long k);
    void Meas_Waveform_DisplayError(int code);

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
    // Bound by both layouts' builders.
    void OnSamplingNumberSelected(wxCommandEvent& event);
    void checkWaveformSyncModeClick(wxCommandEvent& event);
    // Refuses, with a box, an MX-9A sampling frequency outside its
    // circuit's range; the field keeps what was typed.
    void OnWaveformSamplingFreqChanged(wxFocusEvent& event);
    // The sampling number of the selection (no selection: the last one the
    // choice offers); false on an empty choice.
    bool GetWaveformSamplingNumberCmb(int& number);
    void SetWaveformSamplingNumberCmb(int number);
    void SamplingNumberSelected(int unused);
    void SetWaveformWeightingFactorCmb(int filter);
    // Shows the controls and captions of the weighting chosen.
    void WeightingFactorSelected(int unused);
    // Clears the results and shows the connected model's layout.
    void SwitchWaveformTab();
    // The sampling numbers the instrument offers for the circuit.
    void UpdateWaveformSamplingNumberCmb();
    const std::vector<int>& OfferedSamplingNumbers() const;
    void UpdateWAVEFORMSettings(bool keepChoices);
    void updateWaveformControlState(bool measuring);
    void radio_Waveform_SensorCheckedChanged(wxCommandEvent& event);
    // The sensor (0 X, 1 Y, 2 Z) as the settings give it, without an event;
    // anything else leaves it.
    void SelectWaveformSensor(int sensor);
    void OnWeightingFactorSelected(wxCommandEvent& event);
    // Leaves the user-file entry after the weighting file changed.
    void ResetWaveformSensitivityWF();
    // The active choices.
    void ClearSamplingNumber();
    void AppendSamplingNumber(const std::vector<wxString>& entries);
    int GetWeightingFactorSelected() const;
    // Set when the instrument's model family changed: the weighting choice
    // is applied again even at the same index.
    bool deviceModelChanged = false;
    // Rebuilds the waveform draw selection ("skip" as the command text: no
    // redraw asked).
    void check_DrawWaveformSelect_Click(wxCommandEvent& event);
    // The MX-9A trend zoom kinds of the measuring circuit.
    void UpdateWaveformTrendZoomCmb();
    // The SVM amplitude view of the MX-9A spectrum.
    void radio_Waveform_SVMSpectrumCheckedChanged(wxCommandEvent& event);
    void UpdateWaveformWeightedDataLabelString();

    // ---- Results and graphs -------------------------------------------------
    void Clear_WAVEFORMData();
    void TrendGraphCopyThenSet_WAVEFORM();
    void DataDisplay_WVFM_NewProbe(MX_SDK::Waveform_MeasureData& data);
    void DataDisplay_WVFM_OldProbe(MX_SDK::Waveform_MeasureData& data);
    // The MX-9A weighted-data grid in step with the result (the newest when
    // null) and the curve boxes; headerOnly: the layout without values.
    void updateWaveformWeightedInfo(MX_SDK::Waveform_MeasureData* data, bool headerOnly);
    void ShowDepthWarningNewProbe(bool show);
    void ShowDepthWarningOldProbe(bool show);
    // The clear buttons: asks, then clears every result.
    void OnWaveformClear(wxMouseEvent& event);
    // Redraws the spectrum, the trend when forced or resized, and both
    // overlays of the layout in use.
    void RedrawWaveformGraphs(bool forceTrend);
    void RedrawWaveformTrendZoom();
    void RedrawWaveformSpectrumZoom();
    // The graph's width and the height each of the two stacked graphs may
    // take (before graphHeightMargin).
    wxSize GetWaveformImageSize(wxCustomGenericStaticBitmap* graph) const;
    // The size the graphs of the layout in use are drawn at; no area
    // gives a width or height that is not positive.
    wxSize WaveformDrawSize() const;
    // The axis-scale dialog of the spectrum; nothing without a result.
    void DoChangeScaleSpectrumGraph();
    void OnWaveformTrendZoomSelectionSelected(wxCommandEvent& event);
    void OnWaveformSpectrumZoomSelectionSelected(wxCommandEvent& event);
    void OnWaveformTrendSelectionEvent(wxCustomMouseEvent& event);
    void OnWaveformSpectrumSelectionEvent(wxCustomMouseEvent& event);
    // The graphs of the layout in use.
    wxCustomGenericStaticBitmap* ActiveTrendGraph() const;
    wxCustomGenericStaticBitmap* ActiveSpectrumGraph() const;
    // The spectrum's selection box and axis scale of the view shown.
    SelectionBox& ActiveSpectrumSelection();
    AxisScale& ActiveSpectrumScale();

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
    // The sensor as the settings file keeps it.
    int waveformSensorSetting = 1;
    int waveformInterval = 1;
    std::vector<bool> waveformShowUnweighted = std::vector<bool>(5, true);
    std::vector<bool> waveformShowWeighted = std::vector<bool>(5, true);
    // The SVM amplitude kind and its axis scales.
    int waveformSVMSpectrumAmplitude = 0;
    std::map<int, AxisScale> svmSpectrumAxisScales;
    // Series copies taken under the list's mutex, drawn outside it.
    std::map<int, std::vector<double>> waveformOriginalCopy, waveformWeightedCopy;
    std::vector<double> waveformTimeCopy;
    // The trend's axis scale, both layouts (also called waveformTrendScale).
    AxisScale waveformGraphAxisScale;
    // Draws this tab's spectra and remembers their Y range.
    SpectrumGraph spectrumGraph;

    // ---- Right column of both layouts ---------------------------------------
    // Each graph shows its image as its bitmap (the trend and spectrum
    // images); its overlay keeps the overlay image, events and id, and the
    // graph paints that image over its own, so the overlay window itself
    // stays hidden.
    wxBoxSizer* waveformRightSizerOldProbe = nullptr;
    wxBoxSizer* waveformRightSizerNewProbe = nullptr;
    wxCustomButton* waveformClearButtonOldProbe = nullptr;
    wxCustomButton* waveformClearButtonNewProbe = nullptr;
    wxPanel* waveformTrendPanelOldProbe = nullptr;
    wxPanel* waveformTrendPanelNewProbe = nullptr;
    wxPanel* waveformSpectrumPanelOldProbe = nullptr;
    wxPanel* waveformSpectrumPanelNewProbe = nullptr;
    wxChoice* waveformTrendZoomChoiceOldProbe = nullptr;
    wxChoice* waveformTrendZoomChoiceNewProbe = nullptr;
    wxChoice* waveformSpectrumZoomChoiceOldProbe = nullptr;
    wxChoice* waveformSpectrumZoomChoiceNewProbe = nullptr;
    wxCustomGenericStaticBitmap* waveformTrendGraphOldProbe = nullptr;
    wxCustomGenericStaticBitmap* waveformTrendGraphNewProbe = nullptr;
    wxCustomGenericStaticBitmap* waveformTrendZoomOverlayOldProbe = nullptr;
    wxCustomGenericStaticBitmap* waveformTrendZoomOverlayNewProbe = nullptr;
    wxCustomGenericStaticBitmap* waveformSpectrumGraphOldProbe = nullptr;
    wxCustomGenericStaticBitmap* waveformSpectrumGraphNewProbe = nullptr;
    wxCustomGenericStaticBitmap* waveformSpectrumZoomOverlayOldProbe = nullptr;
    wxCustomGenericStaticBitmap* waveformSpectrumZoomOverlayNewProbe = nullptr;
    wxCustomStaticText* originalDataCheckLabel = nullptr;
    wxCustomStaticText* weightedDataCheckLabel = nullptr;
    std::vector<wxCustomStaticText*> waveformChannelCheckLabels;
    wxBoxSizer* svmAmplitudeSizer = nullptr;
    wxCustomRadioButtonExtended* svmNormalizedFftRadio = nullptr;
    wxCustomRadioButtonExtended* svmWeightedRadio = nullptr;
    wxCustomStaticText* powerSpectrumLabelNewProbe = nullptr;
    // Drag selections and zoom kinds; the MX-9A spectrum has one per SVM
    // amplitude kind (0 normalised FFT, 1 weighted, 2 power spectrum).
    SelectionBox waveformTrendSelectionOldProbe, waveformTrendSelectionNewProbe;
    SelectionBox waveformSpectrumSelectionOldProbe;
    std::map<int, SelectionBox> waveformSpectrumSelections;
    // The size the graphs were drawn at last (0 at start).
    int waveformGraphWidth = 0, waveformGraphHeight = 0;
    // Taken off each graph's height (set by the load).
    int graphHeightMargin = 0;
    // Drag events seen during the drag on each overlay.
    int trendDragCount = 0, spectrumDragCount = 0;
    // Converts pointer positions on the trend graph.
    TrendGraph waveformTrendRenderer;
    // The newest result as the current-data panel, the copy and the text
    // file show it (infinity: no value).
    static constexpr double kNoWaveformValue = std::numeric_limits<double>::infinity();
    double _waveform_last_freq = kNoWaveformValue, _waveform_last_flicker = kNoWaveformValue;
    std::vector<double> _waveform_last_min = std::vector<double>(5, kNoWaveformValue),
                        _waveform_last_max = std::vector<double>(5, kNoWaveformValue),
                        _waveform_last_ave = std::vector<double>(5, kNoWaveformValue);
    int _waveform_last_sampling_number = 0, _waveform_last_lowpass_freq = 0;
    wxDateTime _waveform_last_date;
    wxString _waveform_last_time;
    wxBitmap _waveform_last_graph;

private:
    // One graph frame of the right column: zoom bar, graph panel, graph
    // and overlay.
    struct GraphFrame {
        wxPanel* frame = nullptr;
        wxPanel* zoomBar = nullptr;
        wxPanel* panel = nullptr;
        wxChoice* zoom = nullptr;
        wxCustomStaticText* zoomLabel = nullptr;
        wxCustomGenericStaticBitmap* graph = nullptr;
        wxCustomGenericStaticBitmap* overlay = nullptr;
    };
    GraphFrame MakeGraphFrame(wxPanel* host, int zoomId, const std::vector<wxString>& zoomItems, bool trend,
                              const wxBitmap& image, const wxBitmap& overlayImage);
    // The first images of a layout, at the first width and that height.
    struct FirstImages {
        wxBitmap trend, trendOverlay, spectrum, spectrumOverlay;
    };
    FirstImages DrawFirstImages(int height, const std::vector<bool>& curves, const SelectionBox& trendBox,
                                const SelectionBox& spectrumBox);
    // Paints the graph's image and then its overlay's.
    void PaintGraphWithOverlay(wxCustomGenericStaticBitmap* graph, wxCustomGenericStaticBitmap* overlay);
    void OnGraphResize(wxSizeEvent& event);
    bool HasWaveformResult();
    bool HasNoWaveformResult();
    // While the refused frequency's box is shown.
    bool samplingFreqBoxShown = false;
    // The drag protocol of both overlays: false when the event zooms
    // nothing (no rectangle, no result, a move, an empty range).
    bool StartDrag(wxCustomMouseEvent& event, SelectionBox& box, void (WaveformTab::*redrawOverlay)());
    bool FollowDrag(wxCustomMouseEvent& event, SelectionBox& box, int& dragCount, int decimals,
                    void (WaveformTab::*redrawOverlay)());
    wxCustomGenericStaticBitmap* ActiveTrendOverlay() const;
    wxCustomGenericStaticBitmap* ActiveSpectrumOverlay() const;
    SelectionBox& ActiveTrendSelection();
    WaveformGraphType TrendGraphKind(int circuit) const;

    // The weighted-data grid takes no click while this tab is shown.
    void OnWeightedDataGridClick(wxGridEvent& event);
    wxChoice* MakeChoice(wxWindow* parent, const wxSize& size, const std::vector<wxString>& items,
                         void (WaveformTab::*handler)(wxCommandEvent&));

    TabHost& m_host;
};

}  // namespace Chroma
