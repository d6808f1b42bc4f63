// Start-up, load and closing in their least form: the device-selection,
// load and closing issues replace them.
#include <cstring>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxDeviceInfoPanel.h"

namespace Chroma {

namespace {

FormMain::DeviceChoice& CurrentChoice()
{
    static FormMain::DeviceChoice choice;
    return choice;
}

}  // namespace

bool FormMain::ChooseFirstDevice(const std::vector<Device>& bodies, const std::vector<Device>& probes,
                                 long long& deviceId, int& probeNo)
{
    if (bodies.empty())
        return false;
    const Device& body = bodies.front();
    deviceId = body.deviceID;
    probeNo = -1;
    for (const Device& probe : probes) {
        if (std::strncmp(probe.parentSerialNo, body.serialNo, sizeof body.serialNo) == 0) {
            probeNo = probe.probeNo;
            break;
        }
    }
    return true;
}

FormMain::DeviceChoice FormMain::SetDeviceChoice(DeviceChoice choice)
{
    DeviceChoice previous = std::move(CurrentChoice());
    CurrentChoice() = std::move(choice);
    return previous;
}

bool FormMain::SelectDeviceOnStartup()
{
    isSelectingDeviceOnStartup = true;
    std::vector<Device> bodies, probes;
    size_t count = 0;
    RunAsyncAndYieldWhileWaiting([&] {
        Settings::WriteToConfigFile("REMOTE_MODE_ON");
        Settings::RemoveOldConfigFiles();
        if (sdk->GetAllDevices(bodies, probes, count) != 0)
            count = 0;
    });
    if (count == 0) {
        wxCustomMessageBox box(this, wxGetTranslation("MSG_ERR_APP_NO_DEVICE"), wxGetTranslation("MSG_TITLE_APP"),
                               IconType::Caution, wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                               wxCAPTION | wxSTAY_ON_TOP);
        ShowMessage(box);
    }

    long long deviceId = -1;
    int probeNo = -1;
    const DeviceChoice choice = CurrentChoice();
    const bool chosen =
        choice ? choice(bodies, probes, deviceId, probeNo) : ChooseFirstDevice(bodies, probes, deviceId, probeNo);
    m_startupChoiceCancelled = !chosen && count > 0;
    isSelectingDeviceOnStartup = false;
    if (!chosen) {
        // The instruments the search left in remote mode are let go.
        Settings::WriteToConfigFile("");
        RunAsyncAndYieldWhileWaiting([&] {
            std::vector<Device> ignoredBodies, ignoredProbes;
            size_t ignored = 0;
            sdk->GetAllDevices(ignoredBodies, ignoredProbes, ignored);
        });
        return false;
    }

    int rc = 0;
    RunAsyncAndYieldWhileWaiting([&] { rc = sdk->Open(deviceId, probeNo); });
    if (rc == 403)  // already open
        rc = 0;
    if (rc != 0) {
        ShowErrorMessage(wxGetTranslation("MSG_FAILED_TO_CONNECT"), wxGetTranslation("MSG_TITLE_APP"));
        return false;
    }
    wxString serial;
    if (sdk->getMxSerialNo(serial) != 0)
        return false;
    // Location ids stay below 2^31, so the cut is exact.
    selectedDeviceId = static_cast<int>(deviceId);
    selectedBodyProbeNo = probeNo;
    currentSerial = serial;
    lastConnectedSerial = serial;
    return true;
}

bool FormMain::OnLoadMain()
{
    MX_SDK::MXSDK::_pFrame = this;
    wxString type, serial;
    if (sdk->getMxType(type) != 0 || sdk->getMxSerialNo(serial) != 0)
        return false;
    m_deviceTypeText = CatalogFormat::FormatText("STATUS_DEVICE_TYPE_LABEL", type);
    m_deviceSerialText = CatalogFormat::FormatText("STATUS_DEVICE_SERIAL_NO_LABEL", serial);
    deviceInfoPanel->SetDeviceTypeLabel(m_deviceTypeText);
    deviceInfoPanel->SetDeviceSerialNoLabel(m_deviceSerialText);
    wxLog::EnableLogging(false);
    return true;
}

void FormMain::ShowErrorMessage(const wxString& message, const wxString& title)
{
    wxCustomMessageBox box(GetTopWindow(), message, title, IconType::Caution, wxGetTranslation("MSG_CONF_OK"),
                           wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    ShowMessage(box);
}

void FormMain::OnAboutMenu(wxCommandEvent&)
{
    // The program's version.
    wxCustomMessageBox box(this, wxGetTranslation("ABOUT_VERSION") + versionText, wxGetTranslation("ABOUT_TITLE"),
                           IconType::Information, wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                           wxCAPTION | wxSTAY_ON_TOP);
    ShowMessage(box);
}

void FormMain::OnWindow_Close(wxCloseEvent&)
{
    ReleaseEventTarget();
    // No thread may still use the wrapper once it is closed and deleted.
    WaitForRunningThreads();
    sdk->Close(false, false, false);
    Destroy();
}

}  // namespace Chroma
