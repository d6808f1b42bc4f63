/*
 * Packs a USB bus number and port path into one number, taking the ports from left to right.
 */
#include "UsbLocation.h"

#include <cstdlib>

namespace mxplatform {

std::uint32_t UsbLocationId(int busNumber, const std::string& portPath)
{
    // Bus 1 with path "1.4.2" gives 0x01142000: the ports land at shifts 20, 16 and 12.
    std::uint32_t id = static_cast<std::uint32_t>(busNumber & 0x7F) << 24;
    int shift = 20;
    std::size_t start = 0;
    while (shift >= 0 && start < portPath.size()) {
        std::size_t end = portPath.find('.', start);
        if (end == std::string::npos)
            end = portPath.size();
        const unsigned long port = std::strtoul(portPath.substr(start, end - start).c_str(), nullptr, 10);
        id |= static_cast<std::uint32_t>(port & 0xF) << shift;
        shift -= 4;
        start = end + 1;
    }
    return id;
}

}  // namespace mxplatform
