// The VRR tab's view: the measurement conditions (sampling frequency,
// measurement time, VRRF window, weighting factor) with their range labels,
// the two range tables and their save button on the left; the zoom and range
// bars, the three curve check boxes, the graph with its range overlay and
// the results list (corner, header and data grids with an outer scroll bar)
// on the right. The main window owns one and builds it into its panels;
// everything here runs on the GUI thread.
#pragma once

#include <array>
#include <vector>

#include <wx/bitmap.h>
#include <wx/event.h>

#include "core/WaveformData.h"
#include "export/VrrColumns.h"
#include "graphs/AxisScale.h"
#include "graphs/SelectionBox.h"
#include "graphs/TrendGraph.h"
#include "measurement/TabView.h"
#include "tabs/RangeDataSelection.h"
// Complete, so that the window can use the labels as static texts.
#include "widgets/wxCustomStaticText.h"

class wxBoxSizer;
class wxChoice;
class wxCustomButton;
class wxCustomCheckBox;
class wxCustomGenericStaticBitmap;
class wxCustomGrid;
class wxCustomMouseEvent;
class wxCustomRangeButton;
class wxCustomSaveRangeButton;
class wxCustomTextCtrl;
class wxFocusEvent;
class wxGridEvent;
class wxGridRangeSelectEvent;
class wxListDataButton;
class wxKeyEvent;
class wxMouseEvent;
class wxScrollEvent;
class wxScrollWinEvent;
class wxPanel;
class wxPaintEvent;
class wxScrollBar;
class wxSizeEvent;

namespace Chroma {

struct VrrStores;

class TabHost;

// An event handler, so that what its controls bind to it ends with it.
class VrrTab : public wxEvtHandler, public TabView {
public:
    explicit VrrTab(TabHost& host);

    // ---- Runs (VrrTabRun.cpp) -----------------------------------------
    void StartRun(RunKind kind) override;
    void FinishRun(RunKind kind) override;
    void ShowContinuousResults(long count) override;
    void ShowIntervalCurrentData(long k) override;
    void ShowIntervalDataList(long k) override;
    void ShowRunError(int code) override;
    // The start of each run kind (a continuous run asks before the stored
    // results go) and the finish of a single and a continuous run.
    void Meas_VRR_Single();
    void Meas_VRR_Single_Finish();
    void Meas_VRR_Continue();
    void Meas_VRR_Continue_Finish();
    void Meas_VRR_Interval();
    // The results of a continuous run up to count; those of an interval
    // run.
    void UpdateVRRTabContinuousUI(long count);
    void UpdateVRRTabIntervalCurrentData(long k);
    void Meas_VRR_DisplayError(int code);

    // The results list and its comment column.
    static constexpr int ID_DATA_GRID = 25020;
    static constexpr int kCommentColumn = VrrColumns::kCommentColumn;

    // ---- Built by the window tree ----------------------------------------
    // The conditions and the range tables, inside the tab's left panel.
    bool InitializeVRRCurrentData(wxPanel* panel);
    // The bars, the graph and the results list, inside the right panel.
    bool InitializeVRRListTrend(wxPanel* panel);
    // Rows, columns, widths and header texts of the three list grids.
    void DataGridView_VRR_Setting();

    // ---- Services the load calls ------------------------------------------
    void MakeContextMenuVRRGraph();

    // ---- Condition controls -------------------------------------------------
    // Focus loss of the frequency field: an accepted value is stored, one
    // outside the circuit's range is told and the stored one kept.
    void OnVRRSamplingFreqChanged(wxFocusEvent& event);
    // Focus loss of the time and window fields: both rewritten "%.3F".
    void OnVRRTimeChanged(wxFocusEvent& event);
    void OnVRRWeightingFactorSelected(wxCommandEvent& event);
    // The frequency lies in the circuit's range, bounds included.
    bool VRRSamplingFreqRangeCheck(int circuit, double frequency) const;
    void DisplayVRRMeasurementTimeRangeLabel(double min, double max);
    void DisplayVRRMeasurementTimeRangelabelFromSamplingFreq(double frequency);
    void HideVRRMeasurementTimeRangeLabel();
    // Every control of the tab greyed while measuring, usable otherwise.
    void updateVRRControlState(bool measuring);

    // ---- Results, list and graphs -------------------------------------------
    // Empties every record, sample store and graph entry.
    void Clear_VRRData();
    // The list's clear button: asks, then clears.
    void OnVRRClear(wxMouseEvent& event);
    // The current-value tables of the record at index (-1: none); "----"
    // wherever a value is missing.
    void DataDisplay_VRR(int index);
    // With appendNew, draws and appends an entry for every record that has
    // none; otherwise redraws the shown record, reusing its stored picture
    // unless its curves, scale or size changed or force is set.
    void RedrawVRRGraphs(bool appendNew, bool force);
    // The overlay of the shown record: its ranges and the box being dragged.
    // Takes the results' lock; the Held form is for a caller that has it.
    void RedrawVRRSelection();
    void RedrawVRRSelectionHeld(const VrrStores& stores);
    // The has-selection look of the five range buttons, from the shown
    // record's ranges.
    void UpdateVRRRangeButton();
    void check_DrawVRRSelect_Click(wxCommandEvent& event);
    void OnVRRZoomSelectionSelected(wxCommandEvent& event);
    void OnVRRZoomTabClicked(wxMouseEvent& event);
    void OnVRRRangeTabClicked(wxMouseEvent& event);
    void OnVRRRangeSelectButtonClicked(wxMouseEvent& event);
    // The active range, or all five, of the shown record cleared.
    void OnVRRClearSelection(wxMouseEvent& event);
    void OnVRRClearALLSelection(wxMouseEvent& event);
    // A drag on the graph: zooms, or marks the active range.
    void OnVRRSelectionEvent(wxCustomMouseEvent& event);
    // The rows brought in line with the records; the current one selected.
    // Takes the results' lock.
    void Update_DataGrid_VRR();
    // The scroll bar fitted to the rows shown, then the overlay redrawn.
    // Takes the results' lock; the Held form is for a caller that has it.
    void AdjustVRRListSize();
    void AdjustVRRListSizeHeld(const VrrStores& stores);
    // The list's outer scroll bar and the wheel over its rows scroll the
    // data grid by whole rows; the header follows the grid sideways.
    void OnScrollVRRDataList(wxScrollEvent& event);
    void OnMouseWheelVRRGridData(wxMouseEvent& event);
    void OnList_VRR_Scroll_Horizontal(wxScrollWinEvent& event);
    // The header brought in line with the data grid sideways, now.
    void ForceVRRHeaderSync();
    // End, Home, Left and Right bring the header in line.
    void VRRkeyDown(wxKeyEvent& event);
    void VRRkeyUp(wxKeyEvent& event);
    // Clicks on the header and corner grids select whole columns of the
    // data grid (the corner: everything); a drag over the header selects
    // the columns it spans, a group heading its three.
    void OnList_VRR_Header_ClickOnCell(wxGridEvent& event);
    void OnList_VRR_Header_RangeSelected(wxGridRangeSelectEvent& event);
    void DataGridView_VRR_UpdateSettings();
    // The two save buttons: the whole list (with a progress window for a
    // large one, which can cancel), and the five ranges of the shown record.
    void OnVRRSaveClick(wxMouseEvent& event);
    void OnVRRSaveRangeDataClick(wxMouseEvent& event);

    // ---- Conditions panel ---------------------------------------------------
    wxCustomTextCtrl* vrrSamplingFreqText = nullptr;
    // The fixed frequency of the older series, shown in place of the field
    // (vrrSamplingFreqFixedLabel).
    wxCustomStaticText* vrrFixedFrequencyLabel = nullptr;
    wxCustomStaticText* vrrSamplingFreqRangeLabel = nullptr;
    wxCustomTextCtrl* vrrMeasureTimeText = nullptr;
    wxCustomStaticText* vrrMeasureTimeRangeLabel = nullptr;
    // The observation time of the older series, under the time range.
    wxCustomStaticText* vrrObservationTimeLabel = nullptr;
    // The VRRF window (vrrWindowText).
    wxCustomTextCtrl* vrrTrendWindowText = nullptr;
    // "ICDM" and "User" (vrrWeightingChoice), in a box that never shows.
    wxChoice* vrrWeightingFactorCmb = nullptr;
    // The user weighting-factor file (vrrWeightingFilePathText).
    wxCustomTextCtrl* vrrUserFilePathText = nullptr;
    wxPanel* vrrWeightingPanel = nullptr;
    wxCustomGrid* vrrRangeTableGrid = nullptr;
    wxCustomGrid* vrrRangeTrendGrid = nullptr;
    wxCustomSaveRangeButton* vrrSaveRangeDataButton = nullptr;

    // ---- Graph and list panel ------------------------------------------------
    wxPanel* vrrGraphToolPanel = nullptr;
    std::array<wxCustomRangeButton*, 5> vrrRangeButtons{};
    wxCustomButton* vrrClearRangeButton = nullptr;
    wxCustomButton* vrrClearAllRangesButton = nullptr;
    wxChoice* vrrZoomChoice = nullptr;
    wxListDataButton* vrrZoomTabButton = nullptr;
    wxListDataButton* vrrRangeTabButton = nullptr;
    wxCustomCheckBox* vrrOriginalCheck = nullptr;
    wxCustomCheckBox* vrrWeightedCheck = nullptr;
    wxCustomCheckBox* vrrTrendCheck = nullptr;
    wxCustomStaticText* vrrOriginalLabel = nullptr;
    wxCustomStaticText* vrrWeightedLabel = nullptr;
    wxCustomStaticText* vrrTrendLabel = nullptr;
    wxCustomButton* vrrListClearButton = nullptr;
    wxCustomButton* vrrSaveButton = nullptr;
    wxPanel* vrrGraphPanel = nullptr;
    wxBoxSizer* vrrGraphRowSizer = nullptr;
    wxCustomGenericStaticBitmap* vrrGraph = nullptr;
    // Keeps the overlay's events and state; its image is painted by
    // vrrGraph over the graph, so the overlay window itself stays hidden.
    wxCustomGenericStaticBitmap* vrrGraphOverlay = nullptr;
    wxPanel* vrrListPanel = nullptr;
    wxCustomGrid* vrrCornerGrid = nullptr;
    wxCustomGrid* vrrHeaderGrid = nullptr;
    // One row per measurement, twelve columns.
    wxCustomGrid* vrrDataGrid = nullptr;
    wxScrollBar* vrrListScrollBar = nullptr;
    wxBoxSizer* vrrListColumnSizer = nullptr;
    wxBoxSizer* vrrGraphSizer = nullptr;

    // ---- Graph state -----------------------------------------------------------
    AxisScale vrrAxisScale;
    wxBitmap vrrGraphBitmap;
    wxBitmap vrrOverlayBitmap;
    std::array<SelectionBox, 5> vrrRangeBoxes{};
    SelectionBox vrrSelectionBox;
    // The index of the selected range and the sub-tab shown (0 zoom, 1
    // ranges).
    int vrrActiveRange = 0;
    int vrrGraphMode = 0;
    // What the header clicks selected last: everything, a single column
    // (-1 none) or the first of a group's three columns.
    bool vrrAllColumnsSelected = false;
    int vrrLastColumn = -1;
    int vrrLastSpanStart = 3;
    // Move events of the drag under way: the overlay follows every second.
    int vrrDragEventCount = 0;
    // Graph width and height at the last redraw.
    wxSize vrrLastGraphSize;
    // Draws the graph and keeps what a pointer position on it means.
    TrendGraph vrrRenderer;
    // One VRR result's graph as last drawn, the scale and curves it was
    // drawn with, and its five ranges, which the entry owns.
    struct VRRGraphEntry {
        wxBitmap graph;
        AxisScale scale;
        int drawFlagsCode = 0;
        std::array<RangeDataSelection, 5> ranges{};
        // The five ranges as the graph and the range tables read them.
        RangeDataSelection* Ranges() { return ranges.data(); }
    };
    // One entry per result of the VRR list, in its order.
    std::vector<VRRGraphEntry> VRRGraphHistory;

private:
    // The graph's image, then the overlay's on top, in one paint.
    void OnVRRGraphPaint(wxPaintEvent& event);
    // A new graph size draws the shown record again at that size.
    void OnVRRGraphSize(wxSizeEvent& event);
    // The size the graph's pictures are drawn at.
    wxSize VRRGraphSize() const;
    // Record samples drawn with scale and the three curves given.
    wxBitmap DrawVRRRecord(MX_SDK::VRRData& samples, AxisScale& scale, wxSize size, bool original, bool weighted,
                           bool trend);
    // Distinct for each combination of the three curve check boxes.
    int VRRCurveCode() const;
    void ShowVRRGraph(const wxBitmap& picture);
    void SelectVRRGraphMode(int mode);

    TabHost& m_host;
    // Rows the data grid shows whole, and the row height (0: no rows).
    int VisibleVRRRows(int& rowHeight) const;
    // The data grid and the scroll bar at row position, the grid's scroll
    // after the current event.
    void ScrollVRRListTo(int position, int visible);
    // Columns first to last of the data grid over all rows; add keeps what
    // is selected.
    void SelectVRRColumns(int first, int last, bool add);
    // What the header selected before a press that resized a column.
    void RestoreVRRHeaderSelection();
    bool m_headerSyncForced = false;
    // The record whose entry vrrAxisScale was last taken from (-1: none).
    int m_scaleRecord = -1;
    // Set while the frequency message is up: the focus that the box gives
    // back must not ask again.
    bool m_frequencyCheckRunning = false;
};

}  // namespace Chroma
