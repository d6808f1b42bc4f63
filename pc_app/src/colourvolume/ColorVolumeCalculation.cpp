/*
 * Converts colour records in place between X, Y, Z and the L*a*b*, Yxy and Yu'v' figures, and
 * builds reference records for a standard. CalcStandardXYZ turns chromaticities and a peak
 * luminance into tristimulus values, which GetAllStandard mixes for each pattern colour. Those
 * records carry only X, Y, Z and their levels, so the derived figures need a later call of
 * CalculateLab, CalculateYxy or CalculateYudvd. CalculateLab and CalculateXYZ find white and black
 * by comparing levels with the property's pattern limits, so list and pattern must belong
 * together.
 */
#include "colourvolume/ColorVolumeCalculation.h"

#include <cmath>

#include <wx/log.h>

#include "colourvolume/PrimaryMatrix.h"
#include "core/RectangularVectors.h"

namespace ColorVolume {

namespace {

// The rounded constants of the colour-volume method, kept as written there
// (not 216/24389, 841/108 and 6/29) so that its figures are reproduced.
constexpr double kLabEpsilon = 0.008856;
// Slope and offset of the straight part near black, which meets the cube root at kLabEpsilon:
// 7.787 * 0.008856 + 16/116 is about 0.2069, as is the cube root of 0.008856.
constexpr double kLabKappa = 7.787;
constexpr double kLabOffset = 16.0 / 116.0;
// The value of LabF at kLabEpsilon, where the inverse has to change branch; the two thresholds
// must be changed together.
constexpr double kLabInverseEpsilon = 0.2068927;

double LabF(double t) { return t > kLabEpsilon ? std::pow(t, 1.0 / 3.0) : kLabKappa * t + kLabOffset; }

// Undoes LabF branch by branch: 0.5 is above the threshold and gives 0.125, while 16/116 falls in
// the straight part and gives 0.
double LabFInverse(double t) { return t > kLabInverseEpsilon ? t * t * t : (t - kLabOffset) / kLabKappa; }

// True for a grey record at exactly this level, which is how the white and the black of a list are
// recognised.
bool AllLevels(const MX_SDK::ColorVolumeMeasureData& d, int level)
{
    return d.red == level && d.green == level && d.blue == level;
}

}  // namespace

LabValue ColorVolumeCalculation::CalcLab(double X, double Y, double Z, double Xn, double Yn, double Zn)
{
    if (Xn < 0 || Yn < 0 || Zn < 0)
        return {-999, -999, -999};
    // Only ratios to the white enter the formula, so the sample and the white must share one unit;
    // a sample equal to the white has all three at 1 and gives L* 100, a* 0, b* 0.
    const double fx = LabF(X / Xn), fy = LabF(Y / Yn), fz = LabF(Z / Zn);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

void ColorVolumeCalculation::CalcXYZ(double L, double a, double b, double Xn, double Yn, double Zn, double* X,
                                     double* Y, double* Z)
{
    // L* alone fixes the Y term; a* and b* are then offsets from it, so fy has to be found first.
    const double fy = (L + 16) / 116;
    const double fx = fy + a / 500;
    const double fz = fy - b / 200;
    *X = Xn * LabFInverse(fx);
    *Y = Yn * LabFInverse(fy);
    *Z = Zn * LabFInverse(fz);
}

// Reads X, Y, Z and writes only L, a and b, so a repeated call gives the same result.
void ColorVolumeCalculation::CalculateLab(List& list, const ColorVolumeProperty& property)
{
    if (list.empty())
        return;
    const int upper = property.colorPattern.GetMaxRGB();
    const int lower = property.colorPattern.GetMinRGB();
    // A missing white or black keeps the values of a record never measured.
    const MX_SDK::ColorVolumeMeasureData* white = nullptr;
    const MX_SDK::ColorVolumeMeasureData* black = nullptr;
    // The scan does not stop at a match, so the last of several white or black records counts.
    for (const MX_SDK::ColorVolumeMeasureData& d : list) {
        if (AllLevels(d, upper))
            white = &d;
        if (AllLevels(d, lower))
            black = &d;
    }
    const double Yw = white ? white->getY() : 1.0;
    const double Yn = property.normType == 1 ? property.normValue : Yw;
    const double sx = property.whitePoint.get_sx(), sy = property.whitePoint.get_sy();
    // Scales the white point's chromaticity to luminance Yn: D65 at Yn = 100 gives Xn of about
    // 95.05 and Zn of about 108.9.
    const double Xn = Yn * sx / sy;
    const double Zn = (1 - sx - sy) * Yn / sy;

    const MX_SDK::ColorVolumeMeasureData unmeasured;
    if (!white)
        white = &unmeasured;
    if (!black)
        black = &unmeasured;
    // Both lightnesses are taken before the loop, because white and black may point into the list
    // whose L it overwrites.
    const double Lk = CalcLab(black->getX(), black->getY(), black->getZ(), Xn, Yn, Zn).L;
    const double Lw = CalcLab(white->getX(), white->getY(), white->getZ(), Xn, Yn, Zn).L;
    for (MX_SDK::ColorVolumeMeasureData& d : list) {
        const LabValue lab = CalcLab(d.getX(), d.getY(), d.getZ(), Xn, Yn, Zn);
        // With Lk = 10 and Lw = 100, an L* of 55 becomes 45 * 100 / 90 = 50, 10 becomes 0 and 100
        // stays 100. Only L* is rescaled; a* and b* keep their uncorrected values.
        d.L = (lab.L - Lk) * Lw / (Lw - Lk);
        d.a = lab.a;
        d.b = lab.b;
    }
}

void ColorVolumeCalculation::CalculateYxy(List& list)
{
    for (MX_SDK::ColorVolumeMeasureData& d : list) {
        const double S = d.getX() + d.getY() + d.getZ();
        d.setLv(d.getY());
        d.setsX(d.getX() / S);
        d.setsY(d.getY() / S);
    }
}

void ColorVolumeCalculation::CalculateYudvd(List& list)
{
    for (MX_SDK::ColorVolumeMeasureData& d : list) {
        // The shared denominator of u' = 4X / D and v' = 9Y / D.
        const double D = d.getX() + 15 * d.getY() + 3 * d.getZ();
        d.setLv(d.getY());
        d.setud(4 * d.getX() / D);
        d.setvd(9 * d.getY() / D);
    }
}

StdWRGB ColorVolumeCalculation::CalcStandardXYZ(const ColorVolumeProperty& property, double peak)
{
    StandardData s;
    property.standard.GetData(s);

    StdWRGB out;
    out.WX = peak * s.wx / s.wy;
    out.WY = peak;
    out.WZ = (1 - s.wx - s.wy) * peak / s.wy;

    // The white as a 3x1 column, the shape that MatrixMult expects of its second argument.
    auto white = Chroma::RectangularVectors::ReturnRectangularDoubleVector(3, 1);
    white[0][0] = out.WX;
    white[1][0] = out.WY;
    white[2][0] = out.WZ;
    // The luminance of each primary that makes the three add up to the white.
    const Matrix S = MatrixMult(Get3x3MatrixInverse(PrimaryMatrix(s)), white);
    const double Sr = S[0][0], Sg = S[1][0], Sb = S[2][0];

    // With its luminance known, each primary follows from its chromaticity as the white did above:
    // X = Y * x / y and Z = Y * (1 - x - y) / y.
    out.RX = Sr * s.rx / s.ry;
    out.RY = Sr;
    out.RZ = Sr * (1 - s.rx - s.ry) / s.ry;
    out.GX = Sg * s.gx / s.gy;
    out.GY = Sg;
    out.GZ = Sg * (1 - s.gx - s.gy) / s.gy;
    out.BX = Sb * s.bx / s.by;
    out.BY = Sb;
    out.BZ = Sb * (1 - s.bx - s.by) / s.by;
    return out;
}

ColorVolumeCalculation::Matrix ColorVolumeCalculation::Get3x3MatrixInverse(Matrix m)
{
    Matrix result = Chroma::RectangularVectors::ReturnRectangularDoubleVector(3, 3);
    if (m.size() != 3 || m[0].size() != 3 || m[1].size() != 3 || m[2].size() != 3)
        return result;

    const double det = Determinant3x3(m);
    wxLogDebug("Determinant: %f", det);
    // A negative determinant counts as singular too: clockwise primaries
    // give no reference.
    if (!(det > 0))
        return result;

    wxString text = "Inverse of matrix is: \n";
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Row and column are swapped in the indices, which yields the transposed cofactors.
            // Stepping cyclically modulo 3 puts the sign into the order of the products, so no
            // separate factor of -1 is needed.
            result[i][j] = (m[(j + 1) % 3][(i + 1) % 3] * m[(j + 2) % 3][(i + 2) % 3] -
                            m[(j + 2) % 3][(i + 1) % 3] * m[(j + 1) % 3][(i + 2) % 3]) /
                           det;
            text += wxString::Format("%.2f\t", result[i][j]);
        }
        text += "\n";
    }
    wxLogDebug("%s", text);
    return result;
}

ColorVolumeCalculation::Matrix ColorVolumeCalculation::MatrixMult(Matrix a, Matrix b)
{
    Matrix result = Chroma::RectangularVectors::ReturnRectangularDoubleVector(3, 1);
    // Reads the first three rows and columns of a and column 0 of b without checking shapes, so
    // the caller must pass at least these sizes.
    for (int i = 0; i < 3; ++i)
        result[i][0] = a[i][0] * b[0][0] + a[i][1] * b[1][0] + a[i][2] * b[2][0];
    return result;
}

// Clears out first, so an empty pattern leaves an empty list rather than old records.
void ColorVolumeCalculation::GetAllStandard(List& out, const ColorVolumeProperty& property, StdWRGB std)
{
    out.clear();
    const ColorPatternData& pattern = property.colorPattern;
    if (pattern.IsEmpty())
        return;
    const double gamma = property.standard.gamma;
    // (level + 1)/(max + 1): the lowest level is a little above black, as on
    // a real display, and the highest is exactly the white.
    const double D = pattern.GetMaxRGB() + 1.0;
    out.reserve(pattern.GetColorPatternSize());
    for (unsigned i = 0; i < pattern.GetColorPatternSize(); ++i) {
        const wxColour c = pattern.GetColorOfIndex(i);
        // The channel is widened to int before 1 is added, so 255 becomes 256 instead of wrapping
        // to 0. With a maximum of 255, level 127 gives 0.5 to the power gamma, about 0.218 at
        // gamma 2.2.
        const double r = std::pow((c.Red() + 1) / D, gamma);
        const double g = std::pow((c.Green() + 1) / D, gamma);
        const double b = std::pow((c.Blue() + 1) / D, gamma);
        MX_SDK::ColorVolumeMeasureData d;
        d.setX(r * std.RX + g * std.GX + b * std.BX);
        d.setY(r * std.RY + g * std.GY + b * std.BY);
        d.setZ(r * std.RZ + g * std.GZ + b * std.BZ);
        d.red = c.Red();
        d.green = c.Green();
        d.blue = c.Blue();
        out.push_back(d);
    }
}

// Reads only L, a and b and overwrites X, Y, Z; the stored L* stays as it was.
void ColorVolumeCalculation::CalculateXYZ(List& list, const ColorVolumeProperty& property)
{
    if (list.empty())
        return;
    const int upper = property.colorPattern.GetMaxRGB();
    const int lower = property.colorPattern.GetMinRGB();
    double W = 100;
    double Lw = 0, Lk = 0;
    for (const MX_SDK::ColorVolumeMeasureData& d : list) {
        if (AllLevels(d, upper)) {
            // A white with L* 100 leaves W at 100, since LabFInverse(1) is 1.
            W = W * LabFInverse((d.L + 16) / 116);
            Lw = d.L;
        }
        if (AllLevels(d, lower))
            Lk = d.L;
    }
    const double sx = property.whitePoint.get_sx(), sy = property.whitePoint.get_sy();
    const double Xn = W * sx / sy;
    const double Zn = (1 - sx - sy) * W / sy;
    if (property.normType == 1)
        W = property.normValue;

    // Without a black record Lk is 0, which makes Yk 0, and the rescaling of Y below then changes
    // nothing.
    const double Yk = LabFInverse((Lk + 16) / 116) * W;
    const double Yw = LabFInverse((Lw + 16) / 116) * W;
    for (MX_SDK::ColorVolumeMeasureData& d : list) {
        const double fy = (d.L + 16) / 116;
        const double fx = fy + d.a / 500;
        const double fz = fy - d.b / 200;
        d.setX(LabFInverse(fx) * Xn);
        // Moves the black record to Y = 0 while the white record keeps Yw, the same form of
        // correction that CalculateLab applies to L*.
        d.setY((LabFInverse(fy) * W - Yk) * Yw / (Yw - Yk));
        d.setZ(LabFInverse(fz) * Zn);
    }
}

}  // namespace ColorVolume
