// The colour tab's view: its display-mode buttons and current values, the
// colour list with its view buttons, the colour trend graph and the
// chromaticity chart, and the handlers of its controls. The main window owns
// one and builds it into its panels; everything here runs on the GUI thread.
#pragma once

#include <array>
#include <vector>

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "core/ConfigEnums.h"
#include "core/MeasureData.h"
#include "export/ColourColumns.h"
#include "graphs/AxisScale.h"
#include "graphs/Chromaticity.h"
#include "graphs/TrendGraph.h"
#include "measurement/TabView.h"
#include "tabs/GridRowColour.h"

class wxBoxSizer;
class wxCustomButton;
class wxCustomStaticText;
class wxExpandButton;
class wxCustomGenericStaticBitmap;
class wxCustomGrid;
class wxDataTabButton;
class wxGrid;
class wxListDataButton;
class wxPanel;
class wxSizer;

namespace Chroma {

class TabHost;
class SetupCromaChart;

// An event handler, so that what its controls bind to it ends with it.
class ColourTab : public wxEvtHandler, public TabView {
public:
    // Window ids of the tab's controls.
    static constexpr int ID_EXPAND_BUTTON = 11014;
    static constexpr int ID_CAPTION_LABEL = 11017;
    static constexpr int ID_NAME_LABEL_FIRST = 11018;
    static constexpr int ID_VALUE_LABEL_FIRST = 11021;
    static constexpr int ID_UNIT_LABEL_FIRST = 11024;
    static constexpr int ID_LIST_TREND_BUTTON = 11006;
    static constexpr int ID_LIST_BUTTON = 11007;
    static constexpr int ID_TREND_BUTTON = 11008;
    static constexpr int ID_SAVE_BUTTON = 11009;
    static constexpr int ID_CLEAR_BUTTON = 11012;
    static constexpr int ID_CHROMA_CHART = 11015;
    static constexpr int ID_TREND_GRAPH = 11016;
    static constexpr int ID_LIST_PANEL = 11033;
    static constexpr int ID_GRID = 11034;
    static constexpr int kColumns = static_cast<int>(ColourColumns::kCount);
    static constexpr int kCommentColumn = ColourColumns::kCommentColumn;
    // The chart's side at 100 % and its zoom range in percent.
    static constexpr int kChromaZoomMin = 100;
    static constexpr int kChromaZoomMax = 500;
    static constexpr int kChromaZoomStep = 20;

    explicit ColourTab(TabHost& host);

    // ---- Built by the window tree ----------------------------------------
    // The left half: the current-data panel above the chart.
    void InitializeCenterLeftColorTab(wxPanel* parent);
    bool InitializeColorCurrentData(wxPanel* panel);
    // The right half: view buttons, the list panel and the trend panel.
    bool InitializeColorListTrend(wxPanel* panel);
    void InitializeViewSwitch(wxPanel* panel);

    // ---- Services the load calls ------------------------------------------
    // Both chart bitmaps at the control's size and the chart's bindings.
    void SetUpChromaChart();

    // ---- List ---------------------------------------------------------------
    // Appends one row for the record; scrolls to it unless an interval run
    // is active.
    void Add_DataGrid_Color(const MX_SDK::ColorMeasureData& data, bool scrollToRow);
    // Empties the list, the grid, the current values and the gamma data
    // store; draws nothing.
    void ClearColorGammaData();
    // A release on the clear button.
    void OnColorListClear(wxMouseEvent& event);
    // A release on the save button: the gamma data store as the
    // colour-by-tone file while it holds data, else the list.
    void OnColorSaveClick(wxMouseEvent& event);
    // Shows a result of the gamma or colour-volume window as a colour
    // measurement would (the gamma data store is not touched).
    void Add_GammaData(MX_SDK::ColorMeasureData data, bool redrawTrend);
    // Left-aligns columns 14, 15 and 17 for the last row or the whole grid.
    void Format_ColorDataList(bool lastRowOnly);
    void AutoSize_ColorDataList();
    void ResetSizeChanged_ColorDataList();
    // Rewrites the luminance and date columns from the records, then
    // relabels the current-data panel.
    void DataGridView_Color_UpdateSettings();

    // ---- Views and the trend graph ---------------------------------------
    void Btn_ColDsp_Click(wxMouseEvent& event);
    void ColDsp_Select();
    void toColorListView();
    void toColorTrendGraphView();
    // The trend graph is part of the selected view.
    bool IsTrendGraphShown() const;
    void RedrawColorGraphs(bool withChart);
    void ReDraw_ColorTrend();
    // Draws the trend from a copy of the first count records.
    void TrendGraphCopyThenSet_Color(long count);

    // ---- Current values ---------------------------------------------------
    // "----" values and the ready status (kept while the gamma or the
    // colour-volume window is open).
    void DataDisplay_Color();
    void DataDisplay_Color(MX_SDK::ColorMeasureData& data);
    // A mode button's press; also replayed at start-up for the stored mode.
    void OnDataSel_Click(wxMouseEvent& event);
    // Buttons, names, units, the large-value display and the right-hand
    // view in line with the display mode and the unit.
    void Update_ColorModeLabels();
    // All three names of the mode, or only the second one of mode 9 (by
    // the sign of the record's dominant wavelength).
    void UpdateCurrentDataLabels(tagDisplayModes mode, const MX_SDK::ColorMeasureData& record, bool allLabels);
    // The last grid row in the panel; "----" without rows.
    void UpdateCurrentData_Color();
    void OnExpand_Click(wxMouseEvent& event);
    void CloseColorEnlargedDataWindow();
    // The values, names and units, in that order.
    std::vector<wxString> NineTexts() const;

    // ---- Chromaticity chart -----------------------------------------------
    // The chart without points, shown.
    void CIE1931xyChart(SetupCromaChart& setup);
    // The chart of a copy of the set-up with the grid's rows plotted.
    void ReDraw_Chroma(SetupCromaChart setup, bool show);
    // The visible part of a chart bitmap into chromaViewBitmap.
    void ShiftDrawing(const wxBitmap& source, bool show);
    void DataOnChromaGraph(double a, double b, bool temporary);
    // Many measured points at once, as one by one but drawn in one call and
    // shown once: a package's results come together.
    void DataOnChromaGraph(const std::vector<wxRealPoint>& points);
    void OnSelectRGB(wxCommandEvent& event);
    void img_Chroma_MouseWheel(wxMouseEvent& event);
    void img_Chroma_MouseDown(wxMouseEvent& event);
    void img_Chroma_MouseUp(wxMouseEvent& event);
    void img_Chroma_MouseMove(wxMouseEvent& event);
    void img_Chroma_DoubleClick(wxMouseEvent& event);
    void img_Chroma_Hover(wxMouseEvent& event);
    void OnChroma_RightClick(wxMouseEvent& event);

    // The colour data grid, elsewhere called colorGrid.
    wxCustomGrid* colorDataGrid = nullptr;
    // The mode buttons by id - 11001.
    std::vector<wxDataTabButton*> colorModeButtons;
    wxCustomStaticText* colorCaptionLabel = nullptr;
    std::array<wxCustomStaticText*, 3> colorNameLabels{};
    // "----" while there is no result.
    std::array<wxCustomStaticText*, 3> colorValueLabels{};
    std::array<wxCustomStaticText*, 3> colorUnitLabels{};
    wxExpandButton* expandButton = nullptr;

    wxBoxSizer* colorRightSizer = nullptr;
    wxPanel* colorListPanel = nullptr;
    wxPanel* colorTrendPanel = nullptr;
    wxCustomGenericStaticBitmap* img_ColorTrend = nullptr;
    wxListDataButton* colorListTrendButton = nullptr;
    wxListDataButton* colorListButton = nullptr;
    wxListDataButton* colorTrendButton = nullptr;
    wxCustomButton* colorSaveButton = nullptr;
    wxCustomButton* colorClearButton = nullptr;
    // One scale per display mode 0, 1, 5, 7 and 9.
    std::array<AxisScale, 5> colorTrendScales;
    // The scale of a display mode (mode 0 for another value).
    AxisScale& ColorTrendScale(int mode);
    bool viewSwitching = false;
    std::array<bool, kColumns> colorColumnSized{};
    // The trend graph's renderer.
    TrendGraph colorTrendGraph;

    // The diagram of this tab's chart: its range, mapping and records.
    Chromaticity chromaticity;
    wxCustomGenericStaticBitmap* img_Chroma = nullptr;
    int chromaBaseSize = 330;
    wxPoint chromaShift{0, 0};
    wxPoint chromaLastShift{0, 0};
    wxPoint chromaDragStart{0, 0};
    bool chromaDragging = false;
    bool chromaRedrawing = false;
    wxBitmap chromaBitmap;
    wxBitmap chromaViewBitmap;
    // The points plotted since the last full redraw or empty chart, in
    // order (temporary ones included), as the chart's own account of what
    // it shows.
    std::vector<wxRealPoint> chromaPlottedPoints;

    // ---- Runs (ColourTabRun.cpp) ------------------------------------------
    void StartRun(RunKind kind) override;
    void FinishRun(RunKind kind) override;
    void ShowContinuousResults(long count) override;
    void ShowIntervalCurrentData(long k) override;
    void ShowIntervalDataList(long k) override;
    void ShowRunError(int code) override;
    // The start of each run kind and the finish of a single, continuous and
    // package run: the run's results into the grid, chart and trend.
    void Meas_Color_Single();
    void Meas_Color_Single_Finish();
    void Meas_Color_Continue();
    void Meas_Color_Continue_Finish();
    void Meas_Color_Interval();
    void Meas_Color_Package();
    void Meas_Color_Package_Finish();
    // The results of a continuous run from the shown count up to count.
    void UpdateColorTabContinuousUI(long count);
    // The newest result of an interval run up to count k; the rows from the
    // shown list count up to k into the grid and onto the chart.
    void UpdateColorTabIntervalCurrentData(long k);
    void UpdateColorTabIntervalDataList(long k);
    void Meas_Color_DisplayError(int code);

private:
    // The grey-framed black panel under the current values, with the chart
    // 10 px below its top.
    void InitializeChromaChartPanel(wxPanel* parent, wxSizer* column);
    // A point the diagram can show: finite and inside its range.
    bool ChromaPointInRange(double a, double b) const;
    // The zoom tooltip, with the zoom in percent.
    void SetChromaToolTip();
    bool IntervalOrContinuousRun() const;
    // Draws the newest temporary point on a copy of the chart.
    void ShowTemporaryPoint();
    wxRealPoint m_temporaryPoint;
    bool m_temporaryPointPending = false;
    bool AnyRun() const;

    TabHost& m_host;
};

}  // namespace Chroma
