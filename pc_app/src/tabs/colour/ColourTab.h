// The colour tab's view: its display-mode buttons and current values, the
// colour list, the chromaticity chart's points and the trend copy, and the
// handlers of its controls. The main window owns one and builds it into its
// panels; everything here runs on the GUI thread.
#pragma once

#include <utility>
#include <vector>

#include <wx/event.h>

#include "core/MeasureData.h"
#include "graphs/Chromaticity.h"

class wxCustomGrid;
class wxDataTabButton;
class wxPanel;
class wxStaticText;

namespace Chroma {

class FormMain;
class SetupCromaChart;

// An event handler, so that what its controls bind to it ends with it.
class ColourTab : public wxEvtHandler {
public:
    explicit ColourTab(FormMain& form);

    // ---- Built by the window tree ----------------------------------------
    void InitializeCenterLeftColorTab(wxPanel* panel);
    void InitializeColorListTrend(wxPanel* panel);

    // ---- Services the load calls ------------------------------------------
    void MakeContextMenuDataGrid();
    void MakeContextMenuChromaGraph();
    void MakeContextMenuColorGraph();
    void CIE1931xyChart();

    // ---- List, current values and chart ------------------------------------
    void Add_DataGrid_Color(const MX_SDK::ColorMeasureData& data, bool refresh);
    void ClearColorGammaData();
    void DataDisplay_Color();
    void DataDisplay_Color(MX_SDK::ColorMeasureData& data);
    void DataOnChromaGraph(double x, double y, bool refresh);
    void OnDataSel_Click(wxMouseEvent& event);
    void OnSelectRGB(wxCommandEvent& event);
    void TrendGraphCopyThenSet_Color(long n);
    void Update_ColorModeLabels();
    // Rewrites the luminance column from the records in the current unit.
    void DataGridView_Color_UpdateSettings();
    // Left-aligns columns 14, 15 and 17 for the last row or the whole grid.
    void Format_ColorDataList(bool lastRowOnly);
    // Rebuilds the chart's points from the grid's x and y columns.
    void ReDraw_Chroma();
    void ReDraw_ColorTrend();
    void RedrawColorGraphs(bool withChart);

    // ---- Views and graph images a run or a sub-window uses -----------------
    void CIE1931xyChart(SetupCromaChart& setup);
    void toColorTrendGraphView();
    void CloseColorEnlargedDataWindow();
    void toColorListView();

    wxCustomGrid* colorDataGrid = nullptr;
    std::vector<wxDataTabButton*> colorModeButtons;
    // Current-value texts, "----" while there is none.
    std::vector<wxStaticText*> colorValueTexts;
    // Points of the chromaticity chart, in the order plotted.
    std::vector<std::pair<double, double>> chromaPoints;
    // The diagram of this tab's chart: its range, mapping and records.
    Chromaticity chromaticity;
    // Trend copy taken under the list's mutex, and the trend's draws.
    std::vector<MX_SDK::ColorMeasureData> colorTrendCopy;
    int colorTrendDrawCount = 0;

private:
    FormMain& m_form;
};

}  // namespace Chroma
