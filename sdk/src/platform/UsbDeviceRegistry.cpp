/*
 * Lists tty devices through libudev, climbs from each to its parent USB device and merges the ttys
 * that share a parent into one record. The records sit in a map keyed by the parent's sysfs path,
 * which removes duplicates and also gives the output its order. A tty without a device node, a USB
 * parent or usable ids is skipped and does not fail the listing. The kernel release is read
 * separately, through uname.
 */
#include "UsbDeviceRegistry.h"

#include <libudev.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace mxplatform {
namespace {

std::string Attribute(udev_device* device, const char* name)
{
    const char* value = udev_device_get_sysattr_value(device, name);
    return value != nullptr ? std::string(value) : std::string();
}

// Reads hexadecimal digits from the start of the text: "1a2b" gives 6699, "12345" is over 0xFFFF
// and refused. On false, *value is left as it was.
bool HexId(const std::string& text, std::uint16_t* value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (end == text.c_str() || v > 0xFFFF)
        return false;
    *value = static_cast<std::uint16_t>(v);
    return true;
}

class UdevUsbDeviceRegistry : public UsbDeviceRegistry {
public:
    bool ListSerialDevices(std::vector<UsbSerialDevice>* out) override
    {
        // Cleared before anything can fail, so that a false result comes with an empty list.
        out->clear();
        udev* context = udev_new();
        if (context == nullptr)
            return false;
        udev_enumerate* enumerate = udev_enumerate_new(context);
        if (enumerate == nullptr || udev_enumerate_add_match_subsystem(enumerate, "tty") < 0 ||
            udev_enumerate_scan_devices(enumerate) < 0) {
            if (enumerate != nullptr)
                udev_enumerate_unref(enumerate);
            udev_unref(context);
            return false;
        }
        // USB device sysfs path -> the device with its first tty (by node name).
        std::map<std::string, UsbSerialDevice> found;
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
        {
            udev_device* tty = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
            if (tty == nullptr)
                continue;
            const char* node = udev_device_get_devnode(tty);
            // The parent is owned by the child and goes with it.
            udev_device* usb = udev_device_get_parent_with_subsystem_devtype(tty, "usb", "usb_device");
            UsbSerialDevice device;
            if (node != nullptr && usb != nullptr && HexId(Attribute(usb, "idVendor"), &device.vendorId) &&
                HexId(Attribute(usb, "idProduct"), &device.productId)) {
                device.serialNumber = Attribute(usb, "serial");
                // A missing busnum is read as empty text, which atoi turns into bus 0.
                device.locationId =
                    UsbLocationId(std::atoi(Attribute(usb, "busnum").c_str()), Attribute(usb, "devpath"));
                device.ttyPath = node;
                device.sysPath = udev_device_get_syspath(usb);
                // When ttyACM1 is listed before ttyACM0, the first makes the record and the second
                // only replaces its ttyPath, the smaller text winning.
                auto it = found.find(device.sysPath);
                if (it == found.end())
                    found.emplace(device.sysPath, device);
                else if (device.ttyPath < it->second.ttyPath)
                    it->second.ttyPath = device.ttyPath;
            }
            // Frees usb and the text behind node too, so whatever is needed from them must be
            // copied into device before this.
            udev_device_unref(tty);
        }
        udev_enumerate_unref(enumerate);
        udev_unref(context);
        for (auto& item : found)
            out->push_back(std::move(item.second));
        return true;
    }
};

}  // namespace

std::shared_ptr<UsbDeviceRegistry> MakeUdevUsbDeviceRegistry() { return std::make_shared<UdevUsbDeviceRegistry>(); }

bool ReadKernelRelease(std::string* release)
{
    utsname names{};
    if (uname(&names) != 0)
        return false;
    *release = names.release;
    return true;
}

}  // namespace mxplatform
