// The gamma fit and the chromaticity differences of a gamma run.
#include <cmath>
#include <limits>

#include "core/Calculation.h"
#include "core/Formatter.h"
#include "gamma/FormGamma.h"

namespace Chroma {

namespace {

// Replacing an invalid reading by 0 instead of dropping it keeps the points aligned with their
// levels.
double ValidOrZero(double v, bool (*invalid)(double)) { return invalid(v) ? 0.0 : v; }

}  // namespace

// Pairs each record's tone with one tristimulus value and leaves the fit to Calc_Slope: X for red
// (0), Z for blue (2), and Y for both green (1) and white (3).
void FormGamma::Calc_GammaValue(const std::vector<MX_SDK::ColorMeasureData>& list, MX_SDK::ICIr colour, double& gamma)
{
    const auto n = static_cast<unsigned short>(list.size());
    std::vector<double> x(n), y(n);
    for (unsigned i = 0; i < n; ++i) {
        const MX_SDK::ColorMeasureData& r = list[i];
        x[i] = r.mTone;
        switch (colour) {
            case 0:
                y[i] = ValidOrZero(r.getX(), &Formatter::isInvalid_X);
                break;
            case 1:
            case 3:
                y[i] = ValidOrZero(r.getY(), &Formatter::isInvalid_Y);
                break;
            case 2:
                y[i] = ValidOrZero(r.getZ(), &Formatter::isInvalid_Z);
                break;
            default:
                y[i] = 0;
        }
    }
    Calc_Slope(x, y, n, gamma);
}

// Weighted least squares for a line through the origin in log-log space: gamma is the sum of
// yn²·u·v over the sum of yn²·u². For x = 0, 50, 100 and y = 0, 0.25, 1 the middle point has u =
// -0.301 and v = -0.602, the last has u = 0 and adds nothing, and gamma comes out as 2.
void FormGamma::Calc_Slope(const std::vector<double>& x, const std::vector<double>& y, unsigned short n, double& gamma)
{
    const size_t count = std::min<size_t>({n, x.size(), y.size()});
    double xMax = -std::numeric_limits<double>::max();
    double yMax = -std::numeric_limits<double>::max();
    double yMin = std::numeric_limits<double>::max();
    for (size_t i = 0; i < count; ++i) {
        xMax = std::max(xMax, x[i]);
        yMax = std::max(yMax, y[i]);
        yMin = std::min(yMin, y[i]);
    }
    double s1 = 0, s2 = 0;
    // The first point counts only towards the minimum and maximums above; it does not enter the
    // sums.
    for (size_t i = 1; i < count; ++i) {
        const double xn = x[i] / xMax;
        const double yn = yMax != yMin ? (y[i] - yMin) / (yMax - yMin) : 0.0;
        // Zero has no logarithm, so such a point gets 0 here; when yn is 0 its weight removes it
        // from both sums anyway.
        const double u = xn > 0 ? std::log10(xn) : 0.0;
        const double v = yn > 0 ? std::log10(yn) : 0.0;
        s1 += yn * yn * u * v;
        s2 += yn * yn * u * u;
    }
    // With fewer than two points or no slope at all the value is NaN, which
    // the label shows as NAN.
    gamma = count >= 2 ? (s1 / (count - 1)) / (s2 / (count - 1)) : std::numeric_limits<double>::quiet_NaN();
    // 0 / 0 gives a NaN with its sign bit set, which prints "-NAN".
    if (std::isnan(gamma))
        gamma = std::numeric_limits<double>::quiet_NaN();
}

void FormGamma::Calc_GammaCurve(double gamma, int steps, std::vector<double>& out)
{
    const std::vector<int> levels = Calculation::ResulStep(steps);
    out.clear();
    out.reserve(levels.size());
    // Level 128 with a gamma of 2.2 gives about 0.22, and level 255 always gives 1.
    for (int level : levels)
        out.push_back(std::pow(level / 255.0, gamma));
}

// The last record is the reference, so its own differences are 0. An empty list leaves the output
// freshly reset, with no values from an earlier run.
void FormGamma::Calc_Difference(const std::vector<MX_SDK::ColorMeasureData>& list, MX_SDK::DifferenceData& out)
{
    out = MX_SDK::DifferenceData();
    if (list.empty())
        return;
    const double xr = ValidOrZero(list.back().getsX(), &Formatter::isInvalid_X);
    const double yr = ValidOrZero(list.back().getsY(), &Formatter::isInvalid_Y);
    for (const MX_SDK::ColorMeasureData& r : list) {
        const double x = ValidOrZero(r.getsX(), &Formatter::isInvalid_X);
        const double y = ValidOrZero(r.getsY(), &Formatter::isInvalid_Y);
        // z is 1 - x - y, so dz is the negated sum of the other two: dx = 0.01 and dy = -0.03 give
        // dz = 0.02.
        const double dx = x - xr, dy = y - yr, dz = (1 - x - y) - (1 - xr - yr);
        out.diffX.push_back(dx);
        out.diffY.push_back(dy);
        out.diffZ.push_back(dz);
        out.maxAbsDifference = std::max({out.maxAbsDifference, std::fabs(dx), std::fabs(dy), std::fabs(dz)});
    }
}

}  // namespace Chroma
