// The Info page's instruments and probes: the device list, the probe chosen
// for the selected instrument, connecting to them, and the check that runs
// when the instrument or its probes changed behind the user's back.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include <wx/choice.h>
#include <wx/panel.h>

#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "settings/FormSelectProbe.h"
#include "settings/FormSetting.h"
#include "settings/InfoPage.h"
#include "settings/SettingsHost.h"
#include "widgets/FieldFit.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFrame.h"

namespace Chroma {

namespace {

using Device = MX_SDK::tagMXSDK2DeviceDataExpanded;
using MX_SDK::kBodyWithProbePorts;
using MX_SDK::SerialBytes;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

wxString Serial(const Device& d) { return Formatter::getProbeSerialNumber(d); }

// A record the user can choose: an instrument with a serial, a probe with a
// serial and a number of 1 to 10.
bool UsableDevice(const Device& d) { return d.serialNo[0] != '\0'; }
bool UsableProbe(const Device& d) { return d.serialNo[0] != '\0' && d.probeNo >= 1 && d.probeNo <= 10; }

// The first usable probe of the probe-selection list, else the default
// record.
Device FirstUsableProbe()
{
    // The first match in list order wins, not the lowest number: with probes 4 and 2 listed in
    // that order, the result is probe 4. Callers test the result with UsableProbe again, as the
    // list may hold no match.
    for (const Device& probe : FormSelectProbe::SelectProbeDataList)
        if (UsableProbe(probe))
            return probe;
    return MX_SDK::DeviceData::GetDefaultDeviceData();
}

}  // namespace

wxString InfoPage::DeviceIdText(long long id)
{
    // Ids from -2^32 up to 2^32 - 1 print as their low 32 bits in 8 digits, so 18 gives 0x00000012
    // and -1 gives 0xffffffff. From 4294967296 on, 16 digits are used: 0x0000000100000000.
    constexpr long long k32 = 1LL << 32;
    if (id >= -k32 && id < k32)
        return wxString::Format("0x%08lx", static_cast<unsigned long>(static_cast<std::uint32_t>(id)));
    return wxString::Format("0x%016llx", static_cast<unsigned long long>(id));
}

void InfoPage::AddToDeviceList(MX_SDK::tagMXSDK2DeviceDataExpanded device)
{
    // An unusable record still adds one item, because the item's position is used as the index
    // into deviceList. Leaving it out would shift the later entries to the wrong instrument.
    if (!UsableDevice(device)) {
        deviceChoice->Append("-");
        return;
    }
    deviceChoice->Append(CatalogFormat::FormatThreeTexts("SETTINGS_DEVICE_LIST_FORMAT", DeviceIdText(device.deviceID),
                                                         Formatter::getProbeTypeModelName(device), Serial(device)));
}

MX_SDK::tagMXSDK2DeviceDataExpanded InfoPage::SelectedRecord() const
{
    const int index = deviceChoice->GetSelection();
    // GetSelection gives wxNOT_FOUND, which is -1, when nothing is chosen.
    if (index < 0 || index >= static_cast<int>(deviceList.size()))
        return MX_SDK::DeviceData::GetDefaultDeviceData();
    return deviceList[static_cast<size_t>(index)];
}

// Rebuilds the drop-down from deviceList and selects one entry: the one with the given serial, or
// with the open instrument's serial when useGivenSerial is false. Selecting an entry runs
// UpdateMxInfo, which can rewrite chosenProbeSerial and probeNoRef, so a caller that needs the old
// values must keep a copy.
void InfoPage::ShowList(bool useGivenSerial, wxString serial)
{
    MX_SDK::MXSDK* sdk = m_frame.Sdk();
    deviceChoice->Clear();
    selectedDeviceIndex = -1;
    if (deviceList.empty()) {
        deviceChoice->Enable(false);
        CloseProbeSelectionWindow();
        selectProbeButton->SetEnabled(false);
        m_frame.GetOkButton()->SetFocus();
        if (m_frame.GetMode() == SettingsMode_DeviceSelection)
            m_frame.GetOkButton()->SetEnabled(false);
        ResetMXInfo();
        ResetProbeInfo();
    } else {
        // While the change check is active, a rebuild must not hand the control back to the user.
        if (!deviceChangeCheckActive)
            deviceChoice->Enable(true);
        wxString key = serial;
        if (!useGivenSerial) {
            key.clear();
            if (sdk != nullptr && sdk->getIsOpen() && sdk->getMxSerialNo(key) != 0)
                key.clear();
        }
        int index = -1;
        for (size_t i = 0; i < deviceList.size(); ++i) {
            AddToDeviceList(deviceList[i]);
            // The first match counts, and an unknown or empty serial ends at entry 0. With the
            // serials A, B and C and the key C, the index is 2.
            if (index < 0 && !key.empty() && Serial(deviceList[i]) == key)
                index = static_cast<int>(i);
        }
        if (index < 0)
            index = 0;
        // The longest item is read whole, clear of the arrow (its size is
        // kept as a minimum).
        deviceChoice->SetMinSize(wxSize(205, 40));
        deviceChoice->InvalidateBestSize();
        FieldFit::FitChoice(deviceChoice);
        selectedDeviceIndex = index;
        // SetSelection sends no choice event, so OnDeviceListChanged does not run and the shown
        // data must be updated here.
        deviceChoice->SetSelection(index);
        UpdateMxInfo(index);
        m_frame.UpdateOkButton();
        if (m_frame.GetMode() == SettingsMode_DeviceSelection)
            m_frame.GetOkButton()->SetFocus();
    }
    deviceChoice->Refresh();
    m_panel->Layout();
}

void InfoPage::UpdateDeviceList(const DeviceList& devices, const DeviceList& probes, bool keepSerial, wxString serial)
{
    // Comparing addresses lets a caller pass the page's own lists back without copying them onto
    // themselves.
    if (&devices != &deviceList)
        deviceList = devices;
    if (&probes != &probeList)
        probeList = probes;
    ShowList(keepSerial, serial);
    m_frame.Refresh();
}

void InfoPage::OnDeviceListChanged(wxCommandEvent&)
{
    const int index = deviceChoice->GetSelection();
    if (index < 0 || index >= static_cast<int>(deviceList.size()))
        return;
    // This must run before selectedDeviceIndex is overwritten below: picking the same entry again
    // is no change and leaves Apply disabled.
    if (m_frame.GetMode() == SettingsMode_Settings && !m_frame.GetApplyButton()->IsEnabled() &&
        index != selectedDeviceIndex)
        m_frame.GetApplyButton()->SetEnabled(true);
    chosenDeviceSerial = Serial(deviceList[static_cast<size_t>(index)]);
    UpdateMxInfo(index);
    selectedDeviceIndex = index;
    m_frame.UpdateOkButton();
}

// Shows the record at index and settles which probe goes with it. An index out of range changes
// nothing, while an unusable record leaves probeNoRef at -1 and chosenProbeSerial empty.
void InfoPage::UpdateMxInfo(int index)
{
    if (deviceList.empty() || index < 0 || index >= static_cast<int>(deviceList.size()))
        return;
    const Device device = deviceList[static_cast<size_t>(index)];
    if (!UsableDevice(device)) {
        // Nothing to show or choose.
        CloseProbeSelectionWindow();
        FormSelectProbe::UpdateSelectProbeDataList(MX_SDK::DeviceData::GetDefaultDeviceData(), probeList);
        chosenProbeSerial.clear();
        selectProbeButton->SetEnabled(false);
        probeNoRef = -1;
        ResetMXInfo();
        ResetProbeInfo();
        return;
    }
    UpdateDeviceInfo(device);
    UpdateProbeSelection(device);
}

// Settles the probe for an instrument: the first usable one, or, for the connected instrument, the
// one whose number the SDK reports. With probes 2 and 5 listed and 5 reported, probe 5 is taken;
// if the number cannot be read, probe 2 stays.
void InfoPage::UpdateProbeSelection(const MX_SDK::tagMXSDK2DeviceDataExpanded& device)
{
    MX_SDK::MXSDK* sdk = m_frame.Sdk();
    CloseProbeSelectionWindow();
    FormSelectProbe::UpdateSelectProbeDataList(device, probeList);
    chosenProbeSerial.clear();

    Device first = FirstUsableProbe();
    if (!UsableProbe(first)) {
        selectProbeButton->SetEnabled(false);
        probeNoRef = -1;
        ResetProbeInfo();
        return;
    }
    Device probe = first;
    if (device.deviceID == connectedDeviceId) {
        // Connected without a probe: none is preselected, but the button stays usable outside the
        // change check so that one can be chosen.
        if (connectedProbeNo == -1) {
            selectProbeButton->SetEnabled(!deviceChangeCheckActive);
            probeNoRef = -1;
            ResetProbeInfo();
            return;
        }
        int number = -1;
        if (sdk == nullptr || sdk->getProbeNumber(number) != 0)
            number = -1;
        if (number != -1) {
            const Device current = FormSelectProbe::GetProbeByNo(number);
            // A number the search did not list keeps the first probe.
            if (UsableProbe(current))
                probe = current;
        }
    }
    probeNoRef = probe.probeNo;
    selectProbeButton->SetEnabled(!deviceChangeCheckActive);
    ShowProbeInfo(probe);
    chosenProbeSerial = Serial(probe);
}

void InfoPage::SelectCurrentDevice()
{
    MX_SDK::MXSDK* sdk = m_frame.Sdk();
    if (deviceChoice->IsEmpty())
        return;
    wxString serial;
    if (sdk == nullptr || sdk->getMxSerialNo(serial) != 0)
        serial.clear();
    chosenDeviceSerial = serial;
    int index = 0;
    // Without a serial the loop is skipped and entry 0 is selected. Otherwise the first item whose
    // text contains the serial wins.
    for (unsigned i = 0; !serial.empty() && i < deviceChoice->GetCount(); ++i)
        if (deviceChoice->GetString(i).Contains(serial)) {
            index = static_cast<int>(i);
            break;
        }
    deviceChoice->SetSelection(index);
    UpdateMxInfo(index);
}

// Builds the reply that the body's probe list is compared with: the probe numbers joined without
// separators, in list order. Probes 1 and 3 of this body give "OK00,13"; when multi is false the
// text is fixed.
wxString FormSetting::GetExpectedProbeList(bool multi, wxString bodySerial, DeviceList probes)
{
    if (!multi)
        return "OK00,1";
    wxString expected = "OK00,";
    // The cap of 8 keeps a serial without a terminating zero from being read past its eighth byte.
    for (const Device& probe : probes)
        if (wxString(probe.parentSerialNo, wxConvLibc, strnlen(probe.parentSerialNo, 8)) == bodySerial)
            expected << probe.probeNo;
    return expected;
}

bool InfoPage::AreProbeListsEqual(wxString a, wxString b)
{
    // Both texts are copies, so the caller's strings stay unchanged. "OK00,1 3\r" equals
    // "OK00,13", but the order of the numbers still matters.
    for (wxString* text : {&a, &b}) {
        text->Replace("\r", wxString());
        text->Replace(" ", wxString());
    }
    return a == b;
}

// Returns true when the instrument's probes no longer match probeList; a body that is not a main
// body gives false. The numbers are compared first. Unless listOnly is set, the current probe's
// serial is compared too, which catches another probe plugged in under the same number.
bool InfoPage::UserPerformedIllegalProbeChange(bool listOnly, bool isMainBody, wxString bodySerial,
                                               wxString probeSerial)
{
    MX_SDK::MXSDK* sdk = m_frame.Sdk();
    // A failed exchange leaves the reply empty, which never matches.
    wxString reply;
    if (sdk == nullptr || sdk->IMx_Command("STR,10", reply) != 0)
        reply.clear();
    const wxString expected = FormSetting::GetExpectedProbeList(isMainBody, bodySerial, probeList);
    if (!isMainBody)
        return false;
    if (!AreProbeListsEqual(reply, expected))
        return true;
    if (listOnly)
        return false;
    wxString current;
    // A failed read leaves the serial empty, which counts as a change unless probeSerial is empty
    // as well.
    if (sdk == nullptr || sdk->getProbeSerialNo(current) != 0)
        current.clear();
    return current != probeSerial;
}

bool InfoPage::IsBodyProbeChanged()
{
    // Both tests are needed: the serial reveals a different probe under the same number, and the
    // number reveals a probe that is not the connected one.
    return (!chosenProbeSerial.empty() && chosenProbeSerial != openedProbeSerial) || connectedProbeNo != probeNoRef;
}

bool InfoPage::ConnectToSelectedBodyProbe(int probeNo)
{
    MX_SDK::MXSDK* sdk = m_frame.Sdk();
    // The range is tested before the cast, since -1 would turn into a huge unsigned number.
    // connectedProbeNo changes only after the SDK reports 0, so a failed switch leaves it as it
    // was.
    if (sdk == nullptr || probeNo < 1 || sdk->SelectBodyProbe(static_cast<unsigned>(probeNo)) != 0)
        return false;
    connectedProbeNo = probeNo;
    return true;
}

// Opens the instrument and probe named by deviceIdRef and probeNoRef; the device argument only
// serves to refuse an id of -1. The result is true only for that selection: reopening the previous
// instrument after a failure still returns false.
bool InfoPage::ConnectToSelectedDevice(MX_SDK::tagMXSDK2DeviceDataExpanded& device, bool noFallback)
{
    MX_SDK::MXSDK* sdk = m_frame.Sdk();
    if (device.deviceID == -1 || sdk == nullptr)
        return false;
    auto tellSerial = [this, sdk] {
        if (SettingsHost* main = m_frame.MainWindow()) {
            wxString serial;
            sdk->getMxSerialNo(serial);
            main->SetCurrentSerial(serial);
        }
    };
    sdk->Close(false, true, false);
    if (sdk->Open(deviceIdRef, probeNoRef) == 0) {
        connectedDeviceId = deviceIdRef;
        connectedProbeNo = probeNoRef;
        tellSerial();
        return true;
    }
    // With noFallback the SDK is left without a reopened instrument, and connectedDeviceId and
    // connectedProbeNo keep their old values.
    if (noFallback)
        return false;
    if (sdk->Open(connectedDeviceId, connectedProbeNo) == 0) {
        // The selection goes back to the reopened instrument, so that the wanted and the connected
        // ids agree again.
        deviceIdRef = connectedDeviceId;
        probeNoRef = connectedProbeNo;
        tellSerial();
    } else if (auto* frame = dynamic_cast<wxCustomFrame*>(m_frame.GetParent())) {
        frame->QueueEvent(MX_SDK::ID_MSG_DEVICE_DISCONNECTED, wxString(), -1, -1);
    }
    return false;
}

void InfoPage::Rescan(DeviceList& devices, DeviceList& probes)
{
    MX_SDK::MXSDK* sdk = m_frame.Sdk();
    devices.clear();
    probes.clear();
    // The SDK's search skips the ports listed in the pid file: this
    // window's own instrument must be found again.
    Settings::WriteToConfigFile("");
    size_t count = 0;
    // A failed search may have filled the lists partly, so both are emptied and callers see no
    // devices.
    if (sdk == nullptr || sdk->GetAllDevices(devices, probes, count) != 0) {
        devices.clear();
        probes.clear();
    }
}

void InfoPage::PauseBetweenRescans()
{
    // The window keeps painting; every window is disabled meanwhile, so no
    // input reaches a control, and no thread event is handled inside.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRescanPauseMs);
    while (std::chrono::steady_clock::now() < end) {
        YieldEventsWithWindowsDisabled();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Searches again for the chosen instrument and probe and brings the page's lists and numbers up to
// date. The result tells whether they were found; bodies without probe ports pass at once.
// deviceChangeCheckActive is still set on return.
bool InfoPage::UnexpectedDeviceChangeCheckSequence(MX_SDK::tagMXSDK2DeviceDataExpanded& device)
{
    deviceChangeCheckActive = true;
    if (device.probeType != kBodyWithProbePorts)
        return true;
    DeviceList devices, probes;

    if (chosenDeviceSerial.empty()) {
        chosenProbeSerial = Serial(device);
        const wxString kept = chosenProbeSerial;
        bool found = false;
        // This branch runs all its scans without stopping early. One sighting of the body in any
        // scan is enough for found, while the lists shown are those of the last scan.
        for (int i = 0; i < kRescans; ++i) {
            Rescan(devices, probes);
            for (const Device& d : devices)
                found = found || Serial(d) == kept;
            PauseBetweenRescans();
        }
        UpdateDeviceList(devices, probes, true, wxString());
        chosenProbeSerial = kept;
        probeNoRef = -1;
        return found;
    }

    int deviceIndex = -1;
    bool probeFound = false;
    Device foundProbe = MX_SDK::DeviceData::GetDefaultDeviceData();
    for (int i = 0; i < kRescans; ++i) {
        Rescan(devices, probes);
        deviceIndex = -1;
        for (size_t d = 0; d < devices.size() && deviceIndex < 0; ++d)
            if (Serial(devices[d]) == chosenDeviceSerial)
                deviceIndex = static_cast<int>(d);
        // With a chosen probe the search ends when that probe appears; without one it ends when
        // the instrument appears. deviceIndex is worked out anew in each scan, because it must fit
        // the lists that are kept.
        if (!chosenProbeSerial.empty()) {
            for (const Device& p : probes)
                if (!probeFound && Serial(p) == chosenProbeSerial) {
                    probeFound = true;
                    foundProbe = p;
                }
            if (probeFound)
                break;
        } else if (deviceIndex >= 0) {
            break;
        }
        PauseBetweenRescans();
    }
    // UpdateDeviceList selects an entry and thereby can replace chosenProbeSerial with a default
    // choice, so the user's probe is saved and put back.
    const wxString keptProbe = chosenProbeSerial;
    UpdateDeviceList(devices, probes, true, chosenDeviceSerial);
    chosenProbeSerial = keptProbe;

    if (deviceIndex < 0)
        return false;
    if (!chosenProbeSerial.empty() && !probeFound) {
        m_frame.ShowErrorMessage(Tr("MSG_FAILED_TO_RECONNECT_PROBE_MISSING"));
        m_frame.cancelInProgress = false;
        m_frame.okInProgress = false;
        Device fallback = MX_SDK::DeviceData::GetDefaultDeviceData();
        // The first usable probe whose parent is the chosen instrument steps in for the missing
        // one. If probe 3 is gone and 1 and 2 are listed in that order, probe 1 is taken; with
        // none left the number becomes -1.
        for (const Device& p : probes)
            if (UsableProbe(p) && wxString(SerialBytes(p.parentSerialNo)) == chosenDeviceSerial) {
                fallback = p;
                break;
            }
        const bool any = UsableProbe(fallback);
        probeNoRef = any ? fallback.probeNo : -1;
        chosenProbeSerial = any ? Serial(fallback) : wxString();
        connectedProbeNo = probeNoRef;
        FormSelectProbe::UpdateSelectProbeDataList(device, probeList);
        ShowProbeInfo(fallback);
        return false;
    }
    if (probeFound) {
        // The probe may have come back under another number: found by its serial at 4 instead of
        // 2, it sets probeNoRef to 4. If it is also the opened probe, connectedProbeNo follows, so
        // IsBodyProbeChanged reports no change.
        probeNoRef = foundProbe.probeNo;
        if (openedProbeSerial == chosenProbeSerial) {
            connectedProbeNo = probeNoRef;
            FormSelectProbe::UpdateSelectProbeDataList(device, probeList);
        }
        ShowProbeInfo(foundProbe);
        return true;
    }
    connectedProbeNo = -1;
    probeNoRef = -1;
    return true;
}

void InfoPage::OnSelectProbeClick(wxMouseEvent& event)
{
    if (!selectProbeButton->IsPressedDown()) {
        event.Skip();
        return;
    }
    selectProbeButton->SetPressed(false);
    if (FormSelectProbe::GetSelectProbeDataListCount() == 0 || probeSelectionWindow != nullptr)
        return;
    m_frame.ButtonStatus(false, 0);
    // This record carries the number into the dialog and is read after the dialog is destroyed, so
    // it must live in this method.
    Device chosen = MX_SDK::DeviceData::GetDefaultDeviceData();
    chosen.probeNo = probeNoRef;
    auto* window = new FormSelectProbe(&m_frame, chosen);
    // The field is set before ShowModal so that CloseProbeSelectionWindow can end the dialog while
    // this call is still waiting.
    probeSelectionWindow = window;
    const int code = window->ShowModal();
    window->Destroy();
    probeSelectionWindow = nullptr;
    m_frame.ButtonStatus(true, 0);
    // Only code 4 accepts a choice. The 16 passed by CloseProbeSelectionWindow therefore ends here
    // with the probe unchanged.
    if (code != 4 || m_frame.IsForceClosed())
        return;
    const int before = probeNoRef;
    probeNoRef = chosen.probeNo;
    if (m_frame.GetMode() == SettingsMode_Settings && probeNoRef != before && !m_frame.GetApplyButton()->IsEnabled())
        m_frame.GetApplyButton()->SetEnabled(true);
    const Device probe =
        probeNoRef == -1 ? MX_SDK::DeviceData::GetDefaultDeviceData() : FormSelectProbe::GetProbeByNo(probeNoRef);
    if (!UsableProbe(probe)) {
        probeNoRef = -1;
        ResetProbeInfo();
        chosenProbeSerial.clear();
        return;
    }
    ShowProbeInfo(probe);
    chosenProbeSerial = Serial(probe);
}

void InfoPage::CloseProbeSelectionWindow()
{
    if (probeSelectionWindow != nullptr && probeSelectionWindow->IsShown()) {
        // Only the modal loop is ended here. OnSelectProbeClick destroys the dialog through its
        // own local pointer once ShowModal returns.
        probeSelectionWindow->EndModal(16);
        probeSelectionWindow = nullptr;
    }
}

}  // namespace Chroma
