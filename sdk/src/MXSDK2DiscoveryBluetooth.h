// Utilities of the Bluetooth area beside the Bluetooth search (which is a
// member of MXSDK2DiscoveryImpl): the paired-device listing and the calling
// thread's priority. The search uses neither.
#ifndef MXSDK2_DISCOVERYBLUETOOTH_H
#define MXSDK2_DISCOVERYBLUETOOTH_H

#include <string>
#include <vector>

// One paired Bluetooth device.
struct tagMXSDK2BTDeviceData {
    std::string name;     // its name, or its address when it has none, without blanks
    std::string address;  // the address text, upper-case
};

// Appends the paired devices, in the Bluetooth stack's order; 0.
int GetPairedDevices(std::vector<tagMXSDK2BTDeviceData>& devices);

// The adapter address text of the device records: six bytes as upper-case
// two-digit hexadecimal numbers joined by "-" ("00-0A-FF-10-20-30"); empty
// unless there are exactly six bytes.
std::string FormatBluetoothAddress(const std::vector<unsigned char>& bytes);

class MXSDK2ObjCInterface {
public:
    // Sets the calling thread's scheduling priority: 0.0 lowest, 0.5 normal,
    // 1.0 highest (the thread's nice value 19 .. -20). True when the system
    // accepted it; raising a thread above normal needs the privilege to do so.
    static bool SetThreadPriority(double priority);
};

#endif
