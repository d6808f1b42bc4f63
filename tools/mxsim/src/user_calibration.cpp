/*
 * Builds, stores and reads back the 3x3 matrix that corrects a probe's XYZ readings on one
 * channel. FourColourMatrix or SinglePointFactors derives it from measured and target values,
 * StoreUserCalibration puts it as text into the probe's settings under a key per channel, and
 * UserCalibration parses it for Apply. Channel 0 stores nothing and yields a default-constructed
 * matrix.
 */
#include "mxsim/user_calibration.h"

#include "c_locale.h"
#include "matrix3.h"

#include <cmath>

namespace mxsim {

namespace {

std::string Key(int channel) { return "userCal." + std::to_string(channel); }

detail::Vec3 Vec(const Tristimulus& t) { return {t.X, t.Y, t.Z}; }

}  // namespace

Tristimulus FromChromaticity(double x, double y, double lv)
{
    // Written as a negation so that a NaN y is refused along with zero and negative ones.
    if (!(y > 0.0))
        return {};
    return {x / y * lv, lv, (1.0 - x - y) / y * lv};
}

Tristimulus CalibrationMatrix::Apply(const Tristimulus& v) const
{
    const detail::Vec3 r = detail::Mul3(m, Vec(v));
    return {r[0], r[1], r[2]};
}

std::string CalibrationMatrix::Text() const
{
    std::string text;
    for (std::size_t i = 0; i < m.size(); ++i)
        text += (i == 0 ? "" : ",") + detail::FormatC("%.17g", m[i]);
    return text;
}

bool CalibrationMatrix::Parse(const std::string& text, CalibrationMatrix* out)
{
    CalibrationMatrix parsed;
    const char* at = text.c_str();
    for (std::size_t i = 0; i < 9; ++i) {
        char* end = nullptr;
        parsed.m[i] = detail::ParseC(at, &end);
        // Each number must be finite and directly followed by its separator: a comma after the
        // first eight, the end of the string after the ninth. A failure returns before *out is
        // touched.
        if (end == at || !std::isfinite(parsed.m[i]) || *end != (i == 8 ? '\0' : ','))
            return false;
        at = end + 1;
    }
    *out = parsed;
    return true;
}

bool FourColourMatrix(const std::array<Tristimulus, 4>& measured, const std::array<Tristimulus, 4>& targets,
                      CalibrationMatrix* out)
{
    const detail::Vec3 m[3] = {Vec(measured[0]), Vec(measured[1]), Vec(measured[2])};
    const detail::Vec3 t[3] = {Vec(targets[0]), Vec(targets[1]), Vec(targets[2])};
    detail::Mat3 from{}, to{}, inverse{};
    if (!detail::ScaledPrimaries(m, Vec(measured[3]), &from) || !detail::ScaledPrimaries(t, Vec(targets[3]), &to) ||
        !detail::Invert3(from, &inverse))
        return false;
    // Read right to left: the inverse turns a measured XYZ into amounts of the measured primaries,
    // and `to` mixes the target primaries in those amounts.
    out->m = detail::Mul3(to, inverse);
    return true;
}

bool SinglePointFactors(const Tristimulus& measured, const Tristimulus& target, CalibrationMatrix* out)
{
    if (!(measured.X > 0.0 && measured.Y > 0.0 && measured.Z > 0.0))
        return false;
    out->m = {target.X / measured.X, 0, 0, 0, target.Y / measured.Y, 0, 0, 0, target.Z / measured.Z};
    return true;
}

CalibrationMatrix UserCalibration(const Probe& p, int channel)
{
    CalibrationMatrix matrix;
    const auto it = p.settings.find(Key(channel));
    if (channel != 0 && it != p.settings.end())
        CalibrationMatrix::Parse(it->second, &matrix);
    return matrix;
}

void StoreUserCalibration(Probe& p, int channel, const CalibrationMatrix& matrix)
{
    if (channel != 0)
        p.settings[Key(channel)] = matrix.Text();
}

void ClearUserCalibration(Probe& p, int channel) { p.settings.erase(Key(channel)); }

}  // namespace mxsim
