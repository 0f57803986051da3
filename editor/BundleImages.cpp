/*
 * Points VSTGUI's resource folder at the bundle directory holding the editor's images, found by
 * locating one known image and cutting off its file name.
 */
#include "editor/BundleImages.h"

#include "core/BundleLocation.h"
#include "core/CFOwned.h"

#include <vstgui/CBitmap.h>

#include <array>

namespace {

// Every image of the editor lies beside this one.
constexpr const char kAnchorImage[] = "back.png";

} // namespace

std::string bundleImageFolder(CFBundleRef bundle)
{
    CFOwned<CFStringRef> name(
        CFStringCreateWithCString(kCFAllocatorDefault, kAnchorImage, kCFStringEncodingUTF8));
    CFOwned<CFURLRef> url(CFBundleCopyResourceURL(bundle, name.get(), nullptr, nullptr));
    if (!url) {
        return {};
    }
    std::array<UInt8, 1024> path{};
    if (!CFURLGetFileSystemRepresentation(url.get(), true, path.data(), path.size())) {
        return {};
    }
    std::string file(reinterpret_cast<const char*>(path.data()));
    // A path ending in "/Resources/back.png" is cut to end in "/Resources", without the slash.
    return file.substr(0, file.rfind('/'));
}

void useBundleImages()
{
    // A folder that is already set is kept, so later calls skip the bundle lookup.
    if (!VSTGUI::getResourceFolder().empty()) {
        return;
    }
    CFOwned<CFBundleRef> bundle(GetPluginBundle());
    if (!bundle) {
        return;
    }
    const std::string folder = bundleImageFolder(bundle.get());
    if (!folder.empty()) {
        VSTGUI::setResourceFolder(folder);
    }
}
