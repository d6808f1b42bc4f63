/*
 * Encodes the discovery request and decodes the reply through fixed byte offsets, so neither
 * depends on the host's struct layout. Both directions share one additive byte checksum. The
 * parser tests size, checksum, model name and sender address in that order, and fills the caller's
 * struct only once they have all passed.
 */
#include "MXSDK2DiscoveryPackets.h"

#include <cstdio>
#include <cstring>

#include "MXSDK2ProbeModels.h"

namespace {

std::uint32_t ByteSum(const unsigned char* bytes, std::size_t count)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return sum;
}

std::uint32_t LittleEndian32(const unsigned char* bytes)
{
    // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of int.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

void BuildDiscoveryRequest(std::uint16_t receivePort, std::uint32_t interfaceAddress,
                           unsigned char request[kDiscoveryRequestSize])
{
    std::memset(request, 0, kDiscoveryRequestSize);
    std::memcpy(request, "MXSDK2", 6);
    request[6] = static_cast<unsigned char>(receivePort & 0xFF);
    request[7] = static_cast<unsigned char>(receivePort >> 8);
    std::memcpy(request + 8, &interfaceAddress, 4);  // network order as it lies in memory
    const std::uint32_t sum = ByteSum(request, 12);
    for (int i = 0; i < 4; ++i)
        request[12 + i] = static_cast<unsigned char>(sum >> (8 * i));
}

bool ParseDiscoveryReply(const unsigned char* datagram, std::size_t length, std::uint32_t sourceAddress,
                         DiscoveryReply* out)
{
    if (datagram == nullptr || out == nullptr || length != kDiscoveryReplySize)
        return false;
    if (ByteSum(datagram, 28) != LittleEndian32(datagram + 28))
        return false;

    // A name that fills its eight bytes has no NUL, so the scan stops at 8.
    const std::string model(reinterpret_cast<const char*>(datagram),
                            strnlen(reinterpret_cast<const char*>(datagram), 8));
    int type = 0;
    if (ProbeTypeFromModelName(model, type) != 0)
        return false;

    // The most significant byte of the little-endian number is the first octet.
    const unsigned char* a = datagram + 16;
    unsigned char source[4];
    std::memcpy(source, &sourceAddress, 4);
    // The octets lie mirrored: a sender whose first octet is 10 has it in source[0] but in a[3].
    if (source[0] != a[3] || source[1] != a[2] || source[2] != a[1] || source[3] != a[0])
        return false;

    char address[16];
    std::snprintf(address, sizeof address, "%u.%u.%u.%u", a[3], a[2], a[1], a[0]);
    char serial[9];
    // Bytes 78 56 34 12 (hex) print as 12345678; the zero padding keeps the width at eight.
    std::snprintf(serial, sizeof serial, "%08X", static_cast<unsigned>(LittleEndian32(datagram + 12)));
    out->probeType = type;
    out->serialNo = serial;
    out->address = address;
    return true;
}
