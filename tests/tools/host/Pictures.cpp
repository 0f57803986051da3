/*
 * Decodes a PNG through cairo into tightly packed pixels, so that whole pictures or clipped
 * rectangles of them compare with plain vector equality.
 */
#include "Pictures.h"

#include <cairo.h>

namespace tessavine::test {

// The right and bottom edges are clipped to the picture; left and top are not, so they must not be
// negative.
std::vector<uint32_t> Picture::area(int left, int top, int right, int bottom) const
{
    std::vector<uint32_t> part;
    for (int y = top; y < bottom && y < height; ++y) {
        for (int x = left; x < right && x < width; ++x) {
            part.push_back(pixels[size_t(y) * size_t(width) + size_t(x)]);
        }
    }
    return part;
}

Picture readPicture(const std::string& path)
{
    Picture picture;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(image);
        picture.width = cairo_image_surface_get_width(image);
        picture.height = cairo_image_surface_get_height(image);
        const int stride = cairo_image_surface_get_stride(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        for (int y = 0; y < picture.height; ++y) {
            // The stride counts bytes and may include padding, so each row is addressed through
            // it, not through the width.
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = 0; x < picture.width; ++x) {
                // The top byte is alpha or unused, depending on cairo's format, and must not
                // affect comparisons.
                picture.pixels.push_back(row[x] & 0xffffff);
            }
        }
    }
    cairo_surface_destroy(image);
    return picture;
}

} // namespace tessavine::test
