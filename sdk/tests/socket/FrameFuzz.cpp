// Arbitrary bytes through the reply-frame reader: first byte the buffer's
// capacity, second the line count, third the size of the pieces the stream
// comes in, the rest the stream. Fed once in those pieces and once as the
// socket reader takes it (never past the frame), both must agree, stay
// within the buffer and keep it terminated.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FrameReader.h"

namespace {

using mxsock::FrameReader;

struct Outcome {
    FrameReader::Status status = FrameReader::Status::More;
    size_t stored = 0;
    std::vector<char> buffer;
};

Outcome Run(const uint8_t* data, size_t size, size_t capacity, unsigned lineCount, size_t piece)
{
    Outcome o;
    o.buffer.resize(capacity);  // exactly the capacity: any overrun is caught
    FrameReader reader(o.buffer.data(), capacity, lineCount);
    size_t at = 0;
    while (at < size && o.status == FrameReader::Status::More) {
        size_t n = piece ? piece : reader.Wanted();
        if (n > size - at)
            n = size - at;
        if (!piece && n > reader.Wanted())
            std::abort();
        o.status = reader.Feed(data + at, n);
        at += n;
    }
    o.stored = reader.Stored();
    if (o.stored >= capacity || o.buffer[o.stored] != '\0')
        std::abort();
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const size_t capacity = 1 + data[0] * 4;
    const unsigned lineCount = data[1] == 0xFF ? UINT_MAX : data[1] % 4;
    const size_t piece = 1 + data[2] % 16;
    data += 3;
    size -= 3;

    const Outcome pieces = Run(data, size, capacity, lineCount, piece);
    const Outcome wanted = Run(data, size, capacity, lineCount, 0);
    if (pieces.status != wanted.status || pieces.stored != wanted.stored)
        std::abort();
    if (std::memcmp(pieces.buffer.data(), wanted.buffer.data(), pieces.stored) != 0)
        std::abort();

    if (pieces.status == FrameReader::Status::Complete || pieces.status == FrameReader::Status::ShortReply) {
        // A complete reply: one well-formed frame whose CRs are exactly the
        // lines; a short one: a well-formed frame ending on a CR, with fewer.
        if (size < 4 || data[0] != 0x01 || data[1] != 0x00)
            std::abort();
        const size_t length = data[2] + 256u * data[3];
        if (length != pieces.stored || std::memcmp(pieces.buffer.data(), data + 4, length) != 0)
            std::abort();
        size_t crs = 0;
        for (size_t i = 0; i < length; ++i)
            crs += data[4 + i] == '\r';
        if (data[4 + length - 1] != '\r')
            std::abort();
        if (pieces.status == FrameReader::Status::Complete ? crs != lineCount : (crs == 0 || crs >= lineCount))
            std::abort();
    }
    return 0;
}
