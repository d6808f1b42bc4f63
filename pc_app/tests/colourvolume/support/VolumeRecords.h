// Colour-volume records for the tests: a test colour's levels with its
// X, Y, Z (invalid unless given), and one record per colour of a pattern.
#pragma once

#include <vector>

#include "colourvolume/RGBClr.h"
#include "core/MeasureData.h"

namespace volumetest {

inline MX_SDK::ColorVolumeMeasureData Record(int r, int g, int b, double X = MX_SDK::kInvalidValue,
                                             double Y = MX_SDK::kInvalidValue, double Z = MX_SDK::kInvalidValue)
{
    MX_SDK::ColorVolumeMeasureData d;
    d.red = r;
    d.green = g;
    d.blue = b;
    d.setX(X);
    d.setY(Y);
    d.setZ(Z);
    return d;
}

inline std::vector<MX_SDK::ColorVolumeMeasureData> Records(const std::vector<ColorVolume::RGBClr>& colours)
{
    std::vector<MX_SDK::ColorVolumeMeasureData> out;
    for (const ColorVolume::RGBClr& c : colours)
        out.push_back(Record(static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)));
    return out;
}

}  // namespace volumetest
