#pragma once

// The only parameter names that differ between editions: those of indices 10 and 11, the
// gains of the first (or only) microphone. These are the stereo edition's.
constexpr const char* kFirstOmniGainName = "MicL Omni Gain";
constexpr const char* kFirstEightGainName = "MicL Eight Gain";
