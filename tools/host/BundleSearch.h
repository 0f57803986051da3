#pragma once

#include <string>
#include <vector>

// Where the host looks for a bundle given by name ("Tessavine Stereo") rather than by path:
// each folder of the environment variable TESSAVINE_PLUGIN_PATH (separated by ':'), then the
// installation's plug-in folder, lib/tessavine/plug-ins beside the host's own bin folder. In
// each it takes NAME or NAME.dpm.
//
// `argument` itself when it names something that exists or holds a '/'; else the first match
// in those folders; else `argument` unchanged, so that loading it reports it missing.
std::string findBundle(const std::string& argument);

// The folders searched, in order; and the same as one line for messages and --help.
std::vector<std::string> bundleFolders();
std::string bundleSearchFolders();
