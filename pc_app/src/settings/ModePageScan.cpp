// The Mode page's scan button: the instrument finds the display's emission
// frequency and the internal-sync field takes it, with the sync-assist
// page's colour patch shown meanwhile.
#include <wx/event.h>

#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/MainTab.h"
#include "core/Settings.h"
#include "settings/FormSetting.h"
#include "settings/ModePage.h"
#include "settings/SettingsHost.h"
#include "settings/SyncAssistPage.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxScanButton.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

constexpr double kDefaultFrequency = 40.0;

// The field's whole text as a number, else the default frequency.
double FieldHz(const wxString& text)
{
    double value = 0.0;
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    // The whole text must be a number: " 60.5 " gives 60.5, while "60Hz" and an empty field give
    // 40.
    return !trimmed.empty() && trimmed.ToCDouble(&value) ? value : kDefaultFrequency;
}

}  // namespace

// Wraps the scan: the controls, the internal-sync label and the close button are off before it
// starts, and the last two come back here however it ends. The remaining controls are restored by
// ScanEmissionFrequency on each of its exits.
void ModePage::OnScan_Click(wxMouseEvent& event)
{
    if (!scanButton->IsPressedDown()) {
        event.Skip();
        return;
    }
    scanButton->SetPressed(false);
    m_frame.ButtonStatus(false, 0);
    EnableSyncModeIntLabel(false);
    m_frame.EnableCloseButton(false);
    ColorWindowControlPanel* patch = m_frame.GetSyncAssistPage().GetColorWindowPanel();
    patch->ShowColorWindow(true);
    // The patch is shown but can't be operated during the scan.
    patch->EnableColorWindow(false);
    ScanEmissionFrequency();
    EnableSyncModeIntLabel(true);
    m_frame.EnableCloseButton(true);
}

// Runs in the order confirm, zero calibration, measure, take the value. Each return must first
// call ButtonStatus(true, 0), since the caller doesn't.
void ModePage::ScanEmissionFrequency()
{
    ColorWindowControlPanel* patch = m_frame.GetSyncAssistPage().GetColorWindowPanel();
    // The question restores the controls when it closes; the scan keeps
    // them off.
    if (m_frame.ShowConfMessageWithDisable(Tr("MSG_SETTINGS_START_SCAN"), Tr("MSG_SETTINGS_START_SCAN_TITLE"), true) !=
        4) {
        patch->CloseColorWindow();
        m_frame.ButtonStatus(true, 0);
        m_frame.setDisableBtnApply();
        return;
    }
    m_frame.ButtonStatus(false, 0);
    MX_SDK::MXSDK* sdk = m_frame.Sdk();
    // Calibration is requested only if the probe lacks it, and is skipped for a box without a
    // probe.
    if (!sdk->isProbeZeroCalibrated() && !Settings::IsBoxTypeDeviceWithoutProbeConnected &&
        !m_frame.PerformZeroCal(false)) {
        m_frame.ButtonStatus(true, 0);
        // The patch stays open for another try; the user can close it.
        patch->EnableColorWindow(true);
        return;
    }
    YieldEvents(YieldForm::AllButThread);
    // The task writes to these two locals by reference, so this function must not go on before it
    // has finished.
    double frequency = -1.0;
    int code = 0;
    SettingsHost* main = m_frame.MainWindow();
    if (main != nullptr)
        main->SetMeasurementShutter(ShutterMode::Open);
    scanRunning = true;
    const int result = RunAsyncAndYieldWhileWaiting(
        [sdk, &frequency, &code] { return sdk->getDetectedEmissionFrequency(frequency, code); });
    scanRunning = false;
    // Shutter and patch are closed before the result is examined, so a failed scan leaves neither
    // open.
    if (main != nullptr)
        main->SetMeasurementShutter(ShutterMode::Close);
    patch->CloseColorWindow();

    if (result != 0) {
        if (result == kScanFailed)
            m_frame.ShowErrorMessage(Tr("MSG_SETTINGS_SCAN_FAIL"));
        else
            m_frame.ShowSdkError(result);
        m_frame.ButtonStatus(true, 0);
        m_frame.setDisableBtnApply();
        return;
    }
    // Both values are read through the field, so they compare at its two decimals. If it shows
    // 59.94 and the scan finds 59.9412, the new text is again 59.94 and the Apply button is not
    // enabled.
    const double before = FieldHz(syncIntText->GetValue());
    syncIntText->ChangeValue(CLocalePrintf("%.2F", Formatter::RoundToNthDecPlace(frequency, 2)));
    const double after = FieldHz(syncIntText->GetValue());
    // These codes only add a message; the frequency is still taken.
    if (code == 8 || code == 9)
        m_frame.ShowErrorMessage(Tr("MSG_SETTINGS_SCAN_ERR_NO_PERIODICITY"));
    _curSyncModeInt = after;
    m_frame.ButtonStatus(true, 0);
    if (before != after)
        m_frame.GetApplyButton()->SetEnabled(true);
    m_frame.setDisableBtnApply();
}

}  // namespace Chroma
