/*
 * Lists the RFCOMM serial ports and the paired Bluetooth devices of a Linux host. The ports come
 * from the kernel through an ioctl on a raw RFCOMM socket, the device names and pairing state from
 * BlueZ over the system D-Bus. The two are joined by the address text, so both sides must spell it
 * alike. When BlueZ does not answer, ports keep their tty name and no paired device is reported.
 * The registry object holds no state; a call queries the system afresh.
 */
#include "BluetoothRegistry.h"

#include <gio/gio.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace mxplatform {
namespace {

// The kernel's RFCOMM device list (linux/net/bluetooth/rfcomm.h); declared
// here so that no Bluetooth development package is needed.
constexpr int kAfBluetooth = 31;
constexpr int kBtProtoRfcomm = 3;
constexpr int kMaxRfcommDevices = 256;

#pragma pack(push, 1)
struct BdAddr {
    std::uint8_t b[6];  // least significant byte first
};
#pragma pack(pop)

// Declared after the packing ends because the kernel fills it with natural alignment: flags at
// offset 4, dst at 16, 24 bytes in all. Packing or reordering it would shift the fields read back.
struct RfcommDevInfo {
    std::int16_t id;
    std::uint32_t flags;
    std::uint16_t state;
    BdAddr src;
    BdAddr dst;
    std::uint8_t channel;
};

struct RfcommDevListReq {
    std::uint16_t count;
    RfcommDevInfo info[kMaxRfcommDevices];
};

// The size encoded in the request number is that of int, not of the list; another type here would
// give a number the kernel does not recognise.
#define MX_RFCOMMGETDEVLIST _IOR('R', 210, int)

// Upper-case hex with colons, the form BlueZ uses, since ListSerialPorts compares the texts
// exactly. Two digits, a colon and the terminator just fill the four bytes of part.
std::string AddressText(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    char part[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(part, sizeof part, i + 1 < bytes.size() ? "%02X:" : "%02X", bytes[i]);
        text += part;
    }
    return text;
}

// Every BlueZ device object: address text -> (name, paired), in object path
// order. Empty when the system bus or BlueZ is not there.
struct BlueZDevice {
    std::string address;
    std::string name;
    bool paired = false;
};

std::vector<BlueZDevice> BlueZDevices()
{
    std::vector<BlueZDevice> devices;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    if (bus == nullptr) {
        if (error != nullptr)
            g_error_free(error);
        return devices;
    }
    // Blocks for at most 2000 ms. A reply of another type is reported as an error, so child 0
    // below is the object dictionary.
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.bluez", "/", "org.freedesktop.DBus.ObjectManager",
                                                  "GetManagedObjects", nullptr, G_VARIANT_TYPE("(a{oa{sa{sv}}})"),
                                                  G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
    if (reply == nullptr) {
        if (error != nullptr)
            g_error_free(error);
        g_object_unref(bus);
        return devices;
    }
    std::map<std::string, BlueZDevice> byPath;
    GVariant* objects = g_variant_get_child_value(reply, 0);
    GVariantIter objectIter;
    g_variant_iter_init(&objectIter, objects);
    const gchar* path = nullptr;
    GVariant* interfaces = nullptr;
    // The path is borrowed, while interfaces is a new reference that each pass must release.
    // Strings looked up with &s point into device and are copied before it is released.
    while (g_variant_iter_next(&objectIter, "{&o@a{sa{sv}}}", &path, &interfaces)) {
        GVariant* device = g_variant_lookup_value(interfaces, "org.bluez.Device1", G_VARIANT_TYPE("a{sv}"));
        if (device != nullptr) {
            BlueZDevice entry;
            const gchar* text = nullptr;
            if (g_variant_lookup(device, "Address", "&s", &text))
                entry.address = text;
            if (g_variant_lookup(device, "Alias", "&s", &text) || g_variant_lookup(device, "Name", "&s", &text))
                entry.name = text;
            gboolean paired = FALSE;
            if (g_variant_lookup(device, "Paired", "b", &paired))
                entry.paired = paired;
            if (!entry.address.empty())
                byPath[path] = entry;
            g_variant_unref(device);
        }
        g_variant_unref(interfaces);
    }
    g_variant_unref(objects);
    g_variant_unref(reply);
    g_object_unref(bus);
    for (auto& item : byPath)
        devices.push_back(std::move(item.second));
    return devices;
}

class BlueZRegistry : public BluetoothRegistry {
public:
    bool ListSerialPorts(std::vector<BluetoothSerialPort>* out) override
    {
        out->clear();
        const int fd = socket(kAfBluetooth, SOCK_RAW | SOCK_CLOEXEC, kBtProtoRfcomm);
        // A kernel without Bluetooth support simply has no ports: success with an empty list.
        // Other errors, such as a refused permission, are failures.
        if (fd < 0)
            return errno == EAFNOSUPPORT || errno == EPROTONOSUPPORT || errno == ESOCKTNOSUPPORT;
        auto* request = static_cast<RfcommDevListReq*>(std::calloc(1, sizeof(RfcommDevListReq)));
        if (request == nullptr) {
            close(fd);
            return false;
        }
        request->count = kMaxRfcommDevices;
        const int rc = ioctl(fd, MX_RFCOMMGETDEVLIST, request);
        close(fd);
        if (rc < 0) {
            std::free(request);
            return false;
        }
        // BlueZ is asked only when there is a port to name, which spares an idle host the D-Bus
        // wait.
        const std::vector<BlueZDevice> known = request->count > 0 ? BlueZDevices() : std::vector<BlueZDevice>();
        for (int i = 0; i < request->count && i < kMaxRfcommDevices; ++i) {
            const RfcommDevInfo& info = request->info[i];
            BluetoothSerialPort port;
            const std::string tty = "rfcomm" + std::to_string(info.id);
            port.calloutPath = "/dev/" + tty;
            // The kernel stores the least significant byte first, so reading from b[5] down gives
            // display order: 06 05 04 03 02 01 becomes 01:02:03:04:05:06.
            for (int b = 5; b >= 0; --b)
                port.address.push_back(info.dst.b[b]);
            port.ttyName = tty;
            const std::string text = AddressText(port.address);
            for (const BlueZDevice& device : known) {
                if (device.address == text && !device.name.empty())
                    port.ttyName = device.name;
            }
            out->push_back(std::move(port));
        }
        std::free(request);
        return true;
    }

    void ListPairedDevices(std::vector<PairedBluetoothDevice>* out) override
    {
        // Appends to *out without clearing it, unlike ListSerialPorts.
        for (const BlueZDevice& device : BlueZDevices()) {
            if (device.paired)
                out->push_back({device.name, device.address});
        }
    }
};

}  // namespace

std::shared_ptr<BluetoothRegistry> MakeBlueZRegistry() { return std::make_shared<BlueZRegistry>(); }

}  // namespace mxplatform
