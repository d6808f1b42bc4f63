// Interim parts of the settings window that its pages replace one by one:
// the list of bodies and probes on the Info page and its selection, the
// device list's update and the expected probe-list reply, loading and
// enabling, and the results of OK, Apply, Cancel, the close box and a
// forced close.
#include <cstdint>
#include <cstring>
#include <string>

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "settings/FormSetting.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomBar.h"

namespace Chroma {

namespace {

using MX_SDK::kBodyWithProbePorts;
using MX_SDK::SerialBytes;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// The device id as the settings window writes it: eight hex digits when it
// fits in 32 bits, sixteen otherwise.
wxString DeviceIdText(long long id)
{
    constexpr long long k32 = 1LL << 32;
    if (id >= -k32 && id < k32)
        return wxString::Format("0x%08lx", static_cast<unsigned long>(static_cast<std::uint32_t>(id)));
    return wxString::Format("0x%016llx", static_cast<unsigned long long>(id));
}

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

bool FormSetting::s_loadSettingResult = true;

void FormSetting::InitializeInterimInfoPage(wxPanel* page)
{
    auto* caption = new wxStaticText(page, wxID_ANY, Tr("SETTINGS_MX_INFO_LABEL"));
    caption->SetForegroundColour(CustomColor::White);
    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    captionRow->Add(wxCustomBar::CreateBar(page, caption), 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 5);
    captionRow->Add(caption, 0, wxALIGN_CENTER_VERTICAL);

    m_list = new wxListCtrl(page, kDeviceListId, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_NONE);
    m_list->SetFont(Chroma::Fonts::font_grid_probe_list);
    m_list->AppendColumn(Tr("SETTINGS_DEVICE_INFO_LABEL"), wxLIST_FORMAT_LEFT, 170);
    m_list->AppendColumn(Tr("SETTINGS_INFO_TYPE_TEXT"), wxLIST_FORMAT_LEFT, 120);
    m_list->AppendColumn(Tr("SETTINGS_INFO_SERIAL_TEXT"), wxLIST_FORMAT_CENTRE, 120);
    m_list->AppendColumn(Tr("SETTINGS_SELECT_PROBE_BUTTON"), wxLIST_FORMAT_CENTRE, 80);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &FormSetting::OnListSelection, this);
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, &FormSetting::OnListSelection, this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(captionRow, 0, wxEXPAND | wxALL, 10);
    sizer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    page->SetSizer(sizer);
}

// The row of the instrument and probe in use, else the first.
void FormSetting::SelectRowInUse()
{
    int row = m_rows.empty() ? -1 : 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& r = m_rows[i];
        if (deviceList[r.device].deviceID != deviceIdRef)
            continue;
        if (r.probe < 0 && row <= 0)
            row = static_cast<int>(i);
        if (r.probe >= 0 && probeList[r.probe].probeNo == probeNoRef) {
            row = static_cast<int>(i);
            break;
        }
    }
    SelectRow(row);
}

void FormSetting::ShowInterimList(const wxString& selectSerial)
{
    m_list->DeleteAllItems();
    m_rows.clear();
    for (size_t d = 0; d < deviceList.size(); ++d) {
        const MX_SDK::tagMXSDK2DeviceDataExpanded& body = deviceList[d];
        long row = m_list->InsertItem(m_list->GetItemCount(), DeviceIdText(body.deviceID));
        m_list->SetItem(row, 1, Formatter::getProbeTypeModelName(body));
        m_list->SetItem(row, 2, Formatter::getProbeSerialNumber(body));
        m_list->SetItem(row, 3, "-");
        m_rows.push_back({d, -1});
        if (body.probeType != kBodyWithProbePorts)
            continue;
        const std::string serial = SerialBytes(body.serialNo);
        for (size_t p = 0; p < probeList.size(); ++p) {
            const MX_SDK::tagMXSDK2DeviceDataExpanded& probe = probeList[p];
            if (SerialBytes(probe.parentSerialNo) != serial)
                continue;
            row = m_list->InsertItem(m_list->GetItemCount(), wxString());
            m_list->SetItem(row, 1, Formatter::getProbeTypeModelName(probe));
            m_list->SetItem(row, 2, Formatter::getProbeSerialNumber(probe));
            m_list->SetItem(row, 3, Formatter::getProbeNumber(probe));
            m_list->SetItemTextColour(row, Chroma::CustomColor::CustomGray5);
            m_rows.push_back({d, static_cast<int>(p)});
        }
    }
    int select = m_rows.empty() ? -1 : 0;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].probe < 0 && !selectSerial.empty() &&
            Formatter::getProbeSerialNumber(deviceList[m_rows[i].device]) == selectSerial) {
            select = static_cast<int>(i);
            break;
        }
    SelectRow(select);
}

void FormSetting::UpdateDeviceList(const DeviceList& devices, const DeviceList& probes, bool keepSerial,
                                   wxString serial)
{
    const wxString select = keepSerial ? serial : SelectedBodySerial();
    if (&devices != &deviceList)
        deviceList = devices;
    if (&probes != &probeList)
        probeList = probes;
    ShowList(true, select);
    Refresh();
}

wxString FormSetting::SelectedBodySerial() const
{
    const int row = GetSelectedRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return wxString();
    return Formatter::getProbeSerialNumber(deviceList[m_rows[row].device]);
}

int FormSetting::GetSelectedRow() const
{
    return static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void FormSetting::SelectRow(int row)
{
    const int selected = GetSelectedRow();
    if (selected >= 0 && selected != row)
        m_list->SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (row >= 0 && row < m_list->GetItemCount()) {
        m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_list->EnsureVisible(row);
    }
    UpdateOkButton();
}

bool FormSetting::IsOkEnabled() const { return okButton->IsEnabled(); }

void FormSetting::UpdateOkButton() { okButton->SetEnabled(controlsEnabled && GetSelectedRow() >= 0); }

void FormSetting::OnListSelection(wxListEvent& event)
{
    UpdateOkButton();
    event.Skip();
}

void FormSetting::SetEnabled(bool enable)
{
    controlsEnabled = enable;
    m_list->Enable(enable);
    UpdateOkButton();
}

void FormSetting::ForceCloseWindow()
{
    forcedClose = true;
    EndModal(16);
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
    const int row = GetSelectedRow();
    if (!controlsEnabled || row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    const Row& chosen = m_rows[row];
    const MX_SDK::tagMXSDK2DeviceDataExpanded& body = deviceList[chosen.device];
    const MX_SDK::tagMXSDK2DeviceDataExpanded* probe = nullptr;
    if (chosen.probe >= 0) {
        probe = &probeList[chosen.probe];
    } else if (body.probeType == kBodyWithProbePorts) {
        // A body with probes connects with its first one.
        for (size_t i = row + 1; i < m_rows.size() && m_rows[i].device == chosen.device; ++i)
            if (m_rows[i].probe >= 0) {
                probe = &probeList[m_rows[i].probe];
                break;
            }
    }
    deviceIdRef = body.deviceID;
    probeNoRef = probe != nullptr ? probe->probeNo : -1;
    probeSerialRef = probe != nullptr ? Formatter::getProbeSerialNumber(*probe) : wxString();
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

bool FormSetting::OnLoadSetting() { return s_loadSettingResult; }

void FormSetting::SwitchToSelectedProbe()
{
    const int row = GetSelectedRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_rows[row].probe < 0)
        return;
    const MX_SDK::tagMXSDK2DeviceDataExpanded& body = deviceList[m_rows[row].device];
    const MX_SDK::tagMXSDK2DeviceDataExpanded& probe = probeList[m_rows[row].probe];
    // Only a probe of the body in use: another body would be a connection.
    if (body.deviceID != deviceIdRef || probe.probeNo == probeNoRef || sdk == nullptr)
        return;
    if (sdk->SelectBodyProbe(static_cast<unsigned>(probe.probeNo)) != 0)
        return;
    probeNoRef = probe.probeNo;
    probeSerialRef = Formatter::getProbeSerialNumber(probe);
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
    FormMain* main = MainWindow();
    if (main == nullptr)
        return;
    main->setSettingApplyFlag(false);
    if (deviceIdRef == m_deviceIdAtStart) {
        main->UpdateSelectedBodyProbe(probeNoRef);
        main->GetDeviceSetting();
    }
}

wxString FormSetting::GetExpectedProbeList(bool multi, wxString bodySerial, DeviceList probes)
{
    if (!multi)
        return "OK00,1";
    wxString expected = "OK00,";
    for (const MX_SDK::tagMXSDK2DeviceDataExpanded& probe : probes)
        if (wxString(probe.parentSerialNo, wxConvLibc, strnlen(probe.parentSerialNo, 8)) == bodySerial)
            expected << probe.probeNo;
    return expected;
}

}  // namespace Chroma
