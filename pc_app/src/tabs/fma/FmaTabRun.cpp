// The FMA tab's runs, as the run's control drives them: each kind's
// start and finish, the refresh of a continuous or interval run and the end
// of a run after an SDK error.
#include <vector>

#include "core/MXSDK.h"
#include "measurement/ResultCopies.h"
#include "measurement/TabHost.h"
#include "tabs/DataGrids.h"
#include "tabs/fma/FmaTab.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

// Carries the FMA tab through its runs: the host's calls arrive by run kind and are passed to one
// start, refresh or finish method each. A start sets up the host and launches the measurement,
// whose results gather in the session's FMAList. The refresh and finish methods copy results out
// of that list and put them into the current value, the grid and the graph. A continuous run shows
// only value and graph while it lasts and fills the grid at its finish, whereas an interval run
// adds its rows as it goes.
void FmaTab::StartRun(RunKind kind)
{
    switch (kind) {
        case RunKind::Single:
            Meas_FMA_Single();
            break;
        case RunKind::Continuous:
            Meas_FMA_Continue();
            break;
        case RunKind::Interval:
            Meas_FMA_Interval();
            break;
        case RunKind::Package:
            Meas_FMA_Package();
            break;
    }
}

void FmaTab::FinishRun(RunKind kind)
{
    switch (kind) {
        case RunKind::Single:
            Meas_FMA_Single_Finish();
            break;
        case RunKind::Continuous:
            Meas_FMA_Continue_Finish();
            break;
        case RunKind::Package:
            Meas_FMA_Package_Finish();
            break;
        // Nothing is left to do here, since the rows and values of an interval run are already
        // shown by its two refresh methods.
        case RunKind::Interval:
            break;
    }
}

void FmaTab::ShowContinuousResults(long count) { UpdateFMATabContinuousUI(count); }

void FmaTab::ShowIntervalCurrentData(long k) { UpdateFMATabIntervalCurrentData(k); }

void FmaTab::ShowIntervalDataList(long k) { UpdateFMATabIntervalDataList(k); }

void FmaTab::ShowRunError(int code) { Meas_FMA_DisplayError(code); }

void FmaTab::Meas_FMA_DisplayError(int code) { m_host.DisplayTabError(MainTabFMA, code); }

void FmaTab::Meas_FMA_Single()
{
    m_host.SetMeasurementShutter(ShutterMode::Open);
    m_host.ShowFMAMeasInfoMessage(true);
    m_host.EnableRunControls(false);
    m_host.StartDetachedSingleMeasureThread();
    m_host.FmaContinuousRun() = false;
}

void FmaTab::Meas_FMA_Single_Finish()
{
    m_host.BeginSingleFinish();
    MX_SDK::FMA_MeasureData copy;
    // When no result is found, the grid, value and graph stay as they are, but the finish below
    // still runs.
    if (NewestResult(m_host.session().FMAList, GridRowCount(fmaDataGrid), copy)) {
        DataDisplay_FMA(copy);
        Add_DataGrid_FMA(copy, true);
        m_host.StatusPanel()->SetStatusLabel(
            m_host.GetMeasurementSpeed(copy.getStartMeasureTime(), copy.getEndMeasureTime()) / 1000.0);
        // The format goes to the new last row only: with 5 rows that is row 4. Column 2 exists
        // only from three columns on.
        if (fmaDataGrid != nullptr && fmaDataGrid->GetNumberRows() > 0 && fmaDataGrid->GetNumberCols() > 2)
            fmaDataGrid->SetCellFormat(fmaDataGrid->GetNumberRows() - 1, 2, wxCustomGrid::CellLeft);
        m_host.ManualColumnResize();
        RedrawFmaGraphs();
    }
    m_host.EndSingleFinish(true, &TabHost::ShowFMAMeasInfoMessage, m_host.FmaContinuousRun());
}

void FmaTab::Meas_FMA_Continue()
{
    m_host.SetMeasurementShutter(ShutterMode::Open);
    m_host.ShowContinuousInfoMessage(true);
    // The old results go before the run is launched, so the list copied at the finish starts with
    // this run.
    Clear_FMAData();
    toFMATrendGraphView();
    m_host.BeginContinuousRun();
    m_host.LaunchContinuousRun(false);
    m_host.FmaContinuousRun() = true;
}

void FmaTab::Meas_FMA_Continue_Finish()
{
    m_host.BeginContinuousStop();
    m_host.BeginTransferToGrid();
    // The loop yields to other events after each row, so it walks a copy that no handler can
    // change under it.
    const std::vector<MX_SDK::FMA_MeasureData> kept = m_host.session().FMAList.Copy();
    for (const MX_SDK::FMA_MeasureData& result : kept) {
        Add_DataGrid_FMA(result, true);
        YieldEvents(YieldForm::AllButThread);
    }
    if (fmaDataGrid != nullptr && fmaDataGrid->GetNumberCols() > 2)
        fmaDataGrid->SetColumnFormat(2, wxCustomGrid::CellLeft);
    m_host.ManualColumnResize();
    m_host.Sdk()->CheckRemoteMode();
    m_host.ShowDataTransferInfoMessage(false);
    m_host.ShowNewestRunTime(kept);
    m_host.EndContinuousStop(false);
    m_host.FmaContinuousRun() = true;
}

void FmaTab::UpdateFMATabContinuousUI(long count)
{
    // Takes the results from the shown count up to count; only the last of them is displayed as
    // the current value.
    std::vector<MX_SDK::FMA_MeasureData> batch =
        CopyRange(m_host.session().FMAList, m_host.ContinueShownCount(), count);
    if (!batch.empty()) {
        DataDisplay_FMA(batch.back());
        m_host.StatusPanel()->SetStatusLabel(MeasuringSeconds(batch.back()));
    }
    // The graph takes the list's size at this moment, which may already be past count.
    const size_t size = m_host.session().FMAList.Size();
    if (size > 0)
        TrendGraphCopyThenSet_FMA(static_cast<long>(size));
}

void FmaTab::Meas_FMA_Interval()
{
    m_host.SetMeasurementShutter(ShutterMode::Open);
    if (m_host.ClearListAtIntervalStart())
        Clear_FMAData();
    m_host.StartIntervalRun(MainTabFMA);
    m_host.EndIntervalToggle(MainTabFMA);
}

void FmaTab::UpdateFMATabIntervalCurrentData(long k)
{
    m_host.SetIntervalCountStatus(m_host.session()._intervalCurrentSubCount);
    MX_SDK::FMA_MeasureData copy;
    // k is a count, so its newest result has index k - 1: for k = 1 that is entry 0. A missing
    // entry leaves value and graph untouched.
    if (!CopyEntry(m_host.session().FMAList, k - 1, copy))
        return;
    DataDisplay_FMA(copy);
    if (k > 0 && m_host.IsTrendGraphVisible(MainTabFMA))
        TrendGraphCopyThenSet_FMA(k);
}

void FmaTab::UpdateFMATabIntervalDataList(long k)
{
    // Taken before the loop, so that it is the index of the first row added below.
    const int firstNew = fmaDataGrid->GetNumberRows();
    // With 3 results shown and k = 5, entries 3 and 4 are added. A missing entry ends the loop, so
    // no later result is put in its place.
    for (long i = m_host.ShownListCount(); i < k; ++i) {
        MX_SDK::FMA_MeasureData copy;
        if (!CopyEntry(m_host.session().FMAList, i, copy))
            break;
        Add_DataGrid_FMA(copy, false);
    }
    m_host.dataGrids().WidenToRows(fmaDataGrid, firstNew);
}

void FmaTab::Meas_FMA_Package()
{
    m_host.EnableRunControls(false);
    m_host.ShowPackageInfoMessage(true);
    m_host.StartDetachedPackageMeasureThread();
    m_host.FmaContinuousRun() = false;
}

void FmaTab::Meas_FMA_Package_Finish()
{
    m_host.session().PackageFlg = false;
    m_host.session().EndRunSerial();
    const std::vector<MX_SDK::FMA_MeasureData> results = NewResults(m_host.session().FMAList, fmaDataGrid);
    if (!results.empty()) {
        {
            // The inner block ends the batch before the last row is scrolled into view and the
            // columns are resized.
            GridBatch batch(fmaDataGrid);
            for (const MX_SDK::FMA_MeasureData& result : results)
                Add_DataGrid_FMA(result, true);
        }
        if (fmaDataGrid != nullptr)
            fmaDataGrid->MakeLastRowVisible();
        // DataDisplay_FMA takes a non-const reference, so the constant result is copied first.
        MX_SDK::FMA_MeasureData last = results.back();
        DataDisplay_FMA(last);
        if (fmaDataGrid != nullptr && fmaDataGrid->GetNumberCols() > 2)
            fmaDataGrid->SetColumnFormat(2, wxCustomGrid::CellLeft);
        m_host.ManualColumnResize();
        m_host.StatusPanel()->SetStatusLabel(m_host.session()._pkgLatestMeasDuration / 1000.0);
        RedrawFmaGraphs();
    }
    m_host.EndSingleFinish(true, &TabHost::ShowPackageInfoMessage, m_host.FmaContinuousRun());
}

}  // namespace Chroma
