// Zero calibration (the button, before a measurement, after a load or a
// reconnection) and the remote-mode check that the tab switch, the probe
// selection and the tabs ask before they talk to the instrument.
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/intl.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/FormInfo.h"
#include "widgets/IconType.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxModalWindowManager.h"

namespace Chroma {

namespace {

// False before the main loop has started and after it has ended. CheckRemoteModeWithDisable asks
// this because its wait uses a timer, whose events need a running loop.
bool MainLoopRunning()
{
    if (wxTheApp == nullptr)
        return false;
    wxEventLoopBase* loop = wxTheApp->GetMainLoop();
    return loop != nullptr && loop->IsRunning();
}

}  // namespace

// Runs the calibration from the button: check the connection and the remote mode, ask the user,
// then calibrate. Each early exit after the controls are disabled has to set their state again.
void FormMain::OnClickZeroCal(wxMouseEvent&)
{
    if (zeroCalButton == nullptr || !zeroCalButton->IsPressedDown())
        return;
    zeroCalButton->SetPressed(false);
    if (!sdk->isDeviceConnected())
        return;
    BtnStatus(false, kBtnZeroCalibration, false);
    if (sdk->CheckRemoteMode() == 0) {
        // The wrapper has queued the loss; the controls show it.
        BtnStatus(true, kBtnZeroCalibration, false);
        BtnStatus(false, kBtnInstrumentLost, false);
        return;
    }
    // 16 is treated below as a refusal, so it is also the starting value. The inner block destroys
    // the box before the calibration opens its own window.
    int answer = 16;
    {
        wxCustomMessageBox box(this, wxGetTranslation("MSG_ZEROCAL_START"), wxGetTranslation("MSG_TITLE_ZEROCAL"),
                               IconType::Warning, wxGetTranslation("MSG_CONF_OK"), wxGetTranslation("MSG_CONF_CANCEL"),
                               wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        answer = ShowMessage(box);
    }
    // The instrument can be unplugged while the box is open, so the connection is tested again
    // even after a confirmation.
    if (answer == 16 || answer == wxModalWindow::kHiddenCode || !sdk->getIsOpen()) {
        BtnStatus(true, kBtnZeroCalibration, false);
        if (!Settings::IsUIStatusConnected)
            BtnStatus(false, kBtnInstrumentLost, false);
        return;
    }
    YieldEvents(YieldForm::AllButThread);
    PerformZeroCal(false);
}

// Shows a progress window, runs CalZero on another thread while events are still handled, then
// cleans up and returns true only for code 0. Because events run meanwhile, the window or the
// instrument may be gone when the call comes back.
bool FormMain::PerformZeroCal(bool relabel)
{
    // A window left from an earlier run is taken off the list and destroyed first, so that
    // zeroCalInfo refers to one window at most.
    if (zeroCalInfo != nullptr) {
        wxModalWindowManager::Remove(zeroCalInfo);
        zeroCalInfo->Destroy();
        zeroCalInfo = nullptr;
    }
    if (!isDeviceRemoved)
        SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));
    // Undone near the end of the method. A return added in between would leave the main window
    // believing that a child window is open.
    SetChildWindowOpen(true);
    UnsetToolTips();

    const wxString text = wxGetTranslation("MSG_ZEROCAL_IN_PROGRESS");
    FormInfo* info = new FormInfo(this, text, wxSTAY_ON_TOP, wxSize(350, 75), true);
    zeroCalInfo = info;
    // Destroy sets it, whoever destroys the window meanwhile.
    bool infoGone = false;
    // The window keeps a pointer to this local variable, so it must be destroyed before the method
    // returns; the branches below see to that.
    info->SetClosedPtr(&infoGone);
    info->SetCloseProtection(true);
    if (relabel)
        info->SetLabel(text);
    info->SetLabel2(wxString());
    wxModalWindowManager::Add(info);
    info->Show();
    info->Refresh();
    // Paints the window at once, before the calibration starts.
    info->Update();
    YieldEvents(YieldForm::AllButThread);

    // The pointer and the setting are copied into locals, so the worker thread does not read
    // members or settings that the user interface may change.
    MX_SDK::MXSDK* wrapper = sdk;
    const bool shutterClosed = Settings::IsShutterClose;
    const int code = RunAsyncAndYieldWhileWaiting([wrapper, shutterClosed] { return wrapper->CalZero(shutterClosed); });
    const bool success = code == 0;

    // infoGone is tested first: once it is set, info points to a destroyed window and must not be
    // used, not even for the Remove call.
    if (!infoGone && wxModalWindowManager::Remove(info)) {
        info->Destroy();
        zeroCalInfo = nullptr;
        if (success)
            YieldEvents(YieldForm::AllButThread);
        // A lost remote mode or instrument has its own message.
        if (!success && sdk->CheckRemoteMode() != 0 && !isDeviceRemoved) {
            wxString message;
            MX_SDK::MXSDK::GetSDKErrorMsg(code, message);
            wxCustomMessageBox box(this, message, wxGetTranslation("MSG_TITLE_ZEROCAL"), IconType::Caution,
                                   wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                                   wxCAPTION | wxSTAY_ON_TOP);
            ShowMessage(box);
        }
    } else if (!infoGone) {
        // All dialogs were closed meanwhile: the close-protected window
        // survived that unlisted; it goes without a box.
        info->Destroy();
    }
    zeroCalInfo = nullptr;
    SetChildWindowOpen(false);
    // The controls are enabled first and then set to the lost state if the connection went away.
    // The other way round, a lost instrument would end with enabled controls.
    BtnStatus(true, kBtnZeroCalibration, true);
    if (Settings::IsUIStatusConnected)
        SetStatus(wxGetTranslation("STATUS_LABEL_READY"));
    else
        BtnStatus(false, kBtnInstrumentLost, false);
    return success;
}

// Calibrates only if the probe needs it, and returns false if that fails, so the caller must not
// start measuring.
bool FormMain::CheckZeroCalibration(int btnCode)
{
    if (sdk->isProbeZeroCalibrated())
        return true;
    BtnStatus(false, kBtnZeroCalibration, false);
    if (!PerformZeroCal(true))
        return false;
    // PerformZeroCal ended by enabling the controls, so they are disabled again for the action
    // that asked.
    BtnStatus(false, btnCode, false);
    if (!isDeviceRemoved)
        SetStatus(wxGetTranslation("STATUS_LABEL_BUSY"));
    return true;
}

// Asks the instrument about its remote mode on a counted thread and waits while events are
// handled. Without a connected state there is nothing to ask and the answer is true. During a
// measurement, or without a running main loop, true is given without a query.
bool FormMain::CheckRemoteModeWithDisable()
{
    if (!Settings::IsUIStatusConnected)
        return true;
    // Events handled during the wait can call this method again; the second call gets false
    // instead of starting another query.
    if (remoteModeCheck.Busy())
        return false;
    remoteModeCheck.Begin();

    const bool measuring =
        session().SingleFlg || session().ContinueFlg || session().IntervalFlg || session().PackageFlg;
    if (measuring || !MainLoopRunning()) {
        remoteModeCheck.AnswerWithoutQuery(true);
    } else if (remoteModeCheck.StartQuery(
                   sdk, [this](std::function<void()> body) { return StartCountedThread(std::move(body)); })) {
        // Created on first use and kept for later checks.
        if (disableUITimer == nullptr)
            disableUITimer = std::make_unique<wxTimer>(this, ID_TIMER_DISABLE_UI);
        // Tm_DisableUI may grey the controls meanwhile.
        remoteModeCheck.WaitForAnswer(*disableUITimer);
    }

    // Tm_DisableUI has greyed the controls during the wait. They are enabled again only while
    // still connected, so the state of a lost instrument is not overwritten.
    if (uiDisabledByRemoteCheck) {
        if (Settings::IsUIStatusConnected)
            BtnStatus(true, kBtnZeroCalibration, false);
        uiDisabledByRemoteCheck = false;
    }
    return remoteModeCheck.End();
}

// Runs body on a session thread and lowers the running count as the last step, after body has
// returned. The thread holds a plain pointer to the session, which therefore has to outlive it.
int FormMain::StartCountedThread(std::function<void()> body)
{
    MeasurementSession* counted = &session();
    return counted->StartThread([counted, body = std::move(body)] {
        body();
        --counted->_runningThreadCount;
    });
}

void FormMain::WaitForRunningThreads()
{
    // The callback keeps events moving during the wait, and the 2 ms pause keeps the loop from
    // using a whole processor core.
    session().WaitForRunningThreads([] {
        YieldEvents(YieldForm::Safe);
        wxMilliSleep(2);
    });
}

void FormMain::Tm_DisableUI(wxTimerEvent&)
{
    BtnStatus(false, kBtnZeroCalibration, false);
    uiDisabledByRemoteCheck = true;
}

void FormMain::UnsetToolTips()
{
    for (wxWindow* image : graphImages) {
        if (image != nullptr)
            image->UnsetToolTip();
    }
}

}  // namespace Chroma
