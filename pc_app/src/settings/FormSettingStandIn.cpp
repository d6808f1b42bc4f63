/*
 * Runs a modal list of instrument bodies and their probes and gives the choice back through the
 * caller's references. ShowList fills the visible list and m_rows in step, so a selected list
 * index leads through m_rows to the records in m_deviceList and m_probeList. Those indexes are
 * only good for the lists they were built from, so UpdateDeviceList rebuilds the rows after
 * replacing the lists. The buttons all end in OnBtnClick: in device selection OK writes the
 * references, while in settings mode OK and Apply go through SwitchToSelectedProbe, and Apply and
 * Cancel also call the FormMain parent.
 */
#include "settings/FormSettingStandIn.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "settings/StandInParts.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"

namespace Chroma {

namespace {

using MX_SDK::kBodyWithProbePorts;
using MX_SDK::SerialBytes;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// The device id as the settings window writes it: eight hex digits when it
// fits in 32 bits, sixteen otherwise.
wxString DeviceIdText(long long id)
{
    // -1 is inside the range and, cut to 32 bits, shows as 0xffffffff; 4294967296 is just outside
    // and shows as 0x0000000100000000.
    constexpr long long k32 = 1LL << 32;
    if (id >= -k32 && id < k32)
        return wxString::Format("0x%08lx", static_cast<unsigned long>(static_cast<std::uint32_t>(id)));
    return wxString::Format("0x%016llx", static_cast<unsigned long long>(id));
}

// The main window the dialog calls back; null over any other parent.
FormMain* MainWindowOf(wxWindow* parent) { return dynamic_cast<FormMain*>(parent); }

}  // namespace

bool FormSetting::s_loadSettingResult = true;

// The two lists are copied, but the id, probe number and serial are held as references, so the
// caller's variables must outlive the window. m_deviceIdAtStart keeps a copy of the id for the
// comparison on Cancel.
FormSetting::FormSetting(MX_SDK::MXSDK* sdk, wxWindow* parent, const DeviceList& devices, const DeviceList& probes,
                         long long& deviceId, int& probeNo, wxString& probeSerial, Chroma::SettingsMode mode)
    : wxModalWindow(parent, wxID_ANY, Tr("SETTINGS_TITLE"), wxDefaultPosition, wxSize(520, 420),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxCLIP_CHILDREN | wxFRAME_FLOAT_ON_PARENT, "modalwindow"),
      m_sdk(sdk),
      m_deviceList(devices),
      m_probeList(probes),
      m_deviceIdRef(deviceId),
      m_probeNoRef(probeNo),
      m_probeSerialRef(probeSerial),
      m_mode(mode),
      m_deviceIdAtStart(deviceId)
{
    // Bound after the base's handler, so it runs first: a close ends the run
    // as Cancel does.
    Bind(wxEVT_CLOSE_WINDOW, &FormSetting::OnClose, this);
    InitializeComponent();
    ShowList(wxString());
    // The row of the instrument and probe in use, else the first.
    int row = m_rows.empty() ? -1 : 0;
    // A matching body row is only a fallback; the exact probe row wins and ends the search. With
    // rows body A, body B, probe 1, probe 2 and B's probe 2 in use, row goes from 0 to 1 and then
    // to 3.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& r = m_rows[i];
        if (m_deviceList[r.device].deviceID != deviceId)
            continue;
        if (r.probe < 0 && row <= 0)
            row = static_cast<int>(i);
        if (r.probe >= 0 && m_probeList[r.probe].probeNo == probeNo) {
            row = static_cast<int>(i);
            break;
        }
    }
    SelectRow(row);
    Centre(wxBOTH);
}

FormSetting::~FormSetting() = default;

void FormSetting::InitializeComponent()
{
    wxPanel* content = StandInParts::CreateFace(this, wxDefaultSize);
    wxSizer* captionRow = StandInParts::CreateCaptionRow(content, wxID_ANY, Tr("SETTINGS_MX_INFO_LABEL"));

    m_list = new wxListCtrl(content, kDeviceListId, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_NONE);
    m_list->SetFont(Chroma::Fonts::font_grid_probe_list);
    m_list->AppendColumn(Tr("SETTINGS_DEVICE_INFO_LABEL"), wxLIST_FORMAT_LEFT, 170);
    m_list->AppendColumn(Tr("SETTINGS_INFO_TYPE_TEXT"), wxLIST_FORMAT_LEFT, 120);
    m_list->AppendColumn(Tr("SETTINGS_INFO_SERIAL_TEXT"), wxLIST_FORMAT_CENTRE, 120);
    m_list->AppendColumn(Tr("SETTINGS_SELECT_PROBE_BUTTON"), wxLIST_FORMAT_CENTRE, 80);
    // Both events are needed: losing the selection must grey OK just as gaining one enables it.
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &FormSetting::OnListSelection, this);
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, &FormSetting::OnListSelection, this);

    const StandInParts::ButtonRow buttons = StandInParts::CreateButtonRow(
        content, wxSize(520, 60), kOkButtonId, Tr("SETTINGS_OK_BUTTON"), kCancelButtonId, Tr("SETTINGS_CANCEL_BUTTON"));
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;
    m_okButton->Bind(wxEVT_LEFT_UP, &FormSetting::OnBtnClick, this);
    m_cancelButton->Bind(wxEVT_LEFT_UP, &FormSetting::OnBtnClick, this);
    // In the other mode m_applyButton stays null, which OnBtnClick checks for. Apply goes in at
    // sizer index 1, followed by a gap 10 pixels wide.
    if (m_mode == SettingsMode_Settings) {
        m_applyButton = new wxCustom2Button(buttons.panel, kApplyButtonId, Tr("SETTINGS_APPLY_BUTTON"),
                                            Chroma::CustomColor::CustomGray2, wxSize(112, 42));
        buttons.panel->GetSizer()->Insert(1, m_applyButton, 0, wxTOP, 7);
        buttons.panel->GetSizer()->Insert(2, 10, 1);
        m_applyButton->Bind(wxEVT_LEFT_UP, &FormSetting::OnBtnClick, this);
    }

    auto* contentSizer = new wxBoxSizer(wxVERTICAL);
    contentSizer->Add(captionRow, 0, wxEXPAND | wxALL, 10);
    contentSizer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    contentSizer->Add(buttons.panel, 0, wxEXPAND);
    content->SetSizer(contentSizer);
    Layout();
}

void FormSetting::ShowList(const wxString& selectSerial)
{
    m_list->DeleteAllItems();
    // m_rows gets one entry for each list row, in the same order. Two bodies, the first with two
    // probes, give {0,-1}, {0,0}, {0,1}, {1,-1}.
    m_rows.clear();
    for (size_t d = 0; d < m_deviceList.size(); ++d) {
        const MX_SDK::tagMXSDK2DeviceDataExpanded& body = m_deviceList[d];
        long row = m_list->InsertItem(m_list->GetItemCount(), DeviceIdText(body.deviceID));
        m_list->SetItem(row, 1, Formatter::getProbeTypeModelName(body));
        m_list->SetItem(row, 2, Formatter::getProbeSerialNumber(body));
        m_list->SetItem(row, 3, "-");
        m_rows.push_back({d, -1});
        if (body.probeType != kBodyWithProbePorts)
            continue;
        const std::string serial = SerialBytes(body.serialNo);
        // A probe is placed by its parent serial, so one whose parent is not a listed body of this
        // type gets no row.
        for (size_t p = 0; p < m_probeList.size(); ++p) {
            const MX_SDK::tagMXSDK2DeviceDataExpanded& probe = m_probeList[p];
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
    // Only body rows are compared. An empty or unknown serial leaves the first row selected, and
    // an empty list leaves none.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].probe < 0 && !selectSerial.empty() &&
            Formatter::getProbeSerialNumber(m_deviceList[m_rows[i].device]) == selectSerial) {
            select = static_cast<int>(i);
            break;
        }
    SelectRow(select);
}

void FormSetting::UpdateDeviceList(const DeviceList& devices, const DeviceList& probes, bool keepSerial,
                                   wxString serial)
{
    // Read before the lists are replaced, since SelectedBodySerial goes through the old rows. A
    // selected probe row gives its body's serial, so the body's row is the one selected
    // afterwards.
    const wxString select = keepSerial ? serial : SelectedBodySerial();
    if (&devices != &m_deviceList)
        m_deviceList = devices;
    if (&probes != &m_probeList)
        m_probeList = probes;
    ShowList(select);
    Refresh();
}

wxString FormSetting::SelectedBodySerial() const
{
    const int row = GetSelectedRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return wxString();
    return Formatter::getProbeSerialNumber(m_deviceList[m_rows[row].device]);
}

int FormSetting::GetSelectedRow() const
{
    return static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void FormSetting::SelectRow(int row)
{
    // The old selection is cleared even when row is out of range, so SelectRow(-1) leaves nothing
    // selected and OK greyed.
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

bool FormSetting::IsOkEnabled() const { return m_okButton->IsEnabled(); }

// Both conditions count, so enabling the controls over an empty list still leaves OK grey.
void FormSetting::UpdateOkButton() { m_okButton->SetEnabled(m_controlsEnabled && GetSelectedRow() >= 0); }

void FormSetting::OnListSelection(wxListEvent& event)
{
    UpdateOkButton();
    event.Skip();
}

void FormSetting::SetEnabled(bool enable)
{
    // Cancel is not touched and still works. Apply keeps its look, but OnBtnClick ignores it while
    // this flag is false.
    m_controlsEnabled = enable;
    m_list->Enable(enable);
    UpdateOkButton();
}

void FormSetting::ForceCloseWindow()
{
    // Set before EndModal, so a close event from here on passes through OnClose to the base
    // handler. The main window is not told of a cancel on this path.
    m_forcedClose = true;
    EndModal(16);
}

void FormSetting::OnBtnClick(wxMouseEvent& event)
{
    wxCustom2Button* button = event.GetId() == kOkButtonId      ? m_okButton
                              : event.GetId() == kApplyButtonId ? m_applyButton
                                                                : m_cancelButton;
    if (button == nullptr || !StandInParts::TakeRelease(button, event))
        return;
    if (event.GetId() == kCancelButtonId) {
        TellMainWindowOfCancel();
        EndModal(16);
        return;
    }
    if (m_mode == SettingsMode_Settings) {
        if (!m_controlsEnabled)
            return;
        if (event.GetId() == kApplyButtonId) {
            PerformApplySettings();
            return;
        }
        // OK only switches the probe; unlike Apply it makes no ApplySettings call.
        SwitchToSelectedProbe();
        EndModal(4);
        return;
    }
    const int row = GetSelectedRow();
    if (!m_controlsEnabled || row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    const Row& chosen = m_rows[row];
    const MX_SDK::tagMXSDK2DeviceDataExpanded& body = m_deviceList[chosen.device];
    const MX_SDK::tagMXSDK2DeviceDataExpanded* probe = nullptr;
    if (chosen.probe >= 0) {
        probe = &m_probeList[chosen.probe];
    } else if (body.probeType == kBodyWithProbePorts) {
        // A body with probes connects with its first one.
        for (size_t i = row + 1; i < m_rows.size() && m_rows[i].device == chosen.device; ++i)
            if (m_rows[i].probe >= 0) {
                probe = &m_probeList[m_rows[i].probe];
                break;
            }
    }
    // All three are written before the run ends, so the caller finds them set when ShowModal
    // returns. A body without a listed probe gives -1 and an empty serial.
    m_deviceIdRef = body.deviceID;
    m_probeNoRef = probe != nullptr ? probe->probeNo : -1;
    m_probeSerialRef = probe != nullptr ? Formatter::getProbeSerialNumber(*probe) : wxString();
    EndModal(4);
}

void FormSetting::OnClose(wxCloseEvent& event)
{
    // Skipping hands the close to the base handler. In a normal modal run the event is consumed
    // instead, and the window only ends its run.
    if (m_forcedClose || !IsModal()) {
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
    const MX_SDK::tagMXSDK2DeviceDataExpanded& body = m_deviceList[m_rows[row].device];
    const MX_SDK::tagMXSDK2DeviceDataExpanded& probe = m_probeList[m_rows[row].probe];
    // Only a probe of the body in use: another body would be a connection.
    if (body.deviceID != m_deviceIdRef || probe.probeNo == m_probeNoRef || m_sdk == nullptr)
        return;
    // The references change only after this call succeeds, so after a failure they still hold the
    // previous probe.
    if (m_sdk->SelectBodyProbe(static_cast<unsigned>(probe.probeNo)) != 0)
        return;
    m_probeNoRef = probe.probeNo;
    m_probeSerialRef = Formatter::getProbeSerialNumber(probe);
}

void FormSetting::PerformApplySettings()
{
    // Switching comes first so that the settings are applied with the new probe current. With a
    // parent that is not a FormMain, the switch is all that happens.
    SwitchToSelectedProbe();
    if (FormMain* main = MainWindowOf(GetParent())) {
        main->ApplySettings(true);
        m_probeNoRef = main->getSelectedProbe();
    }
}

void FormSetting::TellMainWindowOfCancel()
{
    if (m_mode != SettingsMode_Settings)
        return;
    FormMain* main = MainWindowOf(GetParent());
    if (main == nullptr)
        return;
    main->setSettingApplyFlag(false);
    // If the caller's id changed while the window was open, the probe number is not passed on. An
    // earlier Apply may have changed m_probeNoRef, so Cancel after Apply passes on the applied
    // probe, not the one from the start.
    if (m_deviceIdRef == m_deviceIdAtStart) {
        main->UpdateSelectedBodyProbe(m_probeNoRef);
        main->GetDeviceSetting();
    }
}

wxString FormSetting::GetExpectedProbeList(bool multi, wxString bodySerial, DeviceList probes)
{
    if (!multi)
        return "OK00,1";
    // Probes 1 and 3 of the body give "OK00,13", and no match leaves "OK00,". Each parent serial
    // is read for at most eight bytes, so it needs no terminating zero.
    wxString expected = "OK00,";
    for (const MX_SDK::tagMXSDK2DeviceDataExpanded& probe : probes)
        if (wxString(probe.parentSerialNo, wxConvLibc, strnlen(probe.parentSerialNo, 8)) == bodySerial)
            expected << probe.probeNo;
    return expected;
}

}  // namespace Chroma
