// Arbitrary bytes through the binary stream parsers, cut into pieces as a
// port delivers them: first byte the piece size, second the array capacity
// and the AFE form, the rest the stream. The arrays are exactly their
// capacity long, so any write past them is caught.
#include "FlickerTransfer.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

template <class Parser>
void FeedPieces(Parser& p, const uint8_t* data, size_t size, size_t piece)
{
    for (size_t i = 0; i < size; i += piece)
        p.Feed(reinterpret_cast<const char*>(data) + i, piece < size - i ? piece : size - i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t piece = 1 + data[0] % 16;
    const size_t capacity = data[1] % 32;
    const int form = (data[1] >> 5) % 3;
    data += 2;
    size -= 2;

    std::vector<double> samples(capacity);
    AdcStreamParser adc(samples.data(), capacity);
    FeedPieces(adc, data, size, piece);
    if (adc.SampleCount() > size / 4)
        std::abort();
    const int adcResult = CheckAdcStream(adc, static_cast<long>(capacity), capacity);
    if (adcResult != 0 && adcResult != 22 && adcResult != 426)
        std::abort();
    if (adcResult == 0 && !adc.StatusSeen())
        std::abort();

    std::vector<double> channels[5];
    for (auto& c : channels)
        c.resize(capacity);
    AfeStreamOutputs out{channels[0].data(), channels[1].data(), channels[2].data(),
                         channels[3].data(), channels[4].data(), capacity};
    AfeStreamParser afe(static_cast<AfeStreamForm>(form), out);
    FeedPieces(afe, data, size, piece);
    if (afe.DoublesSinceStart() > size / 8)
        std::abort();
    if (afe.Done()) {
        const int r = CheckAfeStream(
            afe, {static_cast<AfeStreamForm>(form), (data[0] & 1) != 0, static_cast<long>(capacity)}, capacity);
        if (r != 0 && r != 22 && r != 426)
            std::abort();
    }
    return 0;
}
