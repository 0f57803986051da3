/*
 * Finds a plug-in bundle by name. bundleFolders rebuilds the folder list from the environment and
 * the executable's place on each call; findBundle walks it in order and bundleSearchFolders joins
 * it into text.
 */
#include "BundleSearch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Relative to the folder of the host's own executable (bin/ of the installation).
constexpr const char kInstalledPlugIns[] = "../lib/tessavine/plug-ins";

} // namespace

std::vector<std::string> bundleFolders()
{
    std::vector<std::string> folders;
    if (const char* list = std::getenv("TESSAVINE_PLUGIN_PATH")) {
        std::string rest = list;
        for (size_t colon; (colon = rest.find(':')) != std::string::npos;
             rest.erase(0, colon + 1)) {
            // Each pass cuts one entry off the front; what follows the last colon is added after
            // the loop.
            folders.push_back(rest.substr(0, colon));
        }
        folders.push_back(rest);
    }
    // Empty entries, as from "a::b" or a variable set to nothing, are dropped.
    folders.erase(std::remove(folders.begin(), folders.end(), std::string()), folders.end());
    std::error_code error;
    // The link names the running executable: /opt/x/bin/host gives /opt/x/lib/tessavine/plug-ins.
    // If it cannot be read, the installed folder is left out.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        folders.push_back((self.parent_path() / kInstalledPlugIns).lexically_normal().string());
    }
    return folders;
}

std::string findBundle(const std::string& argument)
{
    std::error_code error;
    if (argument.find('/') != std::string::npos || fs::exists(argument, error)) {
        return argument;
    }
    for (const std::string& folder : bundleFolders()) {
        for (const std::string& candidate : {argument, argument + ".dpm"}) {
            const fs::path path = fs::path(folder) / candidate;
            // The overload with an error code does not throw, so a missing or unreadable folder
            // just counts as no match.
            if (fs::is_directory(path, error)) {
                return path.string();
            }
        }
    }
    return argument;
}

std::string bundleSearchFolders()
{
    std::string text;
    for (const std::string& folder : bundleFolders()) {
        text += (text.empty() ? "" : ", ") + folder;
    }
    return text.empty() ? "none" : text;
}
