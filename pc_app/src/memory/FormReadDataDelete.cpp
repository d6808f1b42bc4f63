// The readout window: deleting stored measurements and logs in the
// instrument. The window shows a record as deleted only once the instrument
// has confirmed its deletion; a refused or skipped number stays shown.
#include <utility>
#include <vector>

#include <wx/intl.h>

#include "core/MXSDK.h"
#include "memory/FormReadData.h"
#include "widgets/FormInfo.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomSpinCtrl.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return wxGetTranslation(key); }

}  // namespace

// Maps the rows in selectedRows to the data numbers to delete. In the probe view row r stands for
// data number r + 1, so row 4 gives 5; in the other view each row gives selDataNo. The set drops
// duplicates and hands the numbers over in ascending order, which is the order OnDeleteBtnClick
// deletes them in.
std::set<int> FormReadData::SelectedDataNumbers() const
{
    std::set<int> numbers;
    for (const auto& entry : selectedRows) {
        if (entry.first > entry.second)
            continue;
        for (unsigned r = entry.first; r <= entry.second; ++r) {
            const int dataNo = measDataFilter == ID_RB_PROBE_NO ? static_cast<int>(r) + 1 : selDataNo;
            // A number counts only if measDataList has a record with it. Validity is not tested
            // here: the caller has already dropped the blank rows with
            // RemoveBlankRowsFromSelection.
            for (const MeasData& record : measDataList)
                if (record.dataNo == dataNo)
                    numbers.insert(dataNo);
        }
    }
    return numbers;
}

// Invalidates the matching records in place instead of erasing them, so the list keeps its length
// and order and PopulateMeasDataGrid draws those records as blank rows. All records with a deleted
// number are hit, whatever their probe.
void FormReadData::RemoveMeasDataFromGrid(const std::set<int>& deleted)
{
    bool changed = false;
    for (MeasData& record : measDataList) {
        if (deleted.count(record.dataNo) != 0) {
            record.invalidate();
            changed = true;
        }
    }
    // With nothing deleted, the grid and the user's selection stay as they are.
    if (!changed)
        return;
    ResetMeasDataGrid();
    PopulateMeasDataGrid();
    ClearGridSelection();
}

// Looks at the whole lists, not at the filtered view, because Delete All takes everything on the
// tab. For logs it relies on isBlank, which PopulateLogDataGrid sets; a log with a memory error is
// not blank there, so it can still be deleted even when it is the only one.
bool FormReadData::HasValidData() const
{
    if (curTab == ID_TAB_MEAS_DATA) {
        for (const MeasData& record : measDataList)
            if (record.isValid())
                return true;
    } else if (curTab == ID_TAB_LOG_DATA) {
        for (const LogData& log : logDataList)
            if (!log.isBlank)
                return true;
    }
    return false;
}

// Destroys the previous window first, so at most one exists and a call with show == false simply
// closes it. With no window open such a call does nothing.
void FormReadData::ShowDeleteInfoMessage(bool show, wxString text)
{
    if (infoWindow != nullptr) {
        infoWindow->Destroy();
        infoWindow = nullptr;
    }
    if (!show)
        return;
    infoWindow = new FormInfo(this, text, wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR, wxSize(350, 75), false);
    infoWindow->SetCloseProtection(true);
    infoWindow->SetLabel2(wxString());
    infoWindow->Show();
    infoWindow->Update();
    // Gives pending events a chance to run before the caller starts the deletion.
    YieldEventsWithWindowsDisabled();
}

// Returns the SDK's result, where the caller takes 0 as confirmed, or kSkipped when nothing was
// sent because remote mode or the connection is gone. It runs inside the function given to
// RunAsyncAndYieldWhileWaiting, so it must leave windows and grids alone.
int FormReadData::DeleteOneMeasDataFromDevice(int dataNo)
{
    if (pSdk->CheckRemoteMode() == 0 || !pSdk->isDeviceConnected())
        return kSkipped;
    return pSdk->deleteMeasurementData(dataNo);
}

// Tests only the connection; OnDeleteAllBtnClick has checked remote mode before it starts this
// call.
int FormReadData::DeleteAllMeasDataFromDevice()
{
    if (!pSdk->isDeviceConnected())
        return kSkipped;
    return pSdk->deleteAllMeasurementData();
}

int FormReadData::DeleteAllLogDataFromDevice()
{
    if (!pSdk->isDeviceConnected())
        return kSkipped;
    return pSdk->deleteIntervalData();
}

void FormReadData::OnDeleteBtnClick(wxMouseEvent& event)
{
    event.Skip();
    if (!btnDelete->IsPressedDown())
        return;
    btnDelete->SetPressed(false);
    setButtonState(false);
    if (pSdk->CheckRemoteMode() == 0)
        return;
    // Only measurements can be deleted selectively; on another tab the click just gives the
    // buttons back.
    if (curTab != ID_TAB_MEAS_DATA) {
        setButtonState(true);
        return;
    }
    const wxString title = Tr("MSG_READDATA_DELETE_DATA_TITLE");
    std::set<int> numbers;
    if (!HasValidDisplayedData()) {
        AlertErrNoAvailableDataToDelete(title);
    } else if (measDataFilter == ID_RB_DATA_NO) {
        // This view shows one data number and the deletion takes all of it, so all rows are
        // selected before the question is asked.
        ClearGridSelection();
        gridMeasData->SetFocus();
        gridMeasData->SelectAll();
        UpdateGridSelection();
        RemoveBlankRowsFromSelection();
        if (AlertConfDelete(Tr("MSG_READDATA_CONF_DELETE_DATA")) != 4) {
            ClearGridSelection();
            setButtonState(true);
            return;
        }
        numbers.insert(selDataNo);
    } else if (measDataFilter == ID_RB_PROBE_NO) {
        // The order matters: the list is rebuilt from the grid, then blank rows are dropped, and
        // only then is it tested for emptiness. Otherwise a selection of blank rows alone would
        // reach the confirmation box.
        UpdateGridSelection();
        RemoveBlankRowsFromSelection();
        if (selectedRows.empty()) {
            AlertErrNoSelectedData(title);
            setButtonState(true);
            return;
        }
        gridMeasData->SetFocus();
        if (AlertConfDelete(Tr("MSG_READDATA_CONF_DELETE_DATA")) != 4) {
            setButtonState(true);
            return;
        }
        // A number picked in one probe's view is deleted for all probes, since the SDK call takes
        // the data number alone.
        numbers = SelectedDataNumbers();
    }
    if (!numbers.empty()) {
        isBusy = true;
        ShowDeleteInfoMessage(true, Tr("MSG_READDATA_DELETING_MEAS_DATA"));
        // Ascending; a lost remote mode skips the rest.
        const std::vector<std::pair<int, int>> results = RunAsyncAndYieldWhileWaiting([this, numbers] {
            std::vector<std::pair<int, int>> done;
            for (int n : numbers) {
                const int result = DeleteOneMeasDataFromDevice(n);
                done.emplace_back(n, result);
                // The skipped number is recorded before the loop ends. With 2, 5 and 9 chosen and
                // remote mode lost at 5, the results are (2, 0) and (5, kSkipped), and 9 has no
                // entry.
                if (result == kSkipped)
                    break;
            }
            return done;
        });
        std::set<int> deleted;
        for (const auto& [n, result] : results)
            if (result == 0)
                deleted.insert(n);
        RemoveMeasDataFromGrid(deleted);
        ClearGridSelection();
        // Each refused number gets its own box, after the grid has been brought up to date. A
        // skipped one gets none.
        for (const auto& [n, result] : results)
            if (result != 0 && result != kSkipped)
                Alert(ALERT_TYPE_ERROR, title, Tr("MSG_READDATA_DELETE_FAILED"));
    }
    isBusy = false;
    setButtonState(true);
    ShowDeleteInfoMessage(false, wxString());
}

// Empties the store behind the current tab, whatever the view filter and selection. The local
// lists and the grid are emptied only when the SDK returns 0.
void FormReadData::OnDeleteAllBtnClick(wxMouseEvent& event)
{
    event.Skip();
    if (!btnDeleteAll->IsPressedDown())
        return;
    btnDeleteAll->SetPressed(false);
    setButtonState(false);
    if (pSdk->CheckRemoteMode() == 0)
        return;
    const wxString title = Tr("MSG_READDATA_DELETE_DATA_TITLE");
    if (!HasValidData()) {
        AlertErrNoAvailableDataToDelete(title);
        setButtonState(true);
        return;
    }
    if (AlertConfDelete(Tr("MSG_READDATA_CONF_DELETE_ALL")) != 4) {
        setButtonState(true);
        return;
    }
    isBusy = true;
    if (pSdk->CheckRemoteMode() == 0)
        return;
    if (curTab == ID_TAB_LOG_DATA) {
        ShowDeleteInfoMessage(true, Tr("MSG_READDATA_DELETING_ALL_LOG_DATA"));
        const int result = RunAsyncAndYieldWhileWaiting([this] { return DeleteAllLogDataFromDevice(); });
        if (result == 0) {
            // memErrorLogList holds copies of entries in logDataList, so both must be emptied
            // together. PopulateLogDataGrid then fills the grid with blank rows up to kLogs.
            logDataList.clear();
            memErrorLogList.clear();
            ResetLogDataGrid();
            PopulateLogDataGrid();
        } else if (result != kSkipped) {
            Alert(ALERT_TYPE_ERROR, title, Tr("MSG_READDATA_LOG_DATA_ALL_DELETE_FAILED"));
        }
    } else if (curTab == ID_TAB_MEAS_DATA) {
        ShowDeleteInfoMessage(true, Tr("MSG_READDATA_DELETING_ALL_MEAS_DATA"));
        const int result = RunAsyncAndYieldWhileWaiting([this] { return DeleteAllMeasDataFromDevice(); });
        if (result == 0) {
            InitMeasData();
            ResetMeasDataGrid();
            PopulateMeasDataGrid();
        } else if (result != kSkipped) {
            Alert(ALERT_TYPE_ERROR, title, Tr("MSG_READDATA_MEAS_DATA_ALL_DELETE_FAILED"));
        }
    }
    isBusy = false;
    setButtonState(true);
    ClearGridSelection();
    ShowDeleteInfoMessage(false, wxString());
}

}  // namespace Chroma
