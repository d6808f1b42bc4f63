// USB hot-plug: the watch's two hooks, which only post events, and the
// handlers of those events that keep the device lists of open selection
// windows current and select an instrument that arrived while none is open.
#include <cstring>
#include <string>

#include <wx/weakref.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/HotPlugRules.h"
#include "settings/FormSelectProbe.h"
#include "settings/FormSetting.h"
#include "widgets/wxModalWindowManager.h"

namespace Chroma {

namespace {

void Post(FormMain& window, int id) { window.QueueEvent(id, wxString(), -1, -1); }

}  // namespace

bool FormMain::OnDeviceRemoved(wxString usbSerial)
{
    sdk->m_bArrivalPending = false;
    if (!sdk->getIsOpen() || isDeviceRemoved) {
        Post(*this, isSelectingDeviceOnStartup ? ID_MSG_UPDATE_DEVICE_LIST : ID_MSG_UPDATE_DEVICE_LIST_ON_REMOVE);
        return false;
    }
    if (HotPlugRules::IsInstrumentInUse(usbSerial, currentSerial)) {
        // Measurement loops stop on the flag before the event is handled.
        isDeviceRemoved = true;
        Post(*this, ID_MSG_DEVICE_DISCONNECTED);
        return true;
    }
    Post(*this, ID_MSG_UPDATE_DEVICE_LIST);
    return false;
}

bool FormMain::OnDeviceArrived(wxString)
{
    if (isSelectingDeviceOnStartup) {
        sdk->m_bArrivalPending = true;
        Post(*this, ID_MSG_UPDATE_DEVICE_LIST);
    } else {
        Post(*this, ID_MSG_DEVICE_CONNECTED);
    }
    return true;
}

void FormMain::DeviceConnected()
{
    if (sdk->getIsOpen()) {
        Post(*this, ID_MSG_UPDATE_DEVICE_LIST);
        sdk->m_bArrivalPending = false;
    } else {
        Post(*this, ID_MSG_SELECT_DEVICE_ON_ARRIVAL);
        // The search of the selection leaves the instrument in remote mode.
        sdk->m_bArrivalPending = true;
    }
}

void FormMain::SelectDeviceOnArrival()
{
    unsigned long count = 0;
    if (!UpdateDeviceList(count, false, true, true, true, nullptr) || count == 0)
        return;
    wxModalWindowManager::CloseAll(true);
    if (sdk->getIsOpen())
        return;
    long long deviceId = -1;
    int probeNo = -1;
    if (SelectDeviceMain(deviceId, probeNo))
        QueueEvent(ID_MSG_RECONNECT, wxString(), static_cast<long>(deviceId), probeNo);
    if (!sdk->getIsOpen())
        BtnStatus(false, kBtnInstrumentLost, false);
}

bool FormMain::UpdateMxDeviceList()
{
    FormSetting* chosen = settingsWindow;
    if (chosen == nullptr)
        chosen = dynamic_cast<FormSetting*>(topModalWindow);
    if (chosen == nullptr && selectProbeWindow == nullptr)
        return false;

    // The search yields: a window may close meanwhile.
    wxWeakRef<FormSetting> target(chosen);
    unsigned long count = 0;
    if (!UpdateDeviceList(count, false, true, sdk->m_bArrivalPending, true, chosen))
        return false;

    if (chosen == nullptr) {
        // Only the probe-selection window: it goes when its body went.
        if (selectProbeWindow != nullptr && !IsDeviceInList(FormSelectProbe::GetSelectedProbeParent())) {
            selectProbeWindow->EndModal(16);
            selectProbeWindow = nullptr;
        }
        return false;
    }
    FormSetting* window = target.get();
    if (window == nullptr || window->IsBeingDeleted() || (window != settingsWindow && window != topModalWindow))
        return false;
    if (count > 0) {
        // Connected: the disconnection notices close too.
        wxModalWindowManager::CloseAll(sdk->isDeviceConnected());
        window->UpdateDeviceList(DeviceDataList, ProbeDataList, false, wxString());
    } else if (isSelectingDeviceOnStartup) {
        // The start-up selection stays open, with an empty list.
        window->UpdateDeviceList(DeviceDataList, ProbeDataList, false, wxString());
    } else {
        window->ForceCloseWindow();
    }
    return true;
}

void FormMain::UpdateDeviceListOnRemove()
{
    if (UpdateMxDeviceList())
        return;
    unsigned long count = 0;
    UpdateDeviceList(count, false, true, false, false, nullptr);
    BtnStatus(false, kBtnInstrumentLost, false);
}

bool FormMain::IsDeviceInList(wxString serial)
{
    const std::string wanted = serial.ToStdString();
    for (const Device& body : DeviceDataList) {
        // The field holds up to 8 characters, not always terminated.
        if (std::string(body.serialNo, strnlen(body.serialNo, 8)) == wanted)
            return true;
    }
    return false;
}

void FormMain::SelectDeviceOnDisconnectState()
{
    long long deviceId = selectedDeviceId;
    int probeNo = selectedBodyProbeNo;
    if (ShowSelectDeviceWindow(deviceId, probeNo))
        QueueEvent(ID_MSG_RECONNECT, wxString(), static_cast<long>(deviceId), probeNo);
}

}  // namespace Chroma
