// Checking the window's settings before they are applied: each refused
// value is said with its bounds, the user's text stays as typed and nothing
// is sent.
#include <cstring>

#include <wx/choice.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/ProbeSetting.h"
#include "core/Settings.h"
#include "settings/FormSetting.h"
#include "settings/InfoPage.h"
#include "settings/ModePage.h"
#include "settings/SettingsHost.h"
#include "settings/WeightingPage.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

}  // namespace

bool FormSetting::ValidateSettings(ProbeSetting& setting)
{
    flickerCircuitChosen = m_modePage->IsFlickerCircuitChosen();
    if (!ConfirmWeightingFactorChoice())
        return false;
    setting.weightingFactor = m_wfPage->loadedWeightingFactor;

    SettingsHost* main = MainWindow();
    const bool fmaFlicker = main != nullptr && main->GetSelectedTab() == MainTabFMA && flickerCircuitChosen;
    setting.settingsTabId = idSettingTab;
    if (!m_modePage->ReadSync(setting, fmaFlicker))
        return false;
    loadedSyncValue = setting.syncValue;
    if (!m_modePage->ReadChannelsAndAveraging(setting))
        return false;
    loadedAveragingTimes = setting.averagingTimes;

    const int brightnessUnit = m_infoPage->ChosenBrightnessUnit();
    if (Settings::BrightnessUnitEnabled && brightnessUnit >= 0)
        setting.brightnessUnit = brightnessUnit;
    return true;
}

bool FormSetting::ConfirmWeightingFactorChoice()
{
    const bool loadedHere = m_wfPage->wfFileSelected && m_wfPage->wfFileLoaded;
    bool ask = false;
    if (m_wfPage->wfUserSelected && m_wfPage->wfCustomOnDevice)
        ask = m_wfPage->GetWfPreviewPathText()->GetValue() != sdk->GetLoadedWFFilename() && !loadedHere &&
              !m_wfPage->settingsApplied;
    else if (m_wfPage->wfUserSelected)
        ask = m_wfPage->GetWfPreviewPathText()->GetValue().empty() || (!m_wfPage->settingsApplied && !loadedHere);
    if (ask)
        return ShowConfMessageWithDisable(Tr("MSG_SETTINGS_JEITA_CONF_FILE_NOT_LOADED"), Tr("MSG_TITLE_SETTINGS"),
                                          true) == 4;
    if (!m_wfPage->wfUserSelected) {
        sdk->SetOriginalFSF();
        m_wfPage->loadedWeightingFactor.flag = 0;
    }
    return true;
}

}  // namespace Chroma
