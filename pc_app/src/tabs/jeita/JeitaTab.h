// The JEITA/VESA tab's view: the measurement conditions (the method, the
// frequency resolution, the sync behind the fixed frequency), the current
// values, the two small graphs, the data list and its columns, the spectrum
// and waveform graph images and the trend copy. The main window owns one
// and builds it into its panels; everything here runs on the GUI thread.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/gdicmn.h>

#include "core/FlickerMeasureData.h"
#include "graphs/AxisScale.h"
#include "graphs/SpectrumGraph.h"
#include "graphs/TrendGraph.h"
#include "measurement/TabView.h"

class wxChoice;
class wxCustomButton;
class wxCustomGenericStaticBitmap;
class wxCustomGrid;
class wxCustomRadioButton;
class wxCustomStaticText;
class wxListDataButton;
class wxPanel;
class wxSizer;

namespace Chroma {

class TabHost;

// An event handler, so that what its controls bind to it ends with it.
class JeitaTab : public wxEvtHandler, public TabView {
public:
    explicit JeitaTab(TabHost& host);

    // ---- Runs (JeitaTabRun.cpp) -----------------------------------------
    void StartRun(RunKind kind) override;
    void FinishRun(RunKind kind) override;
    void ShowContinuousResults(long count) override;
    void ShowIntervalCurrentData(long k) override;
    void ShowIntervalDataList(long k) override;
    void ShowRunError(int code) override;
    // The start of each run kind (a fixed-frequency JEITA run needs its
    // frequency chosen) and the finish of a single and a continuous run.
    void Meas_JEITA_Single();
    void Meas_JEITA_Single_Finish();
    void Meas_JEITA_Continue();
    void Meas_JEITA_Continue_Finish();
    void Meas_JEITA_Interval();
    // The newest result of a continuous run up to count, its spectrum drawn.
    void UpdateJEITATabContinuousUI(long count);
    // The newest result of an interval run up to count k with its spectrum
    // and waveform; the rows from the shown list count up to k.
    void UpdateJEITATabIntervalCurrentData(long k);
    void UpdateJEITATabIntervalDataList(long k);
    void Meas_JEITA_DisplayError(int code);

    static constexpr int ID_COLUMN_PANEL = 12018;
    static constexpr int ID_CURRENT_DATA_PANEL = 6005;
    static constexpr int ID_METHOD_RADIO = 12028;
    static constexpr int ID_POWER_BITMAP = 12007;
    static constexpr int ID_WAVE_BITMAP = 12008;
    static constexpr int ID_DATA_GRID = 12023;
    static constexpr int ID_LIST_TREND_BUTTON = 12002;
    static constexpr int ID_LIST_BUTTON = 12003;
    static constexpr int ID_TREND_BUTTON = 12004;
    static constexpr int ID_SAVE_BUTTON = 12005;
    static constexpr int ID_CLEAR_BUTTON = 12006;
    static constexpr int ID_TREND_BITMAP = 12009;
    static constexpr int ID_LIST_PANEL = 12019;
    static constexpr int ID_VIEW_SWITCH_PANEL = 12022;
    // The most columns the list keeps sized-by-hand flags for.
    static constexpr int kSizedColumnFlags = 2858;
    static constexpr int kSmallGraphWidth = 422, kSmallGraphHeight = 175;

    // ---- Built by the window tree ----------------------------------------
    bool InitializeCenterLeftJEITATab(wxPanel* panel);
    bool InitializeJeitaCurrentData(wxPanel* panel);
    bool InitializeJEITAListTrend(wxPanel* panel);
    bool InitializeJeitaViewSwitch(wxPanel* panel);

    // ---- Views ----------------------------------------------------------------
    void Btn_JeitaDsp_Click(wxMouseEvent& event);
    void JEITADsp_Select();
    // The large spectrum in place of list and trend, as a continuous run
    // starts; the small graphs of the left column hidden.
    void toSpectrumGraphView();
    // Leaves the continuous-run view for the selected button's view.
    void toJeitaNormalView();
    // The list-and-trend or trend-only view is selected.
    bool IsTrendShown() const;

    // ---- Measurement conditions ---------------------------------------------
    void radio_JEITA_CheckedChanged(wxCommandEvent& event);
    void OnJeitaSamplingSelected(wxCommandEvent& event);
    // Applies the resolution selected in the choice (the int is not read);
    // force skips the test against the resolution in force.
    void SamplingSpeedSelected(int unused, bool force);
    void update_JEITA_Checked(bool forceConfirm, bool keepFixedControls, bool quiet);
    // Sends the fixed frequency of the sync mode to an MX-9A instrument;
    // false after the box (shown only while the tab is selected).
    bool FixedFreqSelected(bool quiet);
    // Selects the entry of the resolution (10 Hz for one outside the table),
    // then applies it.
    void SetJEITASpeedCmb(double resolution);
    // The resolution of the selected entry; 10 Hz for a selection outside
    // the table.
    void GetJEITASpeedCmb(double& resolution);
    int GetSamplingSpeedSelected();
    // An enable request is ignored under the fixed-frequency method.
    void EnableSamplingSpeedControl(bool enable);
    // Samples of a sampling-count code: 2^code for 6 .. 15, else 64.
    int GetJEITACountValue(int code);
    // The radio of the method (0 frequency resolution, 1 fixed frequency),
    // as the instrument reported it at load.
    void SetJEITAModeRadios(int mode);
    // Relabels the tab for the flicker standard in force and clears it.
    void UpdateForFlickerStandard();
    // The title of the tab's boxes: JEITA or VESA measurement.
    wxString GetFlickerTabDialogTitle();

    // ---- Current values -----------------------------------------------------
    void DataDisplay_JEITA(MX_SDK::JEITA_MeasureData& data);
    // The record of the list's last row, or "----" and the ready status.
    void UpdateCurrentData_Jeita();

    // ---- Data list ------------------------------------------------------------
    void DataGridView_JEITA_Setting();
    // Rebuilds the columns: 0 the frequency-resolution set, else the
    // fixed-frequency set.
    void UpdateJEITADataList(int method);
    void Add_DataGrid_JEITA(const MX_SDK::JEITA_MeasureData& data, bool scrollToRow);
    // Rewrites the date column in the date format of the settings.
    void DataGridView_JEITA_UpdateSettings();
    void ResetSizeChanged_JeitaDataList();

    // ---- Services the load, the runs and the instrument state call ----------
    // Empties the list, the grid, the current values and the waveform
    // graph's samples, then redraws.
    void Clear_JEITAData();
    void OnJeitaListClear(wxMouseEvent& event);
    void OnJeitaSaveClick(wxMouseEvent& event);
    void RedrawJeitaGraphs();
    // Draws the first count results; nothing when the list holds fewer.
    void TrendGraphCopyThenSet_JEITA(long count);
    // The large spectrum and the waveform graph, as the continuous refresh
    // and stop draw them.
    wxSize JeitaSpectrumImageSize() const;
    void SetJeitaSpectrumImage(const wxBitmap& image);
    wxSize JeitaWaveformImageSize() const;
    void SetJeitaWaveformImage(const wxBitmap& image);

    // ---- Controls of the left column ------------------------------------------
    wxChoice* jeitaSpeedChoice = nullptr;
    wxCustomRadioButton* jeitaFreqResolutionRadio = nullptr;
    wxCustomRadioButton* jeitaFixedFreqRadio = nullptr;
    wxCustomStaticText* jeitaSyncNameLabel = nullptr;
    wxCustomStaticText* jeitaSyncValueLabel = nullptr;
    wxCustomStaticText* jeitaSyncUnitLabel = nullptr;
    wxCustomStaticText* jeitaValueCaption = nullptr;
    wxCustomStaticText* jeitaValueLabel = nullptr;
    wxCustomStaticText* jeitaDetectedFreqLabel = nullptr;
    // The small power-spectrum and waveform graphs, which the interval
    // refresh draws into.
    wxCustomGenericStaticBitmap* jeitaPowerBitmap = nullptr;
    wxCustomGenericStaticBitmap* jeitaWaveBitmap = nullptr;
    // The waveform graph's scale; its renderer writes the ranges drawn.
    AxisScale jeitaWaveScale;

    // ---- The right-hand area ----------------------------------------------------
    wxSizer* jeitaListTrendSizer = nullptr;
    wxPanel* jeitaViewSwitchPanel = nullptr;
    wxListDataButton* jeitaListTrendButton = nullptr;
    wxListDataButton* jeitaListButton = nullptr;
    wxListDataButton* jeitaTrendButton = nullptr;
    wxCustomButton* jeitaSaveButton = nullptr;
    wxCustomButton* jeitaClearButton = nullptr;
    wxPanel* jeitaListPanel = nullptr;
    wxPanel* jeitaGraphPanel = nullptr;
    wxCustomGenericStaticBitmap* jeitaTrendBitmap = nullptr;
    wxPanel* jeitaSpectrumPanel = nullptr;
    wxCustomGenericStaticBitmap* jeitaSpectrumBitmap = nullptr;

    // ---- Data list ------------------------------------------------------------
    wxCustomGrid* jeitaDataGrid = nullptr;
    // One flag per column the user sized by hand.
    std::vector<bool> jeitaColumnSized = std::vector<bool>(kSizedColumnFlags, false);
    // Trend copy taken under the list's mutex.
    std::vector<MX_SDK::JEITA_MeasureData> jeitaTrendCopy;
    // Draws this tab's spectrum and its trend.
    SpectrumGraph spectrumGraph;
    TrendGraph jeitaTrendGraph;

private:
    // Selects the entry of the resolution and applies nothing.
    void SelectSpeedEntry(double resolution);
    // The sync labels from the sync mode of the instrument's settings.
    void ShowSyncLabels();
    // The columns before the tail under the fixed-frequency method.
    std::vector<wxString> FixedFrequencyTitles() const;
    // The small graphs' first pictures.
    void DrawFirstPictures();
    void FillCells(int row, const MX_SDK::JEITA_MeasureData& data);
    // The grid in its panel.
    void InitializeJeitaList(wxPanel* panel);
    // The left column's sizer: items 2 to 5 are the small graphs.
    wxSizer* m_leftColumn = nullptr;

    TabHost& m_host;
};

}  // namespace Chroma
