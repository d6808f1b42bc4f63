// The program's copy of one SDK device record, with a second-series flag.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace MX_SDK {

struct tagMXSDK2DeviceDataExpanded {
    std::int32_t interfaceType = 0;  // 0 USB, 1 RS-232C, 2 Ethernet, 3 Bluetooth
    char portName[64] = {};          // device path or IP address
    std::int64_t deviceID = 0;       // location id or port number: the id Open takes
    char btAddress[32] = {};
    char serialNo[9] = {};        // 8 digits and the terminator
    char parentSerialNo[9] = {};  // the body's serial number for an attached probe
    std::int32_t probeType = 0;   // type number (tagProbeType)
    std::uint8_t probeFlag = 0;
    std::int32_t reserved = 0;  // assigned instrument number
    std::int32_t probeNo = 0;
    char version[10] = {};
    char reservedText[1024] = {};
    bool secondSeries = false;  // a body whose type number is 1001 or more
};

// The type number of a body with probe ports.
constexpr std::int32_t kBodyWithProbePorts = 100;

// A serial field (serialNo, parentSerialNo) as text: its first 8 characters,
// up to a terminator; a full field need not hold one.
inline std::string SerialBytes(const char (&field)[9]) { return std::string(field, strnlen(field, 8)); }

}  // namespace MX_SDK
