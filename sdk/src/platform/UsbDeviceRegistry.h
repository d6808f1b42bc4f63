// The USB devices that offer a serial line, as the instrument searches see
// them: the Linux stand-in for the system's device registry, read through
// libudev. The searches take what they need through the small interface, so
// that tests can put a fake in its place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "UsbLocation.h"

namespace mxplatform {

// One USB device (not interface) with at least one tty child.
struct UsbSerialDevice {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string serialNumber;     // sysfs "serial"; empty when the device has none
    std::int64_t locationId = 0;  // UsbLocationId of its bus and port path
    std::string ttyPath;          // device node of its first tty child ("/dev/ttyACM0")
    std::string sysPath;          // sysfs path of the USB device
};

class UsbDeviceRegistry {
public:
    virtual ~UsbDeviceRegistry() = default;
    // Every USB device with a tty child, in sysfs path order. False when the
    // registry cannot be opened or queried (out is then empty).
    virtual bool ListSerialDevices(std::vector<UsbSerialDevice>* out) = 0;
};

// The registry of this machine (libudev).
std::shared_ptr<UsbDeviceRegistry> MakeUdevUsbDeviceRegistry();

// The running kernel's release text (uname), e.g. "6.1.0-18-amd64"; false
// when it cannot be read.
bool ReadKernelRelease(std::string* release);

// How a USB device's serial path is found: always the current rule on
// Linux (the device's own tty child, whatever the kernel release says).
constexpr bool kCurrentSerialPathRule = true;

}  // namespace mxplatform
