// Emulated USB instruments for tests that run under umockdev-wrapper.
//
// An instrument appears as udev sees a real one: a USB device (subsystem
// "usb", DEVTYPE usb_device) with idVendor 4d2e, idProduct 6e31 or 6e32,
// serial, busnum, devnum and devpath; below it an interface and the tty
// child ttyACM<n> whose node /dev/ttyACM<n> is a pseudo-terminal. The
// simulator serves the PTY's master. Unplug sends the uevent "remove" for
// the tty, the interface and the device and removes them; Plug adds them
// again with "add" uevents and a fresh PTY.
//
// Only a process started by umockdev-wrapper (or umockdev-run) sees the
// emulated devices, through libudev and through open("/dev/ttyACM0"); its
// child processes inherit the test bed (the preload library and the
// UMOCKDEV_DIR environment variable).
#pragma once

#include "mxsim/engine.h"
#include "mxsim/transport.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

typedef struct _UMockdevTestbed UMockdevTestbed;

namespace mxsim {

// The process's umockdev test bed (one per process: it sets UMOCKDEV_DIR).
// All calls into umockdev go through it under its lock.
class UsbTestbed {
public:
    // The shared test bed, made on first use. Throws Error when the process
    // does not run under umockdev-wrapper.
    static UsbTestbed& Get();
    static bool InMockEnvironment();

    UMockdevTestbed* Raw() { return testbed_; }
    std::mutex& Mutex() { return mutex_; }
    std::string RootDir();
    std::string RootDirLocked();  // with Mutex() held

private:
    UsbTestbed();
    ~UsbTestbed();
    UMockdevTestbed* testbed_ = nullptr;
    std::mutex mutex_;
};

// What the emulated instrument looks like on the USB bus.
struct UsbDescription {
    std::uint16_t vendor = 0x4d2e;
    std::uint16_t product = 0x6e31;  // 6e31 or 6e32
    std::string serial;              // empty = the simulator's serial number
    int busnum = 1;
    int devnum = 2;
    std::string portPath = "1";  // devpath, e.g. "1" or "1.2"; sysfs name "<bus>-<path>"
    int ttyIndex = 0;            // /dev/ttyACM<n>

    // "serial=12345678,product=6e32,bus=1,port=1.2,tty=1" (every key optional).
    static bool Parse(const std::string& text, UsbDescription* out, std::string* error);
    std::string Text() const;
};

// One emulated USB instrument served by a Simulator.
class UsbInstrument {
public:
    // Plugs it in at once (throws Error).
    UsbInstrument(Simulator& sim, UsbDescription description = {});
    ~UsbInstrument();  // unplugs
    UsbInstrument(const UsbInstrument&) = delete;
    UsbInstrument& operator=(const UsbInstrument&) = delete;

    void Plug();    // no-op when plugged
    void Unplug();  // no-op when unplugged
    bool Plugged() const;

    const UsbDescription& Description() const { return description_; }
    std::string DevNode() const;  // "/dev/ttyACM0"
    std::string SysPath() const;  // the USB device's sysfs path (while plugged)
    std::string TtySysPath() const;
    // The serial server of the current plug-in (null while unplugged).
    SerialServer* Serial();

private:
    void Worker();
    void StopWorker();
    void DoPlug();
    void DoUnplug();

    Simulator& sim_;
    UsbDescription description_;
    mutable std::mutex mutex_;
    bool plugged_ = false;
    std::string devicePath_, interfacePath_, ttyPath_;
    std::unique_ptr<SerialServer> serial_;
    // Unplug requested by a fault runs here, off the serial thread.
    std::mutex queueMutex_;
    std::condition_variable queueCv_;
    bool unplugRequested_ = false;
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace mxsim
