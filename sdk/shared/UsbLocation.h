// The synthetic location id of a USB device on Linux, the number by which
// the SDK and the program name a USB port (in place of the location id that
// other systems keep in their device registry).
#pragma once

#include <cstdint>
#include <string>

namespace mxplatform {

// Bus number in bits 24..30, then one nibble per port of the port path
// ("1.4.2", sysfs "devpath"), first port highest, at most six ports; always
// below 2^31, so that a 32-bit signed device id holds it.
std::uint32_t UsbLocationId(int busNumber, const std::string& portPath);

}  // namespace mxplatform
