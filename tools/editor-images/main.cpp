// Draws every editor image of our own into a folder (the repository's resources/):
//   tessavine-editor-images <folder>
#include "Drawing.h"

#include <cstdio>

namespace editor_images {

bool writePng(cairo_surface_t* surface, const std::string& path)
{
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    if (!ok)
        std::fprintf(stderr, "tessavine-editor-images: cannot write %s\n", path.c_str());
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace editor_images

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessavine-editor-images <folder>\n");
        return 2;
    }
    using namespace editor_images;
    const std::string folder = argv[1];
    bool ok = drawPanelImages(folder);
    ok = drawWindowImages(folder) && ok;
    ok = drawKnobImages(folder) && ok;
    return ok ? 0 : 1;
}
