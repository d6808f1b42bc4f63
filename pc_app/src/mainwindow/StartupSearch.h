// The USB search of the device-list update, as a task of its own, and the
// start-up search begun before the main window is built: its 0.5 s wait and
// the search run while the GUI thread builds the window, which then takes
// the result where it would have started the search.
#pragma once

#include <future>
#include <memory>
#include <vector>

#include "core/DeviceDataExpanded.h"

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

// What one search found; the lists are the task's own.
struct DeviceSearchResult {
    int rc = -1;
    std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> devices;
    std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> probes;
    size_t found = 0;
};

// The search task: waits 0.5 s when asked, writes the pid file's remote-mode
// text, removes stale pid files and lists the instruments. Touches no
// window.
DeviceSearchResult SearchDevices(MX_SDK::MXSDK& sdk, bool waitFirst, bool keepRemoteMode);

class StartupSearch {
public:
    // The start-up selection's search (wait first, "REMOTE_MODE_ON") on a
    // thread of its own; null when no thread can be made, and the selection
    // then searches itself.
    static std::unique_ptr<StartupSearch> Begin(MX_SDK::MXSDK& sdk);
    // Its result once it has ended, yielding to the event loop meanwhile
    // as the task runner does; an exception of the task comes out here.
    // GUI thread only, once.
    DeviceSearchResult Wait();
    // A search never waited for is waited for here: it uses the wrapper.
    ~StartupSearch() = default;

private:
    explicit StartupSearch(std::future<DeviceSearchResult> future) : m_future(std::move(future)) {}
    std::future<DeviceSearchResult> m_future;
};

}  // namespace Chroma
