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
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

namespace {

constexpr int kRefreshMilliseconds = 10;

double Seconds(const MX_SDK::MeasureData& record)
{
    return FormMain::GetMeasurementSpeed(record.getStartMeasureTime(), record.getEndMeasureTime()) / 1000.0;
}

// Copies the results [from, to) that the list holds under its mutex.
template <class Record>
std::vector<Record> CopyRange(wxMutex& mutex, const std::vector<Record>& list, long from, long to)
{
    wxMutexLocker lock(mutex);
    const size_t begin = static_cast<size_t>(std::max(0L, from));
    const size_t end = std::min(list.size(), static_cast<size_t>(std::max(0L, to)));
    return begin < end ? std::vector<Record>(list.begin() + static_cast<std::ptrdiff_t>(begin),
                                             list.begin() + static_cast<std::ptrdiff_t>(end))
                       : std::vector<Record>();
}

template <class Record>
size_t SizeOf(wxMutex& mutex, const std::vector<Record>& list)
{
    wxMutexLocker lock(mutex);
    return list.size();
}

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
    const long measured = session()._continueMeasureCount;
    if (!isContinuousUIUpdating && continueHandledMeasureCount < measured) {
        const long count = session()._continueCurrentCount;
        isContinuousUIUpdating = true;
        switch (selectedTab) {
            case MainTabColor:
                UpdateColorTabContinuousUI(count);
                break;
            case MainTabJEITA:
                UpdateJEITATabContinuousUI(count);
                break;
            case MainTabFMA:
                UpdateFMATabContinuousUI(count);
                break;
            case MainTabWaveform:
                UpdateWAVEFORMTabContinuousUI(count);
                break;
            case MainTabVRR:
                UpdateVRRTabContinuousUI(count);
                break;
        }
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

void FormMain::UpdateColorTabContinuousUI(long count)
{
    std::vector<MX_SDK::ColorMeasureData> batch =
        CopyRange(session()._mutexColorList, session().MeasList, continueShownCount, count);
    for (const MX_SDK::ColorMeasureData& record : batch) {
        if (colorMode == 5)
            colourTab().DataOnChromaGraph(record.getud(), record.getvd(), true);
        else
            colourTab().DataOnChromaGraph(record.getsX(), record.getsY(), true);
    }
    if (!batch.empty()) {
        colourTab().DataDisplay_Color(batch.back());
        statusPanel->SetStatusLabel(Seconds(batch.back()));
    }
    const size_t size = SizeOf(session()._mutexColorList, session().MeasList);
    if (size > 0)
        colourTab().TrendGraphCopyThenSet_Color(static_cast<long>(size));
}

void FormMain::UpdateFMATabContinuousUI(long count)
{
    std::vector<MX_SDK::FMA_MeasureData> batch =
        CopyRange(session()._mutexFMAList, session().FMAList, continueShownCount, count);
    if (!batch.empty()) {
        fmaTab().DataDisplay_FMA(batch.back());
        statusPanel->SetStatusLabel(Seconds(batch.back()));
    }
    const size_t size = SizeOf(session()._mutexFMAList, session().FMAList);
    if (size > 0)
        fmaTab().TrendGraphCopyThenSet_FMA(static_cast<long>(size));
}

void FormMain::UpdateJEITATabContinuousUI(long count)
{
    MX_SDK::JEITA_MeasureData newest;
    std::vector<double> frequencies;
    {
        // The worker publishes its newest list under this mutex.
        wxMutexLocker lock(session()._mutexJEITAList);
        const std::vector<MX_SDK::JEITA_MeasureData>& list = session().JEITAList;
        const long last = std::min(count, static_cast<long>(list.size())) - 1;
        if (last < 0 || last < continueShownCount)
            return;
        newest = list[static_cast<size_t>(last)];
        frequencies =
            session().JEITAListFrequencies.empty() ? jeitaSpectrumFrequencies : session().JEITAListFrequencies;
    }
    jeitaTab().DataDisplay_JEITA(newest);
    statusPanel->SetStatusLabel(Seconds(newest));
    const wxSize size = jeitaTab().JeitaSpectrumImageSize();
    AxisScale automatic;
    jeitaTab().SetJeitaSpectrumImage(
        jeitaTab().spectrumGraph.Draw(size.GetWidth(), size.GetHeight(), newest.getSpectrum(), frequencies,
                                      BackColor::Spectrum, _circuit, true, automatic, 1.0, true, true));
}

void FormMain::UpdateWAVEFORMTabContinuousUI(long count)
{
    {
        wxMutexLocker lock(session()._mutexWAVEFORMList);
        const std::vector<MX_SDK::Waveform_MeasureData>& list = session().WAVEFORMList;
        const long last = std::min(count, static_cast<long>(list.size())) - 1;
        if (last >= 0 && last >= continueShownCount)
            statusPanel->SetStatusLabel(Seconds(list[static_cast<size_t>(last)]));
    }
    waveformTab().TrendGraphCopyThenSet_WAVEFORM();
    // Held across the drawing and the display, as the worker's read-out
    // holds it.
    wxMutexLocker lock(session()._mutexWAVEFORMList);
    if (!session().WAVEFORMList.empty()) {
        MX_SDK::Waveform_MeasureData newest = session().WAVEFORMList.back();
        const wxSize size = waveformTab().WaveformDrawSize();
        if (size.GetWidth() > 0 && size.GetHeight() > 0)
            waveformTab().ActiveSpectrumGraph()->SetBitmap(DrawWaveformSpectrum(newest, size));
        if (Settings::IsMX9ADevice)
            waveformTab().DataDisplay_WVFM_NewProbe(newest);
        else
            waveformTab().DataDisplay_WVFM_OldProbe(newest);
        waveformTab().updateWaveformWeightedInfo(&newest, false);
    }
    waveformTab().UpdateWaveformWeightedDataLabelString();
}

void FormMain::UpdateVRRTabContinuousUI(long count)
{
    {
        wxMutexLocker lock(session()._mutexVRRList);
        const std::vector<MX_SDK::VRR_MeasureData>& list = session().VRRList;
        const long last = std::min(count, static_cast<long>(list.size())) - 1;
        if (last >= 0 && last >= continueShownCount)
            statusPanel->SetStatusLabel(Seconds(list[static_cast<size_t>(last)].waveform));
    }
    // The bitmaps of the results the worker dropped go first.
    TrimVRRGraphHistory();
    vrrTab().UpdateVRRRangeButton();
    vrrTab().RedrawVRRGraphs(true, false);
    vrrTab().Update_DataGrid_VRR();
    vrrTab().DataDisplay_VRR(session()._currentVRRSelection);
}

}  // namespace Chroma
