#pragma once

#include "HostInstance.h"

#include <cstdint>

// The chunk a host saves an instance's state with: the first the plug-in announces. Throws
// HostError when it announces none.
uint32_t stateChunkID(const HostInstance& instance);
