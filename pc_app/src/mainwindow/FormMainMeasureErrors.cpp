// What the main window shows when a measurement fails: SDK errors (which
// end the run), per-measurement codes after a run or in the information box
// of a continuous or interval run, and error texts that other threads post.
// The texts and the decisions are MeasurementErrorText's; here they meet
// the window's state and its boxes.
#include <wx/intl.h>

#include "calibration/FormCalib.h"
#include "colourvolume/FormColorVolume.h"
#include "core/MXSDK.h"
#include "gamma/FormGamma.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/MeasurementErrorText.h"
#include "widgets/FormInfo.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxModalWindowManager.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace MET = MeasurementErrorText;

namespace {

// Builds the box over parent and shows it through show (the frame's
// ShowMessage or ShowMessageWithDisable); the box goes when it returns.
template <typename Show>
int ShowErrorBox(wxWindow* parent, const MET::ErrorBox& shown, Show&& show)
{
    wxCustomMessageBox box(parent, shown.text, wxGetTranslation(shown.titleKey), shown.icon,
                           wxGetTranslation(shown.buttonKey), wxString(), shown.size, wxCAPTION | wxSTAY_ON_TOP);
    box.SetIsDisconnect(shown.disconnectNotice);
    return show(box);
}

void CloseAllDialogs(MX_SDK::MXSDK& sdk) { wxModalWindowManager::CloseAll(sdk.isDeviceConnected()); }

}  // namespace

void FormMain::DisplayMeasureError(int code)
{
    // The run's own tab ends it: the selected tab button may name another
    // tab, or none, by the time the worker's error arrives.
    View(session().run().tab).ShowRunError(code);
    isMeasurementInterrupted = false;
}

void FormMain::DisplayTabError(MainTab tab, int code)
{
    DisplaySdkError(code);
    const MET::RunFlags flags{session().SingleFlg, session().ContinueFlg, session().IntervalFlg, session().PackageFlg};
    // Each run ends through the tab's own routine of its mode, which gives
    // the controls back; each measurement mode wires its call here.
    switch (MET::RunEndAfterSdkError(tab, flags, measMode)) {
        case MET::RunEnd::FinishSingle:
            StartOrFinishSingle(tab);
            break;
        case MET::RunEnd::StopContinuous:
            StartOrStopContinuous(tab);
            break;
        case MET::RunEnd::StopInterval:
            StartOrFinishInterval(tab);
            break;
        case MET::RunEnd::FinishPackage:
            StartOrFinishPackage(tab);
            break;
        case MET::RunEnd::None:
            break;
    }
}

void FormMain::DisplaySdkError(int code)
{
    CloseAllDialogs(*sdk);
    MET::ErrorState state;
    state.connected = sdk->isDeviceConnected();
    state.deviceRemoved = isDeviceRemoved;
    const std::optional<MET::ErrorBox> shown = MET::SdkErrorBox(code, state);
    if (shown)
        ShowErrorMessage(shown->text, wxGetTranslation(shown->titleKey));
}

void FormMain::DisplaySdkMeasureError(int code)
{
    CloseAllDialogs(*sdk);
    MET::ErrorState state;
    state.connected = sdk->isDeviceConnected();
    state.deviceRemoved = isDeviceRemoved;
    state.measurementInterrupted = isMeasurementInterrupted;
    MET::MeasureContext context;
    context.selectedTab = selectedTab;
    context.circuit = conditions()._circuit;
    context.signal = MET::ExtSyncSignal::FromSettings(probeSetting.extVoltage);
    const std::optional<MET::ErrorBox> shown = MET::SdkMeasureErrorBox(code, state, context);
    if (!shown)
        return;
    ShowErrorBox(GetTopWindow(), *shown, [this](wxCustomMessageBox& box) { return ShowMessageWithDisable(box); });
    Refresh(true);
    Update();
}

void FormMain::DisplaySdkErrorMessage(wxString text, long value)
{
    CloseAllDialogs(*sdk);
    const bool connected = sdk->isDeviceConnected();
    MET::TopModal topModal = MET::TopModal::None;
    if (topModalWindow != nullptr) {
        if (gammaWindow != nullptr && topModalWindow == gammaWindow)
            topModal = MET::TopModal::Gamma;
        else if (colorVolumeWindow != nullptr && topModalWindow == colorVolumeWindow)
            topModal = MET::TopModal::ColorVolume;
        else
            topModal = MET::TopModal::Other;
    }
    const MET::PostedErrorPlan plan = MET::PostedErrorMessage(text, value, connected, topModal);
    wxWindow* parent = plan.overTopModal ? static_cast<wxWindow*>(topModalWindow) : this;
    if (plan.disableColorVolumeFirst)
        colorVolumeWindow->SetEnabled(false);
    BtnStatus(false, kBtnMessageBox, false);
    ShowErrorBox(parent, plan.box, [this](wxCustomMessageBox& box) { return ShowMessage(box); });
    switch (plan.after) {
        case MET::AfterPostedError::EnableTopModal:
            if (topModal == MET::TopModal::Gamma)
                gammaWindow->SetEnabled(true);
            else
                colorVolumeWindow->SetEnabled(true);
            break;
        case MET::AfterPostedError::RestoreDisconnectedControls:
            BtnStatus(true, kBtnMessageBox, false);
            BtnStatus(false, kBtnInstrumentLost, false);
            break;
        case MET::AfterPostedError::Nothing:
            break;
    }
}

void FormMain::UpdateMeasureErrorCodeMessage(int code)
{
    MET::MeasureContext context;
    context.selectedTab = selectedTab;
    context.circuit = conditions()._circuit;
    context.signal = MET::ExtSyncSignal::FromSettings(probeSetting.extVoltage);
    const std::optional<wxString> label =
        MET::MeasureErrorLabel(code, session().ContinueFlg || session().IntervalFlg, infoWindow != nullptr, context);
    if (label)
        infoWindow->SetMeasureErrorLabel(*label);
}

void FormMain::GetMeasurementErrorMessage(int code, wxString& text, bool withCodeLine)
{
    MET::MeasureContext context;
    context.selectedTab = selectedTab;
    context.circuit = conditions()._circuit;
    context.signal = MET::ExtSyncSignal::FromSettings(probeSetting.extVoltage);
    text = MET::GetMeasurementErrorMessage(code, withCodeLine, context);
}

wxString FormMain::GetER20MessageString(double lower, double upper, bool withCodeLine)
{
    return MET::GetER20MessageString(lower, upper, withCodeLine,
                                     MET::ExtSyncSignal::FromSettings(probeSetting.extVoltage));
}

}  // namespace Chroma
