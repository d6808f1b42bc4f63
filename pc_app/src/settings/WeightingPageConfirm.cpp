// Reconciling the weighting factor with the instrument: the question
// before an apply of a user profile whose file was not loaded, and what a
// close without an apply puts back.
#include "core/AppConfig.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "settings/FormSetting.h"
#include "settings/WeightingPage.h"
#include "widgets/wxCustomTextCtrl.h"

namespace Chroma {

namespace {

// The function of the same name in WeightingPage.cpp sits in an unnamed namespace and cannot be
// reached from here.
wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

}  // namespace

bool WeightingPage::ConfirmWeightingFactorChoice()
{
    MX_SDK::MXSDK* sdk = m_frame.Sdk();
    const bool loadedHere = wfFileSelected && wfFileLoaded;
    bool ask = false;
    // With a user profile on the instrument, a field that names the wrapper's loaded file needs no
    // question. With the original one there, an empty field asks in any case, and a named file
    // asks unless it was loaded or applied.
    if (wfUserSelected && wfCustomOnDevice)
        ask = wfPreviewPathText->GetValue() != sdk->GetLoadedWFFilename() && !loadedHere && !settingsApplied;
    else if (wfUserSelected)
        ask = wfPreviewPathText->GetValue().empty() || (!settingsApplied && !loadedHere);
    // A result of 4 is the one that counts as agreement. Only a user choice can ask, so this
    // return never skips the switch to the original profile below.
    if (ask)
        return m_frame.ShowConfMessageWithDisable(Tr("MSG_SETTINGS_JEITA_CONF_FILE_NOT_LOADED"),
                                                  Tr("MSG_TITLE_SETTINGS"), true) == 4;
    if (!wfUserSelected) {
        sdk->SetOriginalFSF();
        loadedWeightingFactor.flag = 0;
    }
    return true;
}

bool WeightingPage::RestoreDeviceWeightingFactor()
{
    MX_SDK::MXSDK* sdk = m_frame.Sdk();
    const MX_SDK::WeightingFactorData& wf = currentWeightingFactor;
    // A refused restore leaves the profile of this window on the
    // instrument: the user has to know.
    if (sdk->SetCustomFSF(wf.startFrequency, wf.endFrequency, wf.step, wf.pointCount, wf.gain, wf.phase) != 0)
        m_frame.ShowErrorMessage(Tr("MSG_SETTINGS_JEITA_ERR_SDK_SET_FLICKER_DATA"));
    // True after a refusal as well, so a failed restore does not keep the window open.
    return true;
}

bool WeightingPage::ConfirmJEITASettings()
{
    MX_SDK::MXSDK* sdk = m_frame.Sdk();
    if (sdk == nullptr)
        return true;
    auto ask = [this](const char* key) {
        return m_frame.ShowConfMessageWithDisable(Tr(key), Tr("MSG_TITLE_SETTINGS"), true) == 4;
    };
    const bool attempted = wfFileSelected;
    const bool loaded = wfFileLoaded;
    if (wfCustomOnDevice && wfUserSelected) {
        // The last applied file is the one the wrapper has loaded, so there is nothing to undo.
        if (wfAppliedPath == sdk->GetLoadedWFFilename())
            return true;
        if (!attempted)
            return settingsApplied || ask("MSG_SETTINGS_JEITA_CONF_FILE_NOT_LOADED");
        if (loaded) {
            if (settingsApplied)
                return true;
            if (!ask("MSG_SETTINGS_JEITA_CONF_REVERT_SETTING"))
                return false;
            wfRevertConfirmed = true;
            return RestoreDeviceWeightingFactor();
        }
        // The attempted load failed, so the old profile goes back without a question.
        return settingsApplied || RestoreDeviceWeightingFactor();
    }
    if (wfCustomOnDevice)
        return RestoreDeviceWeightingFactor();
    if (wfUserSelected) {
        const bool named = !wfPreviewPathText->GetValue().empty();
        // The instrument started with the original profile, so undoing means selecting that one:
        // after a question if the file was loaded, silently if its load failed. The stored choice
        // is reset only in the first case.
        if (named && !settingsApplied) {
            if (!attempted)
                return ask("MSG_SETTINGS_JEITA_CONF_FILE_NOT_LOADED");
            if (loaded) {
                if (!ask("MSG_SETTINGS_JEITA_CONF_REVERT_SETTING"))
                    return false;
                SettingsWindowConfig config = AppConfig::GetSettingsWindowConfig();
                config.SetWeightingFactorSetting("DEFAULT");
                AppConfig::SetSettingsWindowConfig(config);
                sdk->SetOriginalFSF();
                return true;
            }
            sdk->SetOriginalFSF();
        }
        return true;
    }
    sdk->SetOriginalFSF();
    return true;
}

}  // namespace Chroma
