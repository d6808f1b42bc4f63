// Interim parts of the settings window that its pages replace one by one:
// the results of OK, Apply, Cancel and the close box.
#include <wx/choice.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "settings/FormSetting.h"
#include "widgets/wxCustom2Button.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// A release counts only on the button it was pressed on: then it lifts the
// button and gives true; else the event goes on.
bool TakeRelease(wxCustom2Button* button, wxMouseEvent& event)
{
    if (!button->IsPressedDown()) {
        event.Skip();
        return false;
    }
    button->SetPressed(false);
    return true;
}

}  // namespace

bool FormSetting::IsOkEnabled() const { return okButton->IsEnabled(); }

void FormSetting::UpdateOkButton()
{
    const int index = deviceChoice->GetSelection();
    const bool chosen = index >= 0 && index < static_cast<int>(deviceList.size()) &&
                        deviceList[static_cast<size_t>(index)].serialNo[0] != '\0';
    okButton->SetEnabled(controlsEnabled && chosen);
}

void FormSetting::OnBtnClick(wxMouseEvent& event)
{
    wxCustom2Button* button = event.GetId() == kOkButtonId      ? okButton
                              : event.GetId() == kApplyButtonId ? applyButton
                                                                : cancelButton;
    if (button == nullptr || !TakeRelease(button, event))
        return;
    if (event.GetId() == kCancelButtonId) {
        TellMainWindowOfCancel();
        EndModal(16);
        return;
    }
    if (settingsMode == SettingsMode_Settings) {
        if (!controlsEnabled)
            return;
        if (event.GetId() == kApplyButtonId) {
            PerformApplySettings();
            return;
        }
        SwitchToSelectedProbe();
        EndModal(4);
        return;
    }
    const MX_SDK::tagMXSDK2DeviceDataExpanded chosen = SelectedRecord();
    if (!controlsEnabled || chosen.serialNo[0] == '\0')
        return;
    // The probe chosen on the Info page is already in probeNoRef.
    deviceIdRef = chosen.deviceID;
    probeSerialRef = probeNoRef == -1 ? wxString() : chosenProbeSerial;
    EndModal(4);
}

void FormSetting::OnClose(wxCloseEvent& event)
{
    if (forcedClose || !IsModal()) {
        event.Skip();
        return;
    }
    TellMainWindowOfCancel();
    EndModal(16);
}

void FormSetting::SwitchToSelectedProbe()
{
    const MX_SDK::tagMXSDK2DeviceDataExpanded chosen = SelectedRecord();
    // Only a probe of the instrument in use: another one is a connection.
    if (chosen.deviceID != connectedDeviceId) {
        probeNoRef = connectedProbeNo;
        return;
    }
    if (probeNoRef == -1 || !IsBodyProbeChanged())
        return;
    if (!ConnectToSelectedBodyProbe(probeNoRef)) {
        probeNoRef = connectedProbeNo;
        ShowErrorMessage(Tr("MSG_ERR_SETTINGS_CONNECT_DEVICE_FAIL"));
        return;
    }
    openedProbeSerial = chosenProbeSerial;
    probeSerialRef = chosenProbeSerial;
}

void FormSetting::PerformApplySettings()
{
    SwitchToSelectedProbe();
    if (FormMain* main = MainWindow()) {
        main->ApplySettings(true);
        probeNoRef = main->getSelectedProbe();
    }
}

void FormSetting::TellMainWindowOfCancel()
{
    if (settingsMode != SettingsMode_Settings)
        return;
    // A probe only looked at on the Info page is not the one in use.
    probeNoRef = connectedProbeNo;
    FormMain* main = MainWindow();
    if (main == nullptr)
        return;
    main->setSettingApplyFlag(false);
    if (deviceIdRef == m_deviceIdAtStart) {
        main->UpdateSelectedBodyProbe(probeNoRef);
        main->GetDeviceSetting();
    }
}

}  // namespace Chroma
