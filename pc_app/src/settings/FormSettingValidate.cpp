// Checking the window's settings before they are applied: each refused
// value is said with its bounds, the user's text stays as typed and nothing
// is sent.
#include "core/ProbeSetting.h"
#include "core/Settings.h"
#include "settings/FormSetting.h"
#include "settings/InfoPage.h"
#include "settings/ModePage.h"
#include "settings/SettingsHost.h"
#include "settings/WeightingPage.h"

namespace Chroma {

bool FormSetting::ValidateSettings(ProbeSetting& setting)
{
    flickerCircuitChosen = m_modePage->IsFlickerCircuitChosen();
    if (!m_wfPage->ConfirmWeightingFactorChoice())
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

}  // namespace Chroma
