#include "core/BundleLocation.h"

#include "core/CFOwned.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>

CFBundleRef GetPluginBundle()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<const void*>(&GetPluginBundle), &info) == 0 ||
        info.dli_fname == nullptr || info.dli_fname[0] == '\0') {
        return nullptr;
    }
    return bundleOfExecutable(info.dli_fname);
}

CFBundleRef bundleOfExecutable(const char* executablePath)
{
    // Drop the file name, then the platform folder, then "Contents".
    std::string path = executablePath;
    for (int cut = 0; cut < 3; ++cut) {
        const std::size_t slash = path.rfind('/');
        if (slash == std::string::npos) {
            std::printf("Could not determine bundle location.\n");
            return nullptr;
        }
        path.resize(slash);
    }
    // Held, so that a bundle that cannot be made gives the URL back.
    CFOwned<CFURLRef> url(CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.data()),
        static_cast<CFIndex>(path.size()), true));
    if (!url) {
        return nullptr;
    }
    return CFBundleCreate(kCFAllocatorDefault, url.get());
}
