// Package runs on the colour and FMA tabs of box-type instruments: the
// start on the GUI thread, the worker of the tab (SessionPackageWorkers.cpp)
// and the finish that adds the package's results to the tab at once and
// gives the controls back.
#include <system_error>
#include <thread>
#include <vector>

#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

namespace {

// The results of list beyond the rows the grid shows, in order.
template <class Record>
std::vector<Record> NewResults(wxMutex& mutex, const std::vector<Record>& list, wxCustomGrid* grid)
{
    const size_t rows = grid == nullptr ? 0 : static_cast<size_t>(grid->GetNumberRows());
    wxMutexLocker lock(mutex);
    if (rows >= list.size())
        return {};
    return std::vector<Record>(list.begin() + static_cast<std::ptrdiff_t>(rows), list.end());
}

// Redraws of the grid wait until every new row is in.
class GridBatch {
public:
    explicit GridBatch(wxCustomGrid* grid) : m_grid(grid)
    {
        if (m_grid != nullptr)
            m_grid->BeginBatch();
    }
    ~GridBatch()
    {
        if (m_grid != nullptr)
            m_grid->EndBatch();
    }

private:
    wxCustomGrid* m_grid;
};

}  // namespace

void FormMain::StartOrFinishPackage(MainTab tab)
{
    if (session().PackageFlg) {
        FinishPackage(session().run().tab);
        return;
    }
    if (tab == MainTabColor)
        Meas_Color_Package();
    else if (tab == MainTabFMA)
        Meas_FMA_Package();
}

void FormMain::FinishPackage(MainTab tab)
{
    if (tab == MainTabColor)
        Meas_Color_Package_Finish();
    else if (tab == MainTabFMA)
        Meas_FMA_Package_Finish();
}

void FormMain::StartDetachedPackageMeasureThread()
{
    session().PackageFlg = true;
    if (selectedTab != MainTabColor && selectedTab != MainTabFMA) {
        session().PackageFlg = false;
        return;
    }
    MeasurementRun run = NewRun(session().BeginRunSerial(), 0, 0);
    run.count = static_cast<int>(packageCount);
    // Cleared here, before the thread runs, so that no one sees the
    // previous run's flag.
    session()._isMeasureThreadFinished = false;
    if (selectedTab == MainTabColor)
        LaunchWorker(&MeasurementSession::PackageMeasureThread_Color, run);
    else
        LaunchWorker(&MeasurementSession::PackageMeasureThread_FMA, run);
}

void FormMain::Meas_Color_Package()
{
    ShowPackageInfoMessage(true);
    EnableRunControls(true);
    StartDetachedPackageMeasureThread();
    colorContinuousRun = false;
}

void FormMain::Meas_Color_Package_Finish()
{
    session().PackageFlg = false;
    session().EndRunSerial();
    const std::vector<MX_SDK::ColorMeasureData> results =
        NewResults(session()._mutexColorList, session().MeasList, colourTab().colorDataGrid);
    if (!results.empty()) {
        {
            GridBatch batch(colourTab().colorDataGrid);
            std::vector<wxRealPoint> points;
            points.reserve(results.size());
            for (const MX_SDK::ColorMeasureData& result : results) {
                colourTab().Add_DataGrid_Color(result, true);
                if (colorMode == 5)
                    points.emplace_back(result.getud(), result.getvd());
                else
                    points.emplace_back(result.getsX(), result.getsY());
            }
            colourTab().DataOnChromaGraph(points);
        }
        if (colourTab().colorDataGrid != nullptr)
            colourTab().colorDataGrid->MakeLastRowVisible();
        MX_SDK::ColorMeasureData last = results.back();
        colourTab().DataDisplay_Color(last);
        colourTab().Format_ColorDataList(false);
        ManualColumnResize();
        statusPanel->SetStatusLabel(session()._pkgLatestMeasDuration / 1000.0);
        colourTab().ReDraw_ColorTrend();
    }
    EndSingleFinish(true, &FormMain::ShowPackageInfoMessage, colorContinuousRun);
}

void FormMain::Meas_FMA_Package()
{
    EnableRunControls(false);
    ShowPackageInfoMessage(true);
    StartDetachedPackageMeasureThread();
    fmaContinuousRun = false;
}

void FormMain::Meas_FMA_Package_Finish()
{
    session().PackageFlg = false;
    session().EndRunSerial();
    const std::vector<MX_SDK::FMA_MeasureData> results =
        NewResults(session()._mutexFMAList, session().FMAList, fmaTab().fmaDataGrid);
    if (!results.empty()) {
        {
            GridBatch batch(fmaTab().fmaDataGrid);
            for (const MX_SDK::FMA_MeasureData& result : results)
                fmaTab().Add_DataGrid_FMA(result, true);
        }
        if (fmaTab().fmaDataGrid != nullptr)
            fmaTab().fmaDataGrid->MakeLastRowVisible();
        MX_SDK::FMA_MeasureData last = results.back();
        fmaTab().DataDisplay_FMA(last);
        if (fmaTab().fmaDataGrid != nullptr && fmaTab().fmaDataGrid->GetNumberCols() > 2)
            fmaTab().fmaDataGrid->SetColumnFormat(2, wxCustomGrid::CellLeft);
        ManualColumnResize();
        statusPanel->SetStatusLabel(session()._pkgLatestMeasDuration / 1000.0);
        fmaTab().RedrawFmaGraphs();
    }
    EndSingleFinish(true, &FormMain::ShowPackageInfoMessage, fmaContinuousRun);
}

void FormMain::StopPackageMeasurement()
{
    // Only the finishing call: with the flag clear a routine would start a
    // new run.
    if (!session().PackageFlg)
        return;
    FinishPackage(session().run().tab);
    // The user asked to close the window during the run: the run is over.
    if (!isCloseWarningBoxClosed && closeWarningBox != nullptr && closeWarningBox->IsShown())
        closeWarningBox->CustomClose(4);
}

}  // namespace Chroma
