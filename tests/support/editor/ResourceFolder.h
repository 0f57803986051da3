#pragma once

#include <vstgui/CColor.h>

#include <functional>
#include <string>
#include <vector>

namespace tessavine::test {

// A temporary folder of PNG fixtures, set as the toolkit's resource folder for its lifetime
// and removed with its files at the end (the previous folder is set again).
// [test thread] One at a time.
class ResourceFolder
{
public:
    ResourceFolder();
    ~ResourceFolder();
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    const std::string& path() const { return folder; }

    // A width x height PNG whose pixel (x, y) is colour(x, y).
    void writePng(const std::string& name, int width, int height,
                  const std::function<VSTGUI::CColor(int x, int y)>& colour);
    // A vertical strip of sub-images, each width x subHeight; sub-image k is colours[k].
    void writeStrip(const std::string& name, int width, int subHeight,
                    const std::vector<VSTGUI::CColor>& colours);
    // The images a bundle of the edition ("stereo" or "mono") ships: the repository's
    // resources/*.png and the edition's resources/<edition>/back.png (the source folder is
    // $TESSAVINE_SOURCE_DIR, which every test has).
    void copyShippedImages(const std::string& edition);

private:
    std::string folder;
    std::string previous;
    std::vector<std::string> files;
};

} // namespace tessavine::test
