// The UDP discovery exchange of the Ethernet search: the 16-byte request
// that is broadcast to port 49152 and the 32-byte reply of an instrument.
// Internal to libMXSDK2.
#ifndef MXSDK2_DISCOVERYPACKETS_H
#define MXSDK2_DISCOVERYPACKETS_H

#include <cstddef>
#include <cstdint>
#include <string>

constexpr std::size_t kDiscoveryRequestSize = 16;
constexpr std::size_t kDiscoveryReplySize = 32;

// "MXSDK2", the receive port (u16 little-endian), the sending interface's
// IPv4 address (network order, first octet first) and the sum of bytes
// 0..11 (u32 little-endian). `interfaceAddress` is in network byte order
// (as in in_addr::s_addr).
void BuildDiscoveryRequest(std::uint16_t receivePort, std::uint32_t interfaceAddress,
                           unsigned char request[kDiscoveryRequestSize]);

// What a valid reply says about its instrument.
struct DiscoveryReply {
    int probeType = 0;     // from the model name
    std::string serialNo;  // eight digits
    std::string address;   // dotted IPv4 address
};

// Reads a received datagram. False (out untouched) unless it is exactly 32
// bytes, its checksum (sum of bytes 0..27, u32 little-endian at 28) holds,
// its model name is one of the model table, and the address it carries
// equals `sourceAddress`, the address it came from (network byte order):
// anybody on the network can send a well-formed reply, and only one from
// the instrument itself may steer the search to a host.
bool ParseDiscoveryReply(const unsigned char* datagram, std::size_t length, std::uint32_t sourceAddress,
                         DiscoveryReply* out);

#endif
