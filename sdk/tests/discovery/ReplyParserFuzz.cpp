// Arbitrary datagrams for the UDP reply parser: it must never read past the
// datagram, and what it accepts must be a well-formed reply of its sender.
#include "MXSDK2DiscoveryPackets.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first four bytes choose the sender; the rest is the datagram, copied
    // to a block of its own size so that any over-read is caught.
    if (size < 4)
        return 0;
    std::uint32_t source;
    std::memcpy(&source, data, 4);
    const std::size_t length = size - 4;
    unsigned char* datagram = static_cast<unsigned char*>(std::malloc(length > 0 ? length : 1));
    if (datagram == nullptr)
        return 0;
    if (length > 0)
        std::memcpy(datagram, data + 4, length);
    DiscoveryReply reply;
    if (ParseDiscoveryReply(datagram, length, source, &reply)) {
        if (length != kDiscoveryReplySize || reply.serialNo.size() != 8)
            std::abort();
        // A datagram whose sender is its own address field is the only kind kept.
        const unsigned char* a = datagram + 16;
        unsigned char s[4];
        std::memcpy(s, &source, 4);
        if (s[0] != a[3] || s[1] != a[2] || s[2] != a[1] || s[3] != a[0])
            std::abort();
    }
    std::free(datagram);
    return 0;
}
