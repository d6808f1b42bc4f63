// The public discovery functions: each takes the process-wide discovery
// object for the duration of the call.
#include "MXSDK2Discovery.h"
#include "MXSDK2ResultCodes.h"

#include <memory>
#include <new>

#include "MXSDK2DiscoveryImpl.h"
#include "PortOpenError.h"

namespace {
// Runs a call on the discovery object; 410 when there is none.
template <class Call>
int WithDiscovery(Call call)
{
    // Holding the pointer in this frame keeps the object alive until the call returns. GetInstance
    // itself keeps only a weak reference, so the last caller to let go destroys the object and a
    // later call builds a new one.
    std::shared_ptr<MXSDK2DiscoveryImpl> discovery;
    try {
        discovery = MXSDK2DiscoveryImpl::GetInstance();
    } catch (const std::bad_alloc&) {
        // Failing to allocate the object gives the same result code as having no object, so a
        // caller handles both alike.
        return kMxErrNullPointer;
    }
    return discovery ? call(*discovery) : kMxErrNullPointer;
}
}  // namespace

int MXSDK2Discovery::SearchAllUSBDevices(tagMXSDK2DeviceData** devices, unsigned long* count)
{
    // Runs before the object is fetched, so the clearing happens even when the call then ends with
    // kMxErrNullPointer.
    mxport::ClearOpenError();  // a search starts afresh
    return WithDiscovery([&](MXSDK2DiscoveryImpl& d) { return d.SearchAllUSBDevices(devices, count); });
}

int MXSDK2Discovery::SearchAllRSDevices(tagMXSDK2DeviceData** devices, unsigned long* count)
{
    mxport::ClearOpenError();  // a search starts afresh
    return WithDiscovery([&](MXSDK2DiscoveryImpl& d) { return d.SearchAllRSDevices(devices, count); });
}

int MXSDK2Discovery::SearchAllIPDevices(tagMXSDK2DeviceData** devices, unsigned long* count)
{
    mxport::ClearOpenError();  // a search starts afresh
    return WithDiscovery([&](MXSDK2DiscoveryImpl& d) { return d.SearchAllIPDevices(devices, count); });
}

int MXSDK2Discovery::SearchAllBTDevices(tagMXSDK2DeviceData** devices, unsigned long* count)
{
    mxport::ClearOpenError();  // a search starts afresh
    return WithDiscovery([&](MXSDK2DiscoveryImpl& d) { return d.SearchAllBTDevices(devices, count); });
}

// Freeing a list needs no discovery object.
int MXSDK2Discovery::DestroyListOfDevices(tagMXSDK2DeviceData** devices)
{
    // The array was made with new[] in ListEntryPoint, so callers must return it here and not
    // release it with free().
    return MXSDK2DiscoveryImpl::DestroyListOfDevices(devices);
}

int MXSDK2Discovery::IsDeviceConnected(const tagMXSDK2DeviceData* device, bool* connected)
{
    // A query, not a search: unlike the functions above it does not call ClearOpenError.
    return WithDiscovery([&](MXSDK2DiscoveryImpl& d) { return d.IsDeviceConnected(device, connected); });
}

extern "C" {
// These functions have C linkage, so their exported names carry no C++ mangling. Each hands its
// arguments to the static method of the same name and returns that method's code unchanged.
MXSDK2_API int MXSDK2Discovery_SearchAllUSBDevices(tagMXSDK2DeviceData** devices, unsigned long* count)
{
    return MXSDK2Discovery::SearchAllUSBDevices(devices, count);
}
MXSDK2_API int MXSDK2Discovery_SearchAllRSDevices(tagMXSDK2DeviceData** devices, unsigned long* count)
{
    return MXSDK2Discovery::SearchAllRSDevices(devices, count);
}
MXSDK2_API int MXSDK2Discovery_SearchAllIPDevices(tagMXSDK2DeviceData** devices, unsigned long* count)
{
    return MXSDK2Discovery::SearchAllIPDevices(devices, count);
}
MXSDK2_API int MXSDK2Discovery_SearchAllBTDevices(tagMXSDK2DeviceData** devices, unsigned long* count)
{
    return MXSDK2Discovery::SearchAllBTDevices(devices, count);
}
MXSDK2_API int MXSDK2Discovery_DestroyListOfDevices(tagMXSDK2DeviceData** devices)
{
    return MXSDK2Discovery::DestroyListOfDevices(devices);
}
MXSDK2_API int MXSDK2Discovery_IsDeviceConnected(const tagMXSDK2DeviceData* device, bool* connected)
{
    return MXSDK2Discovery::IsDeviceConnected(device, connected);
}
}
