#include "FakeMXSDK.h"

namespace MainWindowTest {

void FakeMXSDK::Record(const std::string& call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(call);
}

std::vector<std::string> FakeMXSDK::Calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

int FakeMXSDK::Open(long long deviceId, int probeNo)
{
    Record("Open " + std::to_string(deviceId) + " " + std::to_string(probeNo));
    return result;
}

void FakeMXSDK::Close(bool, bool, bool) { Record("Close"); }

int FakeMXSDK::GetAllDevices(std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>& bodies,
                             std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>& probes, size_t& bodyCount)
{
    Record("GetAllDevices");
    bodies.clear();
    probes.clear();
    bodyCount = 0;
    return result;
}

int FakeMXSDK::CheckRemoteMode()
{
    Record("CheckRemoteMode");
    return 1;
}

int FakeMXSDK::getProbesCount()
{
    Record("getProbesCount");
    return probesCount;
}

int FakeMXSDK::getMxType(wxString& text)
{
    Record("getMxType");
    text = model;
    return result;
}

int FakeMXSDK::getMxSerialNo(wxString& text)
{
    Record("getMxSerialNo");
    text = serial;
    return result;
}

int FakeMXSDK::setDisplayMode(tagDisplayModes mode)
{
    Record("setDisplayMode " + std::to_string(static_cast<int>(mode)));
    return result;
}

}  // namespace MainWindowTest
