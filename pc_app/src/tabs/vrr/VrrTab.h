// The VRR tab's view: the measurement conditions (sampling frequency,
// measurement time, VRRF window, weighting factor) with their range labels,
// the two range tables and their save button on the left; the zoom and range
// bars, the three curve check boxes, the graph with its range overlay and
// the results list (corner, header and data grids with an outer scroll bar)
// on the right. The main window owns one and builds it into its panels;
// everything here runs on the GUI thread.
#pragma once

#include <array>

#include <wx/bitmap.h>
#include <wx/event.h>

#include "graphs/AxisScale.h"
#include "graphs/SelectionBox.h"
#include "graphs/TrendGraph.h"
// Complete, so that the window can use the labels as static texts.
#include "widgets/wxCustomStaticText.h"

class wxBoxSizer;
class wxChoice;
class wxCustomButton;
class wxCustomCheckBox;
class wxCustomGenericStaticBitmap;
class wxCustomGrid;
class wxCustomRangeButton;
class wxCustomSaveRangeButton;
class wxCustomTextCtrl;
class wxFocusEvent;
class wxListDataButton;
class wxKeyEvent;
class wxMouseEvent;
class wxScrollEvent;
class wxScrollWinEvent;
class wxPanel;
class wxPaintEvent;
class wxScrollBar;

namespace Chroma {

class FormMain;

// An event handler, so that what its controls bind to it ends with it.
class VrrTab : public wxEvtHandler {
public:
    explicit VrrTab(FormMain& form);

    // The results list and its comment column.
    static constexpr int ID_DATA_GRID = 25020;
    static constexpr int kCommentColumn = 11;

    // ---- Built by the window tree ----------------------------------------
    // The conditions and the range tables, inside the tab's left panel.
    bool InitializeVRRCurrentData(wxPanel* panel);
    bool InitializeCenterLeftVRRTab(wxPanel* panel);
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
    void RedrawVRRGraphs(bool reset, bool changed);
    void UpdateVRRRangeButton();
    // The rows brought in line with the records; the current one selected.
    // Takes the results' lock.
    void Update_DataGrid_VRR();
    // The scroll bar fitted to the rows shown.
    void AdjustVRRListSize();
    // The list's outer scroll bar and the wheel over its rows scroll the
    // data grid by whole rows; the header follows the grid sideways.
    void OnScrollVRRDataList(wxScrollEvent& event);
    void OnMouseWheelVRRGridData(wxMouseEvent& event);
    void OnList_VRR_Scroll_Horizontal(wxScrollWinEvent& event);
    // End, Home, Left and Right bring the header in line.
    void VRRkeyDown(wxKeyEvent& event);
    void VRRkeyUp(wxKeyEvent& event);
    void DataGridView_VRR_UpdateSettings();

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
    // Draws the graph and keeps what a pointer position on it means.
    TrendGraph vrrRenderer;

private:
    // The graph's image, then the overlay's on top, in one paint.
    void OnVRRGraphPaint(wxPaintEvent& event);

    FormMain& m_form;
    // Rows the data grid shows whole, and the row height (0: no rows).
    int VisibleVRRRows(int& rowHeight) const;
    // The data grid and the scroll bar at row position, the grid's scroll
    // after the current event.
    void ScrollVRRListTo(int position, int visible);
    bool m_headerSyncForced = false;
    // Set while the frequency message is up: the focus that the box gives
    // back must not ask again.
    bool m_frequencyCheckRunning = false;
};

}  // namespace Chroma
