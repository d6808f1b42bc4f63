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
#include "measurement/ResultCopies.h"
#include "measurement/TabHost.h"
#include "tabs/DataGrids.h"
#include "tabs/jeita/JeitaTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

// Maps the run's kind to the tab's own start method. A Package run starts nothing here, and its
// case only ends the switch.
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

// Single and Continuous runs leave work for the end, such as listing their results. An Interval
// run's rows are added while it goes on, through ShowIntervalDataList, so its case is empty, as is
// the one for Package.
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

void JeitaTab::Meas_JEITA_DisplayError(int code) { m_host.DisplayTabError(MainTabJEITA, code); }

void JeitaTab::Meas_JEITA_Single()
{
    // Mode 1 needs a fixed frequency. The check stands before the shutter, the message and the
    // controls are touched, so a refused start has nothing to undo.
    if (m_host.session().conditions().JEITAModeSelected == 1 && !FixedFreqSelected(false))
        return;
    m_host.SetMeasurementShutter(ShutterMode::Open);
    m_host.ShowJeitaMeasInfoMessage(true);
    m_host.EnableRunControls(false);
    m_host.StartDetachedSingleMeasureThread();
    // Remembered for the next continuous or interval start, which compares it with the circuit
    // then set to decide whether the list's columns are rebuilt. The graphs of the finished run
    // are drawn with it too.
    m_host.session().conditions()._jeita_last_circuit = m_host.session().conditions()._circuit;
    // Marks the last run as a single one. Meas_JEITA_Single_Finish reads the flag back and hands
    // it to EndSingleFinish.
    m_host.JeitaContinuousRun() = false;
}

void JeitaTab::Meas_JEITA_Single_Finish()
{
    m_host.BeginSingleFinish();
    {
        // The list the run measured at is the one the tab shows from now on.
        m_host.session().JEITAList.Read([&](auto&, auto& jeitaFrequencies) {
            // An empty list leaves the frequencies the tab already shows in place instead of
            // wiping them.
            if (!jeitaFrequencies.empty())
                m_host.JeitaSpectrumFrequencies() = jeitaFrequencies;
        });
    }
    MX_SDK::JEITA_MeasureData copy;
    // When NewestResult has nothing to give, the display, the grid and the status stay as they
    // are, and only the closing EndSingleFinish runs.
    if (NewestResult(m_host.session().JEITAList, GridRowCount(jeitaDataGrid), copy)) {
        DataDisplay_JEITA(copy);
        Add_DataGrid_JEITA(copy, true);
        m_host.ManualColumnResize();
        // Needs the frequencies copied at the top of this method, because the newest spectrum is
        // drawn over JeitaSpectrumFrequencies.
        RedrawJeitaGraphs();
        m_host.StatusPanel()->SetStatusLabel(
            m_host.GetMeasurementSpeed(copy.getStartMeasureTime(), copy.getEndMeasureTime()) / 1000.0);
        // The third column from the right is set to the left in the new row only: with 20 columns
        // that is index 17. The checks keep both indexes from going negative in a grid with no
        // rows or with fewer than three columns.
        if (jeitaDataGrid != nullptr && jeitaDataGrid->GetNumberRows() > 0 && jeitaDataGrid->GetNumberCols() >= 3)
            jeitaDataGrid->SetCellFormat(jeitaDataGrid->GetNumberRows() - 1, jeitaDataGrid->GetNumberCols() - 3,
                                         wxCustomGrid::CellLeft);
    }
    m_host.EndSingleFinish(true, &TabHost::ShowJeitaMeasInfoMessage, m_host.JeitaContinuousRun());
}

// Starts a continuous run with an empty list and the large spectrum in view. The old results are
// cleared before the worker is launched, so the clearing cannot remove a result of the new run.
void JeitaTab::Meas_JEITA_Continue()
{
    if (m_host.session().conditions().JEITAModeSelected == 1 && !FixedFreqSelected(false))
        return;
    m_host.SetMeasurementShutter(ShutterMode::Open);
    toSpectrumGraphView();
    Clear_JEITAData();
    {
        // The run publishes its own lists from its first result on.
        m_host.session().JEITAList.Update([&](auto&, auto& jeitaFrequencies) { jeitaFrequencies.clear(); });
    }
    // A value of -1 stands for no earlier run and skips the rebuild. Otherwise the columns are
    // rebuilt only for a changed circuit: last 0 and now 1 rebuilds, last 1 and now 1 does not.
    if (m_host.session().conditions()._jeita_last_circuit != -1 &&
        m_host.session().conditions()._jeita_last_circuit != m_host.session().conditions()._circuit) {
        UpdateJEITADataList(m_host.session().conditions().JEITAModeSelected);
        ResetSizeChanged_JeitaDataList();
        m_host.ManualColumnResize();
    }
    // Must follow the comparison above; set earlier, the two values would be equal and the columns
    // would never be rebuilt.
    m_host.session().conditions()._jeita_last_circuit = m_host.session().conditions()._circuit;
    m_host.ShowContinuousInfoMessage(true);
    m_host.BeginContinuousRun();
    m_host.LaunchContinuousRun(false);
    m_host.JeitaContinuousRun() = true;
}

// Ends a continuous run: the run's frequencies are taken over, the kept results go into the grid
// in one batch, and only then does the normal view return, so the list is complete when it shows
// again.
void JeitaTab::Meas_JEITA_Continue_Finish()
{
    m_host.BeginContinuousStop();
    {
        // The list the run measured at is the one the tab shows from now on.
        m_host.session().JEITAList.Read([&](auto&, auto& jeitaFrequencies) {
            if (!jeitaFrequencies.empty())
                m_host.JeitaSpectrumFrequencies() = jeitaFrequencies;
        });
    }
    m_host.RedrawContinuousJeitaWaveform();
    m_host.Sdk()->CheckRemoteMode();
    m_host.BeginTransferToGrid();
    // One copy serves both the filling of the grid and the run time shown at the end, so both
    // speak of the same results even if the list changes in between.
    const std::vector<MX_SDK::JEITA_MeasureData> kept = m_host.session().JEITAList.Copy();
    {
        // The kept results are appended in one step and painted once.
        GridBatch batch(jeitaDataGrid);
        for (const MX_SDK::JEITA_MeasureData& result : kept)
            Add_DataGrid_JEITA(result, true);
    }
    // Here the whole column gets the format, since many rows were added at once; the single run's
    // finish sets just the cell of its new row.
    if (jeitaDataGrid != nullptr && jeitaDataGrid->GetNumberCols() >= 3)
        jeitaDataGrid->SetColumnFormat(jeitaDataGrid->GetNumberCols() - 3, wxCustomGrid::CellLeft);
    m_host.ManualColumnResize();
    toJeitaNormalView();
    m_host.ShowDataTransferInfoMessage(false);
    m_host.ShowNewestRunTime(kept);
    m_host.EndContinuousStop(false);
    // The flag stays true after the run has ended; the start of a single run is what sets it back
    // to false.
    m_host.JeitaContinuousRun() = true;
}

// Shows the newest result of a running continuous measurement. The result and its frequencies are
// copied inside Read and drawn after it, so the list is not held while the spectrum is drawn.
void JeitaTab::UpdateJEITATabContinuousUI(long count)
{
    MX_SDK::JEITA_MeasureData newest;
    std::vector<double> frequencies;
    // The worker publishes its newest list beside the results.
    const bool any = m_host.session().JEITAList.Read([&](const auto& list, const auto& jeitaFrequencies) {
        // The index of the newest result, limited by both the announced count and what the list
        // holds: a count of 5 with 3 results gives 2, and an empty list gives -1.
        const long last = std::min(count, static_cast<long>(list.size())) - 1;
        // Indexes below the shown count are already on the screen. With 3 shown, index 2 is
        // skipped and index 3 is drawn.
        if (last < 0 || last < m_host.ContinueShownCount())
            return false;
        newest = list[static_cast<size_t>(last)];
        // Meas_JEITA_Continue cleared the published frequencies, so until the worker publishes its
        // own the tab's list stands in.
        frequencies = jeitaFrequencies.empty() ? m_host.JeitaSpectrumFrequencies() : jeitaFrequencies;
        return true;
    });
    if (!any)
        return;
    DataDisplay_JEITA(newest);
    m_host.StatusPanel()->SetStatusLabel(MeasuringSeconds(newest));
    const wxSize size = JeitaSpectrumImageSize();
    // A new scale for each call, so nothing of one result's axis is carried over to the next.
    AxisScale automatic;
    SetJeitaSpectrumImage(spectrumGraph.Draw(size.GetWidth(), size.GetHeight(), newest.getSpectrum(), frequencies,
                                             BackColor::Spectrum, m_host.session().conditions()._circuit, true,
                                             automatic, 1.0, true, true));
}

void JeitaTab::Meas_JEITA_Interval()
{
    if (m_host.session().conditions().JEITAModeSelected == 1 && !FixedFreqSelected(false))
        return;
    m_host.SetMeasurementShutter(ShutterMode::Open);
    // Earlier results stay in the list unless the host asks for a clear start, so an interval run
    // can add to them.
    if (m_host.ClearListAtIntervalStart())
        Clear_JEITAData();
    // The same test as at a continuous start: the columns are rebuilt only when an earlier run
    // used another circuit.
    if (m_host.session().conditions()._jeita_last_circuit != -1 &&
        m_host.session().conditions()._jeita_last_circuit != m_host.session().conditions()._circuit) {
        UpdateJEITADataList(m_host.session().conditions().JEITAModeSelected);
        ResetSizeChanged_JeitaDataList();
        m_host.ManualColumnResize();
    }
    m_host.session().conditions()._jeita_last_circuit = m_host.session().conditions()._circuit;
    m_host.StartIntervalRun(MainTabJEITA);
    m_host.EndIntervalToggle(MainTabJEITA);
}

void JeitaTab::UpdateJEITATabIntervalCurrentData(long k)
{
    // The counter is updated first, so it moves on even when the entry asked for is not in the
    // list and the method returns below.
    m_host.SetIntervalCountStatus(m_host.session()._intervalCurrentSubCount);
    MX_SDK::JEITA_MeasureData copy;
    // k counts from 1 while the list counts from 0, so k = 1 asks for entry 0.
    if (!CopyEntry(m_host.session().JEITAList, k - 1, copy))
        return;
    DataDisplay_JEITA(copy);
    if (jeitaPowerBitmap != nullptr) {
        // The frequencies the worker measured at, not the list it may be
        // rewriting.
        std::vector<double> frequencies;
        m_host.session().JEITAList.Read([&](auto&, auto& jeitaFrequencies) {
            frequencies = jeitaFrequencies.empty() ? m_host.JeitaSpectrumFrequencies() : jeitaFrequencies;
        });
        const wxSize size = jeitaPowerBitmap->GetSize();
        AxisScale scale;
        jeitaPowerBitmap->SetBitmap(spectrumGraph.Draw(size.x, size.y, copy.getSpectrum(), frequencies,
                                                       BackColor::Spectrum, m_host.session().conditions()._circuit,
                                                       true, scale, 1.0, true, true));
    }
    if (jeitaWaveBitmap != nullptr) {
        const wxBitmap wave = m_host.session().jeitaSamples.Read([&](auto& jeita) {
            // On an MX9A device in mode 1 the step is one over the measuring time, so a
            // measureTime of 4 gives 0.25. A time of 0 would divide by zero and falls back to the
            // general resolution.
            const double factor =
                Settings::IsMX9ADevice && m_host.session().conditions().JEITAModeSelected == 1 && jeita.measureTime != 0
                    ? 1.0 / jeita.measureTime
                    : m_host.JeitaFrequencyResolution();
            std::vector<double> samples;
            // A missing series leaves samples empty, and the graph is then drawn without a curve.
            if (const std::vector<double>* series = SeriesOf(jeita.series, 1))
                samples = *series;
            const wxSize size = jeitaWaveBitmap->GetSize();
            return TrendGraph::Draw(static_cast<float>(factor), size.x, size.y, samples, BackColor::Waveform,
                                    jeitaWaveScale, m_host.session().conditions()._circuit, jeita.series.luminanceUnit,
                                    WaveformSeries);
        });
        jeitaWaveBitmap->SetBitmap(wave);
    }
    // The trend copies the first k results on each call, so this is spared while the graph is not
    // visible.
    if (k > 0 && m_host.IsTrendGraphVisible(MainTabJEITA))
        TrendGraphCopyThenSet_JEITA(k);
}

void JeitaTab::UpdateJEITATabIntervalDataList(long k)
{
    // Taken before rows are added, so it is the index of the first new one; WidenToRows gets it as
    // the place to begin.
    const int firstNew = jeitaDataGrid->GetNumberRows();
    for (long i = m_host.ShownListCount(); i < k; ++i) {
        MX_SDK::JEITA_MeasureData copy;
        // Stops at the first entry the list does not hold instead of skipping it, so the rows keep
        // the order of the results without a hole.
        if (!CopyEntry(m_host.session().JEITAList, i, copy))
            break;
        Add_DataGrid_JEITA(copy, false);
    }
    m_host.dataGrids().WidenToRows(jeitaDataGrid, firstNew);
}

}  // namespace Chroma
