// Checking the window's settings before they are applied: each refused
// value is said with its bounds, the user's text stays as typed and nothing
// is sent.
#include <cstring>

#include <wx/choice.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/ProbeSetting.h"
#include "settings/FormSetting.h"
#include "settings/SettingsHost.h"
#include "settings/WeightingPage.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// The text read whole as a number in the program's "." form.
bool ReadNumber(const wxString& text, double& value)
{
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    return !trimmed.empty() && trimmed.ToCDouble(&value);
}

}  // namespace

bool FormSetting::ValidateSettings(ProbeSetting& setting)
{
    flickerCircuitChosen = circuitAdcRadio->GetValue();
    if (!ConfirmWeightingFactorChoice())
        return false;
    setting.weightingFactor = m_wfPage->loadedWeightingFactor;

    SettingsHost* main = MainWindow();
    const bool fmaFlicker = main != nullptr && main->GetSelectedTab() == MainTabFMA && flickerCircuitChosen;
    if (syncNtscRadio->GetValue()) {
        setting.syncMode = 0;
    } else if (syncPalRadio->GetValue()) {
        setting.syncMode = 1;
    } else if (syncUnivRadio->GetValue()) {
        setting.syncMode = 3;
    } else if (syncIntRadio->GetValue()) {
        double value = 0.0;
        if (!ReadNumber(syncIntText->GetValue(), value)) {
            ShowErrorMessage(Tr("MSG_ERR_SETTINGS_INT_INVALID_NUMBER"));
            return false;
        }
        const double highest = fmaFlicker ? 130.0 : 240.0;
        if (value < 0.5 || value > highest) {
            ShowErrorMessage(CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_INT_INVALID_RANGE", 0.5, highest));
            return false;
        }
        setting.syncMode = 4;
        setting.syncValue = value;
        _curSyncModeInt = value;
    } else if (syncManualRadio->GetValue()) {
        double value = 0.0;
        if (!ReadNumber(syncManText->GetValue(), value)) {
            ShowErrorMessage(Tr("MSG_ERR_SETTINGS_MAN_INVALID_NUMBER"));
            return false;
        }
        const double lowest = fmaFlicker ? 7.7 : 4.0;
        if (value < lowest || value > 4000.0) {
            ShowErrorMessage(CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_MAN_INVALID_RANGE", lowest, 4000.0));
            return false;
        }
        setting.syncMode = 5;
        setting.syncValue = value;
        _curSyncModeMan = value;
    } else {
        setting.syncMode = 2;
        setting.syncValue = 0.0;
        setting.extVoltage = extVoltageChoice->GetSelection();
    }
    loadedSyncValue = setting.syncValue;

    setting.memoryChannelNo = memChannelChoice->GetSelection();
    loadedMemoryChannel = setting.memoryChannelNo;
    const int chosenId = chIdChoice->GetSelection();
    const wxString list = chosenId == wxNOT_FOUND ? wxString() : chIdChoice->GetString(static_cast<unsigned>(chosenId));
    // A list the instrument cannot hold is refused by the record, never cut.
    setting.SetMultiChannelList(list.mb_str());
    setting.multiChannelEnabled = autoChCheck->GetValue();
    setting.channelInterpolation = interpolateCheck->GetValue() ? 1 : 0;
    const int colourIndex = refColorChoice->GetSelection();
    const auto colour = refColorToDisplayCode.find(colourIndex);
    setting.calibColor = colour == refColorToDisplayCode.end() ? 0 : colour->second;
    const auto paired = displayCodeToRefColor.find(setting.calibColor);
    setting.calibColorChannel = paired == displayCodeToRefColor.end() ? 0 : paired->second;
    setting.settingsTabId = idSettingTab;
    setting.useMultiChannelRange = chosenId != wxNOT_FOUND && chosenId == chRangeItemIndex;
    if (setting.useMultiChannelRange) {
        setting.multiChannelRangeFrom = chRangeFirst;
        setting.multiChannelRangeTo = chRangeLast;
    }

    setting.averagingMode = aveSlowRadio->GetValue()      ? 0
                            : aveFastRadio->GetValue()    ? 1
                            : aveAutoRadio->GetValue()    ? 3
                            : aveLtdAutoRadio->GetValue() ? 2
                                                          : 1;
    long times = 0;
    if (!aveTimesText->GetValue().ToLong(&times, 10)) {
        ShowErrorMessage(Tr("MSG_ERR_SETTINGS_AVE_TIME_INVALID_NUMBER"));
        return false;
    }
    if (!Settings::IsBoxTypeDeviceWithoutProbeConnected && (times < 1 || times > 20)) {
        ShowErrorMessage(CatalogFormat::FormatTwoInts("MSG_ERR_SETTINGS_AVE_TIME_INVALID_RANGE", 1, 20));
        return false;
    }
    setting.averagingTimes = static_cast<int>(times);
    loadedAveragingTimes = setting.averagingTimes;

    if (Settings::BrightnessUnitEnabled && brightnessFLRadio != nullptr)
        setting.brightnessUnit = brightnessFLRadio->GetValue() ? 0 : 1;
    setting.integrationMode = integrationFullRadio->GetValue() ? 0 : 1;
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
