// The one-time load of the user's flicker weighting-factor file that the
// settings file names: tried once per program run, on the first occasion
// that needs it (a flicker tab, the settings dialog, a probe choice, a
// reconnection).
#include <wx/intl.h>

#include "core/AppConfig.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/FormInfo.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxModalWindowManager.h"

namespace Chroma {

void FormMain::LoadWF()
{
    if (!Settings::IsWeightingFactorStartup || Settings::IsWeightingFactorStartupDone ||
        Settings::IsBoxTypeDeviceWithoutProbeConnected)
        return;
    Settings::IsWeightingFactorStartupDone = true;
    if (loadWFInfo != nullptr) {
        wxModalWindowManager::Remove(loadWFInfo);
        loadWFInfo->Destroy();
        loadWFInfo = nullptr;
    }
    if (!isDeviceRemoved)
        SetStatus(CatalogFormat::Translate("STATUS_LABEL_BUSY"));
    SetChildWindowOpen(true);
    UnsetToolTips();

    FormInfo* info =
        new FormInfo(this, CatalogFormat::Translate("MSG_SETTINGS_LOADING_WF"), wxSTAY_ON_TOP, wxSize(350, 75), true);
    loadWFInfo = info;
    // Destroy sets it, whoever destroys the window meanwhile.
    bool infoGone = false;
    info->SetClosedPtr(&infoGone);
    info->SetCloseProtection(true);
    info->SetLabel2(wxString());
    wxModalWindowManager::Add(info);
    info->Show();
    info->Update();
    YieldEvents(YieldForm::AllButThread);

    MX_SDK::MXSDK* wrapper = sdk;
    const wxString path = Settings::IsWeightingFactorPath;
    const bool loaded = RunAsyncAndYieldWhileWaiting([wrapper, path] { return wrapper->SetCustomFSF(path) == 0; });

    if (!infoGone && wxModalWindowManager::Remove(info)) {
        info->Destroy();
        if (loaded)
            YieldEvents(YieldForm::AllButThread);
    } else if (!infoGone) {
        // All dialogs were closed meanwhile: the close-protected window
        // survived that unlisted.
        info->Destroy();
    }
    loadWFInfo = nullptr;
    // The flag marks this window's life, however it ended; left set it
    // would refuse every later close of the main window.
    SetChildWindowOpen(false);

    if (loaded) {
        sdk->GetWeightingFactorData(probeSetting.weightingFactor);
        return;
    }
    ShowErrorMessage(CatalogFormat::Translate("MSG_SETTINGS_LOADING_WF_FAIL"),
                     CatalogFormat::Translate("MSG_TITLE_APP"));
    waveformTab().ResetWaveformSensitivityWF();
    // The next start does not try the file again.
    SettingsWindowConfig config = AppConfig::GetSettingsWindowConfig();
    config.SetWeightingFactorSetting("DEFAULT");
    AppConfig::SetSettingsWindowConfig(config);
}

}  // namespace Chroma
