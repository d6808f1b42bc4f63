// The display of an interval run. The worker only stores results and
// raises _intervalCurrentCount; two 30 ms timers on the GUI thread compare
// it with what they have shown: the current-data timer shows the newest
// result of the selected tab, the list timer appends every new result to
// the tab's grid (and, for colour, to the chromaticity chart). At the end
// of a run each timer reports that it has caught up.
#include <wx/bitmap.h>
#include <wx/intl.h>
#include <wx/statbmp.h>
#include <wx/timer.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "graphs/SpectrumGraph.h"
#include "graphs/TrendGraph.h"
#include "mainwindow/FormMain.h"
#include "measurement/RefreshTimers.h"
#include "measurement/ResultCopies.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"

namespace Chroma {

namespace {

constexpr int kRefreshPeriodMs = 30;
// The grid capacity: the trend copy never reallocates during a run.
constexpr size_t kTrendReserve = 40000;

}  // namespace

void FormMain::StartIntervalUIUpdate()
{
    _isCurrentDataUpdateFinished = false;
    _isDataListUpdateFinished = false;
    colorTrendBuffer.clear();
    colorTrendBuffer.reserve(kTrendReserve);
    intervalRefreshOn = true;
    intervalCurrentDataTimer->StartOnce(kRefreshPeriodMs);
    intervalDataListTimer->StartOnce(kRefreshPeriodMs);
}

void FormMain::StopIntervalUIUpdate()
{
    intervalRefreshOn = false;
    intervalCurrentDataTimer->Stop();
    intervalDataListTimer->Stop();
}

void FormMain::Tm_IntervalCurrentDataUpdate(wxTimerEvent&)
{
    const long k = session()._intervalCurrentCount;
    if (!isIntervalUIUpdating && shownCurrentCount < k) {
        isIntervalUIUpdating = true;
        View(selectedTab).ShowIntervalCurrentData(k);
        isIntervalUIUpdating = false;
        shownCurrentCount = k;
    }
    if (!session().IntervalFlg && session()._isMeasureThreadFinished && shownCurrentCount == k)
        _isCurrentDataUpdateFinished = true;
    if (!_isCurrentDataUpdateFinished)
        RearmRefresh(intervalCurrentDataTimer.get(), intervalRefreshOn, kRefreshPeriodMs);
}

void FormMain::Tm_IntervalDatalistUpdate(wxTimerEvent&)
{
    if (!isIntervalUIUpdating) {
        const long k = session()._intervalCurrentCount;
        if (shownListCount < k) {
            isIntervalUIUpdating = true;
            View(selectedTab).ShowIntervalDataList(k);
            isIntervalUIUpdating = false;
            shownListCount = k;
        }
    }
    if (!session().IntervalFlg && session()._isMeasureThreadFinished &&
        shownListCount == session()._intervalCurrentCount)
        _isDataListUpdateFinished = true;
    if (!_isDataListUpdateFinished)
        RearmRefresh(intervalDataListTimer.get(), intervalRefreshOn, kRefreshPeriodMs);
}

void FormMain::SetIntervalCountStatus(long results)
{
    // After a loss the status tells the disconnection, also while the
    // stop drains the last results into the views.
    if (isDeviceRemoved)
        return;
    SetStatus(CatalogFormat::FormatTwoLongs("STATUS_LABEL_MEASURE_COUNT", results, intervalCount));
}

// ---- Current data -------------------------------------------------------------

// ---- Data lists ---------------------------------------------------------------

}  // namespace Chroma
