#include "mxsim/display.h"

#include "c_locale.h"
#include "matrix3.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mxsim {

namespace {

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma - from));
        if (comma == std::string::npos)
            return parts;
        from = comma + 1;
    }
}

bool Number(const std::string& text, double* value)
{
    char* end = nullptr;
    *value = detail::ParseC(text.c_str(), &end);
    return !text.empty() && end != nullptr && *end == '\0' && std::isfinite(*value);
}

}  // namespace

Chromaticities ChromaticitiesOf(DisplayStandard standard)
{
    switch (standard) {
        case DisplayStandard::Bt2020:
            return {0.708, 0.292, 0.170, 0.797, 0.131, 0.046, 0.3127, 0.3290};
        case DisplayStandard::P3:
            return {0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.314, 0.351};
        case DisplayStandard::Bt709:
        default:
            return {0.640, 0.330, 0.300, 0.600, 0.150, 0.060, 0.3127, 0.3290};
    }
}

bool DisplayModel::Parse(const std::string& text, DisplayModel* out, std::string* error)
{
    DisplayModel d;
    const std::vector<std::string> parts = text.empty() ? std::vector<std::string>() : Split(text);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const std::size_t eq = part.find('=');
        if (eq == std::string::npos) {
            if (i == 0 && part == "bt709")
                d.standard = DisplayStandard::Bt709;
            else if (i == 0 && part == "bt2020")
                d.standard = DisplayStandard::Bt2020;
            else if (i == 0 && part == "p3")
                d.standard = DisplayStandard::P3;
            else {
                *error = "unknown display part: " + part + " (bt709, bt2020 or p3 first, then gamma=, black=, peak=)";
                return false;
            }
            continue;
        }
        const std::string key = part.substr(0, eq);
        double value = 0.0;
        if (!Number(part.substr(eq + 1), &value)) {
            *error = "not a number: " + part;
            return false;
        }
        if (key == "gamma")
            d.gamma = value;
        else if (key == "black")
            d.black = value;
        else if (key == "peak")
            d.peak = value;
        else {
            *error = "unknown display part: " + part;
            return false;
        }
    }
    if (!(d.gamma > 0.0 && d.gamma <= 10.0)) {
        *error = "gamma must lie above 0 and at most 10";
        return false;
    }
    if (!(d.peak > 0.0 && d.peak <= 99999.0) || !(d.black >= 0.0 && d.black < d.peak)) {
        *error = "the black level must be at least 0 and below the peak, the peak at most 99999 cd/m2";
        return false;
    }
    *out = d;
    return true;
}

std::array<double, 3> DisplayModel::Light(int red, int green, int blue) const
{
    const Chromaticities c = ChromaticitiesOf(standard);
    const detail::Vec3 primaries[3] = {
        {c.rx, c.ry, 1.0 - c.rx - c.ry}, {c.gx, c.gy, 1.0 - c.gx - c.gy}, {c.bx, c.by, 1.0 - c.bx - c.by}};
    const detail::Vec3 white{c.wx / c.wy, 1.0, (1.0 - c.wx - c.wy) / c.wy};
    detail::Mat3 npm{};
    detail::ScaledPrimaries(primaries, white, &npm);
    const int levels[3] = {red, green, blue};
    detail::Vec3 drive{};
    for (std::size_t p = 0; p < 3; ++p)
        drive[p] = std::pow(std::clamp(levels[p], 0, 255) / 255.0, gamma) * (peak - black);
    const detail::Vec3 lit = detail::Mul3(npm, drive);
    return {black * white[0] + lit[0], black * white[1] + lit[1], black * white[2] + lit[2]};
}

bool TakesLight(const std::string& mnemonic)
{
    static const char* const kMnemonics[] = {"XYZ", "MES", "MSD", "MRD", "MGR", "MBL", "MWT", "UWT"};
    return std::any_of(std::begin(kMnemonics), std::end(kMnemonics), [&](const char* m) { return mnemonic == m; });
}

}  // namespace mxsim
