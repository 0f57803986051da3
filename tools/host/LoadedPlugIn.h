#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <pluginlib/RoutineTable.h>

#include <cstdint>
#include <mutex>
#include <string>

// A plug-in bundle loaded the way a host loads it: the bundle's executable opened by its
// absolute path, a bundle reference handed to NewMachOPlugIn, and the plug-in library's
// routine table read from it. Only the first effect type is driven.
//
// Every routine but `render` is called under the host's critical section (`criticalSection`,
// recursive, because the host answers a plug-in's automation request from inside the
// plug-in's own call). The entry points are called without it.
class LoadedPlugIn
{
public:
    // `bundlePath`: the bundle directory; its executable is
    // Contents/<platform folder>/<bundle name without its extension>. Throws HostError for a
    // missing bundle or executable, one without the entry points or the table, or a failed
    // load (with the plug-in's status).
    explicit LoadedPlugIn(const std::string& bundlePath);
    // CloseMachOPlugIn, then the executable is closed. Instances must be gone by then.
    ~LoadedPlugIn();
    LoadedPlugIn(const LoadedPlugIn&) = delete;
    LoadedPlugIn& operator=(const LoadedPlugIn&) = delete;

    const PlugInRoutineTable& table() const { return *routines; }
    std::recursive_mutex& criticalSection() const { return lock; }

    // A library status in words, with its number: "the plug-in refused the chunk (status
    // -7157)"; a code the library does not define is given as its number alone.
    static std::string statusText(int32_t status);
    // Throws HostError("<what> failed: <statusText>") for a non-zero status.
    static void check(int32_t status, const std::string& what);

    // Read once at load; the texts stay valid while the plug-in is loaded.
    const PlugInGroupInfo& group() const { return groupInfo; }
    const PlugInTypeInfo& type() const { return typeInfo; }
    // Gestalt answer for `selector`, asked of the group or of the effect type.
    int32_t gestalt(PlugInGestaltScope scope, int32_t selector) const;

    // The bundle as the user named it (for messages) and its absolute directory.
    const std::string& name() const { return argument; }
    const std::string& directory() const { return bundleDirectory; }

private:
    using NewProc = int32_t (*)(CFBundleRef bundle);
    using CloseProc = void (*)();

    std::string argument;
    std::string bundleDirectory;
    void* library = nullptr;
    CloseProc close = nullptr;
    const PlugInRoutineTable* routines = nullptr;
    mutable std::recursive_mutex lock;
    PlugInGroupInfo groupInfo{};
    PlugInTypeInfo typeInfo{};
};
