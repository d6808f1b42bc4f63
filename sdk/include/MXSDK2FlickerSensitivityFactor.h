/*
 * One flicker sensitivity profile: a curve of gain (and phase) per frequency
 * point with which the JEITA flicker evaluation weights the spectrum. Each
 * instrument keeps two: the default profile, copied from the standard curve
 * when the instrument object is made, and a user profile read from a
 * weighting-factor file or set by the caller.
 *
 * Frequencies are whole numbers of 0.01 Hz; gains and phases are doubles,
 * phases in degrees. The record owns its vectors (a C++ record: it is handed
 * to callers by reference or copied).
 */
#ifndef MXSDK2_FLICKERSENSITIVITYFACTOR_H
#define MXSDK2_FLICKERSENSITIVITYFACTOR_H

#include <cstdint>
#include <vector>

struct tagMXSDK2FlickerSensitivityFactor {
    std::uint32_t lStartFreq100 = 0;  // first point, 0.01 Hz
    std::uint32_t lEndFreq100 = 0;    // last point, 0.01 Hz
    std::uint32_t lFreqPitch100 = 0;  // distance between points, 0.01 Hz
    // (end - start + pitch) / pitch for a filled profile; 0 for an empty one.
    std::uint32_t lDataCount = 0;
    std::vector<double> vecReal;   // data format 2 only
    std::vector<double> vecImag;   // data format 2 only
    std::vector<double> vecGain;   // gain per point
    std::vector<double> vecPhase;  // phase per point, degrees
    // 0 gain only, 1 gain and phase, 2 complex numbers (real and imaginary part).
    std::int32_t nDataFormat = 0;

    // Limits of a profile read from a file.
    static constexpr std::int32_t lMinStartFreq100 = 1;
    static constexpr std::int32_t lMaxStartFreq100 = 199999;  // 1999.99 Hz
    static constexpr std::int32_t lMinEndFreq100 = 2;
    static constexpr std::int32_t lMaxEndFreq100 = 200000;  // 2000 Hz
    static constexpr std::int32_t lMinFreqPitch100 = 1;     // 0.01 Hz
    static constexpr std::int32_t lMaxFreqPitch100 = 1000;  // 10 Hz
    static constexpr std::int32_t lMinValue10000 = 0;       // gain x 10000
    static constexpr std::int32_t lMaxValue10000 = 100000;  // a gain of 10
    static constexpr std::int32_t lMinDataCount = 2;
    static constexpr std::int32_t lMaxDataCount = 200000;
    static constexpr std::int32_t lParamMaxPrecision = 2;   // decimals of a file's frequencies
    static constexpr std::int32_t lValueMaxPrecision = 15;  // decimals of gain and phase written
};

#endif
