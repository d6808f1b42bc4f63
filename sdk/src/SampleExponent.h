// The two rules by which a sample count becomes a sample-count exponent.
// Internal to libMXSDK2.
#ifndef MXSDK2_SAMPLEEXPONENT_H
#define MXSDK2_SAMPLEEXPONENT_H

namespace mxrules {

// The smallest e with 2^e not below `count`, 0 below 2: the exponent that
// the instrument's readout keeps beside an asynchronous sample count (3000
// samples: 12).
inline int CeilLog2OfCount(long count)
{
    int e = 0;
    while (e < 30 && (1L << e) < count)
        ++e;
    return count < 2 ? 0 : e;
}

// floor(log2 count), and 6 for a count below 64 (the smallest exponent the
// digital filter takes): the exponent of the samples a flicker transfer or
// waveform record holds (3000 samples: 11).
inline int FloorLog2AtLeast6(long count)
{
    if (count < 64)
        return 6;
    int e = 0;
    while ((count >> (e + 1)) > 0)
        ++e;
    return e;
}

}  // namespace mxrules

#endif
