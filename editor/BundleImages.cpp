#include "editor/BundleImages.h"

#include "core/BundleLocation.h"

#include <vstgui/CBitmap.h>

#include <CoreFoundation/CoreFoundation.h>

#include <array>
#include <string>

namespace {

// Every image of the editor lies beside this one.
constexpr const char kAnchorImage[] = "back.png";

std::string anchorFolder(CFBundleRef bundle)
{
    CFStringRef name =
        CFStringCreateWithCString(kCFAllocatorDefault, kAnchorImage, kCFStringEncodingUTF8);
    CFURLRef url = CFBundleCopyResourceURL(bundle, name, nullptr, nullptr);
    CFRelease(name);
    if (url == nullptr) {
        return {};
    }
    std::array<UInt8, 1024> path{};
    const bool found = CFURLGetFileSystemRepresentation(url, true, path.data(), path.size());
    CFRelease(url);
    if (!found) {
        return {};
    }
    std::string file(reinterpret_cast<const char*>(path.data()));
    return file.substr(0, file.rfind('/'));
}

} // namespace

void useBundleImages()
{
    if (!VSTGUI::getResourceFolder().empty()) {
        return;
    }
    CFBundleRef bundle = GetPluginBundle();
    if (bundle == nullptr) {
        return;
    }
    const std::string folder = anchorFolder(bundle);
    CFRelease(bundle);
    if (!folder.empty()) {
        VSTGUI::setResourceFolder(folder);
    }
}
