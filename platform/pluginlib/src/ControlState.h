// Stand-in internals of the Digidesign Plug-In Library (not available here): the control-state
// chunk 'elck' of a process, built from and applied to its controls.
#pragma once

#include "pluginlib/ChunkDataParser.h"

#include <cstddef>

class CProcess;

namespace pluginlib {

// One entry per control in index order: "d_" with the continuous value of a continuous
// control, "l_" with the discrete value of a discrete one; names from the control IDs.
ChunkDataParser controlStateOf(CProcess& process);

// Every control that has an entry of its kind in `body` gets that value through the
// process's SetControlValue, as an edit would. A body without the format word loads nothing.
void restoreControlState(CProcess& process, const unsigned char* body, size_t size);

// False at the first control whose stored value's display text differs from its current
// value's; controls without a usable entry keep their value and so match.
bool controlStateMatches(CProcess& process, const unsigned char* body, size_t size);

} // namespace pluginlib
