// What the stereo edition has in place of the mono edition's values. Every piece of the host
// adapter that differs between the editions reads it from here; the edition switch replaces
// this header.
#pragma once

#include "core/ProcessorTypes.h"
#include "pluginlib/FourCharCode.h"

#include <cstdint>

namespace Edition {

// Identity towards the host.
inline constexpr const char kPlugInName[] = "Tessavine Stereo";
inline constexpr uint32_t kTypeID = pluginlib::fourCharCode("Tsvs");
inline constexpr uint32_t kProductID = kTypeID;
// Stem format of the inputs: 3 is four channels (left omni, right omni, left figure-eight,
// right figure-eight).
inline constexpr int32_t kInputStemFormat = 3;

// Host controls: one per parameter 0 .. kControlCount - 1, host index = parameter + 1.
inline constexpr int32_t kControlCount = 14;

// Signal processors, one per microphone.
inline constexpr int32_t kProcessorCount = 2;

// The process's own settings chunk: one little-endian float per host control, after the
// 56-byte record header, under the type ID.
inline constexpr uint32_t kSettingsChunkID = kTypeID;
inline constexpr int32_t kSettingsWordCount = kControlCount;
inline constexpr int32_t kSettingsChunkSize = 56 + kSettingsWordCount * 4;

// The level block that the editor reads under kPeakValuesId: one PeakValues per processor.
inline constexpr int32_t kLevelBlockSize = kProcessorCount * int32_t(sizeof(PeakValues));

static_assert(kSettingsChunkSize == 112, "the stereo settings chunk is 112 bytes");
static_assert(kLevelBlockSize == 16, "the stereo level block is four floats");

} // namespace Edition
