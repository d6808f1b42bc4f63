/*
 * Runs the device search either directly or on a thread started by Begin, whose result Wait later
 * collects through the future.
 */
#include "mainwindow/StartupSearch.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"

namespace Chroma {

DeviceSearchResult SearchDevices(MX_SDK::MXSDK& sdk, bool waitFirst, bool keepRemoteMode)
{
    if (waitFirst)
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Settings::WriteToConfigFile(keepRemoteMode ? "REMOTE_MODE_ON" : "REMOTE_MODE_OFF");
    Settings::RemoveOldConfigFiles();
    DeviceSearchResult search;
    // The return code travels with the lists, so the caller must check rc as well as found.
    search.rc = sdk.GetAllDevices(search.devices, search.probes, search.found);
    return search;
}

std::unique_ptr<StartupSearch> StartupSearch::Begin(MX_SDK::MXSDK& sdk)
{
    try {
        // The task holds sdk by reference, so it must outlive the search. With std::launch::async
        // the future's destructor blocks until the task ends.
        return std::unique_ptr<StartupSearch>(
            new StartupSearch(std::async(std::launch::async, [&sdk] { return SearchDevices(sdk, true, true); })));
    } catch (const std::system_error&) {
        return nullptr;
    }
}

DeviceSearchResult StartupSearch::Wait() { return WaitYielding(m_future); }

}  // namespace Chroma
