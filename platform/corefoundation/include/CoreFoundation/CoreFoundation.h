// Stand-in for Mac OS X Core Foundation: the few string, URL and bundle services that find a
// plug-in bundle and its resources, over POSIX paths. Only what this project calls is here.
//
// Objects are reference counted. Every *Create* and *Copy* function hands the caller one
// reference, which the caller gives back with CFRelease; CFRetain adds one. The counts are
// atomic, so references may be taken and released on any thread.
//
// This library is shared: the host and the plug-in link the same copy, so a bundle made by the
// host is an object the plug-in can retain and release.
#pragma once

#include <cstdint>

extern "C" {

typedef unsigned char Boolean;
typedef unsigned char UInt8;
typedef std::intptr_t CFIndex; // signed, pointer-sized
typedef std::uint32_t CFStringEncoding;

enum : CFStringEncoding {
    kCFStringEncodingUTF8 = 0x08000100, // the only encoding the stand-in understands
};

struct CFAllocatorObject;
struct CFStringObject;
struct CFURLObject;
struct CFBundleObject;

typedef const void* CFTypeRef;
typedef const CFAllocatorObject* CFAllocatorRef; // only the default (null) allocator exists
typedef const CFStringObject* CFStringRef;
typedef const CFURLObject* CFURLRef;
typedef CFBundleObject* CFBundleRef;

constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

// Adds one reference to cf and returns it. A null cf is a caller's mistake: it asserts in
// debug builds and is ignored (null returned) otherwise. [any thread]
CFTypeRef CFRetain(CFTypeRef cf);

// Gives back one reference; the object is freed when the last one goes. A null or already
// freed object is a caller's mistake: it asserts in debug builds and prints a line on standard
// error otherwise. [any thread]
void CFRelease(CFTypeRef cf);

// The number of references cf holds now (0 for null). For diagnostics and tests. [any thread]
CFIndex CFGetRetainCount(CFTypeRef cf);

// A string holding a copy of cString (+1). Null when cString is null, or when the encoding is
// not UTF-8 or the bytes are not valid UTF-8 (both print a line on standard error).
CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cString,
                                      CFStringEncoding encoding);

// A URL for the file-system path in the first bufLen bytes of buffer (+1), or null when buffer
// is null or bufLen <= 0. A relative path is made absolute against the current directory now.
// isDirectory marks the URL as naming a directory.
CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef alloc, const UInt8* buffer,
                                                 CFIndex bufLen, Boolean isDirectory);

// Writes url's absolute path, NUL-terminated, into buffer. Returns false (and leaves the buffer
// undefined) when url or buffer is null or the path and its NUL do not fit in maxBufLen bytes.
// Paths are always absolute here, so resolveAgainstBase changes nothing.
Boolean CFURLGetFileSystemRepresentation(CFURLRef url, Boolean resolveAgainstBase, UInt8* buffer,
                                         CFIndex maxBufLen);

// A bundle for the directory that bundleURL names (+1), or null when bundleURL is null or does
// not name an existing directory. A bundle is a directory whose resources lie in
// Contents/Resources/.
CFBundleRef CFBundleCreate(CFAllocatorRef alloc, CFURLRef bundleURL);

// The URL of <bundle>/Contents/Resources/[<subDirName>/]<resourceName>[.<resourceType>] (+1),
// or null when bundle or resourceName is null or no such file exists.
CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef resourceName,
                                 CFStringRef resourceType, CFStringRef subDirName);

} // extern "C"
