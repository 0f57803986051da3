#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessavine::test {

// A PNG picture's pixels as 0xRRGGBB (opaque pictures), row after row. [test thread]
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    // The pixels of the rectangle [left, right) x [top, bottom), row after row.
    std::vector<uint32_t> area(int left, int top, int right, int bottom) const;
};

// Empty (0 x 0) when the file is not a PNG picture.
Picture readPicture(const std::string& path);

} // namespace tessavine::test
