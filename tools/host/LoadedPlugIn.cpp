/*
 * Loads a plug-in bundle step by step and keeps it loaded for the object's lifetime. The
 * constructor resolves the bundle path, opens the executable, looks up its three symbols, hands
 * over a bundle reference, then checks the routine table and reads the group's and first type's
 * identity from it. Each step relies on the one before, and a failing step undoes what was loaded
 * before it throws, so a constructed object has a usable library, close entry and table. Later
 * calls go through that table, and their status codes become HostError messages through check and
 * statusText.
 */
#include "LoadedPlugIn.h"

#include "BundleSearch.h"
#include "HostError.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// Where a bundle keeps its executable for this platform (set by the build).
constexpr const char kPlatformFolder[] = TESSAVINE_BUNDLE_PLATFORM_FOLDER;

// True only for an existing directory. stat follows symbolic links, and a failed stat counts as
// no, so a missing path and a wrong kind of file give the same answer.
bool isDirectory(const std::string& path)
{
    // The `struct` keyword is needed because the function stat hides the type of the same name.
    struct stat status
    {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool isFile(const std::string& path)
{
    struct stat status
    {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The bundle named by a path, or by a name found in the bundle folders.
std::string absolutePath(const std::string& argument)
{
    char resolved[PATH_MAX];
    // realpath makes the path absolute and removes links and any trailing slash. executableName
    // relies on this, since it takes what follows the last slash. A null result becomes the
    // not-found error.
    if (::realpath(findBundle(argument).c_str(), resolved) == nullptr) {
        // The search folders are listed only for an argument without a slash, as one with a slash
        // is a path.
        const bool bareName = argument.find('/') == std::string::npos;
        throw HostError("no plug-in bundle at '" + argument + "'" +
                        (bareName ? ", nor one of that name in " + bundleSearchFolders() : ""));
    }
    return resolved;
}

// "…/Tessavine Stereo.dpm" -> "Tessavine Stereo".
std::string executableName(const std::string& bundleDirectory)
{
    const std::string name = bundleDirectory.substr(bundleDirectory.rfind('/') + 1);
    // Only the last extension goes: "a.b.dpm" gives "a.b". A name whose only dot comes first, such
    // as ".dpm", is kept whole, so the result is not empty.
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Lets unique_ptr own a CoreFoundation reference. unique_ptr does not call its deleter for null,
// which matters because CFRelease must not be given null.
struct CFReleaser
{
    void operator()(const void* object) const { CFRelease(object); }
};

} // namespace

LoadedPlugIn::LoadedPlugIn(const std::string& bundlePath)
    : argument(bundlePath), bundleDirectory(absolutePath(bundlePath))
{
    if (!isDirectory(bundleDirectory)) {
        throw HostError("'" + bundlePath + "' is not a plug-in bundle (not a directory)");
    }
    const std::string executable =
        bundleDirectory + "/Contents/" + kPlatformFolder + "/" + executableName(bundleDirectory);
    if (!isFile(executable)) {
        throw HostError("'" + bundlePath + "' holds no plug-in executable (expected '" +
                        executable + "')");
    }

    // RTLD_NOW makes an unresolved function symbol fail here with a message instead of at its
    // first call. RTLD_LOCAL keeps the plug-in's symbols from resolving references in libraries
    // loaded later.
    library = ::dlopen(executable.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        throw HostError("cannot load '" + executable + "': " + ::dlerror());
    }
    auto newProc = reinterpret_cast<NewProc>(::dlsym(library, "NewMachOPlugIn"));
    close = reinterpret_cast<CloseProc>(::dlsym(library, "CloseMachOPlugIn"));
    auto tableProc =
        reinterpret_cast<PlugInRoutineTableProc>(::dlsym(library, PLUGINLIB_ROUTINE_TABLE_SYMBOL));
    // From here on every failure closes the library itself: the destructor does not run for an
    // object whose constructor throws.
    if (newProc == nullptr || close == nullptr || tableProc == nullptr) {
        ::dlclose(library);
        throw HostError("'" + bundlePath +
                        "' is not a plug-in: its executable lacks NewMachOPlugIn, "
                        "CloseMachOPlugIn or " PLUGINLIB_ROUTINE_TABLE_SYMBOL);
    }

    std::unique_ptr<const CFURLObject, CFReleaser> bundleURL(
        CFURLCreateFromFileSystemRepresentation(
            kCFAllocatorDefault, reinterpret_cast<const UInt8*>(bundleDirectory.data()),
            CFIndex(bundleDirectory.size()), true));
    // A null URL gives a null bundle, so the one test below covers both failures.
    std::unique_ptr<CFBundleObject, CFReleaser> bundle(
        bundleURL ? CFBundleCreate(kCFAllocatorDefault, bundleURL.get()) : nullptr);
    if (!bundle) {
        ::dlclose(library);
        throw HostError("cannot make a bundle reference for '" + bundlePath + "'");
    }

    // The plug-in keeps its own reference; the host's goes when `bundle` does.
    const int32_t status = newProc(bundle.get());
    // Undoes the load once NewMachOPlugIn has been called: the close entry first, while its code
    // is still mapped, then the library. It always throws, so the code after a call to it may take
    // the tested condition as settled.
    const auto fail = [this](const std::string& message) {
        close();
        ::dlclose(library);
        throw HostError(message);
    };
    if (status != 0) {
        fail("loading '" + bundlePath + "' failed: NewMachOPlugIn answered " +
             std::to_string(status));
    }
    routines = tableProc();
    // The null test must come first because the others read through the pointer. A table larger
    // than this host's struct passes, a smaller one would lack routines the host calls, and the
    // version must match exactly.
    if (routines == nullptr || routines->structSize < sizeof(PlugInRoutineTable) ||
        routines->version != PLUGINLIB_ROUTINE_TABLE_VERSION) {
        fail("'" + bundlePath + "' offers a routine table of another version");
    }

    std::lock_guard<std::recursive_mutex> guard(lock);
    int32_t answer = routines->getGroupInfo(&groupInfo);
    // Without this test, asking for type 0 below could name a type that does not exist.
    if (answer == 0 && groupInfo.typeCount < 1) {
        fail("'" + bundlePath + "' defines no effect type");
    }
    if (answer == 0) {
        answer = routines->getTypeInfo(0, &typeInfo);
    }
    // Covers both reads: a failed getGroupInfo skips getTypeInfo and leaves its status in
    // `answer`.
    if (answer != 0) {
        fail("reading the identity of '" + bundlePath + "' failed: " + statusText(answer));
    }
}

// Both handles are known to be non-null here, as the constructor throws otherwise. Closing the
// library unmaps the code that the close entry and the table's routines live in, hence the order.
LoadedPlugIn::~LoadedPlugIn()
{
    close();
    ::dlclose(library);
}

std::string LoadedPlugIn::statusText(int32_t status)
{
    // Stays null for a code the switch does not know, which then yields the bare number.
    const char* words = nullptr;
    switch (status) {
    case kPlugInNoProcessGroup:
        words = "the plug-in has no process group";
        break;
    case kPlugInChunkRefused:
        words = "the plug-in refused the chunk";
        break;
    case kPlugInInvalidIndex:
        words = "no such control, type or chunk index";
        break;
    case kPlugInBadArgument:
        words = "the plug-in library refused an argument";
        break;
    case kPlugInInstanceFailed:
        words = "the plug-in made no instance";
        break;
    case kPlugInNotSupported:
        words = "the plug-in library cannot do that";
        break;
    case kPlugInProcessFailed:
        words = "the plug-in answered inconsistently";
        break;
    case kPlugInUnexpectedException:
        words = "the plug-in failed unexpectedly";
        break;
    default:
        break;
    }
    const std::string number = "status " + std::to_string(status);
    return words == nullptr ? number : std::string(words) + " (" + number + ")";
}

void LoadedPlugIn::check(int32_t status, const std::string& what)
{
    // Zero is the one success value; a positive status is as much a failure as a negative one.
    if (status != 0) {
        throw HostError(what + " failed: " + statusText(status));
    }
}

int32_t LoadedPlugIn::gestalt(PlugInGestaltScope scope, int32_t selector) const
{
    // The mutex is recursive, so a thread that already holds the critical section may call this.
    std::lock_guard<std::recursive_mutex> guard(lock);
    int32_t answer = 0;
    // A failed query throws here, so a returned 0 is the plug-in's own answer and not a sign of
    // failure.
    check(routines->getGestalt(scope, 0, selector, &answer), "gestalt " + std::to_string(selector));
    return answer;
}
