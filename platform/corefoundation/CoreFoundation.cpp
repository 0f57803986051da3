// Stand-in for Mac OS X Core Foundation: strings, URLs and bundles over POSIX paths.
#include "CoreFoundation/CoreFoundation.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every handle type points to one of these. The tag at the front turns a second release of a
// freed object into a detected mistake rather than a silent corruption in most cases (the
// allocator reuses the first bytes of a freed block).
constexpr std::uint32_t kLiveTag = 0x43466c76;

// Starts with one reference, which belongs to whoever created it. The count is mutable because
// handles are read back as pointers to const.
struct CFObject
{
    std::uint32_t tag = kLiveTag;
    mutable std::atomic<std::int32_t> references{1};
    std::string text; // a string's characters, or a URL's or bundle's absolute path
};

void complain(const char* call, const char* what)
{
    std::fprintf(stderr, "CoreFoundation stand-in: %s: %s\n", call, what);
}

// The object behind a handle, or null (after a complaint) when the handle is not a live one.
const CFObject* liveObject(CFTypeRef cf, const char* call)
{
    // With asserts on, a null or dead handle stops the program; with NDEBUG the caller gets null
    // and has to turn it into its own failure result.
    if (cf == nullptr) {
        complain(call, "null object");
        assert(!"CF call on a null object");
        return nullptr;
    }
    auto object = static_cast<const CFObject*>(cf);
    if (object->tag != kLiveTag) {
        complain(call, "object already released");
        assert(!"CF call on a released object");
        return nullptr;
    }
    return object;
}

// A plain cast that leaves the reference count alone; `object` below casts the other way.
template <typename Ref> Ref handle(CFObject* object)
{
    return reinterpret_cast<Ref>(object);
}

template <typename Ref> const CFObject* object(Ref ref)
{
    return reinterpret_cast<const CFObject*>(ref);
}

CFObject* makeObject(std::string text)
{
    auto created = new CFObject;
    created->text = std::move(text);
    return created;
}

// Checks the byte sequence rules of UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool isValidUtf8(const unsigned char* s)
{
    while (*s != 0) {
        unsigned char lead = *s++;
        if (lead < 0x80) {
            continue;
        }
        int more;
        std::uint32_t code;
        // 0xC0 and 0xC1 could begin only overlong forms, so two-byte leads start at 0xC2. Stray
        // continuation bytes, 0x80 to 0xBF, fall through to the final else.
        if (lead >= 0xc2 && lead <= 0xdf) {
            more = 1;
            code = lead & 0x1fu;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            more = 2;
            code = lead & 0x0fu;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            more = 3;
            code = lead & 0x07u;
        } else {
            return false;
        }
        for (int i = 0; i < more; ++i, ++s) {
            // The terminating zero is not a continuation byte either, so a sequence cut short by
            // the end of the string is refused before anything past it is read.
            if ((*s & 0xc0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (*s & 0x3fu);
        }
        // Indexed by the number of continuation bytes, to catch overlong forms the lead byte lets
        // through: E0 80 80 decodes to 0, below the 0x800 a three-byte form must reach.
        const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[more] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            return false;
        }
    }
    return true;
}

bool isDirectory(const std::string& path)
{
    struct stat info;
    // stat follows symbolic links, so a link to a directory counts as one.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string joined(const std::string& directory, const std::string& name)
{
    // `directory` must not be empty, as back() needs a character. The test keeps the root from
    // giving a double slash: "/" and "a" make "/a".
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

} // namespace

extern "C" {

CFTypeRef CFRetain(CFTypeRef cf)
{
    const CFObject* retained = liveObject(cf, "CFRetain");
    if (retained == nullptr) {
        return nullptr;
    }
    // Relaxed order is enough because the caller already holds a reference, so the object cannot
    // be freed meanwhile.
    retained->references.fetch_add(1, std::memory_order_relaxed);
    return cf;
}

void CFRelease(CFTypeRef cf)
{
    const CFObject* released = liveObject(cf, "CFRelease");
    if (released == nullptr) {
        return;
    }
    // acq_rel: the last owner must see every write made through the other references.
    if (released->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // fetch_sub answers the count before the subtraction, so 1 means the last reference has
        // just gone.
        auto dying = const_cast<CFObject*>(released);
        dying->tag = 0;
        delete dying;
    }
}

CFIndex CFGetRetainCount(CFTypeRef cf)
{
    // Null quietly counts as 0 here, whereas CFRetain and CFRelease complain about it.
    if (cf == nullptr) {
        return 0;
    }
    const CFObject* counted = liveObject(cf, "CFGetRetainCount");
    return counted == nullptr ? 0 : counted->references.load(std::memory_order_relaxed);
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cString,
                                      CFStringEncoding encoding)
{
    if (cString == nullptr) {
        return nullptr;
    }
    if (encoding != kCFStringEncodingUTF8) {
        complain("CFStringCreateWithCString", "only UTF-8 is supported");
        return nullptr;
    }
    if (!isValidUtf8(reinterpret_cast<const unsigned char*>(cString))) {
        complain("CFStringCreateWithCString", "the bytes are not valid UTF-8");
        return nullptr;
    }
    // The characters are copied, so the caller's buffer may go away afterwards. The caller owns
    // the new string and releases it.
    return handle<CFStringRef>(makeObject(cString));
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer,
                                                 CFIndex bufLen, Boolean)
{
    if (buffer == nullptr || bufLen <= 0) {
        return nullptr;
    }
    std::string path(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(bufLen));
    // The length comes from the caller, so the buffer may hold a NUL; the C calls that later take
    // this path would stop there and see a shorter one.
    if (path.find('\0') != std::string::npos) {
        complain("CFURLCreateFromFileSystemRepresentation", "the path holds a NUL byte");
        return nullptr;
    }
    // A relative path is fixed to the current directory now, so a later change of directory does
    // not move the URL. getcwd with a null buffer allocates the result, hence the free.
    if (path.front() != '/') {
        char* current = ::getcwd(nullptr, 0);
        if (current == nullptr) {
            complain("CFURLCreateFromFileSystemRepresentation", "no current directory");
            return nullptr;
        }
        path = joined(current, path);
        std::free(current);
    }
    // "/a/b//" becomes "/a/b", while the size test keeps the root "/" whole.
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return handle<CFURLRef>(makeObject(std::move(path)));
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean, UInt8* buffer, CFIndex maxBufLen)
{
    if (url == nullptr || buffer == nullptr) {
        return false;
    }
    const CFObject* located = liveObject(object(url), "CFURLGetFileSystemRepresentation");
    // A path of 10 characters needs a buffer of 11 for its NUL. Sizes of 0 or less are refused
    // before the cast, which would turn a negative one into a huge number.
    if (located == nullptr || maxBufLen <= 0 ||
        located->text.size() >= static_cast<std::size_t>(maxBufLen)) {
        return false;
    }
    std::memcpy(buffer, located->text.c_str(), located->text.size() + 1);
    return true;
}

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL)
{
    if (bundleURL == nullptr) {
        return nullptr;
    }
    const CFObject* located = liveObject(object(bundleURL), "CFBundleCreate");
    // Any existing directory will do; its contents are not looked at.
    if (located == nullptr || !isDirectory(located->text)) {
        return nullptr;
    }
    return handle<CFBundleRef>(makeObject(located->text));
}

CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName,
                                 CFStringRef resourceType, CFStringRef subDirName)
{
    if (bundle == nullptr || resourceName == nullptr) {
        return nullptr;
    }
    const CFObject* owner = liveObject(object(bundle), "CFBundleCopyResourceURL");
    const CFObject* name = liveObject(object(resourceName), "CFBundleCopyResourceURL");
    if (owner == nullptr || name == nullptr) {
        return nullptr;
    }
    // For bundle "/p/X.bundle", subdirectory "img", name "a" and type "png" the path becomes
    // "/p/X.bundle/Contents/Resources/img/a.png". A null type adds no dot.
    std::string path = joined(owner->text, "Contents/Resources");
    if (subDirName != nullptr) {
        const CFObject* subDir = liveObject(object(subDirName), "CFBundleCopyResourceURL");
        if (subDir == nullptr) {
            return nullptr;
        }
        path = joined(path, subDir->text);
    }
    path = joined(path, name->text);
    if (resourceType != nullptr) {
        const CFObject* type = liveObject(object(resourceType), "CFBundleCopyResourceURL");
        if (type == nullptr) {
            return nullptr;
        }
        path += "." + type->text;
    }
    // A missing resource answers null without a complaint, so callers must check. A URL that is
    // returned belongs to the caller.
    if (!isRegularFile(path)) {
        return nullptr;
    }
    return handle<CFURLRef>(makeObject(std::move(path)));
}

} // extern "C"
