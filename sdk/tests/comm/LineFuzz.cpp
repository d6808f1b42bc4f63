// Arbitrary bytes through the serial line reader's collector, as the line
// read feeds it: first byte the buffer's capacity, second the line count,
// the rest the bytes off the line.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "LineCollector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const unsigned long capacity = 1 + data[0] % 64;
    const unsigned long lineCount = data[1] == 0xFF ? ~0ul : data[1] % 5;
    data += 2;
    size -= 2;

    std::vector<char> buffer(capacity);  // exactly the capacity: any overrun is caught
    mxcomm::LineCollector lines(buffer.data(), capacity, lineCount);
    size_t used = 0, crs = 0;
    bool complete = false, overflow = false;
    for (; used < size && !complete; ++used) {
        if (lines.Full()) {
            overflow = true;
            break;
        }
        if (data[used] == '\r')
            ++crs;
        complete = lines.Push(static_cast<char>(data[used])) == mxcomm::LineCollector::Step::Complete;
    }

    const unsigned long stored = lines.Size();
    if (stored >= capacity || buffer[stored] != '\0')
        std::abort();
    if (stored != used)
        std::abort();
    for (size_t i = 0; i < stored; ++i)
        if (buffer[i] != static_cast<char>(data[i]))
            std::abort();
    if (complete && (crs != lineCount || data[used - 1] != '\r'))
        std::abort();
    if (!complete && !overflow && lineCount != 0 && lineCount != ~0ul && crs >= lineCount)
        std::abort();
    if (overflow && stored + 1 != capacity)
        std::abort();
    return 0;
}
