/*
 * Keeps a map of the matching USB devices that are plugged in, keyed by sys path, and tells a
 * listener when it changes. Start() fills the map from an enumeration, and Poll() then feeds it
 * the monitor's events. Both go through Arrived(), which filters with Matches() and takes a
 * snapshot with Describe(); Removed() works from that snapshot alone. The map is what makes
 * repeated events harmless and limits removals to devices accepted before.
 */
#include "platform/UsbHotplugWatch.h"

#include "UsbLocation.h"

#include <libudev.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Platform {
namespace {

// Events handled per Poll(); the rest wait for the next call.
constexpr int kMaxEventsPerPoll = 256;

// libudev returns null for an absent attribute or property, and a std::string must not be built
// from null.
std::string Text(const char* value) { return value != nullptr ? std::string(value) : std::string(); }

// A four-digit hexadecimal sysfs id such as "4d2e"; -1 when malformed.
long ParseHexId(const char* text)
{
    if (text == nullptr || *text == '\0')
        return -1;
    char* end = nullptr;
    errno = 0;
    unsigned long value = std::strtoul(text, &end, 16);
    // Line ends and blanks after the number are accepted: "4d2e" followed by a newline gives
    // 0x4d2e, or 19758, while "4d2eg" gives -1.
    while (end != nullptr && (*end == '\n' || *end == ' '))
        ++end;
    if (errno != 0 || end == text || *end != '\0' || value > 0xFFFF)
        return -1;
    return static_cast<long>(value);
}

// A failed libudev call with its (negative errno) result in hexadecimal.
std::string Failure(const char* call, int result)
{
    // The cast shows a negative result as its 32-bit two's complement: -22 is logged as
    // 0xffffffea.
    char line[128];
    std::snprintf(line, sizeof line, "%s failed with return=0x%08x.", call, static_cast<unsigned>(result));
    return line;
}

}  // namespace

UsbHotplugWatch::UsbHotplugWatch(std::uint16_t vendorId, std::vector<std::uint16_t> productIds, LogFunction log)
    : vendorId_(vendorId), productIds_(std::move(productIds)), log_(std::move(log))
{
}

UsbHotplugWatch::~UsbHotplugWatch()
{
    // Either pointer may still be null, depending on how far Start() came; each one set holds a
    // reference that is given back here.
    if (monitor_ != nullptr)
        udev_monitor_unref(monitor_);
    if (udev_ != nullptr)
        udev_unref(udev_);
}

void UsbHotplugWatch::Log(const std::string& line) const
{
    if (log_)
        log_(line);
}

std::uint32_t UsbHotplugWatch::LocationId(int busNumber, const std::string& portPath)
{
    // The SDK names USB ports by the same number.
    return mxplatform::UsbLocationId(busNumber, portPath);
}

bool UsbHotplugWatch::Start(Listener* listener)
{
    // Taken over before the check below, so a repeated Start() switches the listener without
    // opening a second monitor or listing the devices again. The listener is not owned and has to
    // outlive its use here.
    listener_ = listener;
    if (monitor_ != nullptr)
        return true;
    udev_ = udev_new();
    if (udev_ == nullptr) {
        Log("udev_new failed.");
        return false;
    }
    // The "udev" source delivers events after the udev daemon has processed them, unlike the
    // "kernel" source.
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_ == nullptr) {
        Log("udev_monitor_new_from_netlink failed.");
        return false;
    }
    // The filter is set before receiving is enabled, so that no unfiltered event gets queued. The
    // device type keeps out the separate events for each interface of a USB device.
    int rc = udev_monitor_filter_add_match_subsystem_devtype(monitor_, "usb", "usb_device");
    if (rc >= 0)
        rc = udev_monitor_enable_receiving(monitor_);
    if (rc < 0) {
        Log(Failure("udev_monitor_enable_receiving", rc));
        // Fd() and Poll() take a null monitor as "not started", so the pointer must be cleared
        // along with the reference.
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
        return false;
    }

    // First pass: the instruments already present are watched, not reported.
    udev_enumerate* enumerate = udev_enumerate_new(udev_);
    // The monitor already works, so this still counts as started. Devices present now are then not
    // in the map, and their removal will go unreported.
    if (enumerate == nullptr) {
        Log("udev_enumerate_new failed.");
        return true;
    }
    udev_enumerate_add_match_subsystem(enumerate, "usb");
    udev_enumerate_add_match_property(enumerate, "DEVTYPE", "usb_device");
    if (udev_enumerate_scan_devices(enumerate) < 0)
        Log("udev_enumerate_scan_devices failed.");
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        // The entry's name is the sys path. The device can have been unplugged since the scan, in
        // which case there is nothing to open.
        udev_device* device = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
        if (device == nullptr)
            continue;
        Arrived(device, false);
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
    return true;
}

int UsbHotplugWatch::Fd() const { return monitor_ != nullptr ? udev_monitor_get_fd(monitor_) : -1; }

bool UsbHotplugWatch::Matches(udev_device* device, std::uint16_t* productId) const
{
    long vendor = ParseHexId(udev_device_get_sysattr_value(device, "idVendor"));
    long product = ParseHexId(udev_device_get_sysattr_value(device, "idProduct"));
    if (vendor < 0 || product < 0) {
        // The uevent's own "PRODUCT=vid/pid/bcd" when sysfs is already gone.
        const char* ids = udev_device_get_property_value(device, "PRODUCT");
        // Only the first two fields are needed: "4d2e/6e31/100" gives v = 0x4d2e and p = 0x6e31.
        // The fields are hexadecimal without leading zeros, which %x reads as well.
        unsigned v = 0, p = 0;
        if (ids == nullptr || std::sscanf(ids, "%x/%x", &v, &p) != 2)
            return false;
        vendor = static_cast<long>(v);
        product = static_cast<long>(p);
    }
    if (vendor != vendorId_)
        return false;
    // The output parameter is written only on a match; Arrived() uses it only after a true result.
    for (std::uint16_t id : productIds_) {
        if (product == id) {
            *productId = id;
            return true;
        }
    }
    return false;
}

UsbDeviceInfo UsbHotplugWatch::Describe(udev_device* device, std::uint16_t productId) const
{
    UsbDeviceInfo info;
    info.sysPath = Text(udev_device_get_syspath(device));
    info.vendorName = Text(udev_device_get_sysattr_value(device, "manufacturer"));
    info.productName = Text(udev_device_get_sysattr_value(device, "product"));
    info.serial = Text(udev_device_get_sysattr_value(device, "serial"));
    const char* bus = udev_device_get_sysattr_value(device, "busnum");
    // A missing bus number counts as 0 and a missing port path as empty, so a device with
    // incomplete attributes is still described.
    info.locationId =
        LocationId(bus != nullptr ? std::atoi(bus) : 0, Text(udev_device_get_sysattr_value(device, "devpath")));
    info.productId = productId;
    return info;
}

void UsbHotplugWatch::Arrived(udev_device* device, bool report)
{
    std::uint16_t productId = 0;
    if (!Matches(device, &productId))
        return;
    std::string sysPath = Text(udev_device_get_syspath(device));
    // A device already watched (listed by the first pass and announced again,
    // or a repeated "add") is reported only once.
    if (sysPath.empty() || watched_.count(sysPath) != 0)
        return;
    UsbDeviceInfo info = Describe(device, productId);
    Log("DeviceArrived:");
    Log("vendorName: " + info.vendorName);
    Log("deviceName: " + info.productName);
    Log("serialNo: " + info.serial);
    char location[48];
    std::snprintf(location, sizeof location, "locationId: %" PRIx32, info.locationId);
    Log(location);
    // Entered before the listener is called, so Watched() already includes the device during the
    // callback.
    watched_[sysPath] = info;
    if (report && listener_ != nullptr)
        listener_->OnUsbDeviceArrived(info);
}

void UsbHotplugWatch::Removed(udev_device* device)
{
    // Looked up by sys path only, because the ids and strings in sysfs may be gone by now. A
    // device that never matched is not in the map and ends here.
    auto it = watched_.find(Text(udev_device_get_syspath(device)));
    if (it == watched_.end())
        return;
    // Copied first, since erasing destroys the entry. The listener thus gets the details recorded
    // on arrival, while Watched() no longer lists the device.
    UsbDeviceInfo info = it->second;
    watched_.erase(it);
    Log("DeviceRemoved:");
    Log("vendorName: " + info.vendorName);
    Log("productName: " + info.productName);
    Log("serialNo: " + info.serial);
    if (listener_ != nullptr)
        listener_->OnUsbDeviceRemoved(info);
}

void UsbHotplugWatch::Poll()
{
    if (monitor_ == nullptr)
        return;
    // A null device ends the loop early once nothing is left to receive. Other actions, such as
    // "change" or "bind", are read and dropped, but count towards the limit.
    for (int i = 0; i < kMaxEventsPerPoll; ++i) {
        udev_device* device = udev_monitor_receive_device(monitor_);
        if (device == nullptr)
            break;
        std::string action = Text(udev_device_get_action(device));
        if (action == "add") {
            Arrived(device, true);
        } else if (action == "remove") {
            Removed(device);
        }
        // Each received device carries a reference owned by this loop, whatever its action was.
        udev_device_unref(device);
    }
}

std::vector<UsbDeviceInfo> UsbHotplugWatch::Watched() const
{
    std::vector<UsbDeviceInfo> devices;
    for (const auto& entry : watched_)
        devices.push_back(entry.second);
    return devices;
}

}  // namespace Platform
