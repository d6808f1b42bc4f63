// The main window, for now in the least form start-up needs: a frame titled
// with "OVERALL_TITLE" that carries the program's menu, registers the USB
// hot-plug watch, finds and opens an instrument at start-up, shows the
// opened instrument's model and serial number, and disconnects when it
// closes. The full main window replaces this class and file.
//
// GUI thread only.
#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

#include "core/DeviceDataExpanded.h"
#include "widgets/wxCustomFrame.h"

class wxStaticText;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class FormMain : public wxCustomFrame {
public:
    using Device = MX_SDK::tagMXSDK2DeviceDataExpanded;
    // The start-up choice of instrument and probe from what the USB search
    // found (instrument bodies, and the probes attached to them): true with
    // the device id and probe number (-1 for none) to open, false for no
    // choice.
    using DeviceChoice = std::function<bool(const std::vector<Device>& bodies, const std::vector<Device>& probes,
                                            long long& deviceId, int& probeNo)>;

    // The product's choice: the first instrument found and the first of its
    // probes; false when nothing was found.
    static bool ChooseFirstDevice(const std::vector<Device>& bodies, const std::vector<Device>& probes,
                                  long long& deviceId, int& probeNo);
    // A test answers the choice in place of a person; an empty function
    // brings back the product's choice. Returns the one it replaces.
    static DeviceChoice SetDeviceChoice(DeviceChoice choice);

    // Builds the window hidden, at the given size; the wrapper is borrowed.
    FormMain(MX_SDK::MXSDK& sdk, const wxString& version, const wxSize& size);
    ~FormMain() override;

    // Searches the USB instruments (pid file "REMOTE_MODE_ON", stale pid
    // files removed), tells the user when there is none, and opens the one
    // chosen while the window's events go on. True when it opened (result 0
    // or 403) and its serial number could be read. A failed open is told
    // here; without a choice the pid file is emptied and the search runs
    // once more.
    bool SelectDeviceOnStartup();
    // After a false SelectDeviceOnStartup: instruments were found and none
    // was chosen (the person cancelled), which is no failure.
    bool WasStartupChoiceCancelled() const { return m_startupChoiceCancelled; }

    // Makes this window the wrapper's event target, reads and shows the
    // instrument's model and serial number and switches the toolkit's
    // logging off. False when either cannot be read.
    bool OnLoadMain();

    // The texts shown for the instrument (empty before OnLoadMain).
    wxString GetDeviceTypeLabel() const;
    wxString GetDeviceSerialLabel() const;

    bool Destroy() override;

private:
    void OnCloseWindow(wxCloseEvent& event);
    void OnMenu(wxCommandEvent& event);
    // Runs work on a task while the window's events (all but thread events)
    // go on, and returns when it has finished.
    void RunWhileProcessingEvents(const std::function<void()>& work);
    void ShowErrorMessage(const wxString& message, const wxString& title);
    // No longer the wrapper's event target (when it still was).
    void ReleaseEventTarget();

    MX_SDK::MXSDK& m_sdk;
    wxString m_version;
    wxStaticText* m_deviceTypeLabel = nullptr;
    wxStaticText* m_deviceSerialLabel = nullptr;
    long long m_selectedDeviceId = -1;
    int m_selectedBodyProbeNo = -1;
    wxString m_currentSerial;
    wxString m_lastConnectedSerial;
    bool m_startupChoiceCancelled = false;
};

}  // namespace Chroma
