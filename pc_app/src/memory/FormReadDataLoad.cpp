// The readout window: loading the stored data and filling both grids.
#include <chrono>
#include <future>

#include <wx/intl.h>

#include "MXSDK2StoredData.h"
#include "core/MXSDK.h"
#include "memory/FormReadData.h"
#include "memory/ReadDataLoadSteps.h"
#include "widgets/FormProgress.h"
#include "widgets/PictureStore.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomGrid.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return wxGetTranslation(key); }

// Text colour of log rows whose metadata read reported a memory error.
const wxColour kMemoryErrorText(255, 255, 0);

}  // namespace

// Reads the instrument on a worker thread while this thread polls the progress values and keeps
// the progress window going. The grids are filled only here, after the worker has ended, and only
// when it succeeded. The result tells the caller whether there is data to show.
bool FormReadData::Load()
{
    SetChildWindowOpen(true);
    auto* progress =
        new FormProgress(parentWindow, Tr("MSG_READDATA_READING"), Tr("MSG_READDATA_READING_PERCENTAGE_DEFAULT"),
                         Tr("MSG_READDATA_READING_REMAINING_TIME_DEFAULT"));
    progress->SetLabelCounter(Tr("MSG_READDATA_READING_REMAINING_TIME_ESTIMATING"));
    progress->Show();
    progress->Update(false);
    YieldEventsWithWindowsDisabled();

    ResetMeasDataGrid();
    ResetLogDataGrid();
    // Set before the worker starts, because from then on the worker changes these values while the
    // loop below reads them.
    loadProgress_Pctg = 0;
    loadProgress_IsEstimating = true;
    // The async policy is needed: under a deferred policy wait_for would never report ready and
    // the loop below would not end.
    std::future<bool> task = std::async(std::launch::async, [this] { return LoadingThreadBody(); });

    // No real estimate equals -1, so the first one is shown even if it is 0 seconds.
    int shownSeconds = -1;
    int shownPercentage = 0;
    while (task.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        const int seconds = loadProgress_RemainingTimeSecs;
        if (!loadProgress_IsEstimating && seconds != shownSeconds) {
            shownSeconds = seconds;
            progress->SetLabelCounter(wxString::Format(Tr("MSG_READDATA_READING_REMAINING_TIME"), seconds));
        }
        const int percentage = loadProgress_Pctg;
        if (percentage != shownPercentage) {
            shownPercentage = percentage;
            progress->SetLabelPercentage(wxString::Format(Tr("MSG_READDATA_READING_PERCENTAGE"), percentage));
            progress->SetProgress(percentage);
            progress->Update(false);
        }
        YieldEvents(YieldForm::AllButThread);
    }
    // The worker has ended, so this does not block. An exception thrown in the worker would come
    // out here.
    const bool loaded = task.get();

    if (loaded) {
        progress->SetLabelPercentage(wxString::Format(Tr("MSG_READDATA_READING_PERCENTAGE"), 100));
        progress->Update(false);
        PopulateMeasDataGrid();
        PopulateLogDataGrid();
    } else {
        pSdk->CheckRemoteMode();
    }
    progress->Hide();
    progress->Destroy();
    SetChildWindowOpen(false);
    // The handlers are connected only for a window that has its data; after a failed load the
    // caller just gets false.
    if (loaded) {
        Bind(wxEVT_THREAD, &FormReadData::OnMessage, this);
        Bind(wxEVT_CLOSE_WINDOW, &FormReadData::OnClose, this);
    }
    return loaded;
}

// Runs on the worker thread started by Load, so it must not touch windows. RunReadDataLoadSteps
// decides the sequence and the progress; this method gives it the functions that talk to the
// instrument and fill the lists.
bool FormReadData::LoadingThreadBody()
{
    ReadDataLoadSteps steps;
    steps.remoteModeHeld = [this] { return pSdk->CheckRemoteMode() != 0; };
    steps.readMeasurement = [this](int dataNo) { return GetMeasDataFromDevice(dataNo); };
    steps.readLog = [this](int logNo) { return GetLogDataFromDevice(logNo); };
    return RunReadDataLoadSteps(steps, {loadProgress_Pctg, loadProgress_IsEstimating, loadProgress_RemainingTimeSecs});
}

// Reads the records of one data number, one per probe slot, into measDataList. A return of false
// means the connection is gone or the read failed; result 438 counts as success and adds nothing.
bool FormReadData::GetMeasDataFromDevice(int dataNo)
{
    if (!pSdk->isDeviceConnected())
        return false;
    tagMXSDK2MeasData records[kProbeSlots];
    size_t count = kProbeSlots;
    const int result = pSdk->getMeasurementData(dataNo, records, &count);
    if (result == 438)
        return true;
    if (result != 0)
        return false;
    // count goes in as the size of the array and comes back as the number of records. It is
    // capped, so a larger number cannot lead the loop past the array's end.
    const size_t slots = count < static_cast<size_t>(kProbeSlots) ? count : static_cast<size_t>(kProbeSlots);
    for (size_t s = 0; s < slots; ++s) {
        int unit = 1;
        // The unit is asked for only when the slot holds data. If the call fails, the unit is set
        // back to 1, whatever the call may have left in it.
        if (SlotHoldsData(records[s]) && pSdk->getBrightnessUnit(unit) != 0)
            unit = 1;
        // Slot 0 is probe 1. Slots without data are added too, so the list keeps an entry for each
        // slot delivered.
        measDataList.push_back(MakeMeasData(records[s], static_cast<int>(s) + 1, dataNo, unit));
    }
    return true;
}

// Only a missing connection gives false. A failed metadata read still adds an entry carrying the
// SDK's result, so the reading goes on and PopulateLogDataGrid can tell a memory error from an
// empty log.
bool FormReadData::GetLogDataFromDevice(int logNo)
{
    if (!pSdk->isDeviceConnected())
        return false;
    tagMXSDK2IntervalMetadata metadata;
    // The record is filled as a plain run of 14 ints, so a field the SDK does not write reads as
    // -1 instead of a random value. The assertion stops the build if the record's size changes.
    int* fields = &metadata.logNo;
    static_assert(sizeof(tagMXSDK2IntervalMetadata) == 14 * sizeof(int), "14 ints");
    for (int i = 0; i < 14; ++i)
        fields[i] = -1;
    const int result = pSdk->getIntervalMetadata(logNo, &metadata);
    const LogData log = MakeLogData(metadata, logNo, result);
    logDataList.push_back(log);
    if (MX_SDK::MXSDK::isLogDataMemoryError(result))
        memErrorLogList.push_back(log);
    return true;
}

// Empties only the grid. measDataRows and measGridRowTexts keep their old content until
// PopulateMeasDataGrid clears them, so the two calls belong together.
void FormReadData::ResetMeasDataGrid()
{
    gridMeasData->ClearGrid();
    if (gridMeasData->GetNumberRows() > 0)
        gridMeasData->DeleteRows(0, gridMeasData->GetNumberRows());
}

void FormReadData::ResetLogDataGrid()
{
    gridLogData->ClearGrid();
    if (gridLogData->GetNumberRows() > 0)
        gridLogData->DeleteRows(0, gridLogData->GetNumberRows());
}

// Needs an empty grid, because rows are appended while r counts from 0. measGridRowTexts gets one
// entry per row, blank ones included. measDataRows gets entries only for records from the list, so
// its index is not a grid row.
void FormReadData::PopulateMeasDataGrid()
{
    measDataRows.clear();
    measGridRowTexts.clear();
    int r = 0;
    const auto appendBlank = [&](int number) {
        gridMeasData->AppendRows(1);
        std::vector<wxString> texts;
        AddBlankMeasDataToGrid(number, r, texts);
        measGridRowTexts.push_back(std::move(texts));
        ++r;
    };
    if (measDataFilter == ID_RB_PROBE_NO) {
        gridMeasData->SetCornerLabel(Tr("READDATA_GRID_DATA_NO_COL"));
        for (MeasData& data : measDataList) {
            if (data.probeNo != selProbeNo)
                continue;
            gridMeasData->AppendRows(1);
            std::vector<wxString> texts;
            if (data.isValid()) {
                // Puts blank rows where data numbers are absent, so that data number n lands in
                // row n - 1. With r at 2 and a record numbered 6, rows 2, 3 and 4 become blanks
                // for 3, 4 and 5, and the record takes row 5. This relies on the list being in
                // ascending order of data number.
                while (r + 1 < data.dataNo) {
                    // The gap rows take the rows before the record's.
                    gridMeasData->AppendRows(1);
                    std::vector<wxString> gap;
                    AddBlankMeasDataToGrid(r + 1, r, gap);
                    measGridRowTexts.push_back(std::move(gap));
                    ++r;
                }
                AddMeasDataToGrid(data, r, texts);
            } else {
                AddBlankMeasDataToGrid(r + 1, r, texts);
            }
            // A copy: invalidating a record in measDataList does not show here until the grid is
            // filled again.
            measDataRows.push_back(std::make_shared<MeasData>(data));
            measGridRowTexts.push_back(std::move(texts));
            ++r;
        }
        while (gridMeasData->GetNumberRows() < kDataNumbers)
            appendBlank(r + 1);
    } else if (measDataFilter == ID_RB_DATA_NO) {
        gridMeasData->SetCornerLabel(PictureStore::Load("icon_probe_20x20"), PictureStore::Load("icon_probe_20x20_s"),
                                     PictureStore::Load("icon_probe_20x20_g"));
        for (MeasData& data : measDataList) {
            if (data.dataNo != selDataNo)
                continue;
            gridMeasData->AppendRows(1);
            std::vector<wxString> texts;
            // Here the rows are probes in list order, and no gaps are filled in between; an empty
            // slot shows its own probe number.
            if (data.isValid())
                AddMeasDataToGrid(data, r, texts);
            else
                AddBlankMeasDataToGrid(data.probeNo, r, texts);
            measDataRows.push_back(std::make_shared<MeasData>(data));
            measGridRowTexts.push_back(std::move(texts));
            ++r;
        }
        while (gridMeasData->GetNumberRows() < kProbeSlots)
            appendBlank(r + 1);
    } else {
        return;
    }
    // Done last, so that the width takes all rows into account.
    gridMeasData->AutoSizeColumn(15);
}

// Writes one row per entry of logDataList, in the same order, and pads with blank rows to kLogs.
// The save code relies on this when it uses a row number as an index into the list. It also sets
// isBlank, which HasValidData reads.
void FormReadData::PopulateLogDataGrid()
{
    int r = 0;
    for (LogData& log : logDataList) {
        gridLogData->AppendRows(1);
        if (log.isValid()) {
            AddLogDataToGrid(log, r);
            log.isBlank = false;
        } else {
            AddBlankLogDataToGrid(log.logNo, r);
            log.isBlank = true;
            // A log with a memory error has no values to show but does take up the instrument's
            // memory list, so its row is coloured and it is not counted as blank.
            if (MX_SDK::MXSDK::isLogDataMemoryError(log.sdkResult)) {
                log.isBlank = false;
                ColourRow(gridLogData, r, kMemoryErrorText);
            }
        }
        ++r;
    }
    while (gridLogData->GetNumberRows() < kLogs) {
        gridLogData->AppendRows(1);
        AddBlankLogDataToGrid(r + 1, r);
        ++r;
    }
}

void FormReadData::ColourRow(wxCustomGrid* grid, int row, const wxColour& colour)
{
    for (int col = 0; col < grid->GetNumberCols(); ++col)
        grid->SetCellTextColour(row, col, colour);
}

}  // namespace Chroma
