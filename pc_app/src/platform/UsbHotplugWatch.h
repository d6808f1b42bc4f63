// Hot-plug watch of the USB instruments through a libudev monitor.
//
// Start() opens the monitor first and then lists the instruments already
// plugged in, so that none is missed between the two; those are watched
// but not reported. Poll() reads whatever the monitor holds without ever
// waiting and reports each arrival and removal of a matching device once.
// The owner calls Poll() when Fd() becomes readable, on its own thread
// (the GUI thread in the program); the class takes no lock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct udev;
struct udev_device;
struct udev_monitor;

namespace Platform {

struct UsbDeviceInfo {
    std::string sysPath;           // key of the device while it is plugged in
    std::string vendorName;        // sysfs "manufacturer"
    std::string productName;       // sysfs "product"
    std::string serial;            // sysfs "serial"
    std::uint32_t locationId = 0;  // from bus number and port path
    std::uint16_t productId = 0;
};

class UsbHotplugWatch {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnUsbDeviceArrived(const UsbDeviceInfo& device) = 0;
        virtual void OnUsbDeviceRemoved(const UsbDeviceInfo& device) = 0;
    };
    using LogFunction = std::function<void(const std::string&)>;

    UsbHotplugWatch(std::uint16_t vendorId, std::vector<std::uint16_t> productIds, LogFunction log);
    ~UsbHotplugWatch();
    UsbHotplugWatch(const UsbHotplugWatch&) = delete;
    UsbHotplugWatch& operator=(const UsbHotplugWatch&) = delete;

    // Opens the monitor and watches the present devices. False (logged) when
    // udev or its monitor cannot be set up; the watch is then inert.
    bool Start(Listener* listener);

    // The monitor's descriptor, -1 before a successful Start().
    int Fd() const;

    // Handles the pending events (at most a bounded number per call, so that
    // an event storm cannot hold up the caller's thread); never blocks.
    void Poll();

    // The devices being watched, in sys-path order.
    std::vector<UsbDeviceInfo> Watched() const;

    // The synthetic location id: bus number in bits 24..30, then one nibble
    // per port of the port path ("1.4.2"), first port highest; below 2^31.
    static std::uint32_t LocationId(int busNumber, const std::string& portPath);

private:
    bool Matches(udev_device* device, std::uint16_t* productId) const;
    UsbDeviceInfo Describe(udev_device* device, std::uint16_t productId) const;
    void Arrived(udev_device* device, bool report);
    void Removed(udev_device* device);
    void Log(const std::string& line) const;

    std::uint16_t vendorId_;
    std::vector<std::uint16_t> productIds_;
    LogFunction log_;
    Listener* listener_ = nullptr;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    std::map<std::string, UsbDeviceInfo> watched_;
};

}  // namespace Platform
