// Start-up device selection: the USB search that fills the shared device
// lists, the choice of instrument and probe, the check of a multi-probe
// body's probes after it opened, and the main window's error box.
#include <chrono>
#include <thread>
#include <vector>

#include <wx/intl.h>

#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/StartupSearch.h"
#include "settings/FormSelectProbe.h"
#include "settings/FormSetting.h"
#include "widgets/FormInfo.h"
#include "widgets/IconType.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxModalWindowManager.h"

namespace Chroma {

namespace {

// Attempts of the probe check to see the instrument again after closing it.
constexpr int kReappearAttempts = 5;

// Runs the opening as a task while the window goes on handling events. It returns only when the
// task is done, so the captured reference outlives its use. 0 means opened.
int OpenInstrument(MX_SDK::MXSDK& sdk, long long deviceId, int probeNo)
{
    return RunAsyncAndYieldWhileWaiting([&sdk, deviceId, probeNo] { return sdk.Open(deviceId, probeNo); });
}

// The probe-list reply as the instrument's own texts compare: without the
// carriage returns and blanks it may carry.
wxString Compact(wxString reply)
{
    reply.Replace("\r", wxEmptyString);
    reply.Replace(" ", wxEmptyString);
    return reply;
}

// Takes the information window down on every way out of the search,
// an exception of the search task included.
class SearchInfo {
public:
    SearchInfo(FormMain& frame, FormInfo* info) : m_frame(frame), m_info(info) {}
    // Close protection is lifted before the window is destroyed. Without an information window
    // there is nothing to undo, so the guard can stand in the search unconditionally.
    ~SearchInfo()
    {
        if (m_info == nullptr)
            return;
        m_info->SetCloseProtection(false);
        m_frame.SetChildWindowOpen(false);
        m_info->Destroy();
    }
    // A copy would destroy the same window twice.
    SearchInfo(const SearchInfo&) = delete;
    SearchInfo& operator=(const SearchInfo&) = delete;

private:
    FormMain& m_frame;
    FormInfo* m_info;
};

}  // namespace

// Returns true only when an instrument was opened and its serial number read. The steps are
// search, choice, opening; a choice that fails still runs a last device query. The selecting flag
// is up for the whole time and cleared at the single exit.
bool FormMain::SelectDeviceOnStartup()
{
    if (settingsWindow != nullptr) {
        settingsWindow->Close();
        settingsWindow = nullptr;
    }
    isSelectingDeviceOnStartup = true;
    m_startupChoiceCancelled = false;
    m_selectionCancelled = false;

    long long deviceId = -1;
    int probeNo = -1;
    unsigned long count = 0;
    if (m_startupSearch != nullptr) {
        // Begun before the window was built, with the same wait and texts.
        std::unique_ptr<StartupSearch> search = std::move(m_startupSearch);
        TakeSearch(search->Wait(), count);
    } else {
        UpdateDeviceList(count, true, false, true, true, nullptr);
    }
    // The box does not end the method: with empty lists SelectDeviceMain returns false, and the
    // clean-up of the failed choice still runs.
    if (count == 0) {
        wxCustomMessageBox box(this, wxGetTranslation("MSG_ERR_APP_NO_DEVICE"), wxGetTranslation("MSG_TITLE_APP"),
                               IconType::Caution, wxGetTranslation("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                               wxCAPTION | wxSTAY_ON_TOP);
        ShowMessage(box);
    }

    bool result = false;
    if (!SelectDeviceMain(deviceId, probeNo)) {
        m_startupChoiceCancelled = m_selectionCancelled;
        // The instruments the search left in remote mode are let go.
        Settings::WriteToConfigFile("");
        RunAsyncAndYieldWhileWaiting([this] {
            std::vector<Device> bodies, probes;
            size_t found = 0;
            sdk->GetAllDevices(bodies, probes, found);
        });
    } else {
        int rc = OpenInstrument(*sdk, deviceId, probeNo);
        if (rc == 403)  // opened already by the probe check
            rc = 0;
        if (rc == 0) {
            wxString serial;
            if (sdk->getMxSerialNo(serial) == 0) {
                // Location ids stay below 2^31, so the cut is exact.
                selectedDeviceId = static_cast<int>(deviceId);
                selectedBodyProbeNo = probeNo;
                wxString current;
                sdk->getMxSerialNo(current);
                currentSerial = current;
                lastConnectedSerial = serial;
                result = true;
            }
        } else {
            // What a failed open may still hold (the port, remote mode) goes.
            sdk->Close(false, true, false);
            ShowErrorMessage(wxGetTranslation("MSG_FAILED_TO_CONNECT"), wxGetTranslation("MSG_TITLE_APP"));
        }
    }
    isSelectingDeviceOnStartup = false;
    return result;
}

// Searches as a task and returns whether the number of devices or probes changed; deviceCount
// receives the number found. With parent null the information window belongs to the main window.
bool FormMain::UpdateDeviceList(unsigned long& deviceCount, bool waitFirst, bool showInfo, bool keepRemoteMode,
                                bool closeDialogs, wxWindow* parent)
{
    FormInfo* info = nullptr;
    if (showInfo) {
        info = new FormInfo(parent != nullptr ? parent : this, wxGetTranslation("MSG_SETTINGS_UPDATING_DEVICE_LIST"),
                            wxSTAY_ON_TOP, wxSize(350, 75), false);
        if (closeDialogs)
            wxModalWindowManager::CloseAll(true);
        SetChildWindowOpen(true);
        info->SetLabel2(wxGetTranslation("MSG_SETTINGS_UPDATING_DEVICE_LIST_2ND_LABEL"));
        info->SetCloseProtection(true);
        info->Show();
        info->Refresh();
        // Update and the yield get the information window painted before the search begins.
        info->Update();
        YieldEvents(YieldForm::AllButThread);
    }
    // Declared after the window is shown and before the search, so it takes the window down once
    // TakeSearch has stored the result.
    SearchInfo guard(*this, info);

    deviceCount = 0;
    // The task captures the SDK by reference and not this, so it cannot touch the lists of the
    // window.
    MX_SDK::MXSDK& instruments = *sdk;
    return TakeSearch(RunAsyncAndYieldWhileWaiting([&instruments, waitFirst, keepRemoteMode] {
                          return SearchDevices(instruments, waitFirst, keepRemoteMode);
                      }),
                      deviceCount);
}

bool FormMain::TakeSearch(DeviceSearchResult search, unsigned long& deviceCount)
{
    // The task filled lists of its own: the shared ones change only here,
    // on the GUI thread, which reads them meanwhile.
    deviceCount = 0;
    // A failed search reports 0 devices but leaves the shared lists as they were, so the count and
    // the list sizes can differ.
    if (search.rc != 0)
        return false;
    deviceCount = search.found;
    // Compared before the moves, which take the contents out of the result. Only the sizes count:
    // one instrument replaced by another with as many probes gives false.
    const bool changed = search.devices.size() != DeviceDataList.size() || search.probes.size() != ProbeDataList.size();
    DeviceDataList = std::move(search.devices);
    ProbeDataList = std::move(search.probes);
    return changed;
}

// Hands over ownership; the next SelectDeviceOnStartup waits for this search instead of starting
// one.
void FormMain::AdoptStartupSearch(std::unique_ptr<StartupSearch> search) { m_startupSearch = std::move(search); }

// Two or more instruments go to the selection window, and probeCount and probeSerial then stay as
// the caller set them. A single instrument is taken without asking, and so is its only probe; the
// probe window opens from two probes on. Without probes probeNo is left unchanged and the result
// is still true.
bool FormMain::SelectDevice(long long& deviceId, int& probeNo, int& probeCount, wxString& probeSerial,
                            unsigned long deviceCount)
{
    if (deviceCount >= 2)
        return ShowSelectDeviceWindow(deviceId, probeNo);
    if (deviceCount == 0 || DeviceDataList.empty())
        return false;

    const Device body = DeviceDataList.front();
    // Has to come first: the static calls below get no list of their own and work on what this one
    // sets up.
    const int k = FormSelectProbe::UpdateSelectProbeDataList(body, ProbeDataList);
    probeSerial.clear();
    probeCount = k;
    deviceId = body.deviceID;
    if (k >= 2) {
        probeNo = FormSelectProbe::GetFirstProbeNumber();
        Device chosen = MX_SDK::DeviceData::GetDefaultDeviceData();
        chosen.probeNo = probeNo;
        if (!GetSelectedBodyProbe(chosen))
            return false;
        // The dialog works on the chosen record, so the number is read back from it; the one set
        // before was only the preselection.
        probeNo = chosen.probeNo;
        probeSerial = FormSelectProbe::GetSelectProbeNumberSerial(probeNo);
        return true;
    }
    if (k == 1) {
        probeNo = FormSelectProbe::GetFirstProbeNumber();
        probeSerial = FormSelectProbe::GetSelectProbeNumberSerial(probeNo);
    }
    return true;
}

bool FormMain::ShowSelectDeviceWindow(long long& deviceId, int& probeNo)
{
    if (settingsWindow != nullptr) {
        settingsWindow->ForceCloseWindow();
        settingsWindow = nullptr;
    }
    if (selectProbeWindow != nullptr) {
        // GetSelectedBodyProbe accepts code 4 only, so 16 ends its dialog as a cancelled choice.
        selectProbeWindow->EndModal(16);
        selectProbeWindow = nullptr;
    }

    wxString unused;
    FormSetting* window = new FormSetting(sdk, this, DeviceDataList, ProbeDataList, deviceId, probeNo, unused,
                                          SettingsMode_DeviceSelection);
    settingsWindow = window;
    if (!Settings::IsUIStatusConnected)
        BtnStatus(false, kBtnMessageBox, false);
    window->CentreOnParent(wxBOTH);
    window->SetFocus();
    const int code = window->ShowModal();
    window->Destroy();
    // The member may have been changed while the dialog ran, so it is cleared only if it still
    // names this window.
    if (settingsWindow == window)
        settingsWindow = nullptr;
    if (!Settings::IsUIStatusConnected) {
        BtnStatus(true, kBtnMessageBox, false);
        BtnStatus(false, kBtnInstrumentLost, false);
    }

    // Whatever the window left in the two numbers is overwritten, so a cancelled choice gives the
    // caller -1 for both.
    if (code != 4) {
        deviceId = -1;
        probeNo = -1;
        m_selectionCancelled = true;
    }
    EnableCloseButton(true);
    return code == 4;
}

// An empty probe list fails without being marked as cancelled; leaving the dialog without a choice
// sets m_selectionCancelled.
bool FormMain::GetSelectedBodyProbe(Device& body)
{
    if (FormSelectProbe::GetSelectProbeDataListCount() == 0)
        return false;
    FormSelectProbe* window = new FormSelectProbe(this, body);
    selectProbeWindow = window;
    const int code = window->ShowModal();
    window->Destroy();
    if (selectProbeWindow == window)
        selectProbeWindow = nullptr;
    if (code != 4) {
        m_selectionCancelled = true;
        return false;
    }
    sdk->clearMemoryChannelIDs();
    return true;
}

// With one instrument that has several probes, the choice is checked by opening it and comparing
// serial numbers and the probe list. Other cases return without opening, and the caller opens.
// After a mismatch or a failed opening, the instrument is closed, searched for and opened again
// with the same probe. If that fails, the loop asks anew. It ends with a verified choice, a
// cancelled one or no instrument.
bool FormMain::SelectDeviceMain(long long& deviceId, int& probeNo)
{
    int probeCount = -1;
    wxString probeSerial;
    unsigned long n = DeviceDataList.size();
    bool selected = SelectDevice(deviceId, probeNo, probeCount, probeSerial, n);
    if (n != 1)
        return selected;

    // The first pass uses the selection made above; later passes search and ask again, and may
    // find another number of instruments.
    for (bool firstPass = true;; firstPass = false) {
        unsigned long count = 0;
        if (!firstPass) {
            UpdateDeviceList(count, true, false, true, true, nullptr);
            if (count == 0)
                return false;
            n = count;
            selected = SelectDevice(deviceId, probeNo, probeCount, probeSerial, n);
        }
        if (!selected)
            return false;
        if (probeCount < 2 || n != 1)
            return true;

        // The probes the instrument reports must be those the search listed.
        const int rc = OpenInstrument(*sdk, deviceId, probeNo);
        const bool openedWithoutProbe = rc == 0 && probeNo == -1;
        if (rc == 0) {
            wxString bodySerial;
            sdk->getMxSerialNo(bodySerial);
            bool mismatch = false;
            // Without a chosen probe there is no serial number to compare, and the probe list
            // alone decides.
            if (probeNo != -1) {
                wxString serial;
                sdk->getProbeSerialNo(serial);
                mismatch = serial != probeSerial;
            }
            wxString reply;
            sdk->IMx_Command("STR,10", reply);
            if (!mismatch)
                mismatch = Compact(reply) != FormSetting::GetExpectedProbeList(true, bodySerial, ProbeDataList);
            if (!mismatch)
                return true;
        }

        // Close, search again and wait for the instrument to come back.
        UpdateDeviceList(count, true, false, true, true, nullptr);
        // The serial number is noted before closing, as it is the mark by which the instrument is
        // recognised when it comes back.
        const wxString bodySerial =
            DeviceDataList.empty() ? wxString() : Formatter::getProbeSerialNumber(DeviceDataList.front());
        sdk->Close(false, true, false);
        if (DeviceDataList.empty())
            return false;
        // At most five searches are made. The pause of one second follows each of them, including
        // the one that found the instrument, so it has a moment before it is opened again.
        for (int attempt = 0; attempt < kReappearAttempts; ++attempt) {
            UpdateDeviceList(count, true, false, true, true, nullptr);
            bool back = false;
            for (const Device& device : DeviceDataList)
                back = back || Formatter::getProbeSerialNumber(device) == bodySerial;
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            if (back)
                break;
        }
        if (DeviceDataList.empty())
            return false;
        FormSelectProbe::UpdateSelectProbeDataList(DeviceDataList.front(), ProbeDataList);
        if (openedWithoutProbe)
            return true;

        // The probe is looked up by serial number because its number may differ after the new
        // search.
        const int found = FormSelectProbe::FindProbeNumberBySerial(probeSerial);
        if (DeviceDataList.size() != 1)
            continue;
        if (found == -1) {
            ShowErrorMessage(wxGetTranslation("MSG_FAILED_TO_RECONNECT_PROBE_MISSING"),
                             wxGetTranslation("MSG_TITLE_APP"));
            if (ProbeDataList.size() < 2)
                currentProbeNo = -1;
            continue;
        }
        // A success leaves the instrument open, which is why the caller accepts code 403 from its
        // own opening.
        if (OpenInstrument(*sdk, deviceId, found) != 0) {
            sdk->Close(false, true, false);
            continue;
        }
        probeNo = found;
        currentProbeNo = found;
        return true;
    }
}

// The controls are disabled around the modal box. Those that need an instrument are disabled again
// afterwards if none is connected, because the call before enables them too.
int FormMain::ShowMessageWithDisable(wxCustomMessageBox& box)
{
    BtnStatus(false, kBtnMessageBox, false);
    const int code = ShowMessage(box);
    BtnStatus(true, kBtnMessageBox, false);
    if (!Settings::IsUIStatusConnected)
        BtnStatus(false, kBtnInstrumentLost, false);
    return code;
}

// Shows a caution box with a single OK button and returns when it is closed, with the controls
// already given back.
void FormMain::ShowErrorMessage(const wxString& message, const wxString& title)
{
    wxCustomMessageBox box(GetTopWindow(), message, title, IconType::Caution, wxGetTranslation("MSG_CONF_OK"),
                           wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    ShowMessageWithDisable(box);
}

}  // namespace Chroma
