// The VRR tab's view: the measurement-condition controls with their range
// labels, the list of acquisitions, and the graph services. The main window
// owns one and builds it into its panels; everything here runs on the GUI
// thread.
#pragma once

#include <wx/event.h>

class wxChoice;
class wxCustomGrid;
class wxCustomTextCtrl;
class wxPanel;
class wxStaticText;

namespace Chroma {

class FormMain;

// An event handler, so that what its controls bind to it ends with it.
class VrrTab : public wxEvtHandler {
public:
    explicit VrrTab(FormMain& form);

    // ---- Built by the window tree ----------------------------------------
    void InitializeVRRCurrentData(wxPanel* panel);
    void InitializeVRRListTrend(wxPanel* panel);

    // ---- Services the load calls ------------------------------------------
    void MakeContextMenuVRRGraph();

    // ---- Condition controls -------------------------------------------------
    void DisplayVRRMeasurementTimeRangeLabel(double min, double max);
    void HideVRRMeasurementTimeRangeLabel();
    void updateVRRControlState(bool measuring);

    // ---- Results, list and graphs -------------------------------------------
    void Clear_VRRData();
    void DataDisplay_VRR(int index);
    void RedrawVRRGraphs(bool reset, bool changed);
    void UpdateVRRRangeButton();
    void Update_DataGrid_VRR();
    void DataGridView_VRR_UpdateSettings();

    // Rows of the list (one per acquisition), luminance columns 6 to 8.
    wxCustomGrid* vrrDataGrid = nullptr;
    wxCustomTextCtrl* vrrSamplingFreqText = nullptr;
    wxCustomTextCtrl* vrrMeasureTimeText = nullptr;
    wxCustomTextCtrl* vrrTrendWindowText = nullptr;
    wxChoice* vrrWeightingFactorCmb = nullptr;
    wxCustomTextCtrl* vrrUserFilePathText = nullptr;
    wxStaticText* vrrMeasureTimeRangeLabel = nullptr;
    // The range label, the fixed-frequency label (older series) and the
    // observation-time label.
    wxStaticText* vrrSamplingFreqRangeLabel = nullptr;
    wxStaticText* vrrFixedFrequencyLabel = nullptr;
    wxStaticText* vrrObservationTimeLabel = nullptr;

private:
    FormMain& m_form;
};

}  // namespace Chroma
