// Loads a bundle's executable with nothing of ours linked in, makes its bundle reference with
// the Core Foundation library the executable brought along and calls NewMachOPlugIn; prints
// the file the window layer was loaded from. For the test of a bundle copied elsewhere.
//   copied-bundle-loader EXECUTABLE BUNDLE
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

using CFURLCreate = const void* (*)(const void*, const uint8_t*, long, bool);
using CFBundleCreate = void* (*)(const void*, const void*);
using NewMachOPlugIn = int32_t (*)(void*);
using CloseMachOPlugIn = void (*)();
using CFRelease = void (*)(const void*);

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: copied-bundle-loader EXECUTABLE BUNDLE\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "cannot load: %s\n", dlerror());
        return 1;
    }
    auto makeURL =
        reinterpret_cast<CFURLCreate>(dlsym(library, "CFURLCreateFromFileSystemRepresentation"));
    auto makeBundle = reinterpret_cast<CFBundleCreate>(dlsym(library, "CFBundleCreate"));
    auto load = reinterpret_cast<NewMachOPlugIn>(dlsym(library, "NewMachOPlugIn"));
    auto close = reinterpret_cast<CloseMachOPlugIn>(dlsym(library, "CloseMachOPlugIn"));
    auto release = reinterpret_cast<CFRelease>(dlsym(library, "CFRelease"));
    void* getPort = dlsym(library, "_Z7GetPortPP13OpaqueGrafPtr");
    Dl_info where{};
    if (!makeURL || !makeBundle || !load || !close || !release || !getPort ||
        dladdr(getPort, &where) == 0) {
        std::fprintf(stderr, "missing symbols\n");
        return 1;
    }
    const auto* path = reinterpret_cast<const uint8_t*>(argv[2]);
    const void* url = makeURL(nullptr, path, long(std::strlen(argv[2])), true);
    void* bundle = makeBundle(nullptr, url);
    const int32_t status = load(bundle);
    std::printf("NewMachOPlugIn: %d\nwindow layer: %s\n", status, where.dli_fname);
    close();
    release(bundle);
    release(url);
    // Not closed: unloading would take cairo with it, whose pixman leaks its tables then.
    return status == 0 ? 0 : 1;
}
