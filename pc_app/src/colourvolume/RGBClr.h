// One test colour of a colour-volume pattern: red, green and blue levels.
#pragma once

#include <cstdint>

namespace ColorVolume {

struct RGBClr {
    RGBClr() = default;
    RGBClr(std::uint32_t red, std::uint32_t green, std::uint32_t blue) : r(red), g(green), b(blue) {}

    // A level of 256 or more cannot be shown on an 8-bit display.
    bool IsColorValid() const { return r < 256 && g < 256 && b < 256; }

    std::uint32_t r = 0;
    std::uint32_t g = 0;
    std::uint32_t b = 0;
};

}  // namespace ColorVolume
