// The arithmetic of the colour-volume window: measured X, Y, Z to L*a*b*
// (CIE 015 / ISO/CIE 11664-4 with the rounded constants 0.008856, 7.787 and
// 0.2068927, and an L* black-point correction), to Yxy and Yu'v'; the
// tristimulus values of a standard's white and primaries (the RP 177
// normalised primary matrix) and from them a reference record for every
// colour of the pattern, a pure power law at (level + 1)/(max + 1).
//
// Stateless; works on caller-owned lists and may run on any thread. Nothing
// is reported: divisions by zero (a zero white, X + Y + Z = 0, a white as
// dark as the black) store infinities or not-a-number values as they come,
// which the views leave out.
#pragma once

#include <vector>

#include "colourvolume/ColorVolumeProperty.h"
#include "core/MeasureData.h"

namespace ColorVolume {

struct LabValue {
    double L = 0;
    double a = 0;
    double b = 0;
};

// X, Y, Z of a standard's white and of its primaries at full level.
struct StdWRGB {
    double WX = 0, WY = 0, WZ = 0;
    double RX = 0, RY = 0, RZ = 0;
    double GX = 0, GY = 0, GZ = 0;
    double BX = 0, BY = 0, BZ = 0;
};

class ColorVolumeCalculation {
public:
    using Matrix = std::vector<std::vector<double>>;
    using List = std::vector<MX_SDK::ColorVolumeMeasureData>;

    ColorVolumeCalculation() = delete;

    // L*a*b* against the white Xn, Yn, Zn; -999 three times for a white
    // with a negative component.
    static LabValue CalcLab(double X, double Y, double Z, double Xn, double Yn, double Zn);
    // The inverse of CalcLab.
    static void CalcXYZ(double L, double a, double b, double Xn, double Yn, double Zn, double* X, double* Y, double* Z);

    // L*, a*, b* of every record against the property's white point at the
    // white record's Y (relative) or normValue (user normalisation, in the
    // unit of X, Y, Z); L* rescaled so that the black record gets 0 and
    // the white record keeps its own.
    static void CalculateLab(List& list, const ColorVolumeProperty& property);
    // Lv, x, y of every record.
    static void CalculateYxy(List& list);
    // Lv, u', v' of every record.
    static void CalculateYudvd(List& list);

    // The standard's white at luminance peak (its own white, not the
    // property's white point) and its primaries summing to it; the
    // primaries are 0 when their matrix has no positive determinant.
    static StdWRGB CalcStandardXYZ(const ColorVolumeProperty& property, double peak);
    // The inverse of a 3x3 matrix; 3x3 zeros for any other shape and for a
    // determinant not above 0. Determinant and inverse go to the debug log.
    static Matrix Get3x3MatrixInverse(Matrix m);
    // A 3x3 matrix times a 3x1 matrix.
    static Matrix MatrixMult(Matrix a, Matrix b);
    // Replaces out with one reference record per pattern colour, in pattern
    // order.
    static void GetAllStandard(List& out, const ColorVolumeProperty& property, StdWRGB std);
    // X, Y, Z of every record from its stored L*, a*, b*.
    static void CalculateXYZ(List& list, const ColorVolumeProperty& property);
};

}  // namespace ColorVolume
