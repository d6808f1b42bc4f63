// The display refresh of a continuous run: a 10 ms timer compares the run's
// measure count with what it has handled and, when there is news, has the
// selected tab show the results that came since the last tick as one batch:
// every point plotted while the list still grows, the values, the time and
// the spectrum of the newest only. The work of a tick so stays bounded
// whatever rate the instrument gives.
#include <algorithm>
#include <cstddef>
#include <vector>

#include <wx/timer.h>

#include "core/Settings.h"
#include "graphs/SpectrumGraph.h"
#include "mainwindow/FormMain.h"
#include "measurement/RefreshTimers.h"
#include "measurement/ResultCopies.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

namespace {

constexpr int kRefreshMilliseconds = 10;

}  // namespace

void FormMain::StartContinuousUIUpdate()
{
    isContinuousUIUpdateFinished = false;
    isContinueListFull = false;
    continueListLimit = selectedTab == MainTabWaveform ? 1 : static_cast<int>(kContinueKeep);
    colorTrendBuffer.clear();
    colorTrendBuffer.reserve(static_cast<size_t>(continueListLimit));
    continuousRefreshOn = true;
    if (continuousUITimer != nullptr)
        continuousUITimer->StartOnce(kRefreshMilliseconds);
}

void FormMain::StopContinuousUIUpdate()
{
    continuousRefreshOn = false;
    if (continuousUITimer != nullptr)
        continuousUITimer->Stop();
}

void FormMain::Tm_ContinuousUIUpdate(wxTimerEvent&)
{
    // A colour relabel yields to show its placeholder; the results wait for
    // the next tick after it rather than make the click's handling longer.
    // A stop inside that yield still drains the refresh.
    if (_colorModeLabelProcessing && session().ContinueFlg) {
        RearmRefresh(continuousUITimer.get(), continuousRefreshOn, kRefreshMilliseconds);
        return;
    }
    const long measured = session()._continueMeasureCount;
    if (!isContinuousUIUpdating && continueHandledMeasureCount < measured) {
        const long count = session()._continueCurrentCount;
        isContinuousUIUpdating = true;
        View(selectedTab).ShowContinuousResults(count);
        if (!isContinueListFull) {
            continueShownCount = count;
            if (count >= continueListLimit) {
                isContinueListFull = true;
                continueShownCount = count - 1;
            }
        }
        continueHandledMeasureCount = measured;
        isContinuousUIUpdating = false;
    }
    if (!session().ContinueFlg && session()._isMeasureThreadFinished &&
        continueHandledMeasureCount == session()._continueMeasureCount)
        isContinuousUIUpdateFinished = true;
    if (!isContinuousUIUpdateFinished)
        RearmRefresh(continuousUITimer.get(), continuousRefreshOn, kRefreshMilliseconds);
}

}  // namespace Chroma
