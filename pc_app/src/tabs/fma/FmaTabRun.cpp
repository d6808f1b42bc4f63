// The FMA tab's runs, as the run's control drives them: each kind's
// start and finish, the refresh of a continuous or interval run and the end
// of a run after an SDK error.
#include <vector>

#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "measurement/ResultCopies.h"
#include "tabs/fma/FmaTab.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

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
        case RunKind::Interval:
            break;
    }
}

void FmaTab::ShowContinuousResults(long count) { UpdateFMATabContinuousUI(count); }

void FmaTab::ShowIntervalCurrentData(long k) { UpdateFMATabIntervalCurrentData(k); }

void FmaTab::ShowIntervalDataList(long k) { UpdateFMATabIntervalDataList(k); }

void FmaTab::ShowRunError(int code) { Meas_FMA_DisplayError(code); }

void FmaTab::Meas_FMA_DisplayError(int code) { m_form.DisplayTabError(MainTabFMA, code); }

void FmaTab::Meas_FMA_Single()
{
    m_form.SetMeasurementShutter(ShutterMode::Open);
    m_form.ShowFMAMeasInfoMessage(true);
    m_form.EnableRunControls(false);
    m_form.StartDetachedSingleMeasureThread();
    m_form.fmaContinuousRun = false;
}

void FmaTab::Meas_FMA_Single_Finish()
{
    m_form.BeginSingleFinish();
    MX_SDK::FMA_MeasureData copy;
    if (NewestResult(m_form.session()._mutexFMAList, m_form.session().FMAList, GridRowCount(fmaDataGrid), copy)) {
        DataDisplay_FMA(copy);
        Add_DataGrid_FMA(copy, true);
        m_form.statusPanel->SetStatusLabel(
            m_form.GetMeasurementSpeed(copy.getStartMeasureTime(), copy.getEndMeasureTime()) / 1000.0);
        if (fmaDataGrid != nullptr && fmaDataGrid->GetNumberRows() > 0 && fmaDataGrid->GetNumberCols() > 2)
            fmaDataGrid->SetCellFormat(fmaDataGrid->GetNumberRows() - 1, 2, wxCustomGrid::CellLeft);
        m_form.ManualColumnResize();
        RedrawFmaGraphs();
    }
    m_form.EndSingleFinish(true, &FormMain::ShowFMAMeasInfoMessage, m_form.fmaContinuousRun);
}

void FmaTab::Meas_FMA_Continue()
{
    m_form.SetMeasurementShutter(ShutterMode::Open);
    m_form.ShowContinuousInfoMessage(true);
    Clear_FMAData();
    toFMATrendGraphView();
    m_form.BeginContinuousRun();
    m_form.LaunchContinuousRun(false);
    m_form.fmaContinuousRun = true;
}

void FmaTab::Meas_FMA_Continue_Finish()
{
    m_form.BeginContinuousStop();
    m_form.BeginTransferToGrid();
    const std::vector<MX_SDK::FMA_MeasureData> kept = Kept(m_form.session()._mutexFMAList, m_form.session().FMAList);
    for (const MX_SDK::FMA_MeasureData& result : kept) {
        Add_DataGrid_FMA(result, true);
        YieldEvents(YieldForm::AllButThread);
    }
    if (fmaDataGrid != nullptr && fmaDataGrid->GetNumberCols() > 2)
        fmaDataGrid->SetColumnFormat(2, wxCustomGrid::CellLeft);
    m_form.ManualColumnResize();
    m_form.sdk->CheckRemoteMode();
    m_form.ShowDataTransferInfoMessage(false);
    m_form.ShowNewestRunTime(kept);
    m_form.EndContinuousStop(false);
    m_form.fmaContinuousRun = true;
}

void FmaTab::UpdateFMATabContinuousUI(long count)
{
    std::vector<MX_SDK::FMA_MeasureData> batch =
        CopyRange(m_form.session()._mutexFMAList, m_form.session().FMAList, m_form.continueShownCount, count);
    if (!batch.empty()) {
        DataDisplay_FMA(batch.back());
        m_form.statusPanel->SetStatusLabel(MeasuringSeconds(batch.back()));
    }
    const size_t size = SizeOf(m_form.session()._mutexFMAList, m_form.session().FMAList);
    if (size > 0)
        TrendGraphCopyThenSet_FMA(static_cast<long>(size));
}

void FmaTab::Meas_FMA_Interval()
{
    m_form.SetMeasurementShutter(ShutterMode::Open);
    if (m_form.clearListAtIntervalStart)
        Clear_FMAData();
    m_form.StartIntervalRun(MainTabFMA);
    m_form.EndIntervalToggle(MainTabFMA);
}

void FmaTab::UpdateFMATabIntervalCurrentData(long k)
{
    m_form.SetIntervalCountStatus(m_form.session()._intervalCurrentSubCount);
    MX_SDK::FMA_MeasureData copy;
    if (!CopyEntry(m_form.session()._mutexFMAList, m_form.session().FMAList, k - 1, copy))
        return;
    DataDisplay_FMA(copy);
    if (k > 0 && m_form.IsTrendGraphVisible(MainTabFMA))
        TrendGraphCopyThenSet_FMA(k);
}

void FmaTab::UpdateFMATabIntervalDataList(long k)
{
    const int firstNew = fmaDataGrid->GetNumberRows();
    for (long i = m_form.shownListCount; i < k; ++i) {
        MX_SDK::FMA_MeasureData copy;
        if (!CopyEntry(m_form.session()._mutexFMAList, m_form.session().FMAList, i, copy))
            break;
        Add_DataGrid_FMA(copy, false);
    }
    m_form.dataGrids().WidenToRows(fmaDataGrid, firstNew);
}

void FmaTab::Meas_FMA_Package()
{
    m_form.EnableRunControls(false);
    m_form.ShowPackageInfoMessage(true);
    m_form.StartDetachedPackageMeasureThread();
    m_form.fmaContinuousRun = false;
}

void FmaTab::Meas_FMA_Package_Finish()
{
    m_form.session().PackageFlg = false;
    m_form.session().EndRunSerial();
    const std::vector<MX_SDK::FMA_MeasureData> results =
        NewResults(m_form.session()._mutexFMAList, m_form.session().FMAList, fmaDataGrid);
    if (!results.empty()) {
        {
            GridBatch batch(fmaDataGrid);
            for (const MX_SDK::FMA_MeasureData& result : results)
                Add_DataGrid_FMA(result, true);
        }
        if (fmaDataGrid != nullptr)
            fmaDataGrid->MakeLastRowVisible();
        MX_SDK::FMA_MeasureData last = results.back();
        DataDisplay_FMA(last);
        if (fmaDataGrid != nullptr && fmaDataGrid->GetNumberCols() > 2)
            fmaDataGrid->SetColumnFormat(2, wxCustomGrid::CellLeft);
        m_form.ManualColumnResize();
        m_form.statusPanel->SetStatusLabel(m_form.session()._pkgLatestMeasDuration / 1000.0);
        RedrawFmaGraphs();
    }
    m_form.EndSingleFinish(true, &FormMain::ShowPackageInfoMessage, m_form.fmaContinuousRun);
}

}  // namespace Chroma
