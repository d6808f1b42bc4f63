// The measure button: the checks every measurement starts with (instrument
// connected and in remote mode, gamma results on the colour tab, the
// measurement conditions) and the dispatch to the selected mode, whose own
// checks (old data, list capacity, zero calibration, run parameters) come
// before the tab's start routine. Every refusal gives the controls back.
#include <wx/intl.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "graphs/SpectrumGraph.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasModeRules.h"
#include "widgets/IconType.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxModalWindow.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// Turns one press of the measure button into a start, a stop or a refusal. OnClickMeasure accepts
// the press and calls PerformMeasure, which runs the shared checks and branches on measMode to one
// routine per mode; these end in StartRun or FinishRun on a TabView. The session's run flags
// decide between starting and finishing, so the same press can mean either. PerformMeasure
// disables the controls before its checks, so a path that gives up has to hand them back, usually
// through RestoreAfterRefusal. The literal codes 2, 3 and 4 in the mode routines are the ones
// MeasModeBtnCode returns.
constexpr size_t kVRRCapacity = 100;

bool Selected(wxTopTabButton* button) { return button != nullptr && button->isSelected(); }

// A box's answer: the second button and a box hidden without an answer
// both say no.
bool SaidYes(int code) { return code != 16 && code != wxModalWindow::kHiddenCode; }

// Counts the session's stored results, not the rows of the VRR grid, because the capacity
// questions below are about what the session holds.
size_t StoredVRRResults(MeasurementSession& session) { return session.VRRList.Size(); }

// Asks before the oldest VRR results go (greyed: with the controls
// disabled meanwhile); true on OK.
bool AllowVRRDrop(FormMain& window, bool greyed)
{
    wxCustomMessageBox box(&window, wxGetTranslation("MSG_MEASUREMENT_VRR_DELETE_OLD_DATA"),
                           wxGetTranslation("MSG_TITLE_VRR_MEASUREMENT"), IconType::Warning,
                           wxGetTranslation("MSG_CONF_OK"), wxGetTranslation("MSG_CONF_CANCEL"), wxSize(400, 190),
                           wxCAPTION | wxSTAY_ON_TOP);
    // The greyed form is used for a single measurement, the plain one for an interval run. Both
    // return a button code that SaidYes judges, so a box hidden without an answer keeps the old
    // results.
    return SaidYes(greyed ? window.ShowMessageWithDisable(box) : window.ShowMessage(box));
}

}  // namespace

int FormMain::MeasModeBtnCode(int mode)
{
    // Single and package share code 2, so a refused package run restores the same controls as a
    // refused single one. Any mode not listed, interval included, gets 4.
    switch (mode) {
        case MeasModeSingle:
        case MeasModePackage:
            return 2;
        case MeasModeContinuous:
            return 3;
        default:
            return 4;
    }
}

TabView& FormMain::View(MainTab tab)
{
    // There is no default label, so a compiler can warn when a new tab is added to the enum. The
    // colour tab leaves the switch and is also the fallback for a value outside the enum.
    switch (tab) {
        case MainTabJEITA:
            return jeitaTab();
        case MainTabFMA:
            return fmaTab();
        case MainTabWaveform:
            return waveformTab();
        case MainTabVRR:
            return vrrTab();
        case MainTabColor:
            break;
    }
    return colourTab();
}

void FormMain::StartOrFinishSingle(MainTab tab)
{
    // Finishing goes by the tab stored in the run, not by the argument: the user may have changed
    // tabs since the start, and the results belong to the tab that started it.
    if (!session().SingleFlg)
        View(tab).StartRun(RunKind::Single);
    else
        FinishSingle(session().run().tab);
}

void FormMain::StartOrStopContinuous(MainTab tab)
{
    if (!session().ContinueFlg)
        View(tab).StartRun(RunKind::Continuous);
    else
        FinishContinuous(session().run().tab);
}

void FormMain::StartOrFinishInterval(MainTab tab)
{
    if (!session().IntervalFlg)
        View(tab).StartRun(RunKind::Interval);
    else
        FinishInterval(session().run().tab);
}

void FormMain::FinishSingle(MainTab tab) { View(tab).FinishRun(RunKind::Single); }

void FormMain::FinishContinuous(MainTab tab) { View(tab).FinishRun(RunKind::Continuous); }

// A grid that does not exist counts as empty, so the capacity and clearing checks need no null
// test of their own.
long FormMain::GridRows(wxCustomGrid* grid) { return grid == nullptr ? 0 : grid->GetNumberRows(); }

void FormMain::RestoreAfterRefusal(int code)
{
    // The order matters: the controls are first given back for the mode, then the lost-instrument
    // state is laid over them. The other way round, a disconnected window would end up with its
    // controls enabled.
    BtnStatus(true, code, false);
    if (!Settings::IsUIStatusConnected)
        BtnStatus(false, kBtnInstrumentLost, false);
}

// ---- The button -----------------------------------------------------------------

void FormMain::OnClickMeasure(wxMouseEvent& event)
{
    // The button's own release runs after this one.
    event.Skip();
    // Marks the whole handling of the press, including the boxes opened inside PerformMeasure.
    // Each way out of this method has to clear it again.
    isMeasureClickProcessing = true;
    if (measureButton == nullptr || !measureButton->IsPressedDown()) {
        isMeasureClickProcessing = false;
        return;
    }
    wxCustomMessageBox::SetShown(false);
    // Released before the measurement begins, because PerformMeasure can open boxes and yield to
    // other events. A handler entered again for the same press then fails the IsPressedDown test
    // above instead of starting a second measurement.
    measureButton->SetPressed(false);
    PerformMeasure();
    isMeasureClickProcessing = false;
    // The next spectrum scales afresh.
    waveformTab().spectrumGraph.setDefaultYAxisValue();
    jeitaTab().spectrumGraph.setDefaultYAxisValue();
}

void FormMain::PerformMeasure()
{
    // Nothing has been disabled yet at this point, so this return has no controls to restore.
    if (!sdk->isDeviceConnected())
        return;
    isMeasurementInterrupted = false;

    // A press during a continuous or interval run stops it, unasked.
    if (!session().IntervalFlg && !session().ContinueFlg) {
        // Kept for the whole block, so that each refusal below restores exactly the controls that
        // the next line disables.
        const int code = MeasModeBtnCode(measMode);
        BtnStatus(false, code, false);

        // A lost remote mode has queued the disconnection already.
        if (sdk->CheckRemoteMode() == 0) {
            // The same two steps as RestoreAfterRefusal, with the colour data tab enabled between
            // them.
            BtnStatus(true, code, false);
            EnableColorDataTab(true);
            if (!Settings::IsUIStatusConnected)
                BtnStatus(false, kBtnInstrumentLost, false);
            return;
        }

        // The question is asked only when the colour tab is selected and gamma results exist. A no
        // leaves them untouched and ends the press; a yes clears them before the graphs are
        // redrawn, so the redraw no longer finds them.
        const bool gammaResults = !session().IsGammaListEmpty();
        if (Selected(colorTabButton) && gammaResults) {
            wxCustomMessageBox box(this, wxGetTranslation("MSG_MEASUREMENT_GAMMA_CLEAR"),
                                   wxGetTranslation("MSG_TITLE_COLOR_MEASUREMENT"), IconType::Warning,
                                   wxGetTranslation("MSG_CONF_YES"), wxGetTranslation("MSG_CONF_NO"), wxSize(400, 190),
                                   wxCAPTION | wxSTAY_ON_TOP);
            if (!SaidYes(ShowMessage(box))) {
                RestoreAfterRefusal(code);
                return;
            }
            colourTab().ClearColorGammaData();
            colourTab().RedrawColorGraphs(true);
        }

        // The JEITA/VESA conditions are sent with every measurement instead.
        if (Selected(colorTabButton) || Selected(fmaTabButton) || Selected(waveformTabButton) ||
            Selected(vrrTabButton)) {
            // Comes after the gamma question, so invalid conditions can still refuse the press
            // once the gamma results have been cleared.
            if (!ValidateMeasParams()) {
                RestoreAfterRefusal(code);
                return;
            }
            if (Selected(waveformTabButton))
                waveformTab().UpdateWaveformTrendZoomCmb();
        }
    }

    UnsetToolTips();
    // Also reached by a press that stops a run: the checks above were skipped, and the continuous
    // or interval routine sees its own flag set and finishes instead of starting.
    switch (measMode) {
        case MeasModeSingle:
            SingleMeasurements();
            break;
        case MeasModeContinuous:
            ContinuousMeasurements();
            break;
        case MeasModeInterval:
            IntervalMeasurements();
            break;
        case MeasModePackage:
            PackageMeasurements();
            break;
        default:
            break;
    }
    isMeasurementInterrupted = false;
}

// ---- Single ---------------------------------------------------------------------

void FormMain::SingleMeasurements()
{
    // A last circuit of -1 skips the question. Otherwise a JEITA list filled on one circuit must
    // not receive results from another, so the user agrees to clear it or the measurement is
    // refused.
    if (selectedTab == MainTabJEITA && conditions()._jeita_last_circuit != -1 &&
        conditions()._jeita_last_circuit != conditions()._circuit) {
        if (!ConfirmToClearData(wxGetTranslation("MSG_MEASUREMENT_CHANGED_CIRCUIT"))) {
            RestoreAfterRefusal(2);
            return;
        }
        // The columns depend on the circuit, so they are rebuilt even for an
        // empty list.
        jeitaTab().Clear_JEITAData();
        jeitaTab().UpdateJEITADataList(conditions().JEITAModeSelected);
        jeitaTab().ResetSizeChanged_JeitaDataList();
        ManualColumnResize();
    }

    // One measurement adds one result, so only a list that already holds 100 needs the question;
    // at 99 the new result still fits.
    if (selectedTab == MainTabVRR && StoredVRRResults(session()) == kVRRCapacity) {
        // The worker drops the oldest result.
        if (!AllowVRRDrop(*this, true)) {
            RestoreAfterRefusal(2);
            return;
        }
    }

    if (!isDeviceRemoved)
        SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));

    // IsDataListFull has already shown its box when it returns true, so only the controls are left
    // to restore here.
    if (IsDataListFull()) {
        BtnStatus(true, kBtnSingleMeasurement, false);
    } else {
        // A failed zero calibration has set the controls itself.
        if (!CheckZeroCalibration(2))
            return;
        // Forgets the error of an earlier measurement. EndSingleFinish shows whatever code is
        // stored when the run ends, so a stale one would be reported against this run.
        sdk->ResetLastMeasureErrorCode();
        YieldEvents(YieldForm::AllButThread);
        View(selectedTab).StartRun(RunKind::Single);
        YieldEvents(YieldForm::AllButThread);
    }
    // Reached both after a full list and after a start, since the connection may have gone in
    // either case. Only the failed zero calibration returns before it.
    if (!Settings::IsUIStatusConnected)
        BtnStatus(false, kBtnInstrumentLost, false);
}

// ---- Continuous -----------------------------------------------------------------

void FormMain::ContinuousMeasurements()
{
    // A stopping press goes straight through and is not counted as a start, so it cannot trigger
    // the postponed close below.
    if (session().ContinueFlg) {
        StartOrStopContinuousPress();
        return;
    }
    // Counts the starts in progress, because the start can open boxes and let other events in. A
    // close requested meanwhile is remembered in m_closeAfterStart and carried out only when the
    // outermost start has returned and the depth is back at 0.
    ++m_runStartDepth;
    StartOrStopContinuousPress();
    --m_runStartDepth;
    if (m_runStartDepth == 0 && m_closeAfterStart) {
        // Copied to a local before the members are reset, since the queued call runs later and
        // must still know whether the close was forced. The request is cleared first so that it is
        // carried out once.
        const bool forced = m_forcedCloseAfterStart;
        m_closeAfterStart = false;
        m_forcedCloseAfterStart = false;
        // Now the run is up (or did not start), the close is judged by it.
        CallAfter([this, forced] { Close(forced); });
    }
}

void FormMain::StartOrStopContinuousPress()
{
    if (!session().ContinueFlg) {
        if (!ConfirmToClearData(wxGetTranslation("MSG_MEASUREMENT_CONTINUOUS"))) {
            RestoreAfterRefusal(3);
            return;
        }
        if (!isDeviceRemoved)
            SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));
        measureButton->SetEnabled(false);
        // Asked again although PerformMeasure has already checked, since the clearing question may
        // have stayed open for a long time. The button is disabled during the check, and BtnStatus
        // restores the controls if remote mode is gone.
        if (sdk->CheckRemoteMode() == 0) {
            BtnStatus(true, kBtnContinuousMeasurement, false);
            return;
        }
        measureButton->SetEnabled(true);
        if (!CheckZeroCalibration(3))
            return;
        sdk->ResetLastMeasureErrorCode();
    }
    // The next press stops the run: the button stays usable.
    measureButton->SetEnabled(true);
    EnableColorDataTab(true);
    // With the run on, this press stops it on the run's own tab.
    StartOrStopContinuous(selectedTab);
}

// ---- Interval -------------------------------------------------------------------

void FormMain::IntervalMeasurements()
{
    // With the flag set, StartOrFinishInterval finishes the run on the run's own tab. The tab
    // found here only decides whether the call is made at all; the button state is restored either
    // way.
    if (session().IntervalFlg) {
        MainTab tab = MainTabColor;
        if (FirstSelectedTab(tab))
            StartOrFinishInterval(tab);
        BtnStatus(true, kBtnIntervalMeasurement, false);
        return;
    }

    // Has to come first: it fills intervalCount and intervalExceedsList, which the questions below
    // read.
    if (!CheckIntervalParameters()) {
        RestoreAfterRefusal(4);
        return;
    }

    if (selectedTab == MainTabJEITA && conditions()._jeita_last_circuit != -1 &&
        conditions()._jeita_last_circuit != conditions()._circuit) {
        if (!ConfirmToClearData(wxGetTranslation("MSG_MEASUREMENT_CHANGED_CIRCUIT"))) {
            RestoreAfterRefusal(4);
            return;
        }
        clearListAtIntervalStart = true;
    }

    // The count was checked to be at least 1, so the cast cannot wrap. With 95 stored results a
    // run of 5 gives exactly 100 and passes unasked, while a run of 6 gives 101 and brings up the
    // question.
    if (selectedTab == MainTabVRR && StoredVRRResults(session()) + static_cast<size_t>(intervalCount) > kVRRCapacity) {
        if (!AllowVRRDrop(*this, false)) {
            RestoreAfterRefusal(4);
            return;
        }
        clearListAtIntervalStart = true;
    }

    // Skipped when an earlier question has already agreed to clear the list, so the user is not
    // asked twice about the same data.
    if (intervalExceedsList && !clearListAtIntervalStart) {
        if (!ConfirmToClearData(wxGetTranslation("MSG_MEASUREMENT_INTERVAL"))) {
            RestoreAfterRefusal(4);
            return;
        }
        clearListAtIntervalStart = true;
    }

    measureButton->SetEnabled(false);
    if (!ConfirmToStartIntervalMeas()) {
        BtnStatus(true, kBtnIntervalMeasurement, false);
        // The box may have been closed by a lost connection and not by the user, so the button is
        // enabled again only while the instrument is still shown connected.
        if (Settings::IsUIStatusConnected)
            measureButton->SetEnabled(true);
        else
            BtnStatus(false, kBtnInstrumentLost, false);
        return;
    }

    if (sdk->CheckRemoteMode() == 0) {
        BtnStatus(true, kBtnIntervalMeasurement, false);
        return;
    }
    // The JEITA tab has told the user why.
    if (selectedTab == MainTabJEITA && conditions().JEITAModeSelected == 1 && !jeitaTab().FixedFreqSelected(false))
        return;
    if (!CheckZeroCalibration(4))
        return;

    // The button's next press stops the run.
    measureButton->SetLabel(wxGetTranslation("OVERALL_MEASUREMENT_HOLD_BUTTON"));
    measureButton->SetEnabled(true);
    measureButton->Refresh();
    // Update repaints at once. Refresh alone only marks the button as dirty, and the new label
    // could then wait until StartRun has returned.
    measureButton->Update();
    EnableColorDataTab(true);
    sdk->ResetLastMeasureErrorCode();
    View(selectedTab).StartRun(RunKind::Interval);
}

// ---- Package --------------------------------------------------------------------

void FormMain::PackageMeasurements()
{
    // The order is needed: the confirmation shows packageCount, which CheckPackageParameter
    // stores. If that check fails, the confirmation is not shown.
    if (!CheckPackageParameter() || !ConfirmToStartPackageMeas()) {
        RestoreAfterRefusal(2);
        return;
    }
    // Remote mode is tested first, so no zero calibration is attempted on an instrument that no
    // longer answers in that mode.
    if (sdk->CheckRemoteMode() == 0 || !CheckZeroCalibration(2)) {
        BtnStatus(true, kBtnSingleMeasurement, false);
        return;
    }
    if (!isDeviceRemoved)
        SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));
    sdk->ResetLastMeasureErrorCode();
    YieldEvents(YieldForm::AllButThread);
    // Package runs exist on the colour and FMA tabs only.
    StartOrFinishPackage(selectedTab);
    YieldEvents(YieldForm::AllButThread);
    if (!Settings::IsUIStatusConnected)
        BtnStatus(false, kBtnInstrumentLost, false);
}

// ---- Questions ------------------------------------------------------------------

bool FormMain::ConfirmToClearData(wxString text)
{
    // Looks at the selected tab's grid only. The waveform and VRR tabs are not listed, so on them
    // this returns true without a question. Nothing is cleared here; a true result only permits
    // the caller to do it.
    const bool hasRows = (Selected(colorTabButton) && GridRows(colourTab().colorDataGrid) > 0) ||
                         (Selected(jeitaTabButton) && GridRows(jeitaTab().jeitaDataGrid) > 0) ||
                         (Selected(fmaTabButton) && GridRows(fmaTab().fmaDataGrid) > 0);
    if (!hasRows)
        return true;
    wxCustomMessageBox box(this, text, CatalogFormat::FormatText("MSG_TITLE_MEASUREMENT", GetSelectedTabString()),
                           IconType::Warning, wxGetTranslation("MSG_CONF_YES"), wxGetTranslation("MSG_CONF_NO"),
                           wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    if (!SaidYes(ShowMessage(box)))
        return false;
    // An instrument lost while the box was open refuses the clearing.
    return Settings::IsUIStatusConnected;
}

bool FormMain::IsDataListFull()
{
    // On the waveform and VRR tabs this stays null and the method returns false before the
    // capacity test. On the other three the grid is full from kDataListCapacity rows upwards.
    wxCustomGrid* grid = nullptr;
    wxString title;
    if (Selected(colorTabButton)) {
        grid = colourTab().colorDataGrid;
        title = wxGetTranslation("MSG_TITLE_COLOR_MEASUREMENT");
    } else if (Selected(jeitaTabButton)) {
        grid = jeitaTab().jeitaDataGrid;
        title = jeitaTab().GetFlickerTabDialogTitle();
    } else if (Selected(fmaTabButton)) {
        grid = fmaTab().fmaDataGrid;
        title = wxGetTranslation("MSG_TITLE_FMA_MEASUREMENT");
    } else {
        return false;
    }
    if (GridRows(grid) < kDataListCapacity)
        return false;
    wxCustomMessageBox box(this, CatalogFormat::FormatInt("MSG_ERR_OVER_CAPACITY", static_cast<int>(kDataListCapacity)),
                           title, IconType::Caution, wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                           wxCAPTION | wxSTAY_ON_TOP);
    ShowMessage(box);
    return true;
}

}  // namespace Chroma
