// Interval runs on the five tabs: the toggle of each tab (the first call
// starts a run, the call made while it runs finishes it), the start of the
// tab's worker (SessionIntervalWorkers.cpp) and the finish that waits for
// the worker and the last refresh (FormMainIntervalRefresh.cpp), then gives
// the controls back.
#include <algorithm>
#include <system_error>
#include <thread>

#include <wx/intl.h>

#include "core/ConstData.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// The first result of the run and the newest one of a list that holds the
// run's `runResults` newest entries.
template <class Record, class Companion>
bool RunSpan(const ResultList<Record, Companion>& results, long runResults, wxDateTime& start, wxDateTime& end)
{
    return results.Read([&](const std::vector<Record>& list, const auto&...) {
        if (list.empty() || runResults < 1)
            return false;
        const size_t n = static_cast<size_t>(runResults);
        const size_t first = list.size() >= n ? list.size() - n : 0;
        start = list[first].getStartMeasureTime();
        end = list.back().getEndMeasureTime();
        return true;
    });
}

void EnableCellDrag(wxCustomGrid* grid, bool enable)
{
    if (grid != nullptr)
        grid->setCellDragEnabled(enable);
}

}  // namespace

// ---- Toggles ------------------------------------------------------------------

void FormMain::StopIntervalMeasurement()
{
    // Only the finishing call: with the flag clear a toggle would start a
    // new run.
    if (!session().IntervalFlg)
        return;
    FinishInterval(session().run().tab);
    // The user asked to close the window during the run: the run is over.
    CloseCloseWarningBox();
}

void FormMain::FinishInterval(MainTab tab)
{
    FinishIntervalRun(tab);
    EndIntervalToggle(tab);
}

// ---- Start --------------------------------------------------------------------

void FormMain::StartIntervalRun(MainTab tab)
{
    if (!isDeviceRemoved)
        SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));
    if (tab != MainTabColor)
        ShowIntervalInfoMessage(true);
    measureButton->SetEnabled(true);
    if (colorWindowControl != nullptr)
        colorWindowControl->EnableControls(true);
    if (tab == MainTabColor && largeDisplay != nullptr && largeDisplay->IsShown())
        largeDisplay->EnableControls(true);
    if (tab == MainTabVRR) {
        vrrTab().DataDisplay_VRR(-1);
        intervalStartTime = wxDateTime::UNow();
    }
    StartDetachedIntervalMeasureThread();
    StartIntervalUIUpdate();
}

void FormMain::StartDetachedIntervalMeasureThread()
{
    session().IntervalFlg = true;
    const long serial = session().BeginRunSerial();
    if (clearListAtIntervalStart) {
        session()._intervalCurrentCount = 0;
        clearListAtIntervalStart = false;
        shownCurrentCount = 0;
        shownListCount = 0;
    }
    int syncMode = 0;
    double frequency = 0;
    GetTargetFrequency(syncMode, frequency);
    if (Settings::IsMX9ADevice && syncMode == 4)
        sdk->setSyncMode(4, frequency);

    MeasurementRun run = NewRun(serial, frequency, ConstData::JeitaSampleCount(jeitaSamplingCode));
    run.count = static_cast<int>(intervalCount);
    run.seconds = static_cast<int>(intervalSeconds);
    // Cleared here, before the thread runs, so that a stop made at once
    // cannot see the previous run's flag.
    session()._isMeasureThreadFinished = false;
    if (selectedTab != MainTabWaveform)
        session()._intervalCurrentSubCount = 0;
    switch (selectedTab) {
        case MainTabColor:
            EnableCellDrag(colourTab().colorDataGrid, false);
            LaunchWorker(&MeasurementSession::IntervalMeasureThread_Color, run);
            break;
        case MainTabJEITA:
            EnableCellDrag(jeitaTab().jeitaDataGrid, false);
            LaunchWorker(&MeasurementSession::IntervalMeasureThread_JEITA, run);
            break;
        case MainTabFMA:
            EnableCellDrag(fmaTab().fmaDataGrid, false);
            LaunchWorker(&MeasurementSession::IntervalMeasureThread_FMA, run);
            break;
        case MainTabWaveform:
            LaunchWorker(&MeasurementSession::IntervalMeasureThread_WAVEFORM, run);
            break;
        case MainTabVRR:
            LaunchWorker(&MeasurementSession::IntervalMeasureThread_VRR, run);
            break;
        default:
            session()._isMeasureThreadFinished = true;
            break;
    }
}

// ---- Finish -------------------------------------------------------------------

void FormMain::FinishIntervalRun(MainTab tab)
{
    session().IntervalFlg = false;
    // From here on the run's events are of an ended run: one that a modal
    // loop below handles can no longer reach a toggle.
    session().EndRunSerial();
    const bool withGrid = tab == MainTabColor || tab == MainTabJEITA || tab == MainTabFMA;
    if (tab == MainTabColor)
        EnableCellDrag(colourTab().colorDataGrid, true);
    else if (tab == MainTabJEITA)
        EnableCellDrag(jeitaTab().jeitaDataGrid, true);
    else if (tab == MainTabFMA)
        EnableCellDrag(fmaTab().fmaDataGrid, true);

    WaitUIUpdate();
    StopIntervalUIUpdate();
    if (!isDeviceRemoved) {
        SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));
        Refresh();
        Update();
    }
    SetMeasurementShutter(ShutterMode::Close);
    if (tab == MainTabJEITA) {
        // The list the run measured at is the one the tab shows from now on.
        session().JEITAList.Read([&](auto&, auto& jeitaFrequencies) {
            if (!jeitaFrequencies.empty())
                jeitaSpectrumFrequencies = jeitaFrequencies;
        });
    }
    if (withGrid) {
        if (tab == MainTabColor) {
            colourTab().Format_ColorDataList(false);
        } else {
            wxCustomGrid* grid = tab == MainTabJEITA ? jeitaTab().jeitaDataGrid : fmaTab().fmaDataGrid;
            const int column = grid == nullptr ? -1 : (tab == MainTabJEITA ? grid->GetNumberCols() - 3 : 2);
            if (grid != nullptr && column >= 0 && column < grid->GetNumberCols())
                for (int row = 0; row < grid->GetNumberRows(); ++row)
                    grid->SetCellFormat(row, column, wxCustomGrid::CellLeft);
        }
        ManualColumnResize();
        sdk->CheckRemoteMode();
    }
    ShowIntervalInfoMessage(false);
    if (!isDeviceRemoved)
        ShowIntervalSpeed(tab);
    intervalCount = 0;
    intervalSeconds = 0;
    measureButton->SetLabel(wxGetTranslation("OVERALL_MEASUREMENT_BUTTON"));
    measureButton->Refresh();
    measureButton->Update();
    BtnStatus(true, kBtnIntervalMeasurement, false);
    if (!Settings::IsUIStatusConnected)
        BtnStatus(false, kBtnInstrumentLost, false);
    DisplaySdkMeasureError(sdk->GetLastMeasureErrorCode());
}

void FormMain::ShowIntervalSpeed(MainTab tab)
{
    // n: the results of the run; start and end: its first and newest.
    long n = 0;
    wxDateTime start, end;
    bool any = false;
    const long runResults = session()._intervalCurrentSubCount;
    switch (tab) {
        case MainTabColor:
            n = runResults;
            any = RunSpan(session().MeasList, runResults, start, end);
            break;
        case MainTabJEITA:
            n = runResults;
            any = RunSpan(session().JEITAList, runResults, start, end);
            break;
        case MainTabFMA:
            n = runResults;
            any = RunSpan(session().FMAList, runResults, start, end);
            break;
        case MainTabWaveform: {
            session().WAVEFORMList.Read([&](auto& waveforms, auto&) {
                n = static_cast<long>(waveforms.size());
                any = n > 0;
                if (any) {
                    start = waveforms.front().getStartMeasureTime();
                    end = waveforms.back().getEndMeasureTime();
                }
            });
            break;
        }
        case MainTabVRR: {
            n = runResults;
            const int selection = session()._currentVRRSelection;
            session().VRRList.Read([&](auto& vrrs, auto&) {
                any = n > 0 && selection >= 0 && static_cast<size_t>(selection) < vrrs.size();
                if (any) {
                    start = intervalStartTime;
                    end = vrrs[static_cast<size_t>(selection)].waveform.getEndMeasureTime();
                }
            });
            break;
        }
    }
    if (session()._intervalCurrentCount < 1 || !any) {
        SetStatus(wxGetTranslation("STATUS_LABEL_READY"));
        return;
    }
    const long ms = GetMeasurementSpeed(start, end);
    statusPanel->SetStatusLabel(ms / 1000.0, ms > 0 ? n / static_cast<double>(ms) * 1000.0 : 0.0);
}

void FormMain::EndIntervalToggle(MainTab tab)
{
    switch (tab) {
        case MainTabColor:
            colorContinuousRun = false;
            session()._continueColorCurrentCount = 0;
            break;
        case MainTabJEITA:
            jeitaContinuousRun = false;
            break;
        case MainTabFMA:
            fmaContinuousRun = false;
            break;
        case MainTabWaveform:
            waveformContinuousRun = false;
            break;
        case MainTabVRR:
            break;
    }
    session()._continueCurrentCount = 0;
}

}  // namespace Chroma
