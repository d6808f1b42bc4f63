// Emulated USB instruments on umockdev's test bed.
#include "mxsim/usb.h"

#include <umockdev.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace mxsim {

// ---------------------------------------------------------------- test bed

bool UsbTestbed::InMockEnvironment() { return umockdev_in_mock_environment() != FALSE; }

UsbTestbed& UsbTestbed::Get() {
  // Made once and kept to the end of the process: umockdev points the
  // process (and its children) at the test bed's folder.
  static UsbTestbed* bed = new UsbTestbed();
  return *bed;
}

UsbTestbed::UsbTestbed() {
  if (!InMockEnvironment())
    throw Error("emulated USB devices need the process to run under umockdev-wrapper");
  testbed_ = umockdev_testbed_new();
  if (testbed_ == nullptr) throw Error("umockdev_testbed_new failed");
}

UsbTestbed::~UsbTestbed() {
  if (testbed_ != nullptr) g_object_unref(testbed_);
}

std::string UsbTestbed::RootDir() {
  std::lock_guard<std::mutex> lock(mutex_);
  gchar* d = umockdev_testbed_get_root_dir(testbed_);
  std::string s = d ? d : "";
  g_free(d);
  return s;
}

// ---------------------------------------------------------------- description

bool UsbDescription::Parse(const std::string& text, UsbDescription* out, std::string* error) {
  UsbDescription d = *out;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) {
    if (item.empty()) continue;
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

std::string UsbDescription::Text() const {
  char b[128];
  std::snprintf(b, sizeof b, "vendor=%04x,product=%04x,bus=%d,dev=%d,port=%s,tty=%d", vendor, product,
                busnum, devnum, portPath.c_str(), ttyIndex);
  return std::string(b) + (serial.empty() ? "" : ",serial=" + serial);
}

// ---------------------------------------------------------------- instrument

UsbInstrument::UsbInstrument(Simulator& sim, UsbDescription description)
    : sim_(sim), description_(std::move(description)) {
  if (description_.serial.empty()) description_.serial = sim.Snapshot().serial;
  UsbTestbed::Get();  // throws outside umockdev-wrapper
  worker_ = std::thread(&UsbInstrument::Worker, this);
  sim_.SetUnplugHook([this] {
    std::lock_guard<std::mutex> lock(queueMutex_);
    unplugRequested_ = true;
    queueCv_.notify_all();
  });
  Plug();
}

UsbInstrument::~UsbInstrument() {
  sim_.SetUnplugHook(nullptr);
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    quit_ = true;
    queueCv_.notify_all();
  }
  worker_.join();
  Unplug();
}

void UsbInstrument::Worker() {
  std::unique_lock<std::mutex> lock(queueMutex_);
  for (;;) {
    queueCv_.wait(lock, [&] { return quit_ || unplugRequested_; });
    if (quit_) return;
    unplugRequested_ = false;
    lock.unlock();
    Unplug();
    lock.lock();
  }
}

bool UsbInstrument::Plugged() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return plugged_;
}

std::string UsbInstrument::DevNode() const { return "/dev/ttyACM" + std::to_string(description_.ttyIndex); }

std::string UsbInstrument::SysPath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return devicePath_;
}

std::string UsbInstrument::TtySysPath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ttyPath_;
}

SerialServer* UsbInstrument::Serial() {
  std::lock_guard<std::mutex> lock(mutex_);
  return serial_.get();
}

void UsbInstrument::Plug() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (plugged_) return;
  DoPlug();
}

void UsbInstrument::Unplug() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!plugged_) return;
  DoUnplug();
}

namespace {
std::string Take(gchar* s) {
  std::string r = s ? s : "";
  g_free(s);
  return r;
}
std::string Hex4(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "%04x", v);
  return b;
}
}  // namespace

void UsbInstrument::DoPlug() {
  UsbTestbed& bed = UsbTestbed::Get();
  std::lock_guard<std::mutex> lock(bed.Mutex());
  UMockdevTestbed* tb = bed.Raw();
  const UsbDescription& d = description_;
  const std::string name = std::to_string(d.busnum) + "-" + d.portPath;
  const std::string vid = Hex4(d.vendor), pid = Hex4(d.product);
  const std::string bus = std::to_string(d.busnum), dev = std::to_string(d.devnum);
  char busDev[32];
  std::snprintf(busDev, sizeof busDev, "/dev/bus/usb/%03d/%03d", d.busnum, d.devnum);
  const std::string tty = "ttyACM" + std::to_string(d.ttyIndex);
  const std::string node = "/dev/" + tty;

  devicePath_ = Take(umockdev_testbed_add_device(
      tb, "usb", name.c_str(), nullptr,
      // attributes
      "idVendor", vid.c_str(), "idProduct", pid.c_str(), "serial", d.serial.c_str(),
      "busnum", bus.c_str(), "devnum", dev.c_str(), "devpath", d.portPath.c_str(),
      "manufacturer", "ZAVRIK", "product", "MX instrument", "bDeviceClass", "02", nullptr,
      // properties
      "DEVTYPE", "usb_device", "PRODUCT", (vid + "/" + pid + "/100").c_str(), "BUSNUM", bus.c_str(),
      "DEVNUM", dev.c_str(), "ID_VENDOR_ID", vid.c_str(), "ID_MODEL_ID", pid.c_str(),
      "ID_SERIAL_SHORT", d.serial.c_str(), nullptr));
  if (devicePath_.empty()) throw Error("umockdev could not add the USB device");
  const std::string ifName = name + ":1.0";
  interfacePath_ = Take(umockdev_testbed_add_device(
      tb, "usb", ifName.c_str(), devicePath_.c_str(),
      "bInterfaceClass", "02", "bInterfaceSubClass", "02", "bInterfaceNumber", "00", nullptr,
      "DEVTYPE", "usb_interface", "INTERFACE", "2/2/1", "DRIVER", "cdc_acm", nullptr));
  ttyPath_ = Take(umockdev_testbed_add_device(tb, "tty", tty.c_str(), interfacePath_.c_str(), nullptr,
                                              "DEVNAME", node.c_str(), nullptr));
  if (interfacePath_.empty() || ttyPath_.empty()) throw Error("umockdev could not add the tty");
  const int master = umockdev_testbed_get_dev_fd(tb, node.c_str());
  if (master < 0) throw Error("umockdev gave no PTY for " + node);
  serial_ = SerialServer::ServeFd(sim_, master);
  umockdev_testbed_uevent(tb, devicePath_.c_str(), "add");
  umockdev_testbed_uevent(tb, interfacePath_.c_str(), "add");
  umockdev_testbed_uevent(tb, ttyPath_.c_str(), "add");
  plugged_ = true;
}

void UsbInstrument::DoUnplug() {
  // Stop serving before the PTY goes away with the device.
  if (serial_) serial_->Stop();
  UsbTestbed& bed = UsbTestbed::Get();
  {
    std::lock_guard<std::mutex> lock(bed.Mutex());
    UMockdevTestbed* tb = bed.Raw();
    // The uevents carry the devices' properties, so send them first, child first.
    for (const std::string* p : {&ttyPath_, &interfacePath_, &devicePath_})
      if (!p->empty()) umockdev_testbed_uevent(tb, p->c_str(), "remove");
    for (const std::string* p : {&ttyPath_, &interfacePath_, &devicePath_})
      if (!p->empty()) umockdev_testbed_remove_device(tb, p->c_str());
  }
  serial_.reset();
  devicePath_.clear();
  interfacePath_.clear();
  ttyPath_.clear();
  plugged_ = false;
}

}  // namespace mxsim
