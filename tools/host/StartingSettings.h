#pragma once

#include <string>
#include <vector>

class HostInstance;

// What every command applies to a new instance before it runs, in the order a workstation
// restores a session: the saved state record at loadState (none when empty), then each
// "NAME=VALUE" of settings in plain values. Throws HostError naming what failed. [main thread]
void applyStartingSettings(HostInstance& instance, const std::string& loadState,
                           const std::vector<std::string>& settings);
