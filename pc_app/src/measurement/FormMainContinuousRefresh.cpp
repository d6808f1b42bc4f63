// The display refresh of a continuous run: a 10 ms timer compares the run's
// measure count with what it has handled and, when there is news, has the
// selected tab show the new results: each one while the list still grows,
// only the newest once it holds its limit.
#include <wx/timer.h>

#include "core/Settings.h"
#include "graphs/SpectrumGraph.h"
#include "mainwindow/FormMain.h"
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

// Copies the result at index under the list's mutex; false when the list
// holds no such result.
template <class Record>
bool CopyAt(wxMutex& mutex, const std::vector<Record>& list, long index, Record& copy)
{
    wxMutexLocker lock(mutex);
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return false;
    copy = list[static_cast<size_t>(index)];
    return true;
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
    if (continuousUITimer != nullptr)
        continuousUITimer->Start(kRefreshMilliseconds, wxTIMER_CONTINUOUS);
}

void FormMain::StopContinuousUIUpdate()
{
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
}

void FormMain::UpdateColorTabContinuousUI(long count)
{
    for (long i = continueShownCount; i < count; ++i) {
        MX_SDK::ColorMeasureData copy;
        if (!CopyAt(session()._mutexColorList, session().MeasList, i, copy))
            break;
        colourTab().DataDisplay_Color(copy);
        statusPanel->SetStatusLabel(Seconds(copy));
        if (colorMode == 5)
            colourTab().DataOnChromaGraph(copy.getud(), copy.getvd(), true);
        else
            colourTab().DataOnChromaGraph(copy.getsX(), copy.getsY(), true);
    }
    const size_t size = SizeOf(session()._mutexColorList, session().MeasList);
    if (size > 0)
        colourTab().TrendGraphCopyThenSet_Color(static_cast<long>(size));
}

void FormMain::UpdateFMATabContinuousUI(long count)
{
    for (long i = continueShownCount; i < count; ++i) {
        MX_SDK::FMA_MeasureData copy;
        if (!CopyAt(session()._mutexFMAList, session().FMAList, i, copy))
            break;
        fmaTab().DataDisplay_FMA(copy);
        statusPanel->SetStatusLabel(Seconds(copy));
    }
    const size_t size = SizeOf(session()._mutexFMAList, session().FMAList);
    if (size > 0)
        fmaTab().TrendGraphCopyThenSet_FMA(static_cast<long>(size));
}

void FormMain::UpdateJEITATabContinuousUI(long count)
{
    for (long i = continueShownCount; i < count; ++i) {
        MX_SDK::JEITA_MeasureData copy;
        std::vector<double> frequencies;
        {
            // The worker publishes its newest list under this mutex.
            wxMutexLocker lock(session()._mutexJEITAList);
            if (i < 0 || static_cast<size_t>(i) >= session().JEITAList.size())
                break;
            copy = session().JEITAList[static_cast<size_t>(i)];
            frequencies =
                session().JEITAListFrequencies.empty() ? jeitaSpectrumFrequencies : session().JEITAListFrequencies;
        }
        jeitaTab().DataDisplay_JEITA(copy);
        statusPanel->SetStatusLabel(Seconds(copy));
        const wxSize size = jeitaTab().JeitaSpectrumImageSize();
        AxisScale automatic;
        jeitaTab().SetJeitaSpectrumImage(
            jeitaTab().spectrumGraph.Draw(size.GetWidth(), size.GetHeight(), copy.getSpectrum(), frequencies,
                                          BackColor::Spectrum, _circuit, true, automatic, 1.0, true, true));
    }
}

void FormMain::UpdateWAVEFORMTabContinuousUI(long count)
{
    for (long i = continueShownCount; i < count; ++i) {
        MX_SDK::Waveform_MeasureData copy;
        if (!CopyAt(session()._mutexWAVEFORMList, session().WAVEFORMList, i, copy))
            break;
        statusPanel->SetStatusLabel(Seconds(copy));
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
    for (long i = continueShownCount; i < count; ++i) {
        wxMutexLocker lock(session()._mutexVRRList);
        if (i < 0 || static_cast<size_t>(i) >= session().VRRList.size())
            break;
        statusPanel->SetStatusLabel(Seconds(session().VRRList[static_cast<size_t>(i)].waveform));
    }
    // The bitmaps of the results the worker dropped go first.
    TrimVRRGraphHistory();
    vrrTab().UpdateVRRRangeButton();
    vrrTab().RedrawVRRGraphs(true, false);
    vrrTab().Update_DataGrid_VRR();
    vrrTab().DataDisplay_VRR(session()._currentVRRSelection);
}

}  // namespace Chroma
