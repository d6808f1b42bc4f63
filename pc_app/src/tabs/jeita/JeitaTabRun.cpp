// The JEITA/VESA tab's runs, as the run's control drives them: each kind's
// start and finish, the refresh of a continuous or interval run and the end
// of a run after an SDK error.
#include <algorithm>
#include <vector>

#include <wx/bitmap.h>
#include <wx/statbmp.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "graphs/SpectrumGraph.h"
#include "graphs/TrendGraph.h"
#include "mainwindow/FormMain.h"
#include "measurement/ResultCopies.h"
#include "tabs/jeita/JeitaTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

void JeitaTab::StartRun(RunKind kind)
{
    switch (kind) {
        case RunKind::Single:
            Meas_JEITA_Single();
            break;
        case RunKind::Continuous:
            Meas_JEITA_Continue();
            break;
        case RunKind::Interval:
            Meas_JEITA_Interval();
            break;
        case RunKind::Package:
            break;
    }
}

void JeitaTab::FinishRun(RunKind kind)
{
    switch (kind) {
        case RunKind::Single:
            Meas_JEITA_Single_Finish();
            break;
        case RunKind::Continuous:
            Meas_JEITA_Continue_Finish();
            break;
        case RunKind::Package:
        case RunKind::Interval:
            break;
    }
}

void JeitaTab::ShowContinuousResults(long count) { UpdateJEITATabContinuousUI(count); }

void JeitaTab::ShowIntervalCurrentData(long k) { UpdateJEITATabIntervalCurrentData(k); }

void JeitaTab::ShowIntervalDataList(long k) { UpdateJEITATabIntervalDataList(k); }

void JeitaTab::ShowRunError(int code) { Meas_JEITA_DisplayError(code); }

void JeitaTab::Meas_JEITA_DisplayError(int code) { m_form.DisplayTabError(MainTabJEITA, code); }

void JeitaTab::Meas_JEITA_Single()
{
    if (m_form.JEITAModeSelected == 1 && !FixedFreqSelected(false))
        return;
    m_form.SetMeasurementShutter(ShutterMode::Open);
    m_form.ShowJeitaMeasInfoMessage(true);
    m_form.EnableRunControls(false);
    m_form.StartDetachedSingleMeasureThread();
    m_form._jeita_last_circuit = m_form._circuit;
    m_form.jeitaContinuousRun = false;
}

void JeitaTab::Meas_JEITA_Single_Finish()
{
    m_form.BeginSingleFinish();
    {
        // The list the run measured at is the one the tab shows from now on.
        wxMutexLocker lock(m_form.session()._mutexJEITAList);
        if (!m_form.session().JEITAListFrequencies.empty())
            m_form.jeitaSpectrumFrequencies = m_form.session().JEITAListFrequencies;
    }
    MX_SDK::JEITA_MeasureData copy;
    if (NewestResult(m_form.session()._mutexJEITAList, m_form.session().JEITAList, GridRowCount(jeitaDataGrid), copy)) {
        DataDisplay_JEITA(copy);
        Add_DataGrid_JEITA(copy, true);
        m_form.ManualColumnResize();
        RedrawJeitaGraphs();
        m_form.statusPanel->SetStatusLabel(
            m_form.GetMeasurementSpeed(copy.getStartMeasureTime(), copy.getEndMeasureTime()) / 1000.0);
        if (jeitaDataGrid != nullptr && jeitaDataGrid->GetNumberRows() > 0 && jeitaDataGrid->GetNumberCols() >= 3)
            jeitaDataGrid->SetCellFormat(jeitaDataGrid->GetNumberRows() - 1, jeitaDataGrid->GetNumberCols() - 3,
                                         wxCustomGrid::CellLeft);
    }
    m_form.EndSingleFinish(true, &FormMain::ShowJeitaMeasInfoMessage, m_form.jeitaContinuousRun);
}

void JeitaTab::Meas_JEITA_Continue()
{
    if (m_form.JEITAModeSelected == 1 && !FixedFreqSelected(false))
        return;
    m_form.SetMeasurementShutter(ShutterMode::Open);
    toSpectrumGraphView();
    Clear_JEITAData();
    {
        // The run publishes its own lists from its first result on.
        wxMutexLocker lock(m_form.session()._mutexJEITAList);
        m_form.session().JEITAListFrequencies.clear();
    }
    if (m_form._jeita_last_circuit != -1 && m_form._jeita_last_circuit != m_form._circuit) {
        UpdateJEITADataList(m_form.JEITAModeSelected);
        ResetSizeChanged_JeitaDataList();
        m_form.ManualColumnResize();
    }
    m_form._jeita_last_circuit = m_form._circuit;
    m_form.ShowContinuousInfoMessage(true);
    m_form.BeginContinuousRun();
    m_form.LaunchContinuousRun(false);
    m_form.jeitaContinuousRun = true;
}

void JeitaTab::Meas_JEITA_Continue_Finish()
{
    m_form.BeginContinuousStop();
    {
        // The list the run measured at is the one the tab shows from now on.
        wxMutexLocker lock(m_form.session()._mutexJEITAList);
        if (!m_form.session().JEITAListFrequencies.empty())
            m_form.jeitaSpectrumFrequencies = m_form.session().JEITAListFrequencies;
    }
    m_form.RedrawContinuousJeitaWaveform();
    m_form.sdk->CheckRemoteMode();
    m_form.BeginTransferToGrid();
    const std::vector<MX_SDK::JEITA_MeasureData> kept =
        Kept(m_form.session()._mutexJEITAList, m_form.session().JEITAList);
    for (const MX_SDK::JEITA_MeasureData& result : kept)
        Add_DataGrid_JEITA(result, true);
    if (jeitaDataGrid != nullptr && jeitaDataGrid->GetNumberCols() >= 3)
        jeitaDataGrid->SetColumnFormat(jeitaDataGrid->GetNumberCols() - 3, wxCustomGrid::CellLeft);
    m_form.ManualColumnResize();
    toJeitaNormalView();
    m_form.ShowDataTransferInfoMessage(false);
    m_form.ShowNewestRunTime(kept);
    m_form.EndContinuousStop(false);
    m_form.jeitaContinuousRun = true;
}

void JeitaTab::UpdateJEITATabContinuousUI(long count)
{
    MX_SDK::JEITA_MeasureData newest;
    std::vector<double> frequencies;
    {
        // The worker publishes its newest list under this mutex.
        wxMutexLocker lock(m_form.session()._mutexJEITAList);
        const std::vector<MX_SDK::JEITA_MeasureData>& list = m_form.session().JEITAList;
        const long last = std::min(count, static_cast<long>(list.size())) - 1;
        if (last < 0 || last < m_form.continueShownCount)
            return;
        newest = list[static_cast<size_t>(last)];
        frequencies = m_form.session().JEITAListFrequencies.empty() ? m_form.jeitaSpectrumFrequencies
                                                                    : m_form.session().JEITAListFrequencies;
    }
    DataDisplay_JEITA(newest);
    m_form.statusPanel->SetStatusLabel(MeasuringSeconds(newest));
    const wxSize size = JeitaSpectrumImageSize();
    AxisScale automatic;
    SetJeitaSpectrumImage(spectrumGraph.Draw(size.GetWidth(), size.GetHeight(), newest.getSpectrum(), frequencies,
                                             BackColor::Spectrum, m_form._circuit, true, automatic, 1.0, true, true));
}

void JeitaTab::Meas_JEITA_Interval()
{
    if (m_form.JEITAModeSelected == 1 && !FixedFreqSelected(false))
        return;
    m_form.SetMeasurementShutter(ShutterMode::Open);
    if (m_form.clearListAtIntervalStart)
        Clear_JEITAData();
    if (m_form._jeita_last_circuit != -1 && m_form._jeita_last_circuit != m_form._circuit) {
        UpdateJEITADataList(m_form.JEITAModeSelected);
        ResetSizeChanged_JeitaDataList();
        m_form.ManualColumnResize();
    }
    m_form._jeita_last_circuit = m_form._circuit;
    m_form.StartIntervalRun(MainTabJEITA);
    m_form.EndIntervalToggle(MainTabJEITA);
}

void JeitaTab::UpdateJEITATabIntervalCurrentData(long k)
{
    m_form.SetIntervalCountStatus(m_form.session()._intervalCurrentSubCount);
    MX_SDK::JEITA_MeasureData copy;
    if (!CopyEntry(m_form.session()._mutexJEITAList, m_form.session().JEITAList, k - 1, copy))
        return;
    DataDisplay_JEITA(copy);
    if (jeitaPowerBitmap != nullptr) {
        // The frequencies the worker measured at, not the list it may be
        // rewriting.
        std::vector<double> frequencies;
        {
            wxMutexLocker lock(m_form.session()._mutexJEITAList);
            frequencies = m_form.session().JEITAListFrequencies.empty() ? m_form.jeitaSpectrumFrequencies
                                                                        : m_form.session().JEITAListFrequencies;
        }
        const wxSize size = jeitaPowerBitmap->GetSize();
        AxisScale scale;
        jeitaPowerBitmap->SetBitmap(spectrumGraph.Draw(size.x, size.y, copy.getSpectrum(), frequencies,
                                                       BackColor::Spectrum, m_form._circuit, true, scale, 1.0, true,
                                                       true));
    }
    if (jeitaWaveBitmap != nullptr) {
        wxMutexLocker lock(m_form.session()._mutexWaveform);
        const double factor =
            Settings::IsMX9ADevice && m_form.JEITAModeSelected == 1 && m_form.session().JEITAmeasureTime != 0
                ? 1.0 / m_form.session().JEITAmeasureTime
                : m_form.jeitaFrequencyResolution;
        std::vector<double> samples;
        if (const std::vector<double>* series = SeriesOf(m_form.session()._waveformData, 1))
            samples = *series;
        const wxSize size = jeitaWaveBitmap->GetSize();
        jeitaWaveBitmap->SetBitmap(TrendGraph::Draw(static_cast<float>(factor), size.x, size.y, samples,
                                                    BackColor::Waveform, jeitaWaveScale, m_form._circuit,
                                                    m_form.session()._waveformData.luminanceUnit, WaveformSeries));
    }
    if (k > 0 && m_form.IsTrendGraphVisible(MainTabJEITA))
        TrendGraphCopyThenSet_JEITA(k);
}

void JeitaTab::UpdateJEITATabIntervalDataList(long k)
{
    const int firstNew = jeitaDataGrid->GetNumberRows();
    for (long i = m_form.shownListCount; i < k; ++i) {
        MX_SDK::JEITA_MeasureData copy;
        if (!CopyEntry(m_form.session()._mutexJEITAList, m_form.session().JEITAList, i, copy))
            break;
        Add_DataGrid_JEITA(copy, false);
    }
    m_form.dataGrids().WidenToRows(jeitaDataGrid, firstNew);
}

}  // namespace Chroma
