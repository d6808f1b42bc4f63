/*
 * Shows a progress box, runs a calibration, takes the box down and reports a failure, handing the
 * calibration's code back to the caller. Both entry points go through ZeroCalWithBox and differ
 * only in where the calibration runs. Events may be handled meanwhile and can destroy or unlist
 * the box, so infoGone and the result of Remove decide together how the function ends.
 */
#include "widgets/ZeroCalInfoBox.h"

#include <wx/intl.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "widgets/FormInfo.h"
#include "widgets/IconType.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxModalWindowManager.h"

namespace Chroma {

namespace {

int ZeroCalWithBox(wxCustomFrame& owner, FormInfo*& box, const std::function<int()>& calibrate,
                   const std::function<void()>& afterBox)
{
    if (box != nullptr) {
        wxModalWindowManager::Remove(box);
        box->Destroy();
        box = nullptr;
    }
    FormInfo* info =
        new FormInfo(&owner, wxGetTranslation("MSG_ZEROCAL_IN_PROGRESS"), wxSTAY_ON_TOP, wxSize(350, 75), true);
    box = info;
    // Destroy sets it, whoever destroys the window meanwhile.
    bool infoGone = false;
    info->SetClosedPtr(&infoGone);
    info->SetCloseProtection(true);
    info->SetLabel2(wxString());
    wxModalWindowManager::Add(info);
    owner.SetChildWindowOpen(true);
    info->Show();
    info->Update();
    // Gives the new box's pending events a turn now, because calibrate may hold the GUI thread
    // until it returns.
    YieldEvents(YieldForm::AllButThread);

    const int code = calibrate();

    // infoGone is tested first because info may no longer be used once it is set; only then does
    // Remove tell whether the box was still listed.
    if (!infoGone && wxModalWindowManager::Remove(info)) {
        info->Destroy();
        // Cleared before afterBox runs, so the callback finds a null pointer and not a box that is
        // being destroyed.
        box = nullptr;
        if (afterBox)
            afterBox();
        if (code == 0) {
            YieldEvents(YieldForm::AllButThread);
        } else {
            wxString message;
            MX_SDK::MXSDK::GetSDKErrorMsg(code, message);
            wxCustomMessageBox failure(&owner, message, wxGetTranslation("MSG_TITLE_ZEROCAL"), IconType::Caution,
                                       wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                                       wxCAPTION | wxSTAY_ON_TOP);
            owner.ShowMessage(failure);
        }
    } else if (!infoGone) {
        info->SetCloseProtection(false);
        info->Destroy();
    }
    box = nullptr;
    owner.SetChildWindowOpen(false);
    return code;
}

}  // namespace

int ZeroCalWithInfoBox(wxCustomFrame& owner, MX_SDK::MXSDK& sdk, FormInfo*& box, const std::function<void()>& afterBox)
{
    MX_SDK::MXSDK* wrapper = &sdk;
    // Copied on the GUI thread, so the task works with one fixed value and never reads the setting
    // itself.
    const bool shutterClosed = Settings::IsShutterClose;
    return ZeroCalWithBox(
        owner, box,
        [wrapper, shutterClosed] {
            return RunAsyncAndYieldWhileWaiting([wrapper, shutterClosed] { return wrapper->CalZero(shutterClosed); });
        },
        afterBox);
}

int ZeroCalWithInfoBoxOnGuiThread(wxCustomFrame& owner, FormInfo*& box, const std::function<int()>& calibrate,
                                  const std::function<void()>& afterBox)
{
    return ZeroCalWithBox(owner, box, calibrate, afterBox);
}

}  // namespace Chroma
