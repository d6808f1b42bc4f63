#include "mainwindow/FormMain.h"

#include <chrono>
#include <cstring>
#include <future>
#include <memory>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CatalogFormat.h"
#include "core/ConstData.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "platform/WxObjcIF.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

namespace {

FormMain::DeviceChoice& CurrentChoice()
{
    static FormMain::DeviceChoice choice;
    return choice;
}

void YieldWithoutThreadEvents()
{
    const long categories = wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_THREAD;
    if (wxEventLoopBase* active = wxEventLoopBase::GetActive()) {
        active->YieldFor(categories);
        return;
    }
    // Start-up runs before the main loop.
    std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
    loop->YieldFor(categories);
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

FormMain::FormMain(MX_SDK::MXSDK& sdk, const wxString& version, const wxSize& size)
    : wxCustomFrame(nullptr, wxID_ANY, wxGetTranslation("OVERALL_TITLE"), wxDefaultPosition, size,
                    wxDEFAULT_FRAME_STYLE, "frame"),
      m_sdk(sdk),
      m_version(version)
{
    SetBackgroundColour(_CustomColor::Black);
    auto* panel = new wxPanel(this, wxID_ANY);
    panel->SetBackgroundColour(_CustomColor::Black);
    m_deviceTypeLabel = new wxStaticText(panel, wxID_ANY, wxString());
    m_deviceSerialLabel = new wxStaticText(panel, wxID_ANY, wxString());
    for (wxStaticText* label : {m_deviceTypeLabel, m_deviceSerialLabel}) {
        label->SetFont(_Fonts::font_lrg_unit);
        label->SetForegroundColour(_CustomColor::White);
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddStretchSpacer();
    column->Add(m_deviceTypeLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    column->Add(m_deviceSerialLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    column->AddStretchSpacer();
    panel->SetSizer(column);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    SetSizer(frameSizer);

    CreateApplicationMenu();
    Bind(wxEVT_CLOSE_WINDOW, &FormMain::OnCloseWindow, this);
    Bind(wxEVT_MENU, &FormMain::OnMenu, this, wxID_ABOUT);
    Bind(wxEVT_MENU, &FormMain::OnMenu, this, wxID_EXIT);
    WxObjcIF::SetupUSBNotifications(this);
}

FormMain::~FormMain() { ReleaseEventTarget(); }

bool FormMain::Destroy()
{
    // A worker's event must not reach a window on its way out.
    ReleaseEventTarget();
    return wxCustomFrame::Destroy();
}

void FormMain::ReleaseEventTarget()
{
    wxEvtHandler* self = this;
    MX_SDK::MXSDK::_pFrame.compare_exchange_strong(self, nullptr);
}

void FormMain::RunWhileProcessingEvents(const std::function<void()>& work)
{
    std::future<void> task = std::async(std::launch::async, work);
    while (task.wait_for(std::chrono::milliseconds(70)) != std::future_status::ready)
        YieldWithoutThreadEvents();
    task.get();
}

bool FormMain::SelectDeviceOnStartup()
{
    std::vector<Device> bodies, probes;
    size_t count = 0;
    RunWhileProcessingEvents([&] {
        Settings::WriteToConfigFile("REMOTE_MODE_ON");
        Settings::RemoveOldConfigFiles();
        if (m_sdk.GetAllDevices(bodies, probes, count) != 0)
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
    if (!chosen) {
        // The instruments the search left in remote mode are let go.
        Settings::WriteToConfigFile("");
        RunWhileProcessingEvents([&] {
            std::vector<Device> ignoredBodies, ignoredProbes;
            size_t ignored = 0;
            m_sdk.GetAllDevices(ignoredBodies, ignoredProbes, ignored);
        });
        return false;
    }

    int rc = 0;
    RunWhileProcessingEvents([&] { rc = m_sdk.Open(deviceId, probeNo); });
    if (rc == 403)  // already open
        rc = 0;
    if (rc != 0) {
        ShowErrorMessage(wxGetTranslation("MSG_FAILED_TO_CONNECT"), wxGetTranslation("MSG_TITLE_APP"));
        return false;
    }
    wxString serial;
    if (m_sdk.getMxSerialNo(serial) != 0)
        return false;
    m_selectedDeviceId = deviceId;
    m_selectedBodyProbeNo = probeNo;
    m_currentSerial = serial;
    m_lastConnectedSerial = serial;
    return true;
}

bool FormMain::OnLoadMain()
{
    MX_SDK::MXSDK::_pFrame = this;
    wxString type, serial;
    if (m_sdk.getMxType(type) != 0 || m_sdk.getMxSerialNo(serial) != 0)
        return false;
    m_deviceTypeLabel->SetLabel(CatalogFormat::FormatText("STATUS_DEVICE_TYPE_LABEL", type));
    m_deviceSerialLabel->SetLabel(CatalogFormat::FormatText("STATUS_DEVICE_SERIAL_NO_LABEL", serial));
    Layout();
    wxLog::EnableLogging(false);
    return true;
}

wxString FormMain::GetDeviceTypeLabel() const { return m_deviceTypeLabel->GetLabel(); }

wxString FormMain::GetDeviceSerialLabel() const { return m_deviceSerialLabel->GetLabel(); }

void FormMain::ShowErrorMessage(const wxString& message, const wxString& title)
{
    wxCustomMessageBox box(this, message, title, IconType::Caution, wxGetTranslation("MSG_CONF_OK"), wxString(),
                           wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    ShowMessage(box);
}

void FormMain::OnMenu(wxCommandEvent& event)
{
    if (event.GetId() == wxID_EXIT) {
        Close();
        return;
    }
    // About: the program's version.
    wxCustomMessageBox box(this, wxGetTranslation("ABOUT_VERSION") + m_version, wxGetTranslation("ABOUT_TITLE"),
                           IconType::Information, wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                           wxCAPTION | wxSTAY_ON_TOP);
    ShowMessage(box);
}

void FormMain::OnCloseWindow(wxCloseEvent&)
{
    ReleaseEventTarget();
    m_sdk.Close(false, false, false);
    Destroy();
}

}  // namespace Chroma
