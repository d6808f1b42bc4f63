// A channel's user calibration as the instrument applies it: a 3x3 matrix
// taking the X, Y, Z measured on the channel to the calibrated ones.
//
// The RGB+W matrix is the four-colour method: the measured red, green and
// blue go to their targets' chromaticities and the measured white to its
// target exactly. The single-point calibration scales X, Y and Z each by
// target / measured of the white. Channel 0, the maker's, has none.
//
// A probe keeps its channels' matrices in Probe::settings "userCal.<ch>".
#pragma once

#include "mxsim/instrument.h"

#include <array>
#include <string>

namespace mxsim {

struct Tristimulus {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

// X, Y, Z of a colour given as x, y and luminance; zeros for y <= 0.
Tristimulus FromChromaticity(double x, double y, double lv);

struct CalibrationMatrix {
    std::array<double, 9> m{{1, 0, 0, 0, 1, 0, 0, 0, 1}};  // row-major

    Tristimulus Apply(const Tristimulus& v) const;
    std::string Text() const;  // nine numbers, comma-separated, C locale
    static bool Parse(const std::string& text, CalibrationMatrix* out);
};

// Colours in the order red, green, blue, white. False when the measured or
// the target primaries do not span a colour space, or a white lies outside
// their triangle's cone (a scale not above 0).
bool FourColourMatrix(const std::array<Tristimulus, 4>& measured, const std::array<Tristimulus, 4>& targets,
                      CalibrationMatrix* out);
// False when a measured component is not above 0.
bool SinglePointFactors(const Tristimulus& measured, const Tristimulus& target, CalibrationMatrix* out);

// The channel's stored matrix, the identity when it has none.
CalibrationMatrix UserCalibration(const Probe& p, int channel);
void StoreUserCalibration(Probe& p, int channel, const CalibrationMatrix& matrix);
void ClearUserCalibration(Probe& p, int channel);

}  // namespace mxsim
