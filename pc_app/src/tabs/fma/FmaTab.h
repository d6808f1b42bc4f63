// The FMA tab's view: the current value, the view and command buttons, the
// data list and the trend graph with its copy. The main window owns one and
// builds it into its panels; everything here runs on the GUI thread.
#pragma once

#include <array>
#include <vector>

#include <wx/event.h>

#include "core/FlickerMeasureData.h"
#include "export/FmaColumns.h"
#include "graphs/TrendGraph.h"
#include "measurement/TabView.h"

class wxCustomButton;
class wxCustomGenericStaticBitmap;
class wxCustomGrid;
class wxCustomStaticText;
class wxListDataButton;
class wxPanel;
class wxSizer;

namespace Chroma {

class TabHost;

// An event handler, so that what its controls bind to it ends with it.
class FmaTab : public wxEvtHandler, public TabView {
public:
    explicit FmaTab(TabHost& host);

    // ---- Runs (FmaTabRun.cpp) -----------------------------------------
    void StartRun(RunKind kind) override;
    void FinishRun(RunKind kind) override;
    void ShowContinuousResults(long count) override;
    void ShowIntervalCurrentData(long k) override;
    void ShowIntervalDataList(long k) override;
    void ShowRunError(int code) override;
    // The start of each run kind and the finish of a single, continuous
    // and package run: the run's results into the grid and graphs.
    void Meas_FMA_Single();
    void Meas_FMA_Single_Finish();
    void Meas_FMA_Continue();
    void Meas_FMA_Continue_Finish();
    void Meas_FMA_Interval();
    void Meas_FMA_Package();
    void Meas_FMA_Package_Finish();
    // The results of a continuous run from the shown count up to count.
    void UpdateFMATabContinuousUI(long count);
    // The newest result of an interval run up to count k; the rows from the
    // shown list count up to k.
    void UpdateFMATabIntervalCurrentData(long k);
    void UpdateFMATabIntervalDataList(long k);
    void Meas_FMA_DisplayError(int code);

    static constexpr int ID_LIST_TREND_BUTTON = 13001;
    static constexpr int ID_LIST_BUTTON = 13002;
    static constexpr int ID_TREND_BUTTON = 13003;
    static constexpr int ID_SAVE_BUTTON = 13004;
    static constexpr int ID_CLEAR_BUTTON = 13005;
    static constexpr int ID_TREND_BITMAP = 13010;
    static constexpr int ID_LIST_PANEL = 13011;
    static constexpr int ID_DATA_GRID = 13012;
    // The comment column, the list's last.
    static constexpr int kCommentColumn = FmaColumns::kCommentColumn;
    // The date column.
    static constexpr int kDateColumn = FmaColumns::kDateColumn;

    // ---- Built by the window tree ----------------------------------------
    bool InitializeFmaCurrentData(wxPanel* panel);
    bool InitializeFMAListTrend(wxPanel* panel);
    bool InitializeFmaViewSwitch(wxPanel* panel);

    // ---- Views ----------------------------------------------------------------
    void Btn_FmaDsp_Click(wxMouseEvent& event);
    void FMADsp_Select();
    // The trend-only view, as a continuous run starts.
    void toFMATrendGraphView();
    // The list-and-trend or trend-only view is selected.
    bool IsTrendShown() const;

    // ---- List, current value and graph ----------------------------------------
    void DataGridView_FMA_Setting();
    void Add_DataGrid_FMA(const MX_SDK::FMA_MeasureData& data, bool scrollToRow);
    // Empties the list, the grid and the current value, then redraws.
    void Clear_FMAData();
    void OnFmaListClear(wxMouseEvent& event);
    void OnFmaSaveClick(wxMouseEvent& event);
    void DataDisplay_FMA(MX_SDK::FMA_MeasureData& data);
    // The last row's value after rows were deleted, or "----" and the ready
    // status.
    void UpdateCurrentData_Fma();
    void RedrawFmaGraphs();
    // Draws the first count results; nothing when the list holds fewer.
    void TrendGraphCopyThenSet_FMA(long count);
    // Rewrites the date column in the date format of the settings.
    void DataGridView_FMA_UpdateSettings();
    void ResetSizeChanged_FMADataList();

    wxCustomStaticText* fmaValueLabel = nullptr;
    wxPanel* fmaViewSwitchPanel = nullptr;
    wxListDataButton* fmaListTrendButton = nullptr;
    wxListDataButton* fmaListButton = nullptr;
    wxListDataButton* fmaTrendButton = nullptr;
    wxCustomButton* fmaSaveButton = nullptr;
    wxCustomButton* fmaClearButton = nullptr;
    wxPanel* fmaListPanel = nullptr;
    wxCustomGrid* fmaDataGrid = nullptr;
    wxPanel* fmaGraphPanel = nullptr;
    wxCustomGenericStaticBitmap* fmaTrendBitmap = nullptr;
    // Trend copy taken under the list's mutex.
    std::vector<MX_SDK::FMA_MeasureData> fmaTrendCopy;
    // One flag per column the user sized by hand.
    std::array<bool, kCommentColumn + 1> fmaColumnSized{};
    // Draws this tab's trend graph.
    TrendGraph fmaTrendGraph;

private:
    TabHost& m_host;
    wxSizer* m_listTrendSizer = nullptr;
};

}  // namespace Chroma
