// A fake of the SDK wrapper for the main window's tests: it derives from the
// wrapper and answers the virtual methods from its own state, recording
// what the window asked, so that a test serves orders the simulated
// instrument cannot produce. Nothing reaches the SDK.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/MXSDK.h"

namespace MainWindowTest {

class FakeMXSDK : public MX_SDK::MXSDK {
public:
    int Open(long long deviceId, int probeNo) override;
    void Close(bool inBackground, bool force, bool keepChannelIds) override;
    int GetAllDevices(std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>& bodies,
                      std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>& probes, size_t& bodyCount) override;
    int CheckRemoteMode() override;
    int getMxType(wxString& text) override;
    int getMxSerialNo(wxString& text) override;
    int setDisplayMode(tagDisplayModes mode) override;
    int getProbesCount() override;

    // What the window asked, one line per call ("setDisplayMode 7").
    std::vector<std::string> Calls() const;

    // Answers.
    int result = 0;
    wxString model = "MX-7";
    wxString serial = "12345678";
    int probesCount = 0;

private:
    void Record(const std::string& call);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

}  // namespace MainWindowTest
