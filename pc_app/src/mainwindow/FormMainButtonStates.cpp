// The measurement-mode choice with its parameter fields, and BtnStatus, the
// one switch through which the main window greys its controls around an
// operation. The rules are plain functions (ButtonStates.h,
// MeasModeRules.h); this file reads the window's state into them and sets
// the real controls from their answers.
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/tooltip.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/ButtonStates.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasModeRules.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxAboutButton.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomSaveRangeButton.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxDataTabButton.h"
#include "widgets/wxExpandButton.h"
#include "widgets/wxListDataButton.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxManualButton.h"
#include "widgets/wxModalWindowManager.h"
#include "widgets/wxSelectProbeButton.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// Controls of a tab that its view has not made are skipped.
void EnableIfMade(wxWindow* control, bool enabled)
{
    if (control != nullptr)
        control->Enable(enabled);
}

// The label is never disabled; only its text colour follows the state, so it looks greyed beside a
// field that really is disabled. The Refresh queues a repaint so that the new colour shows.
void ColourLabel(wxCustomStaticText* label, bool enabled)
{
    label->SetForegroundColour(MeasParamLabelColour(enabled));
    label->Refresh();
}

}  // namespace

// ---- Measurement-mode choice -------------------------------------------------

void FormMain::OnMeasModeChoice(wxCommandEvent& event) { MeasModeSelected(event.GetSelection()); }

// Takes the index of the chosen list entry, which is also the mode number. It is reached from the
// choice's event and directly from EnablePackageMode, so whatever must happen on a mode change
// belongs here and not in the event handler.
void FormMain::MeasModeSelected(int mode)
{
    const MeasParamFields fields = MeasModeFields(mode);
    ApplyMeasParamFields(fields.m_text1, fields.m_text2);
    measParamPanel->Refresh();
    // Kept for later: ReadBtnStatusInput passes this value to the plan, so it has to agree with
    // the selection shown in measModeChoice.
    measMode = mode;
}

// Sets the same two fields as a mode change does, but by the interval rule, and leaves measMode as
// it was. Whichever of the two ran last decides how the fields look.
void FormMain::EnableIntervalPanel(bool enable)
{
    const MeasParamFields fields = IntervalPanelFields(enable);
    ApplyMeasParamFields(fields.m_text1, fields.m_text2);
}

// One flag drives both the field and its label, so a greyed label cannot stand beside a usable
// field. Both callers go through here to keep that pairing.
void FormMain::ApplyMeasParamFields(bool text1, bool text2)
{
    measParamText1->Enable(text1);
    ColourLabel(measParamLabel1, text1);
    measParamText2->Enable(text2);
    ColourLabel(measParamLabel2, text2);
}

// Adds the package entry to the mode list or takes it away. The decision is made once, from the
// entry count and selection as they are before any change, and the steps below only carry it out.
void FormMain::EnablePackageMode(bool enable)
{
    const PackageModeChange change = PackageModeFor(enable, Settings::IsBoxTypeDeviceConnected,
                                                    measModeChoice->GetCount(), measModeChoice->GetSelection());
    // The fallback runs before the entry is deleted, so the selection has already moved to single
    // mode when the package entry goes. SetSelection sends no event in wxWidgets, so
    // MeasModeSelected is called by hand; without it, measMode and the parameter fields would
    // still belong to the old mode.
    if (change.m_fallBackToSingle) {
        measModeChoice->SetSelection(MeasModeSingle);
        MeasModeSelected(MeasModeSingle);
    }
    // Deletes by position, so the package entry must sit at index MeasModePackage. Append below
    // puts it at the end of the list, which is that index only while exactly MeasModePackage
    // entries stand before it. Keep this in mind when adding or reordering modes.
    if (change.m_removePackageItem)
        measModeChoice->Delete(MeasModePackage);
    if (change.m_appendPackageItem)
        measModeChoice->Append(wxGetTranslation("OVERALL_MEASUREMENT_PACKAGE"));
}

// ---- Colour data-view buttons and the probe button ----------------------------

void FormMain::EnableColorDataTab(bool enable)
{
    // The cast gives null both for an id with no window and for a window of another type, so
    // either is passed over and the loop goes on with the next id.
    for (int id : kColorDataTabIds) {
        if (auto* button = dynamic_cast<wxDataTabButton*>(FindWindow(id)))
            button->SetEnabled(enable);
    }
}

void FormMain::SetProbeButtonEnabled(bool enable)
{
    // The probe count is asked only where it can matter.
    const bool boxType = Settings::IsBoxTypeDeviceConnected;
    // With no box-type body, or when disabling, the count is 0 and the SDK is not called.
    // ProbeButtonEnabled therefore must not read 0 as a measured count in those cases.
    const int probes = boxType && enable ? sdk->getProbesCount() : 0;
    selectProbeButton->SetEnabled(ProbeButtonEnabled(enable, boxType, probes));
}

// ---- BtnStatus -----------------------------------------------------------------

BtnStatusInput FormMain::ReadBtnStatusInput(bool enable, int code, bool force)
{
    // Gathers window, session, settings and device state into one plain value, so the plan can be
    // worked out without touching a control. A new rule that needs more state gets a new field
    // filled here.
    BtnStatusInput in;
    in.m_enable = enable;
    in.m_code = code;
    in.m_force = force;
    in.m_selectedTab = selectedTab;
    in.m_dialogOpen = wxModalWindowManager::DialogCount() != 0;
    in.m_continueRun = session().ContinueFlg;
    in.m_uiConnected = Settings::IsUIStatusConnected;
    in.m_boxType = Settings::IsBoxTypeDeviceConnected;
    in.m_boxWithoutProbe = Settings::IsBoxTypeDeviceWithoutProbeConnected;
    in.m_waveformSupported = Settings::IsWaveformSupported;
    in.m_vrrSupported = Settings::IsVRRSupported;
    in.m_mx9Series = Settings::IsMX9ADevice;
    // True for circuit 0 only; any other circuit number gives false.
    in.m_xyzCircuit = conditions()._circuit == 0;
    in.m_gammaOff = gammaDisabled;
    in.m_devicesKnown = !DeviceDataList.empty();
    in.m_subWindowShown = topModalWindow != nullptr;
    in.m_jeitaModeSelected = conditions().JEITAModeSelected;
    // The radio may not have been made yet; it then counts as not selected. Disabling the radio
    // does not change its value, so the answer is the same while it is greyed.
    in.m_fixedFreqRadioSelected =
        jeitaTab().jeitaFixedFreqRadio != nullptr && jeitaTab().jeitaFixedFreqRadio->GetValue();
    // Existing and being shown are reported apart: a hidden window gives true and false, a missing
    // one false and false.
    in.m_largeDisplayExists = largeDisplay != nullptr;
    in.m_largeDisplayShown = largeDisplay != nullptr && largeDisplay->IsShown();
    in.m_measMode = measMode;
    // Asked only of a box-type body, and only when the button may be enabled.
    in.m_probesCount = in.m_boxType && enable && in.m_uiConnected ? sdk->getProbesCount() : 0;
    return in;
}

// The whole plan is computed before the first control changes, so no decision can depend on a
// half-applied state. Then come the single controls, the tabs' own updates, the yield and last the
// full repaint.
void FormMain::BtnStatus(bool enable, int code, bool force)
{
    const BtnStatusPlan plan = PlanBtnStatus(ReadBtnStatusInput(enable, code, force));
    // Only the controls handed to the callback are touched; the others keep the state they had.
    ForEachChange(plan, [this](BtnControl control, bool on) { ApplyBtnControl(control, on); });
    if (plan.m_repaintMeasModePanel)
        measModePanel->Refresh();
    // Runs after the single changes, so where these two methods set the same control, their result
    // stands. Both get the same measuring flag.
    if (plan.m_updateTabControls) {
        waveformTab().updateWaveformControlState(plan.m_tabControlsMeasuring);
        vrrTab().updateVRRControlState(plan.m_tabControlsMeasuring);
    }
    // Inside the remote-mode check's timer-only wait, input waits for the
    // loop: a yield here would hand a click made meanwhile to the controls
    // just greyed, and it would be lost.
    if (plan.m_yield && !remoteModeCheck.Ongoing())
        YieldEvents(YieldForm::AllButThread);
    // Refresh only marks the window as needing a repaint; Update paints it at once, so the new
    // look is visible even if the caller goes on to block the event loop.
    if (plan.m_repaint) {
        Refresh();
        Update();
    }
}

// Turns one entry of the plan into a call on the real control. There is no default branch, so a
// value without a case changes nothing. Cases without a null check need their control to exist
// already whenever the plan names them.
void FormMain::ApplyBtnControl(BtnControl control, bool on)
{
    switch (control) {
        case BtnControl::measureButton:
            measureButton->SetEnabled(on);
            break;
        case BtnControl::colorTabButton:
            colorTabButton->SetEnabled(on);
            break;
        case BtnControl::jeitaTabButton:
            jeitaTabButton->SetEnabled(on);
            break;
        case BtnControl::fmaTabButton:
            fmaTabButton->SetEnabled(on);
            break;
        case BtnControl::vrrTabButton:
            vrrTabButton->SetEnabled(on);
            break;
        case BtnControl::waveformTabButton:
            waveformTabButton->SetEnabled(on);
            break;
        case BtnControl::gammaButton:
            gammaButton->SetEnabled(on);
            break;
        case BtnControl::zeroCalButton:
            zeroCalButton->SetEnabled(on);
            break;
        case BtnControl::colorVolumeButton:
            colorVolumeButton->SetEnabled(on);
            break;
        case BtnControl::userCalButton:
            userCalButton->SetEnabled(on);
            break;
        case BtnControl::settingsButton:
            settingsButton->SetEnabled(on);
            break;
        case BtnControl::readDataButton:
            readDataButton->SetEnabled(on);
            break;
        // Here on is a request, not the final state: for a box-type body the probe count is asked
        // anew, after ReadBtnStatusInput may already have asked it, and the button follows the
        // newer answer.
        case BtnControl::selectProbeButton:
            // The plan has applied the probe rule already; it holds again.
            SetProbeButtonEnabled(on);
            break;
        case BtnControl::manualButton:
            manualButton->SetEnabled(on);
            break;
        case BtnControl::aboutButton:
            aboutButton->SetEnabled(on);
            break;
        case BtnControl::colorWindowControl:
            if (colorWindowControl != nullptr)
                colorWindowControl->EnableControls(on);
            break;
        // The test is for existence, not visibility, so a hidden large display is set too and has
        // the right state when shown again.
        case BtnControl::largeDisplayControls:
            if (largeDisplay != nullptr)
                largeDisplay->EnableControls(on);
            break;
        case BtnControl::largeDisplayCloseButton:
            if (largeDisplay != nullptr)
                largeDisplay->EnableCloseButton(on);
            break;
        // This and the next two cases act on the main window's own title bar, not on the large
        // display's close button above.
        case BtnControl::titleBarCloseButton:
            EnableCloseButton(on);
            break;
        case BtnControl::titleBarMaximizeButton:
            EnableMaximizeButton(on);
            break;
        case BtnControl::titleBarMinimizeButton:
            EnableMinimizeButton(on);
            break;
        case BtnControl::colorDataTab:
            EnableColorDataTab(on);
            break;
        // A static wxWidgets switch: it turns tooltips on or off for the whole application, not
        // just for this window.
        case BtnControl::toolTips:
            wxToolTip::Enable(on);
            break;
        // The lists of the three list tabs.
        case BtnControl::colorListPanel:
            if (colourTab().colorDataGrid != nullptr)
                colourTab().colorDataGrid->Enable(on);
            break;
        case BtnControl::jeitaListPanel:
            if (jeitaTab().jeitaDataGrid != nullptr)
                jeitaTab().jeitaDataGrid->Enable(on);
            break;
        case BtnControl::fmaListPanel:
            if (fmaTab().fmaDataGrid != nullptr)
                fmaTab().fmaDataGrid->Enable(on);
            break;
        // Field and label are separate entries here, unlike in ApplyMeasParamFields, so the plan
        // has to name both with the same value to keep them matched.
        case BtnControl::measParamText1:
            measParamText1->Enable(on);
            break;
        case BtnControl::measParamLabel1:
            ColourLabel(measParamLabel1, on);
            break;
        case BtnControl::measParamText2:
            measParamText2->Enable(on);
            break;
        case BtnControl::measParamLabel2:
            ColourLabel(measParamLabel2, on);
            break;
        // Greying the list stops only the user; EnablePackageMode can still change its entries and
        // selection from code.
        case BtnControl::measModeChoice:
            measModeChoice->Enable(on);
            break;
        case BtnControl::vrrListClearButton:
            vrrTab().vrrListClearButton->SetEnabled(on);
            break;
        case BtnControl::vrrSaveButton:
            vrrTab().vrrSaveButton->SetEnabled(on);
            break;
        case BtnControl::vrrSaveRangeDataButton:
            vrrTab().vrrSaveRangeDataButton->SetEnabled(on);
            break;
        case BtnControl::colorSaveButton:
            colourTab().colorSaveButton->SetEnabled(on);
            break;
        case BtnControl::colorClearButton:
            colourTab().colorClearButton->SetEnabled(on);
            break;
        case BtnControl::colorListTrendButton:
            colourTab().colorListTrendButton->SetEnabled(on);
            break;
        case BtnControl::colorListButton:
            colourTab().colorListButton->SetEnabled(on);
            break;
        case BtnControl::colorTrendButton:
            colourTab().colorTrendButton->SetEnabled(on);
            break;
        case BtnControl::img_Chroma:
            colourTab().img_Chroma->Enable(on);
            break;
        case BtnControl::expandButton:
            colourTab().expandButton->SetEnabled(on);
            break;
        // The JEITA/VESA tab's buttons and graphs.
        case BtnControl::jeitaSaveButton:
            jeitaTab().jeitaSaveButton->SetEnabled(on);
            break;
        case BtnControl::jeitaClearButton:
            jeitaTab().jeitaClearButton->SetEnabled(on);
            break;
        case BtnControl::jeitaListTrendButton:
            jeitaTab().jeitaListTrendButton->SetEnabled(on);
            break;
        case BtnControl::jeitaListButton:
            jeitaTab().jeitaListButton->SetEnabled(on);
            break;
        case BtnControl::jeitaTrendButton:
            jeitaTab().jeitaTrendButton->SetEnabled(on);
            break;
        case BtnControl::jeitaTrendBitmap:
            EnableIfMade(jeitaTab().jeitaTrendBitmap, on);
            break;
        case BtnControl::jeitaSpectrumBitmap:
            EnableIfMade(jeitaTab().jeitaSpectrumBitmap, on);
            break;
        case BtnControl::waveformClearButtonOldProbe:
            waveformTab().waveformClearButtonOldProbe->SetEnabled(on);
            break;
        case BtnControl::waveformClearButtonNewProbe:
            waveformTab().waveformClearButtonNewProbe->SetEnabled(on);
            break;
        // The FMA tab's buttons and graph.
        case BtnControl::fmaSaveButton:
            fmaTab().fmaSaveButton->SetEnabled(on);
            break;
        case BtnControl::fmaClearButton:
            fmaTab().fmaClearButton->SetEnabled(on);
            break;
        case BtnControl::fmaListTrendButton:
            fmaTab().fmaListTrendButton->SetEnabled(on);
            break;
        case BtnControl::fmaListButton:
            fmaTab().fmaListButton->SetEnabled(on);
            break;
        case BtnControl::fmaTrendButton:
            fmaTab().fmaTrendButton->SetEnabled(on);
            break;
        case BtnControl::fmaTrendBitmap:
            EnableIfMade(fmaTab().fmaTrendBitmap, on);
            break;
        // The JEITA/VESA conditions and small graphs.
        case BtnControl::jeitaSpeedChoice:
            EnableIfMade(jeitaTab().jeitaSpeedChoice, on);
            break;
        case BtnControl::jeitaFreqResolutionRadio:
            EnableIfMade(jeitaTab().jeitaFreqResolutionRadio, on);
            break;
        case BtnControl::jeitaFixedFreqRadio:
            EnableIfMade(jeitaTab().jeitaFixedFreqRadio, on);
            break;
        case BtnControl::jeitaSyncNameLabel:
            // The sync labels are really disabled, whereas the measurement parameter labels are
            // only recoloured through ColourLabel.
            EnableIfMade(jeitaTab().jeitaSyncNameLabel, on);
            break;
        case BtnControl::jeitaSyncValueLabel:
            EnableIfMade(jeitaTab().jeitaSyncValueLabel, on);
            break;
        case BtnControl::jeitaSyncUnitLabel:
            EnableIfMade(jeitaTab().jeitaSyncUnitLabel, on);
            break;
        case BtnControl::jeitaPowerBitmap:
            EnableIfMade(jeitaTab().jeitaPowerBitmap, on);
            break;
        case BtnControl::jeitaWaveBitmap:
            EnableIfMade(jeitaTab().jeitaWaveBitmap, on);
            break;
    }
}

}  // namespace Chroma
