/*
 * Writes PNG fixtures into a fresh temporary folder and makes it the toolkit's resource folder.
 * Both writing and copying record their paths in files; the destructor deletes those, then the
 * folder, and finally sets the earlier resource folder again.
 */
#include "ResourceFolder.h"

#include <vstgui/CBitmap.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace tessavine::test {

// The old folder is read in the initialiser, before the body replaces it.
ResourceFolder::ResourceFolder() : previous(VSTGUI::getResourceFolder())
{
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset and gives /tmp.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessavine-res-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary resource folder");
    }
    folder = pattern;
    VSTGUI::setResourceFolder(folder);
}

ResourceFolder::~ResourceFolder()
{
    for (const std::string& f : files) {
        std::remove(f.c_str());
    }
    // rmdir removes only an empty folder, so a file put there without an entry in files would keep
    // it on disk.
    rmdir(folder.c_str());
    VSTGUI::setResourceFolder(previous);
}

void ResourceFolder::writePng(const std::string& name, int width, int height,
                              const std::function<VSTGUI::CColor(int, int)>& colour)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const VSTGUI::CColor c = colour(x, y);
            // Cairo's ARGB32 holds colours premultiplied by alpha. Adding 127 rounds to nearest:
            // 200 at alpha 128 gives (25600 + 127) / 255 = 100, and alpha 255 leaves the value as
            // it is.
            auto pre = [&c](uint8_t v) { return static_cast<uint32_t>((v * c.alpha + 127) / 255); };
            row[x] =
                (uint32_t{c.alpha} << 24) | (pre(c.red) << 16) | (pre(c.green) << 8) | pre(c.blue);
        }
    }
    // Cairo has to be told that the pixels were changed directly, before it reads them again.
    cairo_surface_mark_dirty(s);
    const std::string path = folder + "/" + name;
    const cairo_status_t status = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write fixture " + path);
    }
    files.push_back(path);
}

void ResourceFolder::writeStrip(const std::string& name, int width, int subHeight,
                                const std::vector<VSTGUI::CColor>& colours)
{
    // With subHeight 10, rows 0 to 9 take colours[0] and rows 10 to 19 take colours[1]. An empty
    // list gives a height of 0, so the lambda is not called.
    writePng(name, width, subHeight * static_cast<int>(colours.size()),
             [&](int, int y) { return colours[static_cast<size_t>(y / subHeight)]; });
}

void ResourceFolder::copyShippedImages(const std::string& edition)
{
    const char* source = std::getenv("TESSAVINE_SOURCE_DIR");
    if (source == nullptr) {
        throw std::runtime_error("TESSAVINE_SOURCE_DIR is not set");
    }
    const std::filesystem::path resources = std::filesystem::path(source) / "resources";
    // The loop below does not descend into subfolders, so the edition's own background is listed
    // by hand.
    std::vector<std::filesystem::path> images = {resources / edition / "back.png"};
    for (const auto& entry : std::filesystem::directory_iterator(resources)) {
        if (entry.path().extension() == ".png") {
            images.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& image : images) {
        const std::string copy = folder + "/" + image.filename().string();
        // A shipped image replaces a fixture of the same name written earlier. Its path is then in
        // files twice; the second removal fails, and its result is ignored.
        std::filesystem::copy_file(image, copy, std::filesystem::copy_options::overwrite_existing);
        files.push_back(copy);
    }
}

} // namespace tessavine::test
