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
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"

namespace Chroma {

namespace {

constexpr int kRefreshPeriodMs = 30;
// The grid capacity: the trend copy never reallocates during a run.
constexpr size_t kTrendReserve = 40000;

// Entry index of the list, copied under its mutex; false when the list does
// not hold it (list and grid out of step).
template <class Record>
bool CopyEntry(wxMutex& mutex, const std::vector<Record>& list, long index, Record& copy)
{
    wxMutexLocker lock(mutex);
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return false;
    copy = list[static_cast<size_t>(index)];
    return true;
}

const std::vector<double>* Series(const MX_SDK::WaveformData& data, int key)
{
    const auto found = data.data.find(key);
    return found == data.data.end() ? nullptr : &found->second;
}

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
        switch (selectedTab) {
            case MainTabColor:
                UpdateColorTabIntervalCurrentData(k);
                break;
            case MainTabJEITA:
                UpdateJEITATabIntervalCurrentData(k);
                break;
            case MainTabFMA:
                UpdateFMATabIntervalCurrentData(k);
                break;
            case MainTabWaveform:
                UpdateWAVEFORMTabIntervalCurrentData(k);
                break;
            case MainTabVRR:
                UpdateVRRTabIntervalCurrentData(k);
                break;
        }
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
            switch (selectedTab) {
                case MainTabColor:
                    UpdateColorTabIntervalDataList(k);
                    break;
                case MainTabJEITA:
                    UpdateJEITATabIntervalDataList(k);
                    break;
                case MainTabFMA:
                    UpdateFMATabIntervalDataList(k);
                    break;
                default:
                    break;
            }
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

void FormMain::UpdateColorTabIntervalCurrentData(long k)
{
    SetIntervalCountStatus(session()._intervalCurrentSubCount);
    MX_SDK::ColorMeasureData copy;
    if (!CopyEntry(session()._mutexColorList, session().MeasList, k - 1, copy))
        return;
    colourTab().DataDisplay_Color(copy);
    if (k > 0 && IsTrendGraphVisible(MainTabColor))
        colourTab().TrendGraphCopyThenSet_Color(k);
}

void FormMain::UpdateFMATabIntervalCurrentData(long k)
{
    SetIntervalCountStatus(session()._intervalCurrentSubCount);
    MX_SDK::FMA_MeasureData copy;
    if (!CopyEntry(session()._mutexFMAList, session().FMAList, k - 1, copy))
        return;
    fmaTab().DataDisplay_FMA(copy);
    if (k > 0 && IsTrendGraphVisible(MainTabFMA))
        fmaTab().TrendGraphCopyThenSet_FMA(k);
}

void FormMain::UpdateJEITATabIntervalCurrentData(long k)
{
    SetIntervalCountStatus(session()._intervalCurrentSubCount);
    MX_SDK::JEITA_MeasureData copy;
    if (!CopyEntry(session()._mutexJEITAList, session().JEITAList, k - 1, copy))
        return;
    jeitaTab().DataDisplay_JEITA(copy);
    if (jeitaTab().jeitaPowerBitmap != nullptr) {
        // The frequencies the worker measured at, not the list it may be
        // rewriting.
        std::vector<double> frequencies;
        {
            wxMutexLocker lock(session()._mutexJEITAList);
            frequencies =
                session().JEITAListFrequencies.empty() ? jeitaSpectrumFrequencies : session().JEITAListFrequencies;
        }
        const wxSize size = jeitaTab().jeitaPowerBitmap->GetSize();
        AxisScale scale;
        jeitaTab().jeitaPowerBitmap->SetBitmap(jeitaTab().spectrumGraph.Draw(size.x, size.y, copy.getSpectrum(),
                                                                             frequencies, BackColor::Spectrum, _circuit,
                                                                             true, scale, 1.0, true, true));
    }
    if (jeitaTab().jeitaWaveBitmap != nullptr) {
        wxMutexLocker lock(session()._mutexWaveform);
        const double factor = Settings::IsMX9ADevice && JEITAModeSelected == 1 && session().JEITAmeasureTime != 0
                                  ? 1.0 / session().JEITAmeasureTime
                                  : jeitaFrequencyResolution;
        std::vector<double> samples;
        if (const std::vector<double>* series = Series(session()._waveformData, 1))
            samples = *series;
        const wxSize size = jeitaTab().jeitaWaveBitmap->GetSize();
        jeitaTab().jeitaWaveBitmap->SetBitmap(TrendGraph::Draw(static_cast<float>(factor), size.x, size.y, samples,
                                                               BackColor::Waveform, jeitaTab().jeitaWaveScale, _circuit,
                                                               session()._waveformData.luminanceUnit, WaveformSeries));
    }
    if (k > 0 && IsTrendGraphVisible(MainTabJEITA))
        jeitaTab().TrendGraphCopyThenSet_JEITA(k);
}

void FormMain::UpdateWAVEFORMTabIntervalCurrentData(long k)
{
    SetIntervalCountStatus(k);
    waveformTab().TrendGraphCopyThenSet_WAVEFORM();
    wxMutexLocker lock(session()._mutexWAVEFORMList);
    if (!session().WAVEFORMList.empty()) {
        MX_SDK::Waveform_MeasureData& newest = session().WAVEFORMList.back();
        const bool svm = Settings::IsMX9ADevice && MX_SDK::MXSDK::IsWaveformSVM(newest.weightingFilter);
        wxCustomGenericStaticBitmap* picture = waveformTab().ActiveSpectrumGraph();
        AxisScale& scale = waveformTab().svmSpectrumAxisScales[waveformTab().waveformSVMSpectrumAmplitude];
        if (picture != nullptr) {
            const wxSize size = picture->GetSize();
            if (svm) {
                std::vector<double>& amplitudes =
                    waveformTab().waveformSVMSpectrumAmplitude == 0 ? newest.svm.spectrum1 : newest.svm.spectrum2;
                picture->SetBitmap(
                    waveformTab().spectrumGraph.DrawSVM(size.x, size.y, amplitudes, session().WAVEFORMSpectrumFreq,
                                                        BackColor::Spectrum, _waveform_last_circuit, scale, 1.0));
            } else if (k >= 1 && static_cast<size_t>(k) <= session().WAVEFORMList.size()) {
                MX_SDK::Waveform_MeasureData& entry = session().WAVEFORMList[static_cast<size_t>(k - 1)];
                picture->SetBitmap(waveformTab().spectrumGraph.Draw(
                    size.x, size.y, entry.jeita.getSpectrum(), session().WAVEFORMSpectrumFreq, BackColor::Spectrum,
                    _waveform_last_circuit, _waveform_last_filter != 0, scale, 1.0, false, !Settings::IsMX9ADevice));
            }
        }
        MX_SDK::Waveform_MeasureData copy = newest;
        if (Settings::IsMX9ADevice)
            waveformTab().DataDisplay_WVFM_NewProbe(copy);
        else
            waveformTab().DataDisplay_WVFM_OldProbe(copy);
        waveformTab().updateWaveformWeightedInfo(&copy, false);
    }
    waveformTab().UpdateWaveformWeightedDataLabelString();
}

void FormMain::UpdateVRRTabIntervalCurrentData(long)
{
    SetIntervalCountStatus(session()._intervalCurrentSubCount);
    // The bitmaps of the results the worker dropped go here, on the GUI
    // thread, before anything is drawn.
    TrimVRRGraphHistory();
    vrrTab().UpdateVRRRangeButton();
    vrrTab().RedrawVRRGraphs(true, false);
    vrrTab().Update_DataGrid_VRR();
    vrrTab().DataDisplay_VRR(session()._currentVRRSelection);
}

// ---- Data lists ---------------------------------------------------------------

void FormMain::UpdateColorTabIntervalDataList(long k)
{
    const int firstNew = colourTab().colorDataGrid->GetNumberRows();
    for (long i = shownListCount; i < k; ++i) {
        MX_SDK::ColorMeasureData copy;
        if (!CopyEntry(session()._mutexColorList, session().MeasList, i, copy))
            break;
        colourTab().Add_DataGrid_Color(copy, false);
        if (colorMode == 5)
            colourTab().DataOnChromaGraph(copy.getud(), copy.getvd(), false);
        else
            colourTab().DataOnChromaGraph(copy.getsX(), copy.getsY(), false);
    }
    // The list is fitted once the run ends; its new rows show whole meanwhile.
    dataGrids().WidenToRows(colourTab().colorDataGrid, firstNew);
}

void FormMain::UpdateJEITATabIntervalDataList(long k)
{
    const int firstNew = jeitaTab().jeitaDataGrid->GetNumberRows();
    for (long i = shownListCount; i < k; ++i) {
        MX_SDK::JEITA_MeasureData copy;
        if (!CopyEntry(session()._mutexJEITAList, session().JEITAList, i, copy))
            break;
        jeitaTab().Add_DataGrid_JEITA(copy, false);
    }
    dataGrids().WidenToRows(jeitaTab().jeitaDataGrid, firstNew);
}

void FormMain::UpdateFMATabIntervalDataList(long k)
{
    const int firstNew = fmaTab().fmaDataGrid->GetNumberRows();
    for (long i = shownListCount; i < k; ++i) {
        MX_SDK::FMA_MeasureData copy;
        if (!CopyEntry(session()._mutexFMAList, session().FMAList, i, copy))
            break;
        fmaTab().Add_DataGrid_FMA(copy, false);
    }
    dataGrids().WidenToRows(fmaTab().fmaDataGrid, firstNew);
}

}  // namespace Chroma
