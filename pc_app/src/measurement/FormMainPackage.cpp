// Package runs on the colour and FMA tabs of box-type instruments: the
// start on the GUI thread, the worker of the tab (SessionPackageWorkers.cpp)
// and the finish that adds the package's results to the tab at once and
// gives the controls back.
#include <system_error>
#include <thread>
#include <vector>

#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "measurement/ResultCopies.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

void FormMain::StartOrFinishPackage(MainTab tab)
{
    if (session().PackageFlg) {
        FinishPackage(session().run().tab);
        return;
    }
    View(tab).StartRun(RunKind::Package);
}

void FormMain::FinishPackage(MainTab tab) { View(tab).FinishRun(RunKind::Package); }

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
