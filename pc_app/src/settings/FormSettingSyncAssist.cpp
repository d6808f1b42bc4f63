// The window's side of the sync-assist page: the questions of entering and
// leaving it, the instrument's modes while it is shown, and the Mode page's
// scan button, which has the instrument find the display's emission
// frequency.
#include <cmath>
#include <type_traits>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/ConfigEnums.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/MainTab.h"
#include "core/Settings.h"
#include "graphs/TrendGraph.h"
#include "settings/FormSetting.h"
#include "settings/ModePage.h"
#include "settings/SettingsHost.h"
#include "settings/SyncAssistPage.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/GuiStyle.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomBar.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomIntegerValidator.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomSpinCtrlDouble.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxGridPanel.h"
#include "widgets/wxScanButton.h"
#include "widgets/wxSubTabButton.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

constexpr double kDefaultFrequency = 40.0;

// The field's whole text as a number, else fallback.
double NumberOr(const wxString& text, double fallback)
{
    // ToCDouble expects a point as the decimal mark whatever the user's locale, and it succeeds
    // only when the whole text is a number. So " 59.94 " gives 59.94, while "59.94 Hz", "59,94"
    // and an empty field give the fallback.
    double value = 0.0;
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    return !trimmed.empty() && trimmed.ToCDouble(&value) ? value : fallback;
}

// The number the text starts with, else fallback.
double LeadingNumberOr(const wxString& text, double fallback)
{
    // Takes the longest opening run of signs, points and digits, then drops characters from its
    // end until the rest converts. "59.94Hz" gives 59.94 at once; "60.0.1" fails at six and five
    // characters and gives 60.0 at four. Text with no such run gives the fallback.
    size_t end = 0;
    while (end < text.length() && wxString("+-.0123456789").Find(text[end]) != wxNOT_FOUND)
        ++end;
    for (double value = 0.0; end > 0; --end)
        if (text.Left(end).ToCDouble(&value))
            return value;
    return fallback;
}

// Frequencies are compared at the two decimals the Mode page's field is written with. Without this
// a spin value of 59.944 would differ from its own text "59.94".
double Hundredths(double hz) { return Formatter::RoundToNthDecPlace(hz, 2); }

// An apply that reports no result counts as done.
template <typename Result>
bool Applied(FormSetting& form, Result (FormSetting::*apply)())
{
    // The test has to be made at compile time: with a void Result the other branch would return a
    // void expression from a bool function, which does not compile.
    if constexpr (std::is_void_v<Result>) {
        (form.*apply)();
        return true;
    } else {
        return (form.*apply)();
    }
}

}  // namespace

std::atomic<double> FormSetting::_syncAssistFrequency{40.0};

// ---- construction ----

// ---- entering and leaving the page ----

void FormSetting::UpdateForSyncAssistTabSwitch()
{
    const double frequency = LeadingNumberOr(m_modePage->GetModeControls().syncInt->GetValue(), kDefaultFrequency);
    m_syncAssistPage->GetSyncAssistFreqSpin()->SetValue(frequency);
    // Read back from the control and not taken from frequency, so the value
    // ConfirmThenSetSyncAssistSetting compares with later is the one the control really held on
    // entry.
    m_syncAssistPage->syncAssistTabFreq = m_syncAssistPage->GetSyncAssistFreqSpin()->GetValue();
    UpdateTemporarySetting(false);
}

bool FormSetting::ConfirmToApplySettingForSyncAssist()
{
    // Cleared first, so after a false result the flag tells the two reasons apart: true when the
    // user refused, false when the apply itself did not succeed.
    settingsApplyDeclined = false;
    if (!applyButton->IsEnabled())
        return true;
    if (ShowConfMessageWithDisable(Tr("MSG_SETTINGS_CURRENT_SETTING_CHANGED"), Tr("MSG_TITLE_SETTINGS"), true) == 4)
        return Applied(*this, &FormSetting::PerformApplySettings);
    settingsApplyDeclined = true;
    return false;
}

void FormSetting::ConfirmThenSetSyncAssistSetting()
{
    // Both buttons must still show the page as selected, so this has to be called before the
    // selection moves away from it.
    if (!settingTabButton->isSelected() || !syncAssistSubTabButton->IsSelected())
        return;
    const double frequency = Hundredths(m_syncAssistPage->GetSyncAssistFreqSpin()->GetValue());
    // Nothing to ask when the spin still holds the entry value and no run was started. After a run
    // the question is considered even for an unchanged frequency.
    if (frequency == Hundredths(m_syncAssistPage->syncAssistTabFreq) && !m_syncAssistPage->syncAssistStarted)
        return;
    // Cleared before the remaining returns, so a refused question is not asked again for the same
    // run.
    m_syncAssistPage->syncAssistStarted = false;
    const ModePage::ModeControls mode = m_modePage->GetModeControls();
    // The Mode page already holds this choice. The fallback of -1.0 keeps an unreadable field from
    // matching a positive frequency, so the question is still asked in that case.
    if (mode.intSync->GetValue() && Hundredths(NumberOr(mode.syncInt->GetValue(), -1.0)) == frequency)
        return;
    if (ShowConfMessageWithDisable(Tr("MSG_SETTINGS_SYNC_ASSIST_CONF_APPLY"), Tr("MSG_TITLE_SETTINGS"), true) != 4)
        return;
    ButtonStatus(false, 0);
    // The next apply sends it; the instrument is not changed here.
    applyWasEnabled = true;
    // The radio is set first and its handler then called directly with an empty event, so that the
    // Mode page follows the change as it would a click. The frequency is written after that, so
    // the handler cannot replace it.
    mode.intSync->SetValue(true);
    wxCommandEvent none;
    m_modePage->radio_SyncMode_INT_CheckedChanged(none);
    mode.syncInt->ChangeValue(CLocalePrintf("%0.2f", frequency));
    _curSyncModeInt = frequency;
    ButtonStatus(true, 0);
}

bool FormSetting::UpdateDeviceMode(bool restore)
{
    if (sdk == nullptr || Settings::IsBoxTypeDeviceWithoutProbeConnected)
        return false;
    const bool onPage = settingTabButton->isSelected() && syncAssistSubTabButton->IsSelected();
    // The modes found before the page took over are read once. With deviceModeKnown set, a second
    // call does not read back the page's own LvXY and 1 and take them for the modes to restore.
    if (!restore && onPage) {
        // What to put back, unless the load read it already.
        if (!loadedStateRead && !deviceModeKnown) {
            tagDisplayModes mode = DisplayMode_LvXY;
            int selection = 0;
            // Both reads must succeed before either value is kept, so the remembered pair always
            // belongs together. A failed read does not stop the page's modes from being set below.
            if (sdk->getDisplayMode(mode) == 0 && sdk->getColorFlickerMeas(selection) == 0) {
                displayMode = mode;
                colorFlickerMeas = selection;
                deviceModeKnown = true;
            }
        }
        return sdk->setDisplayMode(DisplayMode_LvXY) == 0 && sdk->setColorFlickerMeas(1) == 0;
    }
    // With neither the load nor an earlier call having read the modes, the members hold nothing
    // worth sending, so the instrument is left as it is.
    if (!loadedStateRead && !deviceModeKnown)
        return false;
    return sdk->setDisplayMode(static_cast<tagDisplayModes>(displayMode)) == 0 &&
           sdk->setColorFlickerMeas(colorFlickerMeas) == 0;
}

// ---- the emission-frequency scan ----

void FormSetting::OnScan_Click(wxMouseEvent& event)
{
    wxScanButton* scanButton = m_modePage->GetModeControls().scan;
    if (!scanButton->IsPressedDown()) {
        event.Skip();
        return;
    }
    scanButton->SetPressed(false);
    // The controls go off before the scan because events are still dispatched while it runs.
    // ScanEmissionFrequency returns only when the question, the calibration and the scan are over,
    // so the two calls after it cover all its ways out.
    ButtonStatus(false, 0);
    m_modePage->EnableSyncModeIntLabel(false);
    EnableCloseButton(false);
    m_syncAssistPage->GetColorWindowPanel()->ShowColorWindow(true);
    m_syncAssistPage->GetColorWindowPanel()->EnableColorWindow(false);
    ScanEmissionFrequency();
    m_modePage->EnableSyncModeIntLabel(true);
    EnableCloseButton(true);
}

void FormSetting::ScanEmissionFrequency()
{
    // The question restores the controls when it closes; the scan keeps
    // them off.
    if (ShowConfMessageWithDisable(Tr("MSG_SETTINGS_START_SCAN"), Tr("MSG_SETTINGS_START_SCAN_TITLE"), true) != 4) {
        m_syncAssistPage->GetColorWindowPanel()->CloseColorWindow();
        ButtonStatus(true, 0);
        setDisableBtnApply();
        return;
    }
    ButtonStatus(false, 0);
    // The calibration is tried only for a probe that reports none, and not for a box instrument
    // without a probe. The scan goes ahead only if it succeeds.
    if (!sdk->isProbeZeroCalibrated() && !Settings::IsBoxTypeDeviceWithoutProbeConnected && !PerformZeroCal(false)) {
        ButtonStatus(true, 0);
        // The patch stays open for another try; the user can close it.
        m_syncAssistPage->GetColorWindowPanel()->EnableColorWindow(true);
        return;
    }
    YieldEvents(YieldForm::AllButThread);
    double frequency = -1.0;
    int code = 0;
    SettingsHost* main = MainWindow();
    if (main != nullptr)
        main->SetMeasurementShutter(ShutterMode::Open);
    // Set just for the wait, during which this window's handlers can run and may need to know that
    // the instrument is busy.
    scanRunning = true;
    MX_SDK::MXSDK* wrapper = sdk;
    // The worker writes frequency and code through references to this function's locals. That
    // holds only because the call does not return before the worker has finished.
    const int result = RunAsyncAndYieldWhileWaiting(
        [wrapper, &frequency, &code] { return wrapper->getDetectedEmissionFrequency(frequency, code); });
    scanRunning = false;
    // The shutter and the patch are closed before the result is looked at, so a failed scan leaves
    // neither open.
    if (main != nullptr)
        main->SetMeasurementShutter(ShutterMode::Close);
    m_syncAssistPage->GetColorWindowPanel()->CloseColorWindow();

    if (result != 0) {
        if (result == kScanFailed)
            ShowErrorMessage(Tr("MSG_SETTINGS_SCAN_FAIL"));
        else
            ShowSdkError(result);
        ButtonStatus(true, 0);
        setDisableBtnApply();
        return;
    }
    wxCustomTextCtrl* syncIntText = m_modePage->GetModeControls().syncInt;
    // Before and after are both parsed from the field's text, so a change too small to show does
    // not count: a field of "60.00" and a scan of 60.004 leave the two equal.
    const double before = NumberOr(syncIntText->GetValue(), kDefaultFrequency);
    syncIntText->ChangeValue(CLocalePrintf("%.2F", Hundredths(frequency)));
    const double after = NumberOr(syncIntText->GetValue(), kDefaultFrequency);
    // With these codes the call still succeeded, so the message is shown but the frequency stays
    // in the field and is taken over below.
    if (code == 8 || code == 9)
        ShowErrorMessage(Tr("MSG_SETTINGS_SCAN_ERR_NO_PERIODICITY"));
    _curSyncModeInt = after;
    ButtonStatus(true, 0);
    // Comes after ButtonStatus, which sets the controls as a whole, so that a changed frequency
    // can be applied.
    if (before != after)
        applyButton->SetEnabled(true);
    setDisableBtnApply();
}

// ---- parameters ----

// ---- the run ----

}  // namespace Chroma
