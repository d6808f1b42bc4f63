// The Bluetooth serial adapters as the Bluetooth search sees them: the
// Linux stand-in for the system's serial-port registry. The ports are the
// RFCOMM devices (/dev/rfcomm*); their remote addresses come from the
// kernel, the remote devices' names from BlueZ. Tests put a fake in place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mxplatform {

// One serial port of the registry.
struct BluetoothSerialPort {
    // The terminal device name that the adapter name filter looks at: the
    // remote device's Bluetooth name, or the tty name ("rfcomm0") when BlueZ
    // does not know it.
    std::string ttyName;
    std::string calloutPath;  // "/dev/rfcomm0"; empty when the port has none
    // The adapter's address, most significant byte first, as the registry
    // holds it; empty when unknown. A valid address has 6 bytes.
    std::vector<std::uint8_t> address;
};

// One paired Bluetooth device as BlueZ lists it.
struct PairedBluetoothDevice {
    std::string name;     // its name; empty when it has none
    std::string address;  // "12:34:56:78:9A:BC" as BlueZ writes it
};

class BluetoothRegistry {
public:
    virtual ~BluetoothRegistry() = default;
    // Every RFCOMM serial port. False when the registry cannot be queried; a
    // machine without Bluetooth support has no ports (true, empty).
    virtual bool ListSerialPorts(std::vector<BluetoothSerialPort>* out) = 0;
    // The paired devices, in BlueZ's order; empty when BlueZ cannot be asked.
    virtual void ListPairedDevices(std::vector<PairedBluetoothDevice>* out) = 0;
};

// The registry of this machine (kernel RFCOMM device list and BlueZ over
// the system bus).
std::shared_ptr<BluetoothRegistry> MakeBlueZRegistry();

}  // namespace mxplatform
