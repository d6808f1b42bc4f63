// Entering and leaving the sync-assist page: the question that offers the
// pending apply first, the trial frequency offered to the Mode page on the
// way out, and the instrument's display and measuring modes while the page
// is shown.
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/ConfigEnums.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "settings/FormSetting.h"
#include "settings/ModePage.h"
#include "settings/SyncAssistPage.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomSpinCtrlDouble.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxSubTabButton.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

constexpr double kDefaultFrequency = 40.0;

// The field's whole text as a number, else fallback.
double NumberOr(const wxString& text, double fallback)
{
    // The whole trimmed text must be a number: " 59.94 " gives 59.94, while "59.94 Hz" gives the
    // fallback.
    double value = 0.0;
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    return !trimmed.empty() && trimmed.ToCDouble(&value) ? value : fallback;
}

// The number the text starts with, else fallback.
double LeadingNumberOr(const wxString& text, double fallback)
{
    // Takes the longest run of number characters, then shortens it from the right until it
    // converts. "59.94 Hz" gives 59.94; for "60-5" the attempts "60-5" and "60-" fail and "60" is
    // returned.
    size_t end = 0;
    while (end < text.length() && wxString("+-.0123456789").Find(text[end]) != wxNOT_FOUND)
        ++end;
    for (double value = 0.0; end > 0; --end)
        if (text.Left(end).ToCDouble(&value))
            return value;
    return fallback;
}

double Hundredths(double hz) { return Formatter::RoundToNthDecPlace(hz, 2); }

}  // namespace

bool SyncAssistPage::OnThisPage() const
{
    return m_frame.GetTabButton(FormSetting::kSettingTabId)->isSelected() &&
           m_frame.GetSubTabButton(FormSetting::kSyncAssistSubTabId)->IsSelected();
}

void SyncAssistPage::UpdateForSyncAssistTabSwitch()
{
    const double frequency =
        LeadingNumberOr(m_frame.GetModePage().GetModeControls().syncInt->GetValue(), kDefaultFrequency);
    syncAssistFreqSpin->SetValue(frequency);
    // Read back from the spin instead of taking the value just set, so that an adjustment made by
    // the control does not look like a user's change on leaving.
    syncAssistTabFreq = syncAssistFreqSpin->GetValue();
    m_frame.UpdateTemporarySetting(false);
}

bool SyncAssistPage::ConfirmToApplySettingForSyncAssist()
{
    // Both a refusal and a failed apply return false; this flag tells them apart, so it must not
    // keep a value from an earlier call.
    settingsApplyDeclined = false;
    if (!m_frame.GetApplyButton()->IsEnabled())
        return true;
    if (m_frame.ShowConfMessageWithDisable(Tr("MSG_SETTINGS_CURRENT_SETTING_CHANGED"), Tr("MSG_TITLE_SETTINGS"),
                                           true) == 4)
        return m_frame.PerformApplySettings();
    settingsApplyDeclined = true;
    return false;
}

void SyncAssistPage::ConfirmThenSetSyncAssistSetting()
{
    if (!OnThisPage())
        return;
    const double frequency = Hundredths(syncAssistFreqSpin->GetValue());
    // With an unchanged frequency a run alone is reason enough for the question.
    if (frequency == Hundredths(syncAssistTabFreq) && !syncAssistStarted)
        return;
    // Cleared before the exits below, so that a finished run leads to the question once, whatever
    // the answer.
    syncAssistStarted = false;
    const ModePage::ModeControls mode = m_frame.GetModePage().GetModeControls();
    // Nothing to offer when the Mode page already has internal sync at this frequency. The
    // fallback of -1 matches no frequency the page accepts, so an unreadable field counts as
    // different.
    if (mode.intSync->GetValue() && Hundredths(NumberOr(mode.syncInt->GetValue(), -1.0)) == frequency)
        return;
    if (m_frame.ShowConfMessageWithDisable(Tr("MSG_SETTINGS_SYNC_ASSIST_CONF_APPLY"), Tr("MSG_TITLE_SETTINGS"), true) !=
        4)
        return;
    m_frame.ButtonStatus(false, 0);
    // The next apply sends it; the instrument is not changed here.
    m_frame.applyWasEnabled = true;
    mode.intSync->SetValue(true);
    wxCommandEvent none;
    // The Mode page's handler is called directly with an empty event, so that the page follows the
    // selection made in code.
    m_frame.GetModePage().radio_SyncMode_INT_CheckedChanged(none);
    mode.syncInt->ChangeValue(CLocalePrintf("%0.2f", frequency));
    ModePage::_curSyncModeInt = frequency;
    m_frame.ButtonStatus(true, 0);
}

bool SyncAssistPage::UpdateDeviceMode(bool restore)
{
    MX_SDK::MXSDK* sdk = m_frame.Sdk();
    if (sdk == nullptr || Settings::IsBoxTypeDeviceWithoutProbeConnected)
        return false;
    // A call with restore false while another page is shown does not return here; it goes on to
    // the restoring part below.
    if (!restore && OnThisPage()) {
        // What to put back, unless the load read it already.
        if (!m_frame.loadedStateRead && !deviceModeKnown) {
            // Read into locals first: the members change only when both reads succeed, so a
            // half-read state is never put back.
            tagDisplayModes mode = DisplayMode_LvXY;
            int selection = 0;
            if (sdk->getDisplayMode(mode) == 0 && sdk->getColorFlickerMeas(selection) == 0) {
                displayMode = mode;
                colorFlickerMeas = selection;
                deviceModeKnown = true;
            }
        }
        // The second call is made only when the first returned 0.
        return sdk->setDisplayMode(DisplayMode_LvXY) == 0 && sdk->setColorFlickerMeas(1) == 0;
    }
    // Without known modes the members hold just their initial zeros, and sending those would
    // change the instrument.
    if (!m_frame.loadedStateRead && !deviceModeKnown)
        return false;
    return sdk->setDisplayMode(static_cast<tagDisplayModes>(displayMode)) == 0 &&
           sdk->setColorFlickerMeas(colorFlickerMeas) == 0;
}

}  // namespace Chroma
