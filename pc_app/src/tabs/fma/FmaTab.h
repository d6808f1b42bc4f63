// The FMA tab's view: its current value, the list and the trend copy. The
// main window owns one and builds it into its panels; everything here runs
// on the GUI thread.
#pragma once

#include <vector>

#include <wx/event.h>

#include "core/FlickerMeasureData.h"

class wxCustomGrid;
class wxPanel;
class wxStaticText;

namespace Chroma {

class FormMain;

// An event handler, so that what its controls bind to it ends with it.
class FmaTab : public wxEvtHandler {
public:
    explicit FmaTab(FormMain& form);

    // ---- Built by the window tree ----------------------------------------
    void InitializeFmaCurrentData(wxPanel* panel);
    void InitializeFMAListTrend(wxPanel* panel);

    // ---- List, current value and graphs -------------------------------------
    void Add_DataGrid_FMA(const MX_SDK::FMA_MeasureData& data, bool refresh);
    void Clear_FMAData();
    void DataDisplay_FMA(MX_SDK::FMA_MeasureData& data);
    void TrendGraphCopyThenSet_FMA(long n);
    void RedrawFmaGraphs();
    void DataGridView_FMA_UpdateSettings();
    void toFMATrendGraphView();

    wxCustomGrid* fmaDataGrid = nullptr;
    // The current value, "----" while there is none.
    wxStaticText* fmaValueText = nullptr;
    // Trend copy taken under the list's mutex.
    std::vector<MX_SDK::FMA_MeasureData> fmaTrendCopy;

private:
    FormMain& m_form;
};

}  // namespace Chroma
