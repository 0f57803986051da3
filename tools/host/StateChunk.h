#pragma once

#include "HostInstance.h"

#include <cstdint>
#include <vector>

// The plug-in library's control-state chunk: its body is the format word (big-endian), then
// one entry per control.
inline constexpr uint32_t kControlStateChunkID = 0x656C636Bu; // 'elck'
inline constexpr uint32_t kControlStateFormat = 0x01010101u;

// Whether the library restores anything from the control-state record `record` (header and
// body, at least the header): it loads nothing from a body that does not start with the
// format word or holds nothing after it.
bool controlStateHasEntries(const std::vector<uint8_t>& record);

// The chunk a host saves an instance's state with: the first the plug-in announces. Throws
// HostError when it announces none.
uint32_t stateChunkID(const HostInstance& instance);
