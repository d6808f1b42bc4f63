// Correlated colour temperature and duv by the isotemperature-line method
// (Robertson, JOSA 58, 1968) over the CIE 1931 2-degree table TC2 of
// Chroma::ConstData, in the CIE 1960 UCS.
#pragma once

#include <vector>

namespace Chroma {

class ColorConvert {
public:
    ColorConvert() = delete;

    // T (K) and duv of tristimulus values X, Y, Z; false (T = duv = 0) when
    // they have no temperature within the method's range.
    static bool CalcColor(double X, double Y, double Z, double& T, double& duv);
    // T and duv of CIE 1960 u, v. False with T = duv = 0 outside
    // 0.07 <= u <= 0.6, 0.2 <= v <= 0.4 or when no isotemperature line
    // brackets the point; false (values kept) for |duv| > 0.02 or
    // T > 100000 K.
    static bool CalcCCT(double u, double v, double& T, double& duv);

private:
    // Walks the rows (10 mired apart) to the first row i >= 2 whose signed
    // distance is not negative; duv1000 is the distance to the
    // interpolated locus point times 1000, negative below the locus.
    static bool Sub_CCT(double u, double v, const std::vector<double>& tu, const std::vector<double>& tv,
                        const std::vector<double>& tc, double& T, double& duv1000);
};

}  // namespace Chroma
