// Emulated USB instruments on umockdev's test bed.
#include "mxsim/usb.h"

#include <umockdev.h>

#include <fcntl.h>
#include <link.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

namespace mxsim {

// ---------------------------------------------------------------- test bed

namespace {
int FindPreload(dl_phdr_info* info, size_t, void* found)
{
    if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "libumockdev-preload") != nullptr)
        *static_cast<bool*>(found) = true;
    return 0;
}
}  // namespace

// umockdev_in_mock_environment() tells only once a test bed exists (and
// keeps its first answer), so look for the preload library itself.
bool UsbTestbed::InMockEnvironment()
{
    bool found = false;
    dl_iterate_phdr(FindPreload, &found);
    return found;
}

UsbTestbed& UsbTestbed::Get()
{
    // Made once and kept to the end of the process: umockdev points the
    // process (and its children) at the test bed's folder, which it removes
    // when the test bed goes at exit.
    static UsbTestbed bed;
    return bed;
}

UsbTestbed::UsbTestbed()
{
    if (!InMockEnvironment())
        throw Error("emulated USB devices need the process to run under umockdev-wrapper");
    testbed_ = umockdev_testbed_new();
    if (testbed_ == nullptr)
        throw Error("umockdev_testbed_new failed");
}

UsbTestbed::~UsbTestbed()
{
    if (testbed_ != nullptr)
        g_object_unref(testbed_);
}

std::string UsbTestbed::RootDir()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return RootDirLocked();
}

std::string UsbTestbed::RootDirLocked()
{
    gchar* d = umockdev_testbed_get_root_dir(testbed_);
    std::string s = d ? d : "";
    g_free(d);
    return s;
}

// ---------------------------------------------------------------- description

bool UsbDescription::Parse(const std::string& text, UsbDescription* out, std::string* error)
{
    UsbDescription d = *out;
    std::stringstream ss(text);
    std::string item;
    while (std::getline(ss, item, ',')) {
        if (item.empty())
            continue;
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos) {
            *error = "expected key=value: " + item;
            return false;
        }
        const std::string k = item.substr(0, eq), v = item.substr(eq + 1);
        char* end = nullptr;
        if (k == "serial") {
            d.serial = v;
        } else if (k == "product" || k == "vendor") {
            const unsigned long n = std::strtoul(v.c_str(), &end, 16);
            if (v.empty() || *end != '\0' || n > 0xffff) {
                *error = "bad " + k + ": " + v;
                return false;
            }
            (k == "product" ? d.product : d.vendor) = static_cast<std::uint16_t>(n);
        } else if (k == "bus" || k == "dev" || k == "tty") {
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n < 0 || n > 255) {
                *error = "bad " + k + ": " + v;
                return false;
            }
            (k == "bus" ? d.busnum : k == "dev" ? d.devnum : d.ttyIndex) = static_cast<int>(n);
        } else if (k == "port") {
            if (v.empty() || v.find_first_not_of("0123456789.") != std::string::npos) {
                *error = "bad port path: " + v;
                return false;
            }
            d.portPath = v;
        } else {
            *error = "unknown key: " + k;
            return false;
        }
    }
    *out = d;
    return true;
}

std::string UsbDescription::Text() const
{
    char b[128];
    std::snprintf(b, sizeof b, "vendor=%04x,product=%04x,bus=%d,dev=%d,port=%s,tty=%d", vendor, product, busnum, devnum,
                  portPath.c_str(), ttyIndex);
    return std::string(b) + (serial.empty() ? "" : ",serial=" + serial);
}

// ---------------------------------------------------------------- instrument

UsbInstrument::UsbInstrument(Simulator& sim, UsbDescription description)
    : sim_(sim), description_(std::move(description))
{
    if (description_.serial.empty())
        description_.serial = sim.Snapshot().serial;
    UsbTestbed::Get();  // throws outside umockdev-wrapper
    worker_ = std::thread(&UsbInstrument::Worker, this);
    sim_.SetUnplugHook([this] {
        std::lock_guard<std::mutex> lock(queueMutex_);
        unplugRequested_ = true;
        queueCv_.notify_all();
    });
    try {
        Plug();
    } catch (...) {
        StopWorker();
        throw;
    }
}

UsbInstrument::~UsbInstrument()
{
    StopWorker();
    Unplug();
}

void UsbInstrument::StopWorker()
{
    sim_.SetUnplugHook(nullptr);
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        quit_ = true;
        queueCv_.notify_all();
    }
    if (worker_.joinable())
        worker_.join();
}

void UsbInstrument::Worker()
{
    std::unique_lock<std::mutex> lock(queueMutex_);
    for (;;) {
        queueCv_.wait(lock, [&] { return quit_ || unplugRequested_; });
        if (quit_)
            return;
        unplugRequested_ = false;
        lock.unlock();
        Unplug();
        lock.lock();
    }
}

bool UsbInstrument::Plugged() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return plugged_;
}

std::string UsbInstrument::DevNode() const { return "/dev/ttyACM" + std::to_string(description_.ttyIndex); }

std::string UsbInstrument::SysPath() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return devicePath_;
}

std::string UsbInstrument::TtySysPath() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ttyPath_;
}

SerialServer* UsbInstrument::Serial()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return serial_.get();
}

void UsbInstrument::Plug()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (plugged_)
        return;
    DoPlug();
}

void UsbInstrument::Unplug()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!plugged_)
        return;
    DoUnplug();
}

namespace {
std::string Hex4(unsigned v)
{
    char b[8];
    std::snprintf(b, sizeof b, "%04x", v);
    return b;
}
// umockdev's preload library sends every ioctl() call on its nodes to the
// test bed, which refuses what it has no handler for, so a serial library
// could not claim the line (TIOCEXCL) or ask for waiting bytes (FIONREAD).
// This handler runs each request on the client's real descriptor, the PTY,
// as the kernel's tty driver would answer it.
gboolean PassIoctlToPty(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer)
{
    int error = 0;
    GError* failure = nullptr;
    const int result = umockdev_ioctl_client_execute(client, &error, &failure);
    if (failure != nullptr) {
        g_error_free(failure);
        umockdev_ioctl_client_complete(client, -1, ENOTTY);
        return TRUE;
    }
    umockdev_ioctl_client_complete(client, result, error);
    return TRUE;
}

// Attaches the pass-through handler to a node once per test bed (the node
// and its handler stay across unplug and replug).
void AttachTtyIoctls(UMockdevTestbed* tb, const std::string& node)
{
    static std::mutex mutex;
    static std::set<std::string> attached;
    std::lock_guard<std::mutex> lock(mutex);
    if (!attached.insert(node).second)
        return;
    UMockdevIoctlBase* handler = umockdev_ioctl_base_new();
    g_signal_connect(handler, "handle-ioctl", G_CALLBACK(PassIoctlToPty), nullptr);
    GError* error = nullptr;
    if (!umockdev_testbed_attach_ioctl(tb, node.c_str(), handler, &error)) {
        if (error != nullptr)
            g_error_free(error);
        attached.erase(node);
    }
    g_object_unref(handler);
}
}  // namespace

void UsbInstrument::DoPlug()
{
    UsbTestbed& bed = UsbTestbed::Get();
    std::lock_guard<std::mutex> lock(bed.Mutex());
    UMockdevTestbed* tb = bed.Raw();
    const UsbDescription& d = description_;
    const std::string vid = Hex4(d.vendor), pid = Hex4(d.product);
    const std::string name = std::to_string(d.busnum) + "-" + d.portPath;
    const std::string tty = "ttyACM" + std::to_string(d.ttyIndex);
    char bus3[8], dev3[8];
    std::snprintf(bus3, sizeof bus3, "%03d", d.busnum);
    std::snprintf(dev3, sizeof dev3, "%03d", d.devnum);
    // Laid out as the kernel does for a CDC ACM device on a host controller.
    const std::string device = "/devices/pci0000:00/0000:00:14.0/usb" + std::to_string(d.busnum) + "/" + name;
    const std::string interface = device + "/" + name + ":1.0";
    const std::string ttyDevice = interface + "/tty/" + tty;
    std::string text;
    text += "P: " + device + "\n";
    text += "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DRIVER=usb\n";
    text += "E: DEVNAME=bus/usb/" + std::string(bus3) + "/" + dev3 + "\n";
    text += "E: PRODUCT=" + vid + "/" + pid + "/100\nE: BUSNUM=" + bus3 + "\nE: DEVNUM=" + dev3 + "\n";
    text += "E: ID_VENDOR_ID=" + vid + "\nE: ID_MODEL_ID=" + pid + "\nE: ID_SERIAL_SHORT=" + d.serial + "\n";
    text += "A: idVendor=" + vid + "\nA: idProduct=" + pid + "\nA: serial=" + d.serial + "\n";
    text += "A: busnum=" + std::to_string(d.busnum) + "\nA: devnum=" + std::to_string(d.devnum) + "\n";
    text += "A: devpath=" + d.portPath + "\nA: manufacturer=ZAVRIK\nA: product=MX instrument\n";
    text += "A: bDeviceClass=02\nA: bNumInterfaces= 2\n\n";
    text += "P: " + interface + "\n";
    text += "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nE: DRIVER=cdc_acm\nE: INTERFACE=2/2/1\n";
    text += "E: PRODUCT=" + vid + "/" + pid + "/100\n";
    text += "A: bInterfaceClass=02\nA: bInterfaceSubClass=02\nA: bInterfaceProtocol=01\nA: bInterfaceNumber=00\n\n";
    const std::string node = "/dev/" + tty;
    // umockdev keeps a node's PTY for the life of the test bed (removing the
    // device leaves it), so a re-plug takes the same PTY back.
    const bool ptyExists = umockdev_testbed_get_dev_fd(tb, node.c_str()) >= 0;
    text += "P: " + ttyDevice + "\n";
    if (!ptyExists)
        text += "N: " + tty + "\n";
    text += "E: SUBSYSTEM=tty\nE: DEVNAME=" + tty + "\n";
    text += "A: dev=166:" + std::to_string(d.ttyIndex) + "\n";
    GError* error = nullptr;
    if (!umockdev_testbed_add_from_string(tb, text.c_str(), &error)) {
        const std::string why = error ? error->message : "?";
        if (error)
            g_error_free(error);
        throw Error("umockdev could not add the USB device: " + why);
    }
    devicePath_ = "/sys" + device;
    interfacePath_ = "/sys" + interface;
    ttyPath_ = "/sys" + ttyDevice;
    const int master = umockdev_testbed_get_dev_fd(tb, node.c_str());
    char pts[128] = {0};
    if (master < 0 || ptsname_r(master, pts, sizeof pts) != 0) {
        umockdev_testbed_remove_device(tb, devicePath_.c_str());
        throw Error("umockdev gave no PTY for " + node);
    }
    if (ptyExists) {
        // The node came back with the device; nothing left over from before.
        const std::string link = bed.RootDirLocked() + node;
        unlink(link.c_str());
        if (symlink(pts, link.c_str()) != 0)
            throw Error("cannot make " + link);
        tcflush(master, TCIOFLUSH);
    }
    AttachTtyIoctls(tb, node);
    // (Adding the devices sent their "add" uevents.)
    serial_ = SerialServer::ServeFd(sim_, master);
    plugged_ = true;
}

void UsbInstrument::DoUnplug()
{
    if (serial_)
        serial_->Stop();
    UsbTestbed& bed = UsbTestbed::Get();
    {
        std::lock_guard<std::mutex> lock(bed.Mutex());
        UMockdevTestbed* tb = bed.Raw();
        const std::string node = DevNode();
        // As the kernel does on a disconnect: hang up every open descriptor of
        // the tty (reads give end of file, writes fail), then remove the node.
        const int master = umockdev_testbed_get_dev_fd(tb, node.c_str());
        char pts[128] = {0};
        if (master >= 0 && ptsname_r(master, pts, sizeof pts) == 0) {
            const int slave = open(pts, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
            if (slave >= 0) {
                // The raw system call: umockdev's preload library answers ioctls on
                // its nodes itself. Needs CAP_SYS_ADMIN; without it open lines stay up.
                syscall(SYS_ioctl, slave, TIOCVHANGUP);
                close(slave);
            }
        }
        unlink((bed.RootDirLocked() + node).c_str());
        // The uevents carry the devices' properties, so send them first, child first.
        for (const std::string* p : {&ttyPath_, &interfacePath_, &devicePath_})
            if (!p->empty())
                umockdev_testbed_uevent(tb, p->c_str(), "remove");
        for (const std::string* p : {&ttyPath_, &interfacePath_, &devicePath_})
            if (!p->empty())
                umockdev_testbed_remove_device(tb, p->c_str());
    }
    serial_.reset();
    devicePath_.clear();
    interfacePath_.clear();
    ttyPath_.clear();
    plugged_ = false;
}

}  // namespace mxsim
