// The colour tab's runs: the start of each kind, the finish that moves the
// run's results into the grid, the chart and the trend, the refresh of a
// continuous or interval run and the end of a run after an SDK error.
#include <vector>

#include "core/MXSDK.h"
#include "measurement/ResultCopies.h"
#include "measurement/TabHost.h"
#include "tabs/DataGrids.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

namespace {

// The point of a result on the chart of the colour mode shown (u'v' in
// mode 5, xy otherwise).
wxRealPoint ChartPoint(int colorMode, const MX_SDK::ColorMeasureData& record)
{
    return colorMode == 5 ? wxRealPoint(record.getud(), record.getvd()) : wxRealPoint(record.getsX(), record.getsY());
}

}  // namespace

// Sends the start of a run to the method for its kind; FinishRun is the counterpart for the end.
void ColourTab::StartRun(RunKind kind)
{
    switch (kind) {
        case RunKind::Single:
            Meas_Color_Single();
            break;
        case RunKind::Continuous:
            Meas_Color_Continue();
            break;
        case RunKind::Interval:
            Meas_Color_Interval();
            break;
        case RunKind::Package:
            Meas_Color_Package();
            break;
    }
}

void ColourTab::FinishRun(RunKind kind)
{
    switch (kind) {
        case RunKind::Single:
            Meas_Color_Single_Finish();
            break;
        case RunKind::Continuous:
            Meas_Color_Continue_Finish();
            break;
        case RunKind::Package:
            Meas_Color_Package_Finish();
            break;
        // An interval run has nothing left to move here: its rows and chart points are added
        // during the run by UpdateColorTabIntervalDataList.
        case RunKind::Interval:
            break;
    }
}

void ColourTab::ShowContinuousResults(long count) { UpdateColorTabContinuousUI(count); }

void ColourTab::ShowIntervalCurrentData(long k) { UpdateColorTabIntervalCurrentData(k); }

void ColourTab::ShowIntervalDataList(long k) { UpdateColorTabIntervalDataList(k); }

void ColourTab::ShowRunError(int code) { Meas_Color_DisplayError(code); }

// ---- Single -------------------------------------------------------------------

void ColourTab::Meas_Color_Single()
{
    m_host.SetMeasurementShutter(ShutterMode::Open);
    m_host.ShowColorMeasInfoMessage(true);
    m_host.EnableRunControls(true);
    m_host.StartDetachedSingleMeasureThread();
    // A finished continuous run leaves this flag set. It is cleared here because
    // Meas_Color_Single_Finish passes it on to EndSingleFinish.
    m_host.ColorContinuousRun() = false;
}

void ColourTab::Meas_Color_Single_Finish()
{
    m_host.BeginSingleFinish();
    MeasurementSession& session = m_host.session();
    MX_SDK::ColorMeasureData copy;
    // Works on a copy, so the list is not held while the grid and the graphs are updated. If there
    // is no result to take, the display stays as it is, but EndSingleFinish below still runs.
    if (NewestResult(session.MeasList, GridRowCount(colorDataGrid), copy)) {
        Add_DataGrid_Color(copy, true);
        // Earlier rows already have their alignment, so only the new one is formatted.
        Format_ColorDataList(true);
        m_host.ManualColumnResize();
        DataDisplay_Color(copy);
        const wxRealPoint point = ChartPoint(m_host.ColorMode(), copy);
        DataOnChromaGraph(point.x, point.y, false);
        m_host.StatusPanel()->SetStatusLabel(MeasuringSeconds(copy));
        ReDraw_ColorTrend();
    }
    m_host.EndSingleFinish(true, &TabHost::ShowColorMeasInfoMessage, m_host.ColorContinuousRun());
}

// ---- Continuous ---------------------------------------------------------------

void ColourTab::Meas_Color_Continue()
{
    m_host.SetMeasurementShutter(ShutterMode::Open);
    // Empties the grid along with the list. Meas_Color_Continue_Finish appends the complete list,
    // so rows left over from before would break the match between rows and results.
    ClearColorGammaData();
    m_host.ShowContinuousInfoMessage(true);
    CIE1931xyChart(m_host.ChromaChartSetup());
    // During the run only the chart, the current values and the trend are refreshed, so the trend
    // is the view that shows progress.
    toColorTrendGraphView();
    m_host.BeginContinuousRun();
    m_host.LaunchContinuousRun(true);
    // Must come after ClearColorGammaData, which sets the flag to false.
    m_host.ColorContinuousRun() = true;
}

// Stops the run, then moves its results into the grid, which has had no rows since the run
// started.
void ColourTab::Meas_Color_Continue_Finish()
{
    m_host.BeginContinuousStop();
    // A lost remote mode arrives as the disconnection's own event.
    m_host.Sdk()->CheckRemoteMode();
    m_host.BeginTransferToGrid();
    MeasurementSession& session = m_host.session();
    // The whole list is taken, not just the newest part, because the start of the run emptied the
    // grid. The copy lets the rows be built without holding the list.
    const std::vector<MX_SDK::ColorMeasureData> kept = session.MeasList.Copy();
    {
        // The kept results are appended in one step and painted once.
        GridBatch batch(colorDataGrid);
        for (const MX_SDK::ColorMeasureData& result : kept)
            Add_DataGrid_Color(result, true);
    }
    // Many rows are new at once, so the columns are formatted whole.
    Format_ColorDataList(false);
    m_host.ManualColumnResize();
    m_host.ShowDataTransferInfoMessage(false);
    m_host.ShowNewestRunTime(kept);
    m_host.EndContinuousStop(false);
    // The flag stays set after the run, until a single or package run or a clearing of the list
    // resets it.
    m_host.ColorContinuousRun() = true;
}

void ColourTab::UpdateColorTabContinuousUI(long count)
{
    MeasurementSession& session = m_host.session();
    // Takes only what has not been plotted yet: with 40 results shown and a count of 46, the range
    // asked for runs from 40 to 46. This method does not advance the shown count itself.
    const std::vector<MX_SDK::ColorMeasureData> batch = CopyRange(session.MeasList, m_host.ContinueShownCount(), count);
    for (const MX_SDK::ColorMeasureData& record : batch) {
        const wxRealPoint point = ChartPoint(m_host.ColorMode(), record);
        DataOnChromaGraph(point.x, point.y, true);
    }
    // Each new result gets its chart point, but the current values and the status show just the
    // newest one.
    if (!batch.empty()) {
        MX_SDK::ColorMeasureData newest = batch.back();
        DataDisplay_Color(newest);
        m_host.StatusPanel()->SetStatusLabel(MeasuringSeconds(newest));
    }
    // The size is read anew, since results may have arrived after count was taken; the trend can
    // therefore be ahead of the chart points. It is drawn also when the batch is empty.
    const size_t size = session.MeasList.Size();
    if (size > 0)
        TrendGraphCopyThenSet_Color(static_cast<long>(size));
}

// ---- Interval -----------------------------------------------------------------

void ColourTab::Meas_Color_Interval()
{
    m_host.SetMeasurementShutter(ShutterMode::Open);
    // If the host does not ask for clearing, the run's results follow those already in the list.
    if (m_host.ClearListAtIntervalStart())
        ClearColorGammaData();
    // Needed after the clearing, which draws nothing itself.
    RedrawColorGraphs(true);
    // Blanks the current values also when the old list was kept.
    DataDisplay_Color();
    m_host.ShowIntervalInfoMessage(true);
    if (m_host.LargeDisplay() != nullptr)
        m_host.LargeDisplay()->SetFocus();
    m_host.StartIntervalRun(MainTabColor);
    m_host.EndIntervalToggle(MainTabColor);
}

// Shows the newest result of a running interval series without adding a row; the rows come through
// UpdateColorTabIntervalDataList.
void ColourTab::UpdateColorTabIntervalCurrentData(long k)
{
    MeasurementSession& session = m_host.session();
    // Set before the entry is fetched, so the count moves on even if there is no result to show.
    m_host.SetIntervalCountStatus(session._intervalCurrentSubCount);
    MX_SDK::ColorMeasureData copy;
    // k counts from 1, the list from 0: for k = 5 the entry at index 4 is shown, and the trend
    // below covers the first 5 results.
    if (!CopyEntry(session.MeasList, k - 1, copy))
        return;
    DataDisplay_Color(copy);
    if (k > 0 && m_host.IsTrendGraphVisible(MainTabColor))
        TrendGraphCopyThenSet_Color(k);
}

void ColourTab::UpdateColorTabIntervalDataList(long k)
{
    MeasurementSession& session = m_host.session();
    // Read before the loop, so it is the index of the first row appended here and the widening can
    // start there.
    const int firstNew = colorDataGrid->GetNumberRows();
    // Continues where the list display stopped: with 3 shown and k = 5, entries 3 and 4 are added.
    for (long i = m_host.ShownListCount(); i < k; ++i) {
        MX_SDK::ColorMeasureData copy;
        // Stops instead of skipping, because a row left out would shift all later rows against
        // their results.
        if (!CopyEntry(session.MeasList, i, copy))
            break;
        Add_DataGrid_Color(copy, false);
        const wxRealPoint point = ChartPoint(m_host.ColorMode(), copy);
        DataOnChromaGraph(point.x, point.y, false);
    }
    // The list is fitted once the run ends; its new rows show whole meanwhile.
    m_host.dataGrids().WidenToRows(colorDataGrid, firstNew);
}

// ---- Package ------------------------------------------------------------------

void ColourTab::Meas_Color_Package()
{
    m_host.ShowPackageInfoMessage(true);
    m_host.EnableRunControls(true);
    m_host.StartDetachedPackageMeasureThread();
    m_host.ColorContinuousRun() = false;
}

void ColourTab::Meas_Color_Package_Finish()
{
    MeasurementSession& session = m_host.session();
    // The run's state is ended first, also when the package brought no new results.
    session.PackageFlg = false;
    session.EndRunSerial();
    const std::vector<MX_SDK::ColorMeasureData> results = NewResults(session.MeasList, colorDataGrid);
    if (!results.empty()) {
        {
            // The batch ends with this block, so the rows are in place before the last one is
            // scrolled into view.
            GridBatch batch(colorDataGrid);
            std::vector<wxRealPoint> points;
            points.reserve(results.size());
            for (const MX_SDK::ColorMeasureData& result : results) {
                Add_DataGrid_Color(result, true);
                points.push_back(ChartPoint(m_host.ColorMode(), result));
            }
            // The points are handed over in one call after the loop instead of one call per
            // result.
            DataOnChromaGraph(points);
        }
        if (colorDataGrid != nullptr)
            colorDataGrid->MakeLastRowVisible();
        MX_SDK::ColorMeasureData last = results.back();
        DataDisplay_Color(last);
        Format_ColorDataList(false);
        m_host.ManualColumnResize();
        // Dividing by 1000.0 keeps the fraction: 2500 gives 2.5.
        m_host.StatusPanel()->SetStatusLabel(session._pkgLatestMeasDuration / 1000.0);
        ReDraw_ColorTrend();
    }
    // Runs with or without results. The member pointer names the message that belongs to this kind
    // of run, here the package message.
    m_host.EndSingleFinish(true, &TabHost::ShowPackageInfoMessage, m_host.ColorContinuousRun());
}

// ---- Errors -------------------------------------------------------------------

void ColourTab::Meas_Color_DisplayError(int code) { m_host.DisplayTabError(MainTabColor, code); }

}  // namespace Chroma
