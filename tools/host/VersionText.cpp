/*
 * Builds the version text: the host's own version, then a line for each bundle found, with its
 * version or the reason it did not load. Bundles are loaded one at a time to learn this, each
 * released before the next.
 */
#include "Commands.h"

#include "BundleSearch.h"
#include "HostError.h"
#include "LoadedPlugIn.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The bundle folders' .dpm entries, each folder's in name order.
std::vector<std::string> foundBundles()
{
    std::vector<std::string> bundles;
    for (const std::string& folder : bundleFolders()) {
        std::vector<std::string> here;
        std::error_code error;
        // A folder that cannot be opened adds no entries.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() == ".dpm") {
                here.push_back(entry.path().string());
            }
        }
        // Directory iteration has no specified order; sorting within the folder keeps the order of
        // the folders themselves.
        std::sort(here.begin(), here.end());
        bundles.insert(bundles.end(), here.begin(), here.end());
    }
    return bundles;
}

} // namespace

std::string versionText()
{
    std::string text = "tessavine-host " TESSAVINE_VERSION "\n";
    const std::vector<std::string> bundles = foundBundles();
    if (bundles.empty()) {
        text += "no bundles in " + bundleSearchFolders() + "\n";
    }
    for (const std::string& path : bundles) {
        try {
            const LoadedPlugIn plugIn(path);
            text += std::string(plugIn.group().plugInNames) + " version " +
                    std::to_string(plugIn.group().version) + ": " + path + "\n";
        } catch (const HostError& error) {
            text += path + ": " + error.what() + "\n";
        }
    }
    // Every piece appended above ends in a newline, so exactly one is removed here.
    return text.substr(0, text.size() - 1); // the caller ends the line
}
