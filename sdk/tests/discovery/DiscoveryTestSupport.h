// Fakes of the platform layers and small helpers of the discovery tests.
#pragma once

#include "ConnectionManager.h"
#include "MXSDK2DiscoveryImpl.h"
#include "mxsim/engine.h"
#include "platform/BluetoothRegistry.h"
#include "platform/UsbDeviceRegistry.h"

#include <string>
#include <vector>

namespace discovery_test {

class FakeUsbRegistry : public mxplatform::UsbDeviceRegistry {
public:
    bool ListSerialDevices(std::vector<mxplatform::UsbSerialDevice>* out) override
    {
        *out = fail ? std::vector<mxplatform::UsbSerialDevice>() : devices;
        return !fail;
    }
    std::vector<mxplatform::UsbSerialDevice> devices;
    bool fail = false;
};

class FakeBluetoothRegistry : public mxplatform::BluetoothRegistry {
public:
    bool ListSerialPorts(std::vector<mxplatform::BluetoothSerialPort>* out) override
    {
        *out = fail ? std::vector<mxplatform::BluetoothSerialPort>() : ports;
        return !fail;
    }
    void ListPairedDevices(std::vector<mxplatform::PairedBluetoothDevice>*) override {}
    std::vector<mxplatform::BluetoothSerialPort> ports;
    bool fail = false;
};

inline mxplatform::UsbSerialDevice UsbPort(std::uint16_t vendor, std::uint16_t product, std::int64_t location,
                                           const std::string& tty)
{
    mxplatform::UsbSerialDevice d;
    d.vendorId = vendor;
    d.productId = product;
    d.locationId = location;
    d.ttyPath = tty;
    d.sysPath = "/sys/devices/fake/" + std::to_string(location);
    return d;
}

// The commands a simulated instrument received, in order.
inline std::vector<std::string> Commands(mxsim::Simulator& sim) { return sim.Log().Commands(); }

// A record as the caller passes it in: recognisable, so that "the input
// record given back" can be seen.
inline tagMXSDK2DeviceData MarkedRecord()
{
    tagMXSDK2DeviceData r{};
    r.interfaceType = 7;
    r.deviceID = -12345;
    std::snprintf(r.serialNo, sizeof r.serialNo, "INPUT");
    return r;
}

// Whether the connection manager holds an active connection to a path.
inline bool Connected(MXSDK2DiscoveryImpl& discovery, const std::string& path, int interfaceType)
{
    tagMXSDK2DeviceData r{};
    r.interfaceType = interfaceType;
    std::snprintf(r.portName, sizeof r.portName, "%s", path.c_str());
    bool connected = false;
    discovery.IsDeviceConnected(&r, &connected);
    return connected;
}

}  // namespace discovery_test
