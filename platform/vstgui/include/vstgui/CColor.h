// Stand-in for VSTGUI 4.0's colours: four bytes, alpha 255 opaque, blended source-over.
#pragma once

#include <cstdint>

namespace VSTGUI {

struct CColor
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    constexpr CColor() = default;
    constexpr CColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : red(red), green(green), blue(blue), alpha(alpha)
    {}

    constexpr bool operator==(const CColor& c) const
    {
        return red == c.red && green == c.green && blue == c.blue && alpha == c.alpha;
    }
    constexpr bool operator!=(const CColor& c) const { return !(*this == c); }
};

constexpr CColor kBlackCColor(0, 0, 0, 255);
constexpr CColor kGreyCColor(127, 127, 127, 255);
// Drawing with it changes nothing.
constexpr CColor kTransparentCColor(0, 0, 0, 0);

} // namespace VSTGUI
