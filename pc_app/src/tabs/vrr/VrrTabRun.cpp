// The VRR tab's runs, as the run's control drives them: each kind's
// start and finish, the refresh of a continuous or interval run and the end
// of a run after an SDK error.
#include <algorithm>
#include <vector>

#include <wx/intl.h>

#include "core/BtnStatusCodes.h"
#include "core/MXSDK.h"
#include "measurement/ResultCopies.h"
#include "measurement/TabHost.h"
#include "tabs/vrr/VrrTab.h"
#include "widgets/IconType.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxStatusPanel.h"

namespace Chroma {

namespace {

// The answer ShowMessageWithDisable gives for the box's first button; anything else counts as No.
constexpr int kAnswerYes = 4;

}  // namespace

// Starts the run of the given kind. Package needs no work from this tab.
void VrrTab::StartRun(RunKind kind)
{
    switch (kind) {
        case RunKind::Single:
            Meas_VRR_Single();
            break;
        case RunKind::Continuous:
            Meas_VRR_Continue();
            break;
        case RunKind::Interval:
            Meas_VRR_Interval();
            break;
        case RunKind::Package:
            break;
    }
}

// Counterpart of StartRun for single and continuous runs. An interval run needs nothing here, as
// its results are drawn while it goes on.
void VrrTab::FinishRun(RunKind kind)
{
    switch (kind) {
        case RunKind::Single:
            Meas_VRR_Single_Finish();
            break;
        case RunKind::Continuous:
            Meas_VRR_Continue_Finish();
            break;
        case RunKind::Package:
        case RunKind::Interval:
            break;
    }
}

void VrrTab::ShowContinuousResults(long count) { UpdateVRRTabContinuousUI(count); }

void VrrTab::ShowIntervalCurrentData(long k) { UpdateVRRTabIntervalCurrentData(k); }

// Empty because ShowIntervalCurrentData already refreshes the list along with the graphs and
// values.
void VrrTab::ShowIntervalDataList(long) {}

void VrrTab::ShowRunError(int code) { Meas_VRR_DisplayError(code); }

void VrrTab::Meas_VRR_DisplayError(int code) { m_host.DisplayTabError(MainTabVRR, code); }

// Prepares the screen and then starts the worker. Controls go off and the old values are blanked
// before the thread starts, so that neither can interfere with the new result.
void VrrTab::Meas_VRR_Single()
{
    m_host.SetMeasurementShutter(ShutterMode::Open);
    m_host.SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));
    m_host.EnableRunControls(false);
    m_host.ShowVRRMeasInfoMessage(true);
    DataDisplay_VRR(-1);
    // The circuit and filter are noted before the thread starts, so they are those in force at the
    // start of this run.
    m_host.session().conditions()._vrr_last_circuit = m_host.session().conditions()._circuit;
    m_host.session().conditions()._waveform_last_filter = m_host.session().conditions().WaveformFilterSelected;
    m_host.StartDetachedSingleMeasureThread();
    m_host.WaveformContinuousRun() = false;
}

// Shows the result of a single run. The closing call is made even when the list is empty, so the
// run is ended in either case.
void VrrTab::Meas_VRR_Single_Finish()
{
    m_host.BeginSingleFinish();
    // The bitmaps of the results the worker dropped go here, on the GUI
    // thread, before anything is drawn.
    m_host.TrimVRRGraphHistory();
    bool hasResult = false;
    // A copy is taken because the calls below enter VRRList themselves and must run after this
    // Read has ended.
    MX_SDK::VRR_MeasureData shown;
    const int selection = m_host.session()._currentVRRSelection;
    m_host.session().VRRList.Read([&](auto& vrrs, auto&) {
        hasResult = !vrrs.empty();
        if (hasResult && selection >= 0 && static_cast<size_t>(selection) < vrrs.size())
            shown = vrrs[static_cast<size_t>(selection)];
    });
    if (hasResult) {
        RedrawVRRGraphs(true, false);
        UpdateVRRRangeButton();
        DataDisplay_VRR(selection);
        Update_DataGrid_VRR();
        m_host.StatusPanel()->SetStatusLabel(
            m_host.GetMeasurementSpeed(shown.waveform.getStartMeasureTime(), shown.waveform.getEndMeasureTime()) /
            1000.0);
    }
    m_host.EndSingleFinish(false, &TabHost::ShowVRRMeasInfoMessage, m_host.WaveformContinuousRun());
}

// Starts a continuous run, which replaces the results already listed. Answering No returns before
// the shutter is opened or anything is cleared.
void VrrTab::Meas_VRR_Continue()
{
    m_host.session().conditions()._vrr_last_circuit = m_host.session().conditions()._circuit;
    bool hasResults = false;
    hasResults = !m_host.session().VRRList.Empty();
    if (hasResults) {
        wxCustomMessageBox box(m_host.HostWindow(), wxGetTranslation("MSG_MEASUREMENT_CONTINUOUS"),
                               wxGetTranslation("MSG_TITLE_VRR_MEASUREMENT"), IconType::Warning,
                               wxGetTranslation("MSG_CONF_YES"), wxGetTranslation("MSG_CONF_NO"), wxSize(400, 190),
                               wxCAPTION | wxSTAY_ON_TOP);
        const int answer = m_host.ShowMessageWithDisable(box);
        // Lets the closed box's pending events and repaints through, while events from worker
        // threads stay queued.
        YieldEvents(YieldForm::AllButThread);
        // The second button, Escape and a box closed unanswered are No.
        if (answer != kAnswerYes)
            return;
    }
    m_host.SetMeasurementShutter(ShutterMode::Open);
    if (hasResults) {
        // The order matters: the clear sets the selection to -1, and Update_DataGrid_VRR relies on
        // that to delete the rows.
        Clear_VRRData();
        RedrawVRRGraphs(true, false);
        Update_DataGrid_VRR();
        m_host.BtnStatus(false, kBtnContinuousMeasurement, false);
    }
    m_host.ShowContinuousInfoMessage(true);
    m_host.MeasureButton()->SetEnabled(true);
    m_host.BeginContinuousRun();
    // The value tables are blanked before the launch, so that they cannot wipe out the first new
    // result.
    DataDisplay_VRR(-1);
    m_host.LaunchContinuousRun(false);
}

// Stops the run, then draws what it left. The measuring time is read inside the list and shown
// outside it; without a valid selection, hasResult stays false and the time 0.
void VrrTab::Meas_VRR_Continue_Finish()
{
    m_host.BeginContinuousStop();
    m_host.TrimVRRGraphHistory();
    RedrawVRRGraphs(true, false);
    const int selection = m_host.session()._currentVRRSelection;
    bool hasResult = false;
    double seconds = 0;
    m_host.session().VRRList.Read([&](auto& vrrs, auto&) {
        if (selection >= 0 && static_cast<size_t>(selection) < vrrs.size()) {
            hasResult = true;
            seconds = MeasuringSeconds(vrrs[static_cast<size_t>(selection)].waveform);
        }
    });
    m_host.ShowContinuousRunTime(hasResult, seconds);
    m_host.EndContinuousStop(true);
}

// Refreshes the tab during a continuous run. The list, graphs and values follow the current
// selection, while count serves only the time in the status panel.
void VrrTab::UpdateVRRTabContinuousUI(long count)
{
    m_host.session().VRRList.Read([&](auto& vrrs, auto&) {
        const std::vector<MX_SDK::VRR_MeasureData>& list = vrrs;
        // The count can run ahead of the list, so the smaller one decides: a count of 5 with 3
        // records gives index 2, and an empty list gives -1.
        const long last = std::min(count, static_cast<long>(list.size())) - 1;
        // The time is renewed only when this index has reached the number already shown: with 3
        // shown, index 2 leaves the label alone and index 3 changes it.
        if (last >= 0 && last >= m_host.ContinueShownCount())
            m_host.StatusPanel()->SetStatusLabel(MeasuringSeconds(list[static_cast<size_t>(last)].waveform));
    });
    // The bitmaps of the results the worker dropped go first.
    m_host.TrimVRRGraphHistory();
    UpdateVRRRangeButton();
    RedrawVRRGraphs(true, false);
    Update_DataGrid_VRR();
    DataDisplay_VRR(m_host.session()._currentVRRSelection);
}

// Unlike the continuous run, this method neither asks nor clears before it starts. The circuit is
// noted first, so it belongs to this run.
void VrrTab::Meas_VRR_Interval()
{
    m_host.SetMeasurementShutter(ShutterMode::Open);
    m_host.session().conditions()._vrr_last_circuit = m_host.session().conditions()._circuit;
    m_host.StartIntervalRun(MainTabVRR);
    m_host.EndIntervalToggle(MainTabVRR);
}

// Redraws everything after an interval result. The argument is not used: the count comes from the
// session, and the record shown is the current selection.
void VrrTab::UpdateVRRTabIntervalCurrentData(long)
{
    m_host.SetIntervalCountStatus(m_host.session()._intervalCurrentSubCount);
    // The bitmaps of the results the worker dropped go here, on the GUI
    // thread, before anything is drawn.
    m_host.TrimVRRGraphHistory();
    UpdateVRRRangeButton();
    RedrawVRRGraphs(true, false);
    Update_DataGrid_VRR();
    DataDisplay_VRR(m_host.session()._currentVRRSelection);
}

}  // namespace Chroma
